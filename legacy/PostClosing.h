#pragma once
// The post-closing summary of the report window: the month's voucher lines of the current fund summed by the
// older chart's income and expense ranges (codes compared as text, both ends inclusive), one fixed-pitch text
// line per range: a 34-character label, the debit sum in "%15.2n", three blanks, the credit sum in "%15.2n".
// A blank line of two characters follows the third range.
//
//     const QStringList lines = legacy::PostClosingSummary(db, {"100", 2005, 3});
#include "legacy/LegacyPosting.h"

#include <QStringList>

namespace vantor::legacy {

// Throws LegacyPeriodError, db::DbError.
QStringList PostClosingSummary(db::Database& db, const LegacyPeriod& period);

} // namespace vantor::legacy
