// A trust fund made by one user of a shared database, used by another: both ordinary users of the server,
// neither SYSDBA.
#include "core/Deployment.h"
#include "masters/TrustFundListLogic.h"
#include "platform/crypto/Random.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ini/IniFile.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestServer.h"
#include "tests/support/schema/TestDatabase.h"

#include <gtest/gtest.h>

namespace vantor::masters {
namespace {

using db::Query;
using db::Work;

// Makes two server logins and a database for the test below. The users belong to the server and
// outlive the temporary database file, so TearDown has to drop them by name.
class TrustFundServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        server = test::testServer();
        // The skip returns from SetUp, but gtest still runs TearDown; server is empty then, and
        // usersMade is what keeps TearDown from using it.
        if (!server) GTEST_SKIP() << test::kNoTestServer;
        // Points the program settings at the temporary folder, so the grant setting written by the
        // test goes into a file of its own.
        ini::IniFile::setProgramIniPath(dir.file(QStringLiteral("vantor.ini")));
        name = server->databaseName(test::freshDatabase(dir, QStringLiteral("served.fdb")));
        // Users of the server's own: unique per run, so parallel runs do not meet.
        const QString tag = QString::fromLatin1(crypto::Random::bytes(4).toHex()).toUpper();
        // Four random bytes give eight hex digits, so a name such as TF_MAKER_1A2B3C4D. Hex needs
        // no quoting in the SQL below, and upper case matches what the server makes of an unquoted
        // name.
        maker = {QStringLiteral("TF_MAKER_") + tag, QString::fromLatin1(crypto::Random::bytes(8).toHex())};
        user = {QStringLiteral("TF_USER_") + tag, QString::fromLatin1(crypto::Random::bytes(8).toHex())};
        // The second user is granted nothing here. Whatever that user may do with a new table must
        // therefore come from the save that made it.
        asSysdba({QStringLiteral("CREATE USER %1 PASSWORD '%2'").arg(maker.first, maker.second),
                  QStringLiteral("CREATE USER %1 PASSWORD '%2'").arg(user.first, user.second),
                  QStringLiteral("GRANT CREATE TABLE TO USER %1").arg(maker.first),
                  QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON TRUSTFUNDLIST TO USER %1")
                      .arg(maker.first)});
        // Set after the commit, so TearDown does not try to drop users that were never made.
        usersMade = true;
    }
    void TearDown() override {
        if (usersMade)
            asSysdba({QStringLiteral("DROP USER %1").arg(maker.first),
                      QStringLiteral("DROP USER %1").arg(user.first)});
        ini::IniFile::setProgramIniPath({});
    }

    void connectAs(db::Database& db, const QString& userName, const QString& password) {
        db.setDatabaseName(name);
        db.setLogin(userName, password);
        db.connect();
    }
    // Runs the statements in one transaction; an exception from one of them skips the commit. It
    // reads server, which must be filled first.
    void asSysdba(const QStringList& statements) {
        db::Database db;
        connectAs(db, QStringLiteral("SYSDBA"), server->password);
        Work w(db);
        Query q(db, w.tr());
        for (const QString& sql : statements) {
            q.setSql(sql);
            q.exec();
        }
        w.commit();
    }
    // Writes, changes, reads and deletes a row of the table as the second user; throws db::DbError when
    // refused.
    void useAsSecondUser(const QString& table) {
        db::Database db;
        connectAs(db, user.first, user.second);
        Work w(db);
        Query q(db, w.tr());
        q.setSql(QStringLiteral(
                     "INSERT INTO %1 (ACCTCODE, SUBACCTCODE, ACCTNAME) VALUES ('10101010', '001', 'DEPOSIT')")
                     .arg(table));
        q.exec();
        q.setSql(QStringLiteral("UPDATE %1 SET ACCTNAME = 'SAVINGS' WHERE SUBACCTCODE = '001'").arg(table));
        // A count of one, here and at the delete, also shows that the new table held no other
        // rows.
        EXPECT_EQ(q.exec(), 1);
        q.setSql(QStringLiteral("SELECT ACCTNAME FROM %1").arg(table));
        q.open();
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.field(0).asString().trimmed(), QStringLiteral("SAVINGS"));
        q.close();
        q.setSql(QStringLiteral("DELETE FROM %1").arg(table));
        EXPECT_EQ(q.exec(), 1);
        w.commit();
    }

    test::TempDir dir;
    std::optional<test::TestServer> server;
    QString name;
    std::pair<QString, QString> maker; // user name and password
    std::pair<QString, QString> user;
    bool usersMade = false;
};

// The table name is CHARTSUB, then 300, then the fund's code: 0K gives CHARTSUB3000K.
TEST_F(TrustFundServerTest, TheSecondUserReadsAndWritesTheTableTheFirstMade) {
    ini::IniFile::program().writeString(QStringLiteral("DEPLOYMENT"), QStringLiteral("GrantNewTablesTo"),
                                        user.first);
    {
        db::Database db;
        connectAs(db, maker.first, maker.second);
        EXPECT_TRUE(TrustFundListLogic(db).save({{"0K", "KAPWA FUND"}}).isEmpty());
    }
    EXPECT_NO_THROW(useAsSecondUser(QStringLiteral("CHARTSUB3000K")));

    // Without the setting the table stays its maker's.
    ini::IniFile::program().writeString(QStringLiteral("DEPLOYMENT"), QStringLiteral("GrantNewTablesTo"),
                                        QString());
    {
        db::Database db;
        connectAs(db, maker.first, maker.second);
        // The list repeats 0K and adds 0L, so CHARTSUB3000L is the table made while the setting is
        // empty.
        EXPECT_TRUE(TrustFundListLogic(db).save({{"0K", "KAPWA FUND"}, {"0L", "LINGAP FUND"}}).isEmpty());
    }
    EXPECT_THROW(useAsSecondUser(QStringLiteral("CHARTSUB3000L")), db::DbError);
}

} // namespace
} // namespace vantor::masters
