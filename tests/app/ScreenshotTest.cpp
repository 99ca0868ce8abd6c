// Pictures of the windows for reviewers: runs only when VANTOR_SCREENSHOTS names a folder, e.g.
//     VANTOR_SCREENSHOTS=build/screenshots QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24"
//         build/bin/test_app --gtest_filter='Screenshots.*'
// (one command line)// and writes main.png (logged in), login.png, lookup.png and about.png there.
#include "tests/support/gui/Screenshot.h"
#include "app/About.h"
#include "app/Main.h"
#include "core/window/Login.h"
#include "core/window/Lookup.h"
#include "tests/app/AppFixture.h"

#include <QLabel>

using namespace vantor;
using namespace vantor::test;

namespace {

// Drives the main, login, lookup and about windows through one session and saves a picture of
// each. The steps depend on each other: headings are stored before the login, the login picture
// needs the logout before it, and the lookup needs a new connection and some accounts to list.
class Screenshots : public WindowTest {
protected:
    // The skip comes before the base SetUp, so an ordinary run does none of the window fixture's
    // work.
    void SetUp() override {
        VANTOR_SKIP_WITHOUT_SCREENSHOTS();
        WindowTest::SetUp();
    }
};

TEST_F(Screenshots, Windows) {
    // The headings go in while the module's own connection is still closed, so they are there when
    // the login opens it.
    execElsewhere(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('HEADING1', ?)"),
                  QStringLiteral("PROVINCE OF SAMPLE"));
    execElsewhere(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('HEADING2', ?)"),
                  QStringLiteral("Capitol Site, Sample City"));
    frmMain->resize(1200, 720);
    frmMain->show();
    // The answer is arranged before the click, because the login has to be finished when the click
    // returns: the next check already expects a connection.
    answerLogin();
    frmMain->ToolButton7->click();
    ASSERT_TRUE(module->IBDatabase1.connected());
    // Size and state are set again after the login, so the picture is 1200 by 720 whatever the
    // login did to the window.
    frmMain->showNormal();
    frmMain->resize(1200, 720);
    saveScreenshot(*frmMain, QStringLiteral("main"));

    // The login dialog as the Login button shows it.
    frmMain->ToolButton7->click(); // logout
    // Stored before the dialog is shown, so that it can find a last user.
    ini().writeString(QStringLiteral("LASTUSER"), QStringLiteral("USERID"), QStringLiteral("SYSDBA"));
    dlgLogin->show();
    saveScreenshot(*dlgLogin, QStringLiteral("login"));
    dlgLogin->hide();

    // The logout above closed the connection, and the accounts and the lookup's query need one.
    connect();
    exec(QStringLiteral(
        "INSERT INTO CHART (ACCTCODE, ACCTNAME, LVL) VALUES ('10101010', 'Cash in Vault', 8)"));
    exec(QStringLiteral(
        "INSERT INTO CHART (ACCTCODE, ACCTNAME, LVL) VALUES ('10102010', 'Cash in Bank - Local "
        "Currency, Current Account', 8)"));
    exec(QStringLiteral(
        "INSERT INTO CHART (ACCTCODE, ACCTNAME, LVL) VALUES ('10301010', 'Accounts Receivable', 8)"));
    exec(QStringLiteral(
        "INSERT INTO CHART (ACCTCODE, ACCTNAME, LVL) VALUES ('20101010', 'Accounts Payable', 8)"));
    // The query and both column names are set before the window is shown; the names refer to a
    // column this query selects.
    frmLookup->IBQuery1.setSql(QStringLiteral("SELECT ACCTCODE, ACCTNAME FROM CHART ORDER BY ACCTCODE"));
    frmLookup->SearchString = QStringLiteral("ACCTCODE");
    frmLookup->ReturnField = QStringLiteral("ACCTCODE");
    frmLookup->show();
    saveScreenshot(*frmLookup, QStringLiteral("lookup"));
    frmLookup->hide();

    frmAbout = new TfrmAbout;
    frmAbout->show();
    saveScreenshot(*frmAbout, QStringLiteral("about"));
}

} // namespace
