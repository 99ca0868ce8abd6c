#pragma once
// The report window's trial balance of one fund and month, from the stored month rows of GLSUMMARY: one row
// per chart account in code order, the beginning and end balances netted on the account's natural side (DC
// "D" debit, anything else credit) and, when CONFIG TRANSFER_NEGATIVE is exactly "TRUE", a negative balance
// moved to the other side, except for the accounts NOTRANSFERACCTS names. The grid shows the sum over the
// fund's units; each unit's row gets its own end balances written back (zero accounts included), with one
// prepared update, in the computation's one transaction. Accounts with zero end balances are left out of
// the rows unless their TRIAL is "Y".
//
//     const auto tb = legacy::ComputeLegacyTrialBalance(db, {"100", 2005, 3});
//     debitLabel->setText(tb.debitTotalText());   // "%12.2n"
#include "legacy/LegacyPosting.h"
#include "platform/db/Currency.h"

#include <QList>
#include <QSet>
#include <QString>

namespace vantor::legacy {

struct LegacyTrialBalanceRow {
    QString AcctCode; // the chart's full code, trimmed
    QString AcctName;
    QString DC;
    Currency BeginDebit, BeginCredit, TotalDebit, TotalCredit, EndDebit, EndCredit;
};

struct LegacyTrialBalance {
    QList<LegacyTrialBalanceRow> Rows;
    Currency EndDebitTotal, EndCreditTotal;

    QString debitTotalText() const;  // "%12.2n"
    QString creditTotalText() const;
    const LegacyTrialBalanceRow* find(const QString& code) const; // exact code, or nullptr
};

// The negative transfer of the CONFIG keys.
struct NegativeTransfer {
    bool On = false;       // TRANSFER_NEGATIVE exactly "TRUE" (trimmed)
    QSet<QString> Exempt;  // NOTRANSFERACCTS: codes separated by blanks, commas or semicolons

    static NegativeTransfer FromConfig(const QString& transferNegative, const QString& noTransferAccounts);
    bool appliesTo(const QString& code) const { return On && !Exempt.contains(code.trimmed()); }
};

// Nets a pair on the natural side of `dc`, then moves a negative amount to the other side when `transfer`.
void NetBalance(const QString& dc, bool transfer, Currency& debit, Currency& credit);

// Computes the month and writes the end balances back. Throws LegacyPeriodError, db::DbError (nothing
// written then).
LegacyTrialBalance ComputeLegacyTrialBalance(db::Database& db, const LegacyPeriod& period);

} // namespace vantor::legacy
