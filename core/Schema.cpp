/*
 * Builds the database schema from SQL scripts compiled into the program and runs them statement by
 * statement. Creating a database makes the file, connects to it, runs the joined script and
 * deletes the file again if any of that fails.
 */
#include "core/Schema.h"

#include "core/SqlScript.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QFile>
#include <stdexcept>

namespace vantor {

namespace {

QString resource(const QString& name) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        throw db::DbError(QStringLiteral("The schema script is missing from the program."));
    return QString::fromUtf8(file.readAll());
}

} // namespace

QString SchemaScript() {
    // The order matters, as the statements run in sequence; the line breaks keep the end of one
    // script from running into the start of the next.
    return SchemaTablesScript() + QLatin1Char('\n') + SchemaKeysScript() + QLatin1Char('\n') +
           SchemaDerivedScript();
}

QString SchemaTablesScript() {
    return resource(QStringLiteral(":/schema/vantor.sql"));
}

QString SchemaKeysScript() {
    return resource(QStringLiteral(":/schema/keys.sql"));
}

QString SchemaDerivedScript() {
    return resource(QStringLiteral(":/schema/derived.sql"));
}

void RunSqlScript(db::Database& db, const QString& script) {
    QStringList statements;
    try {
        // The whole script is split before anything runs, so one that cannot be split changes
        // nothing.
        statements = SplitSqlScript(script);
    } catch (const std::invalid_argument& e) {
        throw db::DbError(QString::fromUtf8(e.what()));
    }
    for (const QString& statement : statements) {
        // The script's own COMMITs add nothing: every statement is committed anyway.
        const QString word = statement.simplified().toUpper();
        if (word == QLatin1String("COMMIT") || word == QLatin1String("COMMIT WORK")) continue;
        // Firebird makes new tables usable to later statements once they are committed. A failure
        // therefore leaves the statements before it in place.
        db::Transaction tr(db);
        tr.start();
        db::Query q(db, tr);
        q.setParamCheck(false);
        q.setSql(statement);
        try {
            q.exec();
            tr.commit();
        } catch (const db::DbError& e) {
            tr.rollback();
            const QString head = statement.section(QLatin1Char('\n'), 0, 0);
            throw db::DbError(e.message() + QStringLiteral("\nStatement: ") + head, e.sqlCode(), e.sqlState(),
                              e.gdsCode());
        }
    }
}

void CreateDatabase(const QString& path) {
    // Stands outside the try: when create itself fails, a file already at `path` is not deleted.
    db::Database::create(path);
    try {
        // Declared inside the try, so the connection object is destroyed before the handler
        // removes the file.
        db::Database db;
        db.setDatabaseName(path);
        db.setLogin(QStringLiteral("SYSDBA"), QString());
        db.connect();
        RunSqlScript(db, SchemaScript());
        db.disconnect();
    } catch (...) {
        QFile::remove(path);
        throw;
    }
}

} // namespace vantor
