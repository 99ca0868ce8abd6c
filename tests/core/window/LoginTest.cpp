/*
 * Checks logging in at two levels: LoginToDatabase called directly, and the modal login dialog
 * driven with keys and clicks. Both end in the same shared state, which the tests read back: the
 * module's connection, the current user and fund globals, the CONFIG table and the INI file. The
 * INI must be written before the dialog is shown, because showing it picks the page, the user ID
 * and the focus from there. Error messages are collected by the fixture's prompts rather than
 * displayed, so a test can count and read them afterwards.
 */
#include "core/window/Login.h"
#include "core/ColumnWidths.h"
#include "core/LoginSteps.h"
#include "core/SharedRoutines.h"
#include "tests/core/LoginFixture.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

using namespace vantor;
using ui::PromptKind;

namespace {

// Starts each test logged out and adds a login dialog that is built on first use. Tests that call
// LoginToDatabase directly do not create one.
class LoginTest : public test::LoggedOutFixture {
protected:
    void TearDown() override {
        // The dialog is destroyed while the base fixture is still set up; left to the member's own
        // destructor, it would outlive the base TearDown.
        dialog.reset();
        LoggedOutFixture::TearDown();
    }

    // Built on the first call and then kept, so the INI and the globals can be prepared first, and
    // a test can look at the same dialog after it has closed or show it again.
    TdlgLogin& dlg() {
        if (!dialog) dialog = std::make_unique<TdlgLogin>();
        return *dialog;
    }
    // Shows the dialog modally (its show handler runs) and lets `drive` act on it like a user.
    int showLogin(std::function<void(TdlgLogin&)> drive) {
        // The Rejected returned here counts only if `drive` left the dialog open. When a click on
        // OK logs in, the dialog has already accepted and exec() returns Accepted.
        prompts.answerModal([&](QDialog&) {
            drive(dlg());
            return int(QDialog::Rejected);
        });
        return ui::prompts().exec(dlg());
    }
    // Reads the stored password back by undoing its storage form: Base64 text to bytes, then
    // DecryptString, then UTF-8. With no row or several it returns a text such as "<0 rows>", so a
    // comparison with the password also proves that exactly one row exists and a failure shows the
    // count.
    QString backupPassword() {
        const QStringList values = configValues(QStringLiteral("BACKUPHASHXE4"));
        if (values.size() != 1) return QStringLiteral("<%1 rows>").arg(values.size());
        return QString::fromUtf8(DecryptString(QByteArray::fromBase64(values[0].toLatin1())));
    }

    std::unique_ptr<TdlgLogin> dialog;
};

// ---- the OK sequence without the dialog -------------------------------------------------------------------

TEST_F(LoginTest, SysdbaInLowerCaseIsUpperCasedAndStoresTheEncipheredPassword) {
    // The user ID is given in lower case and must reach both the session's CurrentUserID and the
    // connection's user name in upper case.
    const LoginOutcome outcome =
        LoginToDatabase(*module, QStringLiteral("sysdba"), QStringLiteral("Pa55 word"));

    ASSERT_TRUE(outcome.connected) << outcome.connectError.toStdString();
    EXPECT_TRUE(outcome.settingsError.isEmpty()) << outcome.settingsError.toStdString();
    EXPECT_EQ(CurrentUserID, QStringLiteral("SYSDBA"));
    EXPECT_EQ(module->IBDatabase1.userName(), QStringLiteral("SYSDBA"));
    // value(0) yields an empty string when there is no row, which would pass the inequality below
    // by itself. The backupPassword() check after it catches that case, as it would then return
    // "<0 rows>".
    const QString stored = configValues(QStringLiteral("BACKUPHASHXE4")).value(0);
    EXPECT_NE(stored, QStringLiteral("Pa55 word"));
    EXPECT_EQ(backupPassword(), QStringLiteral("Pa55 word"));
}

TEST_F(LoginTest, FirstSysdbaLoginInsertsTheBackupPasswordAndTheNextUpdatesIt) {
    ASSERT_TRUE(LoginToDatabase(*module, QStringLiteral("SYSDBA"), QStringLiteral("first")).connected);
    EXPECT_EQ(backupPassword(), QStringLiteral("first"));

    // Closes the first session so that the second login makes a connection of its own and goes
    // through the storing step again, this time with a row already present.
    module->IBDatabase1.disconnect();
    ASSERT_TRUE(LoginToDatabase(*module, QStringLiteral("SYSDBA"), QStringLiteral("second")).connected);
    EXPECT_EQ(backupPassword(), QStringLiteral("second")); // one row, updated
}

TEST_F(LoginTest, WithoutACipherKeyNothingIsStored) {
    // An empty key is a valid state: the login succeeds and reports no settings error, but the
    // password is left out of CONFIG altogether instead of being stored in some other form.
    CipherKey.clear();
    const LoginOutcome outcome = LoginToDatabase(*module, QStringLiteral("SYSDBA"), QStringLiteral("secret"));
    EXPECT_TRUE(outcome.connected);
    EXPECT_TRUE(outcome.settingsError.isEmpty());
    EXPECT_TRUE(configValues(QStringLiteral("BACKUPHASHXE4")).isEmpty());
}

// Spaces around the value are ignored but its case is not: " YES " switches protection on, while
// "yes" and "Yes" leave it off, as does a missing row.
TEST_F(LoginTest, ExcelProtectIsOnExactlyForYes) {
    struct Case {
        const char* stored; // nullptr: no row
        bool expected;
    } cases[] = {{" YES ", true}, {"YES", true}, {"yes", false},
                 {"Yes", false},  {"NO", false}, {nullptr, false}};
    for (const Case& c : cases) {
        // Removes the row of the previous case, so that the nullptr case really runs without one
        // and the others have a single value to read.
        exec(QStringLiteral("DELETE FROM CONFIG WHERE PARAMNAME = 'EXCELPROTECT'"));
        if (c.stored)
            exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('EXCELPROTECT', ?)"),
                 {QString::fromLatin1(c.stored)});
        // Starts from the opposite of the expected value. For "YES" the flag is false beforehand,
        // so a login that did not set it at all would fail the check; the same holds for switching
        // it off.
        ExcelProtect = !c.expected;
        ASSERT_TRUE(LoginToDatabase(*module, QStringLiteral("SYSDBA"), {}).connected);
        EXPECT_EQ(ExcelProtect, c.expected) << (c.stored ? c.stored : "(no row)");
        // The next round has to log in afresh, since the flag is read during the login.
        module->IBDatabase1.disconnect();
    }
}

TEST_F(LoginTest, LoginMakesTheGeneralFundCurrentWhateverFundWasSaved) {
    // Leaves traces of another fund in the INI and in two globals. The login must replace the
    // code, the name and the subsidiary table together; a mix such as code 100 with CHARTSUB30001
    // would pair one fund with another's accounts.
    ini().writeString(QStringLiteral("SAVE"), QStringLiteral("FUNDCODE"), QStringLiteral("30001"));
    CurrentFundName = QStringLiteral("SOME TRUST FUND");
    SubsidiaryTable = QStringLiteral("CHARTSUB30001");

    ASSERT_TRUE(LoginToDatabase(*module, QStringLiteral("SYSDBA"), {}).connected);

    EXPECT_EQ(CurrentFundCode, QStringLiteral("100"));
    EXPECT_EQ(CurrentFundName, QStringLiteral("GENERAL FUND"));
    EXPECT_EQ(SubsidiaryTable, QStringLiteral("CHARTSUB100"));
}

TEST_F(LoginTest, FailingConnectCarriesFirebirdsMessageAndLeavesTheConnectionClosed) {
    // This file is not created, so the connect itself fails. The failure comes back in the
    // outcome, and connectError names the file that could not be opened.
    ini().writeString(QStringLiteral("DATABASE"), QStringLiteral("dbname"),
                      dir.file(QStringLiteral("none.fdb")));
    const LoginOutcome outcome = LoginToDatabase(*module, QStringLiteral("SYSDBA"), {});
    EXPECT_FALSE(outcome.connected);
    EXPECT_TRUE(outcome.connectError.contains(QStringLiteral("none.fdb")))
        << outcome.connectError.toStdString();
    EXPECT_FALSE(module->IBDatabase1.connected());
}

TEST_F(LoginTest, ThePasswordNeverReachesTheIniFile) {
    ASSERT_TRUE(
        LoginToDatabase(*module, QStringLiteral("SYSDBA"), QStringLiteral("Xq9-unique-pw")).connected);
    // Ends the session before the file is read as raw bytes, past the INI class, so that the
    // password would be found under whatever key it had been written.
    module->IBDatabase1.disconnect();
    QFile file(ini().path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Finding the user ID shows that the text read is the real, filled INI; without this check an
    // empty file would pass the next one. The password is an unusual string so that it cannot
    // match something else by chance.
    EXPECT_TRUE(text.contains("SYSDBA"));
    EXPECT_FALSE(text.contains("Xq9-unique-pw"));
}

// A colon alone does not make a server name: "/odd:name/books.fdb" starts with a slash and is a
// local path. Nor does a slash before the colon rule one out, since "host/3051:/data/books.fdb"
// carries a port after the host.
TEST(DatabaseNames, ServerNamesAreHostColonPath) {
    struct Case {
        const char* name;
        bool server;
    } cases[] = {
        {"/data/books.fdb", false},          {"books.fdb", false},
        {"data/books.fdb", false},           {"/odd:name/books.fdb", false},
        {"localhost:/data/books.fdb", true}, {"server:books", true},
        {"host/3051:/data/books.fdb", true}, {"inet://host/data/books.fdb", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsServerDatabaseName(QString::fromLatin1(c.name)), c.server) << c.name;
}

// ---- the dialog
// ---------------------------------------------------------------------------------------------

TEST_F(LoginTest, OkConnectsAndAcceptsWithTheSessionSetUp) {
    // With a last user saved, the dialog fills in the user ID and puts the focus on the password.
    ini().writeString(QStringLiteral("LASTUSER"), QStringLiteral("USERID"), QStringLiteral("SYSDBA"));
    const int result = showLogin([](TdlgLogin& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Login "));
        EXPECT_EQ(d.PageControl1->currentWidget(), d.tsLogin);
        EXPECT_EQ(d.edtUserID->text(), QStringLiteral("SYSDBA"));
        EXPECT_EQ(d.focusWidget(), d.edtPassword); // the last user is filled in: the password is next
        // The field already holds SYSDBA, so it is emptied first; otherwise the typed letters
        // would be added to that text. They are typed in lower case to show that the field itself
        // changes them to capitals.
        d.edtUserID->clear();
        QTest::keyClicks(d.edtUserID, QStringLiteral("sysdba"));
        EXPECT_EQ(d.edtUserID->text(), QStringLiteral("SYSDBA"));
        QTest::keyClicks(d.edtPassword, QStringLiteral("pw"));
        d.OKBtn->click();
    });

    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(module->IBDatabase1.connected());
    EXPECT_EQ(CurrentUserID, QStringLiteral("SYSDBA"));
    EXPECT_EQ(CurrentFundCode, QStringLiteral("100"));
    EXPECT_EQ(CurrentFundName, QStringLiteral("GENERAL FUND"));
    EXPECT_EQ(SubsidiaryTable, QStringLiteral("CHARTSUB100"));
    // The dialog object still exists after closing, so its password field has to be emptied by the
    // login.
    EXPECT_TRUE(dlg().edtPassword->text().isEmpty());
    EXPECT_EQ(prompts.texts(PromptKind::Error), QStringList{});
}

TEST_F(LoginTest, TheUserIdTakesAtMostTheWidthVouchersStoreItIn) {
    const int width = ColumnWidth(QStringLiteral("JEVH"), QStringLiteral("USERID"));
    // A width of 0 would make the expected text below empty and the comparison meaningless, so the
    // test stops here if the column's width was not found.
    ASSERT_GT(width, 0);
    showLogin([width](TdlgLogin& d) {
        d.edtUserID->clear();
        // Types five characters for every one that fits, so the limit is passed whatever the width
        // is. With a width of 8, 40 letters are typed and "CLERKCLE" must remain.
        QTest::keyClicks(d.edtUserID, QStringLiteral("clerk").repeated(width));
        EXPECT_EQ(d.edtUserID->text(), QStringLiteral("CLERK").repeated(width).left(width));
        d.CancelBtn->click();
    });
}

TEST_F(LoginTest, FailingConnectShowsTheErrorAndKeepsTheDialogOpen) {
    // A file that exists but is no database: the name passes the dialog's check, the connect fails.
    const QString bogus = dir.file(QStringLiteral("bogus.fdb"));
    QFile f(bogus);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    ini().writeString(QStringLiteral("DATABASE"), QStringLiteral("dbname"), bogus);

    // Has to be noted inside the handler, right after the click: once showLogin() returns, the
    // handler's Rejected has closed the dialog and isVisible() says nothing about the failed
    // login.
    bool stillOpen = false;
    const int result = showLogin([&](TdlgLogin& d) {
        QTest::keyClicks(d.edtUserID, QStringLiteral("SYSDBA"));
        d.OKBtn->click();
        stillOpen = d.isVisible();
    });

    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(module->IBDatabase1.connected());
    const QStringList errors = prompts.texts(PromptKind::Error);
    // Exactly one message, so the failure is reported once, and it names the file that would not
    // open.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("bogus.fdb"))) << errors[0].toStdString();
}

TEST_F(LoginTest, ServerRefusesAWrongPasswordWithItsMessage) {
    const QString host = qEnvironmentVariable("VANTOR_TEST_SERVER");
    const QString password = qEnvironmentVariable("VANTOR_TEST_SERVER_PASSWORD");
    // Needs a running Firebird server, so the test is skipped unless both the host and the SYSDBA
    // password are given in the environment.
    if (host.isEmpty() || password.isEmpty())
        GTEST_SKIP() << "VANTOR_TEST_SERVER and VANTOR_TEST_SERVER_PASSWORD are not set";
    // The server gets a file of its own: one the embedded engine has had open is not shared with it.
    const QString served = dir.file(QStringLiteral("served.fdb"));
    db::Database::create(served);
    // Host, colon and path make this a server name by IsServerDatabaseName, so the dialog goes to
    // the login page without looking for a file.
    ini().writeString(QStringLiteral("DATABASE"), QStringLiteral("dbname"), host + QLatin1Char(':') + served);

    const int result = showLogin([&](TdlgLogin& d) {
        EXPECT_EQ(d.PageControl1->currentWidget(), d.tsLogin); // a server's name is not checked here
        QTest::keyClicks(d.edtUserID, QStringLiteral("SYSDBA"));
        // Adding to the real password makes one that is certain to differ from it, whatever the
        // environment holds.
        QTest::keyClicks(d.edtPassword, password + QStringLiteral("-wrong"));
        d.OKBtn->click();
        EXPECT_TRUE(d.isVisible());
    });

    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(module->IBDatabase1.connected());
    ASSERT_EQ(prompts.texts(PromptKind::Error).size(), 1);
    EXPECT_FALSE(prompts.texts(PromptKind::Error)[0].isEmpty());
    // The password typed begins with the real one, so this single check covers both: a message
    // quoting either would contain it.
    EXPECT_FALSE(prompts.texts(PromptKind::Error)[0].contains(password));
}

TEST_F(LoginTest, AFailureAfterTheConnectIsShownAndTheLoginGoesOn) {
    // A user without rights on CONFIG: the embedded engine lets the user in, the settings cannot be read.
    const int result = showLogin([](TdlgLogin& d) {
        QTest::keyClicks(d.edtUserID, QStringLiteral("clerk"));
        d.OKBtn->click();
    });
    // A settings failure does not undo the connection: the dialog still accepts, the user is
    // current and the fund is set. Only what comes from CONFIG falls back, leaving ExcelProtect
    // off.
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(module->IBDatabase1.connected());
    EXPECT_EQ(CurrentUserID, QStringLiteral("CLERK"));
    EXPECT_FALSE(ExcelProtect);
    EXPECT_EQ(SubsidiaryTable, QStringLiteral("CHARTSUB100"));
    const QStringList errors = prompts.texts(PromptKind::Error);
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_TRUE(errors.last().contains(QStringLiteral("CONFIG"))) << errors.last().toStdString();
    // The failed read must not leave its transaction open, since the session goes on with this
    // module.
    EXPECT_FALSE(module->xIBTransaction1.active());
}

TEST_F(LoginTest, CancelLeavesTheProgramLoggedOut) {
    const int result = showLogin([](TdlgLogin& d) {
        QTest::keyClicks(d.edtUserID, QStringLiteral("SYSDBA"));
        d.CancelBtn->click();
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(module->IBDatabase1.connected());
    // The typed user ID stays in the dialog; the session's user is set by logging in, not by
    // typing.
    EXPECT_TRUE(CurrentUserID.isEmpty());
}

TEST_F(LoginTest, BadDatabaseNamesShowTheDatabaseNamePage) {
    // An empty name and a name whose file is not there lead to the same page but to different
    // status texts.
    struct Case {
        QString dbname;
        QString status;
    } cases[] = {
        {QString(), QStringLiteral("Missing database name.")},
        {dir.file(QStringLiteral("missing.fdb")), QStringLiteral("Incorrect database name.")},
    };
    // The same dialog is shown for both cases, so this also proves that the name is checked again
    // at each showing and not just when the dialog is built.
    for (const Case& c : cases) {
        ini().writeString(QStringLiteral("DATABASE"), QStringLiteral("dbname"), c.dbname);
        showLogin([&](TdlgLogin& d) {
            EXPECT_EQ(d.PageControl1->currentWidget(), d.tsDBName);
            EXPECT_TRUE(d.StatusBar1->isVisible());
            EXPECT_EQ(d.StatusText(), c.status);
            EXPECT_EQ(d.Label4->text(),
                      QStringLiteral("The program cannot continue because the database name"));
            EXPECT_EQ(d.Label3->text(),
                      QStringLiteral("is incorrect. Enter the database name and click OK."));
        });
    }
}

TEST_F(LoginTest, DatabaseNamePageAcceptsOnlyAnExistingFile) {
    // An empty name brings up the database name page, where this test begins.
    ini().writeString(QStringLiteral("DATABASE"), QStringLiteral("dbname"), QString());
    showLogin([&](TdlgLogin& d) {
        const QString wrong = dir.file(QStringLiteral("wrong.fdb"));
        d.edtDBName->setText(wrong);
        // A refused name gives both an error message and the status text, and leaves the focus in
        // the name field so that it can be corrected at once.
        d.Button1->click();
        EXPECT_EQ(prompts.texts(PromptKind::Error), QStringList{QStringLiteral("Database does not exist.")});
        EXPECT_EQ(d.StatusText(), QStringLiteral("Incorrect database name."));
        EXPECT_EQ(d.PageControl1->currentWidget(), d.tsDBName);
        EXPECT_EQ(d.focusWidget(), d.edtDBName);

        d.edtDBName->setText(dbPath);
        // Accepting the name clears the status, returns to the login page and saves the name to
        // the INI, which is read back after the dialog has closed.
        d.Button1->click();
        EXPECT_EQ(d.PageControl1->currentWidget(), d.tsLogin);
        EXPECT_TRUE(d.StatusText().isEmpty());
        EXPECT_EQ(d.focusWidget(), d.edtUserID);
        EXPECT_EQ(d.Image3->toolTip(), dbPath);
    });
    EXPECT_EQ(ini().readString(QStringLiteral("DATABASE"), QStringLiteral("dbname")), dbPath);
}

// Enter in the password field logs in once both fields are filled. A missing user ID sends the
// focus back there, and a missing password keeps it where it is. Return and the keypad's Enter are
// both tried.
TEST_F(LoginTest, EnterMovesThroughTheFieldsAndFinallyLogsIn) {
    const int result = showLogin([](TdlgLogin& d) {
        EXPECT_EQ(d.focusWidget(), d.edtUserID);        // no last user
        QTest::keyClick(d.edtPassword, Qt::Key_Return); // no user ID yet: back to the user ID
        EXPECT_EQ(d.focusWidget(), d.edtUserID);
        QTest::keyClicks(d.edtUserID, QStringLiteral("sysdba"));
        QTest::keyClick(d.edtUserID, Qt::Key_Return);
        EXPECT_EQ(d.focusWidget(), d.edtPassword);
        QTest::keyClick(d.edtPassword, Qt::Key_Enter); // no password: stays
        EXPECT_EQ(d.focusWidget(), d.edtPassword);
        EXPECT_TRUE(d.isVisible());
        QTest::keyClicks(d.edtPassword, QStringLiteral("pw"));
        QTest::keyClick(d.edtPassword, Qt::Key_Return);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(CurrentUserID, QStringLiteral("SYSDBA"));
}

TEST_F(LoginTest, CapsLockWarningFollowsTheKeyboardAndBlinks) {
    // The fixture's flag stands for the keyboard's state. The key events sent below do not change
    // it; they just make the dialog look at it again, so it is set before each key.
    capsLock = true;
    showLogin([&](TdlgLogin& d) {
        EXPECT_EQ(d.Label12->text(), QStringLiteral("Password is case-sensitive. CAPS LOCK is on."));
        EXPECT_TRUE(d.Timer2->isActive());

        // The timer's handler is called directly, so the test does not wait for real time. Each
        // call flips the label and sets how long the new state lasts: 1000 ms shown, 200 ms
        // hidden.
        d.Timer2Timer(); // shown a second: now hidden for a fifth of one
        EXPECT_TRUE(d.Label12->isHidden());
        EXPECT_EQ(d.Timer2->interval(), 200);
        d.Timer2Timer();
        EXPECT_FALSE(d.Label12->isHidden());
        EXPECT_EQ(d.Timer2->interval(), 1000);

        capsLock = false;
        QTest::keyClick(d.edtPassword, Qt::Key_CapsLock); // any key release looks again
        EXPECT_TRUE(d.Label12->text().isEmpty());
        EXPECT_FALSE(d.Timer2->isActive());

        capsLock = true;
        QTest::keyClick(d.edtPassword, Qt::Key_A);
        EXPECT_FALSE(d.Label12->text().isEmpty());
        EXPECT_TRUE(d.Timer2->isActive());
    });
}

TEST_F(LoginTest, EditsTurnYellowWhileTheyHaveTheFocus) {
    showLogin([](TdlgLogin& d) {
        // Qt gives the keyboard focus to widgets of the active window. Without this, setFocus()
        // would merely note the wish and the focus events that change the colour might not arrive.
        QApplication::setActiveWindow(&d);
        d.edtUserID->setFocus();
        EXPECT_EQ(d.edtUserID->palette().color(QPalette::Base), QColor(Qt::yellow));
        d.edtPassword->setFocus();
        EXPECT_EQ(d.edtPassword->palette().color(QPalette::Base), QColor(Qt::yellow));
        // A field that loses the focus takes the window's own background colour, not the usual
        // white of an edit.
        EXPECT_EQ(d.edtUserID->palette().color(QPalette::Base), d.palette().color(QPalette::Window));
    });
}

TEST_F(LoginTest, ShowFillsTheHeadingsAndTheVersion) {
    HeadingLine1 = QStringLiteral("PROVINCE OF X");
    HeadingLine2 = QStringLiteral("Capitol Site");
    showLogin([](TdlgLogin& d) {
        // Each heading line goes to two labels, and both copies must be filled.
        for (QLabel* l : {d.Label16, d.Label21})
            EXPECT_EQ(l->text(), QStringLiteral("PROVINCE OF X"));
        for (QLabel* l : {d.Label19, d.Label20})
            EXPECT_EQ(l->text(), QStringLiteral("Capitol Site"));
        // The expected text is built from the same version object, so the test need not change
        // with a new version number.
        const TAppVersion v;
        EXPECT_EQ(d.lblVersion->text(), QStringLiteral("Version %1 %2").arg(v.Version()).arg(v.Build()));
        // The label is hidden yet still gets its text.
        EXPECT_TRUE(d.lblAppName->isHidden());
        EXPECT_FALSE(d.lblAppName->text().isEmpty());
    });
}

TEST_F(LoginTest, ThePictureChoosesTheDatabase) {
    ini().writeString(QStringLiteral("DATABASE"), QStringLiteral("localdb"),
                      QStringLiteral("/srv/books/local.fdb"));
    ini().writeString(QStringLiteral("DATABASE"), QStringLiteral("serverdb"),
                      QStringLiteral("acct:/srv/books.fdb"));
    const auto dbname = [] { return ini().readString(QStringLiteral("DATABASE"), QStringLiteral("dbname")); };
    showLogin([&](TdlgLogin& d) {
        EXPECT_EQ(d.Image3->toolTip(), dbPath);
        // Answers are used up in the order they are queued: the first double click gets the chosen
        // file, the second gets nullopt, which stands for a cancelled file dialog.
        prompts.answerOpenFile(QStringLiteral("/srv/books/chosen.fdb"));
        prompts.answerOpenFile(std::nullopt);
        QTest::mouseDClick(d.Image3, Qt::LeftButton);
        EXPECT_EQ(dbname(), QStringLiteral("/srv/books/chosen.fdb"));
        QTest::mouseDClick(d.Image3, Qt::LeftButton); // cancelled: the name stays
        EXPECT_EQ(dbname(), QStringLiteral("/srv/books/chosen.fdb"));

        QList<QAction*> items = d.PopupMenu1->actions();
        ASSERT_EQ(items.size(), 2);
        EXPECT_EQ(items[0]->text(), QStringLiteral("Local Database"));
        EXPECT_EQ(items[1]->text(), QStringLiteral("Server"));
        // A menu item copies its own INI entry, serverdb or localdb, into dbname, the entry the
        // login connects with. The picture's tool tip follows the change.
        items[1]->trigger();
        EXPECT_EQ(dbname(), QStringLiteral("acct:/srv/books.fdb"));
        items[0]->trigger();
        EXPECT_EQ(dbname(), QStringLiteral("/srv/books/local.fdb"));
        EXPECT_EQ(d.Image3->toolTip(), QStringLiteral("/srv/books/local.fdb"));
    });
    const auto& shown = prompts.shown();
    // Entry 0 is the login dialog itself, so entry 1 is the file dialog of the first double click,
    // opened while dbname still held dbPath.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[1].kind, PromptKind::OpenFile);
    EXPECT_EQ(shown[1].text, QStringLiteral("Firebird database (*.gdb *.fdb)"));
    EXPECT_EQ(shown[1].detail, dbPath); // the dialog opens on the database in use
}

} // namespace
