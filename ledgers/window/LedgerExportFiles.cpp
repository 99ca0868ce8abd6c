/*
 * Turns ledger rows or accounts into a saved workbook. The exporters differ in the template, the
 * output name and the fill function that writes into the open workbook; they all end in
 * WriteLedgerWorkbook, which opens, fills and saves in that order. The two account exports hand
 * the database to their writer, so the reading happens while the workbook is being filled; the
 * others write rows the caller already holds.
 */
#include "ledgers/window/LedgerExportFiles.h"

#include "ledgers/window/SL.h"
#include "platform/db/DbError.h"
#include "platform/prompts/Prompts.h"
#include "platform/xlsx/SpreadsheetApp.h"

#include <QFileInfo>
#include <QProgressDialog>
#include <functional>

namespace vantor {

namespace {

using xlsx::SpreadsheetApp;

// More accounts than this show the progress dialog.
constexpr int kHandfulOfSheets = 5;

} // namespace

// Works by early return: finish() is reached only when the workbook was opened and fill answered
// true, so a half-filled workbook is dropped together with app.
bool WriteLedgerWorkbook(QWidget* parent, const QString& templateName, const QString& outputName,
                         const std::function<bool(xlsx::Workbook&)>& fill, bool newWhenMissing) {
    SpreadsheetApp app(parent);
    const QString path = templateName.isEmpty()
                             ? QString()
                             : SpreadsheetApp::templatePath(kLedgerTemplatesFolder, templateName);
    // An empty name gives a new workbook and an existing template is opened. A missing template
    // gives a new workbook with newWhenMissing; otherwise it still goes to openTemplate, so that
    // the missing file is reported.
    const bool fromTemplate = !path.isEmpty() && !(newWhenMissing && !QFileInfo::exists(path));
    if (fromTemplate ? !app.openTemplate(path, outputName) : !app.openNew(outputName)) return false;
    try {
        // False is a cancel and returns without a message; errors arrive as exceptions.
        if (!fill(app.workbook())) return false;
    } catch (const db::DbError& e) {
        ui::prompts().error(parent, e.message());
        return false;
    } catch (const xlsx::XlsxError& e) {
        ui::prompts().error(parent, e.message());
        return false;
    } catch (const std::exception& e) {
        // Handlers are tried in order, so this general one must stay last, or it would take over
        // errors derived from std::exception that have their own handler above.
        ui::prompts().error(parent, QString::fromUtf8(e.what()));
        return false;
    }
    return app.finish();
}

bool ExportAccountLedgersWorkbook(QWidget* parent, db::Database& db, const LedgerState& state,
                                  const QList<LedgerAccount>& accounts, LedgerExportProgress progress) {
    // Owned here until the return, so it outlives the WriteLedgerWorkbook call below, during which
    // progress uses it through the bare pointer d.
    std::unique_ptr<QProgressDialog> dialog;
    // A progress passed in replaces the dialog. With the limit of 5, five accounts run without a
    // dialog and six show one.
    if (!progress && accounts.size() > kHandfulOfSheets) {
        dialog = std::make_unique<QProgressDialog>(QStringLiteral("Writing the account ledgers..."),
                                                   QStringLiteral("Cancel"), 0,
                                                   static_cast<int>(accounts.size()), parent);
        dialog->setObjectName(QStringLiteral("LedgerExportProgress"));
        dialog->setWindowModality(Qt::WindowModal);
        dialog->setMinimumDuration(0);
        dialog->setValue(0);
        QProgressDialog* d = dialog.get();
        progress = [d, &accounts](int done, int total) {
            // The test covers done == total, where accounts[done] would lie past the list: of 8
            // accounts, done = 7 names the last and done = 8 leaves the code blank.
            d->setLabelText(QStringLiteral("Account %1 (%2 of %3)")
                                .arg(done < total ? accounts[done].AcctCode : QString())
                                .arg(done)
                                .arg(total));
            d->setValue(done); // a window-modal dialog keeps the events turning here
            return !d->wasCanceled();
        };
    }
    return WriteLedgerWorkbook(parent, QStringLiteral("SLTemplate.xlsx"),
                               AccountLedgersWorkbookName(state.Year, state.Month),
                               [&](xlsx::Workbook& book) {
                                   // The writer's answer is passed on, so false after a cancel
                                   // keeps the workbook from being saved.
                                   return FillAccountLedgersWorkbook(db, book, state, accounts, progress);
                               });
}

// Takes the output name from year and month just as the all-accounts export does, so for the same
// period both write to one file name.
bool ExportLedgerSheet(QWidget* parent, db::Database& db, const LedgerState& state,
                       const LedgerAccount& account, bool fromBeginning) {
    return WriteLedgerWorkbook(parent, QStringLiteral("SLTemplate.xlsx"),
                               AccountLedgersWorkbookName(state.Year, state.Month),
                               [&](xlsx::Workbook& book) {
                                   FillLedgerSheetWorkbook(db, book, state, account, fromBeginning);
                                   return true;
                               });
}

bool ExportGeneralLedgerGrid(QWidget* parent, const GridExportHeading& heading,
                             const QList<LedgerRow>& rows) {
    const LedgerGridFiles files = LedgerGridFilesOf(LedgerGrid::GeneralLedger);
    return WriteLedgerWorkbook(parent, files.Template, files.Output, [&](xlsx::Workbook& book) {
        ExportGeneralLedger(book.sheet(1), heading, rows);
        return true;
    });
}

bool ExportLedgerGridFile(QWidget* parent, LedgerGrid grid, const GridExportHeading& heading,
                          const QList<SubsidiaryLedgerRow>& rows) {
    // The grid decides the files here and the layout below; both must come from the same value.
    const LedgerGridFiles files = LedgerGridFilesOf(grid);
    return WriteLedgerWorkbook(parent, files.Template, files.Output, [&](xlsx::Workbook& book) {
        ExportLedgerGrid(book.sheet(1), grid, heading, rows);
        return true;
    });
}

// Template and output share one name and are told apart by their folders.
bool ExportSubsidiaryScheduleFile(QWidget* parent, const ScheduleHeading& heading,
                                  const QList<SubsidiaryRow>& subs) {
    return WriteLedgerWorkbook(parent, kScheduleTemplate, kScheduleTemplate, [&](xlsx::Workbook& book) {
        ExportSubsidiarySchedule(book.sheet(1), heading, subs);
        return true;
    });
}

bool ExportLevel2LedgerFile(QWidget* parent, const Level2ExportHeading& heading,
                            const QList<Level2LedgerRow>& lines) {
    return WriteLedgerWorkbook(parent, kLevel2Template, kLevel2Output, [&](xlsx::Workbook& book) {
        ExportLevel2Ledger(book.sheet(1), heading, lines);
        return true;
    });
}

bool ExportLevel2ListFile(QWidget* parent, const Level2ExportHeading& heading,
                          const QList<Level2Account>& rows) {
    // The empty template name asks for a new workbook.
    return WriteLedgerWorkbook(parent, {}, kLevel2ListOutput, [&](xlsx::Workbook& book) {
        ExportLevel2List(book.sheet(1), heading, rows);
        return true;
    });
}

} // namespace vantor
