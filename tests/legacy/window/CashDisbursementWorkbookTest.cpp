// The older chart's cash disbursement workbook from the report window: paging at the last row and the sheets
// LimitPages writes.
#include "legacy/LegacyJournalWorkbook.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "platform/xlsx/Workbook.h"
#include "tests/legacy/window/LegacyFixture.h"
#include "tests/platform/xlsx/IndependentReaders.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

using namespace vantor;
using namespace vantor::test;
using xlsx::CellRef;

namespace {

// The tests retrieve March 2005 through the report window and then open the saved workbook. The
// fixture gives them a program folder of their own with a copy of the template, so the code row
// can be rewritten and reports saved without touching the installed files.
class CashDisbursementWorkbook : public LegacyTest {
protected:
    void SetUp() override {
        LegacyTest::SetUp();
        program = dir.file(QStringLiteral("program"));
        QDir().mkpath(program + QStringLiteral("/templates 100/old chart"));
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(VANTOR_PROGRAM_DIR "/templates 100/old chart/journal-csd.xlsx"),
                        program + QStringLiteral("/templates 100/old chart/journal-csd.xlsx")));
        {
            const QString path = program + QStringLiteral("/templates 100/old chart/journal-csd.xlsx");
            xlsx::Workbook wb = xlsx::Workbook::open(path);
            // The six texts go into F9 to K9, with "*" in K; L to P are blanked so that no code of
            // the copied template is left behind the "*".
            const QStringList codes{"D921", "C101", "ACCTCODE", "DEBIT", "CREDIT", "*"};
            for (int c = 6; c <= 16; ++c)
                wb.sheet(QStringLiteral("Sheet1"))
                    .setText({9, c}, c - 6 < codes.size() ? codes[c - 6] : QString());
            wb.save(path);
        }
        xlsx::SpreadsheetApp::setProgramFolder(program);
        // LimitPages is a global that outlives the test, so it is set to 0 both here and in
        // TearDown. The test that needs it sets 1 before it retrieves.
        LimitPages = 0;
        // Vouchers start in row 9, so a last line of 38 gives the first sheet 30 rows.
        setConfig(QStringLiteral("CSDLASTLINE"), QStringLiteral("38"));
    }
    void TearDown() override {
        xlsx::SpreadsheetApp::setProgramFolder({});
        LimitPages = 0;
        LegacyTest::TearDown();
    }
    QString output() const { return program + QStringLiteral("/reports/2005 March journal-csd.xlsx"); }
    // `count` cash disbursements of 5.00 each: a debit to 921 (a column of the template), a credit to 101.
    void addDisbursements(int count) {
        // Four vouchers share a day, so 100 of them end on day 1 + 99 / 4 = 25, still within
        // March. The counter is padded to four digits, which makes the first number end in 60001.
        for (int i = 1; i <= count; ++i) {
            const QString n = QStringLiteral("100-2005-03-6%1").arg(i, 4, 10, QLatin1Char('0'));
            voucher(n, 1 + (i - 1) / 4, QStringLiteral("CSD"), QStringLiteral("Petty cash"));
            line(n, 1, QStringLiteral("921"), QStringLiteral("5"), QStringLiteral("0"));
            line(n, 2, QStringLiteral("101"), QStringLiteral("0"), QStringLiteral("5"));
            exec(QStringLiteral(
                     "INSERT INTO JEVDATACSD (JEVNUM, REFNUM, OFFICER, KIND) VALUES (?, ?, 'MARIA', 'W')"),
                 {n, QStringLiteral("R%1").arg(i)});
        }
    }
    // The year and month are chosen before the journal is asked for, and index 2 is March because
    // the list counts from 0. Messages are cleared just before Button8, so what a test finds in
    // prompts comes from the retrieval alone. EXPECT is used because a fatal gtest assertion needs
    // a function returning void.
    TfrmReports& retrieve() {
        if (!frmReports) frmReports = new TfrmReports;
        TfrmReports& w = *frmReports;
        w.show();
        EXPECT_TRUE(w.ListBox11->selectYear(2005));
        w.ListBox12->selectIndex(2);
        w.BitBtn12->click();
        prompts.clearShown();
        w.Button8->click();
        return w;
    }
    // A formula cell gives its formula, not a result, so the tests can compare the summed ranges
    // themselves.
    static QString at(xlsx::Workbook& wb, const QString& sheet, const char* cell) {
        const xlsx::CellValue v = wb.sheet(sheet).value(CellRef::parse(QString::fromLatin1(cell)));
        return v.isFormula() ? v.formula : wb.sheet(sheet).text(CellRef::parse(QString::fromLatin1(cell)));
    }

    QString program;
    xlsx::ScopedDesktopOpener desktop;
};

TEST_F(CashDisbursementWorkbook, ThirtyRowsFillTheFirstSheetAndCarryItsTotal) {
    // Thirty vouchers fill rows 9 to 38 exactly. The page total then goes to row 39, and a second
    // sheet is still needed for the carried total and the grand total, although no voucher is left
    // for it.
    addDisbursements(30);
    TfrmReports& w = retrieve();
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(u'\n').toStdString();
    ASSERT_EQ(w.CashDis.recordCount(), 30);
    xlsx::Workbook wb = xlsx::Workbook::open(output());
    const QString s1 = QStringLiteral("Sheet1"), s2 = QStringLiteral("Sheet2");
    EXPECT_EQ(at(wb, s1, "C9"), QStringLiteral("R1"));
    EXPECT_EQ(at(wb, s1, "D9"), QStringLiteral("100-2005-03-60001"));
    EXPECT_EQ(at(wb, s1, "E9"), QStringLiteral("MARIA"));
    EXPECT_EQ(at(wb, s1, "F38"), QStringLiteral("5")); // D921
    EXPECT_EQ(at(wb, s1, "G38"), QStringLiteral("5")); // C101
    EXPECT_EQ(at(wb, s1, "B39"), QStringLiteral("total brought forward"));
    EXPECT_EQ(at(wb, s1, "F39"), QStringLiteral("=SUM(F9:F38)"));
    EXPECT_EQ(at(wb, s2, "F9"), QStringLiteral("=Sheet1!F39"));
    EXPECT_EQ(at(wb, s2, "B10"), QStringLiteral("GRAND TOTAL"));

    const QString missing = missingOutsideReaders();
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    EXPECT_FALSE(openpyxlRead(output()).isEmpty());
    EXPECT_EQ(csvCell(libreOfficeCsv(output()).value(s2), QStringLiteral("F10")).remove(u',').toDouble(), 150.0);
}

TEST_F(CashDisbursementWorkbook, LimitPagesWritesThreeSheets) {
    addDisbursements(100);
    // The limit affects the sheets and not the query: all 100 records are retrieved, but 30 + 29 +
    // 29 = 88 are written.
    LimitPages = 1;
    TfrmReports& w = retrieve();
    ASSERT_EQ(w.CashDis.recordCount(), 100);
    xlsx::Workbook wb = xlsx::Workbook::open(output());
    // 30 rows on the first sheet, 29 on each later one: three sheets hold 88.
    EXPECT_EQ(at(wb, QStringLiteral("Sheet3"), "B39"), QStringLiteral("total brought forward"));
    // The fourth sheet holds no voucher, only the carried total in row 9 and the grand total right
    // below it; the empty D10 shows that no voucher number was written there.
    EXPECT_EQ(at(wb, QStringLiteral("Sheet4"), "B9"), QStringLiteral("total carried forward"));
    EXPECT_EQ(at(wb, QStringLiteral("Sheet4"), "B10"), QStringLiteral("GRAND TOTAL"));
    EXPECT_EQ(at(wb, QStringLiteral("Sheet4"), "D10"), QString());
}

} // namespace
