// Addresses and the references inside formulas.
#include "XlsxTestSupport.h"

#include "platform/xlsx/FormulaRefs.h"

using namespace vantor::xlsx;
using namespace vantor::test;

// Range takes the row before the column, so B7 is (7, 2). Parsing drops dollar signs, puts the
// corners in order (D9:A1 equals A1:D9) and accepts small letters, which address() gives back as
// capitals.
TEST(XlsxAddress, RangesAsTheWritersGiveThem) {
    struct Case {
        const char* text;
        Range expected;
        const char* shown;
    };
    const Case cases[] = {
        {"B7", Range(7, 2, 7, 2), "B7"},
        {"$B$7", Range(7, 2, 7, 2), "B7"},
        {"A1:D9", Range(1, 1, 9, 4), "A1:D9"},
        {"D9:A1", Range(1, 1, 9, 4), "A1:D9"},
        {"5:7", Range::rows(5, 7), "5:7"},
        {"$5:$7", Range::rows(5, 7), "5:7"},
        {"D:D", Range::columns(4, 4), "D:D"},
        {"d:f", Range::columns(4, 6), "D:F"},
        {"XFD1048576", Range(kMaxRow, kMaxColumn, kMaxRow, kMaxColumn), "XFD1048576"},
    };
    for (const Case& c : cases) {
        const Range r = Range::parse(QString::fromLatin1(c.text));
        EXPECT_EQ(r, c.expected) << c.text;
        EXPECT_EQ(r.address(), QString::fromLatin1(c.shown)) << c.text;
    }
    EXPECT_EQ(Range(CellRef{9, 4}, CellRef{1, 1}), Range(1, 1, 9, 4));
    // Among these are row 0, one step past the last column (XFD) and the last row (1048576), and
    // pairs whose two ends are of different sorts.
    for (const char* bad : {"", "A", "1", "A0", "XFE1", "A1048577", "A1:", "B7:C", "A1B2", "5:D"})
        EXPECT_THROW(Range::parse(QString::fromLatin1(bad)), XlsxError) << bad;
    // B is 2 and R is 18, so BR is 2 × 26 + 18 = 70. A name past XFD gives 0 instead of throwing.
    EXPECT_EQ(columnName(70), QStringLiteral("BR"));
    EXPECT_EQ(columnNumber(u"BR"), 70);
    EXPECT_EQ(columnNumber(u"XFE"), 0);
}

// Parts behind a dollar sign stay and the others shift: one row and one column turn B$3 into C$3.
// Quoted text, function names such as LOG10, table references and the number 1E5 must not be taken
// for addresses. A1 moved up a row falls off the sheet and becomes #REF!.
TEST(XlsxAddress, FormulaReferencesMoveAsInAPaste) {
    struct Case {
        const char* formula;
        int rows, columns;
        const char* expected;
    };
    const Case cases[] = {
        {"SUM(F10:F33)", 1, 0, "SUM(F11:F34)"},
        {"$A$1+A1", 2, 2, "$A$1+C3"},
        {"Sheet1!F34+'Sheet No. 2'!B$3", 1, 1, "Sheet1!G35+'Sheet No. 2'!C$3"},
        {"SUM(5:7)+SUM(D:D)", 1, 1, "SUM(6:8)+SUM(E:E)"},
        {"\"A1 stays\"&A1", 1, 0, "\"A1 stays\"&A2"},
        {"LOG10(A1)+ROUND(B2,2)", 0, 1, "LOG10(B1)+ROUND(C2,2)"},
        {"A1", -1, 0, "#REF!"},
        {"Table1[Amount]+1E5", 3, 3, "Table1[Amount]+1E5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shiftRelative(c.formula, c.rows, c.columns), c.expected) << c.formula;
    EXPECT_EQ(quoteSheetName("Sheet2"), "Sheet2");
    EXPECT_EQ(quoteSheetName("Sheet No. 2"), "'Sheet No. 2'");
    // AB12 has no blank but reads as a cell address, so it needs quotes; an apostrophe inside a
    // name is doubled.
    EXPECT_EQ(quoteSheetName("AB12"), "'AB12'");
    EXPECT_EQ(quoteSheetName("It's"), "'It''s'");
}
