// Moving a block as a cut and paste does: the block and what points at it go together; a move onto data is
// refused and leaves the file as it was.
#include "XlsxTestSupport.h"

using namespace vantor::xlsx;
using namespace vantor::test;

// Four moves share one workbook, each on its own sheet. Unlike a copy, a move also rewrites
// formulas outside the block that refer to its cells, absolute references included.
TEST(XlsxMoveRange, BlocksMoveAndTheirTotalsAndReferencesFollow) {
    // The skip covers the whole test, so the checks through our own reader do not run either when
    // an outside reader is absent.
    if (const QString missing = missingOutsideReaders(); !missing.isEmpty())
        GTEST_SKIP() << "not installed: " << missing.toStdString();
    TempDir dir;
    const QString path = dir.file(QStringLiteral("moved.xlsx"));
    {
        Workbook wb = Workbook::create();
        // A block with its total below, moved down together.
        Worksheet& block = wb.sheet(1);
        block.setName(QStringLiteral("Block"));
        // B3 to B7 hold 10 to 50, so the total is 150 and B5 is 30.
        for (int r = 3; r <= 7; ++r)
            block.setNumber({r, 2}, double((r - 2) * 10));
        block.setFormula(at("B8"), QStringLiteral("=SUM(B3:B7)"));
        block.setBold(range("B8"));
        block.setFormula(at("D1"), QStringLiteral("=B8*2"));
        block.setFormula(at("D2"), QStringLiteral("=$B$5"));
        // The formula names a sheet that is added only further down. Each move rewrites just the
        // references to its own sheet: the first turns Block!B5 into Block!C15, the later one
        // turns the other part into E5.
        wb.addSheet(QStringLiteral("Refs"))
            .setFormula(at("A1"), QStringLiteral("='Side by side'!B5+Block!B5"));
        // The offset is one column and ten rows. B8 travels with the cells it sums, so its own
        // range shifts to C13:C17, and $B$5 outside becomes $C$15.
        block.moveRange(range("B3:B8"), at("C13"));
        // A block moved right, its total left where it was: the total follows the block.
        Worksheet& side = wb.addSheet(QStringLiteral("Side by side"), &block);
        for (int r = 3; r <= 7; ++r)
            side.setNumber({r, 2}, double(r));
        side.setFormula(at("B8"), QStringLiteral("=SUM(B3:B7)"));
        // B8 is not in the block, but its whole range B3:B7 is, so the range follows three columns
        // to the right.
        side.moveRange(range("B3:B7"), at("E3"));
        // Whole rows: a footer cut and pasted lower, with its merge and height (the receivables workbook).
        Worksheet& rows = wb.addSheet(QStringLiteral("Footer"));
        rows.setText(at("A10"), QStringLiteral("Prepared by:"));
        rows.setText(at("A11"), QStringLiteral("ACCOUNTANT"));
        rows.merge(range("A11:C11"));
        rows.setRowHeight(11, 30);
        rows.setFormula(at("B13"), QStringLiteral("=A11"));
        rows.setPrintArea(range("A1:C13"));
        // Rows 10 to 13 go to 25 to 28, an offset of 15, so the merge and the height of row 11
        // land on row 26 and the formula in B13 on B28.
        rows.moveRange(Range::rows(10, 13), at("A25"));
        // Overlapping places: moved two rows down over itself.
        Worksheet& over = wb.addSheet(QStringLiteral("Overlap"));
        for (int r = 3; r <= 7; ++r)
            over.setNumber({r, 1}, double(r));
        over.setFormula(at("C1"), QStringLiteral("=SUM(A3:A7)"));
        // Source and target share A5 to A7. Those cells must not count as data in the way, and
        // their values must not be overwritten before they have moved; a sum of 25 shows that all
        // five numbers survived.
        over.moveRange(range("A3:A7"), at("A5"));
        wb.save(path);
    }
    Workbook wb = Workbook::open(path);
    Worksheet& block = wb.sheet(QStringLiteral("Block"));
    EXPECT_EQ(block.value(at("C18")).formula, QStringLiteral("=SUM(C13:C17)"));
    EXPECT_TRUE(block.bold(at("C18")));
    // The format leaves with the cell, so the old place is neither bold nor filled.
    EXPECT_FALSE(block.bold(at("B8")));
    EXPECT_TRUE(block.value(at("B8")).isEmpty());
    EXPECT_EQ(block.value(at("D1")).formula, QStringLiteral("=C18*2"));
    EXPECT_EQ(block.value(at("D2")).formula, QStringLiteral("=$C$15"));
    Worksheet& side = wb.sheet(QStringLiteral("Side by side"));
    EXPECT_EQ(side.value(at("B8")).formula, QStringLiteral("=SUM(E3:E7)"));
    EXPECT_EQ(wb.sheet(QStringLiteral("Refs")).value(at("A1")).formula,
              QStringLiteral("='Side by side'!E5+Block!C15"));
    Worksheet& rows = wb.sheet(QStringLiteral("Footer"));
    EXPECT_EQ(rows.text(at("A25")), QStringLiteral("Prepared by:"));
    EXPECT_EQ(rows.merges(), std::vector<Range>{range("A26:C26")});
    EXPECT_EQ(rows.rowHeight(26), 30.0);
    EXPECT_FALSE(rows.rowHeight(11).has_value());
    EXPECT_EQ(rows.value(at("B28")).formula, QStringLiteral("=A26"));
    EXPECT_EQ(rows.printArea(), range("A1:C13")); // the area did not lie inside the block
    EXPECT_EQ(wb.sheet(QStringLiteral("Overlap")).value(at("C1")).formula, QStringLiteral("=SUM(A5:A9)"));

    const QJsonObject py = openpyxlRead(path);
    EXPECT_EQ(pyCell(py, QStringLiteral("Block"), "C18")[u"value"].toString(),
              QStringLiteral("=SUM(C13:C17)"));
    EXPECT_EQ(pyCell(py, QStringLiteral("Side by side"), "B8")[u"value"].toString(),
              QStringLiteral("=SUM(E3:E7)"));
    EXPECT_EQ(pySheet(py, QStringLiteral("Footer"))[u"merges"].toArray(),
              QJsonArray{QStringLiteral("A26:C26")});
    const auto csv = libreOfficeCsv(path);
    EXPECT_EQ(csvCell(csv.value(QStringLiteral("Block")), QStringLiteral("C18")), QStringLiteral("150"));
    EXPECT_EQ(csvCell(csv.value(QStringLiteral("Block")), QStringLiteral("D1")), QStringLiteral("300"));
    EXPECT_EQ(csvCell(csv.value(QStringLiteral("Block")), QStringLiteral("D2")), QStringLiteral("30"));
    EXPECT_EQ(csvCell(csv.value(QStringLiteral("Side by side")), QStringLiteral("B8")), QStringLiteral("25"));
    // E5 on the second sheet holds 5 and C15 on Block holds 30.
    EXPECT_EQ(csvCell(csv.value(QStringLiteral("Refs")), QStringLiteral("A1")), QStringLiteral("35"));
    EXPECT_EQ(csvCell(csv.value(QStringLiteral("Footer")), QStringLiteral("B28")),
              QStringLiteral("ACCOUNTANT"));
    EXPECT_EQ(csvCell(csv.value(QStringLiteral("Overlap")), QStringLiteral("C1")), QStringLiteral("25"));
}

// A refused move must change nothing, which is checked first on the cells and then on the bytes of
// the saved file.
TEST(XlsxMoveRange, AMoveOntoDataIsRefusedAndTheFileIsUnchanged) {
    TempDir dir;
    const QString path = dir.file(QStringLiteral("kept.xlsx"));
    {
        Workbook wb = Workbook::create();
        Worksheet& s = wb.sheet(1);
        for (int r = 3; r <= 7; ++r)
            s.setNumber({r, 2}, double(r));
        s.setFormula(at("B8"), QStringLiteral("=SUM(B3:B7)"));
        s.setText(at("D12"), QStringLiteral("already here"));
        wb.save(path);
    }
    // Taken before the workbook is opened again. The comparison at the end also relies on an
    // unchanged workbook saving to identical bytes.
    const QByteArray before = contents(path);
    Workbook wb = Workbook::open(path);
    Worksheet& s = wb.sheet(1);
    try {
        // Six rows starting at D8 reach down to D13. A try block is used because the message has
        // to name the occupied cell, which EXPECT_THROW alone cannot check.
        s.moveRange(range("B3:B8"), at("D8")); // D12 lies in the new place
        ADD_FAILURE() << "the move was not refused";
    } catch (const XlsxError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("D12"))) << e.what();
    }
    // Rows 3 to 8 would land on 10 to 15. The moved values sit in column B only, yet D12 still
    // blocks the move because whole rows are moved.
    EXPECT_THROW(s.moveRange(Range::rows(3, 8), at("A10")), XlsxError); // whole rows onto row 12's data
    EXPECT_EQ(s.value(at("B8")).formula, QStringLiteral("=SUM(B3:B7)"));
    EXPECT_TRUE(s.value(at("D8")).isEmpty());
    wb.save(path);
    EXPECT_EQ(contents(path), before);
}
