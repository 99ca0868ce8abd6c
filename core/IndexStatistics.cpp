/*
 * Recomputes the selectivity of a Firebird database's user indexes and decides when that is due. A
 * refresh lists the index names in a read-only transaction, issues one SET STATISTICS for each and
 * last writes the time to CONFIG. The due check reads that time back, so both must keep the same
 * parameter name and ISO format. At login a worker thread runs the check and then the refresh on
 * its own connection.
 */
#include "core/IndexStatistics.h"

#include "core/DataModule.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QStringList>

namespace vantor {

namespace {

QStringList userIndexes(db::Database& db) {
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, work.tr());
    q.setSql(QStringLiteral("SELECT RDB$INDEX_NAME FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"
                            " ORDER BY RDB$INDEX_NAME"));
    QStringList names;
    for (q.open(); !q.eof(); q.next())
        names << q.field(0).asString().trimmed();
    q.close();
    work.commit();
    return names;
}

} // namespace

void RefreshIndexStatistics(db::Database& db) {
    for (const QString& name : userIndexes(db)) {
        // A transaction for each index: a refused one loses only its own work, and those before it
        // stay committed.
        db::Transaction tr(db);
        try {
            tr.start();
            db::Query q(db, tr);
            q.setParamCheck(false);
            // The name comes from the catalogue, not from outside; quoted as the catalogue spells it.
            q.setSql(QStringLiteral("SET STATISTICS INDEX \"%1\"").arg(QString(name).replace('"', "\"\"")));
            q.exec();
            tr.commit();
        } catch (const db::DbError&) {
            // An index of another owner: its statistics stay as they are.
            if (tr.active()) tr.rollback();
        }
    }
    // Reached also when some indexes were passed over, so an index refused every time does not
    // make the refresh due at each login.
    db::Work work(db);
    SetConfigParam(work.tr(), kStatisticsRefreshedParam,
                   QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    work.commit();
}

bool IndexStatisticsDue(db::Database& db, const QDateTime& nowUtc) {
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, work.tr());
    q.setSql(QStringLiteral("SELECT 1 FROM RDB$DATABASE WHERE CURRENT_USER = 'SYSDBA'"
                            " OR CURRENT_USER = (SELECT FIRST 1 TRIM(RDB$OWNER_NAME) FROM RDB$RELATIONS"
                            " WHERE RDB$RELATION_NAME = 'RDB$DATABASE')"));
    q.open();
    const bool allowed = !q.eof();
    q.close();
    QDateTime last;
    if (allowed) {
        q.setSql(QStringLiteral("SELECT FIRST 1 PARAMVALUE FROM CONFIG WHERE PARAMNAME = :NAME"));
        q.bind(QStringLiteral("NAME"), kStatisticsRefreshedParam);
        q.open();
        if (!q.eof()) last = QDateTime::fromString(q.field(0).asString().trimmed(), Qt::ISODate);
        q.close();
    }
    work.commit();
    // With 2024-03-02T07:00:00Z recorded, 07:00:00 the next day is not yet due, 07:00:01 is. A
    // missing row leaves `last` invalid, which counts as due.
    return allowed && (!last.isValid() || last.addDays(1) < nowUtc);
}

BackgroundStatisticsRefresh::~BackgroundStatisticsRefresh() {
    wait();
}

void BackgroundStatisticsRefresh::wait() {
    if (worker_.joinable()) worker_.join();
}

void BackgroundStatisticsRefresh::start(const db::Database& session) {
    // Assigning to a std::thread that is still joinable ends the program, so an earlier worker is
    // joined first.
    wait();
    auto own = std::make_shared<db::Database>();
    own->copyLoginFrom(session);
    worker_ = std::thread([own] {
        try {
            own->connect();
            if (IndexStatisticsDue(*own, QDateTime::currentDateTimeUtc())) RefreshIndexStatistics(*own);
            own->disconnect();
        } catch (const std::exception&) {
            // Dropped by design (see the header): nobody waits for this, and nothing depends on it.
        }
    });
}

} // namespace vantor
