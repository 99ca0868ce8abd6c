#pragma once
// The database of a new installation: the schema script compiled into the program, and the routine that makes
// a database file from it.
#include <QString>

namespace vantor {

namespace db {
class Database;
}

// The text of the schema script: the tables script, then the keys script and the derived-values script.
QString SchemaScript();

// Every table, sequence, index and procedure (vantor.sql).
QString SchemaTablesScript();

// The keys several workstations rely on (the voucher numbers' key across JEVH and TMPJEVH, the CONFIG and
// CHART keys): part of the schema script, which the connect-time upgrade runs again.
QString SchemaKeysScript();

// The values the database keeps from others by triggers (a subsidiary posting's voucher date), with the
// one-time fill of an older database's rows: the last part of the schema script, which the connect-time
// upgrade runs again.
QString SchemaDerivedScript();

// Runs the statements of an isql-style script (see SplitSqlScript) on a connected database, each in its own
// transaction committed at once, as isql's autoddl does, so that later statements see the tables of earlier
// ones. A failing statement throws db::DbError naming it; the statements before it stay.
void RunSqlScript(db::Database& db, const QString& script);

// Creates the database file at path (character set UTF8) and runs the schema script on it. Throws db::DbError
// when the file cannot be made (one that exists is left alone) or a statement fails (the half-made file is
// removed again).
void CreateDatabase(const QString& path);

} // namespace vantor
