// The budget balances window: the ledger of a center, the column filter and its copy, the drill-down and
// the workbook with rows inserted for the ledger's lines.
#include "budget/window/BudgetBalancesWindow.h"
#include "core/SharedState.h"
#include "jev/window/JEV.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/YearList.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "tests/budget/BudgetFixture.h"
#include "tests/platform/xlsx/IndependentReaders.h"
#include "tests/support/gui/Screenshot.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace vantor::test {

// Each test starts on the opened ledger of center 1011 for 2024, with the charged vouchers in the
// book.
class BudgetBalancesWindowTest : public BudgetFixture {
protected:
    void SetUp() override {
        BudgetFixture::SetUp();
        chargedVouchers();
        // Written before the window is built, so that the setting is already there for anything
        // the window reads while it is being made.
        ini().writeInteger("SETTINGS", "STARTYEAR", 2020);
        w = std::make_unique<TfrmBudgetBalances>();
        w->show();
        QCoreApplication::processEvents();
        w->ListBox11->selectYear(2024);
        w->cbFund->setCurrentIndex(w->cbFund->findText("GENERAL FUND PROPER"));
        ui::selectRow(w->DBGrid1, 0);
        w->DBGrid1DblClick();
    }
    // The windows go before the base TearDown takes down what they work on. The voucher window is
    // a global that only some tests create, and deleting a null pointer does nothing.
    void TearDown() override {
        w.reset();
        delete frmJEV;
        BudgetFixture::TearDown();
    }
    // Reads the text as the grid displays it, so amounts come formatted, such as 1,500.00, while
    // the copy gives 1500. The column is found by title because the account columns depend on the
    // ledger.
    QString cell(int row, const QString& title) const {
        return w->DBGrid3->model()->index(row, ui::columnNamed(w->DBGrid3->model(), title)).data().toString();
    }
    std::unique_ptr<TfrmBudgetBalances> w;
};

TEST_F(BudgetBalancesWindowTest, TheLedgerHasAColumnPerAccount) {
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsRecord);
    EXPECT_TRUE(w->ToolButton4->isEnabled());
    EXPECT_FALSE(w->ToolButton3->isEnabled());
    EXPECT_GE(w->cbFund->findText("SHF"), 0);
    // The six rows are the budget, four charged lines and the balance.
    ASSERT_EQ(w->J.recordCount(), 6);
    EXPECT_EQ(cell(0, "Particulars"), "Annual Budget");
    EXPECT_EQ(cell(0, "50201010"), "1,500.00");
    EXPECT_EQ(cell(0, "50203010"), "800.00");
    EXPECT_EQ(cell(1, "Particulars"), "ACME");
    EXPECT_EQ(cell(4, "Particulars"), "50101010 no budget");
    EXPECT_EQ(cell(5, "50201010"), "1,300.00");
    EXPECT_EQ(cell(5, "50203010"), "600.00");
    EXPECT_EQ(cell(5, "50101010"), "-50.00");
}

// Filtering on 50101010 keeps the one line with an amount in that column, plus the budget and
// balance rows even where they are blank there. With the headings, the copy therefore has four
// lines.
TEST_F(BudgetBalancesWindowTest, ATitleClickFiltersAndCopyTakesWhatIsShown) {
    const int column = ui::columnNamed(w->DBGrid3->model(), "50101010");
    w->DBGrid3->horizontalHeader()->sectionClicked(column);
    ASSERT_EQ(w->J.recordCount(), 3);
    w->Copy1->trigger();
    const QStringList lines = QApplication::clipboard()->text().split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "Date\tRefNum\tParticulars\tAppropriation\t50201010\t50203010\t50101010");
    EXPECT_EQ(lines[1], "01/01/2024\t\tAnnual Budget\t\t1500\t800\t");
    EXPECT_EQ(lines[2], "04/01/2024\t100-2024-04-0001\t50101010 no budget\t\t\t\t50");
    EXPECT_EQ(lines[3], "\t\tBalance\t\t1300\t600\t-50");
    QTest::mouseClick(w->Button3, Qt::LeftButton);
    EXPECT_EQ(w->J.recordCount(), 6);
}

TEST_F(BudgetBalancesWindowTest, ADoubleClickOpensTheVoucherWithReturnToLedgers) {
    // The budget row has no voucher number, so a double click on it must open nothing. The voucher
    // window may not even exist yet, hence the check for null.
    ui::selectRow(w->DBGrid3, 0);
    w->DBGrid3DblClick();
    EXPECT_TRUE(frmJEV == nullptr || !frmJEV->isVisible());
    ui::selectRow(w->DBGrid3, 1);
    w->DBGrid3DblClick();
    ASSERT_NE(frmJEV, nullptr);
    EXPECT_EQ(frmJEV->sJEVNum->text(), "100-2024-02-0001");
    bool returnShown = false;
    // A widget placed in a QToolBar is shown and hidden through its action, so the action is
    // asked, not the button.
    for (QAction* a : frmJEV->ToolBar1->actions())
        if (frmJEV->ToolBar1->widgetForAction(a) == frmJEV->ToolButton8) returnShown = a->isVisible();
    EXPECT_TRUE(returnShown); // "Return to Ledgers"
}

TEST_F(BudgetBalancesWindowTest, TheWorkbookGetsRowsForTheLedgersLines) {
    const QString program = dir.file(QStringLiteral("program"));
    // QFile::copy doesn't create folders, so the templates folder must exist first. Working on a
    // copy keeps the report out of the real program folder.
    QDir().mkpath(program + QStringLiteral("/templates"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VANTOR_PROGRAM_DIR "/templates/template budget-balance.xlsx"),
                            program + QStringLiteral("/templates/template budget-balance.xlsx")));
    xlsx::SpreadsheetApp::setProgramFolder(program);
    xlsx::ScopedDesktopOpener desktop;
    HeadingLine1 = QStringLiteral("PROVINCE OF TESTING");
    w->ToolButton4->click();
    // The program folder and the heading are shared by the whole process. They are put back right
    // after the click, before an assertion can end the test and leave them changed for the next
    // one.
    xlsx::SpreadsheetApp::setProgramFolder({});
    HeadingLine1 = QStringLiteral("#");
    const QString output = program + QStringLiteral("/reports/2024 1011 budget-balance.xlsx");
    ASSERT_TRUE(QFile::exists(output)) << prompts.texts().join("; ").toStdString();

    const QString missing = missingOutsideReaders();
    // Skips only the look inside the workbook; that the file was written has been checked by now.
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    const QJsonObject sheet = openpyxlRead(output)["sheet"].toObject()["Sheet1"].toObject();
    const QJsonObject cells = sheet["cells"].toObject();
    auto value = [&](const char* a) {
        return cells[QLatin1String(a)].toObject()["value"].toVariant().toString();
    };
    EXPECT_EQ(value("A1"), "PROVINCE OF TESTING");
    EXPECT_EQ(value("C6"), "OFFICE OF THE MAYOR");
    EXPECT_EQ(value("E9"), "50201010");
    EXPECT_EQ(value("G9"), "50101010");
    EXPECT_TRUE(value("A10").startsWith("2024-01-01")) << value("A10").toStdString();
    EXPECT_EQ(value("C10"), "Annual Budget");
    EXPECT_EQ(value("E10").toDouble(), 1500.0);
    // Ledger rows start at sheet row 10 and accounts at column E, so G14 is the fifth row and
    // third account, the charge of 50.
    EXPECT_EQ(value("G14").toDouble(), 50.0);
    // Six ledger rows fill 10 to 15, which puts the total on 16. The formula's range and the
    // merged label cells must have moved along with the inserted rows.
    EXPECT_EQ(value("E16"), "=SUM(E10:E15)");
    EXPECT_EQ(value("A16"), "TOTAL");
    EXPECT_TRUE(sheet["merges"].toArray().contains(QJsonValue(QStringLiteral("A16:D16"))))
        << QJsonDocument(sheet["merges"].toArray()).toJson().toStdString();
    // A second, independent program reads the same file, so the result doesn't rest on one
    // reader's tolerance.
    const Csv csv = libreOfficeCsv(output).value(QStringLiteral("Sheet1"));
    EXPECT_EQ(csvCell(csv, "C10"), "Annual Budget");
}

class BudgetBalancesScreenshot : public BudgetBalancesWindowTest {
protected:
    // As the ledger is already open after the base SetUp, the test itself only has to take the
    // picture.
    void SetUp() override {
        VANTOR_SKIP_WITHOUT_SCREENSHOTS();
        BudgetBalancesWindowTest::SetUp();
    }
};

TEST_F(BudgetBalancesScreenshot, Ledger) {
    saveScreenshot(*w, "budget-balances");
}

} // namespace vantor::test
