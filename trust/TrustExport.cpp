/*
 * Turns a computed statement into cells of the template's sheet and saves the result.
 * ExportTrustStatement opens the template and hands its sheet to FillTrustStatementSheet, which
 * writes the heading cells and then calls writeRow for the receipts and, after them, the
 * disbursements. That order matters, because each receipt pushes the disbursement block down.
 */
#include "trust/TrustExport.h"

#include "platform/prompts/Prompts.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "platform/xlsx/Workbook.h"

#include <QFileInfo>
#include <QLocale>

namespace vantor::trust {

const QString kTemplateNotFound = QStringLiteral("Template not found.");

namespace {

// The insertion comes last and goes below the filled row, so that row stays put while everything
// underneath moves down by one. An invalid date leaves its cell untouched.
void writeRow(xlsx::Worksheet& sheet, int row, const TrustStatementRow& r, Currency amount) {
    if (r.Date.isValid()) sheet.setDate({row, 2}, r.Date);
    sheet.setText({row, 3}, r.JEVNum);
    sheet.setText({row, 5}, r.CheckNum);
    sheet.setText({row, 6}, r.Particulars);
    sheet.setNumber({row, 9}, amount);
    sheet.insertRows(row + 1, 1);
}

} // namespace

void FillTrustStatementSheet(xlsx::Worksheet& sheet, const TrustStatement& statement, const QString& projectName,
                             const QDate& lastDay) {
    sheet.setText(xlsx::CellRef::parse(u"B7"), projectName);
    sheet.setText(xlsx::CellRef::parse(u"B12"),
                  QStringLiteral("For the period ended ") +
                      QLocale(QLocale::English).toString(lastDay, QStringLiteral("MMMM d, yyyy")));
    sheet.setNumber(xlsx::CellRef::parse(u"I21"), statement.Beginning);
    const Currency zero;
    int row = 24;
    int receipts = 0;
    for (const TrustStatementRow& r : statement.Rows) {
        // The opening row is passed over because the opening amount already stands in I21.
        if (r.Particulars == kBeginningBalance || !(r.Credit > zero)) continue;
        writeRow(sheet, row++, r, r.Credit);
        ++receipts;
    }
    // With 3 receipts, rows 24 to 26 are filled and three rows inserted, so the block that began
    // at 29 now begins at 32.
    row = 29 + receipts;
    for (const TrustStatementRow& r : statement.Rows) {
        if (!(r.Debit > zero)) continue;
        writeRow(sheet, row++, r, r.Debit);
    }
}

bool ExportTrustStatement(const TrustStatement& statement, const QString& projectName, const QDate& lastDay,
                          QWidget* parent, QString* written) {
    const QString source = xlsx::SpreadsheetApp::templatePath(QStringLiteral("templates"), QStringLiteral("sord.xlsx"));
    if (!QFileInfo::exists(source)) {
        ui::prompts().error(parent, kTemplateNotFound);
        return false;
    }
    xlsx::SpreadsheetApp app(parent);
    if (!app.openTemplate(source, QStringLiteral("sord.xlsx"))) return false;
    FillTrustStatementSheet(app.workbook().sheet(QStringLiteral("Sheet1")), statement, projectName, lastDay);
    if (!app.finish()) return false;
    // Set after finish() succeeds, so a failed export leaves the caller's string alone.
    if (written) *written = app.outputPath();
    return true;
}

} // namespace vantor::trust
