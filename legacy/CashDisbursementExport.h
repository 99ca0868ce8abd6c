#pragma once
// The cash disbursement list of the report window's hidden "Export": a copy of the cash disbursement
// template whose rows from 10 list the vouchers (date, reference, officer, number), with no amounts, totals
// or further sheets.
//
//     const LegacyCodeLists lists = CashDisbursementExportCodes(sheet);
//     ... LoadCashDisbursements(tr, selection, lists, options, rows) ...
//     WriteCashDisbursementExport(sheet, rows);
#include "legacy/LegacyCodeLists.h"

namespace vantor::data {
class MemTable;
}
namespace vantor::xlsx {
class Worksheet;
}

namespace vantor::legacy {

// The account columns of row 9, F to S: a text of exactly four characters starting with a capital "D" is a
// debit column, with "C" a credit column; the cells stay as they are.
LegacyCodeLists CashDisbursementExportCodes(xlsx::Worksheet& sheet);

// From row 10, one row per voucher row: B `Date` (MM/dd/yyyy), C `Ref`, D `Officer`, E `JEVNum`, as text.
// Returns the rows written.
int WriteCashDisbursementExport(xlsx::Worksheet& sheet, const data::MemTable& rows);

} // namespace vantor::legacy
