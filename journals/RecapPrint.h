#pragma once
// The recapitulation's print ("rptRecap"): Folio, portrait; a title band with the heading line, an office
// line, the page's title, the month and the print date; the main accounts and the subsidiaries side by side;
// "TOTALS" of the main accounts. Printed even when the month has nothing.
//
//     FillRecapPrt(tables);
//     previewReport(LayoutRecap(tables, {HeadingLine1, {}, title, "January 2024"}), title, this);
#include "core/Clock.h"
#include "journals/Recap.h"
#include "platform/report/PageModel.h"

#include <QDateTime>

namespace vantor::journals {

struct RecapHeading {
    QString Heading1; // HeadingLine1
    QString Office;   // the office line: the system keeps no value for it, so it prints empty
    QString Title;    // the recapitulation page's title, e.g. "Cash Receipts Recapitulation"
    QString Period;   // month name and year, e.g. "January 2024"
    QDateTime Printed = Now();
};

// The pages of rptRecap over tables.RecapPrt (filled by FillRecapPrt).
report::PageModel LayoutRecap(const RecapTables& tables, const RecapHeading& heading);

} // namespace vantor::journals
