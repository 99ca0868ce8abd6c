#pragma once
// rptSchedule: the schedule table on Folio paper, portrait. Page header with the heading lines, the title,
// the as-of date and the fund line; one detail line per row (the account rows' names bold, a balance that
// differs from its subsidiaries' total red); a footer under each account's subsidiaries with their sum (red
// when it differs from the account's balance); and a summary with the time of printing and the total of the
// balances. An empty schedule prints its headers.
#include "platform/report/PageModel.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace vantor::data {
class MemTable;
}

namespace vantor::statements {

struct SchedulePrintHeading {
    QString HeadingLine1, HeadingLine2;
    QString Title;    // "SCHEDULE OF RECEIVABLES", ...
    QDate AsOf;       // the schedule's as-of date
    QString FundLine; // the fund (and unit) the schedule is of
    QDateTime Printed;
};

report::PageModel LayoutSchedule(const data::MemTable& acct, const SchedulePrintHeading& heading);

} // namespace vantor::statements
