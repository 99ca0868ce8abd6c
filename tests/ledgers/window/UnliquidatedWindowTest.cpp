// The unliquidated-advances window driven like a user on the small book of AdvanceFixture: the selection,
// Refresh, the double-clicks of the list, the title sorts, removal, the monthly and aging pages.
#include "core/window/Lookup.h"
#include "jev/window/JEV.h"
#include "ledgers/window/MatchLiq.h"
#include "ledgers/window/Unliquidated.h"
#include "tests/ledgers/AdvanceFixture.h"
#include <QPushButton>

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace vantor;
using ledgers::TfrmUnliquidated;

namespace {

// Follows the unliquidated-advances window from its selection page through the list, the matching
// dialog, removal, and the monthly, aging and individual pages. A test calls open and, when it
// needs the list, refresh, which picks the fund, unit, date and account and presses Button2.
// Results are read from the grids, from the window's dataset D and, for changes that must be
// stored, from the database with linkOf. Row numbers in the tests rely on the list order A1, A4,
// A5, A2, and each modal dialog is answered by a handler set up before the event that opens it.
class UnliquidatedWindowTest : public test::AdvanceFixture {
protected:
    void TearDown() override {
        w.reset();
        delete frmJEV;
        delete frmLookup;
        // Cleared by hand after the delete, so the next test's search does not find a pointer to a
        // destroyed form.
        frmLookup = nullptr;
        AdvanceFixture::TearDown();
    }
    // Kept out of SetUp so that a test can write settings before the window is constructed, as the
    // first test does with the saved fund.
    void open() {
        w = std::make_unique<TfrmUnliquidated>(&database());
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }
    // The selection of the fixture's list, then Refresh.
    void refresh() {
        // The fund goes first: the economic unit box is shown for GENERAL FUND but hidden for SEF,
        // so the unit is picked when it applies.
        w->cbFundCode->setCurrentText("GENERAL FUND");
        w->cbEconUnit->setCurrentText("PROPER");
        w->sDate->setDate(asOf());
        w->cbAcctCode->setCurrentText(kAcct);
        QTest::mouseClick(w->Button2, Qt::LeftButton);
    }
    static QStringList column(QTableView* grid, int col) {
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out << grid->model()->index(r, col).data().toString();
        return out;
    }
    // The column matters as well as the row, because it selects the action: column 1 opens the
    // advance's voucher, 2 the matching dialog and 5 the liquidation's voucher.
    void doubleClick(QTableView* grid, int row, int col) {
        const QRect cell = grid->visualRect(grid->model()->index(row, col));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    void clickTitle(QTableView* grid, int col) {
        QHeaderView* h = grid->horizontalHeader();
        // Aims at the middle of the section, since a press near its edge would take hold of the
        // resize handle instead of sorting.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(col) + h->sectionSize(col) / 2, h->height() / 2));
    }
    std::unique_ptr<TfrmUnliquidated> w;
};

TEST_F(UnliquidatedWindowTest, SelectionPageAndItsSettings) {
    // Stored before open, so that the window has to start on this fund and not on its first entry.
    ini().writeString("Save", "UnliquidateFUND", "SEF");
    open();
    EXPECT_EQ(w->cbFundCode->currentText(), "SEF");
    EXPECT_FALSE(w->cbEconUnit->isVisible());
    w->cbFundCode->setCurrentText("GENERAL FUND");
    EXPECT_TRUE(w->cbEconUnit->isVisible());
    EXPECT_EQ(w->cbEconUnit->currentText(), "PROPER");
    QStringList accounts;
    for (int i = 0; i < w->cbAcctCode->count(); ++i)
        accounts << w->cbAcctCode->itemText(i);
    EXPECT_EQ(accounts, (QStringList{"10305010", "10305020", "10306020"}));
    EXPECT_EQ(w->sDate->date(), QDate::currentDate());
    EXPECT_FALSE(w->ToolButton2->isEnabled());
    EXPECT_FALSE(w->ToolButton5->isEnabled());
    EXPECT_FALSE(w->ToolButton6->isEnabled());
    EXPECT_FALSE(w->btnAll->isVisible());
    EXPECT_FALSE(w->DBGrid1->isVisible());
    // The fund is saved on closing, and the value read back is the one chosen during the test, not
    // the SEF written at the start.
    w->close();
    EXPECT_EQ(ini().readString("Save", "UnliquidateFUND"), "GENERAL FUND");

    // No account: a message and nothing read.
    w->show();
    w->cbFundCode->setCurrentText("GENERAL FUND");
    w->cbAcctCode->setCurrentText("");
    QTest::mouseClick(w->Button2, Qt::LeftButton);
    ASSERT_FALSE(prompts.shown().empty());
    EXPECT_EQ(prompts.shown().back().kind, ui::PromptKind::Warning);
    // D is still empty because no Refresh has succeeded in this test; the refused one must not
    // load anything.
    EXPECT_EQ(w->D.recordCount(), 0);
}

TEST_F(UnliquidatedWindowTest, RefreshShowsTheListAndItsTotals) {
    open();
    refresh();
    EXPECT_EQ(column(w->DBGrid4, 1), (QStringList{"A1", "A4", "A5", "A2"}));
    // Several liquidations of one advance share a cell, separated by "; ". A2 has none, so its
    // cell is blank.
    EXPECT_EQ(column(w->DBGrid4, 5), (QStringList{"L1; R1", "L4", "L-12; L-1", ""}));
    EXPECT_EQ(w->lblTotal->text().trimmed(), "73,500.00");
    EXPECT_EQ(w->lblBalance->text().trimmed(), "63,700.00");

    w->CheckBox1->setChecked(true);
    QTest::mouseClick(w->Button2, Qt::LeftButton);
    // With the box checked only A2 is left, the one advance whose liquidation cell was blank
    // above.
    EXPECT_EQ(column(w->DBGrid4, 1), QStringList{"A2"});
    w->CheckBox1->setChecked(false);

    // The name filter: the lookup lists the matching officers, the chosen one narrows the list.
    w->sName->setText("ana");
    prompts.answerModal([](QDialog& d) {
        auto& lookup = static_cast<TfrmLookup&>(d);
        EXPECT_EQ(lookup.rows().recordCount(), 1);
        lookup.BitBtn1->click(); // ANA REYES
        // The click on BitBtn1 has already closed the lookup with its own result, so the handler
        // passes that on instead of choosing one.
        return lookup.result();
    });
    QTest::keyClick(w->sName, Qt::Key_Return);
    EXPECT_EQ(w->chosenSubAcctCode(), "E01");
    EXPECT_EQ(w->sName->text(), "ANA REYES");
    // No press of Button2 is needed here: choosing the officer reloads the list at once with that
    // officer's two advances.
    EXPECT_EQ(column(w->DBGrid4, 1), (QStringList{"A1", "A4"}));

    // A filter naming nobody: a message, the list stays.
    w->sName->setText("nobody");
    QTest::keyClick(w->sName, Qt::Key_Return);
    EXPECT_EQ(prompts.shown().back().kind, ui::PromptKind::Warning);
    // A1 and A4 remain, so a search without a match keeps the earlier choice of E01 in force.
    EXPECT_EQ(column(w->DBGrid4, 1), (QStringList{"A1", "A4"}));
}

TEST_F(UnliquidatedWindowTest, DoubleClicksOpenTheAdvanceTheMatchingAndTheLiquidation) {
    open();
    refresh();
    // "JEV of Advance": the advance's voucher.
    doubleClick(w->DBGrid4, 0, 1);
    ASSERT_NE(frmJEV, nullptr);
    EXPECT_EQ(frmJEV->sJEVNum->text(), "A1");
    frmJEV->hide();

    // "JEV of Liquidation" with two numbers: the user picks one.
    prompts.answerModal([](QDialog& d) {
        auto* list = d.findChild<QListWidget*>("lbNumbers");
        EXPECT_EQ(list->count(), 2);
        // The cell reads "L1; R1", so the list's row 1 is R1, the voucher checked below.
        list->setCurrentRow(1);
        return QDialog::Accepted;
    });
    doubleClick(w->DBGrid4, 0, 5);
    EXPECT_EQ(frmJEV->sJEVNum->text(), "R1");
    frmJEV->hide();

    // "Name": the matching dialog; M1 links to A2.
    prompts.answerModal([](QDialog& d) {
        auto& m = static_cast<ledgers::TfrmMatchLiq&>(d);
        EXPECT_EQ(m.L.recordCount(), 2);
        // locate moves the dialog's dataset to M1, and accepting the dialog takes the record it
        // stands on. That is how the test picks one of the two candidates.
        EXPECT_TRUE(m.L.locate("JevNum", "M1"));
        return QDialog::Accepted;
    });
    doubleClick(w->DBGrid4, 3, 2);
    EXPECT_EQ(linkOf("M1"), "A2");
    // The row is updated in place, with no Refresh in between: it shows the new liquidation and
    // the reduced balance.
    EXPECT_EQ(w->D.record(3).asString("LiqJEV"), "M1");
    EXPECT_EQ(w->D.record(3).asCurrency("Balance"), Currency::fromPesos(56000));

    // Another workstation links the other candidate first: a message, nothing written.
    prompts.answerModal([this](QDialog& d) {
        auto& m = static_cast<ledgers::TfrmMatchLiq&>(d);
        EXPECT_TRUE(m.L.locate("JevNum", "L-12"));
        // Runs while the dialog is open, after its candidates were read, so the window can notice
        // the change only by checking the link again when it writes.
        execOnFile(dbPath, {QStringLiteral("UPDATE JEVH SET ADVANCEJEV = 'A9' WHERE JEVNUM = 'L-12'")});
        return QDialog::Accepted;
    });
    doubleClick(w->DBGrid4, 3, 2);
    EXPECT_EQ(prompts.shown().back().kind, ui::PromptKind::Warning);
    // A9 survives, so the later user does not overwrite the link made first, and the row still
    // shows only M1.
    EXPECT_EQ(linkOf("L-12"), "A9");
    EXPECT_EQ(w->D.record(3).asString("LiqJEV"), "M1");
}

TEST_F(UnliquidatedWindowTest, RemoveFromListAsksAndGuards) {
    open();
    refresh();
    // Removal acts on the current row, so the row is made current before the handler is called.
    w->DBGrid4->setCurrentIndex(w->DBGrid4->model()->index(1, 1)); // A4
    prompts.answerConfirm(false);
    w->RemovefromList1Click();
    EXPECT_EQ(linkOf("A4"), "");
    EXPECT_EQ(w->D.recordCount(), 4);
    prompts.answerConfirm(true);
    w->RemovefromList1Click();
    // Removal deletes no voucher: it stores X in the field that otherwise holds the linked
    // advance, and that keeps A4 off the list.
    EXPECT_EQ(linkOf("A4"), "X");
    EXPECT_EQ(column(w->DBGrid4, 1), (QStringList{"A1", "A5", "A2"}));

    // An advance voucher that liquidates another by header: refused without a question.
    voucher("AL", "2024-03-12", "CSD", "A3");
    posting("AL", 1, "E01", "250", "0");
    QTest::mouseClick(w->Button2, Qt::LeftButton);
    // Refresh has rebuilt the list, so the test finds AL by its number and does not count on a
    // row.
    ASSERT_TRUE(w->D.locate("JEVNum", "AL"));
    w->RemovefromList1Click();
    EXPECT_EQ(prompts.shown().back().kind, ui::PromptKind::Warning);
    // The link to A3 is intact. Marking AL as removed would have replaced it with X and lost the
    // liquidation.
    EXPECT_EQ(linkOf("AL"), "A3");

    // Update NULLs asks, then reports; DN is listed at the next Refresh.
    prompts.answerConfirm(true);
    w->UpdateNULLs1Click();
    EXPECT_NE(prompts.shown().back().text.indexOf("2"), -1);
    QTest::mouseClick(w->Button2, Qt::LeftButton);
    // DN was in none of the earlier lists, so its appearance comes from the update that was just
    // confirmed.
    EXPECT_TRUE(w->D.locate("JEVNum", "DN"));
}

TEST_F(UnliquidatedWindowTest, SortsMonthlyAndAgingPages) {
    open();
    refresh();
    clickTitle(w->DBGrid4, 2); // Name
    EXPECT_EQ(column(w->DBGrid4, 2), (QStringList{"ANA REYES", "ANA REYES", "BEN SANTOS", "BEN SANTOS"}));

    QTest::mouseClick(w->Button5, Qt::LeftButton);
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsMonthly);
    EXPECT_TRUE(w->ToolButton2->isEnabled());
    // value(0) returns an empty string when the column has no rows, so an empty grid fails the
    // comparison instead of crashing the test.
    EXPECT_EQ(column(w->DBGrid7, 1).value(0), "January 2024");
    QTest::mouseClick(w->ToolButton2, Qt::LeftButton);
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsSelect);

    QTest::mouseClick(w->Button3, Qt::LeftButton);
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsAging);
    EXPECT_EQ(column(w->DBGrid5, 1), (QStringList{"ANA REYES", "BEN SANTOS"}));
    // The aging page splits the same advances by age, so its total must equal the 63,700.00
    // balance under the list.
    EXPECT_EQ(w->lblAgingTotal->text().trimmed(), "63,700.00");
    EXPECT_FALSE(w->ToolButton5->isEnabled());
    clickTitle(w->DBGrid5, 6); // Total, descending
    // The first click on the amount column puts the largest total first, while the name column
    // below starts ascending.
    EXPECT_EQ(column(w->DBGrid5, 1), (QStringList{"BEN SANTOS", "ANA REYES"}));
    clickTitle(w->DBGrid5, 1); // Name, ascending
    EXPECT_EQ(column(w->DBGrid5, 1), (QStringList{"ANA REYES", "BEN SANTOS"}));
    QTest::mouseClick(w->ToolButton2, Qt::LeftButton);

    QTest::mouseClick(w->Button4, Qt::LeftButton);
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsIndividual);
    EXPECT_TRUE(w->ToolButton5->isEnabled());
    EXPECT_TRUE(w->ToolButton6->isEnabled());
    EXPECT_EQ(column(w->DBGrid6, 1), (QStringList{"A1", "A4", "A5", "A2"}));
    EXPECT_EQ(w->lblInd60->text().trimmed(), "60,000.00");
    clickTitle(w->DBGrid6, 0); // date
    // The rows were already in date order, so sorting by date must leave them as they are. Row 3
    // is therefore still A2 for the double click that follows.
    EXPECT_EQ(column(w->DBGrid6, 1), (QStringList{"A1", "A4", "A5", "A2"}));
    doubleClick(w->DBGrid6, 3, 1);
    ASSERT_NE(frmJEV, nullptr);
    EXPECT_EQ(frmJEV->sJEVNum->text(), "A2");
    frmJEV->hide();
    QTest::mouseClick(w->ToolButton2, Qt::LeftButton);
    // Leaving the individual page switches the form button off again, so it cannot be used from
    // the selection page.
    EXPECT_FALSE(w->ToolButton5->isEnabled());
}

} // namespace
