// The statement written into the "sord" workbook: the cells, the rows inserted under each one written, and
// what the outside readers see.
#include "platform/xlsx/SpreadsheetApp.h"
#include "platform/xlsx/Workbook.h"
#include "tests/platform/xlsx/IndependentReaders.h"
#include "tests/trust/TrustFixture.h"
#include "trust/TrustExport.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>

namespace vantor::test {
namespace {

using namespace vantor::trust;

// Gives each test the base vouchers plus two more March receipts, so receipts are 2,000 + 400 +
// 600 = 3,000 while disbursements stay at 1,950. No template is in place until a test calls
// copyTemplate.
class TrustExportTest : public TrustFixture {
protected:
    void SetUp() override {
        // The base class must run first: it makes the connection and the tables that voucher and
        // line insert into.
        TrustFixture::SetUp();
        voucher("30001-2024-03-0010", "2024-03-20", "COL", "", "Second grant");
        line("30001-2024-03-0010", 1, "20201070", "0", "400");
        voucher("30001-2024-03-0011", "2024-03-21", "COL", "", "Third grant");
        line("30001-2024-03-0011", 1, "20201070", "0", "600");
        folder = dir.file("program");
        xlsx::SpreadsheetApp::setProgramFolder(folder);
    }
    void TearDown() override {
        // The program folder is static state, so it is emptied here to keep a later test from
        // inheriting this test's folder.
        xlsx::SpreadsheetApp::setProgramFolder({});
        TrustFixture::TearDown();
    }
    void copyTemplate() {
        // QFile::copy doesn't create missing folders, so the path has to exist before the copy.
        QDir().mkpath(folder + "/templates");
        ASSERT_TRUE(QFile::copy(QStringLiteral(VANTOR_PROGRAM_DIR "/templates/sord.xlsx"),
                                folder + "/templates/sord.xlsx"));
    }
    static QString cell(xlsx::Worksheet& s, const char* address) {
        return s.text(xlsx::CellRef::parse(QString::fromLatin1(address)));
    }
    QString folder;
    // Records what the export asks the desktop to open, which lets the test expect exactly one
    // opening, of the written file.
    xlsx::ScopedDesktopOpener desktop;
};

// Receipts fill rows 24 to 26 and disbursements rows 32 to 34. Each written row pushes what
// follows down by one, so the disbursement total goes from row 31 to 31 + 3 + 3 = 37.
TEST_F(TrustExportTest, ThreeReceiptsPutTheFirstDisbursementOnRow32AndMoveTheTotalsDown) {
    copyTemplate();
    const TrustStatement s = ComputeTrustStatement(database(), ProjectKind::LGU, "003", 2024, 3);
    QString path;
    ASSERT_TRUE(ExportTrustStatement(s, "Day Care Center", QDate(2024, 3, 31), nullptr, &path));
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_EQ(path, xlsx::SpreadsheetApp::reportsFolder() + "/sord.xlsx");
    EXPECT_EQ(desktop.opened(), QStringList{path});

    xlsx::Workbook book = xlsx::Workbook::open(path);
    xlsx::Worksheet& sheet = book.sheet("Sheet1");
    EXPECT_EQ(cell(sheet, "B7"), "Day Care Center");
    EXPECT_EQ(cell(sheet, "B12"), "For the period ended March 31, 2024");
    EXPECT_EQ(cell(sheet, "I21"), "5000");
    EXPECT_EQ(cell(sheet, "C24"), "30001-2024-01-0001");
    EXPECT_EQ(cell(sheet, "I24"), "2000");
    EXPECT_EQ(cell(sheet, "C26"), "30001-2024-03-0011");
    EXPECT_EQ(cell(sheet, "B29"), "Total Receipts"); // the template's row 26, three rows down
    EXPECT_EQ(cell(sheet, "C32"), "30001-2024-02-0001");
    EXPECT_EQ(cell(sheet, "E32"), "7001");
    EXPECT_EQ(cell(sheet, "I32"), "1500");
    EXPECT_EQ(cell(sheet, "I33"), "150");
    EXPECT_EQ(cell(sheet, "F34"), "Adjustment paid");
    EXPECT_EQ(cell(sheet, "B37"), "Total Disbursements"); // row 31 moved by three receipts and three payments

    // The checks above need only the program's own reader. Those below need outside programs, so
    // the test stops here as skipped where they are missing.
    if (const QString missing = missingOutsideReaders(); !missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    const QJsonObject read = openpyxlRead(path);
    const QJsonObject cells = read["sheet"]["Sheet1"]["cells"].toObject();
    // The sums must stretch with the inserted rows: each one still ends on the row directly above
    // its total.
    EXPECT_EQ(cells["I29"].toObject()["value"].toString(), "=SUM(I23:I28)");
    EXPECT_EQ(cells["I37"].toObject()["value"].toString(), "=SUM(I31:I36)");
    const Csv csv = libreOfficeCsv(path).value("Sheet1");
    // The CSV holds formatted numbers, so thousands separators and padding go before the
    // conversion; the text is taken by value because remove changes it.
    auto number = [](QString t) { return t.remove(',').trimmed().toDouble(); };
    EXPECT_EQ(number(csvCell(csv, "I29")), 3000.0);
    EXPECT_EQ(number(csvCell(csv, "I37")), 1950.0);
    // Opening plus receipts less disbursements: 5,000 + 3,000 - 1,950 = 6,050.
    EXPECT_EQ(number(csvCell(csv, "I39")), 6050.0);
}

TEST_F(TrustExportTest, AMissingTemplateIsSaidAndNothingIsWritten) {
    const TrustStatement s = ComputeTrustStatement(database(), ProjectKind::LGU, "003", 2024, 3);
    EXPECT_FALSE(ExportTrustStatement(s, "Day Care Center", QDate(2024, 3, 31), nullptr));
    ASSERT_EQ(prompts.texts(), QStringList{"Template not found."});
    EXPECT_FALSE(QFile::exists(xlsx::SpreadsheetApp::reportsFolder() + "/sord.xlsx"));
}

} // namespace
} // namespace vantor::test
