#pragma once
// The report window's trial balance workbook, from the template "Trial Balance" of the fund's "old chart"
// folder: A1 the first heading line, A3 "MONTH: MARCH, 2005", and the accounts either laid out from row 9
// (automatic: names in A, codes in G, non-zero end balances in H and I, each "2xx" followed by its "3xx"
// partner) or placed beside the codes the template lists in column G from row 9 (to "/*" or row 500).
//
//     WriteLegacyTrialBalanceSheet(app.workbook().sheet("Sheet1"), tb.Rows, auto, HeadingLine1, 2005, 3);
#include "legacy/LegacyTrialBalance.h"

namespace vantor::xlsx {
class Workbook;
class Worksheet;
}

namespace vantor::legacy {

// "Trial Balance.xls" (kept as ".xlsx") in the fund's "old chart" folder.
inline const QString kTrialBalanceTemplate = QStringLiteral("Trial Balance.xls");
// "2005 March Trial Balance.xls".
QString LegacyTrialBalanceOutputName(int year, int month);

void WriteLegacyTrialBalanceSheet(xlsx::Worksheet& sheet, const QList<LegacyTrialBalanceRow>& rows,
                                  bool automatic, const QString& headingLine1, int year, int month);
// The whole workbook made from the template: Sheet1 written as above, and the template's other sheets (the
// keyword trial balance's, which shares the file) left out.
void WriteLegacyTrialBalanceWorkbook(xlsx::Workbook& wb, const QList<LegacyTrialBalanceRow>& rows,
                                     bool automatic, const QString& headingLine1, int year, int month);

} // namespace vantor::legacy
