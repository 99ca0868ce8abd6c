// The cash-in-bank window driven as a user would: pickers, "Retrieve", the grid, Back/Print and the
// drill-down.
#include "journals/window/CashInBankWindow.h"
#include "core/Funds.h"
#include "jev/window/JEV.h"
#include "platform/ui/GridHelpers.h"
#include "tests/journals/RegisterFixture.h"

#include <QAction>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace vantor::test {

// Drives the window through real mouse clicks on its own widgets, over the book the base class
// sets up. The helpers build on one another: open() must come first, since the others use the
// window it creates.
class CashInBankWindowTest : public CashInBankBook {
protected:
    void SetUp() override {
        CashInBankBook::SetUp();
        // The default for these tests; a test that needs another fund switches it before it calls
        // open().
        MakeFundCurrent(kGeneralFund);
        exec("UPDATE JEVH SET APPROVER = 'SYSDBA', USERID = 'SYSDBA'");
    }
    void TearDown() override {
        // The windows go before the base class clears up the book beneath them. The voucher window
        // is a global that a double click may have created; deleting it when null does nothing.
        w.reset();
        delete frmJEV;
        CashInBankBook::TearDown();
    }
    void open() {
        w = std::make_unique<TfrmCashInBank>();
        w->show();
    }
    void retrieve(const QDate& from, const QDate& to) {
        w->dpFrom->setDate(from);
        w->dpTo->setDate(to);
        QTest::mouseClick(w->Button1, Qt::LeftButton);
    }
    QString cell(int row, int column) const {
        return w->DBGrid1->model()->index(row, column).data().toString();
    }
    void doubleClick(int row) {
        // Pending layout events must run first, or the row's rectangle, and so the point to click,
        // could be wrong.
        QCoreApplication::processEvents();
        const QModelIndex index = w->DBGrid1->model()->index(row, 1);
        w->DBGrid1->scrollTo(index);
        // The rectangle is in viewport coordinates, which is why the clicks go to the viewport and
        // not to the grid. Scrolling has to come before it is measured.
        const QPoint at = w->DBGrid1->visualRect(index).center();
        QTest::mouseClick(w->DBGrid1->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(w->DBGrid1->viewport(), Qt::LeftButton, {}, at);
    }

    std::unique_ptr<TfrmCashInBank> w;
};

TEST_F(CashInBankWindowTest, OpensOnTheCurrentMonthWithBackAndPrintOff) {
    open();
    const QDate today = QDate::currentDate();
    EXPECT_EQ(w->windowTitle(), "Cash in Bank");
    EXPECT_EQ(w->dpFrom->date(), QDate(today.year(), today.month(), 1));
    // The last day follows the month's length, for example February 29 in 2024.
    EXPECT_EQ(w->dpTo->date(), QDate(today.year(), today.month(), today.daysInMonth()));
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsMain);
    EXPECT_FALSE(w->ToolButton2->isEnabled());
    EXPECT_FALSE(w->ToolButton3->isEnabled());
}

TEST_F(CashInBankWindowTest, RetrieveShowsTheRegisterAndBackKeepsIt) {
    open();
    retrieve(QDate(2024, 3, 1), QDate(2024, 3, 31));
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsReport);
    EXPECT_TRUE(w->ToolButton2->isEnabled());
    EXPECT_TRUE(w->ToolButton3->isEnabled());
    EXPECT_EQ(w->lblDateFrom->text(), "03/01/2024");
    EXPECT_EQ(w->lblDateTo->text(), "03/31/2024");
    ASSERT_EQ(w->DBGrid1->model()->rowCount(), 11);
    EXPECT_EQ(cell(0, 1), "100-2024-03-0001");
    EXPECT_EQ(cell(0, 3), "1,000.00");
    EXPECT_EQ(cell(7, 1), "GF GRAND TOTAL");
    EXPECT_EQ(cell(7, 3), "8,100.00");
    EXPECT_EQ(cell(10, 3), "8,400.00");

    // The answer is set up before the click, because the preview is modal and the click doesn't
    // return until it is closed.
    prompts.answerModal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "ReportPreview");
        return QDialog::Rejected;
    });
    QTest::mouseClick(w->ToolButton3, Qt::LeftButton);

    QTest::mouseClick(w->ToolButton2, Qt::LeftButton);
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsMain);
    EXPECT_FALSE(w->ToolButton3->isEnabled());
    // Back changes the page and turns Print off, but the rows that were read stay in the data set.
    EXPECT_EQ(w->JEV.recordCount(), 11);
}

TEST_F(CashInBankWindowTest, SpecialEducationFundCurrentListsItsOwn) {
    MakeFundCurrent(kSpecialEducationFund);
    open();
    retrieve(QDate(2024, 3, 1), QDate(2024, 3, 31));
    ASSERT_EQ(w->DBGrid1->model()->rowCount(), 7);
    EXPECT_EQ(cell(0, 1), "200-2024-03-0001");
    EXPECT_EQ(cell(4, 1), "SEF GRAND TOTAL");
}

TEST_F(CashInBankWindowTest, FromAfterToReadsNothing) {
    open();
    retrieve(QDate(2024, 3, 31), QDate(2024, 3, 1));
    // The dates are checked before anything is read, so the page doesn't change and the data set
    // stays empty.
    EXPECT_EQ(prompts.texts(), QStringList{"The From date is after the To date."});
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsMain);
    EXPECT_EQ(w->JEV.recordCount(), 0);
}

TEST_F(CashInBankWindowTest, DoubleClickOpensVoucherRowsOnly) {
    open();
    retrieve(QDate(2024, 3, 1), QDate(2024, 3, 31));
    doubleClick(1); // "PS TOTAL"
    // Either state is right after a click on a total: the voucher window was never created, or it
    // exists but is hidden.
    EXPECT_TRUE(frmJEV == nullptr || !frmJEV->isVisible());
    doubleClick(2);
    ASSERT_NE(frmJEV, nullptr);
    EXPECT_TRUE(frmJEV->isVisible());
    EXPECT_EQ(frmJEV->sJEVNum->text(), "100-2024-03-0002");
}

} // namespace vantor::test
