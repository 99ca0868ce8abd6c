// The books check on a database shared through the server: planted orphans found and removed, a clean book
// left as it is.
#include "jev/BooksCheck.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestServer.h"
#include "tests/support/schema/TestDatabase.h"

#include <gtest/gtest.h>

using namespace vantor;

namespace {

// Runs the books check over a server connection to a database created afresh for the test. Without
// a configured server the test is skipped, not failed.
class BooksCheckServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto server = test::testServer();
        // GTEST_SKIP returns from SetUp and the test body is then not run, so nothing touches the
        // unconnected db.
        if (!server) GTEST_SKIP() << test::kNoTestServer;
        db.setDatabaseName(server->databaseName(test::freshDatabase(dir, QStringLiteral("served.fdb"))));
        db.setLogin(QStringLiteral("SYSDBA"), server->password);
        db.connect();
    }
    // Each statement is committed in its own transaction, so that the check, which starts later,
    // can see the row.
    void exec(const QString& sql) {
        db::Work w(db);
        db::Query q(db, w.tr());
        q.setSql(sql);
        q.exec();
        w.commit();
    }
    // A table name cannot be an SQL parameter, so it is joined into the text; pass only fixed
    // names.
    int rows(const QString& table) {
        db::Work w(db, db::Transaction::Mode::ReadOnly);
        db::Query q(db, w.tr());
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM ") + table);
        q.open();
        const int n = q.field(0).asInt();
        q.close();
        w.commit();
        return n;
    }

    // Declared before db and therefore destroyed after it: the connection is gone before the
    // folder with the database file is removed.
    test::TempDir dir;
    db::Database db;
};

TEST_F(BooksCheckServerTest, FindsAndRemovesPlantedOrphansAndLeavesTheVouchers) {
    exec(QStringLiteral("INSERT INTO JEVH (JEVNUM, FUNDCODE) VALUES ('KEEP-1', '100')"));
    exec(QStringLiteral("INSERT INTO JEVD (JEVNUM, LINENUM, ACCTCODE, DEBIT, CREDIT)"
                        " VALUES ('KEEP-1', 1, '50201010', 100, 0)"));
    exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('LASTJEVNUM', '1')"));
    // The baseline: with only KEEP-1 present the check finds nothing, so later findings come from
    // the planted rows. KEEP-1 has a debit of 100 and no credit, which this check does not count
    // as a finding.
    EXPECT_TRUE(BooksCheck(db).check().clean());

    exec(QStringLiteral("INSERT INTO JEVSUBS (JEVNUM, ACCTCODE, SUBACCTCODE, DEBIT, CREDIT)"
                        " VALUES ('LOST-1', '10102010', '001', 0, 100)"));
    exec(QStringLiteral("INSERT INTO JEVDATACF (JEVNUM, LINENUM, AMOUNT) VALUES ('LOST-1', 1, 100)"));
    const BooksFindings found = BooksCheck(db).check();
    // LOST-1 has no row in JEVH. One row in JEVSUBS and one in JEVDATACF make 2.
    EXPECT_EQ(found.orphanRowCount(), 2);
    EXPECT_EQ(BooksCheck(db).repair(found).orphanRowsRemoved, 2);
    EXPECT_TRUE(BooksCheck(db).check().clean());
    EXPECT_EQ(rows(QStringLiteral("JEVSUBS")), 0);
    // KEEP-1 must survive the repair with both its line and its header.
    EXPECT_EQ(rows(QStringLiteral("JEVD")), 1);
    EXPECT_EQ(rows(QStringLiteral("JEVH")), 1);
}

} // namespace
