// The checker window driven as a user would: fund buttons, the period lists, the unit, Retrieve, Back and the
// drill-down.
#include "ledgers/window/CheckerWindow.h"
#include "core/Funds.h"
#include "jev/window/JEV.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"
#include "tests/journals/RegisterFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace vantor::test {

using ledgers::TfrmChecker;

// Every test starts from the two vouchers made in SetUp and opens the window itself with open(),
// so the database and settings are ready before the window first reads them.
class CheckerWindowTest : public RegisterFixture {
protected:
    void SetUp() override {
        RegisterFixture::SetUp();
        MakeFundCurrent(kGeneralFund);
        // The year list starts here, so index 4, used throughout these tests, means 2024, the year
        // of both vouchers.
        ini().writeInteger("SETTINGS", "STARTYEAR", 2020);
        exec("DELETE FROM ECONUNITS");
        exec("INSERT INTO ECONUNITS (CODE, NAME) VALUES ('00', 'Consolidated')");
        exec("INSERT INTO ECONUNITS (CODE, NAME) VALUES ('01', 'Proper')");
        exec("INSERT INTO ECONUNITS (CODE, NAME) VALUES ('03', 'Market')");
        // Account 10301010 gets one subsidiary in each unit. This makes a voucher line on that
        // account that names no subsidiary a finding, whichever of the two units is chosen.
        exec("INSERT INTO CHARTSUB100 (ACCTCODE, SUBACCTCODE, ACCTNAME, ECONUNIT) VALUES"
             " ('10301010', '001', 'Debtor One', '01')");
        exec("INSERT INTO CHARTSUB100 (ACCTCODE, SUBACCTCODE, ACCTNAME, ECONUNIT) VALUES"
             " ('10301010', '002', 'Debtor Two', '03')");
        voucher("100-2024-03-000A", "2024-03-04", "OTH");
        line("100-2024-03-000A", 1, "50203010", "10.00", {});
        line("100-2024-03-000A", 2, "10301010", {}, "10.00");
        voucher("100-2024-03-000D", "2024-03-06", "OTH", "100", "03");
        line("100-2024-03-000D", 1, "10301010", "7.00", {});
        // There is no WHERE clause, so this has to come after both vouchers are inserted. With the
        // same approver and user on both, the expected findings are about the subsidiary alone.
        exec("UPDATE JEVH SET APPROVER = 'SYSDBA', USERID = 'SYSDBA'");
    }
    // The window goes first, while the fixture it works on still exists. frmJEV is a global that
    // only the drill-down test expects to be set, and deleting a null pointer does nothing.
    void TearDown() override {
        w.reset();
        delete frmJEV;
        RegisterFixture::TearDown();
    }
    void open() {
        w = std::make_unique<TfrmChecker>();
        w->show();
    }
    // Both indexes count from 0, so (4, 2) is March 2024, and -1 leaves that list without a
    // selection.
    void retrieve(int yearIndex, int monthIndex, const QString& unit = {}, const QString& acct = {}) {
        w->lbYear->selectIndex(yearIndex);
        w->lbMonth->selectIndex(monthIndex);
        // An empty unit matches no item, so findText gives -1 and the combo is left without a
        // choice. Names must be passed in capitals, as the list shows them, though the table holds
        // "Proper" and "Market".
        w->cbEconUnit->setCurrentIndex(w->cbEconUnit->findText(unit));
        w->edtAcctCode->setText(acct);
        QTest::mouseClick(w->Button1, Qt::LeftButton);
    }
    // Joins columns 0 and 2 of each grid row, the voucher number and the message, into one string
    // that a test can compare.
    QStringList findings() const {
        QStringList out;
        for (int r = 0; r < w->DBGrid1->model()->rowCount(); ++r)
            out << w->DBGrid1->model()->index(r, 0).data().toString() + '|' +
                       w->DBGrid1->model()->index(r, 2).data().toString();
        return out;
    }

    std::unique_ptr<TfrmChecker> w;
};

TEST_F(CheckerWindowTest, FundButtonsAndCaptions) {
    open();
    EXPECT_EQ(w->windowTitle(), "Checker");
    EXPECT_EQ(w->Label28->text(), "GENERAL FUND");
    EXPECT_EQ(w->lbYear->years().first(), 2020);
    EXPECT_EQ(w->cbEconUnit->count(), 2); // units after "00"
    EXPECT_EQ(w->cbEconUnit->currentIndex(), -1);
    EXPECT_FALSE(w->ToolButton2->isEnabled());
    struct Case {
        QPushButton* button;
        QString code, caption;
    };
    // The general fund is already current, so it comes last: each click then really changes the
    // fund, and the loop ends with the fund whose subsidiary table is checked below.
    for (const Case& c :
         {Case{w->Button33, "200", "SPECIAL EDUCATION FUND"}, Case{w->Button2, "400", "SPECIAL HEALTH FUND"},
          Case{w->Button11, "100", "GENERAL FUND"}}) {
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_EQ(CurrentFundCode, c.code);
        EXPECT_EQ(w->Label28->text(), c.caption);
        EXPECT_TRUE(w->Label44->isHidden());
    }
    EXPECT_EQ(SubsidiaryTable, "CHARTSUB100");
}

TEST_F(CheckerWindowTest, PeriodMustBeChosen) {
    open();
    // Each call leaves out one choice only, so the two messages in this order show that each check
    // fires by itself and stops the retrieval.
    retrieve(-1, 2);
    retrieve(4, -1);
    EXPECT_EQ(prompts.texts(), (QStringList{"Please select year.", "Please select month."}));
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsGrid);
}

TEST_F(CheckerWindowTest, RetrieveByUnitAndBack) {
    open();
    retrieve(4, 2, "PROPER");
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsRecord);
    EXPECT_TRUE(w->ToolButton2->isEnabled());
    EXPECT_EQ(w->lblMonth->text(), "March 2024");
    EXPECT_EQ(findings(), QStringList{"100-2024-03-000A|SL not encoded. Line = 2"});
    EXPECT_EQ(w->lblCount->text().trimmed(), "1");
    QTest::mouseClick(w->ToolButton2, Qt::LeftButton);
    retrieve(4, 2, "MARKET");
    EXPECT_EQ(findings(), QStringList{"100-2024-03-000D|SL not encoded. Line = 1"});
    QTest::mouseClick(w->ToolButton2, Qt::LeftButton);
    // With no unit chosen, the vouchers of both units are listed.
    retrieve(4, 2);
    EXPECT_EQ(findings().size(), 2);
    QTest::mouseClick(w->ToolButton2, Qt::LeftButton);
    // The account filter keeps only 50203010, whose single line has no finding, so the count falls
    // to 0.
    retrieve(4, 2, {}, "50203010");
    EXPECT_TRUE(findings().isEmpty());
    EXPECT_EQ(w->lblCount->text().trimmed(), "0");
}

TEST_F(CheckerWindowTest, DoubleClickOpensTheVoucher) {
    open();
    retrieve(4, 2, "PROPER");
    // Lets pending layout work finish, since the click position below is taken from the row's
    // place on screen.
    QCoreApplication::processEvents();
    const QPoint at = w->DBGrid1->visualRect(w->DBGrid1->model()->index(0, 0)).center();
    // An item view reports a double click only on the cell it last saw pressed, so a plain click
    // goes first. Both go to the viewport, whose coordinates visualRect uses.
    QTest::mouseClick(w->DBGrid1->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(w->DBGrid1->viewport(), Qt::LeftButton, {}, at);
    ASSERT_NE(frmJEV, nullptr);
    EXPECT_TRUE(frmJEV->isVisible());
    EXPECT_EQ(frmJEV->sJEVNum->text(), "100-2024-03-000A");
}

} // namespace vantor::test
