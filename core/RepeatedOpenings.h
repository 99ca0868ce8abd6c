#pragma once
// Older databases may hold a subsidiary opening twice: SLSUMMARY had no key, and every ledger shows the sum
// of a key's rows. Before the unique key (fund, start date, account, subsidiary, unit) can arrive, each such
// set of rows becomes one row holding their sum; the month's computed totals, the same on every row, are kept
// once and the end balance worked out again from them.
#include <QStringList>

namespace vantor {

namespace db {
class Query;
class Transaction;
} // namespace db

// Merges the repeated rows, in one transaction on the shared statement, when the key is not yet in place;
// answers a line for each key merged ("SLSUMMARY 100 2024-01-01 10301010 S002 01: 2 rows merged into one,
// debit 242,000.00, credit 0.00"), none on a current database. A failure rolls the merge back and is ignored
// (the key then stays away and the next connect tries again).
QStringList MergeRepeatedOpenings(db::Query& sql, db::Transaction& tr);

} // namespace vantor
