/*
 * Sets the cash-flow fields of stored vouchers and chart accounts, in one retried write each: one
 * function flags a fund's vouchers that touch an account below '120' and counts them, the other
 * gives chart accounts a "+" or "-" by code range.
 */
#include "statements/OldCashFlowMarks.h"

#include "core/SharedRoutines.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace vantor::statements {

QString MarkCashFlowSql() {
    // Vouchers without such a line are set to '' rather than left alone, so a mark that no longer
    // applies goes on the next run.
    return QStringLiteral(
        "UPDATE JEVH H SET H.CASHFLOWJEV = IIF(EXISTS (SELECT 1 FROM JEVD D"
        " WHERE D.JEVNUM = H.JEVNUM AND D.ACCTCODE < '120' PLAN (D INDEX (JEVD_JEVNUM))), 'Y', '')"
        " WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :FROM AND H.JEVDATE < :UNTIL"
        " PLAN (H INDEX (JEVH_FUND_DATE))");
}

int MarkCashFlowVouchers(db::Database& db, int year, int month, const QString& fundCode) {
    int marked = 0;
    db::WriteWithRetries(db, [&](db::Transaction& tr) {
        // Reset inside the lambda, which may run again on a retry; otherwise a failed attempt's
        // count would be added.
        marked = 0;
        db::Query mark(db, tr);
        mark.setSql(MarkCashFlowSql());
        db::Query count(db, tr);
        count.setSql(
            QStringLiteral("SELECT COUNT(*) FROM JEVH H WHERE H.FUNDCODE = ? AND H.JEVDATE >= ?"
                           " AND H.JEVDATE < ? AND H.CASHFLOWJEV = 'Y' PLAN (H INDEX (JEVH_FUND_DATE))"));
        for (const int y : {year, year - 1}) {
            const QDateTime from(QDate(y, 1, 1), QTime(0, 0));
            // Exclusive bound: for March 2024 it is 1 April at 0:00, so vouchers with a time on 31
            // March are included.
            const QDateTime until(LastDayOfMonth(QDate(y, month, 1)).addDays(1), QTime(0, 0));
            for (db::Query* q : {&mark, &count}) {
                q->bind(0, fundCode);
                q->bind(1, from);
                q->bind(2, until);
            }
            mark.exec();
            count.open();
            marked += count.field(0).asInt();
            count.close();
        }
        return true;
    });
    return marked;
}

void SetupCashFlowSigns(db::Database& db) {
    db::WriteWithRetries(db, [&](db::Transaction& tr) {
        db::Query q(db, tr);
        // Codes compare as text, so "56001010" sorts after '560' and gets "+". The exact code
        // '560' matches two steps and the later one wins, so their order matters.
        const char* steps[][2] = {{"ACCTCODE < '120'", "+"},
                                  {"ACCTCODE >= '120' AND ACCTCODE <= '560'", "-"},
                                  {"ACCTCODE >= '560' AND ACCTCODE <= '684'", "+"},
                                  {"ACCTCODE > '684'", "-"}};
        for (const auto& step : steps) {
            q.setSql(QStringLiteral("UPDATE CHART SET CASHFLOW = ? WHERE ") + QLatin1String(step[0]));
            q.bind(0, QString::fromLatin1(step[1]));
            q.exec();
        }
        return true;
    });
}

} // namespace vantor::statements
