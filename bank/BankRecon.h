#pragma once
// The reconciliation summary of a bank account's month: the outstanding checks, the ledger adjustments kept
// in BANKRECON (carried from the month before while the month has none of its own) with the explanations
// the user gave the bank's open lines, and the six lines of the summary.
//
//     ReconMonth month{"100", "01", "001", 2024, 3};
//     LedgerAdjustments l = LoadLedgerAdjustments(db, tr, month);
//     AddExplainedAdjustments(l.Rows, bookAdjustments);
//     const ReconSummary s = Summarize(bankBalance, bookBalance, outstanding, l.Rows);
//     SaveLedgerAdjustments(db, month, l);
#include "bank/Reconcile.h"
#include "platform/db/Currency.h"

#include <QList>
#include <QString>
#include <optional>

namespace vantor::db {
class Database;
class Transaction;
} // namespace vantor::db

namespace vantor::bank {

// The adjustments of this account and month were saved on another workstation since they were shown here.
inline const QString kAdjustmentsChanged =
    QStringLiteral("The adjustments of this account and month were saved on another workstation since they "
                   "were shown here. Show them again; nothing was saved.");

struct ReconMonth {
    QString FundCode; // "100", "200", "300" + trust code
    QString UnitCode; // "00" for the Special Education Fund and the trust funds
    QString Account;
    int Year = 0;
    int Month = 0; // 1 to 12

    ReconMonth previous() const;
    QDate lastDay() const;
};

struct LedgerAdjustment {
    QString Explanation;
    std::optional<Currency> Amount;
};

struct LedgerAdjustments {
    QList<LedgerAdjustment> Rows;
    int StoredRows = 0; // the rows the month itself held when they were read (0 when carried)
};

struct OutstandingRow {
    QString Payee;
    QString CheckNum;
    QString CheckDate; // as the reconcile page shows it
    Currency Amount;
};

// The bank adjustments that carry a check number: payee, number, date and the check's amount.
QList<OutstandingRow> OutstandingFromAdjustments(const QList<Adjustment>& bankAdjustments);

// The month's BANKRECON rows, or the previous month's when the month has none. Throws db::DbError.
LedgerAdjustments LoadLedgerAdjustments(db::Database& db, db::Transaction& tr, const ReconMonth& month);

// Appends each book adjustment with an explanation (not "DM") as debit minus credit, unless a row of the
// same explanation and amount is there already.
void AddExplainedAdjustments(QList<LedgerAdjustment>& rows, const QList<Adjustment>& bookAdjustments);

// Replaces the month's rows with `adjustments.Rows` in one transaction. When the month no longer holds the
// rows it held when they were read, nothing is written and std::runtime_error(kAdjustmentsChanged) is thrown.
// Throws db::DbError (nothing written).
void SaveLedgerAdjustments(db::Database& db, const ReconMonth& month, const LedgerAdjustments& adjustments);

struct ReconSummary {
    QString Title; // "As of March 31, 2024"
    Currency BankBalance;
    Currency OutstandingChecks;
    Currency AdjustedBank;
    Currency BookBalance;
    Currency Adjustments;
    Currency AdjustedBook;
};

ReconSummary Summarize(const ReconMonth& month, Currency bankBalance, Currency bookBalance,
                       const QList<OutstandingRow>& outstanding, const QList<LedgerAdjustment>& adjustments);

} // namespace vantor::bank
