/*
 * Builds the page in three steps inside one read-only transaction, so all three queries read
 * through the same transaction. The first query decides which accounts appear and in what order,
 * and fills `index` with each code's position in `rows`. The other two queries only add amounts to
 * rows found through `index`, so they must run after it.
 */
#include "legacy/TrialBalance20.h"

#include "core/TableNames.h"
#include "legacy/ReportSettings.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QDateTime>
#include <QHash>

namespace vantor::legacy {

QList<TrialBalance20Row> ComputeTrialBalance20(db::Database& db, const LegacyPeriod& p) {
    if (!p.isValid()) throw LegacyPeriodError();
    const QString subsidiaries = SubsidiaryTableName(p.Fund);
    db::Work w(db, db::Transaction::Mode::ReadOnly);
    const QString prefix = ReadConfig(w.tr(), QStringLiteral("COMMDEVCODE")).value_or(QString());

    QList<TrialBalance20Row> rows;
    QHash<QString, int> index;
    {
        db::Query q(db, w.tr());
        q.setSql(QStringLiteral("SELECT C.ACCTCODE, S.ACCTNAME FROM %1 S JOIN CHART C ON C.ACCTCODE = S.ACCTCODE"
                                " WHERE S.SUBACCTCODE STARTING WITH :P ORDER BY C.ACCTCODE, S.SUBACCTCODE")
                     .arg(subsidiaries));
        q.bind(QStringLiteral("P"), prefix);
        for (q.open(); !q.eof(); q.next()) {
            const QString code = q.field(0).asString().trimmed();
            // Rows arrive sorted by account and then sub-account, so the first one met names the
            // account and later ones are skipped. With sub-accounts A1 and A2 under one account,
            // the row carries A1's name.
            if (index.contains(code)) continue;
            // The size before the append is the position the new row is about to take, so this
            // must come before the append.
            index.insert(code, rows.size());
            rows << TrialBalance20Row{code, q.field(1).asString().trimmed(), {}, {}, {}, {}};
        }
    }
    {
        db::Query q(db, w.tr());
        q.setSql(QStringLiteral("SELECT ACCTCODE, SUM(BEGINDEBIT), SUM(BEGINCREDIT) FROM SLSUMMARY"
                                " WHERE FUNDCODE = :FUND AND STARTDATE = :START AND SUBACCTCODE STARTING WITH :P"
                                " GROUP BY ACCTCODE"));
        q.bind(QStringLiteral("FUND"), p.Fund);
        q.bind(QStringLiteral("START"), p.first());
        q.bind(QStringLiteral("P"), prefix);
        for (q.open(); !q.eof(); q.next()) {
            const auto it = index.constFind(q.field(0).asString().trimmed());
            // Balances of an account the first query did not list are dropped, not given a row of
            // their own.
            if (it == index.constEnd()) continue;
            if (!q.field(1).isNull()) rows[*it].BeginDebit = q.field(1).asCurrency();
            if (!q.field(2).isNull()) rows[*it].BeginCredit = q.field(2).asCurrency();
        }
    }
    {
        db::Query q(db, w.tr());
        // The date range is half-open, so a voucher stamped at any time on the month's last day
        // still counts. The PLAN clause names two indexes; without either of them the database
        // rejects the statement.
        q.setSql(QStringLiteral(
            "SELECT S.ACCTCODE, SUM(S.DEBIT), SUM(S.CREDIT) FROM JEVH H JOIN JEVSUBS S ON S.JEVNUM = H.JEVNUM"
            " WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :START AND H.JEVDATE < :UNTIL"
            " AND S.SUBACCTCODE STARTING WITH :P GROUP BY S.ACCTCODE"
            " PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), S INDEX (JEVSUBS_JEVNUM)))"));
        q.bind(QStringLiteral("FUND"), p.Fund);
        q.bind(QStringLiteral("START"), QDateTime(p.first(), QTime(0, 0)));
        q.bind(QStringLiteral("UNTIL"), QDateTime(p.next(), QTime(0, 0)));
        q.bind(QStringLiteral("P"), prefix);
        for (q.open(); !q.eof(); q.next()) {
            const auto it = index.constFind(q.field(0).asString().trimmed());
            if (it == index.constEnd()) continue;
            // A group whose sum is null still had lines, so it becomes zero. Only an account with
            // no group at all keeps the empty optional.
            rows[*it].TotalDebit = q.field(1).isNull() ? Currency() : q.field(1).asCurrency();
            rows[*it].TotalCredit = q.field(2).isNull() ? Currency() : q.field(2).asCurrency();
        }
    }
    w.commit();
    return rows;
}

} // namespace vantor::legacy
