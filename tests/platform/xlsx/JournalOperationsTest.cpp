// The operations the journal workbooks lean on, read back by our reader and by openpyxl: a block pasted
// lower with its formulas following, a deletion moving the cells below up, the journals' border indexes and
// line styles, and a whole column's width and format.
#include "XlsxTestSupport.h"

using namespace vantor::xlsx;
using namespace vantor::test;

TEST(XlsxJournalOperations, PastedBlockDeletedCellsAndWholeColumn) {
    TempDir dir;
    const QString path = dir.file(QStringLiteral("journal-ops.xlsx"));
    {
        Workbook wb = Workbook::create();
        Worksheet& s = wb.sheet(1);
        s.setNumber(at("C9"), 100.0);
        s.setNumber(at("C10"), 50.0);
        s.setFormula(at("C11"), QStringLiteral("=SUM(C9:C10)"));
        s.setText(at("D9"), QStringLiteral("total brought forward"));
        s.merge(range("D9:E9"));
        s.setBold(range("C9:E11"));
        s.setNumberFormat(range("C9:C11"), numfmt::Accounting2);
        s.setBorder(range("C11:E11"), BorderIndex::Top, LineStyle::Continuous);
        s.copyRange(range("C9:E11"), s, at("C19"));

        for (int r = 12; r <= 15; ++r)
            s.setText({r, 2}, QStringLiteral("B%1").arg(r));
        s.deleteShiftUp(range("B12:B13"));

        s.setColumnWidth(range("D:D"), 18.5);
        s.setNumberFormat(range("D:D"), numfmt::Text);
        wb.save(path);
    }
    Workbook wb = Workbook::open(path);
    Worksheet& s = wb.sheet(1);
    EXPECT_EQ(s.value(at("C21")).formula, QStringLiteral("=SUM(C19:C20)"));
    EXPECT_EQ(s.value(at("C11")).formula, QStringLiteral("=SUM(C9:C10)"));
    EXPECT_EQ(s.text(at("D19")), QStringLiteral("total brought forward"));
    EXPECT_TRUE(s.bold(at("C20")));
    EXPECT_EQ(s.numberFormat(at("C21")), numfmt::Accounting2);
    EXPECT_EQ(s.border(at("E21"), Side::Top), QStringLiteral("thin"));
    EXPECT_EQ(s.merges(), (std::vector<Range>{range("D9:E9"), range("D19:E19")}));
    EXPECT_EQ(s.text(at("B12")), QStringLiteral("B14"));
    EXPECT_EQ(s.text(at("B13")), QStringLiteral("B15"));
    EXPECT_TRUE(s.value(at("B14")).isEmpty());
    EXPECT_EQ(s.columnWidth(4), 18.5);
    EXPECT_EQ(s.numberFormat(at("D500")), numfmt::Text);

    const QJsonObject py = openpyxlRead(path);
    const QString sheet = QStringLiteral("Sheet");
    EXPECT_EQ(pyCell(py, sheet + u'1', "C21")[u"value"].toString(), QStringLiteral("=SUM(C19:C20)"));
    EXPECT_EQ(pyCell(py, sheet + u'1', "C21")[u"format"].toString(), numfmt::Accounting2);
    EXPECT_TRUE(pyCell(py, sheet + u'1', "D19")[u"bold"].toBool());
    EXPECT_TRUE(pySheet(py, sheet + u'1')[u"merges"].toArray().contains(QStringLiteral("D19:E19")));
    EXPECT_EQ(pyCell(py, sheet + u'1', "B12")[u"value"].toString(), QStringLiteral("B14"));
    // openpyxl reads the width as stored, the cell padding included.
    EXPECT_NEAR(pySheet(py, sheet + u'1')[u"widths"][u"D"].toDouble(), 19.21, 0.01);
    const auto csv = libreOfficeCsv(path);
    EXPECT_EQ(csvCell(csv.value(sheet + u'1'), QStringLiteral("C21")), QStringLiteral("150"));
}

TEST(XlsxJournalOperations, JournalBorderIndexesAndLineStylesAsOpenpyxlReadsThem) {
    // (Excel index, Excel line style) on a one-row range B2:D2 of its own row, and the side styles openpyxl
    // reads at the row's corners.
    struct Case {
        int index;
        int style;
        const char* leftCell;
        const char* rightCell;
        const char* side;
        const char* expected;
    };
    const Case cases[] = {
        {-4131, 2, "B2", "D2", "left", "thin"},      // xlLeft: the range's left edge only
        {-4152, 2, "D4", "B4", "right", "thin"},     // xlRight
        {-4160, -4119, "B6", "D6", "top", "double"}, // xlTop
        {-4107, -4119, "C8", "D8", "bottom", "double"},
        {1, 1, "B10", "D10", "left", "thin"},   // every cell's left side
        {3, 9, "B12", "D12", "top", "double"},  // the totals' rule
        {4, 2, "B14", "D14", "bottom", "thin"}, // 2 is continuous
        {8, 1, "B16", "D16", "top", "thin"},    // edge top
        {2, 0, "B18", "D18", "right", nullptr}, // 0 erases
    };
    TempDir dir;
    const QString path = dir.file(QStringLiteral("indexes.xlsx"));
    {
        Workbook wb = Workbook::create();
        Worksheet& s = wb.sheet(1);
        s.setBorder(range("B18:D18"), BorderIndex::Right, LineStyle::Continuous);
        int row = 2;
        for (const Case& c : cases) {
            s.setBorder(Range(row, 2, row, 4), borderIndexFromExcel(c.index), lineStyleFromExcel(c.style));
            row += 2;
        }
        wb.save(path);
    }
    const QJsonObject py = openpyxlRead(path);
    for (const Case& c : cases) {
        const QJsonObject b =
            pyCell(py, QStringLiteral("Sheet1"), c.leftCell)[QStringLiteral("borders")].toObject();
        if (c.expected)
            EXPECT_EQ(b[QLatin1String(c.side)].toString(), QLatin1String(c.expected))
                << c.index << " " << c.style;
        else
            EXPECT_FALSE(b.contains(QLatin1String(c.side))) << c.index << " " << c.style;
    }
    // The old edge constants draw the edge, not every cell's side.
    EXPECT_FALSE(pyCell(py, QStringLiteral("Sheet1"), "D2")[u"borders"].toObject().contains(u"left"));
    EXPECT_FALSE(pyCell(py, QStringLiteral("Sheet1"), "B4")[u"borders"].toObject().contains(u"right"));
    EXPECT_TRUE(pyCell(py, QStringLiteral("Sheet1"), "D10")[u"borders"].toObject().contains(u"left"));
    EXPECT_THROW(borderIndexFromExcel(-4108), XlsxError);
    EXPECT_THROW(lineStyleFromExcel(3), XlsxError);
}
