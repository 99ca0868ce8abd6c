#pragma once
// What a journal template's code row says about its columns: which columns take a debit or a credit of an
// account (the side letter, the journal's prefix, an eight-digit account code and optionally "-" and a
// subsidiary code), which accounts are broken down into their subsidiaries, and which columns name other
// fields of the journal's row table (the sundry columns, "CACCTCODE", "CDEBIT" ...).
//
//     const xlsx::CodeRow row = xlsx::readCodeRow(sheet, 10, 5);     // E10 up to "*"
//     const JournalColumns cols = ParseJournalColumns(row, 2, 15);   // prefix "DC", 15 characters listed
//     cols.DebitColumns;       // {"DC10101010", "DC10301010-005"}
//     cols.Breakdown;          // {"10301010"}
//     cols.HasDebitColumn("DC10101010");
#include "platform/xlsx/CodeRow.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

namespace vantor::journals {

struct JournalColumns {
    int FirstColumn = 0; // where the code row was read from
    int LastColumn = 0;  // the column left of the end marker
    int MarkerColumn = 0;
    int PrefixLength = 2;
    std::vector<QString> Codes; // by column number (index 0 unused): upper-cased, trimmed; empty for none
    QStringList DebitColumns;   // account column codes of the debit side, in column order (each once)
    QStringList CreditColumns;
    QStringList Breakdown; // main accounts of the subsidiary columns, each once
    // The matching texts: " " + the first n characters of each account column code + " ", in column order.
    QString DebitList;
    QString CreditList;

    QString Code(int column) const;
    // True when `code` (side, kind and account, as a line would name its column) has a column of that side:
    // it occurs whole in the side's matching text, so a code longer than the listed width never matches.
    bool HasDebitColumn(const QString& code) const;
    bool HasCreditColumn(const QString& code) const;
    bool IsBrokenDown(const QString& account) const { return Breakdown.contains(account); }
    // The account part of an account column code (after the prefix): "10301010-005".
    QString AccountPart(const QString& code) const { return code.mid(PrefixLength).trimmed(); }
    // Its main account: the eight characters after the prefix.
    QString MainAccount(const QString& code) const { return code.mid(PrefixLength, 8); }
};

// The columns of `row`: `prefixLength` letters before the account code of an account column ("DC" in the
// cash receipts journal, "D" in the others), `listWidth` characters of each code kept in the matching texts.
JournalColumns ParseJournalColumns(const xlsx::CodeRow& row, int prefixLength, int listWidth);

// The title in words of a column of a journal's grid: an account column "Debit 1-01-01-010" or
// "Credit 1-03-01-010-005" by its side letter, a sundry column by its side ("Sundry Dr Account", "Sundry Cr
// Credit"), any other field as FieldCaption gives it.
QString JournalColumnTitle(const QString& field);

// A code names an amount column when it contains none of "DEBIT", "CREDIT", "ACCT" and starts with the side
// letter "D" or "C" (taken from the cell's text as read: a leading blank names no account column).
bool IsAccountColumnCode(const QString& raw);

} // namespace vantor::journals
