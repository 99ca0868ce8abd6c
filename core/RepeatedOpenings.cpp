/*
 * Collapses SLSUMMARY rows that share one key into a single row, so that the unique key can be
 * added afterwards. It first looks for the constraint and stops when it is there. Otherwise it
 * reads all repeated sets with their sums into memory, then deletes the surplus rows of each set,
 * writes the sums to the row left and works out its end balance. Everything runs on one statement
 * in one transaction, so `sql` must belong to `tr` for the rollback to undo a half-done merge.
 */
#include "core/RepeatedOpenings.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QList>
#include <QVariant>

namespace vantor {

namespace {

const QString kKey = QStringLiteral("UQ_SLSUMMARY");

bool keyInPlace(db::Query& sql) {
    sql.setSql(QStringLiteral("SELECT 1 FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = ?"));
    sql.bind(0, kKey);
    sql.open();
    const bool found = !sql.eof();
    sql.close();
    return found;
}

struct Repeated {
    QString fund, account, subsidiary, unit;
    QDate start;
    int rows = 0;
    Currency debit, credit;
};

} // namespace

QStringList MergeRepeatedOpenings(db::Query& sql, db::Transaction& tr) {
    QStringList merged;
    // Outside the try: a failure to start is passed on to the caller, while a DbError after this
    // point is rolled back and dropped.
    tr.start();
    try {
        if (keyInPlace(sql)) {
            sql.clearSql();
            tr.commit();
            return merged;
        }
        // The sets are collected in full first, because the same statement is reused for the
        // changes, and because the sums must be taken before any row is deleted.
        QList<Repeated> sets;
        sql.setSql(QStringLiteral("SELECT FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT, COUNT(*),"
                                  " COALESCE(SUM(BEGINDEBIT), 0), COALESCE(SUM(BEGINCREDIT), 0)"
                                  " FROM SLSUMMARY GROUP BY 1, 2, 3, 4, 5 HAVING COUNT(*) > 1"));
        // The fields are read out of select order to match the members of Repeated: the start
        // date, column 1, comes after the four codes.
        for (sql.open(); !sql.eof(); sql.next())
            sets.append({sql.field(0).asString().trimmed(), sql.field(2).asString().trimmed(),
                         sql.field(3).asString().trimmed(), sql.field(4).asString().trimmed(),
                         sql.field(1).asDate(), sql.field(5).asInt(), sql.field(6).asCurrency(),
                         sql.field(7).asCurrency()});
        sql.close();
        // A key column may be NULL in old rows: IS NOT DISTINCT FROM finds them as GROUP BY grouped them.
        const QString key = QStringLiteral(" WHERE FUNDCODE IS NOT DISTINCT FROM :FUND"
                                           " AND STARTDATE IS NOT DISTINCT FROM :START"
                                           " AND ACCTCODE IS NOT DISTINCT FROM :ACCT"
                                           " AND SUBACCTCODE IS NOT DISTINCT FROM :SUB"
                                           " AND ECONUNIT IS NOT DISTINCT FROM :UNIT");
        auto bindKey = [&](const Repeated& r) {
            const auto text = [&](const QString& name, const QString& value) {
                // An empty text is bound as NULL, since in SQL an empty string is a value of its
                // own and would not match a NULL column.
                if (value.isEmpty())
                    sql.bindNull(name);
                else
                    sql.bind(name, value);
            };
            text(QStringLiteral("FUND"), r.fund);
            sql.bind(QStringLiteral("START"), r.start);
            text(QStringLiteral("ACCT"), r.account);
            text(QStringLiteral("SUB"), r.subsidiary);
            text(QStringLiteral("UNIT"), r.unit);
        };
        for (const Repeated& r : sets) {
            // One row stays (the month's computed totals are the same on each) and takes the sum.
            sql.setSql(QStringLiteral("DELETE FROM SLSUMMARY") + key + QStringLiteral(" ROWS :EXTRA"));
            bindKey(r);
            // Of 3 rows 2 go. Which ones does not matter for the opening, as the sums are already
            // held in `r`; the update below then finds one row.
            sql.bind(QStringLiteral("EXTRA"), r.rows - 1);
            sql.exec();
            sql.setSql(QStringLiteral("UPDATE SLSUMMARY SET BEGINDEBIT = :DEBIT, BEGINCREDIT = :CREDIT") +
                       key);
            bindKey(r);
            sql.bind(QStringLiteral("DEBIT"), r.debit);
            sql.bind(QStringLiteral("CREDIT"), r.credit);
            sql.exec();
            // Its end balance, where the month was computed, netted to the account's normal side.
            sql.setSql(
                QStringLiteral(
                    "UPDATE SLSUMMARY S SET"
                    " ENDDEBIT = IIF((SELECT FIRST 1 TRIM(C.DC) FROM CHART C WHERE C.ACCTCODE = S.ACCTCODE)"
                    " = 'D', COALESCE(S.BEGINDEBIT, 0) + COALESCE(S.TOTALDEBIT, 0)"
                    " - COALESCE(S.BEGINCREDIT, 0) - COALESCE(S.TOTALCREDIT, 0), 0),"
                    " ENDCREDIT = IIF((SELECT FIRST 1 TRIM(C.DC) FROM CHART C WHERE C.ACCTCODE = S.ACCTCODE)"
                    " = 'D', 0, COALESCE(S.BEGINCREDIT, 0) + COALESCE(S.TOTALCREDIT, 0)"
                    " - COALESCE(S.BEGINDEBIT, 0) - COALESCE(S.TOTALDEBIT, 0))") +
                key + QStringLiteral(" AND (S.ENDDEBIT IS NOT NULL OR S.ENDCREDIT IS NOT NULL)"));
            // Runs after the opening is stored, since it reads BEGINDEBIT and BEGINCREDIT from the
            // row. On a 'D' account an opening debit of 242,000, total debit 10,000 and total
            // credit 2,000 give ENDDEBIT 250,000 and ENDCREDIT 0. An account not in CHART is
            // netted to the credit side. A row with both end columns NULL stays as it is.
            bindKey(r);
            sql.exec();
            // Each arg call fills the lowest places still open, so their order must follow the
            // numbering: five texts, the row count, then the two amounts.
            merged << QStringLiteral("SLSUMMARY %1 %2 %3 %4 %5: %6 rows merged into one, debit %7, credit %8")
                          .arg(r.fund, r.start.toString(Qt::ISODate), r.account, r.subsidiary, r.unit)
                          .arg(r.rows)
                          .arg(r.debit.format(), r.credit.format());
        }
        sql.clearSql();
        tr.commit();
    } catch (const db::DbError&) {
        sql.clearSql();
        tr.rollback();
        // The lines gathered so far describe merges that have just been undone.
        merged.clear();
    }
    return merged;
}

} // namespace vantor
