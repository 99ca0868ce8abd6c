// The main page's financial statements: "Generate" and its hidden companions fill a copy of their template
// from the month's stored ends; a fill that ends early shows why and writes no file.
#include "core/SharedState.h"
#include "legacy/LegacyJournalWorkbook.h"
#include "legacy/StatementWorkbooks.h"
#include "legacy/window/Reports.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"
#include "platform/xlsx/SpreadsheetApp.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace vantor {

// Turns the selected month into a statement workbook. The buttons share StatementClick and differ
// in the Statement value bound to them, which picks the template, the output name and the fill.
// Just "Generate" is visible, but the hidden ones are connected as well. LastWorkbook holds a path
// after a finished run and is empty after one that stopped early.
void TfrmReports::buildStatementButtons(QBoxLayout* row) {
    using legacy::Statement;
    // The button comes in as a reference to the member pointer, so the lambda can assign the
    // member itself.
    const auto button = [&](QPushButton*& b, const char* name, const QString& caption, Statement statement,
                            bool visible) {
        b = ui::namedButton(QString::fromLatin1(name), caption);
        connect(b, &QPushButton::clicked, this, [this, statement] { StatementClick(statement); });
        row->addWidget(b);
        b->setVisible(visible);
    };
    button(BitBtn16, "BitBtn16", QStringLiteral("Generate"), Statement::Generate, true);
    button(BitBtn6, "BitBtn6", QStringLiteral("Balance Sheet"), Statement::BalanceSheet, false);
    button(BitBtn7, "BitBtn7", QStringLiteral("Income &and Expenses"), Statement::IncomeAndExpenses, false);
    button(BitBtn8, "BitBtn8", QStringLiteral("Cash Flow"), Statement::CashFlow, false);
    button(SpeedButton16, "SpeedButton16", QStringLiteral("100P"), Statement::BalanceSheetP, false);
    button(SpeedButton17, "SpeedButton17", QStringLiteral("100C"), Statement::BalanceSheetC, false);
}

void TfrmReports::StatementClick(legacy::Statement statement) {
    // Cleared first, so no early return leaves the path of an earlier statement behind.
    LastWorkbook.clear();
    const journals::JournalSelection s = Selection();
    if (s.Year == 0 || s.Month == 0) {
        ui::prompts().error(this, legacy::LegacyPeriodError::message());
        return;
    }
    try {
        xlsx::SpreadsheetApp app(this);
        const QString folder = QStringLiteral("templates %1/%2").arg(s.FundCode, legacy::kOldChartFolder);
        if (!app.openTemplate(
                xlsx::SpreadsheetApp::templatePath(folder, legacy::StatementTemplateName(statement)),
                legacy::StatementOutputName(statement, s.Year, s.Month)))
            return;
        legacy::StatementWorkbooks fill(
            IBTransaction1.database(),
            {{s.FundCode, s.Year, s.Month}, Label28->text(), HeadingLine1, ReportHeadings});
        // An empty message means the fill succeeded. Any other text is shown, and returning before
        // finish keeps the half-filled copy from becoming a result.
        if (const QString message = fill.run(statement, app.workbook()); !message.isEmpty()) {
            ui::prompts().error(this, message);
            return;
        }
        if (app.finish()) LastWorkbook = app.outputPath();
    } catch (const std::exception& e) {
        ui::prompts().error(this, QString::fromUtf8(e.what()));
    }
}

} // namespace vantor
