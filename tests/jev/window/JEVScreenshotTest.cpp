// Pictures of the voucher window for reviewers: runs only when VANTOR_SCREENSHOTS names a folder, e.g.
//     VANTOR_SCREENSHOTS=build/screenshots QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24"
//         build/bin/test_jev --gtest_filter='JEVScreenshots.*'
// (one command line) and writes jev.png (a three-line check voucher) and jev-browse.png there.
#include "core/SharedState.h"
#include "jev/window/JEV.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"
#include "tests/jev/window/JEVTestSupport.h"
#include "tests/support/gui/Screenshot.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

using namespace vantor;

namespace {

// Opens the real voucher window on test data, so the pictures show the same screens a user would
// see.
class JEVScreenshots : public test::JEVTest {
protected:
    void SetUp() override {
        // Stands before the base SetUp, so a run without a picture folder does not prepare a
        // database it will not use.
        VANTOR_SKIP_WITHOUT_SCREENSHOTS();
        JEVTest::SetUp();
    }
};

} // namespace

// Data and settings come first, then the window is opened once and photographed twice, the browse
// page before the record page. The order matters, because the second half fills in a voucher and
// leaves the browse page behind.
TEST_F(JEVScreenshots, RecordAndBrowsePages) {
    addEconUnit(QStringLiteral("01"), QStringLiteral("Proper"));
    addEconUnit(QStringLiteral("10"), QStringLiteral("Public Market"));
    addAccount(QStringLiteral("50201010"), QStringLiteral("Traveling Expenses - Local"), QStringLiteral("Y"));
    addAccount(QStringLiteral("10102010"), QStringLiteral("Cash in Bank - Local Currency, Current Account"));
    addAccount(QStringLiteral("20201010"), QStringLiteral("Due to BIR"));
    addSubsidiary(QStringLiteral("CHARTSUB100"), QStringLiteral("10102010"), QStringLiteral("001"),
                  QStringLiteral("LBP Main"), QStringLiteral("01"));
    // Gives six vouchers numbered 00003 to 00018 in steps of three, dated 4 to 24 March in steps
    // of four days, with check and collection vouchers taking turns.
    for (int i = 1; i <= 6; ++i)
        addVoucher(QStringLiteral("100-2024-03-%1").arg(i * 3, 5, 10, QLatin1Char('0')),
                   QDate(2024, 3, i * 4), i % 2 ? QStringLiteral("CKD") : QStringLiteral("COL"),
                   QStringLiteral("100"));
    // The settings are written before ShowJEV, so they are in place when the window opens. Counted
    // from zero, year 4 after the start year 2020 is 2024 and month 2 is March, which is where the
    // six vouchers lie.
    ini::IniFile ini = ini::IniFile::program();
    ini.writeInteger(QStringLiteral("SAVE"), QStringLiteral("JEVEconUnit"), 0);
    ini.writeInteger(QStringLiteral("SETTINGS"), QStringLiteral("STARTYEAR"), 2020);
    ini.writeInteger(QStringLiteral("SAVE"), QStringLiteral("JEVYear"), 4);
    ini.writeInteger(QStringLiteral("SAVE"), QStringLiteral("JEVMM"), 2);
    ini.writeString(QStringLiteral("Personnel"), QStringLiteral("PreparedBy"), QStringLiteral("ANA M. CRUZ"));
    ini.writeString(QStringLiteral("Personnel"), QStringLiteral("PreparedPosition"),
                    QStringLiteral("Bookkeeper"));
    ini.writeString(QStringLiteral("Personnel"), QStringLiteral("ApprovedBy"),
                    QStringLiteral("BENITO REYES, CPA"));
    ini.writeString(QStringLiteral("Personnel"), QStringLiteral("ApprovedPosition"),
                    QStringLiteral("Municipal Accountant"));

    ShowJEV();
    // frmJEV is read only after ShowJEV has run, since that call is what opens the window behind
    // it.
    TfrmJEV& w = *frmJEV;
    w.resize(1200, 760);
    w.Button6->click();
    test::saveScreenshot(w, QStringLiteral("jev-browse"));

    w.RadioGroup1Items->button(2)->click();
    w.ToolButton4->click();
    // The boxes are filled after the click on ToolButton4, which starts the new voucher and brings
    // up the record page.
    w.edtJEVNum->setText(QStringLiteral("100-2024-03-00017"));
    w.dpJEVDate->setDate(QDate(2024, 3, 15));
    w.Memo1->setPlainText(
        QStringLiteral("To record payment of travel expenses of the Municipal Engineer to the "
                       "provincial capitol, March 11-13, 2024, net of tax withheld."));
    w.Edit6->setText(QStringLiteral("ENGR. CARLOS D. SANTOS"));
    w.Edit5->setText(QStringLiteral("0004512"));
    w.edtDVNum->setText(QStringLiteral("DV-2024-03-112"));
    // The three lines balance: 4,850.00 of expense against 97.00 of tax and 4,753.00 from the
    // bank. UpdateWithSubs follows each line, so the window is brought up to date before the next
    // one is added.
    w.Voucher.AppendLine(QStringLiteral("50201010"), QStringLiteral("Traveling Expenses - Local"),
                         Currency::fromCentavos(485000), {});
    w.UpdateWithSubs();
    w.Voucher.AppendLine(QStringLiteral("20201010"), QStringLiteral("Due to BIR"), {},
                         Currency::fromCentavos(9700));
    w.UpdateWithSubs();
    w.Voucher.AppendLine(QStringLiteral("10102010"),
                         QStringLiteral("Cash in Bank - Local Currency, Current Account"), {},
                         Currency::fromCentavos(475300));
    w.UpdateWithSubs();
    // Appending leaves the last line current; going back to the first shows the grid from its top
    // in the picture.
    w.Tmp.first();
    test::saveScreenshot(w, QStringLiteral("jev"));
}
