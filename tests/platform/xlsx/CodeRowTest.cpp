// The template code row: read from a first column to the "*" marker and emptied.
#include "XlsxTestSupport.h"

#include "platform/xlsx/CodeRow.h"

using namespace vantor::xlsx;
using namespace vantor::test;

// Reads row 10 from column 5 (E). The marker in column 12 ends the codes, so the last one is in
// column 11. code() trims blanks where raw() keeps them, and past the marker it gives an empty
// string.
TEST(XlsxCodeRow, ReadsTheCodesUpToTheMarkerAndEmptiesThem) {
    TempDir dir;
    const QString path = dir.file(QStringLiteral("codes.xlsx"));
    Workbook wb = Workbook::open(sampleTemplate());
    Worksheet& s = wb.sheet(QStringLiteral("Sheet1"));
    const CodeRow codes = readCodeRow(s, 10, 5);
    EXPECT_EQ(codes.markerColumn, 12); // L
    EXPECT_EQ(codes.lastColumn(), 11);
    EXPECT_EQ(codes.code(5), QStringLiteral("REF"));
    EXPECT_EQ(codes.code(6), QStringLiteral("DC10102010"));
    EXPECT_EQ(codes.code(8), QStringLiteral("CC10301010-005"));
    EXPECT_EQ(codes.raw(9), QStringLiteral(" SUNDRYACCT")); // the leading blank is kept in the raw text
    EXPECT_EQ(codes.code(9), QStringLiteral("SUNDRYACCT"));
    EXPECT_EQ(codes.code(12), QStringLiteral("*"));
    EXPECT_EQ(codes.code(13), QString());
    // Runs up to 12 because the marker is emptied along with the codes.
    for (int c = 5; c <= 12; ++c)
        EXPECT_TRUE(s.value({10, c}).isEmpty()) << c;
    EXPECT_EQ(s.numberFormat({10, 11}), numfmt::Text); // formats stay
    EXPECT_EQ(s.border({10, 2}, Side::Top), QStringLiteral("medium"));
    wb.save(path);
    EXPECT_TRUE(
        csvCell(libreOfficeCsv(path).value(QStringLiteral("Sheet1")), QStringLiteral("L10")).isEmpty());
}

TEST(XlsxCodeRow, NumbersAreReadAsTheirDigitsAndAMissingMarkerIsAnError) {
    Workbook wb = Workbook::create();
    Worksheet& s = wb.sheet(1);
    s.setNumber({10, 5}, 10101010.0);
    s.setText({10, 71}, QStringLiteral("*")); // BS: one column too far
    // Caught by hand instead of with EXPECT_THROW, because the message is compared too. The
    // default search ends at column 70, so the marker in 71 is not found.
    try {
        readCodeRow(s, 10, 5);
        ADD_FAILURE() << "read without a marker";
    } catch (const XlsxError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("The template's code row 10 has no end marker \"*\" in columns E to BR."));
    }
    // The marker has to be found before any cell is emptied; a failed read leaves the codes in
    // place.
    EXPECT_EQ(s.text({10, 5}), QStringLiteral("10101010")); // nothing emptied
    // Column 70 is the last one searched, and blanks around the star do not stop it from being the
    // marker.
    s.setText({10, 70}, QStringLiteral(" * "));
    const CodeRow codes = readCodeRow(s, 10, 5, 70, false);
    EXPECT_EQ(codes.markerColumn, 70);
    EXPECT_EQ(codes.code(5), QStringLiteral("10101010"));
    EXPECT_EQ(s.text({10, 5}), QStringLiteral("10101010")); // asked not to empty
}
