/*
 * Spreads one voucher's lines over as few rows as their columns allow, filling each column from
 * the top independently of the others. Debits of 100 and 50 on 701 with a credit of 150 on 101,
 * all with columns, give two rows: D701 = 100 and C101 = 150, then D701 = 50. Amounts without a
 * column fill the sundry fields of the same rows.
 */
#include "journals/VoucherBlock.h"

namespace vantor::journals {

namespace {

// The result points into the vector and the next call may reallocate it, so callers must finish
// with one row before asking for another.
template <class Free> BlockRow& firstFree(std::vector<BlockRow>& rows, Free free) {
    for (BlockRow& row : rows)
        if (free(row)) return row;
    return rows.emplace_back();
}

} // namespace

std::vector<BlockRow> PlaceVoucherBlock(const std::vector<BlockEntry>& entries, const JournalColumns& cols) {
    return PlaceVoucherBlock(
        entries, [&](const QString& code) { return cols.HasDebitColumn(u'D' + code); },
        [&](const QString& code) { return cols.HasCreditColumn(u'C' + code); });
}

std::vector<BlockRow> PlaceVoucherBlock(const std::vector<BlockEntry>& entries, const ColumnTest& hasDebit,
                                        const ColumnTest& hasCredit, bool separateSundrySides) {
    std::vector<BlockRow> rows(1);
    for (const BlockEntry& e : entries) {
        bool debitPlaced = false;
        bool creditPlaced = false;
        const QString debitColumn = u'D' + e.AcctCode;
        if (e.Debit > Currency() && hasDebit(e.AcctCode)) {
            firstFree(rows, [&](const BlockRow& r) {
                // value() gives a zero Currency for a column the row does not hold yet, without
                // inserting it.
                return r.Amounts.value(debitColumn).isZero();
            }).Amounts[debitColumn] = e.Debit;
            debitPlaced = true;
        }
        const QString creditColumn = u'C' + e.AcctCode;
        if (e.Credit > Currency() && hasCredit(e.AcctCode)) {
            firstFree(rows, [&](const BlockRow& r) {
                return r.Amounts.value(creditColumn).isZero();
            }).Amounts[creditColumn] = e.Credit;
            creditPlaced = true;
        }
        // Each side that found no column goes to the sundry fields.
        auto sundry = [&](Currency amount, bool debit) {
            if (separateSundrySides && !debit) {
                BlockRow& r = firstFree(rows, [](const BlockRow& x) { return x.CreditAcctCode.isEmpty(); });
                r.CreditAcctCode = e.AcctCode;
                r.Credit = amount;
                return;
            }
            // In this shared mode a line with both a sundry debit and a sundry credit takes two
            // rows, because the debit has already filled AcctCode when the credit looks for a
            // place.
            BlockRow& r = firstFree(rows, [](const BlockRow& x) { return x.AcctCode.isEmpty(); });
            r.AcctCode = e.AcctCode;
            r.AcctName = e.AcctName;
            (debit ? r.Debit : r.Credit) = amount;
        };
        if (e.Debit > Currency() && !debitPlaced) sundry(e.Debit, true);
        if (e.Credit > Currency() && !creditPlaced) sundry(e.Credit, false);
    }
    return rows;
}

} // namespace vantor::journals
