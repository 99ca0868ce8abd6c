// Backup and restore through the embedded service manager.
#include "platform/db/Services.h"
#include "DbFixture.h"

#include <QFile>
#include <atomic>
#include <chrono>
#include <thread>
#include <unistd.h>

namespace vantor::db::test {
namespace {

// Tables are filled through the fixture's connection, backed up to a file and restored under
// another name, with an empty first argument standing for the embedded service manager. Rows are
// compared as text through names, which takes the database as a parameter so that it can read the
// original and the copy alike. The other tests feed the service calls a missing or shortened file
// and check how they end.
class Services : public DbFixture {
protected:
    QStringList names(Database& d) {
        Work w(d, Transaction::Mode::ReadOnly);
        Query q(d, w.tr());
        // The order is fixed because the two lists are compared position by position.
        q.setSql(QStringLiteral("SELECT NAME, AMT FROM T ORDER BY ID"));
        QStringList out;
        for (q.open(); !q.eof(); q.next())
            out << q.field(0).asString() + QLatin1Char('=') + q.field(1).asCurrency().toPlainString();
        return out;
    }
};

TEST_F(Services, BackupAndRestoreGiveTheSameRows) {
    // The rows cover a non-ASCII letter, a quote (doubled for SQL) and a negative amount;
    // NUMERIC(18,2) holds -0.01 as the integer -1 with two decimals.
    run({"CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20), AMT NUMERIC(18,2))",
         "INSERT INTO T VALUES (1, 'Señor', 1234.56)", "INSERT INTO T VALUES (2, 'O''Brien', -0.01)"});
    const QStringList before = names(db);
    // Without this stop, two empty lists would later compare equal and prove nothing.
    ASSERT_EQ(before.size(), 2);

    const QString fbk = tmp.file(QStringLiteral("books.fbk"));
    QStringList backupLines;
    backupDatabase({}, path, fbk, [&](const QString& line) { backupLines << line; });
    EXPECT_TRUE(QFile::exists(fbk));
    EXPECT_FALSE(backupLines.isEmpty());

    const QString restored = tmp.file(QStringLiteral("restored.fdb"));
    QStringList restoreLines;
    restoreDatabase({}, fbk, restored, false, [&](const QString& line) { restoreLines << line; });
    EXPECT_FALSE(restoreLines.isEmpty());
    Database copy;
    copy.setDatabaseName(restored);
    copy.connect();
    EXPECT_EQ(names(copy), before);
    // The copy is closed first, since the last call below replaces this very file.
    copy.disconnect();

    // An existing file is refused unless replacing was asked for.
    EXPECT_THROW(restoreDatabase({}, fbk, restored, false), DbError);
    EXPECT_NO_THROW(restoreDatabase({}, fbk, restored, true));
}

TEST_F(Services, FailuresCarryTheEnginesMessage) {
    try {
        backupDatabase({}, tmp.file(QStringLiteral("missing.fdb")), tmp.file(QStringLiteral("x.fbk")));
        FAIL();
    } catch (const DbError& e) {
        EXPECT_FALSE(e.message().isEmpty());
        EXPECT_NE(e.gdsCode(), 0) << e.what();
    }
    try {
        restoreDatabase({}, tmp.file(QStringLiteral("missing.fbk")), tmp.file(QStringLiteral("y.fdb")),
                        false);
        FAIL();
    } catch (const DbError& e) {
        EXPECT_FALSE(e.message().isEmpty());
    }
    // A restore that fails on its input must not leave a new database file behind.
    EXPECT_FALSE(QFile::exists(tmp.file(QStringLiteral("y.fdb"))));
}

TEST_F(Services, ARestoreOfABackupCutShortDoesNotWaitForAnAnswerOnStandardInput) {
    run({"CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20), AMT NUMERIC(18,2))"});
    // COALESCE turns the NULL maximum of the empty table into 0, so the IDs run from 1 to 200.
    for (int i = 0; i < 200; ++i)
        run({"INSERT INTO T SELECT COALESCE(MAX(ID), 0) + 1, 'row', 1.25 FROM T"});
    const QString fbk = tmp.file(QStringLiteral("books.fbk"));
    backupDatabase({}, path, fbk);
    QFile full(fbk);
    ASSERT_TRUE(full.open(QIODevice::ReadOnly));
    const QByteArray bytes = full.readAll();
    full.close();
    QFile cut(fbk);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Two thirds are kept, for example 2000 of 3000 bytes, so the restore finds a valid beginning
    // and then runs out of data.
    cut.write(bytes.left(bytes.size() * 2 / 3));
    cut.close();

    // Standard input is a pipe that stays open, as a terminal would; only if the restore is still waiting
    // after ten seconds does it get its answer, and the test fails.
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    // The duplicate keeps the real standard input, which is put back at the end for the tests that
    // follow.
    const int savedStdin = ::dup(STDIN_FILENO);
    ::dup2(pipeFds[0], STDIN_FILENO);
    ::close(pipeFds[0]);
    std::atomic<bool> done{false};
    std::atomic<bool> answered{false};
    std::thread console([&] {
        // 100 naps of 100 ms make the ten seconds; checking done between them lets the thread stop
        // early.
        for (int i = 0; i < 100 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!done) {
            answered = true;
            // The newline releases a waiting restore, so the test fails instead of hanging.
            [[maybe_unused]] const auto n = ::write(pipeFds[1], "\n", 1);
        }
    });
    try {
        restoreDatabase({}, fbk, tmp.file(QStringLiteral("restored.fdb")), false);
    } catch (const DbError&) {
        // refusing the file is as good as finishing it
    }
    done = true;
    // The thread may still write to the pipe, so it is joined before that end is closed.
    console.join();
    ::close(pipeFds[1]);
    ::dup2(savedStdin, STDIN_FILENO);
    ::close(savedStdin);
    EXPECT_FALSE(answered) << "the restore waited for an answer on standard input";
}

} // namespace
} // namespace vantor::db::test
