#pragma once
// The cash receipts journal: the month's collections (journal type "COL") in the columnar form the
// template's code row defines. Each collection takes one or more rows: every amount goes into the column of
// its side, kind and account ("DC10101010": debit, kind C, cash in vault), or else into the sundry fields of
// its kind (CAcctCode/CDEBIT/CCREDIT, DAcctCode/DDEBIT/DCREDIT). The kind is "C" for the lines before the
// voucher's cash-in-bank line (10102010) and "D" from that line on.
//
//     JournalWorkbook book(CashReceiptsLayout(), tr, parent);
//     book.Export(request, rows, recap, [&](const JournalColumns& cols) {
//         FillCashReceipts(tr, selection, cols, CollectionOrder::Date, rows);   // the grid fill
//         BuildCOLRecap(tr, selection, recap);
//         return true;
//     });
#include "journals/JournalWorkbook.h"
#include "platform/db/Currency.h"

#include <QHash>
#include <vector>

namespace vantor::journals {

// One line of a voucher as the placement takes it; a broken-down account's line becomes one line per
// subsidiary, its code "account-subsidiary".
struct ReceiptLine {
    QString AcctCode;
    QString AcctName;
    Currency Debit;
    Currency Credit;
    int LineNum = 0;
};

// One row of a collection (the work table TmpCOL): amounts by column code and the sundry fields of each kind.
struct ReceiptRow {
    QHash<QString, Currency> Amounts;
    QString DAcctCode, DAcctName, CAcctCode, CAcctName;
    Currency DDebit, DCredit, CDebit, CCredit;
};

// The rows one collection fills, at least one; as many as its columns need (no amount is dropped).
std::vector<ReceiptRow> PlaceCollection(std::vector<ReceiptLine> lines, const JournalColumns& cols);

// The cash receipts journal's values of the workbook procedure.
JournalLayout CashReceiptsLayout();
// The row table CashReceipts: Date, JEVNum, REFNum, Payor, the debit columns, the kind-D sundry fields, the
// credit columns, the kind-C sundry fields.
void DefineCashReceipts(data::MemTable& rows, const JournalColumns& cols);

enum class CollectionOrder { Date, Number };

// The statements of the grid fill, over the selection's collections of the month (parameters as
// BindJournalVoucherConditions binds them): the vouchers in order, their side rows (payor, reference), their
// subsidiary lines and their lines. Each drives from JEVH_FUND_DATE and reaches the rest by voucher number.
struct CashReceiptsStatements {
    QString Vouchers;
    QString Side;
    QString Subsidiaries;
    QString Lines;
};
CashReceiptsStatements CashReceiptsSql(const JournalSelection& selection, CollectionOrder order);

// The grid fill: the selection's collections of the month into `rows` (defined by DefineCashReceipts), in
// date or number order. Runs on `tr` (active; the caller commits). Throws db::DbError.
void FillCashReceipts(db::Transaction& tr, const JournalSelection& selection, const JournalColumns& cols,
                      CollectionOrder order, data::MemTable& rows);

// The whole grid fill as the hidden "Retrieve" runs it: the row table defined for `cols`, filled, and the
// recapitulation of the same selection built. Runs on `tr` (active; the caller commits).
void FillCashReceiptsAndRecap(db::Transaction& tr, const JournalSelection& selection,
                              const JournalColumns& cols, CollectionOrder order, data::MemTable& rows,
                              RecapTables& recap);

} // namespace vantor::journals
