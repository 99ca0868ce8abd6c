// The trust-fund statement window driven as a user would: kind, search, year and month, the statement, a
// voucher's drill-down and the export's message without a template.
#include "jev/window/JEV.h"
#include "platform/data/TableModel.h"
#include "platform/ui/MonthList.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "tests/trust/TrustFixture.h"
#include "trust/window/SORD.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace vantor::test {
namespace {

using namespace vantor::trust;

// Each test gets a fresh window over the fixture's records and drives it through its own widgets
// with clicks and keys.
class SORDTest : public TrustFixture {
protected:
    void SetUp() override {
        TrustFixture::SetUp();
        // This folder holds no template, which the export test depends on.
        xlsx::SpreadsheetApp::setProgramFolder(dir.file("program"));
        w = std::make_unique<TfrmSORD>();
        w->show();
        // Lets the window finish showing and laying out before a test sends input to it.
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        // The statement window and the voucher window that a drill-down may have opened go before
        // the base class tears down its part. Deleting a null frmJEV does nothing.
        w.reset();
        delete frmJEV;
        xlsx::SpreadsheetApp::setProgramFolder({});
        TrustFixture::TearDown();
    }
    // Months count from 1 but list positions from 0, so March selects index 2. The exact match
    // makes sure that the year names a single item.
    void choosePeriod(int year, int month) {
        const QList<QListWidgetItem*> items = w->lbYear->findItems(QString::number(year), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        w->lbYear->setCurrentItem(items[0]);
        w->ListBox12->selectIndex(month - 1);
    }
    void doubleClick(QTableView* grid, int row) {
        // Pending layout must be done first, as the cell's rectangle is read from the grid,
        // possibly just after a page change.
        QCoreApplication::processEvents();
        const QModelIndex index = grid->model()->index(row, 1);
        const QPoint at = grid->visualRect(index).center();
        // An item view signals a double click only on the cell that was last pressed, so a plain
        // click goes first. Both go to the viewport, whose coordinates visualRect uses.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }
    std::unique_ptr<TfrmSORD> w;
};

// The current year is passed in, so the test doesn't depend on the clock: for 2030 the list runs
// from 2015 to 2031, which is 17 years.
TEST_F(SORDTest, TheYearsRunFrom2015ToNextYear) {
    EXPECT_EQ(TfrmSORD::Years(2026).first(), 2015);
    EXPECT_EQ(TfrmSORD::Years(2026).last(), 2027);
    EXPECT_EQ(TfrmSORD::Years(2030).size(), 17);
}

// Return moves to the first match, 003, and F3 looks on from the project after the current one, so
// it passes 004 and reaches 005.
TEST_F(SORDTest, SearchFindsByPartOfTheNameAndF3GoesOn) {
    w->RadioButton2->click();
    ASSERT_EQ(w->L.recordCount(), 3);
    QTest::keyClicks(w->Edit1, "DAY care");
    QTest::keyClick(w->Edit1, Qt::Key_Return);
    EXPECT_EQ(w->L.asString("Code"), "003");
    QTest::keyClick(w->Edit1, Qt::Key_F3);
    EXPECT_EQ(w->L.asString("Code"), "005");
    QTest::keyClick(w->Edit1, Qt::Key_F3); // no further one: stays
    EXPECT_EQ(w->L.asString("Code"), "005");
    w->RadioButton1->click();
    EXPECT_EQ(w->L.recordCount(), 1);
}

// Follows one path through the window: a refused double click, the chosen period, the statement, a
// voucher and the way back to the selection.
TEST_F(SORDTest, TheStatementOfMarchAndAVouchersDrillDown) {
    EXPECT_FALSE(w->ToolButton2->isEnabled());
    w->RadioButton2->click();
    doubleClick(w->DBGrid2, 0); // no year or month yet
    ASSERT_EQ(prompts.texts(), QStringList{"Please choose a year and a month."});
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsSelect);

    choosePeriod(2024, 3);
    doubleClick(w->DBGrid2, 0);
    ASSERT_EQ(w->PageControl1->currentWidget(), w->tsRecord);
    EXPECT_TRUE(w->ToolButton2->isEnabled());
    EXPECT_TRUE(w->ToolButton3->isEnabled());
    EXPECT_EQ(w->lblProject->text(), "003  Day Care Center");
    EXPECT_EQ(w->lblBeginning->text().trimmed(), "5,000.00");
    EXPECT_EQ(w->lblReceipts->text().trimmed(), "2,000.00");
    EXPECT_EQ(w->lblDisbursements->text().trimmed(), "1,950.00");
    EXPECT_EQ(w->lblBalance->text().trimmed(), "5,050.00");
    // The opening row plus four counted lines.
    ASSERT_EQ(w->D.recordCount(), 5);
    // Row 3 is the second disbursement of the check voucher, where the balance is 5,500 - 150 =
    // 5,350.
    EXPECT_EQ(w->DBGrid1->model()->index(3, 5).data().toString(), "5,350.00");

    // Row 2 is that voucher's first line; row 0 is the opening, which has no voucher to open.
    doubleClick(w->DBGrid1, 2);
    ASSERT_NE(frmJEV, nullptr);
    EXPECT_EQ(frmJEV->sJEVNum->text(), "30001-2024-02-0001");

    w->ToolButton2->click();
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsSelect);
}

TEST_F(SORDTest, ExportWithoutTheTemplateSaysSo) {
    w->RadioButton2->click();
    choosePeriod(2024, 3);
    doubleClick(w->DBGrid2, 0);
    // Drops any earlier messages so that the comparison below sees only what the export says.
    prompts.clearShown();
    w->ToolButton3->click();
    EXPECT_EQ(prompts.texts(), QStringList{"Template not found."});
}

} // namespace
} // namespace vantor::test
