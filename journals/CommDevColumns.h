#pragma once
// The development-fund journals' reading of a template's code row: the debit and credit column codes and the
// texts the placement searches. The development fund works in the older three-digit chart: a column "D878"
// takes debits of 878, "C110-62" credits of 110's subsidiary 62, and an account named with a subsidiary in
// the row ("C110-62") is one whose plain lines are left out of a voucher's block.
//
//     const CommDevColumns c = ReadCommDevColumns(cols);   // cols: the engine's reading of row 9 from F
//     c.DebitColumnList;                 // " 878 "
//     InCreditColumnList(c, "110-62");   // true
#include "journals/JournalColumns.h"

#include <QString>
#include <QStringList>

namespace vantor::journals {

// The code row holds at most this many columns (A to AX): the "*" stands in column 50 at the latest.
inline constexpr int kCommDevCodeColumns = 50;

struct CommDevColumns {
    QStringList DebitCodes;  // the debit column codes, upper-cased, in column order ("D878")
    QStringList CreditCodes; // the credit column codes ("C110-62")
    // For each debit (credit) code: a blank, the code without its side letter (at most nine characters) and a
    // blank, in column order.
    QString DebitColumnList;
    QString CreditColumnList;
    // The account part (three characters after the side letter) of every code that names a subsidiary;
    // sorted, each once.
    QStringList ExcludeList;
};

// The lists of the code row the engine read (JournalColumns with a one-letter prefix).
CommDevColumns ReadCommDevColumns(const JournalColumns& cols);

// Whether `code` ("878", "110-62") is found in the list as the check disbursement placement searches it: its
// first occurrence, cut at the next blank, must be the code itself and begin an entry.
bool InDebitColumnList(const CommDevColumns& c, const QString& code);
bool InCreditColumnList(const CommDevColumns& c, const QString& code);

// Whether `code` is one of the list's entries (anywhere in the list).
bool IsDebitColumnEntry(const CommDevColumns& c, const QString& code);
bool IsCreditColumnEntry(const CommDevColumns& c, const QString& code);

} // namespace vantor::journals
