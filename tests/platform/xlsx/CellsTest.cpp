// Values written by the layer, read back by our reader, openpyxl and LibreOffice; and a workbook written by
// another program read by ours.
#include "XlsxTestSupport.h"

#include <QFile>

using namespace vantor;
using namespace vantor::xlsx;
using namespace vantor::test;

namespace {

// Dereferences the parsed result directly, so the text must be a valid amount.
Currency pesos(const char* text) {
    return *Currency::parse(QString::fromLatin1(text));
}

// Used by the test that reads our own file and by the one that reads LibreOffice's copy, so
// changing a cell here changes what both expect. The used area counts too: B5 sets the last row
// and column E the last column.
void writeValues(Worksheet& s) {
    s.setNumber(at("A1"), pesos("1234567.89"));
    s.setNumber(at("A2"), pesos("-0.05"));
    s.setNumber(at("A3"), 0.1);
    s.setNumber(at("A4"), pesos("922337203685477.5807")); // the largest amount Currency holds
    s.setText(at("B1"), QStringLiteral("Cash in Bank"));
    s.setText(at("B2"), QStringLiteral("Cash in Bank")); // the same shared string
    s.setInlineText(at("B3"), QStringLiteral("  two blanks before, one after "));
    // In xlsx files _x0041_ is the escape for the letter A. As literal text it has to come back as
    // typed and not as "A".
    s.setText(at("B4"), QStringLiteral("Ñ & <tags> \"quoted\" _x0041_"));
    // XML 1.0 does not allow the bell character, so it cannot go into the file as it is and has to
    // be escaped.
    s.setText(at("B5"), QStringLiteral("bell\u0007 inside"));
    s.setDate(at("C1"), QDate(2024, 1, 31), QStringLiteral("mmmm d, yyyy"));
    s.setText(at("C2"), QDate(2024, 1, 31).toString(QStringLiteral("MM/dd/yyyy")));
    s.setBool(at("D1"), true);
    s.setBool(at("D2"), false);
    // The equals sign is optional when setting a formula; reading gives it back with one, as E2
    // shows.
    s.setFormula(at("E1"), QStringLiteral("=SUM(A1:A2)"));
    s.setFormula(at("E2"), QStringLiteral("B1&\" total\""));
}

} // namespace

TEST(XlsxCells, ValuesReadBackByUsOpenpyxlAndLibreOffice) {
    TempDir dir;
    const QString path = dir.file(QStringLiteral("values.xlsx"));
    {
        // The block ends the writing workbook before the file is opened again, so what is checked
        // below comes from the file.
        Workbook wb = Workbook::create();
        writeValues(wb.sheet(1));
        wb.save(path);
    }
    Workbook wb = Workbook::open(path);
    // The sheet is called Sheet1: names are found whatever their case.
    Worksheet& s = wb.sheet(QStringLiteral("sheet1"));
    EXPECT_EQ(s.value(at("A1")).currency(), pesos("1234567.89"));
    EXPECT_EQ(s.value(at("A1")).text, QStringLiteral("1234567.89")); // the digits, no float noise
    EXPECT_EQ(s.value(at("A2")).currency(), pesos("-0.05"));
    EXPECT_EQ(s.text(at("A3")), QStringLiteral("0.1"));
    // Currency counts ten-thousandths in 64 bits, so the largest raw value, 9223372036854775807,
    // is 922337203685477.5807. A trip through double would lose its last digits.
    EXPECT_EQ(s.value(at("A4")).currency(), Currency::fromRaw(INT64_MAX));
    EXPECT_EQ(s.text(at("B2")), QStringLiteral("Cash in Bank"));
    EXPECT_EQ(s.text(at("B3")), QStringLiteral("  two blanks before, one after "));
    EXPECT_EQ(s.text(at("B4")), QStringLiteral("Ñ & <tags> \"quoted\" _x0041_"));
    EXPECT_EQ(s.text(at("B5")), QStringLiteral("bell\u0007 inside"));
    // Days in the 1900 date system: 1 January 2024 is 45292, and 30 days later is 45322.
    EXPECT_EQ(s.text(at("C1")), QStringLiteral("45322"));                // a serial number ...
    EXPECT_EQ(s.numberFormat(at("C1")), QStringLiteral("mmmm d, yyyy")); // ... shown as a date
    EXPECT_EQ(s.value(at("C2")).type, CellValue::Type::Text);
    EXPECT_EQ(s.text(at("D1")), QStringLiteral("TRUE"));
    EXPECT_EQ(s.value(at("E1")).formula, QStringLiteral("=SUM(A1:A2)"));
    EXPECT_EQ(s.value(at("E2")).formula, QStringLiteral("=B1&\" total\""));
    EXPECT_TRUE(s.value(at("Z99")).isEmpty());
    // Looking at Z99 above must not have stretched the used area.
    EXPECT_EQ(s.lastRow(), 5);
    EXPECT_EQ(s.lastColumn(), 5);

    // An independent reader shows that the file follows the format, and not just that our writer
    // and reader agree with each other.
    const QJsonObject py = openpyxlRead(path);
    const QString sheet = QStringLiteral("Sheet1");
    EXPECT_EQ(pyCell(py, sheet, "A1")[u"value"].toDouble(), 1234567.89);
    EXPECT_EQ(pyCell(py, sheet, "A2")[u"value"].toDouble(), -0.05);
    EXPECT_EQ(pyCell(py, sheet, "B1")[u"value"].toString(), QStringLiteral("Cash in Bank"));
    EXPECT_EQ(pyCell(py, sheet, "B3")[u"value"].toString(),
              QStringLiteral("  two blanks before, one after "));
    EXPECT_EQ(pyCell(py, sheet, "B4")[u"value"].toString(), QStringLiteral("Ñ & <tags> \"quoted\" _x0041_"));
    EXPECT_EQ(pyCell(py, sheet, "C1")[u"value"].toString(), QStringLiteral("2024-01-31T00:00:00"));
    EXPECT_EQ(pyCell(py, sheet, "C2")[u"value"].toString(), QStringLiteral("01/31/2024"));
    EXPECT_EQ(pyCell(py, sheet, "D1")[u"value"].toBool(), true);
    EXPECT_EQ(pyCell(py, sheet, "E1")[u"value"].toString(), QStringLiteral("=SUM(A1:A2)"));

    const Csv csv = libreOfficeCsv(path).value(sheet);
    EXPECT_EQ(csvCell(csv, QStringLiteral("A1")), QStringLiteral("1234567.89"));
    EXPECT_EQ(csvCell(csv, QStringLiteral("B4")), QStringLiteral("Ñ & <tags> \"quoted\" _x0041_"));
    // 1234567.89 - 0.05 = 1234567.84.
    EXPECT_EQ(csvCell(csv, QStringLiteral("E1")), QStringLiteral("1234567.84")); // recalculated on opening
    EXPECT_EQ(csvCell(csv, QStringLiteral("E2")), QStringLiteral("Cash in Bank total"));
}

// Each call must be refused before it changes the cell, which is why A1 is still empty at the end.
// 32768 characters is one more than Excel allows in a cell, and a new workbook has a single sheet,
// numbered 1.
TEST(XlsxCells, WrongValuesAreRefused) {
    Workbook wb = Workbook::create();
    Worksheet& s = wb.sheet(1);
    EXPECT_THROW(s.setNumber(at("A1"), std::numeric_limits<double>::infinity()), XlsxError);
    EXPECT_THROW(s.setFormula(at("A1"), QStringLiteral("=")), XlsxError);
    EXPECT_THROW(s.setDate(at("A1"), QDate()), XlsxError);
    EXPECT_THROW(s.setText(at("A1"), QString(32768, u'x')), XlsxError);
    EXPECT_THROW(wb.sheet(2), XlsxError);
    EXPECT_THROW(wb.sheet(QStringLiteral("Nope")), XlsxError);
    EXPECT_TRUE(s.value(at("A1")).isEmpty());
}

TEST(XlsxCells, ReadsWhatAnotherProgramWrote) {
    // LibreOffice saves our workbook again: shared strings of its own and every formula with its result.
    TempDir dir;
    const QString path = dir.file(QStringLiteral("ours.xlsx"));
    {
        Workbook wb = Workbook::create();
        writeValues(wb.sheet(1));
        Worksheet& s = wb.sheet(1);
        // Added to the common values to get a result of type Error and one of type Boolean.
        s.setFormula(at("E3"), QStringLiteral("=1/0"));
        s.setFormula(at("E4"), QStringLiteral("=A1>0"));
        wb.save(path);
    }
    const QString resaved = libreOfficeResave(path, dir.file(QStringLiteral("lo")));
    // Stops here on an empty path, as there would be no workbook to open.
    ASSERT_FALSE(resaved.isEmpty());
    Workbook wb = Workbook::open(resaved);
    Worksheet& s = wb.sheet(1);
    EXPECT_EQ(s.value(at("A1")).currency(), pesos("1234567.89"));
    EXPECT_EQ(s.text(at("B1")), QStringLiteral("Cash in Bank"));
    EXPECT_EQ(s.text(at("B3")), QStringLiteral("  two blanks before, one after "));
    // A formula cell now carries its result as well: formula holds the expression, while type and
    // text describe the result, so E2 is Text and E3 is Error.
    const CellValue sum = s.value(at("E1"));
    EXPECT_EQ(sum.formula, QStringLiteral("=SUM(A1:A2)"));
    EXPECT_EQ(sum.currency(), pesos("1234567.84"));
    const CellValue joined = s.value(at("E2"));
    EXPECT_EQ(joined.type, CellValue::Type::Text);
    EXPECT_EQ(joined.text, QStringLiteral("Cash in Bank total"));
    EXPECT_EQ(s.value(at("E3")).type, CellValue::Type::Error);
    EXPECT_EQ(s.value(at("E3")).text, QStringLiteral("#DIV/0!"));
    EXPECT_EQ(s.value(at("E4")).type, CellValue::Type::Boolean);
    EXPECT_EQ(s.value(at("E4")).text, QStringLiteral("TRUE"));
}

// Amounts keep four decimals: 1.5E-3 is 0.0015 exactly, 0.00005 lies halfway and goes to 0.0001,
// and -1E-5 is too small and becomes 0. The values are set by hand, so no workbook is needed.
TEST(XlsxCells, StoredNumberTextsConvertExactly) {
    struct Case {
        const char* stored;
        const char* expected;
    };
    const Case cases[] = {{"1234.5", "1234.5"},   {"-0.05", "-0.05"}, {"1.5E-3", "0.0015"},
                          {"1.2345E3", "1234.5"}, {"2E+2", "200"},    {"0.00005", "0.0001"},
                          {"-1E-5", "0"}};
    for (const Case& c : cases) {
        CellValue v;
        v.type = CellValue::Type::Number;
        v.text = QString::fromLatin1(c.stored);
        EXPECT_EQ(v.currency(), pesos(c.expected)) << c.stored;
    }
    // The type decides, not the look of the text: "12" stored as text gives no amount.
    CellValue text;
    text.type = CellValue::Type::Text;
    text.text = QStringLiteral("12");
    EXPECT_FALSE(text.currency().has_value());
}
