#pragma once
// A voucher's rows in a disbursement journal: each line's amounts go into the template's debit and credit
// columns, and what has no column goes to the sundry fields, so no amount is dropped.
#include "journals/JournalWorkbook.h"
#include "platform/db/Currency.h"

#include <QHash>
#include <functional>
#include <vector>

namespace vantor::journals {

// One voucher line as the block needs it.
struct BlockEntry {
    QString AcctCode;
    QString AcctName;
    Currency Debit;
    Currency Credit;
};

// One row of a voucher's block: amounts by column code ("D50203010") and the sundry fields.
struct BlockRow {
    QHash<QString, Currency> Amounts;
    QString AcctCode;
    QString CreditAcctCode; // the credit's own sundry code, when the journal keeps the two sides apart
    QString AcctName;
    Currency Debit;
    Currency Credit;
};

// The rows one voucher fills, at least one and as many as its fullest column needs: a positive debit goes into
// the first row whose cell of its debit column is empty when the template has that column, else into the first
// row with an empty sundry account; a positive credit likewise. Zero and negative amounts are not placed.
std::vector<BlockRow> PlaceVoucherBlock(const std::vector<BlockEntry>& entries, const JournalColumns& cols);

// The same with the journal's own test of whether a line's code (AcctCode) has a debit or credit column; the
// amount then goes into the column "D" or "C" followed by the code.
using ColumnTest = std::function<bool(const QString& code)>;
// With `separateSundrySides` a sundry debit goes into the first row whose AcctCode is empty and a sundry
// credit into the first row whose CreditAcctCode is empty, each side with its own code.
std::vector<BlockRow> PlaceVoucherBlock(const std::vector<BlockEntry>& entries, const ColumnTest& hasDebit,
                                        const ColumnTest& hasCredit, bool separateSundrySides = false);

} // namespace vantor::journals
