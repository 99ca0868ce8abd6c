#pragma once
// The record page's print ("rptRRR"): Folio, portrait. A title band with the heading line, the office, the
// report's name, the fund, the period and the column heads; one detail line per report line (title, code,
// estimated and actual collection, balance); the time of printing in the summary.
//
//     previewReport(LayoutRRR(t.R, {HeadingLine1, 2024, 3}), "Report of Revenues and Receipts", this);
#include "core/Clock.h"
#include "platform/report/PageModel.h"

#include <QDateTime>
#include <QString>

namespace vantor::data {
class MemTable;
}

namespace vantor::statements {

struct RRRPrintHeading {
    QString Heading1; // HeadingLine1
    int Year = 0;
    int Month = 1;
    QDateTime Printed = Now(); // the program's clock
};

// "For the Period Covered January 01,2024 - March 31, 2024"
QString RRRPeriodLine(int year, int month);

report::PageModel LayoutRRR(const data::MemTable& R, const RRRPrintHeading& heading);

} // namespace vantor::statements
