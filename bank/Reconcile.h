#pragma once
// The reconciliation of a matched month: what is left unmatched on each side becomes the other side's
// adjustments. A book line still open adjusts the bank balance (a check outstanding lowers it, a deposit in
// transit raises it); a bank line still open adjusts the book balance (a bank credit the books lack raises
// it, a service charge lowers it). Sides are swapped on the way. Both adjusted balances are computed from the
// amounts themselves.
//
//     const Reconciliation r = Reconcile(bankLines, bookLines, bankEnding, bookEnding);
//     r.AdjustedBank; r.AdjustedBook; CopyAllText(r.BankAdjustments);
#include "platform/db/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace vantor::bank {

inline const QString kDepositInTransit = QStringLiteral("Deposit in transit");

struct ReconBankLine { // a bank line as the statement page holds it
    QString Date;
    QString CheckNum;
    std::optional<Currency> Debit;
    std::optional<Currency> Credit;
    bool Stray = false;
    bool Matched = false;
};

struct ReconBookLine { // a book line as the statement page holds it
    QDate Date;
    QString CheckNum;
    std::optional<Currency> Debit;
    std::optional<Currency> Credit;
    QString Payee;
    bool Reconciled = false;
};

struct Adjustment {
    QString Date; // MM/dd/yyyy for a book line; a bank line's date as held
    QString Explanation;
    QString CheckNum; // the bank adjustments only
    std::optional<Currency> Debit;
    std::optional<Currency> Credit;
};

struct Reconciliation {
    QList<Adjustment> BankAdjustments; // from the open book lines, in their order
    QList<Adjustment> BookAdjustments; // from the open bank lines, in statement order
    Currency BankBalance, BankLess, BankAdd, AdjustedBank;
    Currency BookBalance, BookLess, BookAdd, AdjustedBook;
};

Reconciliation Reconcile(const QList<ReconBankLine>& bank, const QList<ReconBookLine>& book,
                         Currency bankBalance, Currency bookBalance);

// The adjusted balances again, from adjustments the user may have edited.
void TotalAdjustments(Reconciliation& r);

// Clipboard texts: one line per row, TAB between fields, CR LF after each line, dates MM/dd/yyyy, amounts in
// their shortest plain form and empty when there is none.
// Every bank adjustment: date, explanation, check number, debit, credit.
QString CopyAllText(const QList<Adjustment>& bankAdjustments);
// The bank adjustments with a check number, the same way.
QString CopyOutstandingText(const QList<Adjustment>& bankAdjustments);
// Every book adjustment: date, explanation, debit, credit.
QString CopyBookText(const QList<Adjustment>& bookAdjustments);

} // namespace vantor::bank
