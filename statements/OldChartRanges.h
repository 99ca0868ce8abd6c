#pragma once
// The account lists of the earlier statements workbook, on the old three-character chart: items separated by
// ";", each one code or a lower and an upper code joined by "-" (the upper bound cut to 10 characters). The
// items are taken off the list as NextCodeRange takes them, so a trailing ";" adds nothing and an empty item
// in between is a code "" that matches no account.
//
//     const statements::AccountRanges items = statements::AcctRangesToSQL(list);
//     if (statements::InAccountRanges(items, row.AcctCode)) ...                  // summed in memory
//     const statements::RangeCondition c = statements::AcctRangesToFilter(items, "ACCTCODE");   // or bound
//
// The lists come from a template that anyone can edit: they never become SQL text. A condition built from
// them holds only "?" placeholders (statements/AccountRanges.h), so a quote in a cell is just part of a code
// that matches nothing.
//
// The contra accounts: on the old chart the contra account of a "2" account is the one whose code begins
// with "3" instead ("221" is netted with "321").
#include "statements/AccountRanges.h"

#include <QString>
#include <stdexcept>

namespace vantor::statements {

// An item that cannot give a contra range: an empty item, a range without a lower code, or a contra range
// without an upper code. The message says which item; the caller names the template row.
class OldChartRangeError : public std::runtime_error {
public:
    explicit OldChartRangeError(const QString& message);
    QString message() const { return message_; }

private:
    QString message_;
};

// Every item of the list, in its order. An empty list gives none.
AccountRanges AcctRangesToSQL(const QString& list);

// The contra ranges of the list's items whose code (for a range, the lower code) begins with "2", each bound
// with its first character made "3"; other items are skipped, so a list without such items gives none.
// Throws OldChartRangeError for an empty item, a range with an empty lower code, or a contra range with an
// empty upper code.
AccountRanges ContraRangesToSQL(const QString& list);

// "3" followed by characters 2 to 6 of the code ("211" gives "311").
QString ContraAcctCode(const QString& code);

} // namespace vantor::statements
