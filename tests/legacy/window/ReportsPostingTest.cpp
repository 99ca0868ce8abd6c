// The report window's month operations and trial balance page, driven like a user: the question, the lock
// password, a closed month, the success boxes and the grid with its totals.
#include "legacy/window/Reports.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"
#include "tests/legacy/window/LegacyFixture.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

using namespace vantor;
using namespace vantor::test;

namespace {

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
    EXPECT_FALSE(w.Button23->isEnabled());
    EXPECT_FALSE(w.Button27->isVisible());
    EXPECT_EQ(w.Label27->text(), QStringLiteral("Debit"));
    EXPECT_EQ(w.Label26->text(), QStringLiteral("Credit"));
}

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
    EXPECT_EQ(gl(), QStringList({"101|500.00|0.00|500.00|0.00", "110|1000.00|0.00|1000.00|0.00",
                                 "150|50.00|0.00|50.00|0.00", "431|0.00|1550.00|0.00|1550.00"}));
    EXPECT_TRUE(prompts.texts().contains(QStringLiteral("Post March 2005 of GENERAL FUND?")))
        << prompts.texts().join(" / ").toStdString();
    EXPECT_EQ(prompts.texts().last(), QStringLiteral("Trial Balance Updated."));
}

TEST_F(ReportsPosting, AClosedMonthIsRefusedWithNothingWritten) {
    exec(QStringLiteral("INSERT INTO EDITLOCKS (FUNDCODE, ECONUNIT, LOCKDATE) VALUES ('100', '00', '2005-03-31')"));
    TfrmReports& w = march();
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
    EXPECT_EQ(gridRows(w.TrialBalance),
              QStringList({"AcctCode=101, TotalDebit=1,500.00, TotalCredit=1,000.00, "
                           "EndDebit=500.00, AcctName=Cash in Vault, DC=D",
                           "AcctCode=110, TotalDebit=1,000.00, EndDebit=1,000.00, AcctName=Cash in Bank, DC=D",
                           "AcctCode=150, TotalDebit=50.00, EndDebit=50.00, AcctName=Office Supplies, DC=D",
                           "AcctCode=431, TotalCredit=1,550.00, EndCredit=1,550.00, AcctName=Business Taxes, DC=C"}));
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
    ini().writeString(QStringLiteral("Save"), QStringLiteral("TBAuto"), QStringLiteral("Y"));
    w.ToolButton2Click();
    w.BitBtn5->click();
    EXPECT_TRUE(w.CheckBox6->isChecked());
}

} // namespace
