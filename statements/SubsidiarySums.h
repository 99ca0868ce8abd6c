#pragma once
// Amounts the statement rows take from subsidiaries, over the loaded balances (statements/StatementBalances.h).
//
//   SubsidiaryGroupSum(account, "*")        the starred subsidiaries ("*" in the name), on the normal side
//   SubsidiaryGroupSum(account, "#")        the others; an account without subsidiaries gives its own balance
//   SubsidiaryExpressionSum(b, "10301010:001;10301010:005>")
//       the listed subsidiaries' balances at the month's end: "acct:sub" one, "acct:sub>" it and every greater
//       code, "acct:sub<" it and every smaller one.
#include "platform/db/Currency.h"
#include "statements/StatementBalances.h"

#include <QString>
#include <stdexcept>

namespace vantor::statements {

// A column-K item that is not account ":" sub-account; what() names it.
class SubsidiaryExpressionError : public std::invalid_argument {
public:
    explicit SubsidiaryExpressionError(const QString& item);
    QString item() const { return item_; }

private:
    QString item_;
};

// comparative: the subsidiaries' PrDebit / PrCredit (the account's PrevDebit / PrevCredit for "#" without
// subsidiaries) instead of the current amounts.
Currency SubsidiaryGroupSum(const StatementAccount& account, const QString& marker, bool comparative = false);

// The sum of the items' balances; an empty text gives 0, an account or sub-account not loaded adds 0.
// Throws SubsidiaryExpressionError for an item of another form.
Currency SubsidiaryExpressionSum(const StatementBalances& balances, const QString& expression);

} // namespace vantor::statements
