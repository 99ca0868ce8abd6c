#pragma once
// A laid-out report on the printer or in the preview window (maximised, zoomed to the page width, paging,
// printing from it).
//
//     const PageModel pages = report.layout();
//     previewReport(pages, report.title, this);          // the user looks, pages through, prints
//     printReport(pages, report.title, this);            // no preview (the print jobs)
#include "platform/report/ReportOutput.h"

#include <QStringList>

class QPrinter;
class QWidget;

namespace vantor::report {

// Every page on a printer set up for the report's paper (a new page between them). False when the printer
// cannot be painted on.
bool drawPages(const PageModel& pages, QPrinter& printer);

// Straight to the printer, without a dialog. Where no printer is installed the pages are written to a PDF
// file under "reports" instead (platform/ui/PrintJobs.h): with `savedAs` its path is put there and the caller
// says where once for its whole run (tellSavedPrints); without, a message says where at once. False, after a
// message, when the pages could be neither printed nor written.
bool printReport(const PageModel& pages, const QString& jobName, QWidget* parent, QString* savedAs = nullptr);

// The message after prints that went to PDF files for want of a printer: the file of one, the folder of
// several. Nothing when `files` is empty.
void tellSavedPrints(QWidget* parent, const QStringList& files);

// The preview window (objectName "ReportPreview"), shown modally through the prompts.
void previewReport(const PageModel& pages, const QString& title, QWidget* parent);

} // namespace vantor::report
