#pragma once
// A laid-out report drawn on paper: on any QPainter, into a PDF file, straight to the printer, or in the
// preview window (maximised, zoomed to the page width, paging, printing from it).
//
//     const PageModel pages = report.layout();
//     previewReport(pages, report.title, this);          // the user looks, pages through, prints
//     printReport(pages, report.title, this);            // no preview (the platform/ui print jobs)
//     writePdf(pages, "/tmp/voucher.pdf", report.title);
#include "platform/report/PageModel.h"

#include <QString>
#include <QStringList>

class QPainter;
class QPrinter;
class QWidget;

namespace vantor::report {

// Draws one page with the paper's top-left corner at the painter's origin, scaled to the painter's device.
void drawPage(QPainter& painter, const Page& page);
// Every page on a printer set up for the report's paper (a new page between them). False when the printer
// cannot be painted on.
bool drawPages(const PageModel& pages, QPrinter& printer);

// The pages into a PDF file. False when the file cannot be written.
bool writePdf(const PageModel& pages, const QString& path, const QString& title = {});

// Straight to the printer, without a dialog. Where no printer is installed the pages are written to a PDF
// file under "reports" instead (platform/ui/PrintJobs.h): with `savedAs` its path is put there and the caller
// says where once for its whole run (tellSavedPrints); without, a message says where at once. False, after a
// message, when the pages could be neither printed nor written.
bool printReport(const PageModel& pages, const QString& jobName, QWidget* parent, QString* savedAs = nullptr);

// The message after prints that went to PDF files for want of a printer: the file of one, the folder of
// several. Nothing when `files` is empty.
void tellSavedPrints(QWidget* parent, const QStringList& files);

// The preview window (objectName "ReportPreview"), shown modally through the platform/ui prompts.
void previewReport(const PageModel& pages, const QString& title, QWidget* parent);

} // namespace vantor::report
