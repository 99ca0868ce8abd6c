/*
 * Sends a laid-out report to a printer, a PDF file or a preview window, with drawPages() painting
 * the pages in each case. printReport() opens a print job whose `printer` and `file` tell where
 * the pages go: no printer object means they can go nowhere, and a file path means they go to a
 * PDF. previewReport() draws afresh whenever the preview asks for it. Messages and the preview
 * dialog go through ui::prompts().
 */
#include "platform/ui/ReportPrinting.h"

#include "platform/prompts/Prompts.h"
#include "platform/ui/PrintJobs.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QWidget>

namespace vantor::report {

bool drawPages(const PageModel& pages, QPrinter& printer) {
    QPainter p;
    if (!p.begin(&printer)) return false;
    for (int i = 0; i < pages.pageCount(); ++i) {
        // Page breaks go between pages, so three pages take two newPage() calls and no blank sheet
        // follows the last.
        if (i > 0) printer.newPage();
        drawPage(p, pages.pages.at(i));
    }
    return p.end();
}

bool printReport(const PageModel& pages, const QString& jobName, QWidget* parent, QString* savedAs) {
    ui::PrintJob job = ui::openPrintJob(jobName, pages.setup.pageLayout());
    if (!job.printer) {
        ui::prompts().error(parent,
                            QStringLiteral("No printer is installed, and the folder \"%1\" for its PDF "
                                           "file cannot be made.")
                                .arg(QDir::toNativeSeparators(QFileInfo(job.file).path())));
        return false;
    }
    if (!drawPages(pages, *job.printer)) {
        ui::prompts().error(parent, job.file.isEmpty()
                                        ? QStringLiteral("The printer could not print \"%1\".").arg(jobName)
                                        : QStringLiteral("No printer is installed, and \"%1\" could not be "
                                                         "written.")
                                              .arg(QDir::toNativeSeparators(job.file)));
        return false;
    }
    if (!job.file.isEmpty()) {
        // Reached for a PDF alone. After a print on a real printer `savedAs` is left as it was, so
        // a caller that tests it should pass in an empty string.
        if (savedAs)
            *savedAs = job.file;
        else
            tellSavedPrints(parent, {job.file});
    }
    return true;
}

void tellSavedPrints(QWidget* parent, const QStringList& files) {
    if (files.isEmpty()) return;
    if (files.size() == 1) {
        ui::prompts().information(parent, QStringLiteral("No printer is installed. The print was saved as "
                                                         "\"%1\".")
                                              .arg(QDir::toNativeSeparators(files.first())));
        return;
    }
    // Names the folder of the first file, so the files are expected to share one folder.
    ui::prompts().information(parent,
                              QStringLiteral("No printer is installed. The %1 prints were saved as PDF "
                                             "files in \"%2\".")
                                  .arg(files.size())
                                  .arg(QDir::toNativeSeparators(QFileInfo(files.first()).path())));
}

void previewReport(const PageModel& pages, const QString& title, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    printer.setFullPage(true);
    printer.setPageLayout(pages.setup.pageLayout());
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("ReportPreview"));
    dialog.setWindowTitle(title.isEmpty() ? QStringLiteral("Print Preview") : title);
    // The handler holds `pages` by reference. The dialog is local and takes the connection with
    // it, so the reference is not used after this function returns.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&pages](QPrinter* target) {
        // The user may have turned the paper or chosen another printer: draw on what the preview gives.
        drawPages(pages, *target);
    });
    // Zoomed to the page width through the dialog's own action, so its tool bar shows the choice too.
    bool fitted = false;
    // The action is found by its text, looked up in QPrintPreviewDialog's own translation context
    // so that the match also works in a translated program.
    for (QAction* action : dialog.findChildren<QAction*>())
        if (!fitted && action->text() == QPrintPreviewDialog::tr("Fit width")) {
            action->trigger();
            fitted = true;
        }
    // Without a matching action the view is zoomed directly.
    if (auto* view = dialog.findChild<QPrintPreviewWidget*>(); view && !fitted) view->fitToWidth();
    // Maximised; sized to the screen as well, for desktops whose window manager ignores the state.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        dialog.resize(screen->availableGeometry().size());
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    // Run through prompts() rather than dialog.exec(), so an installed replacement can run the
    // preview in its own way.
    ui::prompts().exec(dialog);
}

} // namespace vantor::report
