/*
 * Fills the heading cells, writes the subsidiaries one below the other, and closes with the column
 * sums. The variable `row` carries the position through the whole run: after the loop it stands on
 * the first free row, which becomes the sums row, the end of the formatted range and the return
 * value.
 */
#include "ledgers/ScheduleExport.h"

#include "platform/xlsx/Workbook.h"

#include <QLocale>

namespace vantor {

int ExportSubsidiarySchedule(xlsx::Worksheet& sheet, const ScheduleHeading& heading,
                             const QList<SubsidiaryRow>& subs) {
    using xlsx::CellRef;
    constexpr int first = 7;
    sheet.setText(CellRef{1, 1}, heading.HeadingLine1);
    sheet.setText(CellRef{2, 1}, heading.HeadingLine2);
    sheet.setText(CellRef{3, 1},
                  QStringLiteral("As of ") +
                      QLocale(QLocale::English).toString(heading.AsOf, QStringLiteral("MMMM d, yyyy")));
    sheet.setText(CellRef{4, 1}, heading.FundCaption);
    sheet.setText(CellRef{5, 1}, heading.AcctCode);
    sheet.setText(CellRef{5, 2}, heading.AcctName);
    int row = first;
    for (const SubsidiaryRow& s : subs) {
        sheet.setText(CellRef{row, 1}, s.SubAcctCode);
        sheet.setText(CellRef{row, 2}, s.AcctName);
        sheet.setNumber(CellRef{row, 3}, s.EndDebit);
        sheet.setNumber(CellRef{row, 4}, s.EndCredit);
        ++row;
    }
    if (row > first) {
        // Three subsidiaries fill rows 7 to 9 and leave `row` at 10, so C10 gets =SUM(C7:C9).
        sheet.setFormula(CellRef{row, 3}, QStringLiteral("=SUM(C%1:C%2)").arg(first).arg(row - 1));
        sheet.setFormula(CellRef{row, 4}, QStringLiteral("=SUM(D%1:D%2)").arg(first).arg(row - 1));
    } else {
        // Without subsidiaries a sum over the rows above would take in its own cell.
        sheet.setNumber(CellRef{row, 3}, Currency());
        sheet.setNumber(CellRef{row, 4}, Currency());
    }
    // With no subsidiaries `row` still equals `first`, so the range is the single zero row.
    sheet.setNumberFormat(xlsx::Range(CellRef{first, 3}, CellRef{row, 4}), xlsx::numfmt::Accounting2);
    return row;
}

} // namespace vantor
