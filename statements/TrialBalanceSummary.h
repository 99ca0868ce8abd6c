#pragma once
// The trial balance condensed into a few totals, from each account's ending balance: assets and the credit
// side of the same accounts (codes before "2"), equity (30101010 and 30101020), the credits and debits of
// every other account, the income-statement amount that the larger of those two leaves, and the two sides of
// a balance-sheet check, which agree whenever the trial balance balances.
//
//     const TrialBalanceSummary s = SummarizeTrialBalance(window.TrialBalance);
//     Label5->setText(s.AssetsText);
#include "platform/db/Currency.h"

#include <QString>

namespace vantor::data {
class MemTable;
}

namespace vantor::statements {

struct TrialBalanceSummary {
    Currency Assets;      // EndDebit of the codes before "2"
    Currency Liabilities; // EndCredit of the same codes
    Currency Equity;      // EndCredit - EndDebit of 30101010 and 30101020
    Currency Revenue;     // EndCredit of every other account
    Currency Expenses;    // EndDebit of every other account
    Currency Difference;  // Revenue - Expenses when larger, else Expenses - Revenue
    bool Surplus = false; // Revenue greater than Expenses

    // The amounts as the page shows them ("%12.2n": twelve wide, two decimals, thousands separators); the
    // side of the income-statement row that does not hold the difference is empty.
    QString AssetsText, LiabilitiesText, EquityText, RevenueText, ExpensesText;
    QString DeficitText;                         // Label9
    QString SurplusText;                         // Label10
    QString BalanceDebitText, BalanceCreditText; // Label13, Label14
};

// Over every row of the table (AcctCode, EndDebit, EndCredit; an empty amount counts as 0). The table's
// current row stays.
TrialBalanceSummary SummarizeTrialBalance(const data::MemTable& trialBalance);

} // namespace vantor::statements
