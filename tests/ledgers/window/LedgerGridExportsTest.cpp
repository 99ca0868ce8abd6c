// The grid exports of the ledger window and the subsidiary schedule, as files made from their templates.
#include "ledgers/window/LedgerExportFiles.h"
#include "platform/xlsx/Workbook.h"
#include "tests/ledgers/LedgerExportFixture.h"

#include <gtest/gtest.h>

namespace vantor::test {
namespace {

using xlsx::CellRef;

// In order: fund, account name, account code, year, subsidiary name and subsidiary code, as the
// heading cells expected below show.
const GridExportHeading kHeading{"100", "Cash in Bank", "10102010", "2026", "Proper bank", "B01"};

// The subsidiary ledger's rows: the opening (no number), a generated-number check payment, a month total,
// and a payee line without date.
QList<SubsidiaryLedgerRow> ledgerRows() {
    // The four rows differ in what they lack: number, date, amounts or balance. That lets each
    // layout show which rows it keeps and how it writes a gap. A balance of std::nullopt becomes
    // an empty cell, whereas an unset debit or credit is a zero amount, which most layouts write
    // as 0.
    return {
        {QDate(2026, 1, 1),
         {},
         "Beginning Balance",
         Currency::fromPesos(1000),
         {},
         {},
         Currency::fromPesos(1000),
         {},
         {},
         {}},
        {QDate(2026, 1, 15),
         "100-2026-01-00017",
         "Payment",
         {},
         Currency::fromPesos(150),
         "CKD",
         std::nullopt,
         "DV-3",
         "JUAN",
         "CK-77"},
        {QDate(2026, 1, 31),
         {},
         "Total this month",
         Currency::fromPesos(1000),
         Currency::fromPesos(150),
         {},
         Currency::fromPesos(850),
         {},
         {},
         {}},
        {QDate(), {}, "PAYEE: ACME", {}, {}, {}, std::nullopt, {}, {}, {}},
    };
}

class LedgerGridExportsTest : public LedgerExportFixture {};

// Sends the same four rows through every layout, then reads each workbook back and compares
// headings, data rows and borders.
TEST_F(LedgerGridExportsTest, EachSubsidiaryGridLayout) {
    // Each expected row is the text of the cells from column B to lastColumn, joined by "|". Dates
    // are spreadsheet serial numbers: 46023 is January 1, 2026, so January 15 is 46037 and January
    // 31 is 46053.
    const struct {
        LedgerGrid grid;
        QString output;
        QStringList heading; // D3 D4 and the year and code cells, D5 and the sub code cell
        // Counted from 1 for column A, so 8 is column H and a row then has seven fields, B to H.
        int lastColumn;
        QStringList rows; // from row 7
        bool borders;
    } cases[] = {
        {LedgerGrid::SubsidiarySummary,
         "GL.xlsx",
         {"D3=100", "D4=Cash in Bank", "H3=2026", "H4=10102010"},
         8,
         {"46023||Beginning Balance||1000|0|1000", "46037|00017|Payment||0|150|",
          "46053||Total this month||1000|150|850", "||PAYEE: ACME||0|0|"},
         true},
        {LedgerGrid::JournalLedger,
         "SLJournal.xlsx",
         {"D3=100", "D4=Cash in Bank", "G3=2026", "G4=10102010"},
         7,
         {"46023||Beginning Balance||1000|0", "46037|100-2026-01-00017|Payment||0|150",
          "46053||Total this month||1000|150", "||PAYEE: ACME||0|0"},
         true},
        {LedgerGrid::SubsidiaryLedger,
         "SL.xlsx",
         {"D3=100", "D4=Cash in Bank", "H3=2026", "H4=10102010", "D5=Proper bank", "H5=B01"},
         9,
         {"46023||Beginning Balance||1000|0||1000", "46037|00017|Payment||0|150|CKD|",
          "46053||Total this month||1000|150||850", "||PAYEE: ACME||0|0||"},
         true},
        // "Korvanel": only rows with a voucher number.
        {LedgerGrid::SubsidiaryLedgerWide,
         "NewSL.xlsx",
         {"D3=100", "D4=Cash in Bank", "H3=2026", "H4=10102010", "D5=Proper bank", "H5=B01"},
         10,
         {"46037|100-2026-01-00017|JUAN|CK-77|DV-3|0|150||"},
         true},
        // "Tavro": only dated rows, zero amounts left blank.
        {LedgerGrid::SubsidiaryLedgerWide2,
         "SL.xlsx",
         {"D3=100", "D4=Cash in Bank", "J3=2026", "J4=10102010", "D5=Proper bank", "J5=B01"},
         10,
         {"46023||||Beginning Balance||1000||1000", "46037|100-2026-01-00017|DV-3|JUAN|Payment|CK-77||150|",
          "46053||||Total this month||1000|150|850"},
         true},
    };
    for (const auto& c : cases) {
        // Two layouts produce SL.xlsx, so the file name alone would not tell which case failed;
        // the grid's number is added.
        SCOPED_TRACE(c.output.toStdString() + " " + std::to_string(static_cast<int>(c.grid)));
        ASSERT_TRUE(ExportLedgerGridFile(nullptr, c.grid, kHeading, ledgerRows()));
        // Opened anew for each case, because a later export can reuse the file name of an earlier
        // one.
        auto book = xlsx::Workbook::open(report(c.output));
        xlsx::Worksheet& s = book.sheet(1);
        // Each entry is a cell and its expected text, so "D3=100" splits at "=" into the address
        // D3 and the value 100.
        for (const QString& h : c.heading)
            EXPECT_EQ(s.text(CellRef::parse(h.section('=', 0, 0))), h.section('=', 1)) << h.toStdString();
        EXPECT_EQ(s.text(at("B6")), QStringLiteral("Date")); // the template's headings
        // Data starts in row 7, so four rows end in row 10. A layout that keeps one row ends in
        // row 7, which is then both first and last.
        const int last = 6 + static_cast<int>(c.rows.size());
        for (int i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(RowText(s, 7 + i, 2, c.lastColumn), c.rows[i]) << i;
        // The next row must be blank in both the date column and column D, so a row that the
        // layout filters out cannot turn up below the data.
        EXPECT_TRUE(s.text(CellRef{last + 1, 2}).isEmpty());
        EXPECT_TRUE(s.text(CellRef{last + 1, 4}).isEmpty());
        // Every data row bordered up to the last column, nothing beyond.
        EXPECT_EQ(s.border(CellRef{7, 2}, xlsx::Side::Left), c.borders ? "thin" : "");
        // The bottom right corner shows that the borders reach both the last row and the last
        // column. The two checks after it look one row below and one column to the right, where no
        // border may appear.
        EXPECT_EQ(s.border(CellRef{last, c.lastColumn}, xlsx::Side::Bottom), c.borders ? "thin" : "");
        EXPECT_EQ(s.border(CellRef{last, c.lastColumn}, xlsx::Side::Right), c.borders ? "thin" : "");
        EXPECT_EQ(s.border(CellRef{last + 1, 2}, xlsx::Side::Left), "");
        EXPECT_EQ(s.border(CellRef{7, c.lastColumn + 1}, xlsx::Side::Right), "");
    }
}

// The general ledger has its own row type and export function, yet its file is also named GL.xlsx,
// like the subsidiary summary. Unlike that layout it draws no borders.
TEST_F(LedgerGridExportsTest, GeneralLedgerWithSerialsAndNoBorders) {
    const QList<LedgerRow> rows{
        {QDate(2026, 1, 1),
         {},
         "Beginning Balance",
         {},
         Currency::fromPesos(50),
         {},
         Currency::fromPesos(50)},
        {QDate(2026, 1, 5),
         "100-2026-01-00001",
         "Fund transfer",
         "GJ",
         Currency::fromPesos(300),
         {},
         Currency::fromPesos(350)},
        {QDate(2026, 1, 6),
         "NODASH",
         "Old number",
         "GJ",
         {},
         Currency::fromPesos(20),
         Currency::fromPesos(330)},
    };
    ASSERT_TRUE(ExportGeneralLedgerGrid(nullptr, kHeading, rows));
    auto book = xlsx::Workbook::open(report("GL.xlsx"));
    xlsx::Worksheet& s = book.sheet(1);
    EXPECT_EQ(s.text(at("H4")), QStringLiteral("10102010"));
    // kHeading does carry a subsidiary name, but the general ledger leaves its cell empty.
    EXPECT_TRUE(s.text(at("D5")).isEmpty());
    EXPECT_EQ(RowText(s, 7, 2, 8), QStringLiteral("46023||Beginning Balance||50|0|50"));
    // Only the part after the last dash is written, so 100-2026-01-00001 becomes 00001, while a
    // number without a dash is kept whole in the next row. The balances run 50, then 50 + 300 =
    // 350, then 350 - 20 = 330.
    EXPECT_EQ(RowText(s, 8, 2, 8), QStringLiteral("46027|00001|Fund transfer|GJ|300|0|350"));
    EXPECT_EQ(RowText(s, 9, 2, 8), QStringLiteral("46028|NODASH|Old number|GJ|0|20|330"));
    // Checked on the last data row, so the formats must reach the end of the data and not just its
    // first row.
    EXPECT_EQ(s.numberFormat(at("H9")), xlsx::numfmt::Accounting2);
    EXPECT_EQ(s.numberFormat(at("B9")), QStringLiteral("mm/dd/yyyy"));
    EXPECT_EQ(s.border(at("B8"), xlsx::Side::Left), "");
}

TEST_F(LedgerGridExportsTest, EmptyGridGetsOnlyItsHeading) {
    ASSERT_TRUE(ExportLedgerGridFile(nullptr, LedgerGrid::SubsidiaryLedger, kHeading, {}));
    auto book = xlsx::Workbook::open(report("SL.xlsx"));
    xlsx::Worksheet& s = book.sheet(1);
    EXPECT_EQ(s.text(at("D5")), QStringLiteral("Proper bank"));
    // Row 6 holds the column headings, so with no data it stays the last row.
    EXPECT_EQ(s.lastRow(), 6);
    // With no rows the data would end in row 6, above its start in row 7. The border step must
    // draw nothing for such an empty range.
    EXPECT_EQ(s.border(at("B7"), xlsx::Side::Top), "");
    EXPECT_EQ(s.border(at("B8"), xlsx::Side::Top), "");
}

// Without a dash the whole text comes back, and with nothing after the dash the result is empty.
// The result is cut to 20 characters: the 24 digits in the last case lose their final four.
TEST_F(LedgerGridExportsTest, TextAfterLastDash) {
    EXPECT_EQ(TextAfterLastDash("100-2026-03-00017"), "00017");
    EXPECT_EQ(TextAfterLastDash("NODASH"), "NODASH");
    EXPECT_EQ(TextAfterLastDash("A-"), "");
    EXPECT_EQ(TextAfterLastDash("X-123456789012345678901234"), "12345678901234567890");
}

TEST_F(LedgerGridExportsTest, ScheduleRowsSumsAndFormat) {
    const ScheduleHeading heading{"PROVINCE OF X", "CAPITOL",  QDate(2026, 3, 31),
                                  "GENERAL FUND",  "10102010", "Cash in Bank"};
    // Creates two rows with default values. Only the debit is set on each, so the credit column is
    // expected to hold zero.
    QList<SubsidiaryRow> subs(2);
    subs[0].SubAcctCode = "B01";
    subs[0].AcctName = "Proper bank";
    subs[0].EndDebit = Currency::fromPesos(1365);
    subs[1].SubAcctCode = "B02";
    subs[1].AcctName = "Enterprise bank";
    // 400.50 has centavos, so a loss of the fraction on the way through the workbook would show in
    // C8.
    subs[1].EndDebit = Currency::fromCentavos(40050);
    ASSERT_TRUE(ExportSubsidiaryScheduleFile(nullptr, heading, subs));
    auto book = xlsx::Workbook::open(report("SL Schedule.xlsx"));
    xlsx::Worksheet& s = book.sheet(1);
    EXPECT_EQ(s.text(at("A1")), QStringLiteral("PROVINCE OF X"));
    EXPECT_EQ(s.text(at("A2")), QStringLiteral("CAPITOL"));
    EXPECT_EQ(s.text(at("A3")), QStringLiteral("As of March 31, 2026"));
    EXPECT_EQ(s.text(at("A4")), QStringLiteral("GENERAL FUND"));
    EXPECT_EQ(s.text(at("A5")) + "|" + s.text(at("B5")), "10102010|Cash in Bank");
    EXPECT_EQ(s.text(at("A8")) + "|" + s.text(at("B8")), "B02|Enterprise bank");
    EXPECT_EQ(s.value(at("C8")).currency(), Currency::fromCentavos(40050));
    EXPECT_EQ(s.value(at("D8")).currency(), Currency());
    // The two rows fill 7 and 8, so the sums stand in row 9 and cover exactly C7:C8 and D7:D8.
    EXPECT_EQ(s.value(at("C9")).formula, QStringLiteral("=SUM(C7:C8)"));
    EXPECT_EQ(s.value(at("D9")).formula, QStringLiteral("=SUM(D7:D8)"));
    // The number format is needed on data cells and sum cells alike, zero amounts included.
    for (const char* cell : {"C7", "D8", "C9", "D9"})
        EXPECT_EQ(s.numberFormat(at(cell)), xlsx::numfmt::Accounting2) << cell;

    // No subsidiaries: the sums are zero, not a formula over its own cell.
    ASSERT_TRUE(ExportSubsidiaryScheduleFile(nullptr, heading, {}));
    // The second export wrote a file of the same name, so it is opened again. The sheet is fetched
    // from the new book each time, because the reference s belongs to the earlier one.
    book = xlsx::Workbook::open(report("SL Schedule.xlsx"));
    EXPECT_FALSE(book.sheet(1).value(at("C7")).isFormula());
    EXPECT_EQ(book.sheet(1).value(at("C7")).currency(), Currency());
    // With no rows the sums move up to row 7, and no account code may stand beside them.
    EXPECT_TRUE(book.sheet(1).value(at("A7")).isEmpty());
}

} // namespace
} // namespace vantor::test
