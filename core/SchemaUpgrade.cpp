#include "core/SchemaUpgrade.h"

#include "core/RepeatedOpenings.h"
#include <QDebug>

#include "core/Schema.h"
#include "core/SqlScript.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QDebug>
#include <QRegularExpression>

#include <stdexcept>

namespace vantor {
namespace {

// RDB$FIELDS.RDB$FIELD_TYPE codes.
constexpr int kTypeChar = 14;
constexpr int kTypeInt64 = 16;
constexpr int kTypeTimestamp = 35;

ColumnType charColumn(const char* table, const char* column, int length) {
    return {QString::fromLatin1(table), QString::fromLatin1(column), ColumnType::Kind::Char, length, 0, 0};
}

ColumnType timestampColumn(const char* table, const char* column) {
    return {QString::fromLatin1(table), QString::fromLatin1(column), ColumnType::Kind::Timestamp, 0, 0, 0};
}

ColumnType numericColumn(const char* table, const char* column, int precision, int scale) {
    return {QString::fromLatin1(table),
            QString::fromLatin1(column),
            ColumnType::Kind::Numeric,
            0,
            precision,
            scale};
}

// True when the column exists with exactly the given type. Reads the system tables on the shared statement.
bool hasType(db::Query& sql, const ColumnType& want) {
    sql.setSql(QStringLiteral("SELECT F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE, F.RDB$FIELD_PRECISION,"
                              " F.RDB$FIELD_SCALE, F.RDB$CHARACTER_LENGTH"
                              " FROM RDB$RELATION_FIELDS RF"
                              " JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE"
                              " WHERE RF.RDB$RELATION_NAME = ? AND RF.RDB$FIELD_NAME = ?"));
    sql.bind(0, want.table);
    sql.bind(1, want.column);
    sql.open();
    bool same = false;
    if (!sql.eof()) {
        const int type = sql.field(0).asInt();
        switch (want.kind) {
        case ColumnType::Kind::Char:
            same = type == kTypeChar && sql.field(4).asInt() == want.length;
            break;
        case ColumnType::Kind::Timestamp:
            same = type == kTypeTimestamp;
            break;
        case ColumnType::Kind::Numeric:
            // NUMERIC (sub-type 1) of precision above 9 is stored as a 64-bit integer.
            same = type == kTypeInt64 && sql.field(1).asInt() == 1 &&
                   sql.field(2).asInt() == want.precision && sql.field(3).asInt() == -want.scale;
            break;
        }
    }
    sql.close();
    return same;
}

QStringList splitScript(const QString& script) {
    try {
        return SplitSqlScript(script);
    } catch (const std::invalid_argument& e) {
        throw db::DbError(QString::fromUtf8(e.what()));
    }
}

bool allCurrent(db::Query& sql, const QList<ColumnType>& columns) {
    if (columns.isEmpty()) return false;
    for (const ColumnType& c : columns)
        if (!hasType(sql, c)) return false;
    return true;
}

} // namespace

const QList<UpgradeStatement>& SchemaUpgradeStatements() {
    static const QList<UpgradeStatement> list = {
        {QStringLiteral("ALTER TABLE JEVH ADD CLOSINGJEV CHAR(1)"), {}},
        {QStringLiteral("ALTER TABLE JEVH ADD APPROVER CHAR(25)"), {}},
        {QStringLiteral("ALTER TABLE TMPJEVH ADD CLOSINGJEV CHAR(1)"), {}},
        {QStringLiteral("ALTER TABLE TMPJEVH ADD APPROVER CHAR(25)"), {}},
        {QStringLiteral("ALTER TABLE JEVH ADD TFPROJ CHAR(25)"), {}},
        {QStringLiteral("CREATE INDEX jevsubs_adv_ix ON JEVSUBS (ADVANCEJEVNUM)"), {}},
        {QStringLiteral("ALTER TABLE BANKSTATEMENT ADD FUNDCODE CHAR(15), ADD SUBACCTCODE CHAR(20)"), {}},
        {QStringLiteral("ALTER TABLE BANKSTATEMENT ADD CONTENTS BLOB SUB_TYPE 1"), {}},
        {QStringLiteral("ALTER TABLE TMPJEVH ALTER PARTICULARS TYPE CHAR(400)"),
         {charColumn("TMPJEVH", "PARTICULARS", 400)}},
        {QStringLiteral("ALTER TABLE JEVH ADD SIDE CHAR(1)"), {}},
        {QStringLiteral("ALTER TABLE TMPJEVH ADD SIDE CHAR(1)"), {}},
        {QStringLiteral("ALTER TABLE JEVSUBS ADD ADVANCEJEVNUM CHAR(25)"), {}},
        {QStringLiteral("ALTER TABLE FILES ADD FILETIME TIMESTAMP"), {}},
        {QStringLiteral("ALTER TABLE TMPJEVH ALTER JEVDATE TYPE TIMESTAMP, ALTER TRANDATE TYPE TIMESTAMP,"
                        " ALTER AMOUNT TYPE NUMERIC(18,2)"),
         {timestampColumn("TMPJEVH", "JEVDATE"), timestampColumn("TMPJEVH", "TRANDATE"),
          numericColumn("TMPJEVH", "AMOUNT", 18, 2)}},
        {QStringLiteral("CREATE INDEX PO_PONUM ON PO (PONUM)"), {}},
        {QStringLiteral("CREATE INDEX JEVDATACOL_ORNUM ON JEVDATACOL (ORNUM)"), {}},
        {QStringLiteral("CREATE INDEX INVOICE_INVNUM ON INVOICE (INVNUM)"), {}},
        {QStringLiteral("CREATE INDEX JEVDATACKD_DVNUM ON JEVDATACKD (DVNUM)"), {}},
        {QStringLiteral("ALTER TABLE JEVSUBS ADD JEVDATE TIMESTAMP"), {}},
        {QStringLiteral("ALTER TABLE JEVSUBS ADD FUNDCODE CHAR(15)"), {}},
        {QStringLiteral("ALTER TABLE JEVSUBS ADD ECONUNIT CHAR(15)"), {}},
        {QStringLiteral("ALTER TABLE JEVD ADD JEVDATE TIMESTAMP"), {}},
        {QStringLiteral("ALTER TABLE JEVD ADD FUNDCODE CHAR(15)"), {}},
        {QStringLiteral("ALTER TABLE JEVSUBS2 ADD JEVDATE TIMESTAMP"), {}},
        {QStringLiteral("CREATE INDEX JEVDATACKD_PAYEE ON JEVDATACKD (PAYEE)"), {}},
        {QStringLiteral("CREATE INDEX JEVDATACSD_OFFICER ON JEVDATACSD (OFFICER)"), {}},
        {QStringLiteral("CREATE INDEX DEPRECIATIONS_YY_MM ON DEPRECIATIONS (YY, MM)"), {}},
        {QStringLiteral("CREATE INDEX ASSETS_ASSETACCTCODE ON ASSETS (ASSETACCTCODE)"), {}},
        {QStringLiteral("CREATE INDEX BANKTRANS_CHECKNUM ON BANKTRANS (CHECKNUM)"), {}},
        {QStringLiteral("CREATE INDEX JEVDATACKD_CHECKDATE ON JEVDATACKD (CHECKDATE)"), {}},
        // TMP holds one span's list of vouchers for one transaction: an older database's plain table (which
        // two workstations would share) becomes a temporary one. Each change commits on its own, so a drop
        // whose create failed is completed at the next connect.
        {QStringLiteral("EXECUTE BLOCK AS BEGIN"
                        " IF (EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TMP'"
                        " AND COALESCE(RDB$RELATION_TYPE, 0) = 0)) THEN"
                        " EXECUTE STATEMENT 'DROP TABLE TMP' WITH AUTONOMOUS TRANSACTION;"
                        " IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TMP')) THEN"
                        " EXECUTE STATEMENT 'CREATE GLOBAL TEMPORARY TABLE TMP (JEVNUM CHAR(30) NOT NULL,"
                        " CONSTRAINT PK_TMP PRIMARY KEY (JEVNUM)) ON COMMIT DELETE ROWS' WITH AUTONOMOUS TRANSACTION;"
                        " END"),
         {}},
        // The cash-flow sign of an account is "+" or "-": an older database's integer column, which could not
        // hold one, becomes a one-character column (nothing read the integers).
        {QStringLiteral("EXECUTE BLOCK AS BEGIN"
                        " IF (EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F"
                        " ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = 'CHART'"
                        " AND RF.RDB$FIELD_NAME = 'CASHFLOW' AND F.RDB$FIELD_TYPE IN (7, 8, 16))) THEN"
                        " EXECUTE STATEMENT 'ALTER TABLE CHART DROP CASHFLOW' WITH AUTONOMOUS TRANSACTION;"
                        " IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CHART'"
                        " AND RDB$FIELD_NAME = 'CASHFLOW')) THEN"
                        " EXECUTE STATEMENT 'ALTER TABLE CHART ADD CASHFLOW CHAR(1)' WITH AUTONOMOUS TRANSACTION;"
                        " END"),
         {}},
    };
    return list;
}

QList<UpgradeFailure> UpgradeSchema(db::Query& sql, db::Transaction& tr, const UpgradeStepFn& step) {
    if (tr.active()) tr.commit();
    if (step) step(QStringLiteral("Adding new columns and indexes"));
    tr.start();
    for (const UpgradeStatement& statement : SchemaUpgradeStatements()) {
        try {
            if (allCurrent(sql, statement.skipWhenCurrent)) continue;
            sql.setParamCheck(false);
            sql.setSql(statement.sql);
            sql.exec();
        } catch (const db::DbError&) {
            // Above all a column or index that exists already: the schema has it, nothing to do.
        }
        sql.setParamCheck(true);
    }
    sql.clearSql();
    tr.commit();
    if (step) step(QStringLiteral("Updating the stored procedures"));
    UpgradeProcedures(sql, tr);
    // The program keeps no log: what the merge changed goes to the diagnostic output, once.
    for (const QString& line : MergeRepeatedOpenings(sql, tr))
        qWarning().noquote() << line;
    return UpgradeKeysAndDerivedValues(sql, tr, step);
}

QList<ProcedureText> SchemaProcedures() {
    QList<ProcedureText> list;
    static const QRegularExpression head(QStringLiteral("^CREATE PROCEDURE ([A-Z0-9_$]+)"));
    static const QRegularExpression as(QStringLiteral("^AS[ \\t]*$"), QRegularExpression::MultilineOption);
    for (const QString& statement : splitScript(SchemaTablesScript())) {
        const QRegularExpressionMatch name = head.match(statement);
        const QRegularExpressionMatch body = as.match(statement);
        if (!name.hasMatch() || !body.hasMatch()) continue;
        list.append({name.captured(1), statement, statement.mid(body.capturedEnd()).trimmed()});
    }
    return list;
}

void UpgradeProcedures(db::Query& sql, db::Transaction& tr) {
    for (const ProcedureText& procedure : SchemaProcedures()) {
        tr.start();
        try {
            sql.setSql(QStringLiteral("SELECT RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES"
                                      " WHERE RDB$PROCEDURE_NAME = ?"));
            sql.bind(0, procedure.name);
            sql.open();
            const bool exists = !sql.eof();
            const QString stored = exists ? sql.field(0).asString() : QString();
            sql.close();
            // Compared with the layout set aside: the system table keeps the body as it was sent.
            if (!exists || stored.simplified() != procedure.body.simplified()) {
                QString text = procedure.statement;
                if (exists)
                    text.replace(0, QStringLiteral("CREATE").size(), QStringLiteral("CREATE OR ALTER"));
                sql.setParamCheck(false);
                sql.setSql(text);
                sql.exec();
            }
            sql.clearSql();
            tr.commit();
        } catch (const db::DbError&) {
            // In use by another workstation, or a table it needs is missing: the next connect tries again.
            sql.clearSql();
            tr.rollback();
        }
        sql.setParamCheck(true);
    }
}

QString UpgradeStepName(const QString& statement) {
    static const QRegularExpression index(
        QStringLiteral("CREATE INDEX ([A-Z0-9_$]+) ON ([A-Z0-9_$]+) \\(([^)]*)\\)"));
    const QRegularExpressionMatch m = index.match(statement);
    if (statement.startsWith(QLatin1String("EXECUTE BLOCK")) && m.hasMatch())
        return QStringLiteral("Filling and indexing %1 (%2)").arg(m.captured(2), m.captured(3));
    if (statement.startsWith(QLatin1String("CREATE TRIGGER")))
        return QStringLiteral("Adding the triggers that keep derived values");
    return QStringLiteral("Adding the keys of the tables");
}

QList<UpgradeFailure> UpgradeKeysAndDerivedValues(db::Query& sql, db::Transaction& tr,
                                                  const UpgradeStepFn& step) {
    const QStringList keys = splitScript(SchemaKeysScript());
    const QStringList statements = keys + splitScript(SchemaDerivedScript());
    QList<UpgradeFailure> failures;
    QString shown;
    // Each in a transaction of its own: a key's table and triggers take effect at commit, and a unique key
    // over rows that repeat it fails only then.
    for (int i = 0; i < statements.size(); ++i) {
        const QString& statement = statements[i];
        const QString name = UpgradeStepName(statement);
        if (step && name != shown) step(name);
        shown = name;
        // A fill of the derived values runs once and changes nothing afterwards: its failure is real.
        const bool mustSucceed = i >= keys.size() && statement.startsWith(QLatin1String("EXECUTE BLOCK"));
        if (mustSucceed) {
            // A fill reads the rows it derives from and the rows the triggers wrote meanwhile in one snapshot,
            // so a save another workstation commits during the fill is counted once: either the fill sees it
            // or its triggers' rows stay.
            db::Transaction fillTr(sql.database(), db::Transaction::Mode::Snapshot);
            db::Query fill(sql.database(), fillTr);
            fillTr.start();
            try {
                fill.setParamCheck(false);
                fill.setSql(statement);
                fill.exec();
                fill.clearSql();
                fillTr.commit();
            } catch (const db::DbError& e) {
                // Rolled back with its index, so the next connect tries again.
                fill.clearSql();
                fillTr.rollback();
                failures.append({name, e.message()});
            }
            continue;
        }
        tr.start();
        try {
            sql.setParamCheck(false);
            sql.setSql(statement);
            sql.exec();
            sql.clearSql();
            tr.commit();
        } catch (const db::DbError&) {
            // In place already, or the rows break the key: the table stays as it is.
            sql.clearSql();
            tr.rollback();
        }
        sql.setParamCheck(true);
    }
    return failures;
}

} // namespace vantor
