#pragma once
// The statement of changes in net assets: the opening equity at 1 January, the period's adjustments and the
// change to the month's end, from the stored opening and month-end rows of account 30101010.
//
//     const statements::NetAssetsSums s = statements::LoadNetAssetsSums(db, run, balances.EconScopeCode);
//     statements::FillChangesInNetAssets(wb.sheet("Changes in Net Assets"), s, balances, run, headings);
//
// For all trust funds together ("30000") the opening sums the trust funds' own rows (codes above "30000"
// and below "301", never the rows kept for all of them together nor fund 400), and the month's end the
// rows kept for all of them. Every amount is scaled for "In thousands" when written.
#include "platform/db/Currency.h"
#include "statements/StatementBalances.h"
#include "statements/StatementRun.h"
#include "statements/StatementSheets.h"

#include <optional>
#include <vector>

namespace vantor::db {
class Database;
class Transaction;
} // namespace vantor::db
namespace vantor::xlsx {
class Worksheet;
}

namespace vantor::statements {

struct NetAssetsSums {
    Currency Opening;  // credits of 30101010 at 1 January
    std::optional<Currency> MonthEnd; // its month-end credit; none without month-end rows
};

// Both sums in one read-only transaction. Throws db::DbError.
NetAssetsSums LoadNetAssetsSums(db::Database& db, const StatementRun& run, const QString& econScopeCode);
// The same inside a transaction the caller owns.
NetAssetsSums LoadNetAssetsSums(db::Transaction& tr, const StatementRun& run, const QString& econScopeCode);

// The two sums' SQL for a run, with their names, for plan checks.
struct NetAssetsQuery {
    QString Name;
    QString Sql;
};
std::vector<NetAssetsQuery> NetAssetsQueries(const StatementRun& run, const QString& econScopeCode);

void FillChangesInNetAssets(xlsx::Worksheet& sheet, const NetAssetsSums& sums, const StatementBalances& b,
                            const StatementRun& run, const StatementHeadings& h);

} // namespace vantor::statements
