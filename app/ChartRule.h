#pragma once
// Who sees File > "Chart of Accounts". An installation restricts the chart to its accountant by keeping a
// CONFIG row RESTRICTCHART (its value does not matter); the accountant is the user named by the CONFIG value
// ACCTUSERID. Without RESTRICTCHART every user sees it; with it and without ACCTUSERID nobody does.
#include <QString>

namespace vantor::db {
class Transaction;
}

namespace vantor {

// Whether `userId` may see the chart of accounts: on `tr` (committed first when active, then started and
// committed). User IDs are compared as whole names, case sensitive (they are kept upper case): "ACCT" is not
// "ACCT2". Throws db::DbError after rolling back.
bool ChartOfAccountsVisible(db::Transaction& tr, const QString& userId);

} // namespace vantor
