/*
 * Checks that refreshing index statistics stores selectivities that match the rows, and that a
 * login triggers the refresh only when it is due. Helpers open short-lived connections of their
 * own to add lines or read the catalogue, so they work while the module is logged out. The time of
 * the last refresh is kept in CONFIG, and it decides whether the next login starts another
 * background run, which the tests must wait for before they read.
 */
#include "core/IndexStatistics.h"
#include "core/LoginSteps.h"
#include "tests/core/LoginFixture.h"

using namespace vantor;

namespace {

class IndexStatisticsTest : public test::LoggedOutFixture {
protected:
    // A connection of the test's own as `user` (the embedded engine takes any user name without a password).
    std::unique_ptr<db::Database> connectAs(const QString& user) {
        auto db = std::make_unique<db::Database>();
        db->setDatabaseName(dbPath);
        db->setLogin(user, QString());
        db->connect();
        return db;
    }
    // The selectivity Firebird holds for an index.
    double selectivity(const char* index) {
        auto db = connectAs(QStringLiteral("SYSDBA"));
        db::Work w(*db, db::Transaction::Mode::ReadOnly);
        db::Query q(*db, w.tr());
        q.setSql(QStringLiteral("SELECT RDB$STATISTICS FROM RDB$INDICES WHERE RDB$INDEX_NAME = ?"));
        q.bind(0, QString::fromLatin1(index));
        q.open();
        return q.field(0).asDouble();
    }
    // Line numbers count from 0 in each call, so a second call repeats voucher numbers of the
    // first. The account alternates between two codes.
    void addLines(int count) {
        for (int i = 0; i < count; ++i)
            exec(QStringLiteral("INSERT INTO JEVD (JEVNUM, LINENUM, ACCTCODE) VALUES (?, 1, ?)"),
                 {QStringLiteral("100-2024-01-%1").arg(i), i % 2 ? "10101010" : "50201010"});
    }
    // Taken when the fixture is built, before the refresh, which is why the recorded time is
    // compared with a tolerance of 60 seconds.
    const QDateTime now = QDateTime::currentDateTimeUtc();
};

TEST_F(IndexStatisticsTest, RefreshComputesTheSelectivityOfTheRowsAndRecordsTheTime) {
    addLines(10);
    EXPECT_EQ(selectivity("JEVD_ACCTCODE"), 0.0); // as created on the empty table

    auto db = connectAs(QStringLiteral("SYSDBA"));
    RefreshIndexStatistics(*db);

    // Firebird's selectivity is one divided by the number of distinct keys: two accounts give 1/2,
    // ten voucher numbers give 1/10.
    EXPECT_FLOAT_EQ(selectivity("JEVD_ACCTCODE"), 0.5); // two distinct accounts
    EXPECT_FLOAT_EQ(selectivity("JEVD_JEVNUM"), 0.1);
    const QDateTime recorded =
        QDateTime::fromString(configValues(kStatisticsRefreshedParam).value(0).trimmed(), Qt::ISODate);
    ASSERT_TRUE(recorded.isValid());
    EXPECT_LE(qAbs(recorded.secsTo(now)), 60);
}

TEST_F(IndexStatisticsTest, DueForTheOwnerOnceADayAndNeverForOtherUsers) {
    auto sysdba = connectAs(QStringLiteral("SYSDBA"));
    auto clerk = connectAs(QStringLiteral("CLERK"));
    EXPECT_TRUE(IndexStatisticsDue(*sysdba, now)); // never refreshed
    EXPECT_FALSE(IndexStatisticsDue(*clerk, now));

    const struct {
        const char* recorded;
        bool due;
    } cases[] = {{"2024-03-01T08:00:00Z", true},  // more than a day ago
                 {"2024-03-02T07:00:00Z", false}, // within the day
                 {"not a time", true}};
    for (const auto& c : cases) {
        exec(QStringLiteral("DELETE FROM CONFIG WHERE PARAMNAME = ?"), {kStatisticsRefreshedParam});
        exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES (?, ?)"),
             {kStatisticsRefreshedParam, QString::fromLatin1(c.recorded)});
        // The check time is fixed at 09:00 UTC on 2 March: 25 hours after the first case, 2 hours
        // after the second. A text that can't be read as a time counts as never refreshed.
        EXPECT_EQ(IndexStatisticsDue(*sysdba, QDateTime(QDate(2024, 3, 2), QTime(9, 0), Qt::UTC)), c.due)
            << c.recorded;
    }
}

TEST_F(IndexStatisticsTest, LoginRefreshesInTheBackgroundOnlyWhenDue) {
    addLines(4);
    ASSERT_TRUE(LoginToDatabase(*module, QStringLiteral("SYSDBA"), {}).connected);
    // The refresh runs in the background after the login returns, so reading without this wait
    // could still find the old figures.
    module->StatisticsRefresh.wait();
    EXPECT_FLOAT_EQ(selectivity("JEVD_JEVNUM"), 0.25);
    const QString first = configValues(kStatisticsRefreshedParam).value(0);
    ASSERT_FALSE(first.isEmpty());

    // A second login the same day leaves the statistics as they are.
    addLines(10);
    ASSERT_TRUE(LoginToDatabase(*module, QStringLiteral("SYSDBA"), {}).connected);
    module->StatisticsRefresh.wait();
    // There are now ten distinct voucher numbers, so a refresh would have given 0.1. The 0.25 from
    // the first four shows that none ran.
    EXPECT_FLOAT_EQ(selectivity("JEVD_JEVNUM"), 0.25);
    EXPECT_EQ(configValues(kStatisticsRefreshedParam), QStringList{first});
}

} // namespace
