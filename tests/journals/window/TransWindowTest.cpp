// The transactions window driven as a user would: the period, the account filter, the totals, the colours,
// Back/Print, the drill-down and the dates kept at close.
#include "journals/window/TransWindow.h"
#include "core/Funds.h"
#include "jev/window/JEV.h"
#include "tests/journals/RegisterFixture.h"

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

// Seeds one balanced voucher of three lines, then lets each test open the window, retrieve a
// period and read the grid back through its model. The third line has a zero credit, so the tests
// can check both the blank shown for zero and a row that carries neither number nor date.
class TransWindowTest : public RegisterFixture {
protected:
    void SetUp() override {
        RegisterFixture::SetUp();
        MakeFundCurrent(kGeneralFund);
        account("50203010", "Office Supplies Expenses");
        account("10102010", "Cash in Bank");
        voucher("100-2024-03-0001", "2024-03-04", "CKD");
        line("100-2024-03-0001", 1, "50203010", "1000.00", {});
        line("100-2024-03-0001", 2, "10102010", {}, "1000.00");
        line("100-2024-03-0001", 3, "10102010", {}, "0.00");
        exec("UPDATE JEVH SET APPROVER = 'SYSDBA', USERID = 'SYSDBA'");
    }
    void TearDown() override {
        // The window goes first, while the fixture beneath it still stands. A drill-down leaves
        // the voucher window in the global frmJEV, which w does not own, so it is deleted here as
        // well.
        w.reset();
        delete frmJEV;
        RegisterFixture::TearDown();
    }
    void open() {
        w = std::make_unique<TfrmTrans>();
        w->show();
    }
    // Leaving out the account passes a null string, which clears a filter typed by an earlier call
    // in the same test.
    void retrieve(const QDate& from, const QDate& to, const QString& acct = {}) {
        w->dFrom->setDate(from);
        w->dTo->setDate(to);
        w->edtAcctCode->setText(acct);
        QTest::mouseClick(w->Button1, Qt::LeftButton);
    }
    QString cell(int row, int column, int role = Qt::DisplayRole) const {
        return w->DBGrid1->model()->index(row, column).data(role).toString();
    }
    // Pending events are handled first so that the grid is laid out before visualRect is asked
    // for. The clicks go to the viewport, where an item view takes its mouse input. A single click
    // comes first because the view reports a double click only on the index pressed before it.
    void doubleClick(int row) {
        QCoreApplication::processEvents();
        const QModelIndex index = w->DBGrid1->model()->index(row, 2);
        const QPoint at = w->DBGrid1->visualRect(index).center();
        QTest::mouseClick(w->DBGrid1->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(w->DBGrid1->viewport(), Qt::LeftButton, {}, at);
    }

    std::unique_ptr<TfrmTrans> w;
};

TEST_F(TransWindowTest, RetrieveShowsBlocksTotalsAndColours) {
    open();
    EXPECT_EQ(w->windowTitle(), "Transactions for the Day");
    EXPECT_FALSE(w->ToolButton2->isEnabled());
    retrieve(QDate(2024, 3, 1), QDate(2024, 3, 31));
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsRecord);
    EXPECT_TRUE(w->ToolButton2->isEnabled());
    EXPECT_EQ(w->lblDate->text(), "03/01/2024 - 03/31/2024");
    // Row 0 is the first line with the voucher number, row 1 the second with the date, row 2 the
    // third with neither, and row 3 the total.
    ASSERT_EQ(w->DBGrid1->model()->rowCount(), 4);
    EXPECT_EQ(cell(0, 0), "100-2024-03-0001");
    EXPECT_EQ(cell(1, 0), "Mar 4, 2024");
    EXPECT_TRUE(cell(2, 4).trimmed().isEmpty()); // zero shows blank
    EXPECT_EQ(cell(3, 2), "Total");
    EXPECT_EQ(cell(3, 3), "1,000.00");
    EXPECT_EQ(w->Label3->text(), "    1,000.00");
    EXPECT_EQ(w->DBGrid1->model()->index(3, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(w->DBGrid1->model()->index(0, 2).data(Qt::BackgroundRole).value<QColor>(),
              journals::kTransInfoBackground);

    // The answer is set up before the click, since a modal preview would hold the click until
    // something closes it.
    prompts.answerModal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "ReportPreview");
        return QDialog::Rejected;
    });
    QTest::mouseClick(w->ToolButton3, Qt::LeftButton);
    QTest::mouseClick(w->ToolButton2, Qt::LeftButton);
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsGrid);
    EXPECT_FALSE(w->ToolButton2->isEnabled());
}

TEST_F(TransWindowTest, FilterAndEmptyPeriod) {
    open();
    retrieve(QDate(2024, 3, 1), QDate(2024, 3, 31), "1-01-02-010");
    // With this filter the grid has no row at all, not even a total, while the unfiltered empty
    // February below still gets its single Total row.
    EXPECT_EQ(w->DBGrid1->model()->rowCount(), 0);
    EXPECT_EQ(w->Label3->text().trimmed(), "0.00");
    QTest::mouseClick(w->ToolButton2, Qt::LeftButton);
    retrieve(QDate(2024, 2, 1), QDate(2024, 2, 29));
    ASSERT_EQ(w->DBGrid1->model()->rowCount(), 1);
    EXPECT_EQ(cell(0, 2), "Total");
}

TEST_F(TransWindowTest, FromAfterToReadsNothing) {
    open();
    retrieve(QDate(2024, 3, 31), QDate(2024, 3, 1));
    EXPECT_EQ(prompts.texts(), QStringList{"The From date is after the To date."});
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsGrid);
}

TEST_F(TransWindowTest, DoubleClickOpensFromNumberAndDateRowsOnly) {
    open();
    retrieve(QDate(2024, 3, 1), QDate(2024, 3, 31));
    doubleClick(2); // a third line: no number
    doubleClick(3); // the total
    EXPECT_TRUE(frmJEV == nullptr || !frmJEV->isVisible());
    // Row 1 shows "Mar 4, 2024" in its first column and no number, yet it must open the voucher
    // named in row 0.
    doubleClick(1); // the date row
    ASSERT_NE(frmJEV, nullptr);
    EXPECT_TRUE(frmJEV->isVisible());
    EXPECT_EQ(frmJEV->sJEVNum->text(), "100-2024-03-0001");
}

TEST_F(TransWindowTest, CloseKeepsTheDates) {
    open();
    w->dFrom->setDate(QDate(2024, 3, 1));
    w->dTo->setDate(QDate(2024, 3, 15));
    QTest::mouseClick(w->ToolButton1, Qt::LeftButton);
    // Nothing was retrieved here, so the dates are kept without a search. They are stored as
    // month/day/year: 15 March 2024 becomes 03/15/2024.
    EXPECT_EQ(ini().readString("Save", "TransDateFrom", {}), "03/01/2024");
    EXPECT_EQ(ini().readString("Save", "TransDateTo", {}), "03/15/2024");
}

} // namespace vantor::test
