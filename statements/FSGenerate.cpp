/*
 * Builds the statements workbook in one pass: open the template, start the snapshot, load the
 * balances, fill the sheets, commit, then save. The balances loaded first feed the later steps,
 * and the comparison, net assets and cash-flow steps query further figures through the same
 * snapshot. An exception from loading or filling rolls the snapshot back and ends the run before
 * finish(), so nothing is saved.
 */
#include "statements/FSGenerate.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/prompts/Prompts.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "platform/xlsx/Workbook.h"
#include "statements/CashFlowWriter.h"
#include "statements/Comparison.h"
#include "statements/DetailedSheets.h"
#include "statements/NetAssets.h"

#include <QLocale>

namespace vantor::statements {

namespace {

void tell(const GenerateProgress& progress, const QString& step) {
    // The default progress is an empty std::function, and calling an empty one throws
    // std::bad_function_call.
    if (progress) progress(step);
}

} // namespace

QString StatementsTemplatePath() {
    return xlsx::SpreadsheetApp::templatePath(QStringLiteral("templates"), QStringLiteral("fs.xlsx"));
}

QString StatementsOutputName(const StatementRun& run) {
    return QStringLiteral("%1 %2 fs.xlsx")
        .arg(run.Year)
        .arg(QLocale(QLocale::English).standaloneMonthName(run.Month, QLocale::LongFormat));
}

bool GenerateStatements(QWidget* parent, db::Database& db, const StatementRun& run,
                        const StatementHeadings& h, StatementBalances* used,
                        const GenerateProgress& progress) {
    if (!run.valid()) {
        ui::prompts().error(parent, QStringLiteral("Select a year and a month."));
        return false;
    }
    xlsx::SpreadsheetApp app(parent);
    if (!app.openTemplate(StatementsTemplatePath(), StatementsOutputName(run))) return false;
    xlsx::Workbook& wb = app.workbook();

    // Lives outside the try block because it is handed to `used` after the commit and the save.
    StatementBalances b;
    db::Transaction snapshot(db, db::Transaction::Mode::ReadOnlySnapshot);
    try {
        snapshot.start();
        tell(progress, QStringLiteral("Loading balances"));
        b = LoadStatementBalances(snapshot, run);
        tell(progress, QStringLiteral("Detailed Performance"));
        // Writes row numbers into the accounts' DPerf in b, so the balances handed back through
        // `used` carry them.
        BuildDetailedPerformance(wb, b, run);
        tell(progress, QStringLiteral("Detailed Position"));
        BuildDetailedPosition(wb, b, run);
        tell(progress, QStringLiteral("Financial Performance"));
        FillPerformance(wb.sheet(QStringLiteral("Financial Performance")), b, run, h);
        tell(progress, QStringLiteral("Financial Position"));
        FillPosition(wb.sheet(QStringLiteral("Financial Position")), b, run, h);
        tell(progress, QStringLiteral("Sheet1"));
        FillAccountList(wb.sheet(QStringLiteral("Sheet1")), b);
        tell(progress, QStringLiteral("Statement of Comparison"));
        xlsx::Worksheet& comparison = wb.sheet(QStringLiteral("Statement of Comparison"));
        FillComparison(comparison, LoadComparison(snapshot, b, run), run, h);
        tell(progress, QStringLiteral("Changes in Net Assets"));
        xlsx::Worksheet& netAssets = wb.sheet(QStringLiteral("Changes in Net Assets"));
        FillChangesInNetAssets(netAssets, LoadNetAssetsSums(snapshot, run, b.EconScopeCode), b, run, h);
        // An empty writer is no error: the cash-flow step is skipped and the rest is still saved.
        if (const CashFlowWriter write = CashFlowWriterFor(run)) {
            tell(progress, QStringLiteral("Cash Flows"));
            CashFlowSettings settings;
            settings.HeadingLine1 = h.HeadingLine1;
            settings.CashCutoffCode = b.CashCutoffCode;
            settings.EconScopeCode = b.EconScopeCode;
            settings.AccountantName = b.AccountantName;
            settings.FundCaption = h.FundCaption;
            write(snapshot, run, settings, wb);
        }
        // Ends the snapshot before the save, since the figures are in the workbook by now.
        snapshot.commit();
    } catch (const std::exception& e) {
        // Rolled back before the message, so the snapshot does not stay open while the error box
        // is shown.
        snapshot.rollback();
        ui::prompts().error(parent, QString::fromUtf8(e.what()));
        return false;
    }
    tell(progress, QStringLiteral("Saving"));
    if (!app.finish()) return false;
    if (used) *used = std::move(b);
    return true;
}

bool EditStatementsTemplate(QWidget* parent) {
    return xlsx::SpreadsheetApp::editTemplate(parent, StatementsTemplatePath());
}

} // namespace vantor::statements
