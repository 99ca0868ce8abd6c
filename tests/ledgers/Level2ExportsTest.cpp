// The level-2 ledger's exports: the ledger into its template, the list into a new workbook.
#include "ledgers/LedgerExportFiles.h"
#include "platform/xlsx/Workbook.h"
#include "tests/ledgers/LedgerExportFixture.h"

#include <gtest/gtest.h>

namespace vantor::test {
namespace {

// In order: fund, general ledger account code and name, subsidiary code and name, level-2 code and
// name, unit code and name. The ledger puts the codes in column H and the names in column D, while
// the list joins each pair with a dash.
const Level2Heading kHeading{"100", "10102010",   "Cash in Bank", "B03",          "Market bank",
                             "X1",  "Stall fees", "03",           "Public Market"};

class Level2ExportsTest : public LedgerExportFixture {};

TEST_F(Level2ExportsTest, LedgerHeadingRowsAndBorders) {
    const QList<Level2LedgerLine> lines{
        {QDate(2026, 1, 1), {}, "Beginning Balance", Currency::fromPesos(100), {}, Currency::fromPesos(100)},
        {QDate(2026, 3, 2),
         "100-2026-03-00006",
         "Market fees",
         {},
         Currency::fromPesos(30),
         Currency::fromPesos(70)},
    };
    ASSERT_TRUE(ExportLevel2LedgerFile(nullptr, kHeading, lines));
    auto book = xlsx::Workbook::open(report("SL2.xlsx"));
    xlsx::Worksheet& s = book.sheet(1);
    for (const auto& [cell, value] :
         {std::pair{"D3", "100"}, std::pair{"D4", "Cash in Bank"}, std::pair{"H4", "10102010"},
          std::pair{"D5", "Market bank"}, std::pair{"H5", "B03"}, std::pair{"D6", "Stall fees"},
          std::pair{"H6", "X1"}})
        EXPECT_EQ(s.text(at(cell)), QString::fromLatin1(value)) << cell;
    // Columns B to H hold date, reference, particulars, an empty column, debit, credit and
    // balance. Dates are stored as spreadsheet day numbers: 1 January 2026 is 46023, and 2 March,
    // 60 days later, is 46083. A side left at its default is written as 0 here.
    EXPECT_EQ(RowText(s, 8, 2, 8), QStringLiteral("46023||Beginning Balance||100|0|100"));
    EXPECT_EQ(RowText(s, 9, 2, 8), QStringLiteral("46083|100-2026-03-00006|Market fees||0|30|70"));
    EXPECT_EQ(s.border(at("B8"), xlsx::Side::Top), "thin");
    EXPECT_EQ(s.border(at("H9"), xlsx::Side::Right), "thin");
    EXPECT_EQ(s.border(at("E9"), xlsx::Side::Bottom), "thin");
    // Two lines fill rows 8 and 9, so the borders must stop before row 10.
    EXPECT_EQ(s.border(at("B10"), xlsx::Side::Left), "");
    EXPECT_EQ(s.numberFormat(at("H9")), xlsx::numfmt::Accounting2);

    // An empty ledger: the heading alone, no row bordered.
    ASSERT_TRUE(ExportLevel2LedgerFile(nullptr, kHeading, {}));
    // The second export goes to the same file name, so rows of the first would show here if they
    // were kept. The reference s belongs to the book being replaced, which is why the checks below
    // ask the new book for its sheet.
    book = xlsx::Workbook::open(report("SL2.xlsx"));
    EXPECT_EQ(book.sheet(1).text(at("H6")), QStringLiteral("X1"));
    // Row 7 is the last one above the ledger lines, which start at row 8.
    EXPECT_EQ(book.sheet(1).lastRow(), 7);
    EXPECT_EQ(book.sheet(1).border(at("B8"), xlsx::Side::Left), "");
}

TEST_F(Level2ExportsTest, ListIntoANewWorkbook) {
    // The amounts are debit, then credit. -1250 centavos is -12.50, and a negative credit stays in
    // the credit column instead of moving to debit. A side left at its default gives an empty
    // cell, unlike the ledger export, which writes 0.
    const QList<Level2ListRow> rows{{"X1", "Stall fees", Currency::fromPesos(270), {}},
                                    {"X2", "Rentals", {}, Currency::fromCentavos(-1250)},
                                    {"X3", "Idle", {}, {}}};
    ASSERT_TRUE(ExportLevel2ListFile(nullptr, kHeading, rows));
    auto book = xlsx::Workbook::open(report("SL2 List.xlsx"));
    EXPECT_EQ(book.sheetNames(), QStringList{"Sheet1"});
    xlsx::Worksheet& s = book.sheet(1);
    EXPECT_EQ(RowText(s, 1, 1, 4), QStringLiteral("FUND| 100 ||"));
    EXPECT_EQ(RowText(s, 2, 1, 4), QStringLiteral("Econ Unit|03 - Public Market||"));
    EXPECT_EQ(RowText(s, 3, 1, 4), QStringLiteral("GL Acct|10102010 - Cash in Bank||"));
    EXPECT_EQ(RowText(s, 4, 1, 4), QStringLiteral("SL Acct|B03 - Market bank||"));
    EXPECT_EQ(RowText(s, 5, 1, 4), QStringLiteral("CODE|NAME|DEBIT|CREDIT"));
    EXPECT_EQ(RowText(s, 6, 1, 4), QStringLiteral("X1|Stall fees|270|"));
    EXPECT_EQ(RowText(s, 7, 1, 4), QStringLiteral("X2|Rentals||-12.5"));
    EXPECT_EQ(RowText(s, 8, 1, 4), QStringLiteral("X3|Idle||"));
    EXPECT_EQ(s.columnWidth(2), 45.0);
    EXPECT_EQ(s.columnWidth(3), 14.0);
    EXPECT_EQ(s.columnWidth(4), 14.0);
    EXPECT_EQ(s.numberFormat(at("D7")), xlsx::numfmt::RedNegative2);
    // The rows end at 8, so row 200 shows that the number format covers the column well past the
    // data.
    EXPECT_EQ(s.numberFormat(at("C200")), xlsx::numfmt::RedNegative2);
}

} // namespace
} // namespace vantor::test
