// The older chart's check disbursement workbook from the report window: its paging and framed totals, the
// columns it sums, its template checks and the bank and report filters.
#include "legacy/LegacyJournalWorkbook.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "platform/xlsx/Workbook.h"
#include "tests/legacy/window/LegacyFixture.h"
#include "tests/platform/xlsx/IndependentReaders.h"
#include "tests/support/UnwritableFolder.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace vantor;
using namespace vantor::test;
using xlsx::CellRef;

namespace {

// Each test adds vouchers for March 2005, calls retrieve() and reads the saved workbook. The
// template is a copy in the test's own program folder, and setCodes() decides which account
// columns it has, so a test can name the exact cell where an amount must land.
class CheckDisbursementWorkbook : public LegacyTest {
protected:
    void SetUp() override {
        LegacyTest::SetUp();
        program = dir.file(QStringLiteral("program"));
        const QString folder = program + QStringLiteral("/templates 100/old chart");
        QDir().mkpath(folder);
        ASSERT_TRUE(QFile::copy(
            QStringLiteral(VANTOR_PROGRAM_DIR "/templates 100/old chart/journal-ckd.xlsx"), templatePath()));
        setCodes({"D921", "C110-01", "D110-01", "ACCTCODE", "DEBIT", "CREDIT", "*"});
        xlsx::SpreadsheetApp::setProgramFolder(program);
        HeadingLine1 = QStringLiteral("PROVINCE OF TESTING");
        LimitPages = 0;
        // Subsidiary 02 is in the chart but has no column in the template, so a payment through it
        // must appear under ACCTCODE, DEBIT and CREDIT instead.
        exec(QStringLiteral("INSERT INTO CHARTSUB100 (ACCTCODE, SUBACCTCODE, ACCTNAME, ECONUNIT)"
                            " VALUES ('110', '02', 'PNB', '00')"));
        // With vouchers starting in row 9, this leaves 30 rows on the first sheet, the last of
        // which may hold a total instead.
        setConfig(QStringLiteral("CKDLASTLINE"), QStringLiteral("38"));
    }
    // The program folder, the heading and the page limit are global state, so they are put back
    // before the base fixture is torn down.
    void TearDown() override {
        xlsx::SpreadsheetApp::setProgramFolder({});
        HeadingLine1 = QStringLiteral("#");
        LimitPages = 0;
        LegacyTest::TearDown();
    }
    QString templatePath() const {
        return program + QStringLiteral("/templates 100/old chart/journal-ckd.xlsx");
    }
    QString output() const { return program + QStringLiteral("/reports/2005 March journal-ckd.xlsx"); }
    void setCodes(const QStringList& codes) {
        xlsx::Workbook wb = xlsx::Workbook::open(templatePath());
        xlsx::Worksheet& s = wb.sheet(QStringLiteral("Sheet1"));
        // Columns F to T are all written, blank past the end of the list. A short code row
        // therefore leaves nothing of a longer one set earlier, which matters where a test calls
        // this in a loop.
        for (int c = 6; c <= 20; ++c)
            s.setText({9, c}, c - 6 < codes.size() ? codes[c - 6] : QString());
        wb.save(templatePath());
    }
    // `count` check vouchers of `amount` each paid through bank subsidiary `sub`, with report `rci`.
    void addChecks(int count, const QString& bank, const QString& rci = QStringLiteral("RCI-1"),
                   int from = 1) {
        // `from` continues the numbering of an earlier call, so voucher and check numbers do not
        // collide: two checks and then one from 3 give CHK1 to CHK3. Three vouchers share a day,
        // which puts the thirtieth on day 10.
        for (int i = from; i < from + count; ++i) {
            const QString n = QStringLiteral("100-2005-03-5%1").arg(i, 4, 10, QLatin1Char('0'));
            voucher(n, 1 + (i - 1) / 3, QStringLiteral("CKD"), QStringLiteral("Payment"));
            line(n, 1, QStringLiteral("921"), QStringLiteral("10"), QStringLiteral("0"));
            line(n, 2, QStringLiteral("110"), QStringLiteral("0"), QStringLiteral("10"));
            sub(n, 2, QStringLiteral("110"), bank, QStringLiteral("0"), QStringLiteral("10"));
            exec(QStringLiteral(
                     "INSERT INTO JEVDATACKD (JEVNUM, CHECKNUM, PAYEE, RCINUM) VALUES (?, ?, 'PEDRO', ?)"),
                 {n, QStringLiteral("CHK%1").arg(i), rci});
        }
    }
    // A refund on day `day`: a debit of 7.00 on the bank subsidiary 110/01, its credit on 921.
    void addRefund(int day) {
        // The number lies far above those of addChecks(), so the two can be combined freely, and
        // the day decides on which sheet the refund falls.
        const QString n = QStringLiteral("100-2005-03-59999");
        voucher(n, day, QStringLiteral("CKD"), QStringLiteral("Refund"));
        line(n, 1, QStringLiteral("110"), QStringLiteral("7"), QStringLiteral("0"));
        sub(n, 1, QStringLiteral("110"), QStringLiteral("01"), QStringLiteral("7"), QStringLiteral("0"));
        line(n, 2, QStringLiteral("921"), QStringLiteral("0"), QStringLiteral("7"));
    }
    // An existing window is reused, so filters set on it before the call stay in force. Year,
    // month and BitBtn11 come first and their messages are dropped; only those of Button9 remain
    // for the test.
    TfrmReports& retrieve() {
        if (!frmReports) frmReports = new TfrmReports;
        TfrmReports& w = *frmReports;
        w.show();
        EXPECT_TRUE(w.ListBox11->selectYear(2005));
        w.ListBox12->selectIndex(2);
        w.BitBtn11->click();
        prompts.clearShown();
        // A workbook from an earlier retrieval in the same test is deleted first, so a file found
        // afterwards was written by this one.
        QFile::remove(output());
        w.Button9->click();
        return w;
    }
    // Formulas are returned as written and other cells as text, so an empty cell compares equal to
    // an empty string.
    static QString at(xlsx::Workbook& wb, const QString& sheet, const char* cell) {
        const xlsx::CellValue v = wb.sheet(sheet).value(CellRef::parse(QString::fromLatin1(cell)));
        return v.isFormula() ? v.formula : wb.sheet(sheet).text(CellRef::parse(QString::fromLatin1(cell)));
    }

    QString program;
    xlsx::ScopedDesktopOpener desktop;
};

TEST_F(CheckDisbursementWorkbook, AFullFirstSheetEndsInTheGrandTotal) {
    // Twenty-nine checks end in row 37. Row 38, the last one of the sheet, is left for the grand
    // total, so no page total and no carried total are needed.
    addChecks(29, QStringLiteral("01"));
    TfrmReports& w = retrieve();
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(u'\n').toStdString();
    ASSERT_EQ(w.CheckDis.recordCount(), 29);
    xlsx::Workbook wb = xlsx::Workbook::open(output());
    // The order matters too: the recap comes after the sheet that was prepared and not used.
    EXPECT_EQ(wb.sheetNames(), QStringList({"Sheet1", "Sheet2", "Recap"}));
    const QString s1 = QStringLiteral("Sheet1");
    EXPECT_EQ(at(wb, s1, "C9"), QStringLiteral("CHK1"));
    EXPECT_EQ(at(wb, s1, "D9"), QStringLiteral("100-2005-03-50001"));
    EXPECT_EQ(at(wb, s1, "E9"), QStringLiteral("PEDRO"));
    EXPECT_EQ(at(wb, s1, "F9"), QStringLiteral("10"));
    EXPECT_EQ(at(wb, s1, "G37"), QStringLiteral("10"));
    EXPECT_EQ(at(wb, s1, "B38"), QStringLiteral("GRAND TOTAL"));
    EXPECT_EQ(at(wb, s1, "F38"), QStringLiteral("=SUM(F9:F37)"));
    EXPECT_EQ(at(wb, QStringLiteral("Sheet2"), "B9"), QString()); // prepared, empty
}

TEST_F(CheckDisbursementWorkbook, ThirtyRowsCarryTheirFramedTotalToTheNextSheet) {
    // One check more than the sheet can hold together with a grand total: it takes row 38, the
    // page total moves to row 39 and the grand total goes to the next sheet.
    addChecks(30, QStringLiteral("01"));
    TfrmReports& w = retrieve();
    ASSERT_EQ(w.CheckDis.recordCount(), 30);
    xlsx::Workbook wb = xlsx::Workbook::open(output());
    const QString s1 = QStringLiteral("Sheet1"), s2 = QStringLiteral("Sheet2");
    xlsx::Worksheet& first = wb.sheet(s1);
    EXPECT_EQ(at(wb, s1, "D38"), QStringLiteral("100-2005-03-50030"));
    EXPECT_EQ(at(wb, s1, "B39"), QStringLiteral("total brought forward"));
    EXPECT_EQ(at(wb, s1, "F39"), QStringLiteral("=SUM(F9:F38)"));
    EXPECT_EQ(first.numberFormat(CellRef::parse(u"F39")), xlsx::numfmt::Accounting2);
    EXPECT_EQ(first.border(CellRef::parse(u"F39"), xlsx::Side::Top), QStringLiteral("double"));
    EXPECT_EQ(first.border(CellRef::parse(u"F39"), xlsx::Side::Bottom), QStringLiteral("double"));
    EXPECT_EQ(first.border(CellRef::parse(u"B39"), xlsx::Side::Left), QStringLiteral("thin"));
    // These cells lie below the total row, so the frame must end at row 39. Top sides are not
    // compared: the top of B40 meets the double line under B39.
    for (const char* cell : {"B40", "F45", "K55"})
        for (const xlsx::Side side : {xlsx::Side::Left, xlsx::Side::Right, xlsx::Side::Bottom})
            EXPECT_EQ(first.border(CellRef::parse(QString::fromLatin1(cell)), side), QString()) << cell;
    EXPECT_EQ(at(wb, s2, "B9"), QStringLiteral("total carried forward"));
    EXPECT_EQ(at(wb, s2, "F9"), QStringLiteral("=Sheet1!F39"));
    EXPECT_EQ(at(wb, s2, "B10"), QStringLiteral("GRAND TOTAL"));
    // No check follows on the second sheet, so the grand total sums one row, the carried total in
    // row 9.
    EXPECT_EQ(at(wb, s2, "F10"), QStringLiteral("=SUM(F9:F9)"));

    const QString missing = missingOutsideReaders();
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    EXPECT_FALSE(openpyxlRead(output()).isEmpty());
    // The reader calculates the chain of formulas across both sheets: 30 checks of 10 make 300.
    EXPECT_EQ(csvCell(libreOfficeCsv(output()).value(s2), QStringLiteral("F10")).remove(u',').toDouble(),
              300.0);
}

TEST_F(CheckDisbursementWorkbook, OneTestForTextColumnsInRowsAndTotals) {
    // Three checks on day 1 take rows 9 to 11 and the refund of day 30 takes row 12, which puts
    // the grand total in row 13.
    addChecks(2, QStringLiteral("01"));
    addChecks(1, QStringLiteral("02"), QStringLiteral("RCI-1"), 3);
    // A debit on the bank's subsidiary: the subsidiary column receives it and sums it.
    addRefund(30);
    TfrmReports& w = retrieve();
    ASSERT_EQ(w.CheckDis.recordCount(), 4) << prompts.texts().join(u'\n').toStdString();
    xlsx::Workbook wb = xlsx::Workbook::open(output());
    const QString s1 = QStringLiteral("Sheet1");
    // Columns: F D921, G C110-01, H D110-01, I ACCTCODE, J DEBIT, K CREDIT; the grand total in row 13.
    EXPECT_EQ(at(wb, s1, "B13"), QStringLiteral("GRAND TOTAL"));
    EXPECT_EQ(at(wb, s1, "I11"), QStringLiteral("110-02"));
    EXPECT_EQ(at(wb, s1, "K11"), QStringLiteral("10"));
    EXPECT_EQ(at(wb, s1, "H12"), QStringLiteral("7"));
    const struct {
        const char* total;
        const char* formula;
    } sums[] = {{"F13", "=SUM(F9:F12)"}, {"G13", "=SUM(G9:G12)"}, {"H13", "=SUM(H9:H12)"}, {"I13", ""},
                {"J13", "=SUM(J9:J12)"}, {"K13", "=SUM(K9:K12)"}};
    for (const auto& s : sums)
        EXPECT_EQ(at(wb, s1, s.total), QString::fromLatin1(s.formula)) << s.total;
    EXPECT_EQ(wb.sheet(s1).horizontalAlignment(CellRef::parse(u"I11")), xlsx::HAlign::Center);
}

TEST_F(CheckDisbursementWorkbook, TheSubsidiaryColumnIsSummedOnEveryPage) {
    // A refund on day 1 lands on the first sheet. With 30 checks that makes 31 rows: 30 on the
    // first sheet and one in row 10 of the second, below the carried total, so the grand total is
    // in row 11.
    addRefund(1);
    addChecks(30, QStringLiteral("01"));
    TfrmReports& w = retrieve();
    ASSERT_EQ(w.CheckDis.recordCount(), 31) << prompts.texts().join(u'\n').toStdString();
    xlsx::Workbook wb = xlsx::Workbook::open(output());
    const QString s1 = QStringLiteral("Sheet1"), s2 = QStringLiteral("Sheet2");
    // H is D110-01, I the account codes: the page total, the carried total and the grand total sum H, never
    // I.
    const struct {
        const QString& sheet;
        const char* cell;
        const char* text;
    } cells[] = {{s1, "H39", "=SUM(H9:H38)"},
                 {s1, "I39", ""},
                 {s2, "H9", "=Sheet1!H39"},
                 {s2, "I9", ""},
                 {s2, "B11", "GRAND TOTAL"},
                 {s2, "H11", "=SUM(H9:H10)"},
                 {s2, "I11", ""}};
    for (const auto& c : cells)
        EXPECT_EQ(at(wb, c.sheet, c.cell), QString::fromLatin1(c.text)) << c.sheet.toStdString() << c.cell;

    const QString missing = missingOutsideReaders();
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    const auto csv = libreOfficeCsv(output());
    // The refund's 7 is the only amount in H, so it must be the same in the page total and, once
    // carried over, in the grand total. G collects the 30 credits of 10.
    EXPECT_EQ(csvCell(csv.value(s1), QStringLiteral("H39")).remove(u',').toDouble(), 7.0);
    EXPECT_EQ(csvCell(csv.value(s2), QStringLiteral("H11")).remove(u',').toDouble(), 7.0);
    EXPECT_EQ(csvCell(csv.value(s2), QStringLiteral("G11")).remove(u',').toDouble(), 300.0);
}

TEST_F(CheckDisbursementWorkbook, AnUnwritableReportsFolderGivesOneMessageAndNoFile) {
    addChecks(2, QStringLiteral("01"));
    const QString reports = program + QStringLiteral("/reports");
    // The folder has to exist before it can be locked. With the vouchers and template valid, the
    // locked folder is what the retrieval fails on.
    QDir().mkpath(reports);
    UnwritableFolder locked(reports);
    if (!locked.ok()) GTEST_SKIP() << "the folder cannot be made unwritable here";
    TfrmReports& w = retrieve();
    EXPECT_EQ(prompts.texts().size(), 1) << prompts.texts().join(u'\n').toStdString();
    // Listing the folder shows a partly written or temporary file as well, which a check for the
    // output's name would miss.
    EXPECT_TRUE(QDir(reports).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(w.LastWorkbook.isEmpty());
}

TEST_F(CheckDisbursementWorkbook, CodesAreCheckedWhole) {
    // This code is the start of the six-character one in the first case. If the check cut 123456
    // to five characters, it would find 12345 in the chart and accept a column that does not
    // exist.
    exec(QStringLiteral("INSERT INTO CHARTSUB100 (ACCTCODE, SUBACCTCODE, ACCTNAME, ECONUNIT)"
                        " VALUES ('110', '12345', 'LONG', '00')"));
    // The third case has two unknown codes and expects a message for each, so the check must go on
    // after the first.
    const struct {
        QStringList codes;
        QStringList messages;
    } cases[] = {
        {{"D921", "C110-123456", "ACCTCODE", "DEBIT", "CREDIT", "*"},
         {"110-123456 is not a valid Account Code."}},
        {{"D921", "C110-12345", "ACCTCODE", "DEBIT", "CREDIT", "*"}, {}},
        {{"D999", "C998", "ACCTCODE", "DEBIT", "CREDIT", "*"},
         {"999 is not a valid Account Code.", "998 is not a valid Account Code."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codes.join(u' ').toStdString());
        setCodes(c.codes);
        retrieve();
        QStringList shown;
        // Only the first line of a message is compared; what follows it is left open.
        for (const QString& t : prompts.texts())
            shown << t.section(u'\n', 0, 0);
        EXPECT_EQ(shown, c.messages);
        // One refused code is enough to prevent the workbook. The check holds for each round
        // because retrieve() removes the previous file.
        EXPECT_EQ(QFile::exists(output()), c.messages.isEmpty());
    }
}

TEST_F(CheckDisbursementWorkbook, PerBankAndSelectRCI) {
    // Bank 01 gets three checks, two of them in RCI-1. Bank 02 gets two, also in RCI-1, so neither
    // filter alone gives the count that both give together.
    addChecks(2, QStringLiteral("01"), QStringLiteral("RCI-1"));
    addChecks(1, QStringLiteral("01"), QStringLiteral("RCI-2"), 3);
    addChecks(2, QStringLiteral("02"), QStringLiteral("RCI-1"), 4);
    // The filters belong to the window, so it must exist before retrieve() is called; retrieve()
    // then finds it and keeps the settings.
    if (!frmReports) frmReports = new TfrmReports;
    TfrmReports& w = *frmReports;
    w.cbBank->setChecked(true);
    w.edtBankSubCode->setText(QStringLiteral("01"));
    retrieve();
    EXPECT_EQ(w.BankAccountCode, QStringLiteral("110"));
    EXPECT_EQ(w.CheckDis.recordCount(), 3);
    w.CheckBox7->setChecked(true);
    w.sRCI->setText(QStringLiteral("RCI-1"));
    retrieve();
    // Both filters apply at once: of the four checks in RCI-1, the two paid through bank 02 stay
    // out.
    EXPECT_EQ(w.CheckDis.recordCount(), 2);
    w.CheckBox7->setChecked(false);
    // No voucher uses subsidiary 09, yet a workbook is still written, with a grand total in row 10
    // and a recap that has a total but no account.
    w.edtBankSubCode->setText(QStringLiteral("09"));
    retrieve();
    EXPECT_EQ(w.CheckDis.recordCount(), 0);
    xlsx::Workbook wb = xlsx::Workbook::open(output());
    EXPECT_EQ(at(wb, QStringLiteral("Sheet1"), "B10"), QStringLiteral("GRAND TOTAL"));
    EXPECT_EQ(at(wb, QStringLiteral("Recap"), "B9"), QString());
    EXPECT_EQ(at(wb, QStringLiteral("Recap"), "B10"), QStringLiteral("TOTAL"));
}

} // namespace
