// The level-2 ledger's exports: the ledger into its template, the list into a new workbook, from the
// functions and from the level-2 window's buttons.
#include "ledgers/window/LedgerExportFiles.h"
#include "ledgers/window/Subs2.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "platform/xlsx/Workbook.h"
#include "tests/ledgers/LedgerExportFixture.h"
#include "tests/ledgers/window/Level2Fixture.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace vantor::test {
namespace {

// Exports one level-2 account's ledger and the list of level-2 accounts, and reads both workbooks
// back cell by cell. The first group of tests calls the export functions with rows made by hand,
// so layout and formats are checked apart from any query. The second fills the level-2 window from
// the database and presses its buttons, so its amounts have passed through loading and netting as
// well. Both use the same subsidiary and unit and the same two file names, and a book is opened
// again after each export because the one in memory does not follow the file.
Level2ExportHeading heading() {
    Level2Selection s;
    s.FundCode = "100";
    s.AcctCode = "10102010";
    s.AcctName = "Cash in Bank";
    s.SubCode = "B03";
    s.SubName = "Market bank";
    s.EconUnit = "03";
    return {s, "X1", "Stall fees", "Public Market"};
}

class Level2ExportsTest : public LedgerExportFixture {};

TEST_F(Level2ExportsTest, LedgerHeadingRowsAndBorders) {
    const QList<Level2LedgerRow> rows{
        {QDate(2026, 1, 1), "Beginning Balance", Currency::fromPesos(100), {}, {}, Currency::fromPesos(100)},
        {QDate(2026, 3, 2),
         "Market fees",
         {},
         Currency::fromPesos(30),
         "100-2026-03-00006",
         Currency::fromPesos(70)},
    };
    ASSERT_TRUE(ExportLevel2LedgerFile(nullptr, heading(), rows));
    auto book = xlsx::Workbook::open(report("SL2.xlsx"));
    xlsx::Worksheet& s = book.sheet(1);
    // Names stand in column D and their codes in column H of the same row, except the fund, which
    // has its code alone in D3.
    for (const auto& [cell, value] :
         {std::pair{"D3", "100"}, std::pair{"D4", "Cash in Bank"}, std::pair{"H4", "10102010"},
          std::pair{"D5", "Market bank"}, std::pair{"H5", "B03"}, std::pair{"D6", "Stall fees"},
          std::pair{"H6", "X1"}})
        EXPECT_EQ(s.text(at(cell)), QString::fromLatin1(value)) << cell;
    // Columns B to H joined by bars. Dates come back as day serials: 46023 is 1 January 2026, and
    // 60 days later 46083 is 2 March. An amount left empty in the row is a 0 in the ledger.
    EXPECT_EQ(RowText(s, 8, 2, 8), QStringLiteral("46023||Beginning Balance||100|0|100"));
    EXPECT_EQ(RowText(s, 9, 2, 8), QStringLiteral("46083|100-2026-03-00006|Market fees||0|30|70"));
    EXPECT_EQ(s.border(at("B8"), xlsx::Side::Top), "thin");
    EXPECT_EQ(s.border(at("H9"), xlsx::Side::Right), "thin");
    // Column E has no text of its own but is bordered with the rest of the block B8:H9. Row 10,
    // just below it, must have no border.
    EXPECT_EQ(s.border(at("E9"), xlsx::Side::Bottom), "thin");
    EXPECT_EQ(s.border(at("B10"), xlsx::Side::Left), "");
    EXPECT_EQ(s.numberFormat(at("H9")), xlsx::numfmt::Accounting2);

    // An empty ledger: the heading alone, no row bordered.
    ASSERT_TRUE(ExportLevel2LedgerFile(nullptr, heading(), {}));
    book = xlsx::Workbook::open(report("SL2.xlsx"));
    EXPECT_EQ(book.sheet(1).text(at("H6")), QStringLiteral("X1"));
    // Rows start at 8, so 7 means the heading only. The two rows of the export before must not
    // remain either.
    EXPECT_EQ(book.sheet(1).lastRow(), 7);
    EXPECT_EQ(book.sheet(1).border(at("B8"), xlsx::Side::Left), "");
}

TEST_F(Level2ExportsTest, ListIntoANewWorkbook) {
    // A debit alone, a negative credit alone and no amount at all: the three ways an account can
    // stand in the list.
    const QList<Level2Account> rows{{"X1", "Stall fees", Currency::fromPesos(270), {}},
                                    {"X2", "Rentals", {}, Currency::fromCentavos(-1250)},
                                    {"X3", "Idle", {}, {}}};
    ASSERT_TRUE(ExportLevel2ListFile(nullptr, heading(), rows));
    auto book = xlsx::Workbook::open(report("SL2 List.xlsx"));
    EXPECT_EQ(book.sheetNames(), QStringList{"Sheet1"});
    xlsx::Worksheet& s = book.sheet(1);
    EXPECT_EQ(RowText(s, 1, 1, 4), QStringLiteral("FUND| 100 ||"));
    EXPECT_EQ(RowText(s, 2, 1, 4), QStringLiteral("Econ Unit|03 - Public Market||"));
    EXPECT_EQ(RowText(s, 3, 1, 4), QStringLiteral("GL Acct|10102010 - Cash in Bank||"));
    EXPECT_EQ(RowText(s, 4, 1, 4), QStringLiteral("SL Acct|B03 - Market bank||"));
    EXPECT_EQ(RowText(s, 5, 1, 4), QStringLiteral("CODE|NAME|DEBIT|CREDIT"));
    EXPECT_EQ(RowText(s, 6, 1, 4), QStringLiteral("X1|Stall fees|270|"));
    // The list leaves an empty amount blank, where the ledger writes 0. The -1250 centavos come
    // back as -12.5.
    EXPECT_EQ(RowText(s, 7, 1, 4), QStringLiteral("X2|Rentals||-12.5"));
    // An account without amounts still gets its row.
    EXPECT_EQ(RowText(s, 8, 1, 4), QStringLiteral("X3|Idle||"));
    EXPECT_EQ(s.columnWidth(2), 45.0);
    EXPECT_EQ(s.columnWidth(3), 14.0);
    EXPECT_EQ(s.columnWidth(4), 14.0);
    EXPECT_EQ(s.numberFormat(at("D7")), xlsx::numfmt::RedNegative2);
    // Row 200 is far below the last account in row 8, so the format has to reach beyond the rows
    // written.
    EXPECT_EQ(s.numberFormat(at("C200")), xlsx::numfmt::RedNegative2);
}

// The level-2 window as the ledger window leaves it, its export buttons pressed.
class Level2WindowExportsTest : public Level2Fixture {
protected:
    // The database comes first, then the program folder the exports write to, and the window last.
    // The window is filled before a test shows it, because the list is expected in the grid once
    // it is shown.
    void SetUp() override {
        Level2Fixture::SetUp();
        folder = std::make_unique<ExportProgramFolder>(dir.file(QStringLiteral("program")));
        w = std::make_unique<ledgers::TfrmSubs2>();
        fillWindow(*w);
    }
    // In reverse order of SetUp: the window goes while its folder and database still exist.
    void TearDown() override {
        w.reset();
        folder.reset();
        Level2Fixture::TearDown();
    }
    std::unique_ptr<ExportProgramFolder> folder;
    std::unique_ptr<ledgers::TfrmSubs2> w;
    // As a member it is in place before SetUp creates the window and still there after TearDown
    // destroys it, so a message at either end is caught too.
    ui::ScriptedPrompts prompts;
};

TEST_F(Level2WindowExportsTest, ExportTheLedgerAndTheList) {
    w->show();
    // The grid needs its real layout before visualRect can give a position to click.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    auto* exportButton = w->findChild<QToolButton*>(QStringLiteral("ToolButton4"));
    auto* listButton = w->findChild<QPushButton*>(QStringLiteral("btnExportList"));
    ASSERT_TRUE(exportButton && listButton);
    EXPECT_FALSE(exportButton->isEnabled()); // the list page

    const QRect cell = w->DBGrid1->visualRect(w->DBGrid1->model()->index(0, 1));
    // The single click makes X1's row current; the double click then opens that account's ledger
    // page.
    QTest::mouseClick(w->DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(w->DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(w->PageControl1->currentWidget(), w->tsLedger);
    ASSERT_TRUE(exportButton->isEnabled());
    QTest::mouseClick(exportButton, Qt::LeftButton);
    auto book = xlsx::Workbook::open(ExportProgramFolder::report("SL2.xlsx"));
    xlsx::Worksheet& s = book.sheet(1);
    EXPECT_EQ(s.text(at("H6")) + "|" + s.text(at("D6")), QStringLiteral("X1|Stall fees"));
    EXPECT_EQ(s.text(at("H5")), QStringLiteral("B03"));
    EXPECT_EQ(s.text(at("D8")), QStringLiteral("Beginning Balance"));
    EXPECT_EQ(s.text(at("C9")), QStringLiteral("V06"));
    // Opening 100 in row 8, plus 70 in row 9, less 20 in row 10.
    EXPECT_EQ(s.value(at("H10")).currency(), Currency::fromPesos(150));

    QTest::mouseClick(w->ToolButton2, Qt::LeftButton); // Back
    QTest::mouseClick(listButton, Qt::LeftButton);
    book = xlsx::Workbook::open(ExportProgramFolder::report("SL2 List.xlsx"));
    // The list's net amount equals the closing balance of the ledger exported above.
    EXPECT_EQ(RowText(book.sheet(1), 6, 1, 4), QStringLiteral("X1|Stall fees|150|"));
    EXPECT_EQ(RowText(book.sheet(1), 7, 1, 2), QStringLiteral("X2|Rentals"));
    EXPECT_TRUE(prompts.shown().empty());
}

} // namespace
} // namespace vantor::test
