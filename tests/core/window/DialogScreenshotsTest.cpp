// Pictures of the shared dialogs for reviewers, taken only when VANTOR_SCREENSHOTS names a folder:
//   cd build && VANTOR_SCREENSHOTS=$PWD/screenshots xvfb-run -a -s "-screen 0 1280x800x24"
//       env QT_QPA_PLATFORM=xcb ./bin/test_core --gtest_filter='DialogScreenshots*'
// (one command line).
#include "core/window/Login.h"
#include "core/window/Lookup.h"
#include "core/window/TrustFund.h"
#include "tests/core/LoginFixture.h"
#include "tests/support/gui/Screenshot.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QTest>

using namespace vantor;

namespace {

// Runs its tests against a connected test database and saves each dialog as a picture; nothing is
// compared, so a test here passes as long as its dialogs open and its statements run.
class DialogScreenshots : public test::ConnectedFixture {
protected:
    void SetUp() override {
        // Comes before the base set-up, so a run without a screenshot folder skips before it
        // connects to a database.
        VANTOR_SKIP_WITHOUT_SCREENSHOTS();
        ConnectedFixture::SetUp();
    }
    // Shows the dialog modally, lets `prepare` act on it, lets it paint, and saves its picture.
    void shoot(QDialog& dialog, const QString& name, std::function<void()> prepare = {}) {
        // The answer has to be queued before exec(), which blocks until the dialog closes.
        // Returning Rejected closes it without going through its OK path, so taking the Login
        // picture does not log in.
        prompts.answerModal([&](QDialog& d) {
            if (prepare) prepare();
            test::saveScreenshot(d, name);
            return int(QDialog::Rejected);
        });
        ui::prompts().exec(dialog);
    }
};

TEST_F(DialogScreenshots, Login) {
    HeadingLine1 = QStringLiteral("PROVINCE OF SAMPLE");
    HeadingLine2 = QStringLiteral("Capitol Site, Sample City");
    ini().writeString(QStringLiteral("LASTUSER"), QStringLiteral("USERID"), QStringLiteral("SYSDBA"));
    // Puts the CAPS LOCK warning into the picture.
    capsLock = true;
    TdlgLogin login;
    shoot(login, QStringLiteral("login"),
          [&] { QTest::keyClicks(login.edtPassword, QStringLiteral("secret")); });

    // The file gone.fdb is not created, so showing the same dialog again brings up its database
    // name page instead of the login page.
    ini().writeString(QStringLiteral("DATABASE"), QStringLiteral("dbname"),
                      dir.file(QStringLiteral("gone.fdb")));
    shoot(login, QStringLiteral("login-database-name"));
}

TEST_F(DialogScreenshots, LookupAndTrustFund) {
    // The voucher number ends in the length of the text: "Payment to Alpha Trading" has 24
    // characters and becomes 2024-01-24, the others 2024-01-19 and 2024-01-20. Texts of equal
    // length would get the same number.
    for (const char* name : {"Payment to Alpha Trading", "Payroll for January", "Purchase of supplies"})
        exec(QStringLiteral("INSERT INTO JEVH (JEVNUM, JEVDATE, PARTICULARS, AMOUNT, USERID) "
                            "VALUES (?, '2024-01-15', ?, 1234.5, 'JUAN')"),
             {QStringLiteral("2024-01-%1").arg(QString::fromLatin1(name).size()), QString::fromLatin1(name)});
    TfrmLookup lookup;
    lookup.IBQuery1.setSql(QStringLiteral("SELECT JEVNUM, JEVDATE, PARTICULARS, AMOUNT, USERID FROM JEVH "
                                          "ORDER BY PARTICULARS"));
    lookup.SearchString = QStringLiteral("PARTICULARS");
    lookup.ReturnField = QStringLiteral("JEVNUM");
    // Sorted by PARTICULARS the purchase comes last, so typing "Pu" moves the selection off the
    // first row and the typed text shows in the picture.
    shoot(lookup, QStringLiteral("lookup"), [&] { QTest::keyClicks(lookup.DBGrid1, QStringLiteral("Pu")); });

    exec(QStringLiteral("INSERT INTO TRUSTFUNDLIST (CODE, NAME) VALUES ('01', 'LOCAL DISASTER RISK FUND')"));
    exec(QStringLiteral("INSERT INTO TRUSTFUNDLIST (CODE, NAME) VALUES ('02', 'HOUSING TRUST FUND')"));
    TdlgTrustFund trustFund;
    shoot(trustFund, QStringLiteral("select-trust-fund"), [&] { trustFund.ListBox1->setCurrentRow(0); });
}

} // namespace
