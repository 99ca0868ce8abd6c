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

// Straight to the printer, without a dialog. A workstation without a printer gets "No printer is installed."
// and false.
bool printReport(const PageModel& pages, const QString& jobName, QWidget* parent);

// The preview window (objectName "ReportPreview"), shown modally through the platform/ui prompts.
void previewReport(const PageModel& pages, const QString& title, QWidget* parent);

} // namespace vantor::report
