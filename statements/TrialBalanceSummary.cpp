/*
 * Sorts each account's ending amounts into a few totals by its code, then formats them along with
 * both sides of a balance check.
 */
#include "statements/TrialBalanceSummary.h"

#include "platform/data/MemTable.h"
#include "platform/report/Printf.h"

namespace vantor::statements {

namespace {

QString amount(Currency c) {
    return report::printfAmount(QStringLiteral("%12.2n"), c);
}

} // namespace

TrialBalanceSummary SummarizeTrialBalance(const data::MemTable& trialBalance) {
    TrialBalanceSummary s;
    for (int i = 0; i < trialBalance.recordCount(); ++i) {
        const data::Record r = trialBalance.record(i);
        const QString code = r.asString(QStringLiteral("AcctCode"));
        const Currency debit = r.asCurrency(QStringLiteral("EndDebit"));
        const Currency credit = r.asCurrency(QStringLiteral("EndCredit"));
        // Codes compare as text, so "19999999" comes before "2" although it is the larger number.
        if (code < QLatin1String("2")) {
            s.Assets += debit;
            s.Liabilities += credit;
        } else if (code == QLatin1String("30101010") || code == QLatin1String("30101020")) {
            s.Equity += credit - debit;
        } else {
            s.Revenue += credit;
            s.Expenses += debit;
        }
    }
    s.AssetsText = amount(s.Assets);
    s.LiabilitiesText = amount(s.Liabilities);
    s.EquityText = amount(s.Equity);
    s.RevenueText = amount(s.Revenue);
    s.ExpensesText = amount(s.Expenses);
    // With assets 1000, liabilities 600, equity 300, revenue 250 and expenses 150, the surplus is
    // 100 and both sides show 1000. Equal revenue and expenses take the other branch, giving a
    // deficit text of zero and no surplus text.
    s.Surplus = s.Revenue > s.Expenses;
    if (s.Surplus) {
        s.Difference = s.Revenue - s.Expenses;
        s.SurplusText = amount(s.Difference);
        s.BalanceDebitText = amount(s.Assets);
        s.BalanceCreditText = amount(s.Liabilities + s.Equity + s.Difference);
    } else {
        s.Difference = s.Expenses - s.Revenue;
        s.DeficitText = amount(s.Difference);
        s.BalanceDebitText = amount(s.Assets + s.Difference);
        s.BalanceCreditText = amount(s.Liabilities + s.Equity);
    }
    return s;
}

} // namespace vantor::statements
