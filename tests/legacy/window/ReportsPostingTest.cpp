// The report window's month operations and trial balance page, driven like a user: the question, the lock
// password, a closed month, the success boxes and the grid with its totals.
#include "legacy/window/Display.h"
#include "legacy/window/Reports.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"
#include "tests/legacy/window/LegacyFixture.h"
#include "tests/support/gui/Screenshot.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QPushButton>
#include <QStackedWidget>

using namespace vantor;
using namespace vantor::test;

namespace {

// Posts a month from the report window and checks both the stored ledger summaries and what the
// trial balance pages show. Each test starts with no summaries, so an empty result from gl()
// proves that a refused or cancelled posting wrote nothing. Answers to questions and password
// dialogs are queued in prompts before the handler runs, since those would otherwise wait for a
// user. Handlers of disabled or hidden buttons are called directly.
class ReportsPosting : public LegacyTest {
protected:
    TfrmReports& march() {
        if (!frmReports) frmReports = new TfrmReports;
        TfrmReports& w = *frmReports;
        w.show();
        EXPECT_TRUE(w.ListBox11->selectYear(2005));
        w.ListBox12->selectIndex(2);
        return w;
    }
    // Reads fund 100's general ledger summary in account order, one text per account with its
    // columns joined by "|", so a whole posting can be compared at once.
    QStringList gl() {
        return rows(QStringLiteral("SELECT ACCTCODE, TOTALDEBIT, TOTALCREDIT, ENDDEBIT, ENDCREDIT FROM GLSUMMARY"
                                   " WHERE FUNDCODE = '100' ORDER BY ACCTCODE"));
    }
};

TEST_F(ReportsPosting, TheButtonsAsTheMainPageHasThem) {
    TfrmReports& w = march();
    EXPECT_TRUE(w.BitBtn15->isVisible());
    EXPECT_TRUE(w.BitBtn15->isEnabled());
    EXPECT_TRUE(w.Button29->isVisible());
    // click() does nothing on a disabled button, so the tests that post through Button23 call
    // Button23Click itself.
    EXPECT_FALSE(w.Button23->isEnabled());
    EXPECT_FALSE(w.Button27->isVisible());
    // Until a trial balance is computed these labels show plain captions; afterwards they hold the
    // two totals.
    EXPECT_EQ(w.Label27->text(), QStringLiteral("Debit"));
    EXPECT_EQ(w.Label26->text(), QStringLiteral("Credit"));
}

// Three runs go one step further each time: the question is refused, then accepted but the
// password dialog is cancelled, then both are accepted. Only the third may write.
TEST_F(ReportsPosting, PostToLedgersAsksThenNeedsTheLockPassword) {
    TfrmReports& w = march();
    prompts.answerConfirm(false);
    w.Button23Click();
    EXPECT_TRUE(gl().isEmpty());
    prompts.answerConfirm(true);
    prompts.answerModal(QDialog::Rejected); // a wrong password keeps the dialog open until Cancel
    w.Button23Click();
    EXPECT_TRUE(gl().isEmpty());

    prompts.answerConfirm(true);
    prompts.answerModal(QDialog::Accepted);
    w.Button23Click();
    // The stored movement is net: 101's 1,500.00 debit and 1,000.00 credit become 500.00. The
    // debit balances 500 + 1000 + 50 equal the 1,550.00 credit of 431.
    EXPECT_EQ(gl(), QStringList({"101|500.00|0.00|500.00|0.00", "110|1000.00|0.00|1000.00|0.00",
                                 "150|50.00|0.00|50.00|0.00", "431|0.00|1550.00|0.00|1550.00"}));
    EXPECT_TRUE(prompts.texts().contains(QStringLiteral("Post March 2005 of GENERAL FUND?")))
        << prompts.texts().join(" / ").toStdString();
    EXPECT_EQ(prompts.texts().last(), QStringLiteral("Trial Balance Updated."));
}

TEST_F(ReportsPosting, AClosedMonthIsRefusedWithNothingWritten) {
    // The lock date is the last day of March, so the closed period includes it and the whole month
    // is refused.
    exec(QStringLiteral("INSERT INTO EDITLOCKS (FUNDCODE, ECONUNIT, LOCKDATE) VALUES ('100', '00', '2005-03-31')"));
    TfrmReports& w = march();
    // The question is answered with yes, so it is the lock that stops the posting and not a
    // cancelled question.
    prompts.answerConfirm(true);
    w.BitBtn15Click();
    EXPECT_TRUE(gl().isEmpty());
    EXPECT_EQ(prompts.texts().last(), QStringLiteral("Already closed up to 03/31/2005."));
}

TEST_F(ReportsPosting, PostThenTheTrialBalancePageShowsTheMonth) {
    TfrmReports& w = march();
    prompts.answerConfirm(true);
    w.BitBtn15Click();
    EXPECT_EQ(prompts.texts().last(), QStringLiteral("Balances Updated."));
    w.BitBtn5->click();
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsTrialBalance);
    EXPECT_EQ(w.Label25->text(), QStringLiteral("March, 2005"));
    // The grid shows gross movements, 1,500.00 and 1,000.00 for 101, with the 500.00 left over
    // under EndDebit. Columns without an amount do not appear in a row's text.
    EXPECT_EQ(gridRows(w.TrialBalance),
              QStringList({"AcctCode=101, TotalDebit=1,500.00, TotalCredit=1,000.00, "
                           "EndDebit=500.00, AcctName=Cash in Vault, DC=D",
                           "AcctCode=110, TotalDebit=1,000.00, EndDebit=1,000.00, AcctName=Cash in Bank, DC=D",
                           "AcctCode=150, TotalDebit=50.00, EndDebit=50.00, AcctName=Office Supplies, DC=D",
                           "AcctCode=431, TotalCredit=1,550.00, EndCredit=1,550.00, AcctName=Business Taxes, DC=C"}));
    // The labels total the ending balances, 500 + 1000 + 50 on the debit side. The month's debit
    // movements would give 2,550.00 instead.
    EXPECT_EQ(w.Label27->text(), QStringLiteral("    1,550.00"));
    EXPECT_EQ(w.Label26->text(), QStringLiteral("    1,550.00"));
}

TEST_F(ReportsPosting, AutoIsRememberedOnThisWorkstation) {
    TfrmReports& w = march();
    w.BitBtn5->click();
    EXPECT_FALSE(w.CheckBox6->isChecked());
    w.CheckBox6->click();
    EXPECT_EQ(ini().readString(QStringLiteral("Save"), QStringLiteral("TBAuto")), QStringLiteral("Y"));
    w.CheckBox6->click();
    EXPECT_EQ(ini().readString(QStringLiteral("Save"), QStringLiteral("TBAuto")), QStringLiteral("N"));
    // The setting is changed behind the window's back and the page is then left and reopened. The
    // tick can therefore only come from the ini file being read when the page is shown.
    ini().writeString(QStringLiteral("Save"), QStringLiteral("TBAuto"), QStringLiteral("Y"));
    w.ToolButton2Click();
    w.BitBtn5->click();
    EXPECT_TRUE(w.CheckBox6->isChecked());
}

} // namespace

namespace {

TEST_F(ReportsPosting, PostClosingShowsTheSummaryInTheResultWindow) {
    TfrmReports& w = march();
    EXPECT_FALSE(w.BitBtn17->isVisible());
    // A second run that added to the memo would give more than the eight lines expected below.
    for (int i = 0; i < 2; ++i) // the memo is cleared each time
        w.BitBtn17Click();
    ASSERT_NE(frmDisplay, nullptr);
    EXPECT_TRUE(frmDisplay->isVisible());
    EXPECT_EQ(frmDisplay->windowTitle(), QStringLiteral("Result"));
    const QStringList lines = frmDisplay->Memo1->toPlainText().split(u'\n');
    ASSERT_EQ(lines.size(), 8);
    // The fund-200 collection of the same month is not counted.
    EXPECT_EQ(lines[0], QStringLiteral("  601-651 General Income Account             0.00              0.00"));
    // The amounts are lined up with spaces, which works only in a font where all characters are
    // equally wide.
    EXPECT_TRUE(frmDisplay->Memo1->font().fixedPitch());
    frmDisplay->Button1->click();
    EXPECT_FALSE(frmDisplay->isVisible());
    if (!screenshotFolder().isEmpty()) {
        w.BitBtn17Click();
        saveScreenshot(*frmDisplay, QStringLiteral("legacy-post-closing"));
    }
    // The window is held in a global pointer. It is set to null after the delete so that no later
    // code uses the destroyed window.
    delete frmDisplay;
    frmDisplay = nullptr;
}

TEST_F(ReportsPosting, TheDevelopmentFundPageIsComputedWhenShown) {
    // The page lists subsidiary accounts whose code begins with this setting, here 2001.
    setConfig(QStringLiteral("COMMDEVCODE"), QStringLiteral("20"));
    exec(QStringLiteral("INSERT INTO CHARTSUB100 (ACCTCODE, SUBACCTCODE, ACCTNAME) VALUES ('110', '2001', 'DEV FUND')"));
    exec(QStringLiteral("INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT, BEGINDEBIT,"
                        " BEGINCREDIT) VALUES ('100', '2005-03-01', '110', '2001', '00', 500, 0)"));
    // Adds 100 to the subsidiary account within March. Together with the summary row above, the
    // page should show 500.00 brought in and 100.00 for the month.
    sub(kV2, 2, QStringLiteral("110"), QStringLiteral("2001"), QStringLiteral("100"), QStringLiteral("0"));
    TfrmReports& w = march();
    w.BitBtn1->click();
    EXPECT_EQ(gridRows(w.TB20), QStringList({"AcctCode=110, AcctName=DEV FUND, BeginDebit=500.00, TotalDebit=100.00"}));
    // Another month when the page is shown again.
    w.ToolButton2Click();
    w.ListBox12->selectIndex(3);
    w.BitBtn1->click();
    // The summary row and the movement both belong to March, so April keeps the account's line but
    // has no amounts in it. Figures left from the first showing would appear here.
    EXPECT_EQ(gridRows(w.TB20), QStringList({"AcctCode=110, AcctName=DEV FUND"}));
    if (!screenshotFolder().isEmpty()) {
        w.ListBox12->selectIndex(2);
        w.ToolButton2Click();
        w.BitBtn1->click();
        saveScreenshot(w, QStringLiteral("legacy-trial-balance-20"));
    }
}

} // namespace
