// Inserting and deleting rows: every case on a sheet of its own in one workbook, read back by the layer, by
// openpyxl and by LibreOffice's recalculation; and the bad input that changes nothing.
#include "XlsxTestSupport.h"

#include <functional>

using namespace vantor::xlsx;
using namespace vantor::test;

namespace {

// A formula cell after the change: its text and the value it gives (as LibreOffice shows it).
struct Formula {
    QString sheet; // empty: the case's own sheet
    const char* cell;
    QString formula;
    QString value;
};

// One case on its own sheet. `before` runs while the first workbook is written, and `change` only
// after that file has been saved and opened again. Empty `merges` or no `printArea` means that
// they are not checked, not that there must be none.
struct RowCase {
    QString sheet;
    std::function<void(Worksheet&)> before; // beyond B3:B7 = 10, 20, 30, 40, 50
    std::function<void(Worksheet&)> change;
    std::vector<Formula> after;
    std::vector<Range> merges = {};
    std::optional<Range> printArea = {};
};

// Inside a formula the quote in this name is doubled, as in 'Other''s rows'!B5, so a reference is
// only found if the name is unquoted properly.
const QString kOther = QStringLiteral("Other's rows"); // a name that must be quoted, a quote inside
const QString kRefs = QStringLiteral("Refs");

// Expected values follow from B3:B7 adding up to 150. Inserted rows are empty and leave the sum as
// it is, while deleted ones take their numbers out of it.
std::vector<RowCase> rowCases() {
    auto sum = [](Worksheet& s) { s.setFormula(at("D1"), QStringLiteral("=SUM(B3:B7)")); };
    return {
        {QStringLiteral("Insert above"),
         sum,
         [](Worksheet& s) { s.insertRows(2, 3); },
         {{{}, "D1", QStringLiteral("=SUM(B6:B10)"), QStringLiteral("150")}}},
        {QStringLiteral("Insert inside"),
         [&](Worksheet& s) {
             // Row 5 is inside B3:B7, so the start of the range stays and its end moves by two to
             // B9. The single reference follows its cell, the 30, from B5 to B7.
             sum(s);
             s.setFormula(at("D2"), QStringLiteral("=B5"));
         },
         [](Worksheet& s) { s.insertRows(5, 2); },
         {{{}, "D1", QStringLiteral("=SUM(B3:B9)"), QStringLiteral("150")},
          {{}, "D2", QStringLiteral("=B7"), QStringLiteral("30")}}},
        {QStringLiteral("Insert below"),
         [&](Worksheet& s) {
             // The formula's own cell moves from B9 to B10, yet the range it adds up ends at row
             // 7, above the insertion, and stays as written.
             sum(s);
             s.setFormula(at("B9"), QStringLiteral("=SUM(B3:B7)"));
         },
         [](Worksheet& s) {
             s.insertRows(8, 1);  // right under the range: it does not grow
             s.insertRows(20, 4); // under everything: nothing moves
         },
         {{{}, "D1", QStringLiteral("=SUM(B3:B7)"), QStringLiteral("150")},
          {{}, "B10", QStringLiteral("=SUM(B3:B7)"), QStringLiteral("150")}}},
        {QStringLiteral("Merge across"),
         [&](Worksheet& s) {
             sum(s);
             s.setText(at("A3"), QStringLiteral("Group"));
             s.merge(range("A3:A7"));
             // This merge lies wholly below the insertion and moves to C12:D12, whereas A3:A7 has
             // row 5 inside it and grows to A3:A9.
             s.merge(range("C10:D10"));
         },
         [](Worksheet& s) { s.insertRows(5, 2); },
         {{{}, "D1", QStringLiteral("=SUM(B3:B9)"), QStringLiteral("150")}},
         {range("A3:A9"), range("C12:D12")}},
        {kOther,
         [](Worksheet& s) {
             // The formulas live on another sheet, so inserting rows has to look through the whole
             // workbook and not only the sheet it is called on.
             Worksheet& refs = s.workbook().addSheet(kRefs);
             refs.setFormula(at("A1"), QStringLiteral("='Other''s rows'!B5"));
             refs.setFormula(at("A2"), QStringLiteral("=SUM('Other''s rows'!B3:B7)"));
             // Refs has nothing in B5, so the result is 0 + 1 = 1. It would change if the
             // reference were taken for one to the other sheet.
             refs.setFormula(at("A3"), QStringLiteral("=B5+1")); // its own B5 stays
             refs.setFormula(at("A4"), QStringLiteral("='Other''s rows'!$B$7"));
         },
         [](Worksheet& s) { s.insertRows(4, 2); },
         {{kRefs, "A1", QStringLiteral("='Other''s rows'!B7"), QStringLiteral("30")},
          {kRefs, "A2", QStringLiteral("=SUM('Other''s rows'!B3:B9)"), QStringLiteral("150")},
          {kRefs, "A3", QStringLiteral("=B5+1"), QStringLiteral("1")},
          {kRefs, "A4", QStringLiteral("='Other''s rows'!$B$9"), QStringLiteral("50")}}},
        {QStringLiteral("Absolute"),
         [](Worksheet& s) {
             // Dollar signs fix a reference when a formula is copied, not when rows move: $B$5
             // still has to become $B$6, and 30 * 2 stays 60.
             s.setFormula(at("D1"), QStringLiteral("=$B$5*2"));
             s.setFormula(at("D2"), QStringLiteral("=SUM($B$3:$B$7)"));
             // One reference with a fixed row and one with a fixed column; both must move by a row
             // and keep their dollar sign where it was.
             s.setFormula(at("D3"), QStringLiteral("=B$5+$B5"));
         },
         [](Worksheet& s) { s.insertRows(4, 1); },
         {{{}, "D1", QStringLiteral("=$B$6*2"), QStringLiteral("60")},
          {{}, "D2", QStringLiteral("=SUM($B$3:$B$8)"), QStringLiteral("150")},
          {{}, "D3", QStringLiteral("=B$6+$B6"), QStringLiteral("60")}}},
        {QStringLiteral("Named"), // the name Amounts is added by another program, see below
         [](Worksheet& s) { s.setFormula(at("D1"), QStringLiteral("=SUM(Amounts)")); },
         [](Worksheet& s) { s.insertRows(5, 3); },
         {{{}, "D1", QStringLiteral("=SUM(Amounts)"), QStringLiteral("150")}}},
        {QStringLiteral("Print area"),
         [&](Worksheet& s) {
             // The area reaches past row 5 and grows from D9 to D11. The title rows 1 and 2 are
             // above the insertion and stay.
             sum(s);
             s.setPrintArea(range("A1:D9"));
             s.setPrintTitleRows(Range::rows(1, 2));
         },
         [](Worksheet& s) { s.insertRows(5, 2); },
         {{{}, "D1", QStringLiteral("=SUM(B3:B9)"), QStringLiteral("150")}},
         {},
         range("A1:D11")},
        {QStringLiteral("None"),
         sum,
         [](Worksheet& s) { s.insertRows(5, 0); },
         {{{}, "D1", QStringLiteral("=SUM(B3:B7)"), QStringLiteral("150")}}},
        {QStringLiteral("Thousand"),
         sum,
         [](Worksheet& s) { s.insertRows(5, 1000); },
         {{{}, "D1", QStringLiteral("=SUM(B3:B1007)"), QStringLiteral("150")}}},
        {QStringLiteral("Delete inside"),
         [&](Worksheet& s) {
             // Rows 4 and 5 hold 20 and 30, so the sum falls from 150 to 100 and the range shrinks
             // to B3:B5.
             sum(s);
             // B4 is deleted, so a reference to that single cell has nothing left to point at. A
             // range that loses only some of its rows shrinks instead.
             s.setFormula(at("D2"), QStringLiteral("=B4"));
             // B7 is below the deleted rows and moves up by two to B5, still with its 50.
             s.setFormula(at("E1"), QStringLiteral("=B7"));
         },
         [](Worksheet& s) { s.deleteRows(4, 2); },
         {{{}, "D1", QStringLiteral("=SUM(B3:B5)"), QStringLiteral("100")},
          {{}, "D2", QStringLiteral("=#REF!"), QStringLiteral("#REF!")},
          {{}, "E1", QStringLiteral("=B5"), QStringLiteral("50")}}},
        {QStringLiteral("Delete merge"),
         [&](Worksheet& s) {
             sum(s);
             s.setText(at("A3"), QStringLiteral("Group"));
             // Loses two of its five rows and becomes A3:A5; the top cell with the text is not
             // deleted.
             s.merge(range("A3:A7"));
             s.merge(range("C4:C5")); // entirely in the deleted rows: gone
         },
         [](Worksheet& s) { s.deleteRows(4, 2); },
         {{{}, "D1", QStringLiteral("=SUM(B3:B5)"), QStringLiteral("100")}},
         {range("A3:A5")}},
        {QStringLiteral("Delete thousand"),
         [](Worksheet& s) { s.setFormula(at("B1010"), QStringLiteral("=SUM(B3:B7)")); },
         [](Worksheet& s) { s.deleteRows(8, 1000); },
         {{{}, "B10", QStringLiteral("=SUM(B3:B7)"), QStringLiteral("150")}}},
        {QStringLiteral("Delete none"),
         [&](Worksheet& s) {
             // A count of zero is allowed and changes nothing, unlike a negative one, which is
             // refused.
             sum(s);
             s.setFormula(at("D2"), QStringLiteral("=SUM(B3:B7)"));
         },
         [](Worksheet& s) { s.deleteRows(4, 0); },
         {{{}, "D1", QStringLiteral("=SUM(B3:B7)"), QStringLiteral("150")}}},
    };
}

} // namespace

// Three files follow one another: written by the layer, given a defined name by a Python script,
// then opened and changed by the layer. All cases share one workbook, so a change that also
// rewrote another sheet's formulas would show up in that sheet's own case.
TEST(XlsxInsertRows, EveryCaseReadsBackInTheLayerOpenpyxlAndLibreOffice) {
    if (const QString missing = missingOutsideReaders(); !missing.isEmpty())
        GTEST_SKIP() << "not installed: " << missing.toStdString();
    TempDir dir;
    const QString written = dir.file(QStringLiteral("written.xlsx"));
    const QString named = dir.file(QStringLiteral("named.xlsx"));
    const QString changed = dir.file(QStringLiteral("rows.xlsx"));
    const std::vector<RowCase> cases = rowCases();
    {
        Workbook wb = Workbook::create();
        wb.sheet(1).setName(QStringLiteral("Start"));
        for (const RowCase& c : cases) {
            Worksheet& s = wb.addSheet(c.sheet);
            // Rows 3 to 7 of column B get (3 - 2) * 10 = 10 up to (7 - 2) * 10 = 50, before the
            // case adds its own cells.
            for (int r = 3; r <= 7; ++r)
                s.setNumber({r, 2}, double((r - 2) * 10));
            c.before(s);
        }
        wb.save(written);
    }
    // The name comes from another program, so the layer also changes a file it did not write.
    ASSERT_TRUE(runPython(QStringLiteral("add_defined_name.py"),
                          {written, named, QStringLiteral("Amounts"), QStringLiteral("Named!$B$3:$B$7")}));
    {
        Workbook wb = Workbook::open(named);
        for (const RowCase& c : cases)
            c.change(wb.sheet(c.sheet));
        wb.save(changed);
    }
    Workbook wb = Workbook::open(changed);
    const QJsonObject py = openpyxlRead(changed);
    const auto csv = libreOfficeCsv(changed);
    // The name lies outside the cells, so its range has to be moved separately: three rows
    // inserted at row 5 take its end from 7 to 10, while =SUM(Amounts) keeps its text.
    EXPECT_EQ(py[u"names"][u"Amounts"].toString(), QStringLiteral("Named!$B$3:$B$10"));
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.sheet.toStdString());
        for (const Formula& f : c.after) {
            const QString sheet = f.sheet.isEmpty() ? c.sheet : f.sheet;
            SCOPED_TRACE(f.cell);
            // The formula's text is compared in the layer and in openpyxl; its result comes from
            // LibreOffice, which recalculates it.
            EXPECT_EQ(wb.sheet(sheet).value(at(f.cell)).formula, f.formula);
            EXPECT_EQ(pyCell(py, sheet, f.cell)[u"value"].toString(), f.formula);
            EXPECT_EQ(csvCell(csv.value(sheet), QString::fromLatin1(f.cell)), f.value);
        }
        Worksheet& s = wb.sheet(c.sheet);
        if (!c.merges.empty()) {
            // The layer must return the merges in the order the case lists them.
            EXPECT_EQ(s.merges(), c.merges);
            QStringList want;
            for (const Range& m : c.merges)
                want << m.address();
            // The comparison with openpyxl goes by position, so the expected addresses are put in
            // text order first.
            want.sort();
            QStringList got;
            for (const QJsonValue& m : pySheet(py, c.sheet)[u"merges"].toArray())
                got << m.toString();
            EXPECT_EQ(got, want);
        }
        if (c.printArea) {
            EXPECT_EQ(s.printArea(), c.printArea);
            EXPECT_EQ(s.printTitleRows(), Range::rows(1, 2));
            // openpyxl gives the area as text or as a list of areas, by version
            const QJsonValue area = pySheet(py, c.sheet)[u"printArea"];
            // Only the end is compared, since the sheet's name may stand in front of the area.
            const QString text = area.isArray() ? area.toArray().first().toString() : area.toString();
            EXPECT_TRUE(text.endsWith(QStringLiteral("$A$1:$D$11"))) << text.toStdString();
        }
    }
    // The rows that moved took their values along.
    EXPECT_EQ(wb.sheet(QStringLiteral("Insert above")).text(at("B6")), QStringLiteral("10"));
    EXPECT_EQ(wb.sheet(QStringLiteral("Thousand")).text(at("B1007")), QStringLiteral("50"));
    // B5 held 30 before the insertion; the new row in its place must not keep a copy.
    EXPECT_TRUE(wb.sheet(QStringLiteral("Thousand")).value(at("B5")).isEmpty());
    // Rows 4 and 5 are gone, so the 40 from row 6 is now in row 4.
    EXPECT_EQ(wb.sheet(QStringLiteral("Delete inside")).text(at("B4")), QStringLiteral("40"));
    EXPECT_EQ(csvCell(csv.value(QStringLiteral("Thousand")), QStringLiteral("B1007")), QStringLiteral("50"));
}

TEST(XlsxInsertRows, MovingRowsKeepTheirFormatsHeightsAndTheRowsAboveFormat) {
    Workbook wb = Workbook::create();
    Worksheet& s = wb.sheet(1);
    // Row 4 is the row above the insertion, bold and with a line below it. C4 has a format but no
    // value, and that format must be passed on too.
    s.setNumber(at("B4"), 1.0);
    s.setBold(range("A4:C4"));
    s.setBorder(range("A4:C4"), xlEdgeBottom, LineStyle::Continuous);
    s.setText(at("B5"), QStringLiteral("total"));
    s.setRowHeight(5, 30);
    // Row 5 has its own fill and height. They must move to row 7 with the text and not stay behind
    // on the new row 5.
    s.setFill(range("B5"), QStringLiteral("yellow"));
    s.insertRows(5, 2);
    EXPECT_EQ(s.text(at("B7")), QStringLiteral("total"));
    EXPECT_EQ(s.rowHeight(7), 30.0);
    EXPECT_EQ(s.fill(at("B7")), QStringLiteral("FFFF00"));
    // the new rows are empty and formatted as the row above them, as the spreadsheet program inserts
    EXPECT_TRUE(s.value(at("B5")).isEmpty());
    EXPECT_TRUE(s.bold(at("C6")));
    // The line comes from row 4's format. B5 has no fill for the same reason: B4 has none, and the
    // yellow went with the old row.
    EXPECT_EQ(s.border(at("A5"), Side::Bottom), QStringLiteral("thin"));
    EXPECT_EQ(s.fill(at("B5")), QString());
    // Deleting the two new rows must bring the text and the height back to row 5, so the two
    // operations undo each other here.
    s.deleteRows(5, 2);
    EXPECT_EQ(s.text(at("B5")), QStringLiteral("total"));
    EXPECT_EQ(s.rowHeight(5), 30.0);
}

TEST(XlsxInsertRows, LinksValidationsAndConditionalFormatsFollow) {
    // A file another program wrote with a hyperlink, a validation and a conditional format below the point.
    if (const QString missing = missingOutsideReaders(); !missing.isEmpty())
        GTEST_SKIP() << "not installed: " << missing.toStdString();
    TempDir dir;
    const QString source = dir.file(QStringLiteral("rules.xlsx"));
    const QString out = dir.file(QStringLiteral("rules-out.xlsx"));
    ASSERT_TRUE(runPython(QStringLiteral("make_rules_fixture.py"), {source}));
    {
        Workbook wb = Workbook::open(source);
        // The order matters to the script that checks the result. What stood in row 3 or below
        // moves down four and then up one, three in all. Deleting first would bring old row 3 to
        // row 2, above the insertion.
        wb.sheet(1).insertRows(3, 4);
        wb.sheet(1).deleteRows(1, 1);
        wb.save(out);
    }
    ASSERT_TRUE(runPython(QStringLiteral("check_rules_fixture.py"), {out}));
}

namespace {

// The workbook's bytes as saved now.
QByteArray savedBytes(Workbook& wb, const QString& path) {
    // Comparing bytes only works if saving an unchanged workbook twice gives the same file, so
    // nothing that varies between saves, such as the current time, may be written.
    wb.save(path);
    return contents(path);
}

} // namespace

// A refused operation has to leave no trace, so whatever can fail must be checked before the first
// change or be undone.
TEST(XlsxInsertRows, BadInputGivesAMessageAndChangesNothing) {
    struct Bad {
        const char* what;
        std::function<void(Worksheet&)> op;
    };
    const Bad cases[] = {
        {"a row past the sheet's limit", [](Worksheet& s) { s.insertRows(kMaxRow + 1, 1); }},
        {"row 0", [](Worksheet& s) { s.insertRows(0, 1); }},
        {"a negative count", [](Worksheet& s) { s.insertRows(5, -1); }},
        {"a negative count to delete", [](Worksheet& s) { s.deleteRows(5, -2); }},
        {"deleting past the last row", [](Worksheet& s) { s.deleteRows(kMaxRow, 2); }},
        {"data pushed off the sheet", [](Worksheet& s) { s.insertRows(3, 5); }},
        {"an unknown font colour", [](Worksheet& s) { s.setFont(range("A1:B2"), Font{.color = "reddish"}); }},
        {"an unknown fill colour", [](Worksheet& s) { s.setFill(range("A1:B2"), QStringLiteral("nope")); }},
        {"a font of no size", [](Worksheet& s) { s.setFont(range("A1"), Font{.size = 0}); }},
        {"a move onto data", [](Worksheet& s) { s.moveRange(range("B3:B4"), at("C4")); }},
        {"a move off the sheet", [](Worksheet& s) { s.moveRange(range("B3:B4"), at("B1048576")); }},
        {"a move across a merge", [](Worksheet& s) { s.moveRange(range("E1:E2"), at("G1")); }},
    };
    TempDir dir;
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.what);
        // A new workbook for each case, so nothing left by one operation can affect the next.
        Workbook wb = Workbook::create();
        Worksheet& s = wb.sheet(1);
        s.setNumber(at("B3"), 1.0);
        s.setFormula(at("B4"), QStringLiteral("=B3*2"));
        // Stands in the way of the move onto data: B3:B4 moved to C4 would cover C4:C5.
        s.setText(at("C5"), QStringLiteral("taken"));
        // Moving E1:E2 would take E2 out of this merge and leave F2 behind, so it must be refused.
        s.merge(range("E2:F2"));
        // Two rows above the last one: inserting five rows higher up would push it to kMaxRow + 3,
        // off the sheet.
        s.setNumber({kMaxRow - 2, 1}, 9.0);
        const QByteArray before = savedBytes(wb, dir.file(QStringLiteral("before.xlsx")));
        try {
            c.op(s);
            // Reached only when the operation returned without throwing.
            ADD_FAILURE() << "no message";
        } catch (const XlsxError& e) {
            EXPECT_FALSE(QString::fromUtf8(e.what()).isEmpty());
        }
        // Compares the whole file and not just the cells, so even an unused font or fill added to
        // the style sheet before the error would be noticed.
        EXPECT_EQ(savedBytes(wb, dir.file(QStringLiteral("after.xlsx"))), before);
    }
}
