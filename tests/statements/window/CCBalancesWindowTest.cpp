// The responsibility-center window driven as a user would: the centers page, an office's ledger and summary,
// the account filter, the drill-down and both workbooks, on the small center book.
#include "core/Funds.h"
#include "jev/window/JEV.h"
#include "platform/report/Printf.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "platform/xlsx/Workbook.h"
#include "statements/CCWorkbooks.h"
#include "statements/window/CCBalances.h"
#include "tests/statements/CenterBookFixture.h"
#include "tests/support/gui/Screenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace vantor::test {

// Works on the real window through simulated clicks and keys. shown() creates the one global
// window on first use, march() sets the period, and openLedger() goes from the centers page to an
// office's ledger; the tests then compare grids, labels and written workbooks with the book's
// figures. Settings a test puts in the ini have to be there before the window is first shown.
class CCBalancesWindowTest : public CenterBook {
protected:
    void SetUp() override {
        CenterBook::SetUp();
        MakeFundCurrent(kGeneralFund);
        // Here dir itself serves as the program folder, so the template goes below it and the
        // workbooks appear in its "reports". The template is a copy, which lets a test delete it.
        xlsx::SpreadsheetApp::setProgramFolder(dir.path());
        QDir(dir.path()).mkpath(QStringLiteral("templates 100"));
        QFile::copy(QStringLiteral(VANTOR_PROGRAM_DIR "/templates 100/costcenter.xlsx"),
                    dir.file(QStringLiteral("templates 100/costcenter.xlsx")));
        // The year list holds twelve years from this one on, so 2015 to 2026 covers the 2024 that
        // march() selects.
        ini().writeInteger(QStringLiteral("SETTINGS"), QStringLiteral("STARTYEAR"), 2015);
    }
    void TearDown() override {
        // Both windows are global and are deleted before the base fixture closes the book they
        // read from. Deleting a null pointer does nothing, so a test that never opened a voucher
        // needs no special case.
        delete frmCCBalances;
        delete frmJEV;
        xlsx::SpreadsheetApp::setProgramFolder({});
        CenterBook::TearDown();
    }

    TfrmCCBalances& shown() {
        // Later calls in the same test get the same window back, with its page, lists and filter
        // as they were left.
        if (!frmCCBalances) frmCCBalances = new TfrmCCBalances;
        frmCCBalances->show();
        // Lets the show and layout events run, so that widgets have their final places before a
        // test clicks on them.
        QApplication::processEvents();
        return *frmCCBalances;
    }
    // Shown on March 2024 ("Monthly" unless `toDate`).
    TfrmCCBalances& march(bool toDate = false) {
        TfrmCCBalances& w = shown();
        // The year is chosen by value but the month by position from zero: index 2 is March, 3 is
        // April and 6 is July.
        w.ListBox11->selectYear(2024);
        w.ListBox12->selectIndex(2);
        clickRadio(toDate ? w.RadioButton2 : w.RadioButton1);
        return w;
    }
    // On its circle, where a user clicks it.
    static void clickRadio(QRadioButton* radio) {
        // A radio button takes clicks only on its circle and label, so the default click in the
        // middle of a wide button could miss.
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
    }
    static void doubleClickRow(QTableView* grid, int row) {
        QApplication::processEvents();
        const QModelIndex index = grid->model()->index(row, 1);
        // A row scrolled out of view has no usable rectangle, so it is brought into view before
        // the click position is taken.
        grid->scrollTo(index);
        const QPoint at = grid->visualRect(index).center();
        // Mouse events go to the viewport, since the row's rectangle is in viewport coordinates.
        // The single click comes first and makes the row current, as it would for a user.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }
    static void doubleClickListRow(QListWidget* list, int row) {
        // Unlike the grid helper this one does not scroll, so the row must already be in view.
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    // The ledger of the center on grid row `row` for the chosen fund entry.
    void openLedger(TfrmCCBalances& w, int row = 0, const QString& entry = {}) {
        // An empty entry keeps the fund chosen in the box. The text must match an entry exactly,
        // as setCurrentText leaves a box that is not editable unchanged when nothing matches.
        if (!entry.isEmpty()) w.cbFund->setCurrentText(entry);
        doubleClickRow(w.DBGrid1, row);
    }
    // Gives the text as displayed, so dates and amounts are compared in their formatted form, such
    // as "300.00". The tests assert the row count first, so that an empty text means an empty cell
    // and not a missing row.
    static QString cell(QTableView* grid, int row, int column) {
        return grid->model()->index(row, column).data().toString();
    }
    static QStringList items(QComboBox* box) {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
    // The name is made of the year and month, so each run for the same month writes to this same
    // path.
    QString output() const { return dir.file(QStringLiteral("reports/2024 March costcenter.xlsx")); }

    xlsx::ScopedDesktopOpener desktop;
};

TEST_F(CCBalancesWindowTest, ShowingListsFundEntriesAndOfficesWithBackAndPrintOff) {
    TfrmCCBalances& w = shown();
    EXPECT_EQ(w.windowTitle(), "Responsibility Center Balances");
    EXPECT_EQ(w.Label39->text(), "GENERAL FUND");
    EXPECT_EQ(items(w.cbFund), (QStringList{"GENERAL FUND PROPER", "GENERAL FUND MARKET", "SEF"}));
    EXPECT_EQ(w.cbFund->currentText(), "GENERAL FUND PROPER");
    ASSERT_EQ(w.DBGrid1->model()->rowCount(), 3);
    EXPECT_EQ(cell(w.DBGrid1, 0, 0), "1011");
    EXPECT_EQ(cell(w.DBGrid1, 0, 1), "MAYOR'S OFFICE");
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsGrid);
    EXPECT_TRUE(w.RadioButton1->isChecked());
    EXPECT_FALSE(w.ToolButton2->isEnabled());
    EXPECT_FALSE(w.ToolButton3->isEnabled());
    // isHidden() is true for a widget that was itself hidden, whereas isVisible() would also be
    // false for a label on a page that is merely not in front.
    for (QWidget* hidden : std::initializer_list<QWidget*>{w.Label40, w.Label6, w.Label11, w.Label12,
                                                           w.Label5, w.Label1, w.Label3})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    EXPECT_TRUE(prompts.texts().isEmpty());
}

TEST_F(CCBalancesWindowTest, YearsScrollFromTheFirstYearAndPositionsAreRemembered) {
    // Replaces the 2015 of SetUp. The two saved values are positions from zero: 3 in a list that
    // starts at 2006 gives 2009, and 5 gives June.
    ini().writeInteger("SETTINGS", "STARTYEAR", 2006);
    ini().writeInteger("Save", "CCBalancesYear", 3);
    ini().writeInteger("Save", "CCMonth", 5);
    TfrmCCBalances& w = shown();
    EXPECT_EQ(w.ListBox11->firstYear(), 2006);
    EXPECT_EQ(w.ListBox11->selectedYear(), 2009);
    EXPECT_EQ(w.ListBox12->selectedMonth(), 6);
    doubleClickListRow(w.ListBox11, 5); // a middle year: nothing moves
    EXPECT_EQ(w.ListBox11->firstYear(), 2006);
    // A double click on the top row moves the list back by one year, from 2006 to 2005, and the
    // new first year is saved at once.
    doubleClickListRow(w.ListBox11, 0);
    EXPECT_EQ(w.ListBox11->years().first(), 2005);
    EXPECT_EQ(w.ListBox11->years().last(), 2016);
    EXPECT_EQ(ini().readInteger("SETTINGS", "STARTYEAR", 0), 2005);
    EXPECT_EQ(ini().readInteger("Save", "CCBalancesYear", -1), 0); // the click chose the first year
    // November, saved as position 10 when the window closes.
    w.ListBox12->selectIndex(10);
    w.close();
    EXPECT_EQ(ini().readInteger("Save", "CCMonth", -1), 10);
}

TEST_F(CCBalancesWindowTest, ADatabaseErrorWhileShowingIsOneErrorBox) {
    // Cut before the window exists, so that its very first reading of the lists fails.
    module->IBDatabase1.disconnect();
    TfrmCCBalances& w = shown();
    // One box in all, even though both the fund entries and the offices are read while showing;
    // the window must still come up on its first page with an empty grid.
    EXPECT_EQ(prompts.texts().size(), 1);
    EXPECT_EQ(w.DBGrid1->model()->rowCount(), 0);
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsGrid);
}

TEST_F(CCBalancesWindowTest, MonthlyLedgerOfAnOffice) {
    CurrentFundCode = QStringLiteral("200"); // the entry's fund becomes current, name and chart alike
    TfrmCCBalances& w = march();
    openLedger(w);
    ASSERT_EQ(w.PageControl1->currentWidget(), w.tsSL);
    EXPECT_EQ(CurrentFundCode, "100");
    EXPECT_EQ(CurrentFundName, "GENERAL FUND");
    EXPECT_EQ(SubsidiaryTable, "CHARTSUB100");
    EXPECT_EQ(w.lblFund->text(), "GENERAL FUND PROPER");
    EXPECT_EQ(w.Label4->text(), "1011  MAYOR'S OFFICE");
    EXPECT_TRUE(w.ToolButton2->isEnabled());
    EXPECT_TRUE(w.ToolButton3->isEnabled());
    // Four lines for March: three on 50201010 that make 450 and one on 50203010 of 200, together
    // the 650 in the debit total.
    ASSERT_EQ(w.DBGrid2->model()->rowCount(), 4);
    EXPECT_EQ(cell(w.DBGrid2, 0, 0), "03/05/2024");
    EXPECT_EQ(cell(w.DBGrid2, 0, 1), kA);
    EXPECT_EQ(cell(w.DBGrid2, 0, 2), "JUAN DELA CRUZ");
    EXPECT_EQ(cell(w.DBGrid2, 0, 4), "300.00");
    EXPECT_EQ(cell(w.DBGrid2, 2, 1), kB);
    EXPECT_EQ(cell(w.DBGrid2, 2, 2), "");
    EXPECT_EQ(w.lblSLDebit->text(), "650.00");
    EXPECT_EQ(w.lblSLCredit->text(), "0.00");
    // Each account is listed once, though the first has three lines.
    EXPECT_EQ(items(w.cbCode), (QStringList{"50201010", "50203010"}));
    // The hidden totals, filled all the same: this period's lines, the office's year of center rows.
    EXPECT_EQ(w.Label11->text(), report::printfAmount("%12.2n", Currency::fromPesos(650)));
    EXPECT_EQ(w.Label1->text(), report::printfAmount("%12.2n", Currency::fromPesos(650)));
    EXPECT_TRUE(w.Label11->isHidden());
}

TEST_F(CCBalancesWindowTest, ToDateLedgerAndAnEntryWhoseUnitIsGone) {
    TfrmCCBalances& w = march(true);
    openLedger(w);
    // One line more than March alone: voucher kC comes first and brings the credit of 80, while
    // the debits stay at 650.
    ASSERT_EQ(w.DBGrid2->model()->rowCount(), 5);
    EXPECT_EQ(cell(w.DBGrid2, 0, 1), kC);
    EXPECT_EQ(cell(w.DBGrid2, 0, 2), "");
    EXPECT_EQ(w.lblSLDebit->text(), "650.00");
    EXPECT_EQ(w.lblSLCredit->text(), "80.00");

    // The market unit removed after the window listed it: its entry reads nothing.
    QTest::mouseClick(w.ToolButton2, Qt::LeftButton);
    // The fund box was filled when the window was shown and still offers the entry, so the ledger
    // is asked for a unit that no longer exists. It must come up empty, with zero totals and no
    // message.
    exec("DELETE FROM ECONUNITS WHERE CODE = '10'");
    openLedger(w, 2, "GENERAL FUND MARKET");
    EXPECT_EQ(w.DBGrid2->model()->rowCount(), 0);
    EXPECT_EQ(w.lblSLDebit->text(), "0.00");
    EXPECT_EQ(w.cbCode->count(), 0);
    EXPECT_TRUE(prompts.texts().isEmpty());
}

TEST_F(CCBalancesWindowTest, AccountFilterNarrowsRowsTotalsAndCaption) {
    TfrmCCBalances& w = march();
    openLedger(w);
    // Ticking the box filters by the code currently in cbCode, at first 50201010.
    QTest::mouseClick(w.CheckBox1, Qt::LeftButton);
    EXPECT_EQ(w.DBGrid2->model()->rowCount(), 3);
    EXPECT_EQ(w.lblSLDebit->text(), "450.00");
    EXPECT_EQ(w.windowTitle(), "Responsibility Center Balances - filtered");
    // With the box still ticked, another code takes effect at once. The two filtered totals, 450
    // and 200, add up to the unfiltered 650.
    w.cbCode->setCurrentIndex(1);
    EXPECT_EQ(w.DBGrid2->model()->rowCount(), 1);
    EXPECT_EQ(w.lblSLDebit->text(), "200.00");
    QTest::mouseClick(w.CheckBox1, Qt::LeftButton);
    EXPECT_EQ(w.DBGrid2->model()->rowCount(), 4);
    EXPECT_EQ(w.windowTitle(), "Responsibility Center Balances");

    // Filtered again, then another office: the new ledger starts unfiltered.
    QTest::mouseClick(w.CheckBox1, Qt::LeftButton);
    QTest::mouseClick(w.ToolButton2, Qt::LeftButton);
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsGrid);
    // Going back to the centers page turns "Print" off again, because no ledger is in front.
    EXPECT_FALSE(w.ToolButton3->isEnabled());
    openLedger(w);
    EXPECT_FALSE(w.CheckBox1->isChecked());
    EXPECT_EQ(w.DBGrid2->model()->rowCount(), 4);
    EXPECT_EQ(w.windowTitle(), "Responsibility Center Balances");
}

TEST_F(CCBalancesWindowTest, SummaryPerAccountAndItsDoubleClickOpensNothing) {
    TfrmCCBalances& w = march();
    // No row was clicked, so the summary is for the first office, the one that is current when the
    // window opens.
    QTest::mouseClick(w.Button2, Qt::LeftButton);
    ASSERT_EQ(w.PageControl1->currentWidget(), w.tsSummary);
    EXPECT_EQ(w.Label13->text(), "GENERAL FUND PROPER");
    EXPECT_EQ(w.Label14->text(), "1011  MAYOR'S OFFICE");
    // One row per account: the four ledger lines of March come down to 450 and 200, with the same
    // total of 650.
    ASSERT_EQ(w.DBGrid3->model()->rowCount(), 2);
    EXPECT_EQ(cell(w.DBGrid3, 0, 0), "50201010");
    EXPECT_EQ(cell(w.DBGrid3, 0, 1), "Traveling Expenses - Local");
    EXPECT_EQ(cell(w.DBGrid3, 0, 2), "450.00");
    EXPECT_EQ(cell(w.DBGrid3, 1, 2), "200.00");
    EXPECT_EQ(w.lblSumDebit->text(), "650.00");
    doubleClickRow(w.DBGrid3, 0);
    // The voucher window is created on demand, so it may not exist at all or may exist without
    // being visible; both count as not opened.
    EXPECT_TRUE(frmJEV == nullptr || !frmJEV->isVisible());

    // SEF: the fund-200 office.
    QTest::mouseClick(w.ToolButton2, Qt::LeftButton);
    w.cbFund->setCurrentText("SEF");
    // Row 1 is office 1021, whose March line belongs to fund 200. Choosing the SEF entry also has
    // to make that fund the current one.
    w.DBGrid1->selectRow(1);
    QTest::mouseClick(w.Button2, Qt::LeftButton);
    EXPECT_EQ(CurrentFundCode, "200");
    ASSERT_EQ(w.DBGrid3->model()->rowCount(), 1);
    EXPECT_EQ(cell(w.DBGrid3, 0, 2), "100.00");
}

TEST_F(CCBalancesWindowTest, DoubleClickOnALedgerRowOpensItsVoucher) {
    exec("UPDATE JEVH SET APPROVER = 'SYSDBA', USERID = 'SYSDBA'");
    TfrmCCBalances& w = march();
    openLedger(w);
    // Row 2 is the line of voucher kB, as the monthly ledger test shows.
    doubleClickRow(w.DBGrid2, 2);
    // Asserted, not merely expected, because the next lines use the pointer.
    ASSERT_NE(frmJEV, nullptr);
    EXPECT_TRUE(frmJEV->isVisible());
    EXPECT_EQ(frmJEV->sJEVNum->text(), kB);
}

TEST_F(CCBalancesWindowTest, EnterOpensTheOfficeAndTheVoucherAsADoubleClickDoes) {
    exec("UPDATE JEVH SET APPROVER = 'SYSDBA', USERID = 'SYSDBA'");
    TfrmCCBalances& w = march();
    w.DBGrid1->setFocus();
    w.DBGrid1->selectRow(1);
    // Return on the main keys and Enter on the keypad are different key codes in Qt, so the test
    // uses both.
    QTest::keyClick(w.DBGrid1, Qt::Key_Return);
    ASSERT_EQ(w.PageControl1->currentWidget(), w.tsSL);
    EXPECT_EQ(w.Label4->text(), "1021  ACCOUNTING");
    EXPECT_EQ(w.DBGrid2->model()->rowCount(), 0); // its line is the SEF's
    QTest::mouseClick(w.ToolButton2, Qt::LeftButton);
    w.DBGrid1->selectRow(0);
    QTest::keyClick(w.DBGrid1, Qt::Key_Enter);
    // The row is selected by hand, as the key acts on the current row and there is no click to
    // choose one.
    w.DBGrid2->selectRow(0);
    QTest::keyClick(w.DBGrid2, Qt::Key_Return);
    ASSERT_NE(frmJEV, nullptr);
    EXPECT_EQ(frmJEV->sJEVNum->text(), kA);
}

TEST_F(CCBalancesWindowTest, PrintAndAccummulatedWriteTheMonthsWorkbook) {
    TfrmCCBalances& w = march();
    openLedger(w);
    QTest::mouseClick(w.CheckBox1, Qt::LeftButton); // 50201010 only
    QTest::mouseClick(w.ToolButton3, Qt::LeftButton);
    ASSERT_EQ(desktop.opened(), QStringList{output()});
    {
        // The block limits this first workbook to its own checks; the same file is written again
        // and the same names are used again further down.
        xlsx::Workbook wb = xlsx::Workbook::open(output());
        xlsx::Worksheet& s = wb.sheet("Sheet1");
        EXPECT_EQ(s.text({3, 1}), "1011  MAYOR'S OFFICE");
        EXPECT_EQ(s.text({9, 7}), "50203010");
        EXPECT_TRUE(s.value({10, 7}).isEmpty());
    }
    // The ledger workbook heads itself with the period its ledger was loaded for, not what the lists say now.
    QTest::mouseClick(w.ToolButton2, Qt::LeftButton);
    // From here the lists say April to date, while the ledger in memory is still the one of March
    // alone.
    w.ListBox12->selectIndex(3);
    clickRadio(w.RadioButton2);
    // A click on a disabled button does nothing, so the count of opened files stays at one.
    QTest::mouseClick(w.ToolButton3, Qt::LeftButton); // off on the centers page
    EXPECT_EQ(desktop.opened().size(), 1);

    // This button goes by the lists and not by the loaded ledger, so its file is named for April
    // and headed "AS OF".
    QTest::mouseClick(w.Button1, Qt::LeftButton); // April to date
    ASSERT_EQ(desktop.opened().size(), 2);
    EXPECT_TRUE(w.ToolButton3->isEnabled());
    xlsx::Workbook wb = xlsx::Workbook::open(dir.file("reports/2024 April costcenter.xlsx"));
    xlsx::Worksheet& s = wb.sheet("Sheet1");
    EXPECT_EQ(s.text({4, 1}), "AS OF April 30, 2024");
    EXPECT_EQ(s.text({9, 4}), "1011");
    // "Print" is on after the run and still writes the ledger for the March it was loaded for.
    QTest::mouseClick(w.ToolButton3, Qt::LeftButton);
    ASSERT_EQ(desktop.opened().size(), 3);
    // The March path again: the third file opened replaces the first, and its heading still speaks
    // of the month of March.
    EXPECT_EQ(desktop.opened().last(), output());
    EXPECT_EQ(xlsx::Workbook::open(output()).sheet("Sheet1").text({4, 1}), "FOR THE MONTH OF March, 2024");

    // A month without center rows: the message, and nothing more is written.
    w.ListBox12->selectIndex(6);
    // The period has to be monthly again, since July to date would also take in the charges of the
    // earlier months and find rows.
    clickRadio(w.RadioButton1);
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), QStringList{statements::kNoCenterCharges});
    // Still three, and no July file exists: the empty month is noticed before a workbook is saved
    // or opened.
    EXPECT_EQ(desktop.opened().size(), 3);
    EXPECT_FALSE(QFile::exists(dir.file("reports/2024 July costcenter.xlsx")));
}

TEST_F(CCBalancesWindowTest, MissingTemplateIsAMessageAndNoFile) {
    // Removes the copy that SetUp made, so the other tests are not affected.
    QFile::remove(dir.file("templates 100/costcenter.xlsx"));
    TfrmCCBalances& w = march();
    openLedger(w);
    QTest::mouseClick(w.ToolButton3, Qt::LeftButton);
    // Asserted because the next line reads the first message.
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts()[0].contains("costcenter.xlsx")) << prompts.texts()[0].toStdString();
    EXPECT_TRUE(desktop.opened().isEmpty());
    EXPECT_FALSE(QFile::exists(output()));
}

class CCBalancesScreenshots : public CCBalancesWindowTest {
protected:
    void SetUp() override {
        // Stands before the base SetUp, so that a skipped run does not build the book first.
        // GoogleTest calls TearDown after a skip too, so TearDown has to cope with windows that
        // were never made.
        VANTOR_SKIP_WITHOUT_SCREENSHOTS();
        CCBalancesWindowTest::SetUp();
    }
};

TEST_F(CCBalancesScreenshots, ThreePages) {
    // The three pictures follow the path of a user through one window: centers, ledger, back to
    // the centers, then the summary. The step back is needed because the summary is opened from
    // the centers page.
    TfrmCCBalances& w = march();
    saveScreenshot(w, QStringLiteral("ccbalances-centers"));
    openLedger(w);
    saveScreenshot(w, QStringLiteral("ccbalances-ledger"));
    QTest::mouseClick(w.ToolButton2, Qt::LeftButton);
    QTest::mouseClick(w.Button2, Qt::LeftButton);
    saveScreenshot(w, QStringLiteral("ccbalances-summary"));
}

} // namespace vantor::test
