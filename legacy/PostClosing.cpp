/*
 * Totals a month's voucher lines over fixed account ranges and formats them as text. One grouped
 * query loads the sums per account into an ordered map, and the transaction is committed before
 * any formatting starts. Each range then walks its own stretch of the map, so adding a range costs
 * no further query. The result has a line for each entry of kRanges, in table order, even where no
 * account falls in the range.
 */
#include "legacy/PostClosing.h"

#include "platform/db/Currency.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/report/Printf.h"

#include <QDateTime>
#include <map>

namespace vantor::legacy {

namespace {

struct Range {
    const char* label; // 34 characters
    const char* from;
    const char* to;
};

// An empty label marks the blank line.
constexpr Range kRanges[] = {
    {"  601-651 General Income Account  ", "601", "651"},
    {"  701-760 Specific Income Account ", "701", "760"},
    {"  761-799 Other Specific Account  ", "761", "799"},
    {"", "", ""},
    {"  801-830 Personal Services       ", "801", "830"},
    {"  831-950 MOE                     ", "831", "950"},
    {"  951-958 Financial Expenses      ", "951", "958"},
    {"  531 Cost of Goods Sold          ", "531", "531"},
};

} // namespace

QStringList PostClosingSummary(db::Database& db, const LegacyPeriod& p) {
    if (!p.isValid()) throw LegacyPeriodError();
    struct Sums {
        Currency debit, credit;
    };
    // The month's lines by account in one read; the ranges then take their accounts.
    std::map<QString, Sums> byAccount;
    {
        db::Work w(db, db::Transaction::Mode::ReadOnly);
        db::Query q(db, w.tr());
        // The PLAN names both indexes, so the statement fails to prepare if either is dropped or
        // renamed.
        q.setSql(QStringLiteral(
            "SELECT D.ACCTCODE, SUM(D.DEBIT), SUM(D.CREDIT) FROM JEVH H JOIN JEVD D ON D.JEVNUM = H.JEVNUM"
            " WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :START AND H.JEVDATE < :UNTIL AND D.ACCTCODE IS NOT NULL"
            " GROUP BY D.ACCTCODE PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), D INDEX (JEVD_JEVNUM)))"));
        q.bind(QStringLiteral("FUND"), p.Fund);
        q.bind(QStringLiteral("START"), QDateTime(p.first(), QTime(0, 0)));
        q.bind(QStringLiteral("UNTIL"), QDateTime(p.next(), QTime(0, 0)));
        for (q.open(); !q.eof(); q.next()) {
            // Codes that differ only in padding share one entry, which is why the sums are added
            // rather than assigned. A SUM over nothing but nulls is itself null and adds nothing.
            Sums& s = byAccount[q.field(0).asString().trimmed()];
            if (!q.field(1).isNull()) s.debit += q.field(1).asCurrency();
            if (!q.field(2).isNull()) s.credit += q.field(2).asCurrency();
        }
        q.close();
        w.commit();
    }
    QStringList lines;
    for (const Range& r : kRanges) {
        if (!*r.label) {
            lines << QStringLiteral("  ");
            continue;
        }
        const QString from = QString::fromLatin1(r.from), to = QString::fromLatin1(r.to);
        Sums total;
        // QString compares as text, so 6011 lies inside 601-651 while 6511 sorts after 651 and
        // stays out.
        for (auto it = byAccount.lower_bound(from); it != byAccount.end() && it->first <= to; ++it) {
            total.debit += it->second.debit;
            total.credit += it->second.credit;
        }
        lines << QString::fromLatin1(r.label) + report::printfAmount(QStringLiteral("%15.2n"), total.debit) +
                     QStringLiteral("   ") + report::printfAmount(QStringLiteral("%15.2n"), total.credit);
    }
    return lines;
}

} // namespace vantor::legacy
