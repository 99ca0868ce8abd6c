// "Clear Database" of the about box.
#include "app/ClearDatabase.h"
#include "app/About.h"
#include "app/HashPasswordCommand.h"
#include "platform/crypto/PasswordHash.h"
#include "tests/app/AppFixture.h"

#include <QLabel>

using namespace vantor;
using namespace vantor::test;

namespace {

// Contains lower-case letters, so that toUpper() gives a different text for the checks on case.
const QString kPassword = QStringLiteral("c1ear-Me#now");

TEST(ClearDatabaseList, SixtyTablesInOrderAllPlainNames) {
    const QStringList& tables = ClearDatabaseTables();
    ASSERT_EQ(tables.size(), 60);
    EXPECT_EQ(tables.first(), QStringLiteral("ADVICED"));
    EXPECT_EQ(tables.last(), QStringLiteral("USERS"));
    // Comparing the list with its own sorted copy makes a table inserted out of alphabetical order
    // fail here; a table added or removed also needs the size above changed.
    QStringList sorted = tables;
    sorted.sort();
    EXPECT_EQ(sorted, tables);
}

// Two tables of the clearing list get a row each, and CONFIG, which is not on the list, gets one
// as a control: after a clearing the first two must count 0 and CONFIG still 1.
class ClearDatabaseTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        connect();
        exec(QStringLiteral("INSERT INTO CHECKPURPOSE (PURPOSE) VALUES ('Salaries')"));
        exec(QStringLiteral("INSERT INTO JEVH (JEVNUM, FUNDCODE) VALUES ('100-1', '100')"));
        setConfig(QStringLiteral("HEADING1"), QStringLiteral("PROVINCE"));
    }
    // The name is joined into the text because SQL takes no bound parameter for a table name. A
    // select without rows would count as 0.
    int count(const QString& table) {
        return column(QStringLiteral("SELECT COUNT(*) FROM ") + table).value(0).toInt();
    }
};

TEST_F(ClearDatabaseTest, PasswordComesFromTheDeploymentSettingOnly) {
    EXPECT_FALSE(ClearDatabaseEnabled());
    // Without a setting the feature is off, and an empty entry must not match the absent password.
    EXPECT_FALSE(ClearDatabasePasswordMatches(QString()));
    EXPECT_FALSE(ClearDatabasePasswordMatches(QStringLiteral("Qv7#mR2pZx!k9W")));

    ini().writeString(QStringLiteral("DEPLOYMENT"), QStringLiteral("ClearDatabasePassword"), kPassword);
    EXPECT_TRUE(ClearDatabaseEnabled());
    EXPECT_TRUE(ClearDatabasePasswordMatches(kPassword));
    EXPECT_FALSE(ClearDatabasePasswordMatches(kPassword.toUpper()));
    // The typed text is compared untrimmed, so one trailing blank is enough to fail.
    EXPECT_FALSE(ClearDatabasePasswordMatches(kPassword + QLatin1Char(' ')));

    // The setting may hold the password's hash instead, as `vantor --hash-password` prints it.
    ini().writeString(QStringLiteral("DEPLOYMENT"), QStringLiteral("ClearDatabasePassword"),
                      crypto::PasswordHash::hash(kPassword, crypto::PasswordHash::kMinIterations));
    EXPECT_TRUE(ClearDatabaseEnabled());
    EXPECT_TRUE(ClearDatabasePasswordMatches(kPassword));
    EXPECT_FALSE(ClearDatabasePasswordMatches(kPassword.toUpper()));
}

// The input ends its first line with CR LF and has a second line. The hash verifies against the
// bare password only if the line end is stripped and the rest is ignored.
TEST(HashPasswordCommand, PrintsAHashOfTheFirstLineThatTheSettingsAccept) {
    QString input = kPassword + QStringLiteral("\r\nnext line\n");
    QString output;
    QString errors;
    QTextStream in(&input, QIODevice::ReadOnly);
    QTextStream out(&output);
    QTextStream err(&errors);
    EXPECT_EQ(HashPasswordCommand(in, out, err), 0);
    ASSERT_TRUE(output.endsWith(QLatin1Char('\n')));
    const QString hash = output.trimmed();
    EXPECT_TRUE(crypto::PasswordHash::isHash(hash)) << hash.toStdString();
    EXPECT_TRUE(crypto::PasswordHash::verify(kPassword, hash));
    EXPECT_FALSE(output.contains(kPassword));
    EXPECT_TRUE(errors.isEmpty());

    QString empty = QStringLiteral("\n");
    QTextStream emptyIn(&empty, QIODevice::ReadOnly);
    // The out stream still writes into this string, so the first hash has to go before the check
    // that a refused input prints nothing there.
    output.clear();
    // An empty first line gives exit code 1 and a message on the error stream alone, so a script
    // reading the output does not take up a hash of nothing.
    EXPECT_EQ(HashPasswordCommand(emptyIn, out, err), 1);
    EXPECT_TRUE(output.isEmpty());
    EXPECT_FALSE(errors.isEmpty());
}

TEST_F(ClearDatabaseTest, EmptiesTheListedTablesTheDatabaseHasAndSkipsTheRest) {
    // The lambda confines this Work to the one query, so it is gone before the clearing starts its
    // own transaction.
    const QStringList userTables = [&] {
        db::Work work(module->IBDatabase1);
        return UserTables(work.tr());
    }();
    ASSERT_TRUE(userTables.contains(QStringLiteral("JEVH")));

    db::Transaction tr(module->IBDatabase1);
    // Of the six entries two are cleared. The empty one, the unknown table and the name with more
    // SQL behind it match no table; CONFIG exists but is not on the program's list. The padded
    // name is trimmed, and the result gives it without its blanks, in the order asked for.
    const QStringList cleared =
        ClearDatabase(tr, {QStringLiteral("JEVH"), QStringLiteral(""), QStringLiteral("NOSUCHTABLE"),
                           QStringLiteral("CONFIG"), QStringLiteral("CHECKPURPOSE; DROP TABLE JEVD"),
                           QStringLiteral("  CHECKPURPOSE  ")});
    EXPECT_EQ(cleared, (QStringList{QStringLiteral("JEVH"), QStringLiteral("CHECKPURPOSE")}));
    EXPECT_EQ(count(QStringLiteral("JEVH")), 0);
    EXPECT_EQ(count(QStringLiteral("CHECKPURPOSE")), 0);
    EXPECT_EQ(count(QStringLiteral("CONFIG")), 1); // not a table of the list
    // ClearDatabase ends the transaction it is handed, also when it has skipped entries.
    EXPECT_FALSE(tr.active());
}

TEST_F(ClearDatabaseTest, TheWholeListRunsWhereTheDatabaseLacksSomeOfItsTables) {
    QStringList expected;
    {
        db::Work work(module->IBDatabase1);
        const QStringList userTables = UserTables(work.tr());
        // Walks the program's list and not the database's tables, because the result is compared
        // in list order.
        for (const QString& name : ClearDatabaseTables())
            if (userTables.contains(name)) expected << name;
    }
    ASSERT_LT(expected.size(), ClearDatabaseTables().size()); // the schema lacks some of the listed tables

    db::Transaction tr(module->IBDatabase1);
    EXPECT_EQ(ClearDatabase(tr, ClearDatabaseTables()), expected);
    EXPECT_EQ(count(QStringLiteral("JEVH")), 0);
    EXPECT_EQ(count(QStringLiteral("CHECKPURPOSE")), 0);
    EXPECT_EQ(count(QStringLiteral("CONFIG")), 1);
}

// Starts connected but without the login dialog, with one purpose row whose survival or loss shows
// whether a clearing ran.
class AboutClearTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        connect();
        exec(QStringLiteral("INSERT INTO CHECKPURPOSE (PURPOSE) VALUES ('Salaries')"));
        frmAbout = new TfrmAbout;
        frmAbout->show();
    }
    // The double click on this label is what reveals SpeedButton1, provided that the password
    // setting exists and the database is connected.
    void doubleClickAddress() { QTest::mouseDClick(frmAbout->Label5, Qt::LeftButton); }
    int purposes() { return column(QStringLiteral("SELECT COUNT(*) FROM CHECKPURPOSE")).value(0).toInt(); }
};

TEST_F(AboutClearTest, WithoutTheSettingTheButtonStaysHidden) {
    doubleClickAddress();
    EXPECT_TRUE(frmAbout->isVisible()); // the double click did not close the box either
    EXPECT_TRUE(frmAbout->SpeedButton1->isHidden());
}

TEST_F(AboutClearTest, WhileLoggedOutTheButtonStaysHidden) {
    // With the setting in place, the missing connection is the one condition left that can keep
    // the button hidden.
    ini().writeString(QStringLiteral("DEPLOYMENT"), QStringLiteral("ClearDatabasePassword"), kPassword);
    module->IBDatabase1.disconnect();
    doubleClickAddress();
    EXPECT_TRUE(frmAbout->SpeedButton1->isHidden());
}

TEST_F(AboutClearTest, AWrongPasswordIsRefusedAndTheRightOneClears) {
    ini().writeString(QStringLiteral("DEPLOYMENT"), QStringLiteral("ClearDatabasePassword"), kPassword);
    doubleClickAddress();
    ASSERT_FALSE(frmAbout->SpeedButton1->isHidden());

    prompts.answerPassword(QStringLiteral("wrong"));
    frmAbout->SpeedButton1->click();
    // The texts come in order of appearance: the password prompt first, then the refusal.
    EXPECT_EQ(prompts.texts(),
              (QStringList{QStringLiteral("Clear Database"), QStringLiteral("Incorrect password.")}));
    EXPECT_EQ(prompts.shown()[0].title, QStringLiteral("Password"));
    EXPECT_EQ(purposes(), 1);

    // Emptied between attempts, so that the later comparison sees the texts of the last attempt
    // only.
    prompts.clearShown();
    // No password at all, as opposed to a wrong one, must also leave the rows alone.
    prompts.answerPassword(std::nullopt);
    frmAbout->SpeedButton1->click();
    EXPECT_EQ(purposes(), 1);

    prompts.clearShown();
    prompts.answerPassword(kPassword);
    frmAbout->SpeedButton1->click();
    EXPECT_EQ(prompts.texts(),
              (QStringList{QStringLiteral("Clear Database"), QStringLiteral("Database cleared.")}));
    EXPECT_EQ(purposes(), 0);
    EXPECT_TRUE(frmAbout->BitBtn1->isEnabled());
}

} // namespace
