#pragma once
// The three prints of the unliquidated advances, each a page model over a table the window already holds
// (they read no database table):
//   the list      over D (ledgers/Unliquidated.h): the advances with a balance above zero, "Grand Total"
//                 and the signatories at the foot of the last page; Letter portrait
//   the aging     over A (ledgers/Aging.h): one line per officer in four day buckets and the total, the
//                 five sums right after the last line, then the signatories; Letter portrait
//   the status    over Ind: prior and current year amounts and the calendar aging of each advance, eleven
//                 totals on two staggered lines and the signatories at the foot of the last page; Letter
//                 landscape, or Legal landscape with the day buckets in the aging columns
// Every print follows its table's current order.
//
//     previewReport(LayoutUnliquidatedList(D, AdvanceHeading::of(list, asOf, HeadingLine1)), "...", this);
#include "ledgers/AdvanceHeading.h"
#include "platform/report/PageModel.h"

namespace vantor::data {
class MemTable;
}

namespace vantor {

report::PageModel LayoutUnliquidatedList(const data::MemTable& D, const AdvanceHeading& h);
report::PageModel LayoutAgingSchedule(const data::MemTable& A, const AdvanceHeading& h);

enum class StatusPaper {
    Letter, // the calendar buckets: 1 - 2 months, over 2 months, 1 - 5 years, over 5 years
    Legal,  // the day buckets: up to 30, 60 and 90 days and over 90
};
report::PageModel LayoutCashAdvanceStatus(const data::MemTable& Ind, const AdvanceHeading& h,
                                          StatusPaper paper = StatusPaper::Letter);

} // namespace vantor
