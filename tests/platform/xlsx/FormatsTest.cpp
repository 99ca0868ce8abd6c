// Number formats, bold, alignment, borders and column widths as written, read by us and by openpyxl; styles
// shared rather than grown per cell.
#include "XlsxTestSupport.h"

#include "platform/xlsx/Package.h"

using namespace vantor::xlsx;
using namespace vantor::test;

namespace {

// What openpyxl reported for one cell of Sheet1, the name a created workbook gives its first
// sheet. A cell or side it does not list comes back as an empty object or string, so a missing
// border fails a comparison and does not stop the test.
QJsonObject borders(const QJsonObject& py, const char* cell) {
    return pyCell(py, QStringLiteral("Sheet1"), cell)[QStringLiteral("borders")].toObject();
}

} // namespace

// Writing happens in an inner scope and the checks run on the file opened anew, so they see what
// was stored and not what the writing workbook still held in memory.
TEST(XlsxFormats, NumberFormatsBoldAlignmentAndWidths) {
    TempDir dir;
    const QString path = dir.file(QStringLiteral("formats.xlsx"));
    const QString custom = QStringLiteral("0.000;[Red]-0.000");
    {
        Workbook wb = Workbook::create();
        Worksheet& s = wb.sheet(1);
        // The same negative number in six rows, so that the format is the one thing that differs
        // between them.
        for (int r = 1; r <= 6; ++r)
            s.setNumber({r, 1}, -1234.5);
        s.setNumberFormat(range("A1"), numfmt::Accounting2);
        s.setNumberFormat(range("A2"), numfmt::Accounting0);
        s.setNumberFormat(range("A3"), numfmt::Text);
        s.setNumberFormat(range("A4"), numfmt::General);
        s.setNumberFormat(range("A5"), numfmt::RedNegative2);
        s.setNumberFormat(range("A6"), custom);
        s.setText(at("B1"), QStringLiteral("bold centred"));
        // B1:C1 gets bold, then centring, and C1 later loses bold again. Each setter may change
        // its own property only, so C1 must end up plain but still centred.
        s.setBold(range("B1:C1"));
        s.setHorizontalAlignment(range("B1:C1"), HAlign::Center);
        s.setHorizontalAlignment(range("B2"), hAlignFromExcel(-4152)); // xlRight
        s.setBold(range("C1"), false);
        s.setColumnWidth(range("D:D"), 12.5);
        s.setColumnWidth(range("E:G"), 30);
        s.setColumnWidth(range("F:F"), 4.25); // splits the E:G span
        wb.save(path);
    }
    Workbook wb = Workbook::open(path);
    Worksheet& s = wb.sheet(1);
    EXPECT_EQ(s.numberFormat(at("A1")), numfmt::Accounting2);
    EXPECT_EQ(s.numberFormat(at("A2")), numfmt::Accounting0);
    EXPECT_EQ(s.numberFormat(at("A3")), QStringLiteral("@"));
    EXPECT_EQ(s.numberFormat(at("A4")), QStringLiteral("General"));
    EXPECT_EQ(s.numberFormat(at("A5")), numfmt::RedNegative2);
    EXPECT_EQ(s.numberFormat(at("A6")), custom);
    EXPECT_TRUE(s.bold(at("B1")));
    EXPECT_FALSE(s.bold(at("C1")));
    EXPECT_EQ(s.horizontalAlignment(at("C1")), HAlign::Center);
    EXPECT_EQ(s.horizontalAlignment(at("B2")), HAlign::Right);
    EXPECT_EQ(s.columnWidth(4), 12.5);
    // E:G was given 30 in one call and F then 4.25, so columns 5 and 7 must keep 30 on both sides
    // of the narrower column 6.
    EXPECT_EQ(s.columnWidth(5), 30);
    EXPECT_EQ(s.columnWidth(6), 4.25);
    EXPECT_EQ(s.columnWidth(7), 30);
    // Column H was never given a width, and that is told apart from a width by an empty optional.
    EXPECT_FALSE(s.columnWidth(8).has_value());

    const QJsonObject py = openpyxlRead(path);
    const QString sheet = QStringLiteral("Sheet1");
    EXPECT_EQ(pyCell(py, sheet, "A1")[u"format"].toString(), numfmt::Accounting2);
    EXPECT_EQ(pyCell(py, sheet, "A3")[u"format"].toString(), QStringLiteral("@"));
    EXPECT_EQ(pyCell(py, sheet, "A5")[u"format"].toString(), numfmt::RedNegative2);
    EXPECT_EQ(pyCell(py, sheet, "A6")[u"format"].toString(), custom);
    EXPECT_TRUE(pyCell(py, sheet, "B1")[u"bold"].toBool());
    EXPECT_EQ(pyCell(py, sheet, "B1")[u"align"].toString(), QStringLiteral("center"));
    EXPECT_EQ(pyCell(py, sheet, "B2")[u"align"].toString(), QStringLiteral("right"));
    // Excel's stored width holds the padding: 12.5 characters of 7 pixels plus 5 pixels.
    EXPECT_EQ(pySheet(py, sheet)[u"widths"][u"D"].toDouble(), 13.2109375);
    // The same rule for 4.25 characters: 4.25 * 7 + 5 = 34.75 pixels, which is 4.9643 characters
    // of 7 pixels, cut down to a whole 256th: 1270 / 256 = 4.9609375.
    EXPECT_EQ(pySheet(py, sheet)[u"widths"][u"F"].toDouble(), 4.9609375);

    const Csv csv = libreOfficeCsv(path).value(sheet);
    EXPECT_EQ(csvCell(csv, QStringLiteral("A1")), QStringLiteral("-1234.5"));
}

// Covers the three ways an index picks lines: Left or Top draws on every cell of the range, the
// Edge indexes on its outline only, and the Inside ones between its cells. The table below
// therefore asks for lines that must be missing as well as lines that must be there.
TEST(XlsxFormats, BordersByExcelIndexAppearAsWritten) {
    TempDir dir;
    const QString path = dir.file(QStringLiteral("borders.xlsx"));
    {
        Workbook wb = Workbook::create();
        Worksheet& s = wb.sheet(1);
        s.setBorder(range("B2:C3"), BorderIndex::Left, LineStyle::Continuous); // 1: every cell
        s.setBorder(range("B6:D8"), BorderIndex::EdgeTop, LineStyle::Continuous, BorderWeight::Medium);
        s.setBorder(range("B6:D8"), BorderIndex::EdgeBottom, lineStyleFromExcel(9)); // the totals' rule
        // Style and weight together choose the stored name. The file format has no thick dashed
        // line, so this one reads back as "mediumDashed".
        s.setBorder(range("B6:D8"), xlEdgeLeft, LineStyle::Dash, BorderWeight::Thick);
        s.setBorder(range("B6:D8"), xlEdgeRight, LineStyle::Dot);
        // Three columns have two inside lines, B|C and C|D. The first must be found from both
        // cells that touch it, as the right of B10 and the left of C10, while the right of D10 is
        // outline and stays empty.
        s.setBorder(range("B10:D11"), xlInsideVertical, LineStyle::Continuous, BorderWeight::Hairline);
        s.setBorder(range("B10:D11"), xlInsideHorizontal, LineStyle::DashDot);
        // A cell holds its two diagonals as separate directions, so drawing one in F2 must not
        // make the other appear.
        s.setBorder(range("F2"), xlDiagonalDown, LineStyle::Continuous);
        s.setBorder(range("F3"), xlDiagonalUp, LineStyle::Double);
        // A grid, then its top edge erased: the cell above loses the bottom it shared.
        s.setBorder(range("B14:C14"), BorderIndex::Bottom, LineStyle::Continuous);
        s.setBorder(range("B15:C16"), BorderIndex::Top, LineStyle::Continuous);
        // Only the outline's top goes, which is the top of row 15 and with it the bottom of row
        // 14. The line between rows 15 and 16 is an inside one, so B16 keeps its "thin" top.
        s.setBorder(range("B15:C16"), xlEdgeTop, lineStyleFromExcel(0));
        wb.save(path);
    }
    Workbook wb = Workbook::open(path);
    Worksheet& s = wb.sheet(1);
    // One side of one cell and the style name it must read back as; an empty name means no line.
    struct Case {
        const char* cell;
        Side side;
        const char* style;
    };
    // C7 is the middle cell of B6:D8, so its empty top and left show that the edge calls did not
    // draw inside the range.
    const Case cases[] = {
        {"B2", Side::Left, "thin"},
        {"C3", Side::Left, "thin"},
        {"C3", Side::Right, ""},
        {"B6", Side::Top, "medium"},
        {"D6", Side::Top, "medium"},
        {"C7", Side::Top, ""},
        {"C8", Side::Bottom, "double"},
        {"B7", Side::Left, "mediumDashed"},
        {"C7", Side::Left, ""},
        {"D7", Side::Right, "dotted"},
        {"B10", Side::Right, "hair"},
        {"C10", Side::Left, "hair"},
        {"D10", Side::Right, ""},
        {"B10", Side::Bottom, "dashDot"},
        {"B11", Side::Top, "dashDot"},
        {"B11", Side::Bottom, ""},
        {"F2", Side::DiagonalDown, "thin"},
        {"F2", Side::DiagonalUp, ""},
        {"F3", Side::DiagonalUp, "double"},
        {"B15", Side::Top, ""},
        {"B14", Side::Bottom, ""},
        {"B16", Side::Top, "thin"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s.border(at(c.cell), c.side), QString::fromLatin1(c.style))
            << c.cell << " side " << int(c.side);

    const QJsonObject py = openpyxlRead(path);
    EXPECT_EQ(borders(py, "B2")[u"left"].toString(), QStringLiteral("thin"));
    EXPECT_EQ(borders(py, "D6")[u"top"].toString(), QStringLiteral("medium"));
    EXPECT_EQ(borders(py, "C8")[u"bottom"].toString(), QStringLiteral("double"));
    EXPECT_EQ(borders(py, "B7")[u"left"].toString(), QStringLiteral("mediumDashed"));
    EXPECT_EQ(borders(py, "D7")[u"right"].toString(), QStringLiteral("dotted"));
    EXPECT_EQ(borders(py, "C10")[u"left"].toString(), QStringLiteral("hair"));
    EXPECT_EQ(borders(py, "B11")[u"top"].toString(), QStringLiteral("dashDot"));
    EXPECT_EQ(borders(py, "F2")[u"diagonalDown"].toString(), QStringLiteral("thin"));
    EXPECT_EQ(borders(py, "F3")[u"diagonalUp"].toString(), QStringLiteral("double"));
    // For an erased line the key itself must be gone, which is stricter than comparing its text
    // with an empty string.
    EXPECT_FALSE(borders(py, "B15").contains(QStringLiteral("top")));
    EXPECT_FALSE(borders(py, "B14").contains(QStringLiteral("bottom")));
    // Here LibreOffice only has to accept the file: one sheet gives one CSV, and a failed
    // conversion gives none.
    EXPECT_EQ(libreOfficeCsv(path).size(), 1);
}

// clearBorders has to do what the six single erasures do, including the lines that cells just
// outside the range share with it.
TEST(XlsxFormats, ClearingBordersMatchesErasingEachIndex) {
    // A grid with diagonals and lines around it, erased at once and index by index: the same sides remain.
    auto grid = [] {
        // Each call builds a new workbook, so both ways of erasing start from the same grid. A1:F8
        // is larger than the erased B3:D6 on every side, which leaves neighbours to look at.
        Workbook wb = Workbook::create();
        Worksheet& s = wb.sheet(1);
        for (BorderIndex i : {BorderIndex::Left, BorderIndex::Right, BorderIndex::Top, BorderIndex::Bottom,
                              BorderIndex::DiagonalDown})
            s.setBorder(range("A1:F8"), i, LineStyle::Continuous);
        s.setNumber(at("C4"), 5.0);
        return wb;
    };
    Workbook once = grid();
    once.sheet(1).clearBorders(range("B3:D6"));
    Workbook each = grid();
    // Indexes 1 to 6 are the ones that act on each cell: left, right, top, bottom and the two
    // diagonals. The edge and inside indexes would add nothing to them.
    for (int i = 1; i <= 6; ++i)
        each.sheet(1).setBorder(range("B3:D6"), borderIndexFromExcel(i), LineStyle::None);
    // Compares all 48 cells and not just the erased ones, so a difference in a neighbour's shared
    // line is found too.
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 6; ++c)
            for (Side side : {Side::Left, Side::Right, Side::Top, Side::Bottom, Side::DiagonalDown})
                EXPECT_EQ(once.sheet(1).border({r, c}, side), each.sheet(1).border({r, c}, side))
                    << r << "," << c << " side " << int(side);
    EXPECT_TRUE(once.sheet(1).border(at("A4"), Side::Right).isEmpty()); // the neighbour's shared line
    // A4 loses the side it shares with B4 but keeps its own left line, which does not touch the
    // range. C2 above the range is checked in the same way, bottom against top.
    EXPECT_EQ(once.sheet(1).border(at("A4"), Side::Left), QStringLiteral("thin"));
    EXPECT_TRUE(once.sheet(1).border(at("C2"), Side::Bottom).isEmpty());
    EXPECT_EQ(once.sheet(1).border(at("C2"), Side::Top), QStringLiteral("thin"));
    // C4 lies inside the erased range: clearing borders must leave its value alone.
    EXPECT_EQ(once.sheet(1).value(at("C4")).text, QStringLiteral("5"));
}

// Excel has two numbers for some line styles, as 0 and -4142 for none or 9 and -4119 for double,
// and both must be taken. A number without a meaning throws, so a caller's mistake cannot turn
// into some other line.
TEST(XlsxFormats, ExcelConstantsAndTheBorderTable) {
    EXPECT_EQ(lineStyleFromExcel(0), LineStyle::None);
    EXPECT_EQ(lineStyleFromExcel(-4142), LineStyle::None);
    EXPECT_EQ(lineStyleFromExcel(1), LineStyle::Continuous);
    EXPECT_EQ(lineStyleFromExcel(9), LineStyle::Double);
    EXPECT_EQ(lineStyleFromExcel(-4119), LineStyle::Double);
    EXPECT_THROW(lineStyleFromExcel(3), XlsxError);
    EXPECT_THROW(borderIndexFromExcel(13), XlsxError);
    EXPECT_EQ(borderIndexFromExcel(8), xlEdgeTop);
    EXPECT_THROW(hAlignFromExcel(2), XlsxError);
    EXPECT_EQ(borderStyleName(LineStyle::Continuous, BorderWeight::Thick), QStringLiteral("thick"));
    EXPECT_EQ(borderStyleName(LineStyle::DashDotDot, BorderWeight::Medium),
              QStringLiteral("mediumDashDotDot"));
    // There is a single slanted style in the file format, so its name carries no weight.
    EXPECT_EQ(borderStyleName(LineStyle::SlantDashDot, BorderWeight::Thin), QStringLiteral("slantDashDot"));
    // No line has no name, whatever weight comes with it. This is also how border() reports a side
    // without a line.
    EXPECT_EQ(borderStyleName(LineStyle::None, BorderWeight::Thick), QString());
}

// A journal erases the borders below its totals down to a fixed row: where a cell has no such line, the
// erasing leaves the cell as it was, so no empty formatted cells are written there and no equal format is
// added; the lines that were there still go.
TEST(XlsxFormats, ErasingBordersThatAreNotThereWritesNothing) {
    TempDir dir;
    const QString path = dir.file(QStringLiteral("erased.xlsx"));
    {
        Workbook wb = Workbook::create();
        Worksheet& s = wb.sheet(1);
        s.setText(at("B2"), QStringLiteral("kept"));
        s.setNumber(at("C2"), 12.5);
        s.setBorder(range("B5:D5"), BorderIndex::Bottom, LineStyle::Continuous);
        // The same workbook is saved before and after the erasing, so any difference between the
        // two files comes from the erasing alone.
        wb.save(dir.file(QStringLiteral("before.xlsx")));
        // B2:P200 is 15 columns by 199 rows, 2985 cells, nearly all of them empty. If erasing
        // wrote a formatted cell for each, the count below would jump.
        for (const BorderIndex side : {BorderIndex::Left, BorderIndex::Right, BorderIndex::Top,
                                       BorderIndex::Bottom, xlDiagonalDown, xlEdgeBottom})
            s.setBorder(range("B2:P200"), side, LineStyle::None);
        wb.save(path);
    }
    // Counts tags in the saved XML, because a reader that skips empty formatted cells would not
    // show them. The space in "<c " keeps "<cols" and similar tags out of the count.
    const auto cellsAndFormats = [](const QString& file) {
        const Package p = Package::read(file);
        const std::string& sheet = p.part("xl/worksheets/sheet1.xml");
        const std::string& styles = p.part("xl/styles.xml");
        size_t cells = 0, xfs = 0;
        for (size_t at = sheet.find("<c "); at != std::string::npos; at = sheet.find("<c ", at + 1))
            ++cells;
        // The style sheet also keeps <xf> entries in cellStyleXfs, so the count runs only from the
        // opening of cellXfs to its closing tag.
        const size_t end = styles.find("</cellXfs>");
        for (size_t at = styles.find("<xf ", styles.find("<cellXfs")); at != std::string::npos && at < end;
             at = styles.find("<xf ", at + 1))
            ++xfs;
        return std::pair{cells, xfs};
    };
    const auto [cellsBefore, xfsBefore] = cellsAndFormats(dir.file(QStringLiteral("before.xlsx")));
    const auto [cells, xfs] = cellsAndFormats(path);
    // B2 and C2, and B5:D5 whose line went (with the line above row 6 they shared).
    EXPECT_EQ(cells, cellsBefore);
    // B5:D5 without their line may need one format that was not there before; they share it, so
    // one is the most that can be added.
    EXPECT_LE(xfs, xfsBefore + 1);

    Workbook wb = Workbook::open(path);
    Worksheet& s = wb.sheet(1);
    EXPECT_EQ(s.text(at("B2")), QStringLiteral("kept"));
    EXPECT_EQ(s.text(at("C2")), QStringLiteral("12.5"));
    EXPECT_EQ(s.border(at("C5"), Side::Bottom), QString());
    EXPECT_EQ(s.border(at("C6"), Side::Top), QString());
    EXPECT_EQ(s.border(at("H150"), Side::Left), QString());
    const QJsonObject py = openpyxlRead(path);
    EXPECT_EQ(pyCell(py, QStringLiteral("Sheet1"), "B2")[u"value"].toString(), QStringLiteral("kept"));
}

// The same few formats are put on 199 copies of a sheet, and the style sheet must grow by the
// number of different formats, not by the number of cells or sheets.
TEST(XlsxFormats, StylesAreSharedNotGrownPerCellOrSheet) {
    TempDir dir;
    const QString path = dir.file(QStringLiteral("many.xlsx"));
    {
        Workbook wb = Workbook::open(sampleTemplate());
        Worksheet& first = wb.sheet(QStringLiteral("Sheet1"));
        // Each pass hands the previous copy to copySheet. References to first and last are held
        // while sheets are added, so adding one must not move the Worksheet objects already there.
        Worksheet* last = &first;
        for (int n = 2; n <= 200; ++n) {
            Worksheet& copy = wb.copySheet(first, *last);
            copy.setName(QStringLiteral("Sheet%1").arg(n));
            copy.setNumberFormat(range("E10:K60"), numfmt::Accounting2);
            copy.setBorder(range("B10:K60"), xlEdgeTop, LineStyle::Continuous);
            copy.setBorder(range("B61:K61"), xlEdgeTop, LineStyle::Double);
            copy.setBold(range("B61:K61"));
            last = &copy;
        }
        wb.save(path);
    }
    // A copy of the text, since the package it comes from is a temporary.
    const std::string styles = Package::read(path).part("xl/styles.xml");
    const size_t start = styles.find("<cellXfs"), end = styles.find("</cellXfs>");
    // Stops here when the section is missing: the count would then be 0 and the limit below would
    // pass without having checked anything.
    ASSERT_NE(start, std::string::npos);
    size_t xfs = 0;
    for (size_t p = styles.find("<xf ", start); p != std::string::npos && p < end;
         p = styles.find("<xf ", p + 1))
        ++xfs;
    // The template's own formats, counted the same way, so the limit is about growth and still
    // holds when the template changes.
    const size_t templateXfs = [] {
        const std::string t = Package::read(sampleTemplate()).part("xl/styles.xml");
        size_t n = 0;
        for (size_t p = t.find("<xf ", t.find("<cellXfs"));
             p != std::string::npos && p < t.find("</cellXfs>"); p = t.find("<xf ", p + 1))
            ++n;
        return n;
    }();
    // One new format per copy would already add 199, far beyond the 40 allowed.
    EXPECT_LT(xfs, templateXfs + 40) << "200 sheets of the same formats need only a few more cell formats";
    // The 199 copies come on top of the two sheets the template has.
    EXPECT_EQ(Workbook::open(path).sheetCount(), 201);
    const auto csv = libreOfficeCsv(path);
    EXPECT_EQ(csv.size(), 201);
    // L10 is outside every range changed above, so its text shows that the last copy still carries
    // the contents of the first sheet.
    EXPECT_EQ(csvCell(csv.value(QStringLiteral("Sheet200")), QStringLiteral("L10")), QStringLiteral("*"));
}
