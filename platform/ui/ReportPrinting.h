#pragma once
// A laid-out report on the printer or in the preview window (maximised, zoomed to the page width, paging,
// printing from it).
//
//     const PageModel pages = report.layout();
//     previewReport(pages, report.title, this);          // the user looks, pages through, prints
//     printReport(pages, report.title, this);            // no preview (the print jobs)
#include "platform/report/ReportOutput.h"

class QPrinter;
class QWidget;

namespace vantor::report {

// Every page on a printer set up for the report's paper (a new page between them). False when the printer
// cannot be painted on.
bool drawPages(const PageModel& pages, QPrinter& printer);

// Straight to the printer, without a dialog. A workstation without a printer gets "No printer is installed."
// and false.
bool printReport(const PageModel& pages, const QString& jobName, QWidget* parent);

// The preview window (objectName "ReportPreview"), shown modally through the prompts.
void previewReport(const PageModel& pages, const QString& title, QWidget* parent);

} // namespace vantor::report
