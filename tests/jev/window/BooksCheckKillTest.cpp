// A save killed at a random moment on a local database: the next login sweeps the database, checks the books
// and repairs them, and afterwards a sweep of its own and a second check find nothing more, while every
// voucher the killed program reported saved is whole. The saving program is this test program again, run as
// a child with VANTOR_SAVE_LOOP_DB naming the database.
#include "core/SessionMarker.h"
#include "core/SharedState.h"
#include "jev/BooksCheck.h"
#include "jev/JEVTables.h"
#include "jev/window/BooksCheckWindow.h"
#include "jev/window/JEVSaveAction.h"
#include "platform/db/Services.h"
#include "platform/ini/IniFile.h"
#include "tests/jev/window/JEVSaveFixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QThread>
#include <cstdio>

using namespace vantor;

namespace {

const char* const kChildDatabase = "VANTOR_SAVE_LOOP_DB";

// The child: connects to the database it was given, as the program does, and saves complete vouchers one
// after another, writing "SAVED <number>" after each commit, until it is killed (or a minute has passed).
class BooksCheckKillChild : public test::JEVSaveTest {
protected:
    void SetUp() override {
        if (!qEnvironmentVariableIsSet(kChildDatabase))
            GTEST_SKIP() << "runs only as the saving child of BooksCheckKillTest";
        ini::IniFile::setProgramIniPath(dir.file(QStringLiteral("vantor.ini")));
        ini::IniFile::program().writeString(QStringLiteral("DATABASE"), QStringLiteral("dbname"),
                                            qEnvironmentVariable(kChildDatabase));
        module = std::make_unique<TDataModule1>();
        DataModule1 = module.get();
        module->IBDatabase1.setLogin(QStringLiteral("SYSDBA"), QString());
        module->IBDatabase1.connect();
        CurrentUserID = QStringLiteral("SYSDBA");
        CurrentFundCode = QStringLiteral("100");
        CurrentFundName = QStringLiteral("GENERAL FUND");
        SubsidiaryTable = QStringLiteral("CHARTSUB100");
        ControlMode.clear();
    }
};

TEST_F(BooksCheckKillChild, SavesUntilKilled) {
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        JEVRecord v;
        fullVoucher(v, kJournalCOL);
        if (SaveJEV(db(), v, context()).Result != JEVSaveResult::Saved) continue;
        std::printf("SAVED %s\n", v.Header.JEVNum.toUtf8().constData());
        std::fflush(stdout);
    }
}

const char* const kLeftoversDatabase = "VANTOR_LEFTOVERS_DB";

// The second child: writes what a killed save leaves (lines of a voucher without its header, a header without
// lines, a number kept for no voucher) in a transaction it never commits, says "READY" and waits to be
// killed.
class BooksCheckLeftoversChild : public BooksCheckKillChild {
protected:
    void SetUp() override {
        if (!qEnvironmentVariableIsSet(kLeftoversDatabase))
            GTEST_SKIP() << "runs only as the killed child of BooksCheckKillTest";
        qputenv(kChildDatabase, qgetenv(kLeftoversDatabase));
        BooksCheckKillChild::SetUp();
    }
};

TEST_F(BooksCheckLeftoversChild, WritesLeftoversAndWaits) {
    db::Transaction tr(db());
    tr.start();
    db::Query q(db(), tr);
    for (const char* sql :
         {"INSERT INTO JEVD (JEVNUM, ACCTCODE, DEBIT, CREDIT) VALUES ('LEFT-1', '10101010', 100, 0)",
          "INSERT INTO JEVSUBS (JEVNUM, ACCTCODE, SUBACCTCODE, DEBIT, CREDIT)"
          " VALUES ('LEFT-1', '10102010', '001', 0, 100)",
          "INSERT INTO JEVH (JEVNUM, FUNDCODE) VALUES ('LEFT-2', '100')",
          "INSERT INTO JEVNUMS (JEVNUM) VALUES ('LEFT-3')"}) {
        q.setSql(QString::fromLatin1(sql));
        q.exec();
    }
    std::printf("READY\n");
    std::fflush(stdout);
    QThread::sleep(60);
}

class BooksCheckKillTest : public test::JEVSaveTest {
protected:
    void TearDown() override {
        delete frmBooksCheck;
        JEVSaveTest::TearDown();
    }
    // Starts the child on the (disconnected) database, lets it save for a random while after its first
    // reported save, and kills it. The numbers it reported saved are added to `saved`.
    void saveAndKill(const QString& path, int millis, QStringList& saved) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChildDatabase), path);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        const QString log = dir.file(QStringLiteral("child.log"));
        child.setStandardErrorFile(log);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=BooksCheckKillChild.SavesUntilKilled")});
        ASSERT_TRUE(child.waitForStarted(30000));
        QByteArray out;
        const QDeadlineTimer first(60000);
        while (!out.contains("SAVED ") && !first.hasExpired() && child.state() == QProcess::Running)
            if (child.waitForReadyRead(1000)) out += child.readAllStandardOutput();
        if (!out.contains("SAVED ")) {
            child.kill();
            child.waitForFinished(30000);
            QFile f(log);
            f.open(QIODevice::ReadOnly);
            FAIL() << "the child saved nothing:\n" << out.toStdString() << f.readAll().toStdString();
        }
        QThread::msleep(static_cast<unsigned long>(millis));
        child.kill(); // SIGKILL: no handler runs, the session marker stays
        child.waitForFinished(30000);
        out += child.readAllStandardOutput();
        QList<QByteArray> lines = out.split('\n');
        lines.removeLast(); // after the last line break: empty, or a line the kill cut short
        for (const QByteArray& line : lines)
            if (line.startsWith("SAVED ")) saved << QString::fromUtf8(line.mid(6)).trimmed();
    }
    // The program's login after an unclean end: sweep, check, and the repair behind the lock password.
    BooksFindings loginAfterUncleanEnd() {
        module->IBDatabase1.connect();
        EXPECT_TRUE(module->LastSessionEndedUncleanly);
        TfrmBooksCheck& w = *(frmBooksCheck ? frmBooksCheck : (frmBooksCheck = new TfrmBooksCheck));
        if (w.checkAfterUncleanEnd() && w.btnRepair->isEnabled()) {
            prompts.answerModal(QDialog::Accepted); // the lock password
            w.btnRepair->click();
        }
        prompts.clearShown();
        return BooksCheck(db()).check();
    }
    // A copy of the database opened on a connection of its own, checked.
    static BooksFindings checkCopy(const QString& path) {
        db::Database copy;
        copy.setDatabaseName(path);
        copy.setLogin(QStringLiteral("SYSDBA"), QString());
        copy.connect();
        return BooksCheck(copy).check();
    }
    static bool sweepWithGfix(const QString& path) {
        return QProcess::execute(QStringLiteral("gfix"), {QStringLiteral("-sweep"), QStringLiteral("-user"),
                                                          QStringLiteral("SYSDBA"), path}) == 0;
    }
};

TEST_F(BooksCheckKillTest, ASaveKilledAtRandomLeavesNothingAfterTheLoginsSweepCheckAndRepair) {
    JEVRecord reference;
    fullVoucher(reference, kJournalCOL);
    saveNew(reference);
    const qsizetype rowsPerVoucher = stored(reference.Header.JEVNum).size();
    const QString path = db().databaseName();
    module->IBDatabase1.disconnect();

    const quint32 seed = QRandomGenerator::global()->generate();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    QRandomGenerator random(seed);
    QStringList saved{reference.Header.JEVNum};
    constexpr int kKills = 6;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(testing::Message() << "kill " << kill + 1);
        saveAndKill(path, random.bounded(5, 400), saved);
        if (HasFatalFailure()) return;
        const BooksFindings afterLogin = loginAfterUncleanEnd();
        EXPECT_FALSE(afterLogin.repairable()) << afterLogin.describe().join('\n').toStdString();
        module->IBDatabase1.disconnect();

        // A sweep of its own brings up nothing the login's sweep and check did not already see.
        ASSERT_TRUE(sweepWithGfix(path));
        module->IBDatabase1.connect();
        const BooksFindings again = BooksCheck(db()).check();
        EXPECT_EQ(again.describe(), afterLogin.describe());
        for (const QString& number : saved)
            EXPECT_EQ(stored(number).size(), rowsPerVoucher) << number.toStdString() << " is not whole";
        module->IBDatabase1.disconnect();
    }
    EXPECT_GT(saved.size(), kKills);
}

} // namespace

namespace {

// The file kept right after a kill in the middle of a save, checked in both orders: the check first (then the
// sweep, then the check again, as the program did before), and the sweep first (as the login does now).
// Whatever the first order sees only after its later sweep, the second sees at once; and after the login's
// repair, a sweep of its own and a second check find nothing more.
TEST_F(BooksCheckKillTest, ForAFileKeptRightAfterAKillTheSweepFirstSeesWhatTheCheckFirstSeesOnlyLater) {
    const QString path = db().databaseName();
    module->IBDatabase1.disconnect();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kLeftoversDatabase), path);
    child.setProcessEnvironment(env);
    child.setStandardErrorFile(QProcess::nullDevice());
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=BooksCheckLeftoversChild.WritesLeftoversAndWaits")});
    QByteArray out;
    const QDeadlineTimer ready(60000);
    while (!out.contains("READY") && !ready.hasExpired() && child.waitForReadyRead(1000))
        out += child.readAllStandardOutput();
    child.kill();
    child.waitForFinished(30000);
    ASSERT_TRUE(out.contains("READY"));

    const QString kept = dir.file(QStringLiteral("kept.fdb"));
    ASSERT_TRUE(QFile::copy(path, kept));
    const QString checkFirst = dir.file(QStringLiteral("check-first.fdb"));
    ASSERT_TRUE(QFile::copy(kept, checkFirst));

    const BooksFindings before = checkCopy(checkFirst);
    SweepDatabase(checkFirst);
    const BooksFindings later = checkCopy(checkFirst);
    QStringList missed;
    for (const QString& line : later.describe())
        if (!before.describe().contains(line)) missed << line;

    // The login path on the kept file itself: the sweep first, then the check and its repair.
    const BooksFindings atLogin = loginAfterUncleanEnd();
    for (const QString& line : missed)
        EXPECT_TRUE(frmBooksCheck->lstFindings->findItems(line, Qt::MatchExactly).size() == 1 ||
                    atLogin.describe().contains(line))
            << line.toStdString();
    EXPECT_FALSE(atLogin.repairable()) << atLogin.describe().join('\n').toStdString();
    for (const char* table : {"JEVD", "JEVSUBS", "JEVH", "JEVNUMS"})
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE JEVNUM STARTING WITH 'LEFT-'")
                             .arg(QLatin1String(table))),
                  QStringLiteral("0"))
            << table;
    module->IBDatabase1.disconnect();
    ASSERT_TRUE(sweepWithGfix(path));
    module->IBDatabase1.connect();
    EXPECT_EQ(BooksCheck(db()).check().describe(), atLogin.describe());
}

} // namespace
