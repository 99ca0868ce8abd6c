// The supplier ledger window driven as a user would, and the schedule of payables' pages.
#include "ledgers/window/SupplierLedgerWindow.h"
#include "core/window/Lookup.h"
#include "jev/window/JEV.h"
#include "ledgers/window/PayableSched.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/YearList.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "tests/journals/RegisterFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace vantor::test {

using ledgers::TfrmPayableSched;
using ledgers::TfrmSupplierLedger;

// Runs the supplier ledger window from the payee list to one supplier's record and on to the print
// preview, the export and the voucher form, and checks the pages of the schedule of payables on
// its own. SetUp stores the settings and the vouchers, but each test calls open itself, because
// the window takes its starting year from those settings. Tests that need a supplier's record
// first double-click a row of DBGrid1, which fills DBGrid2. The voucher form is a global object
// and the workbook program folder is shared state, so TearDown puts both back.
class SupplierLedgerWindowTest : public RegisterFixture {
protected:
    void SetUp() override {
        RegisterFixture::SetUp();
        ini().writeInteger("SETTINGS", "STARTYEAR", 2020);
        // The saved value is a position in the year list, not a year: with the list starting at
        // 2020, position 3 is 2023, the year the first test expects to find selected.
        ini().writeInteger("SAVE", "SUPPLIERLEDGER", 3);
        exec("INSERT INTO PAYEE (NAME, ADDRESS, TIN) VALUES ('ACME TRADING', 'Main St.', '123-456')");
        exec("INSERT INTO PAYEE (NAME) VALUES ('BETA SUPPLY')");
        voucher("100-2024-03-0001", "2024-03-04", "CKD");
        line("100-2024-03-0001", 1, "10102010", {}, "1000.00");
        checkData("100-2024-03-0001", "MOOE", "ACME TRADING");
        voucher("200-2023-07-0001", "2023-07-01", "CSD", "200", "");
        line("200-2023-07-0001", 1, "10101010", {}, "250.00");
        // ACME TRADING is named in two places, as the payee in the check data of one voucher and
        // as the officer in this table for the other. Its ledger must gather both, which is why
        // the tests expect two rows.
        exec("INSERT INTO JEVDATACSD (JEVNUM, OFFICER) VALUES ('200-2023-07-0001', 'ACME TRADING')");
        exec("UPDATE JEVH SET APPROVER = 'SYSDBA', USERID = 'SYSDBA'");
        // Points the workbook export at the test's own directory, so its "reports" folder is made
        // there.
        xlsx::SpreadsheetApp::setProgramFolder(dir.path());
    }
    void TearDown() override {
        // The window goes first, while the voucher form it may have opened and the database still
        // exist. Deleting a null frmJEV does nothing, so tests that open no voucher can pass
        // through here as well.
        w.reset();
        delete frmJEV;
        xlsx::SpreadsheetApp::setProgramFolder({});
        RegisterFixture::TearDown();
    }
    void open() {
        w = std::make_unique<TfrmSupplierLedger>();
        w->show();
    }
    static void doubleClick(QTableView* grid, int row) {
        // Lets pending layout and paint events run, because the cell's rectangle is only right
        // once the grid has its final size.
        QCoreApplication::processEvents();
        const QPoint at = grid->visualRect(grid->model()->index(row, 0)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }

    std::unique_ptr<TfrmSupplierLedger> w;
};

TEST_F(SupplierLedgerWindowTest, OpenASupplierAndGoBack) {
    open();
    EXPECT_EQ(w->windowTitle(), "Supplier Ledger");
    EXPECT_EQ(w->ListBox11->selectedYear(), 2023);
    EXPECT_TRUE(w->PageControl1->tabBar()->isHidden());
    EXPECT_FALSE(w->ToolButton2->isEnabled());
    EXPECT_FALSE(w->ToolButton3->isEnabled());
    EXPECT_FALSE(w->ToolButton4->isEnabled());
    ASSERT_EQ(w->DBGrid1->model()->rowCount(), 2);
    doubleClick(w->DBGrid1, 0);
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsRecord);
    EXPECT_TRUE(w->ToolButton4->isEnabled());
    EXPECT_EQ(w->lblSupplier->text(), "ACME TRADING");
    EXPECT_EQ(w->lblAddress->text(), "Main St.");
    EXPECT_EQ(w->lblTIN->text(), "123-456");
    ASSERT_EQ(w->DBGrid2->model()->rowCount(), 2);
    // The 2023 voucher comes first although it was inserted second, so the rows do not follow the
    // order of insertion. The 2024 voucher is listed too, even with 2023 selected.
    EXPECT_EQ(w->DBGrid2->model()->index(0, 0).data().toString(), "200-2023-07-0001");
    EXPECT_EQ(w->DBGrid2->model()->index(1, 4).data().toString(), "1,000.00");

    // The answer is set up before the click, since the preview runs modally inside it and nothing
    // after the click would execute until the dialog closes.
    prompts.answerModal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "ReportPreview");
        return QDialog::Rejected;
    });
    QTest::mouseClick(w->ToolButton3, Qt::LeftButton);
    QTest::mouseClick(w->ToolButton2, Qt::LeftButton);
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsGrid);
    EXPECT_FALSE(w->ToolButton3->isEnabled());
}

TEST_F(SupplierLedgerWindowTest, ExportToClipboardAndWorkbook) {
    // Must exist before the export, as it records the file that would otherwise be handed to the
    // desktop.
    xlsx::ScopedDesktopOpener desktop;
    open();
    doubleClick(w->DBGrid1, 0);
    QTest::mouseClick(w->ToolButton4, Qt::LeftButton);
    // One click fills the clipboard and writes the workbook. The text is separated by tabs and
    // starts with the first voucher, with no heading line before it.
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("200-2023-07-0001\t07/01/2023\t"));
    const QString path = dir.file("reports/Supplier Ledger.xlsx");
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(desktop.opened(), QStringList{path});
}

TEST_F(SupplierLedgerWindowTest, SearchLoadsTheChosenPayee) {
    open();
    w->sSub->setText("acme");
    prompts.answerModal([](QDialog& d) {
        auto& lookup = static_cast<TfrmLookup&>(d);
        // Two payees are on file, so a single row shows that the lower-case text matched ACME
        // TRADING and left out BETA SUPPLY.
        EXPECT_EQ(lookup.rows().recordCount(), 1);
        ui::selectRow(lookup.DBGrid1, 0);
        lookup.BitBtn1->click();
        return QDialog::Accepted;
    });
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsRecord);
    EXPECT_EQ(w->lblSupplier->text(), "ACME TRADING");
    EXPECT_EQ(w->DBGrid2->model()->rowCount(), 2);
}

TEST_F(SupplierLedgerWindowTest, DoubleClickOpensTheVoucher) {
    open();
    doubleClick(w->DBGrid1, 0);
    // Works only after the first double click, which fills DBGrid2 and brings its page to the
    // front. Row 1 is the later voucher.
    doubleClick(w->DBGrid2, 1);
    ASSERT_NE(frmJEV, nullptr);
    EXPECT_EQ(frmJEV->sJEVNum->text(), "100-2024-03-0001");
}

TEST_F(SupplierLedgerWindowTest, YearClickIsKept) {
    open();
    QCoreApplication::processEvents();
    QListWidgetItem* item = w->ListBox11->item(5);
    QTest::mouseClick(w->ListBox11->viewport(), Qt::LeftButton, {},
                      w->ListBox11->visualItemRect(item).center());
    // The window is still open here, so the click itself stores the position and does not wait for
    // the window to close.
    EXPECT_EQ(ini().readInteger("SAVE", "SUPPLIERLEDGER", 0), 5);
}

// A plain TEST without the fixture: the window is constructed with no database rows prepared, and
// its pages and account list must be there all the same.
TEST(PayableSchedWindow, FivePagesWithHiddenTabs) {
    TfrmPayableSched w;
    EXPECT_EQ(w.windowTitle(), "Schedule of Payables");
    EXPECT_EQ(w.PageControl1->count(), 5);
    EXPECT_TRUE(w.PageControl1->tabBar()->isHidden());
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsSelect);
    // findChild looks for the object name, so this fails if a page exists as a member but was
    // never given its name.
    for (const char* name : {"tsSelect", "tsRecord", "tsList", "tsAging", "tsIndividual"})
        EXPECT_NE(w.findChild<QWidget*>(name), nullptr) << name;
    EXPECT_EQ(w.lbAccounts->count(), 47);
    EXPECT_EQ(w.btnAgingSum->text(), "Aging (Summarized)");
}

} // namespace vantor::test
