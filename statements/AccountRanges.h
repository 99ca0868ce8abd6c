#pragma once
// The account-range expression of the statement templates: items separated by ";", each one account code or
// two codes joined by "-" (every code between them, both ends included, compared as text). The upper bound
// is cut to a given length (8 for the chart's eight-character codes), so "40101020-401020809" ends at
// "40102080". Trailing blanks of a bound do not count, as in the database's text comparison; any other
// character does, so an item that is not a code finds nothing.
//
//     const statements::AccountRanges r = statements::ParseAccountRanges("40601010;40101020-40102080");
//     if (statements::InAccountRanges(r, account.AcctCode)) ...
//     const statements::RangeCondition c = statements::AcctRangesToFilter(r, "D.ACCTCODE");
//     q.setSql("SELECT ... WHERE " + c.Sql); c.bind(q, 0);
//
// The expression never becomes SQL text: the condition holds only "?" placeholders and its bounds are bound
// as values, so a quote or any other character in a template cell is just a code that matches nothing.
#include <QString>
#include <QStringList>
#include <vector>

namespace vantor::db {
class Query;
}

namespace vantor::statements {

struct AccountRange {
    QString Low;
    QString High;
    bool Single = false; // one code: matched by equality
    bool contains(const QString& code) const;
};
using AccountRanges = std::vector<AccountRange>;

// The items of the expression in their order; an empty text gives none.
AccountRanges ParseAccountRanges(const QString& expression, int upperLength = 8);

// True when the code (trailing blanks ignored) lies in one of the ranges.
bool InAccountRanges(const AccountRanges& ranges, const QString& code);

// A condition on one column with its values in placeholder order. No ranges give a condition true of no row.
struct RangeCondition {
    QString Sql;
    QStringList Values;
    // Binds the values to the placeholders from index `from`; returns the index after the last.
    int bind(db::Query& q, int from) const;
};
// column: a column name chosen by the program (never text from outside).
RangeCondition AcctRangesToFilter(const AccountRanges& ranges, const QString& column);

} // namespace vantor::statements
