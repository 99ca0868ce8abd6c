/*
 * Names the outstanding checks workbook and writes its heading and rows into a sheet the caller
 * supplies; saving is left to the caller.
 */
#include "bank/OutstandingWorkbook.h"

#include "platform/xlsx/Workbook.h"

#include <QLocale>

namespace vantor::bank {

namespace {

// The locale is fixed so month names stay English whatever the machine's language.
QString english(const QDate& d, const QString& format) {
    return QLocale(QLocale::English).toString(d, format);
}

} // namespace

QString OutstandingWorkbookName(const QDate& monthDay) {
    return english(monthDay, QStringLiteral("yyyy MMMM")) + QStringLiteral(" ") + kOutstandingTemplate;
}

void FillOutstandingChecks(xlsx::Worksheet& sheet, const QString& heading, const QString& fundCaption,
                           const QDate& lastDay, const QList<ListedCheck>& checks) {
    using xlsx::CellRef;
    sheet.setText(CellRef{3, 1}, heading);
    sheet.setText(CellRef{7, 1}, fundCaption);
    sheet.setText(CellRef{8, 1},
                  QStringLiteral("For the Month Ended ") + english(lastDay, QStringLiteral("MMMM dd, yyyy")));
    int row = 11;
    int year = 0;
    for (const ListedCheck& c : checks) {
        // The test for row 11 gives the first check its year row in any case. Checks of December
        // 2023 and January 2024 fill row 11 with 2023, row 12 with the check, row 13 with 2024 and
        // row 14 with the check.
        if (row == 11 || c.CheckDate.year() != year) {
            year = c.CheckDate.year();
            sheet.setText(CellRef{row++, 2}, QString::number(year));
        }
        sheet.setText(CellRef{row, 1}, english(c.CheckDate, QStringLiteral("MMMM")));
        sheet.setText(CellRef{row, 3}, c.CheckDate.toString(QStringLiteral("dd")));
        sheet.setText(CellRef{row, 4}, c.CheckNum);
        sheet.setText(CellRef{row, 5}, c.Payee);
        sheet.setNumber(CellRef{row, 6}, c.Amount);
        ++row;
    }
}

} // namespace vantor::bank
