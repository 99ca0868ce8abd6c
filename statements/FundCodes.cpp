/*
 * Collects the distinct fund codes of two tables by repeated single-row queries, each asking for
 * the first code after the last one found, until a query comes back empty; a set joins the results
 * and removes duplicates.
 */
#include "statements/FundCodes.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QSet>

namespace vantor::statements {

QString NextFundSql(const QString& table, FundRange range) {
    const QString index =
        table == QLatin1String("JEVH") ? QStringLiteral("JEVH_FUND_DATE") : QStringLiteral("PK_GLSUMMARY");
    return QStringLiteral("SELECT FIRST 1 FUNDCODE FROM %1 WHERE FUNDCODE > :AFTER%2 PLAN (%1 ORDER %3)"
                          " ORDER BY FUNDCODE")
        .arg(table, range == FundRange::Trust ? QStringLiteral(" AND FUNDCODE < '301'") : QString(), index);
}

QStringList FundCodesInBooks(db::Transaction& tr, FundRange range) {
    QSet<QString> found;
    for (const QString& table : {QStringLiteral("JEVH"), QStringLiteral("GLSUMMARY")}) {
        db::Query q(tr.database(), tr);
        q.setSql(NextFundSql(table, range));
        QString after = range == FundRange::Trust ? kAllTrustFundsCode : QString();
        for (;;) {
            q.bind(QStringLiteral("AFTER"), after);
            q.open();
            if (q.eof()) break;
            // Kept untrimmed because it is bound as the next lower bound; the trimmed copy goes
            // into the set.
            after = q.field(0).asString();
            q.close();
            const QString fund = after.trimmed();
            if (!fund.isEmpty() && fund != kAllTrustFundsCode) found.insert(fund);
        }
        q.close();
    }
    // QSet has no defined order, hence the sort.
    QStringList funds(found.begin(), found.end());
    funds.sort();
    return funds;
}

} // namespace vantor::statements
