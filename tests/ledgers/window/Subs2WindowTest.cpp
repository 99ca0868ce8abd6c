// The level-2 window driven as the ledger window leaves it: the list of B03's level-2 accounts, a double
// click into a ledger, Back, Print's preview, and an account without a normal balance.
#include "ledgers/window/Subs2.h"
#include "tests/ledgers/window/Level2Fixture.h"
#include "tests/support/gui/Screenshot.h"

#include <QAbstractItemModel>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace vantor;
using ledgers::TfrmSubs2;

namespace {

// Drives the level-2 window through real mouse and keyboard events and compares what its grids,
// labels and buttons then show. SetUp builds the window on the inherited fixture's data and fills
// it, so a test starts with the account list loaded and has only to show the window. The tests
// then move between the list in DBGrid1 and the ledger in DBGrid2, and gridRows turns either grid
// into text for comparison. There is no TearDown here, so the window is destroyed with the fixture
// object, after the inherited TearDown has run.
class Subs2WindowTest : public test::Level2Fixture {
protected:
    void SetUp() override {
        Level2Fixture::SetUp();
        w = std::make_unique<TfrmSubs2>();
        fillWindow(*w);
    }

    // Joins the cells of each row with a bar, and an empty cell leaves nothing between its bars.
    // "X1|Stall fees|150.00|" is therefore a row of four columns whose last one is blank.
    static QStringList gridRows(QTableView* grid) {
        QStringList out;
        const QAbstractItemModel* m = grid->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cols;
            for (int c = 0; c < m->columnCount(); ++c)
                cols << m->index(r, c).data().toString();
            out << cols.join(QLatin1Char('|'));
        }
        return out;
    }

    void doubleClickRow(QTableView* grid, int row) {
        // visualRect gives viewport coordinates, which is why the events go to the viewport and
        // not to the grid itself.
        const QRect cell = grid->visualRect(grid->model()->index(row, 1));
        // Qt's item view reports a double click only if the press before it hit the same cell, so
        // a plain click goes first.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }

    std::unique_ptr<TfrmSubs2> w;
};

TEST_F(Subs2WindowTest, ListLedgerBackAndPrint) {
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    EXPECT_EQ(w->lblFundCode->text(), QStringLiteral("100"));
    EXPECT_EQ(gridRows(w->DBGrid1), (QStringList{"X1|Stall fees|150.00|", "X2|Rentals|(75.00)|"}));
    // The two balances are netted: 150.00 less 75.00 leaves 75.00 on the debit side and nothing on
    // the credit side.
    EXPECT_EQ(w->lblDebit->text().trimmed(), QStringLiteral("75.00"));
    EXPECT_EQ(w->lblCredit->text().trimmed(), QStringLiteral("0.00"));
    EXPECT_FALSE(w->ToolButton3->isEnabled());

    doubleClickRow(w->DBGrid1, 1);
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsLedger);
    // The last column is a running balance, debits added and credits taken off: -30.00 - 50.00 =
    // -80.00, then + 5.00 = -75.00. That agrees with the (75.00) the list shows for X2.
    EXPECT_EQ(gridRows(w->DBGrid2), (QStringList{
                                        "01/01/26|Beginning Balance|||30.00||-30.00",
                                        "02/10/26|Refund|||50.00|V20|-80.00",
                                        "02/12/26|Rent||5.00||V22|-75.00",
                                    }));
    EXPECT_EQ(w->lblTotalDebit->text(), QStringLiteral("5.00"));
    // The beginning balance counts in the total: 30.00 + 50.00 = 80.00.
    EXPECT_EQ(w->lblTotalCredit->text(), QStringLiteral("80.00"));

    // Print previews the level-2 ledger.
    prompts.answerModal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("ReportPreview"));
        return QDialog::Rejected;
    });
    QTest::mouseClick(w->ToolButton3, Qt::LeftButton);

    QTest::mouseClick(w->ToolButton2, Qt::LeftButton);
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsList);
    EXPECT_FALSE(w->ToolButton2->isEnabled());

    // A title click sorts the list by that column.
    QTest::mouseClick(w->DBGrid1->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(w->DBGrid1->horizontalHeader()->sectionViewportPosition(2) + 5, 5));
    // X1 stood first before the click, so X2 in front shows an ascending sort, -75.00 before
    // 150.00.
    EXPECT_EQ(gridRows(w->DBGrid1).first(), QStringLiteral("X2|Rentals|(75.00)|"));
}

TEST_F(Subs2WindowTest, WithoutNormalBalanceTheWindowStaysAsItWas) {
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    doubleClickRow(w->DBGrid1, 0);
    ASSERT_EQ(w->PageControl1->currentWidget(), w->tsLedger);
    const QStringList before = gridRows(w->DBGrid2);
    // Makes sure the snapshot has rows, since the comparison at the end would prove little between
    // two empty grids.
    ASSERT_EQ(before.size(), 3);
    QTest::mouseClick(w->ToolButton2, Qt::LeftButton);

    // The first ledger opened without complaint, so the message after this change shows that the
    // normal balance is checked at each opening and not once when the window is filled.
    exec(QStringLiteral("UPDATE CHART SET DC = '' WHERE ACCTCODE = '10102010'"));
    doubleClickRow(w->DBGrid1, 1);
    EXPECT_EQ(prompts.texts(), QStringList{"Account 10102010 normal balance is not set."});
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsList);
    // The refused opening leaves the earlier account's rows in the ledger grid, neither cleared
    // nor partly replaced.
    EXPECT_EQ(gridRows(w->DBGrid2), before);
}

TEST_F(Subs2WindowTest, EnterOpensTheLedgerAndADoubleClickDrillsDownOnce) {
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    // The keyboard: down to "Rentals", Enter.
    w->DBGrid1->setFocus();
    w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(0, 0));
    QTest::keyClick(w->DBGrid1, Qt::Key_Down);
    QTest::keyClick(w->DBGrid1, Qt::Key_Return);
    ASSERT_EQ(w->PageControl1->currentWidget(), w->tsLedger);
    EXPECT_EQ(w->lblSub2->text(), QStringLiteral("X2 - Rentals"));

    // Another workstation deletes the voucher of a listed line: one double click, one message.
    exec(QStringLiteral("DELETE FROM JEVH WHERE JEVNUM = 'V20'"));
    // Row 0 is the beginning balance, so row 1 is the line of V20. The helper sends a click and a
    // double click, and the exact one-entry list below fails if both of them try to open the
    // voucher.
    doubleClickRow(w->DBGrid2, 1);
    EXPECT_EQ(prompts.texts(), QStringList{"The JEV number you entered is not on file."});
}

class Subs2Screenshots : public Subs2WindowTest {
protected:
    void SetUp() override {
        // Stands before the inherited SetUp so that a skipped run does not build the database and
        // the window first.
        VANTOR_SKIP_WITHOUT_SCREENSHOTS();
        Subs2WindowTest::SetUp();
    }
};

TEST_F(Subs2Screenshots, ListAndLedger) {
    w->show();
    test::saveScreenshot(*w, QStringLiteral("level2-list"));
    doubleClickRow(w->DBGrid1, 0);
    test::saveScreenshot(*w, QStringLiteral("level2-ledger"));
}

} // namespace
