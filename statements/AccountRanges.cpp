/*
 * Parses a text such as 101;201-299 into single codes and ranges, which can then be tested against
 * a code in memory or turned into an SQL condition with bound values. Both ways follow the same
 * rules: both ends of a range count, and an empty list matches nothing.
 */
#include "statements/AccountRanges.h"

#include "platform/db/Query.h"

namespace vantor::statements {

namespace {

// Trailing blanks are not significant when text is compared, in memory as in the database.
QString withoutTrailingBlanks(QString text) {
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == QLatin1Char(' '))
        --n;
    text.truncate(n);
    return text;
}

} // namespace

bool AccountRange::contains(const QString& code) const {
    const QString c = withoutTrailingBlanks(code);
    if (Single)
        return c == Low;
    // Compared as text, not as numbers: in 10-19 the code 105 is inside and 190 outside.
    return c >= Low && c <= High;
}

AccountRanges ParseAccountRanges(const QString& expression, int upperLength) {
    AccountRanges out;
    if (expression.isEmpty())
        return out;
    const QStringList items = expression.split(QLatin1Char(';'));
    out.reserve(static_cast<size_t>(items.size()));
    for (const QString& item : items) {
        AccountRange r;
        const qsizetype dash = item.indexOf(QLatin1Char('-'));
        if (dash < 0) {
            r.Single = true;
            r.Low = r.High = withoutTrailingBlanks(item);
        } else {
            r.Low = withoutTrailingBlanks(item.left(dash));
            // The upper end is cut before its blanks go: with upperLength 3, 101-1999 ends at 199.
            r.High = withoutTrailingBlanks(item.mid(dash + 1).left(upperLength));
        }
        out.push_back(std::move(r));
    }
    return out;
}

bool InAccountRanges(const AccountRanges& ranges, const QString& code) {
    for (const AccountRange& r : ranges)
        if (r.contains(code))
            return true;
    return false;
}

// Binds in the order of the placeholders and returns the next free index: three values from 2 give
// 5.
int RangeCondition::bind(db::Query& q, int from) const {
    for (const QString& v : Values)
        q.bind(from++, v);
    return from;
}

RangeCondition AcctRangesToFilter(const AccountRanges& ranges, const QString& column) {
    RangeCondition c;
    if (ranges.empty()) {
        // Empty parentheses would be invalid SQL, so a false condition stands in.
        c.Sql = QStringLiteral("(1 = 0)");
        return c;
    }
    QStringList parts;
    for (const AccountRange& r : ranges) {
        if (r.Single) {
            parts << column + QStringLiteral(" = ?");
            c.Values << r.Low;
        } else {
            parts << QStringLiteral("(%1 >= ? AND %1 <= ?)").arg(column);
            c.Values << r.Low << r.High;
        }
    }
    c.Sql = QLatin1Char('(') + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    return c;
}

} // namespace vantor::statements
