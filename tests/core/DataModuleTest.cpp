/*
 * Drives the data module through connect and disconnect on a fresh database and checks what each
 * leaves behind in the INI file, the shared globals, the main window and the session marker file.
 * A connect takes the database name and saved fund from the INI file and the headings from CONFIG,
 * and a disconnect writes the fund back, so the order of INI writes and connection changes matters
 * throughout. Further tests cover the CONFIG accessors, including two transactions that write one
 * new name at the same time, and the marker functions on their own.
 */
#include "core/DataModule.h"
#include "core/MainWindowLink.h"
#include "core/SessionMarker.h"
#include "core/SharedState.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Services.h"
#include "platform/db/Transaction.h"
#include "platform/ini/IniFile.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "tests/support/TempDir.h"
#include "tests/support/schema/ProgramFixture.h"

#include <QFile>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace vantor;
using ini::IniFile;

namespace {

// Keeps each notification as one line of text in order of arrival, so a test can compare the whole
// list and also notice a call too many.
struct RecordingMainWindow : MainWindowLink {
    QStringList calls;
    void showConnected(const QString& databaseName, const QString& userId, const QString& fundCode) override {
        calls << QStringLiteral("connected %1 %2 %3").arg(databaseName, userId, fundCode);
    }
    void showDisconnected() override { calls << QStringLiteral("disconnected"); }
};

// A data module over a fresh database named in a private INI file, as the login leaves it before connecting.
class DataModuleTest : public test::ProgramFixture {
protected:
    // The base SetUp has to run first, because module is used straight after it. The login is only
    // set here; each test connects by itself, so it can prepare the INI file beforehand.
    void SetUp() override {
        ProgramFixture::SetUp();
        CurrentUserID = QStringLiteral("SYSDBA");
        module->setMainWindow(&mainWindow);
        module->IBDatabase1.setLogin(QStringLiteral("SYSDBA"), QString());
    }
    // Commits before returning, so later transactions see the change. It runs on the module's own
    // connection and therefore needs a connected module.
    void exec(const QString& sql) {
        db::Transaction tr(module->IBDatabase1);
        tr.start();
        db::Query q(module->IBDatabase1, tr);
        q.setSql(sql);
        q.exec();
        tr.commit();
    }

    RecordingMainWindow mainWindow;
};

TEST_F(DataModuleTest, CreateReadsTheIniFileAndPublishesTheSharedStatements) {
    EXPECT_EQ(module->IBDatabase1.databaseName(), dbPath);
    EXPECT_EQ(HeadingLine1, QStringLiteral("#"));
    EXPECT_EQ(SharedSQL.xIBSQL1, &module->xIBSQL1);
    EXPECT_EQ(SharedSQL.xIBTransaction1, &module->xIBTransaction1);
    EXPECT_EQ(LimitPages, 0);
    EXPECT_FALSE(module->AppVersion1.Version().isEmpty());

    // LimitPages is a global that the constructor fills from the INI file, so building a second
    // module is enough to see the new switch take effect.
    ini().writeInteger(QStringLiteral("switches"), QStringLiteral("LIMITPAGES"), 1);
    TDataModule1 second;
    EXPECT_EQ(LimitPages, 1);
}

TEST_F(DataModuleTest, ConnectWritesTheUserTakesTheSavedFundAndReadsTheHeadings) {
    // This first session only serves to store the headings. The saved fund is written after its
    // disconnect, because a disconnect saves the current fund and would overwrite 200. The
    // recorded calls are cleared for the same reason: only the second connect should be in the
    // list.
    module->IBDatabase1.connect();
    // The spaces around the heading are deliberate: HeadingLine1 is expected without them.
    exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('HEADING1', ' PROVINCE OF X ')"));
    exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('HEADING2', 'Capitol Site')"));
    module->IBDatabase1.disconnect();
    ini().writeString(QStringLiteral("SAVE"), QStringLiteral("FUNDCODE"), QStringLiteral("200"));
    mainWindow.calls.clear();

    module->IBDatabase1.connect();

    EXPECT_EQ(ini().readString(QStringLiteral("LASTUSER"), QStringLiteral("USERID")),
              QStringLiteral("SYSDBA"));
    EXPECT_EQ(CurrentFundCode, QStringLiteral("200"));
    EXPECT_EQ(CurrentFundName, QStringLiteral("SPECIAL EDUCATION FUND"));
    EXPECT_EQ(HeadingLine1, QStringLiteral("PROVINCE OF X"));
    EXPECT_EQ(HeadingLine2, QStringLiteral("Capitol Site"));
    EXPECT_EQ(mainWindow.calls, QStringList{QStringLiteral("connected %1 SYSDBA 200").arg(dbPath)});
    EXPECT_FALSE(module->xIBTransaction1.active()); // the upgrade committed
}

TEST_F(DataModuleTest, ConnectNamesOnlyTheGeneralAndSpecialEducationFunds) {
    struct Case {
        const char* saved;
        const char* code;
        const char* name;
    } cases[] = {
        {nullptr, "100", "GENERAL FUND"}, // no saved fund: the General Fund
        {"10001", "10001", "GENERAL FUND"},
        {"200", "200", "SPECIAL EDUCATION FUND"},
        {"30001", "30001", "KEPT"}, // a trust fund: the name is left as it was
        {"400", "400", "KEPT"},
    };
    // Each pass ends with a disconnect that saves its fund, so the next pass has to write its own
    // code or delete the key; otherwise it would start from the fund of the pass before.
    for (const auto& c : cases) {
        if (c.saved)
            ini().writeString(QStringLiteral("SAVE"), QStringLiteral("FUNDCODE"),
                              QString::fromLatin1(c.saved));
        else
            ini().deleteKey(QStringLiteral("SAVE"), QStringLiteral("FUNDCODE"));
        // The marker text shows whether connect assigned a name: 10001 replaces it with GENERAL
        // FUND, while 30001 and 400 leave KEPT in place.
        CurrentFundName = QStringLiteral("KEPT");
        module->IBDatabase1.connect();
        EXPECT_EQ(CurrentFundCode, QString::fromLatin1(c.code));
        EXPECT_EQ(CurrentFundName, QString::fromLatin1(c.name)) << c.code;
        module->IBDatabase1.disconnect();
    }
}

TEST_F(DataModuleTest, DisconnectSavesTheCurrentFund) {
    module->IBDatabase1.connect();
    CurrentFundCode = QStringLiteral("30005");
    module->IBDatabase1.disconnect();
    // The section and key are read in lower case although other tests write them in upper case, so
    // the lookup must ignore case.
    EXPECT_EQ(ini().readString(QStringLiteral("save"), QStringLiteral("fundcode")), QStringLiteral("30005"));
    EXPECT_EQ(mainWindow.calls.last(), QStringLiteral("disconnected"));
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(DataModuleTest, ConnectTakesTheDatabaseNameChosenSinceCreation) {
    test::TempDir other;
    const QString otherPath = test::freshDatabase(other, QStringLiteral("other.fdb"));
    // The module already took a database name when it was created, so this passes only if connect
    // reads DBNAME again.
    ini().writeString(QStringLiteral("Database"), QStringLiteral("DBNAME"), otherPath);
    module->IBDatabase1.connect();
    EXPECT_EQ(module->IBDatabase1.databaseName(), otherPath);
}

TEST_F(DataModuleTest, ConfigParamsAreReadTrimmedAndWrittenLiterally) {
    module->IBDatabase1.connect();
    EXPECT_EQ(GetConfigParam(QStringLiteral("MISSING")), QString());

    // Pasted into the SQL text, the quote after O would end the literal and the rest would run as
    // SQL. Getting the same text back shows that it was handled purely as a value.
    const QString tricky = QStringLiteral("O'Brien'); DELETE FROM CONFIG; --");
    db::Transaction tr(module->IBDatabase1);
    tr.start();
    SetConfigParam(tr, QStringLiteral("NOTE"), tricky);
    // The two added spaces must be gone on reading, which makes the result equal to tricky again.
    // The count further down proves that this second write changed the row instead of adding one.
    SetConfigParam(tr, QStringLiteral("NOTE"), tricky + QStringLiteral("  ")); // updates, no second row
    SetConfigParam(tr, QStringLiteral("OTHER"), QStringLiteral("x"));
    tr.commit();

    EXPECT_EQ(GetConfigParam(QStringLiteral("NOTE")), tricky);
    EXPECT_EQ(GetConfigParam(QStringLiteral("OTHER")), QStringLiteral("x"));
    tr.start();
    db::Query q(module->IBDatabase1, tr);
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM CONFIG WHERE PARAMNAME = 'NOTE'"));
    q.open();
    EXPECT_EQ(q.field(0).asInt(), 1);
    tr.commit();
    EXPECT_TRUE(prompts.shown().empty()); // a missing key shows no message
}

TEST_F(DataModuleTest, ConfigParamErrorIsShownAndGivesAnEmptyText) {
    module->IBDatabase1.connect();
    // Without the table the read itself fails, unlike a merely missing name, which gives an empty
    // text and no prompt.
    exec(QStringLiteral("DROP TABLE CONFIG"));
    EXPECT_EQ(GetConfigParam(QStringLiteral("HEADING1")), QString());
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].kind, ui::PromptKind::Error);
    EXPECT_TRUE(prompts.shown()[0].text.contains(QStringLiteral("CONFIG")))
        << prompts.shown()[0].text.toStdString();
}

TEST_F(DataModuleTest, JevNumberSequenceGivesTheNextNumber) {
    module->IBDatabase1.connect();
    db::Transaction tr(module->IBDatabase1);
    tr.start();
    db::Query q(module->IBDatabase1, tr);
    // GEN_ID with step 1 advances the generator and returns the new value. Closing and reopening
    // the query executes it again, so the second result is one higher.
    q.setSql(QStringLiteral("SELECT GEN_ID(JEVNUM_GENR, 1) FROM RDB$DATABASE"));
    q.open();
    const int64_t first = q.field(0).asInt64();
    q.close();
    q.open();
    EXPECT_EQ(q.field(0).asInt64(), first + 1);
    tr.commit();
}

} // namespace

// --- the marker of an unclean end

TEST(SessionMarker, LiesBesideALocalFileOnlyAndTellsASessionThatNeverEnded) {
    test::TempDir dir;
    const QString file = dir.file(QStringLiteral("books.fdb"));
    EXPECT_EQ(SessionMarker::pathFor(file), file + QStringLiteral(".session"));
    // A host prefix or an empty name gives no marker path, and begin() then reports false, as
    // there is no file to find.
    for (const char* server : {"localhost:/data/books.fdb", "server/3051:/data/books.fdb", ""})
        EXPECT_TRUE(SessionMarker::pathFor(QString::fromUtf8(server)).isEmpty()) << server;
    EXPECT_FALSE(SessionMarker::begin(QStringLiteral("localhost:/data/books.fdb")));

    // begin() tells whether a marker was already there and leaves one behind. That is why two
    // calls in a row give false, then true, and why end() makes the next call give false again.
    EXPECT_FALSE(SessionMarker::begin(file)); // the first session
    EXPECT_TRUE(QFile::exists(file + QStringLiteral(".session")));
    EXPECT_TRUE(SessionMarker::begin(file)); // the next, without an end in between
    SessionMarker::end(file);
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".session")));
    EXPECT_FALSE(SessionMarker::begin(file));
}

TEST_F(DataModuleTest, ConnectNotesAnUncleanEndOfTheSessionBeforeAndACleanDisconnectClearsTheMark) {
    const QString marker = dbPath + QStringLiteral(".session");
    module->IBDatabase1.connect();
    EXPECT_FALSE(module->LastSessionEndedUncleanly);
    EXPECT_TRUE(QFile::exists(marker));
    module->IBDatabase1.disconnect();
    EXPECT_FALSE(QFile::exists(marker));

    module->IBDatabase1.connect();
    EXPECT_FALSE(module->LastSessionEndedUncleanly);
    // Destroying the module leaves the marker on disk. The global pointer is cleared too, so it
    // doesn't point at a destroyed object until the new module takes its place.
    module.reset(); // the program ends without a disconnect
    DataModule1 = nullptr;
    EXPECT_TRUE(QFile::exists(marker));
    module = std::make_unique<TDataModule1>();
    DataModule1 = module.get();
    // The login set in SetUp belonged to the destroyed module, so the new one needs it again
    // before it can connect.
    module->IBDatabase1.setLogin(QStringLiteral("SYSDBA"), QString());
    module->IBDatabase1.connect();
    EXPECT_TRUE(module->LastSessionEndedUncleanly);
    // This clean disconnect removes the marker, so the flag describes only the session just before
    // and drops back to false on the next connect.
    module->IBDatabase1.disconnect();
    module->IBDatabase1.connect();
    EXPECT_FALSE(module->LastSessionEndedUncleanly);
}

TEST_F(DataModuleTest, EveryLocalDatabaseOpensWithForcedWritesOn) {
    // Firebird keeps one snapshot of its monitoring tables for a whole transaction, so each call
    // opens a new one to read the current setting.
    const auto forcedWrites = [this] {
        db::Work w(module->IBDatabase1, db::Transaction::Mode::ReadOnly);
        db::Query q(module->IBDatabase1, w.tr());
        q.setSql(QStringLiteral("SELECT MON$FORCED_WRITES FROM MON$DATABASE"));
        q.open();
        const qint64 on = q.field(0).asInt64();
        q.close();
        w.commit();
        return on;
    };
    db::setForcedWrites(db::ServiceLogin{}, dbPath, false); // as a restore or an older tool may leave it
    module->IBDatabase1.connect();
    EXPECT_EQ(forcedWrites(), 1);
    module->IBDatabase1.disconnect();
    module->IBDatabase1.connect(); // already on: stays on
    EXPECT_EQ(forcedWrites(), 1);
}

TEST_F(DataModuleTest, AConfigValueFirstWrittenByTwoWorkstationsAtOnceEndsInOneRow) {
    module->IBDatabase1.connect();
    // The other workstation's first insert of the name is not committed yet when this one writes it.
    db::Database other;
    other.setDatabaseName(module->IBDatabase1.databaseName());
    other.setLogin(QStringLiteral("SYSDBA"), QString());
    other.connect();
    // Two connections are needed, since the conflict arises only between transactions that can't
    // see each other's uncommitted row.
    db::Transaction theirs(other);
    theirs.start();
    SetConfigParam(theirs, QStringLiteral("SHARED"), QStringLiteral("theirs"));

    std::thread mine([&] {
        db::Transaction tr(module->IBDatabase1);
        tr.start();
        SetConfigParam(tr, QStringLiteral("SHARED"), QStringLiteral("mine")); // waits on theirs, then updates
        tr.commit();
    });
    // The pause gives the thread time to reach its write and block on the uncommitted row. On a
    // slow machine it may arrive after the commit; the expected single row is the same then.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The commit must come before the join: the thread waits for this transaction, so joining
    // first would block both for good.
    theirs.commit();
    mine.join();
    EXPECT_EQ(rows(QStringLiteral("SELECT TRIM(PARAMVALUE) FROM CONFIG WHERE PARAMNAME = 'SHARED'")),
              QStringList{QStringLiteral("mine")});
    other.disconnect();
}
