#pragma once
// A laid-out report drawn on paper: on any QPainter, or into a PDF file. Printing and the preview window are
// platform/ui's (ReportPrinting.h).
//
//     const PageModel pages = report.layout();
//     writePdf(pages, "/tmp/voucher.pdf", report.title);
#include "platform/report/PageModel.h"

#include <QString>

class QPainter;

namespace vantor::report {

// Draws one page with the paper's top-left corner at the painter's origin, scaled to the painter's device.
void drawPage(QPainter& painter, const Page& page);

// The pages into a PDF file. False when the file cannot be written.
bool writePdf(const PageModel& pages, const QString& path, const QString& title = {});

} // namespace vantor::report
