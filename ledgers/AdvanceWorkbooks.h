#pragma once
// The workbooks of the unliquidated advances, each filled on the first sheet of its template (or of a new
// empty workbook when the template is missing) from a table the window already holds, in its current order:
//   ExportUnliquidatedList   the list D: rows from 9 with a balance other than zero, the sum and the
//                            signatories under them ("Unliquidated CA")
//   ExportGridToExcel        any table of the window, its fields in field order from row 9 ("CA Status")
//   ExportCashAdvanceStatus  Ind from row 9, the column sums, the footer block P1:AD8 moved under them
//                            ("CA Status")
//   ExportFDPForm12          Ind from row 11 with the six-way day buckets ("Form12")
//   ExportPayrollFund        Ind from row 13 with each officer's subtotal, the footer block A15:L22 under the
//                            totals ("PayrollForm")
// Dates and texts go in as text (dates "MM/dd/yyyy"), amounts as numbers. None of them reads the database.
#include "ledgers/AdvanceHeading.h"

#include <QString>

namespace vantor::data {
class MemTable;
}
namespace vantor::xlsx {
class Worksheet;
}

namespace vantor {

// The templates in the folder "templates" beside the program; each filled copy goes to "reports" under the
// same name.
inline const QString kUnliquidatedListTemplate = QStringLiteral("Unliquidated CA.xlsx");
inline const QString kCashAdvanceStatusTemplate = QStringLiteral("CA Status.xlsx");
inline const QString kForm12Template = QStringLiteral("Form12.xlsx");
inline const QString kPayrollFormTemplate = QStringLiteral("PayrollForm.xlsx");

void ExportUnliquidatedList(xlsx::Worksheet& sheet, const AdvanceHeading& h, const data::MemTable& D);
void ExportGridToExcel(xlsx::Worksheet& sheet, const AdvanceHeading& h, const data::MemTable& table);
void ExportCashAdvanceStatus(xlsx::Worksheet& sheet, const AdvanceHeading& h, const data::MemTable& Ind);
void ExportFDPForm12(xlsx::Worksheet& sheet, const AdvanceHeading& h, const data::MemTable& Ind);
void ExportPayrollFund(xlsx::Worksheet& sheet, const AdvanceHeading& h, const data::MemTable& Ind);

} // namespace vantor
