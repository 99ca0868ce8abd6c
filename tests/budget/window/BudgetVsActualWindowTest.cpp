// Budget versus actual and the checker, driven as a user would.
#include "budget/window/BudgetVsActualWindow.h"
#include "jev/window/JEV.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/YearList.h"
#include "tests/budget/BudgetFixture.h"
#include "tests/support/gui/Screenshot.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace vantor::test {

// Drives the budget report window and the budget checker by clicks and direct handler calls, then
// reads labels and datasets back. Both fixtures put their rows in before they build the window,
// show it and process the pending events. The report test goes from the fund choice to the report
// page, on through the expense classes and down to a voucher. The checker test fills the list for
// one fund and then for another.
class BudgetVsActualWindowTest : public BudgetFixture {
protected:
    void SetUp() override {
        BudgetFixture::SetUp();
        chargedVouchers();
        exec("INSERT INTO OFFICEGROUPS (GROUPCODE, GROUPNAME) VALUES ('1000', 'GENERAL PUBLIC SERVICES')");
        ini().writeInteger("SETTINGS", "STARTYEAR", 2020);
        w = std::make_unique<TfrmBudgetvsActual>();
        w->show();
        QCoreApplication::processEvents();
        w->ListBox11->selectYear(2024);
        // DBGrid3's click handler is called by hand, and DBGrid1 gets its selection after that, so
        // the row chosen is one that the handler has left there.
        ui::selectRow(w->DBGrid3, 0);
        w->DBGrid3CellClick();
        ui::selectRow(w->DBGrid1, 0);
    }
    void TearDown() override {
        // Left to the unique_ptr, the window would outlive BudgetFixture::TearDown, as the fixture
        // object is destroyed after it.
        w.reset();
        delete frmJEV;
        BudgetFixture::TearDown();
    }
    QString totalFor(QRadioButton* cls) {
        QTest::mouseClick(cls, Qt::LeftButton);
        return w->Label4->text().trimmed();
    }
    std::unique_ptr<TfrmBudgetvsActual> w;
};

TEST_F(BudgetVsActualWindowTest, TotalsByClassUnitAndFund) {
    w->DBGrid1DblClick();
    EXPECT_EQ(prompts.texts(), QStringList{"Choose a fund."});
    QTest::mouseClick(w->Button11, Qt::LeftButton);
    QTest::mouseClick(w->rbProper, Qt::LeftButton);
    w->DBGrid1DblClick();
    ASSERT_EQ(w->PageControl1->currentWidget(), w->tsReport);
    // 400.00 of MOOE and 50.00 of PS make the 450.00 of all classes; rbAll must bring that sum
    // back.
    EXPECT_EQ(w->Label4->text().trimmed(), "450.00");
    EXPECT_EQ(totalFor(w->rbMOOE), "400.00");
    EXPECT_EQ(w->J.recordCount(), 3);
    EXPECT_EQ(totalFor(w->rbPS), "50.00");
    EXPECT_EQ(totalFor(w->rbAll), "450.00");

    QTest::mouseClick(w->ToolButton2, Qt::LeftButton);
    QTest::mouseClick(w->rbConsolidated, Qt::LeftButton);
    w->DBGrid1DblClick();
    EXPECT_EQ(w->Label4->text().trimmed(), "527.00");
    QTest::mouseClick(w->ToolButton2, Qt::LeftButton);
    QTest::mouseClick(w->Button33, Qt::LeftButton);
    w->DBGrid1DblClick();
    EXPECT_EQ(w->Label4->text().trimmed(), "999.00");

    ui::selectRow(w->DBGrid2, 0);
    w->DBGrid2DblClick();
    ASSERT_NE(frmJEV, nullptr);
    EXPECT_EQ(frmJEV->sJEVNum->text(), "200-2024-03-0001");
}

class BudgetCheckerTest : public BudgetFixture {
protected:
    void SetUp() override {
        BudgetFixture::SetUp();
        chargedVouchers();
        exec("INSERT INTO TRUSTFUNDLIST (CODE, NAME) VALUES ('07', 'Library')");
        exec("INSERT INTO JEVD (JEVNUM, LINENUM, ACCTCODE, DEBIT) VALUES ('100-2024-02-0001', 1, '50201010', "
             "200)");
        exec("INSERT INTO JEVD (JEVNUM, LINENUM, ACCTCODE, DEBIT) VALUES ('100-2024-02-0001', 4, '50201010', "
             "30)");
        // The charge carries the same amount of 12 but names account 50201010, while the voucher's
        // line is on 50203010; that line must still be listed.
        charge("30007-2024-05-0001", "2024-05-01", "OTH", "30007", "00", 9, "50201010", "12");
        exec("INSERT INTO JEVD (JEVNUM, LINENUM, ACCTCODE, DEBIT) VALUES ('30007-2024-05-0001', 1, "
             "'50203010', 12)");
        w = std::make_unique<TfrmBudgetChecker>();
        w->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        w.reset();
        BudgetFixture::TearDown();
    }
    // findText gives -1 for an unknown fund, which clears the combo box rather than failing here.
    // A failed ASSERT leaves this helper before Button1 is clicked, but the calling test goes on.
    void list(const QString& fund, const QString& year) {
        w->cbFund->setCurrentIndex(w->cbFund->findText(fund));
        const auto found = w->lbYear->findItems(year, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        w->lbYear->setCurrentItem(found[0]);
        QTest::mouseClick(w->Button1, Qt::LeftButton);
    }
    std::unique_ptr<TfrmBudgetChecker> w;
};

TEST_F(BudgetCheckerTest, ListsTheLinesWithoutACenterOfTheChosenFund) {
    EXPECT_EQ(w->lbYear->item(0)->text(), "2013");
    EXPECT_EQ(w->lbYear->item(w->lbYear->count() - 1)->text(),
              QString::number(QDate::currentDate().year() + 1));
    EXPECT_EQ(w->lbYear->currentRow(), -1);
    QTest::mouseClick(w->Button1, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), QStringList{"Please select a year and a fund."});
    list("GENERAL FUND PROPER", "2024");
    ASSERT_EQ(w->L.recordCount(), 1);
    EXPECT_EQ(w->L.record(0).asString("JEVNum"), "100-2024-02-0001");
    EXPECT_EQ(w->L.record(0).asCurrency("Debit"), Currency::fromPesos(30));
    QTest::mouseClick(w->ToolButton2, Qt::LeftButton);
    list("TRUST FUND LIBRARY", "2024");
    ASSERT_EQ(w->L.recordCount(), 1);
    EXPECT_EQ(w->L.record(0).asString("JEVNum"), "30007-2024-05-0001");
}

class BudgetReportScreenshots : public BudgetVsActualWindowTest {
protected:
    // The skip stands first so that no window is built. GoogleTest runs TearDown even after a
    // skip, so it has to cope with a null w, as reset does.
    void SetUp() override {
        VANTOR_SKIP_WITHOUT_SCREENSHOTS();
        BudgetVsActualWindowTest::SetUp();
    }
};

TEST_F(BudgetReportScreenshots, BudgetVsActual) {
    QTest::mouseClick(w->Button11, Qt::LeftButton);
    QTest::mouseClick(w->rbProper, Qt::LeftButton);
    w->DBGrid1DblClick();
    saveScreenshot(*w, "budget-vs-actual");
}

} // namespace vantor::test
