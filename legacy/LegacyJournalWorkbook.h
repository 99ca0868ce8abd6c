#pragma once
// The older chart's journal workbooks of the report window, written by the journal workbook procedure
// (journals/JournalWorkbook.h) with their own values: the templates in the subfolder "old chart" of the
// fund's template folder (their names and code rows are those of the newer chart's journals), three-digit
// account codes written as they stand, the template's codes checked against the chart one message per code
// before anything is read, and "Recap" sheets of their own.
//
//     journals::JournalWorkbook book(LegacyCashReceiptsLayout(fund), tr, window);
//     book.Export(request, CashReceipts, Recap, [&](const journals::JournalColumns& cols) {
//         const LegacyCodeLists lists = CashReceiptsCodeLists(cols);
//         ... LoadCashReceipts(tr, selection, lists, order, CashReceipts); BuildLegacyRecap(...) ...
//     });
#include "journals/JournalColumns.h"
#include "journals/JournalWorkbook.h"
#include "legacy/LegacyCodeLists.h"

#include <functional>

namespace vantor::db {
class Transaction;
}
namespace vantor::xlsx {
class Worksheet;
struct CodeRow;
} // namespace vantor::xlsx
namespace vantor::journals {
class RecapTables;
}

namespace vantor::legacy {

// The templates' subfolder within "templates " + fund code.
inline const QString kOldChartFolder = QStringLiteral("old chart");

// The cash receipts journal's code lists: the account columns are "D" or "C", the section ("C" collections,
// "D" deposits) and an account code with an optional "-" and subsidiary code; the matching texts keep nine
// characters of each; a column with a subsidiary breaks its main account down.
LegacyCodeLists CashReceiptsCodeLists(const journals::JournalColumns& cols);
LegacyCodeLists CashReceiptsCodeLists(const xlsx::CodeRow& row);
// The check disbursement journal's code lists: "D" or "C" and an account code with an optional "-" and
// subsidiary code; the matching texts keep ten characters of each.
LegacyCodeLists CheckDisbursementCodeLists(const journals::JournalColumns& cols);

// The template checks of the account columns, `prefixLength` letters before each account code, in the
// fund's chart and subsidiary chart; each code that names nothing is reported with its message:
//   a debit column's main account missing:  "999 is not a valid Main Account Code."
//   a credit column's account missing:      "999 is not a valid Account Code."
//   a subsidiary missing (either side):     "110-99 is not a valid Subsidiary Account Code."
// A credit column with a subsidiary is checked by its main account first, then as a subsidiary. Runs on `tr`
// (active). Throws db::DbError, InvalidTableName.
void CheckLegacyCodes(db::Transaction& tr, const QString& fundCode, const journals::JournalColumns& cols,
                      int prefixLength,
                      const std::function<void(const QString& code, const QString& text)>& report);

// The check disbursement journal's template checks: each account column's code after its side letter, whole,
// in the chart, or with "-" in the fund's subsidiary chart; each code that names nothing is reported as
// "110-99 is not a valid Account Code.". Runs on `tr` (active).
void CheckDisbursementCodes(db::Transaction& tr, const QString& fundCode,
                            const journals::JournalColumns& cols,
                            const std::function<void(const QString& code, const QString& text)>& report);

// The layouts: the cash receipts journal (code row 10 from E, fixed columns B date, C number, D payor) and
// the general journal (fixed columns A to G, "Sheet No." in G5, its own "Recap").
journals::JournalLayout LegacyCashReceiptsLayout(const QString& fundCode);
journals::JournalLayout LegacyGeneralJournalLayout();
// The check disbursement journal: code row 9 from F, fixed columns B date, C check number, D number, E payee;
// its totals framed by double lines, no borders below them down to row 55.
journals::JournalLayout LegacyCheckDisbursementLayout(const QString& fundCode);
// The cash disbursement journal: code row 9 from F, fixed columns B date, C reference, D number, E officer;
// three sheets with LimitPages.
journals::JournalLayout LegacyCashDisbursementLayout(const QString& fundCode);
// Its code lists: thirteen characters of each code are matched.
LegacyCodeLists CashDisbursementCodeLists(const journals::JournalColumns& cols);

// The cash disbursement journal of one kind of voucher ("W" wages, "S" salaries, "P" petty cash, "L"
// liquidation): its own template ("journal-csdW.xls"), pages of 30 rows on the first sheet and 29 on the
// others, totals in the fixed columns F, G, I to P and R, "FOR THE MONTH OF MARCH, 2005", no sheet numbers,
// account columns of exactly four characters ("D921") looked up in the chart, and a "Recap" sheet of its own
// after the last journal sheet.
journals::JournalLayout LegacyKindJournalLayout(QChar kind);
// The kind journal's "Recap": "Recapitulation" in A7:C7, the heads in D7:F7, from row 9 the code and the
// positive debit and credit of each account, then "TOTAL".
void WriteKindRecapSheet(xlsx::Worksheet& sheet, const journals::RecapTables& tables);

// The columnar journals' "Recap" from row 9: the main accounts (name, code, positive debit and credit), a
// rule, "TOTAL" with the sums from row 4 in bold, a double rule, then the subsidiaries two rows below.
void WriteLegacyRecapSheet(xlsx::Worksheet& sheet, const journals::RecapTables& tables);
// The general journal's "Recap": "GJ Recapitulation" in A1, the heads in B2:D2, the main accounts from row
// 4, "TOTAL" and the subsidiaries after it.
void WriteGeneralJournalRecapSheet(xlsx::Worksheet& sheet, const journals::RecapTables& tables);

} // namespace vantor::legacy
