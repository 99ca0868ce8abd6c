// Pictures of the windows for reviewers: runs only when VANTOR_SCREENSHOTS names a folder, e.g.
//     VANTOR_SCREENSHOTS=build/screenshots QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24"
//         build/bin/test_app --gtest_filter='Screenshots.*'
// (one command line)// and writes main.png (logged in), login.png, lookup.png and about.png there.
#include "app/About.h"
#include "app/Main.h"
#include "core/Login.h"
#include "core/Lookup.h"
#include "tests/app/AppFixture.h"

#include <QApplication>
#include <QDir>
#include <QLabel>

using namespace vantor;
using namespace vantor::test;

namespace {

class Screenshots : public WindowTest {
protected:
    void SetUp() override {
        folder = qEnvironmentVariable("VANTOR_SCREENSHOTS");
        if (folder.isEmpty()) GTEST_SKIP() << "VANTOR_SCREENSHOTS is not set";
        QDir().mkpath(folder);
        WindowTest::SetUp();
    }
    void save(QWidget& window, const QString& name) {
        for (int i = 0; i < 10; ++i) {
            QApplication::processEvents();
            QTest::qWait(30);
        }
        const QString path = QDir(folder).filePath(name);
        EXPECT_TRUE(window.grab().save(path)) << path.toStdString();
    }

    QString folder;
};

TEST_F(Screenshots, Windows) {
    execElsewhere(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('HEADING1', ?)"),
                  QStringLiteral("PROVINCE OF SAMPLE"));
    execElsewhere(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('HEADING2', ?)"),
                  QStringLiteral("Capitol Site, Sample City"));
    frmMain->resize(1200, 720);
    frmMain->show();
    answerLogin();
    frmMain->ToolButton7->click();
    ASSERT_TRUE(module->IBDatabase1.connected());
    frmMain->showNormal();
    frmMain->resize(1200, 720);
    save(*frmMain, QStringLiteral("main.png"));

    // The login dialog as the Login button shows it.
    frmMain->ToolButton7->click(); // logout
    ini().writeString(QStringLiteral("LASTUSER"), QStringLiteral("USERID"), QStringLiteral("SYSDBA"));
    dlgLogin->show();
    save(*dlgLogin, QStringLiteral("login.png"));
    dlgLogin->hide();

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
    frmLookup->IBQuery1.setSql(QStringLiteral("SELECT ACCTCODE, ACCTNAME FROM CHART ORDER BY ACCTCODE"));
    frmLookup->SearchString = QStringLiteral("ACCTCODE");
    frmLookup->ReturnField = QStringLiteral("ACCTCODE");
    frmLookup->show();
    save(*frmLookup, QStringLiteral("lookup.png"));
    frmLookup->hide();

    frmAbout = new TfrmAbout;
    frmAbout->show();
    save(*frmAbout, QStringLiteral("about.png"));
}

} // namespace
