// Clearing, deleting with the cells below moving up, and copying ranges with their formats.
#include "XlsxTestSupport.h"

using namespace vantor::xlsx;
using namespace vantor::test;

// Deleting B5:D6 closes up columns B to D by two rows and leaves E and F alone. References follow
// the cells that moved, on this sheet and on others: B9 becomes B7, while E9 stays E9.
TEST(XlsxMoveCells, DeleteShiftUpMovesFormulasAndMerges) {
    TempDir dir;
    const QString path = dir.file(QStringLiteral("shift.xlsx"));
    {
        Workbook wb = Workbook::create();
        Worksheet& s = wb.sheet(1);
        Worksheet& other = wb.addSheet(QStringLiteral("Other"));
        for (int r = 1; r <= 10; ++r) {
            s.setNumber({r, 2}, double(r));       // B1:B10 = 1..10
            s.setNumber({r, 5}, double(r * 100)); // E stays put
        }
        s.merge(range("C8:D8"));
        s.setText(at("C8"), QStringLiteral("merged"));
        // The sum spans the deleted rows, so it shrinks by two, from B1:B10 to B1:B8, and stays
        // valid.
        s.setFormula(at("F1"), QStringLiteral("=SUM(B1:B10)"));
        s.setFormula(at("F2"), QStringLiteral("=B9"));
        // B5 is deleted itself, so a single reference to it has nothing left to point at and turns
        // into #REF!, unlike the sum, which loses only part of its range.
        s.setFormula(at("F3"), QStringLiteral("=B5"));
        s.setFormula(at("F4"), QStringLiteral("=E9"));
        // This replaces the 10 written by the loop and lands in B8. B1 lies above the deletion, so
        // the formula text must not change although its cell moves.
        s.setFormula(at("B10"), QStringLiteral("=B1+100")); // a moving cell keeps pointing at its target
        other.setFormula(at("A1"), QStringLiteral("=Sheet1!B9"));
        s.deleteShiftUp(range("B5:D6"));
        wb.save(path);
    }
    Workbook wb = Workbook::open(path);
    Worksheet& s = wb.sheet(1);
    EXPECT_EQ(s.text(at("B5")), QStringLiteral("7"));
    EXPECT_EQ(s.value(at("B8")).formula, QStringLiteral("=B1+100"));
    EXPECT_TRUE(s.value(at("B9")).isEmpty());
    EXPECT_EQ(s.text(at("E5")), QStringLiteral("500"));
    EXPECT_EQ(s.value(at("F1")).formula, QStringLiteral("=SUM(B1:B8)"));
    EXPECT_EQ(s.value(at("F2")).formula, QStringLiteral("=B7"));
    EXPECT_EQ(s.value(at("F3")).formula, QStringLiteral("=#REF!"));
    EXPECT_EQ(s.value(at("F4")).formula, QStringLiteral("=E9"));
    EXPECT_EQ(wb.sheet(2).value(at("A1")).formula, QStringLiteral("=Sheet1!B7"));
    // The merge C8:D8 lies wholly within the deleted columns, so it can move up by two as one
    // piece.
    EXPECT_EQ(s.merges(), std::vector<Range>{range("C6:D6")});
    EXPECT_EQ(s.text(at("C6")), QStringLiteral("merged"));

    const QJsonObject py = openpyxlRead(path);
    EXPECT_EQ(pyCell(py, QStringLiteral("Sheet1"), "F1")[u"value"].toString(), QStringLiteral("=SUM(B1:B8)"));
    EXPECT_TRUE(pySheet(py, QStringLiteral("Sheet1"))[u"merges"].toArray().contains(QStringLiteral("C6:D6")));
    const auto csv = libreOfficeCsv(path);
    // 1+2+3+4+7+8+9+(1+100)
    EXPECT_EQ(csvCell(csv.value(QStringLiteral("Sheet1")), QStringLiteral("F1")), QStringLiteral("135"));
    // The cell this formula points at has moved to B7 but still holds 9, so the result is the same
    // as before the deletion.
    EXPECT_EQ(csvCell(csv.value(QStringLiteral("Other")), QStringLiteral("A1")), QStringLiteral("9"));
}

// With rows 2 and 3 gone, everything from row 4 down rises by two, and row properties move with
// the cells. The checks read the workbook in memory, without a save.
TEST(XlsxMoveCells, DeletingWholeRowsMovesHeightsFormatsAndThePrintArea) {
    Workbook wb = Workbook::open(sampleTemplate());
    Worksheet& s = wb.sheet(QStringLiteral("Sheet1"));
    s.deleteShiftUp(range("2:3"));
    EXPECT_EQ(s.rowHeight(7), 30.0); // was row 9
    // Row 9 now stands for the former row 11, so the height of 30 must not stay behind as a second
    // copy.
    EXPECT_FALSE(s.rowHeight(9).has_value());
    EXPECT_EQ(s.text(at("B6")), QStringLiteral("Date")); // was B8
    EXPECT_EQ(s.text(at("L8")), QStringLiteral("*"));
    EXPECT_EQ(s.border(at("B32"), Side::Top), QStringLiteral("double"));
    EXPECT_EQ(s.merges(),
              (std::vector<Range>{range("A1:K1"), range("B3:D3"), range("F5:H5"), range("I5:K5")}));
    // A range that starts above the deleted rows keeps its first row and loses two at its end:
    // A1:K41 becomes A1:K39, and title rows 1 to 9 become 1 to 7.
    EXPECT_EQ(s.printArea(), range("A1:K39"));
    EXPECT_EQ(s.printTitleRows(), Range::rows(1, 7));
}

// Only column B would move up, which would pull B8 out of the merge A8:C8. The call throws
// instead, and B9 and the merge must still be in place afterwards, so a refusal may not leave a
// half-done shift.
TEST(XlsxMoveCells, ShiftAcrossAMergedAreaIsRefusedUnchanged) {
    Workbook wb = Workbook::create();
    Worksheet& s = wb.sheet(1);
    s.setNumber(at("B9"), 9.0);
    s.merge(range("A8:C8"));
    EXPECT_THROW(s.deleteShiftUp(range("B5:B6")), XlsxError);
    EXPECT_EQ(s.text(at("B9")), QStringLiteral("9"));
    EXPECT_EQ(s.merges(), std::vector<Range>{range("A8:C8")});
}

TEST(XlsxMoveCells, CopyRangeAndClearContents) {
    TempDir dir;
    const QString path = dir.file(QStringLiteral("copy.xlsx"));
    {
        Workbook wb = Workbook::create();
        Worksheet& s = wb.sheet(1);
        Worksheet& t = wb.addSheet(QStringLiteral("Target"));
        s.setNumber(at("A1"), 2.0);
        s.setFormula(at("B1"), QStringLiteral("=A1*2+$A$1"));
        s.setText(at("A2"), QStringLiteral("label"));
        s.merge(range("A2:B2"));
        s.setBold(range("A1:B2"));
        s.setNumberFormat(range("B1"), numfmt::Accounting2);
        s.setRowHeight(2, 33);
        // E6 is where the empty B2 lands. An empty source cell has to clear its target, or this
        // text would survive hidden under the copied merge.
        t.setText(at("E6"), QStringLiteral("overwritten"));
        // From A1 to D5 is three columns right and four rows down, so the relative A1 in the
        // formula becomes D5 while $A$1 stays.
        s.copyRange(range("A1:B2"), s, at("D5")); // the same sheet
        s.copyRange(range("A1:B2"), t, at("D5")); // another sheet
        s.copyRange(range("1:2"), t, at("A20"));  // whole rows bring their heights
        s.setNumber(at("A3"), 7.0);
        s.setNumberFormat(range("A3"), numfmt::Accounting0);
        s.clearContents(range("A3"));
        wb.save(path);
    }
    Workbook wb = Workbook::open(path);
    Worksheet& s = wb.sheet(1);
    Worksheet& t = wb.sheet(2);
    EXPECT_EQ(s.value(at("E5")).formula, QStringLiteral("=D5*2+$A$1"));
    EXPECT_EQ(t.value(at("E5")).formula, QStringLiteral("=D5*2+$A$1"));
    EXPECT_EQ(t.text(at("D6")), QStringLiteral("label"));
    EXPECT_TRUE(t.value(at("E6")).isEmpty()); // a merged cell's other part
    EXPECT_TRUE(t.bold(at("D5")));
    EXPECT_EQ(t.numberFormat(at("E5")), numfmt::Accounting2);
    EXPECT_EQ(t.merges(), (std::vector<Range>{range("D6:E6"), range("A21:B21")}));
    EXPECT_EQ(t.rowHeight(21), 33.0);
    // The copy to D5 took cells and not whole rows, so row 6 gets no height. Row 21 gets its 33
    // from the whole-row copy.
    EXPECT_FALSE(t.rowHeight(6).has_value());
    EXPECT_TRUE(s.value(at("A3")).isEmpty());
    EXPECT_EQ(s.numberFormat(at("A3")), numfmt::Accounting0); // cleared, format kept

    const auto csv = libreOfficeCsv(path);
    // D5 holds the copied 2 and A1 on this sheet holds 2, so 2*2+2 gives 6.
    EXPECT_EQ(csvCell(csv.value(QStringLiteral("Sheet1")), QStringLiteral("E5")), QStringLiteral("6"));
    // $A$1 stays on each sheet's own A1, empty on Target
    EXPECT_EQ(csvCell(csv.value(QStringLiteral("Target")), QStringLiteral("E5")), QStringLiteral("4"));
    // The whole-row copy turned the formula into A20*2+$A$1, which is 2*2 plus an empty A1.
    EXPECT_EQ(csvCell(csv.value(QStringLiteral("Target")), QStringLiteral("B20")), QStringLiteral("4"));
    const QJsonObject py = openpyxlRead(path);
    EXPECT_EQ(pySheet(py, QStringLiteral("Target"))[u"heights"][u"21"].toDouble(), 33.0);
}
