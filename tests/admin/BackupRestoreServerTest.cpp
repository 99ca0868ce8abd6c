// Backup and restore of a database on a Firebird server, whose files the program cannot move: the backup is
// restored into a scratch database first, which is checked and dropped, and only then over the database. (A
// backup file cut short is left to the embedded tests: the server's engine asks its own console for the next
// volume, which disturbs the server the other tests share.) Run only when a test server is named in
// VANTOR_TEST_SERVER with the SYSDBA password in VANTOR_TEST_SERVER_PASSWORD (scripts/start-test-server.sh).
#include "admin/BackupRestore.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "tests/support/TempDir.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

namespace vantor::admin {
namespace {

class BackupRestoreServer : public ::testing::Test {
protected:
    void SetUp() override {
        host = qEnvironmentVariable("VANTOR_TEST_SERVER");
        password = qEnvironmentVariable("VANTOR_TEST_SERVER_PASSWORD");
        if (host.isEmpty() || password.isEmpty())
            GTEST_SKIP()
                << "no Firebird server: VANTOR_TEST_SERVER and VANTOR_TEST_SERVER_PASSWORD are not set "
                   "(scripts/start-test-server.sh sets them)";
        path = QFileInfo(tmp.file(QStringLiteral("books.fdb"))).absoluteFilePath();
        name = host + QLatin1Char(':') + path;
        db::Database::create(name, QStringLiteral("SYSDBA"), password);
        exec(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20))"));
        exec(QStringLiteral("INSERT INTO T VALUES (1, 'one')"));
    }
    void exec(const QString& sql) {
        db::Database d;
        d.setDatabaseName(name);
        d.setLogin(QStringLiteral("SYSDBA"), password);
        d.connect();
        db::Work w(d);
        db::Query q(d, w.tr());
        q.setSql(sql);
        q.exec();
        w.commit();
    }
    qint64 rows() {
        db::Database d;
        d.setDatabaseName(name);
        d.setLogin(QStringLiteral("SYSDBA"), password);
        d.connect();
        db::Work w(d, db::Transaction::Mode::ReadOnly);
        db::Query q(d, w.tr());
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM T"));
        q.open();
        const qint64 n = q.field(0).asInt64();
        q.close();
        w.commit();
        return n;
    }

    vantor::test::TempDir tmp;
    QString host, password, path, name;
};

TEST_F(BackupRestoreServer, ARestoreReplacesTheDatabaseAndLeavesNoScratchCopy) {
    const QString fbk = QFileInfo(tmp.file(QStringLiteral("books.fbk"))).absoluteFilePath();
    QStringList lines;
    BackupToFile(name, password, fbk, [&](const QString& line) { lines << line; });
    ASSERT_TRUE(QFile::exists(fbk));
    EXPECT_FALSE(lines.isEmpty());
    exec(QStringLiteral("INSERT INTO T VALUES (2, 'two')"));

    EXPECT_THROW(RestoreFromFile(name, password + QStringLiteral("-wrong"), fbk), db::DbError);
    EXPECT_EQ(rows(), 2);

    RestoreFromFile(name, password, fbk);
    EXPECT_EQ(rows(), 1);
    // The server may unlink a dropped database's file a moment after it answered the drop, when a busy
    // machine has the restore's own attachment still closing: the scratch copy has to be gone soon, not at
    // once.
    QDeadlineTimer gone(10000);
    while (QFile::exists(RestoringName(path)) && !gone.hasExpired())
        QThread::msleep(50);
    EXPECT_FALSE(QFile::exists(RestoringName(path)));
    EXPECT_FALSE(QFile::exists(OldCopyName(path))) << "a server's file is not moved";
}

TEST_F(BackupRestoreServer, AReplaceThatFailsHalfWayPutsTheDatabaseBack) {
    const QString fbk = QFileInfo(tmp.file(QStringLiteral("books.fbk"))).absoluteFilePath();
    BackupToFile(name, password, fbk);
    exec(QStringLiteral("INSERT INTO T VALUES (2, 'two')"));

    // The step over the live database fails after it has damaged it: here it leaves no database at all.
    SetServerReplaceStep(
        [this](const db::ServiceLogin&, const QString&, const QString&, const db::ServiceProgress&) {
            db::Database live;
            live.setDatabaseName(name);
            live.setLogin(QStringLiteral("SYSDBA"), password);
            live.connect();
            live.dropDatabase();
            throw db::DbError(QStringLiteral("the replace broke off"));
        });
    QStringList lines;
    try {
        RestoreFromFile(name, password, fbk, [&](const QString& line) { lines << line; });
        ADD_FAILURE() << "the restore reported success";
    } catch (const AdminError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("The restore failed: the replace broke off\nThe database was put "
                                 "back as it was before the restore."));
    }
    SetServerReplaceStep({});
    EXPECT_EQ(rows(), 2); // the rows written after the backup are there again
    EXPECT_TRUE(QFile::exists(OldBackupName(path)));

    // The ordinary step afterwards replaces the database as asked.
    RestoreFromFile(name, password, fbk);
    EXPECT_EQ(rows(), 1);
}

} // namespace
} // namespace vantor::admin
