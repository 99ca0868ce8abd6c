// The budget window driven as a user would: year, fund and center, the expense and revenue pages, paste,
// typing with the chart's names, the account lookup and the saves.
#include "budget/window/Budget2.h"
#include "core/Funds.h"
#include "core/window/Lookup.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/UnsavedChanges.h"
#include "platform/ui/YearList.h"
#include "tests/budget/BudgetFixture.h"
#include "tests/support/gui/GridTyping.h"
#include "tests/support/gui/Screenshot.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace vantor::test {

// Drives the annual budget window from the choice of year, fund and center to the rows in the
// database. A test calls choose first, opens the expense page with Button1 or the revenue page
// with Button2, edits the dataset B by paste or typing, and saves with ToolButton3. Results are
// read from B and the labels, and after a save from the tables. Answers to prompts and lookups are
// set up before the action that raises them.
class BudgetWindowTest : public BudgetFixture {
protected:
    void SetUp() override {
        BudgetFixture::SetUp();
        ini().writeInteger("SETTINGS", "STARTYEAR", 2020);
        MakeFundCurrent(kGeneralFund);
        w = std::make_unique<TfrmBudget2>();
        w->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        w.reset();
        BudgetFixture::TearDown();
    }
    void choose(int year, const QString& fund) {
        w->ListBox11->selectYear(year);
        w->cbFund->setCurrentIndex(w->cbFund->findText(fund));
        ui::selectRow(w->DBGrid1, 0);
    }
    // The text goes through the application's clipboard and replaces what was there. A disabled
    // Paste2 would ignore trigger, so the paste would add nothing and raise no error.
    void paste(const QString& text) {
        QApplication::clipboard()->setText(text);
        w->Paste2->trigger();
    }
    QStringList lines() const {
        QStringList out;
        for (int r = 0; r < w->B.recordCount(); ++r) {
            const data::Record rec = w->B.record(r);
            out << rec.asString("Code") + "|" + rec.asString("Name") + "|" + rec.asString("Original");
        }
        return out;
    }
    int column(QTableView* grid, const char* title) const { return ui::columnNamed(grid->model(), title); }
    // Limited to 2025, a year without lines at the start, so a test sees just the rows it has
    // saved.
    const QString stored =
        "SELECT FUNDCODE, YY, RESPCENTER, ACCTCODE, ORIGINAL FROM ANNUALBUDGET WHERE YY = 2025"
        " ORDER BY ACCTCODE";

    std::unique_ptr<TfrmBudget2> w;
};

TEST_F(BudgetWindowTest, APastedBudgetIsSavedUnderTheUnitsKey) {
    EXPECT_EQ(w->cbFund->itemText(0), "GENERAL FUND PROPER");
    EXPECT_GE(w->cbFund->findText("GENERAL FUND MARKET"), 0);
    EXPECT_GE(w->cbFund->findText("SEF"), 0);
    EXPECT_FALSE(w->ToolButton3->isEnabled());
    choose(2025, "GENERAL FUND PROPER");
    QTest::mouseClick(w->Button1, Qt::LeftButton);
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsRecord);
    EXPECT_EQ(w->lblRespCenter->text(), "OFFICE OF THE MAYOR");
    EXPECT_EQ(w->B.recordCount(), 0);
    // Dashes in codes and commas in amounts are dropped, and equal codes are added up: 1,000.00
    // and 500.00 become 1500 on 50201010. An amount of '-' gives no line, while 0 does give one.
    paste("5-02-01-010\t1,000.00\r\n50201010\t500.00\r\n5-01-01-010\t-\r\n50203010\t0\r\n");
    EXPECT_EQ(lines(), (QStringList{"50201010|Traveling Expenses - Local|1500",
                                    "50203010|Office Supplies Expenses|0"}));
    EXPECT_EQ(w->lblTotalOrig->text(), "1,500.00");
    QTest::mouseClick(w->ToolButton3, Qt::LeftButton);
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join("; ").toStdString();
    EXPECT_EQ(rows(stored),
              (QStringList{"10001|2025|1011|50201010|1500.00", "10001|2025|1011|50203010|0.00"}));
    // The save uses key 10001, fund 100 with unit 01, but must leave the current fund at 100.
    EXPECT_EQ(CurrentFundCode, "100");
    EXPECT_EQ(w->budgetKey(), "10001");
}

TEST_F(BudgetWindowTest, ABadPasteAddsNothingAndARepeatedCodeSavesNothing) {
    choose(2024, "GENERAL FUND PROPER");
    QTest::mouseClick(w->Button1, Qt::LeftButton);
    ASSERT_EQ(w->B.recordCount(), 2);
    // The first line is valid, yet the count stays at 2: one bad amount refuses the whole paste.
    // The message counts lines from 1.
    paste("50101010\t5\r\n50101010\tfive");
    EXPECT_EQ(prompts.texts(), QStringList{"Line 2: 'five' is not a valid amount."});
    EXPECT_EQ(w->B.recordCount(), 2);

    // Enter in the last line's Final adds a line; its code is typed and named from the chart.
    typeCell(w->DBGrid2, 1, column(w->DBGrid2, "Final"));
    ASSERT_EQ(w->B.recordCount(), 3);
    // 50201010 is already one of the two loaded lines. The window accepts the repeated code while
    // typing, and the clash shows up at the save.
    typeCell(w->DBGrid2, 2, column(w->DBGrid2, "Account Code"), "50201010");
    EXPECT_EQ(w->B.record(2).asString("Name"), "Traveling Expenses - Local");
    EXPECT_EQ(w->DBGrid2->currentIndex().column(), column(w->DBGrid2, "Original"));
    QTest::mouseClick(w->ToolButton3, Qt::LeftButton);
    ASSERT_EQ(prompts.texts().size(), 2);
    EXPECT_TRUE(prompts.texts()[1].contains("PK_ANNUALBUDGET") || prompts.texts()[1].contains("duplicate"))
        << prompts.texts()[1].toStdString();
    // The failed save leaves both stored amounts as they were, 1500.00 and 800.00. The edits still
    // count as unsaved, so ToolButton2 asks before it leaves the page.
    EXPECT_EQ(rows("SELECT ACCTCODE, ORIGINAL FROM ANNUALBUDGET ORDER BY ACCTCODE"),
              (QStringList{"50201010|1500.00", "50203010|800.00"}));

    prompts.answerConfirm(true);
    QTest::mouseClick(w->ToolButton2, Qt::LeftButton);
    EXPECT_EQ(prompts.texts().last(), ui::DiscardChangesQuestion());
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsGrid);
}

TEST_F(BudgetWindowTest, TheNameLookupFillsTheLine) {
    choose(2025, "SEF");
    QTest::mouseClick(w->Button1, Qt::LeftButton);
    paste("50101010\t5");
    typeCell(w->DBGrid2, 0, column(w->DBGrid2, "Final"));
    // Must be set before the typing, because the lookup opens modally inside typeCell. The cast to
    // a reference throws if a different dialog opens.
    prompts.answerModal([](QDialog& d) {
        auto& lookup = dynamic_cast<TfrmLookup&>(d);
        EXPECT_EQ(lookup.rows().recordCount(), 1);
        QTest::mouseClick(lookup.BitBtn1, Qt::LeftButton);
        return QDialog::Accepted;
    });
    typeCell(w->DBGrid2, 1, column(w->DBGrid2, "Account Name"), "supplies");
    EXPECT_EQ(w->B.record(1).asString("Code"), "50203010");
    EXPECT_EQ(w->B.record(1).asString("Name"), "Office Supplies Expenses");
    QTest::mouseClick(w->ToolButton3, Qt::LeftButton);
    // SEF is stored under the bare key 200, with no unit added as in 10001.
    EXPECT_EQ(rows("SELECT FUNDCODE, ACCTCODE FROM ANNUALBUDGET WHERE YY = 2025 ORDER BY ACCTCODE"),
              (QStringList{"200|50101010", "200|50203010"}));
}

TEST_F(BudgetWindowTest, TheRevenuePageKeepsLineNumbersInCodeOrder) {
    // The higher code goes in first, so a load in order of insertion would show up in the check of
    // record 0.
    exec("INSERT INTO ANNUALREVENUE (FUNDCODE, YY, ACCTCODE, ORIGINAL, FINAL, LINENUM)"
         " VALUES ('10001', 2024, '40201010', 5, 5, 7)");
    exec("INSERT INTO ANNUALREVENUE (FUNDCODE, YY, ACCTCODE, ORIGINAL, FINAL) VALUES ('10001', 2024, "
         "'40101010', 1, 1)");
    choose(2024, "GENERAL FUND PROPER");
    QTest::mouseClick(w->Button2, Qt::LeftButton);
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsRevenue);
    EXPECT_EQ(w->Label9->text(), "2024");
    ASSERT_EQ(w->B.recordCount(), 2);
    EXPECT_EQ(w->B.record(0).asString("Code"), "40101010");
    paste("40201010\t1");
    QTest::mouseClick(w->ToolButton3, Qt::LeftButton);
    // The pasted 1 is added to the stored 5, giving 6.00, and the row keeps line number 7; the row
    // without a number stays without one.
    EXPECT_EQ(rows("SELECT ACCTCODE, ORIGINAL, LINENUM FROM ANNUALREVENUE ORDER BY ACCTCODE"),
              (QStringList{"40101010|1.00|", "40201010|6.00|7"}));
}

class BudgetScreenshot : public BudgetWindowTest {
protected:
    void SetUp() override {
        VANTOR_SKIP_WITHOUT_SCREENSHOTS();
        BudgetWindowTest::SetUp();
    }
};

TEST_F(BudgetScreenshot, ListAndExpensePages) {
    choose(2024, "GENERAL FUND PROPER");
    saveScreenshot(*w, "budget-list");
    QTest::mouseClick(w->Button1, Qt::LeftButton);
    saveScreenshot(*w, "budget-expenses");
}

} // namespace vantor::test
