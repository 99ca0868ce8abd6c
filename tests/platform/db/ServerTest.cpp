// Connections through a Firebird server, which checks the login. Run only when a test server is named in
// VANTOR_TEST_SERVER (e.g. "localhost/PORT") with the SYSDBA password in VANTOR_TEST_SERVER_PASSWORD. The
// server gets a database file of its own: a file the server holds open cannot be opened by the embedded
// engine.
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Services.h"
#include "platform/db/Transaction.h"
#include "tests/support/TempDir.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace vantor::db::test {
namespace {

// Each test gets a fresh database file in a temporary directory and reaches it under the name
// host:path, so login and backup pass through the server process. SetUp must have filled host,
// password and path before remoteName or a test body uses them. One test logs in, one is refused,
// and one sends a backup through the service manager.
class Server : public ::testing::Test {
protected:
    void SetUp() override {
        host = qEnvironmentVariable("VANTOR_TEST_SERVER");
        password = qEnvironmentVariable("VANTOR_TEST_SERVER_PASSWORD");
        if (host.isEmpty() || password.isEmpty())
            GTEST_SKIP() << "VANTOR_TEST_SERVER and VANTOR_TEST_SERVER_PASSWORD are not set";
        // The server opens this path from its own working directory, so a relative one could point
        // elsewhere.
        path = QFileInfo(tmp.file(QStringLiteral("server.fdb"))).absoluteFilePath();
        Database::create(path);
    }
    QString remoteName() const { return host + QLatin1Char(':') + path; }

    vantor::test::TempDir tmp;
    QString host;
    QString password;
    QString path;
};

TEST_F(Server, RightPasswordConnects) {
    Database db;
    db.setDatabaseName(remoteName());
    db.setLogin(QStringLiteral("SYSDBA"), password);
    db.connect();
    Work w(db, Transaction::Mode::ReadOnly);
    Query q(db, w.tr());
    // The WHERE clause keeps this connection's own row. Firebird reports protocols such as TCPv4
    // or TCPv6 there and NULL for an embedded attachment, so the prefix check shows that the
    // server was really used.
    q.setSql(QStringLiteral("SELECT CURRENT_USER AS WHO, MON$REMOTE_PROTOCOL AS PROTO FROM MON$ATTACHMENTS "
                            "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    q.open();
    EXPECT_EQ(q.field(QStringLiteral("WHO")).asString(), QStringLiteral("SYSDBA"));
    EXPECT_TRUE(q.field(QStringLiteral("PROTO")).asString().startsWith(QStringLiteral("TCP")));
    w.commit();
    db.disconnect();
}

TEST_F(Server, WrongPasswordIsRefusedWithTheServersMessage) {
    Database db;
    db.setDatabaseName(remoteName());
    db.setLogin(QStringLiteral("SYSDBA"), password + QStringLiteral("-wrong"));
    try {
        db.connect();
        FAIL() << "a wrong password was accepted";
    } catch (const DbError& e) {
        // SQLSTATE 28000 is the standard class for an invalid authorization.
        EXPECT_EQ(e.sqlState(), QStringLiteral("28000")) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("password"), Qt::CaseInsensitive)) << e.what();
        // The rejected password begins with the right one, so this check catches an echo of
        // either.
        EXPECT_FALSE(e.message().contains(password)) << "the message must not echo the password";
    }
    EXPECT_FALSE(db.connected());
}

TEST_F(Server, BackupThroughTheServersServiceManager) {
    const QString fbk = QFileInfo(tmp.file(QStringLiteral("server.fbk"))).absoluteFilePath();
    // The host travels in the first argument, so the database is given as the plain path and not
    // as remoteName().
    backupDatabase({host, QStringLiteral("SYSDBA"), password}, path, fbk);
    EXPECT_TRUE(QFile::exists(fbk));
    EXPECT_THROW(
        backupDatabase({host, QStringLiteral("SYSDBA"), password + QStringLiteral("-wrong")}, path, fbk),
        DbError);
}

} // namespace
} // namespace vantor::db::test
