#include "platform/ui/ReportPrinting.h"

#include "platform/prompts/Prompts.h"
#include "platform/ui/PrintJobs.h"

#include <QAction>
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
        if (i > 0) printer.newPage();
        drawPage(p, pages.pages.at(i));
    }
    return p.end();
}

bool printReport(const PageModel& pages, const QString& jobName, QWidget* parent) {
    std::unique_ptr<QPrinter> printer = ui::printJobs().open(jobName, pages.setup.pageLayout());
    if (!printer) {
        ui::prompts().error(parent, QStringLiteral("No printer is installed."));
        return false;
    }
    if (!drawPages(pages, *printer)) {
        ui::prompts().error(parent, QStringLiteral("The printer could not print \"%1\".").arg(jobName));
        return false;
    }
    return true;
}

void previewReport(const PageModel& pages, const QString& title, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    printer.setFullPage(true);
    printer.setPageLayout(pages.setup.pageLayout());
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("ReportPreview"));
    dialog.setWindowTitle(title.isEmpty() ? QStringLiteral("Print Preview") : title);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&pages](QPrinter* target) {
        // The user may have turned the paper or chosen another printer: draw on what the preview gives.
        drawPages(pages, *target);
    });
    // Zoomed to the page width through the dialog's own action, so its tool bar shows the choice too.
    bool fitted = false;
    for (QAction* action : dialog.findChildren<QAction*>())
        if (!fitted && action->text() == QPrintPreviewDialog::tr("Fit width")) {
            action->trigger();
            fitted = true;
        }
    if (auto* view = dialog.findChild<QPrintPreviewWidget*>(); view && !fitted) view->fitToWidth();
    // Maximised; sized to the screen as well, for desktops whose window manager ignores the state.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        dialog.resize(screen->availableGeometry().size());
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    ui::prompts().exec(dialog);
}

} // namespace vantor::report
