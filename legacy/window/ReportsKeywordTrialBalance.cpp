// The trial balance page's hidden keyword workbooks: the template's keyword column laid out with the month's
// stored ends; a fill that ends early shows why and writes no file.
#include "legacy/KeywordTrialBalance.h"
#include "legacy/LegacyJournalWorkbook.h"
#include "legacy/LegacyTrialBalanceWorkbook.h"
#include "legacy/window/Reports.h"
#include "platform/prompts/Prompts.h"
#include "platform/xlsx/SpreadsheetApp.h"

namespace vantor {

// Fills one of two keyword templates for the chosen month. `newCodes` picks both the template name
// and the `Codes` value handed to the fill, and the two must stay paired. Without a chosen year
// and month it shows the period error and touches no file.
void TfrmReports::KeywordTrialBalanceClick(bool newCodes) {
    const journals::JournalSelection s = Selection();
    if (s.Year == 0 || s.Month == 0) {
        ui::prompts().error(this, legacy::LegacyPeriodError::message());
        return;
    }
    try {
        xlsx::SpreadsheetApp app(this);
        const QString folder = QStringLiteral("templates %1/%2").arg(s.FundCode, legacy::kOldChartFolder);
        const QString name = newCodes ? legacy::kTrialBalanceNewTemplate : legacy::kTrialBalanceTemplate;
        // A false return ends the handler silently, with no message shown from here.
        if (!app.openTemplate(xlsx::SpreadsheetApp::templatePath(folder, name),
                              legacy::LegacyTrialBalanceOutputName(s.Year, s.Month)))
            return;
        legacy::KeywordTrialBalance fill(IBTransaction1.database(), {s.FundCode, s.Year, s.Month},
                                         newCodes ? legacy::KeywordTrialBalance::Codes::New
                                                  : legacy::KeywordTrialBalance::Codes::Old);
        // An empty message means the fill ran to its end. With any other text the handler leaves
        // before `finish()`.
        if (const QString message = fill.run(app.workbook()); !message.isEmpty()) {
            ui::prompts().error(this, message);
            return;
        }
        // The path is stored only once `finish()` succeeds, so after a failure `LastWorkbook`
        // keeps the value it had.
        if (app.finish()) LastWorkbook = app.outputPath();
    } catch (const std::exception& e) {
        ui::prompts().error(this, QString::fromUtf8(e.what()));
    }
}

} // namespace vantor
