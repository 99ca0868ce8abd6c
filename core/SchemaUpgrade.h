#pragma once
// The upgrade every connect runs, so that a database made by an older version gains the columns and the index
// the program needs. Each statement may fail (above all for a column or index that exists already); a failure
// is ignored and the next statement runs. On a current database the list changes nothing.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace vantor {

namespace db {
class Query;
class Transaction;
} // namespace db

// A column type as the system tables describe it, for the statements that change a column's type.
struct ColumnType {
    enum class Kind { Char, Timestamp, Numeric };
    QString table;
    QString column;
    Kind kind;
    int length = 0;    // Char: characters
    int precision = 0; // Numeric
    int scale = 0;     // Numeric: digits after the point
};

struct UpgradeStatement {
    QString sql;
    // For a type change: the column types it produces. The statement is left out when every one of them is
    // in place already, because Firebird rewrites the table's system rows even for a change to the same type.
    QList<ColumnType> skipWhenCurrent;
};

// The statements in the order they run.
const QList<UpgradeStatement>& SchemaUpgradeStatements();

// Told the name of each step as the upgrade starts it ("Filling and indexing JEVD (ACCTCODE, JEVDATE)").
using UpgradeStepFn = std::function<void(const QString& step)>;

// A step whose failure is real: the fill of derived values on a database made before their columns, which
// runs once and then changes nothing. It was rolled back (the database is as it was before the step) and the
// next connect tries again.
struct UpgradeFailure {
    QString step;
    QString message;
};

// Runs the list on the shared statement and its transaction: an active transaction is committed first, a new
// one started, every statement run in its own guard (a db::DbError is ignored), and the transaction committed
// at the end; then UpgradeProcedures, MergeRepeatedOpenings (its lines to the diagnostic output) and
// UpgradeKeysAndDerivedValues. An error outside the guards (starting or committing) propagates to the caller.
// `step` hears each step as it starts; the answer lists the steps that failed for real (see UpgradeFailure).
QList<UpgradeFailure> UpgradeSchema(db::Query& sql, db::Transaction& tr, const UpgradeStepFn& step = {});

// A procedure of the tables script: its name, its whole CREATE statement, and its body (the text after the
// line "AS"), as the system table keeps it.
struct ProcedureText {
    QString name;
    QString statement;
    QString body;
};
QList<ProcedureText> SchemaProcedures();

// Brings every procedure of the tables script to the program's text: one that is missing is created, one
// whose stored body differs (a database made by an older version) is altered; an equal one is left alone, so
// a current database changes nothing. Each in a transaction of its own, its failure ignored (another
// workstation may be running it; the next connect tries again).
void UpgradeProcedures(db::Query& sql, db::Transaction& tr);

// The keys several workstations rely on (SchemaKeysScript), then the values kept by triggers
// (SchemaDerivedScript): each statement in a transaction of its own on the shared statement, its failure
// ignored (the key or trigger is in place, or the rows break the key and the table stays as it is), except
// that of a fill of derived values, which is rolled back and answered. On a current database nothing
// changes.
QList<UpgradeFailure> UpgradeKeysAndDerivedValues(db::Query& sql, db::Transaction& tr,
                                                  const UpgradeStepFn& step = {});

// The step a statement of the keys or derived-values script belongs to, as the progress names it.
QString UpgradeStepName(const QString& statement);

} // namespace vantor
