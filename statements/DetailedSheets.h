#pragma once
// The two detailed sheets of the statements workbook: single accounts (and on the position sheet groups of
// an account's subsidiaries) named in column J, with the month's balance in F and the comparative in G.
//
//     statements::BuildDetailedPerformance(wb, balances, run);  // rows 15..331; records DPerf
//     statements::BuildDetailedPosition(wb, balances, run);     // rows 15..573; empties J
//
// A code beginning "-" negates the row. On the performance sheet the whole text is the account code; on the
// position sheet its first eight characters are, "*" in it asks for the starred subsidiaries and otherwise
// "#" for the unstarred ones. A workbook without the sheet is left as it is. Amounts are scaled for
// "In thousands" when written.
#include "statements/StatementBalances.h"
#include "statements/StatementRun.h"

namespace vantor::xlsx {
class Workbook;
}

namespace vantor::statements {

void BuildDetailedPerformance(xlsx::Workbook& wb, StatementBalances& b, const StatementRun& run);
void BuildDetailedPosition(xlsx::Workbook& wb, const StatementBalances& b, const StatementRun& run);

} // namespace vantor::statements
