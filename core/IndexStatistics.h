#pragma once
// Index statistics. Firebird keeps the selectivity an index had when it was created or last computed; in a
// database that grew from empty, that is the selectivity of an empty table until someone computes it again.
// The voucher queries name their plans where a join is involved (docs/query-plans.md), so they do not depend
// on it, but other statements still do. So the program computes the statistics again:
//   - after a login of a user allowed to (SYSDBA or the database's owner), once the last computation recorded
//     in CONFIG is more than a day old, on a connection and thread of their own (StartStatisticsRefresh), and
//   - after a restore (RefreshIndexStatistics, called by the restore on its own connection).
#include <QDateTime>
#include <QString>
#include <memory>
#include <thread>

namespace vantor {

namespace db {
class Database;
}

// The CONFIG row that holds the time of the last computation, in UTC, ISO 8601 ("2024-03-02T07:00:00Z").
inline const QString kStatisticsRefreshedParam = QStringLiteral("STATSREFRESHED");

// Computes the selectivity of every index that is not the system's, each in a statement of its own, and
// records the time in CONFIG. An index the user may not alter is passed over. Throws db::DbError when the
// list of indexes cannot be read or the time cannot be stored. Takes a few seconds on a large book.
void RefreshIndexStatistics(db::Database& db);

// True when the connected user may compute statistics (SYSDBA, or the owner of the database) and the time
// recorded in CONFIG is missing, unreadable or more than a day before `nowUtc`. Throws db::DbError.
bool IndexStatisticsDue(db::Database& db, const QDateTime& nowUtc);

// The refresh of a login, in the background: start() returns at once; a thread of its own opens a connection
// of its own with the session's database and login and refreshes when IndexStatisticsDue says so. Failures
// are dropped by design: the plans do not depend on the statistics, and the next login tries again. The
// destructor (and a second start) waits for a refresh still running.
class BackgroundStatisticsRefresh {
public:
    BackgroundStatisticsRefresh() = default;
    ~BackgroundStatisticsRefresh();
    BackgroundStatisticsRefresh(const BackgroundStatisticsRefresh&) = delete;
    BackgroundStatisticsRefresh& operator=(const BackgroundStatisticsRefresh&) = delete;

    void start(const db::Database& session);
    void wait();

private:
    std::thread worker_;
};

} // namespace vantor
