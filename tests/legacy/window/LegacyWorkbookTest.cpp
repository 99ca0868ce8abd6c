// The older chart's cash receipts and general journal workbooks written from the report window: the sheets,
// their totals and paging, the "Recap" sheets, the template checks, "Last row", "No Excel" and a "reports"
// folder that cannot be written.
#include "legacy/LegacyJournalWorkbook.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "platform/xlsx/Workbook.h"
#include "tests/legacy/window/LegacyFixture.h"
#include "tests/platform/xlsx/IndependentReaders.h"
#include "tests/support/UnwritableFolder.h"
#include "tests/support/gui/Screenshot.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

using namespace vantor;
using namespace vantor::test;
using xlsx::CellRef;

namespace {

// Drives the report window's cash receipts and general journal pages and reads back the workbooks
// they save. SetUp builds a private program folder holding copies of the two templates, so tests
// may edit a template without touching the shipped one. A usual test selects March 2005, opens a
// page, presses its write button and then compares cells, message boxes and files. The last row
// allowed on a sheet comes from CONFIG and decides where the pages break. Settings made through
// static calls or shared variables are put back in TearDown.
class LegacyWorkbook : public LegacyTest {
protected:
    void SetUp() override {
        LegacyTest::SetUp();
        program = dir.file(QStringLiteral("program"));
        const QString folder = program + QStringLiteral("/templates 100/old chart");
        QDir().mkpath(folder);
        // A template that fails to copy ends SetUp at once, and the test body is then not run
        // against a half-filled folder.
        for (const char* name : {"journal-col.xlsx", "journal-gen.xlsx"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(VANTOR_PROGRAM_DIR "/templates 100/old chart/") +
                                        QLatin1String(name),
                                    folder + u'/' + QLatin1String(name)));
        // The fixture's columns: E DC101 ... J DD110-01, K CD101 ... O "*".
        setCode(10, QStringLiteral("DD110-01"));
        // The window looks for "templates 100" and writes "reports" below this folder, so it has
        // to be set before a page button is pressed.
        xlsx::SpreadsheetApp::setProgramFolder(program);
        HeadingLine1 = QStringLiteral("PROVINCE OF TESTING");
        LimitPages = 0;
        // Cash receipts rows start at row 10, so a last row of 12 leaves three rows on the first
        // sheet. The fixture's four rows therefore already need a second one.
        setConfig(QStringLiteral("COLLASTLINE"), QStringLiteral("12"));
    }
    void TearDown() override {
        // The program folder is set through a static call and would outlast the test, leaving the
        // next one looking in this test's folder.
        xlsx::SpreadsheetApp::setProgramFolder({});
        HeadingLine1 = QStringLiteral("#");
        LimitPages = 0;
        LegacyTest::TearDown();
    }
    QString colTemplate() const {
        return program + QStringLiteral("/templates 100/old chart/journal-col.xlsx");
    }
    // Changes one account code in row 10 of the private cash receipts template and saves it in
    // place. Columns count from 1, so 5 is E and 10 is J. The next press of Button5 reads the
    // changed file; no new window is needed.
    void setCode(int column, const QString& code) {
        xlsx::Workbook wb = xlsx::Workbook::open(colTemplate());
        wb.sheet(QStringLiteral("Sheet1")).setText({10, column}, code);
        wb.save(colTemplate());
    }
    QString colOutput() const { return program + QStringLiteral("/reports/2005 March journal-col.xlsx"); }
    QString gjOutput() const { return program + QStringLiteral("/reports/2005 March journal-gen.xlsx"); }
    // Listing a folder that does not exist gives an empty list, so "no file written" holds whether
    // or not "reports" was created.
    QStringList reports() const { return QDir(program + QStringLiteral("/reports")).entryList(QDir::Files); }

    // Returns the report window with March 2005 selected, creating it on first use and reusing it
    // afterwards. Months count from 0, so index 2 is March and 3 is April. The year is checked
    // with EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
    TfrmReports& march() {
        if (!frmReports) frmReports = new TfrmReports;
        TfrmReports& w = *frmReports;
        w.show();
        EXPECT_TRUE(w.ListBox11->selectYear(2005));
        w.ListBox12->selectIndex(2);
        return w;
    }
    // `count` collections of 10.00 on the 25th, each one grid row.
    void addCollections(int count) {
        for (int i = 1; i <= count; ++i) {
            // The number is a fixed 1 followed by i padded to four digits: i = 27 gives
            // 100-2005-03-10027. That keeps clear of the fixture's 00001 and of the numbers
            // starting with 2 in addGeneral.
            const QString n = QStringLiteral("100-2005-03-1%1").arg(i, 4, 10, QLatin1Char('0'));
            voucher(n, 25, QStringLiteral("COL"), QStringLiteral("Fees"));
            line(n, 1, QStringLiteral("101"), QStringLiteral("10"), QStringLiteral("0"));
            line(n, 2, QStringLiteral("431"), QStringLiteral("0"), QStringLiteral("10"));
        }
    }
    // General journal vouchers of one line pair and a one-line particulars each: three grid rows apiece.
    void addGeneral(int count) {
        for (int i = 1; i <= count; ++i) {
            const QString n = QStringLiteral("100-2005-03-2%1").arg(i, 4, 10, QLatin1Char('0'));
            voucher(n, 28, QStringLiteral("OTH"), QStringLiteral("Adjustment"));
            line(n, 1, QStringLiteral("921"), QStringLiteral("5"), QStringLiteral("0"));
            line(n, 2, QStringLiteral("321"), QStringLiteral("0"), QStringLiteral("5"));
        }
    }
    // Gives the formula of a formula cell and the text of any other cell. A total is thus compared
    // as "=SUM(E10:E12)", which pins down the rows it covers; the calculated figures are checked
    // separately through LibreOffice.
    static QString at(xlsx::Workbook& wb, const QString& sheet, const char* cell) {
        const xlsx::CellValue v = wb.sheet(sheet).value(CellRef::parse(QString::fromLatin1(cell)));
        return v.isFormula() ? v.formula : wb.sheet(sheet).text(CellRef::parse(QString::fromLatin1(cell)));
    }

    QString program;
    // Collects the paths that the window asks the desktop to open, so a test can check them with
    // opened().
    xlsx::ScopedDesktopOpener desktop;
};

// Four grid rows with a last row of 12: rows 10 to 12 fill Sheet1 and its total goes to row 13.
// Sheet2 begins with the carried total in row 10, takes the fourth grid row in row 11 and closes
// with the grand total in row 12. Sheet3 keeps its heading but gets no rows.
TEST_F(LegacyWorkbook, CashReceiptsWorkbookOfTheFixture) {
    TfrmReports& w = march();
    w.BitBtn10->click();
    // Opening the page fills the "Last row" box from COLLASTLINE, which SetUp set to 12.
    EXPECT_EQ(w.edtcollastline->text(), QStringLiteral("12"));
    w.Button5->click();
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(u'\n').toStdString();
    ASSERT_EQ(w.LastWorkbook, colOutput());
    EXPECT_EQ(w.DBGrid2->model()->rowCount(), 4);

    xlsx::Workbook wb = xlsx::Workbook::open(colOutput());
    EXPECT_EQ(wb.sheetNames(), QStringList({"Sheet1", "Sheet2", "Sheet3", "Recap"}));
    const QString s1 = QStringLiteral("Sheet1"), s2 = QStringLiteral("Sheet2"), s3 = QStringLiteral("Sheet3"),
                  recap = QStringLiteral("Recap");
    EXPECT_EQ(at(wb, s1, "A3"), QStringLiteral("PROVINCE OF TESTING"));
    EXPECT_EQ(at(wb, s1, "A4"), QStringLiteral("March 1-31, 2005"));
    EXPECT_EQ(at(wb, s1, "B5"), QStringLiteral("GENERAL FUND"));
    EXPECT_EQ(at(wb, s1, "M5"), QStringLiteral("Sheet No. 1"));
    EXPECT_EQ(at(wb, s1, "O10"), QString()); // the end mark and the cell above it are gone
    EXPECT_EQ(at(wb, s1, "O9"), QString());
    // The entry in row 12 runs over the page break: its 550 in F is matched by 300 in E and 50 in
    // H here, and by the 200 in E that falls on row 11 of Sheet2. G12 holds the account code that
    // belongs to the 50 in H12.
    const struct {
        const char* cell;
        const char* value;
    } sheet1[] = {{"B10", "03/05/2005"},
                  {"C10", "100-2005-03-00001"},
                  {"D10", "JUAN"},
                  {"E10", "1000"},
                  {"F10", "1000"},
                  {"J11", "1000"},
                  {"K11", "1000"},
                  {"E12", "300"},
                  {"F12", "550"},
                  {"G12", "150"},
                  {"H12", "50"},
                  {"C11", "100-2005-03-00002"},
                  {"B13", "total brought forward"},
                  {"E13", "=SUM(E10:E12)"},
                  {"M5", "Sheet No. 1"}};
    for (const auto& c : sheet1)
        EXPECT_EQ(at(wb, s1, c.cell), QString::fromLatin1(c.value)) << c.cell;
    EXPECT_EQ(at(wb, s1, "G13"), QString()); // the account-code column has no sum
    // An account code is stored as centred text, so the spreadsheet does not treat 150 as an
    // amount.
    EXPECT_EQ(wb.sheet(s1).numberFormat(CellRef::parse(u"G12")), xlsx::numfmt::Text);
    EXPECT_EQ(wb.sheet(s1).horizontalAlignment(CellRef::parse(u"G12")), xlsx::HAlign::Center);

    EXPECT_EQ(at(wb, s2, "M5"), QStringLiteral("Sheet No. 2"));
    EXPECT_EQ(at(wb, s2, "B10"), QStringLiteral("total carried forward"));
    // The carried total is a link to the sheet before, so each sheet's sum already includes the
    // earlier ones: 1300 from Sheet1 plus 200 makes 1500.
    EXPECT_EQ(at(wb, s2, "E10"), QStringLiteral("=Sheet1!E13"));
    EXPECT_EQ(at(wb, s2, "E11"), QStringLiteral("200"));
    EXPECT_EQ(at(wb, s2, "C11"), QString()); // a continuation row carries no number
    EXPECT_EQ(at(wb, s2, "B12"), QStringLiteral("GRAND TOTAL"));
    EXPECT_EQ(at(wb, s2, "E12"), QStringLiteral("=SUM(E10:E11)"));
    EXPECT_EQ(at(wb, s3, "A3"), QStringLiteral("PROVINCE OF TESTING"));
    EXPECT_EQ(at(wb, s3, "B10"), QString());

    EXPECT_EQ(at(wb, recap, "B9"), QStringLiteral("101"));
    EXPECT_EQ(at(wb, recap, "B10"), QStringLiteral("110"));
    EXPECT_EQ(at(wb, recap, "B11"), QStringLiteral("150"));
    EXPECT_EQ(at(wb, recap, "B12"), QStringLiteral("431"));
    EXPECT_EQ(at(wb, recap, "C12"), QString()); // no debit: nothing written
    EXPECT_EQ(at(wb, recap, "B14"), QStringLiteral("TOTAL"));
    EXPECT_EQ(at(wb, recap, "C14"), QStringLiteral("=SUM(C4:C13)"));
    EXPECT_TRUE(wb.sheet(recap).bold(CellRef::parse(u"C14")));
    // Subsidiary accounts are listed below the TOTAL row, outside the range C4:C13 that it sums.
    EXPECT_EQ(at(wb, recap, "B17"), QStringLiteral("110-01"));

    // The outside readers come last because a skip ends the test here; by then the checks on the
    // workbook itself have run.
    const QString missing = missingOutsideReaders();
    if (!missing.isEmpty())
        GTEST_SKIP() << "the outside readers are not installed: " << missing.toStdString();
    EXPECT_FALSE(openpyxlRead(colOutput()).isEmpty());
    const QMap<QString, Csv> csv = libreOfficeCsv(colOutput());
    EXPECT_EQ(csvCell(csv.value(s2), QStringLiteral("E12")).remove(u',').toDouble(), 1500.0);
    // The recap's debits are 1500 for 101, 1000 for 110 and 50 for 150, together 2550.
    EXPECT_EQ(csvCell(csv.value(recap), QStringLiteral("C14")).remove(u',').toDouble(), 2550.0);
}

TEST_F(LegacyWorkbook, PagingCarriesTheTotalsForward) {
    addCollections(27); // with the fixture's four rows, 31 grid rows
    // Rows 10 to 40 are 31 rows, so the 31 grid rows fit exactly. This is the boundary case: no
    // row is left for Sheet2, yet it still carries the total and shows the grand total right below
    // it.
    setConfig(QStringLiteral("COLLASTLINE"), QStringLiteral("40"));
    TfrmReports& w = march();
    w.BitBtn10->click();
    w.Button5->click();
    ASSERT_EQ(w.CashReceipts.recordCount(), 31);
    xlsx::Workbook wb = xlsx::Workbook::open(colOutput());
    EXPECT_EQ(wb.sheetNames(), QStringList({"Sheet1", "Sheet2", "Recap"}));
    EXPECT_EQ(at(wb, QStringLiteral("Sheet1"), "B41"), QStringLiteral("total brought forward"));
    EXPECT_EQ(at(wb, QStringLiteral("Sheet1"), "E41"), QStringLiteral("=SUM(E10:E40)"));
    EXPECT_EQ(at(wb, QStringLiteral("Sheet2"), "B10"), QStringLiteral("total carried forward"));
    EXPECT_EQ(at(wb, QStringLiteral("Sheet2"), "F10"), QStringLiteral("=Sheet1!F41"));
    EXPECT_EQ(at(wb, QStringLiteral("Sheet2"), "B11"), QStringLiteral("GRAND TOTAL"));

    // With LimitPages and more rows than two sheets hold, the rows stop after the second sheet.
    setConfig(QStringLiteral("COLLASTLINE"), QStringLiteral("20"));
    LimitPages = 1;
    // Pressed again on the open page, so the last row of 20 must be read from CONFIG at the press.
    // Sheet1 then holds 11 rows and Sheet2 ten below its carried total; the other ten of the 31
    // are left out.
    w.Button5->click();
    xlsx::Workbook limited = xlsx::Workbook::open(colOutput());
    EXPECT_EQ(limited.sheetNames(), QStringList({"Sheet1", "Sheet2", "Sheet3", "Sheet4", "Recap"}));
    EXPECT_EQ(at(limited, QStringLiteral("Sheet2"), "B21"), QStringLiteral("total brought forward"));
    EXPECT_EQ(at(limited, QStringLiteral("Sheet3"), "B10"), QStringLiteral("total carried forward"));
    // The grand total follows the carried total directly, so it covers just the rows that were
    // written.
    EXPECT_EQ(at(limited, QStringLiteral("Sheet3"), "B11"), QStringLiteral("GRAND TOTAL"));
    EXPECT_EQ(at(limited, QStringLiteral("Sheet3"), "C11"), QString());
}

TEST_F(LegacyWorkbook, GeneralJournalWorkbooks) {
    // Only HEADING3 may reach cell A3. This value would show up there if the wrong setting were
    // used.
    setConfig(QStringLiteral("HEADING1"), QStringLiteral("NOT THIS ONE"));
    TfrmReports& w = march();
    w.ListBox12->selectIndex(3); // April: nothing
    w.BitBtn14->click();
    w.Button7->click();
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(u'\n').toStdString();
    const QString april = program + QStringLiteral("/reports/2005 April journal-gen.xlsx");
    ASSERT_EQ(w.LastWorkbook, april);
    xlsx::Workbook empty = xlsx::Workbook::open(april);
    const QString s1 = QStringLiteral("Sheet1"), recap = QStringLiteral("Recap");
    EXPECT_EQ(at(empty, s1, "A3"), QString()); // HEADING3 is empty
    EXPECT_EQ(at(empty, s1, "G5"), QStringLiteral("Sheet No. 1"));
    // General journal rows start at row 9, one higher than in cash receipts. In an empty month row
    // 9 stays blank and the total sums that single row, which keeps the formula's range valid.
    EXPECT_EQ(at(empty, s1, "A10"), QStringLiteral("GRAND TOTAL"));
    EXPECT_EQ(at(empty, s1, "F10"), QStringLiteral("=SUM(F9:F9)"));
    EXPECT_EQ(at(empty, recap, "A1"), QStringLiteral("GJ Recapitulation"));
    EXPECT_EQ(at(empty, recap, "B2"), QStringLiteral("Code"));
    EXPECT_EQ(at(empty, recap, "D2"), QStringLiteral("Credit"));
    EXPECT_EQ(at(empty, recap, "A5"), QStringLiteral("TOTAL"));
    // The recap does the same for a month without accounts: its rows begin at 4, and C4:C4 is one
    // blank row.
    EXPECT_EQ(at(empty, recap, "C5"), QStringLiteral("=SUM(C4:C4)"));

    // Forty rows a sheet and 32 grid rows: the first sheet full, the total carried to the second.
    setConfig(QStringLiteral("HEADING3"), QStringLiteral("MUNICIPALITY OF TESTING"));
    // Rows 9 to 40 are 32 rows, exactly the eight vouchers at four rows each. As in the cash
    // receipts case, Sheet2 ends up with the carried total and the grand total alone.
    setConfig(QStringLiteral("GJLASTLINE"), QStringLiteral("40"));
    setConfig(QStringLiteral("GJSTYLE"), QStringLiteral("LGU"));
    addGeneral(8); // four rows each: two lines (the particulars beside them), the empty row, the gap
    w.ListBox12->selectIndex(2);
    // The page is not reopened after the month, the heading and the last row changed, so this
    // press has to pick up all of them.
    w.Button7->click();
    ASSERT_EQ(w.General.recordCount(), 32) << prompts.texts().join(u'\n').toStdString();
    xlsx::Workbook wb = xlsx::Workbook::open(gjOutput());
    EXPECT_EQ(at(wb, s1, "A3"), QStringLiteral("MUNICIPALITY OF TESTING"));
    EXPECT_EQ(at(wb, s1, "D9"), QStringLiteral("921"));
    EXPECT_EQ(at(wb, s1, "G9"), QStringLiteral("0")); // zeros are written
    EXPECT_EQ(at(wb, s1, "A41"), QStringLiteral("total brought forward"));
    EXPECT_EQ(at(wb, s1, "F41"), QStringLiteral("=SUM(F9:F40)"));
    EXPECT_EQ(at(wb, QStringLiteral("Sheet2"), "A9"), QStringLiteral("total carried forward"));
    EXPECT_EQ(at(wb, QStringLiteral("Sheet2"), "F9"), QStringLiteral("=Sheet1!F41"));
    EXPECT_EQ(at(wb, QStringLiteral("Sheet2"), "G9"), QStringLiteral("=Sheet1!G41"));
    EXPECT_EQ(at(wb, QStringLiteral("Sheet2"), "A10"), QStringLiteral("GRAND TOTAL"));
    EXPECT_EQ(at(wb, recap, "B4"), QStringLiteral("921"));

    const QString missing = missingOutsideReaders();
    if (!missing.isEmpty())
        GTEST_SKIP() << "the outside readers are not installed: " << missing.toStdString();
    EXPECT_FALSE(openpyxlRead(gjOutput()).isEmpty());
    // Eight vouchers of 5 each make 40, which reaches F10 through the link to Sheet1 and the grand
    // total over it.
    EXPECT_EQ(csvCell(libreOfficeCsv(gjOutput()).value(QStringLiteral("Sheet2")), QStringLiteral("F10"))
                  .remove(u',')
                  .toDouble(),
              40.0);
}

// Each case spoils one template column and expects the box that belongs to it. The two letters
// before the code are not part of the account: DC999 is reported as 999, and DD110-99 as
// subsidiary 110-99. CD110-01 is the accepted case, showing that a subsidiary account is also
// allowed in column K.
TEST_F(LegacyWorkbook, TemplateCodesAreCheckedEachOnItsOwn) {
    const struct {
        int column;
        const char* code;
        QStringList messages;
    } cases[] = {
        {5, "DC999", {"999 is not a valid Main Account Code."}},
        {6, "CC999", {"999 is not a valid Account Code."}},
        {10, "DC110-99", {"110-99 is not a valid Subsidiary Account Code."}},
        {11, "CD110-01", {}},
    };
    TfrmReports& w = march();
    w.BitBtn10->click();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // All four columns are set back to good codes before one is changed. Otherwise the bad
        // code of the round before would add its own message.
        setCode(10, QStringLiteral("DD110-01"));
        setCode(5, QStringLiteral("DC101"));
        setCode(6, QStringLiteral("CC431"));
        setCode(11, QStringLiteral("CD101"));
        setCode(c.column, QString::fromLatin1(c.code));
        prompts.clearShown();
        // The old workbook is removed so that a file found after the press can only come from this
        // round.
        QFile::remove(colOutput());
        w.Button5->click();
        QStringList shown;
        // The first line of each box is enough; any further lines are left out of the comparison.
        for (const QString& t : prompts.texts())
            shown << t.section(u'\n', 0, 0);
        EXPECT_EQ(shown, c.messages);
        EXPECT_EQ(QFile::exists(colOutput()), c.messages.isEmpty());
    }
    // Two bad codes: two boxes, nothing read, no file.
    setCode(5, QStringLiteral("DC998"));
    setCode(6, QStringLiteral("CC997"));
    prompts.clearShown();
    QFile::remove(colOutput());
    // Emptied by hand, because the earlier rounds left rows in it. A count of 0 after the press
    // then proves that the codes are checked before the rows are read.
    w.CashReceipts.emptyTable();
    w.Button5->click();
    EXPECT_EQ(prompts.texts().size(), 2);
    EXPECT_FALSE(QFile::exists(colOutput()));
    EXPECT_EQ(w.CashReceipts.recordCount(), 0);
}

TEST_F(LegacyWorkbook, LastRowIsCheckedAndStored) {
    // The setting is removed, so any value found after a refused entry must have been stored by
    // that entry.
    exec(QStringLiteral("DELETE FROM CONFIG WHERE PARAMNAME = 'COLLASTLINE'"));
    TfrmReports& w = march();
    w.BitBtn10->click();
    // Text that is no number is refused, and so is 10, the first row that holds data. Each gives
    // one box and stores nothing.
    for (const char* typed : {"abc", "10"}) {
        prompts.clearShown();
        w.edtcollastline->setText(QString::fromLatin1(typed));
        w.SpeedButton23->click();
        EXPECT_EQ(prompts.texts().size(), 1) << typed;
        EXPECT_TRUE(
            rows(QStringLiteral("SELECT PARAMVALUE FROM CONFIG WHERE PARAMNAME = 'COLLASTLINE'")).isEmpty());
    }
    // The spaces around the number are dropped before it is stored. With no COLLASTLINE row
    // present, this press has to add one.
    w.edtcollastline->setText(QStringLiteral(" 35 "));
    w.SpeedButton23->click();
    EXPECT_EQ(rows(QStringLiteral("SELECT PARAMVALUE FROM CONFIG WHERE PARAMNAME = 'COLLASTLINE'")),
              QStringList{QStringLiteral("35")});
    // A second value replaces the first. The query returns a single row, so no duplicate setting
    // was added.
    w.edtcollastline->setText(QStringLiteral("36"));
    w.SpeedButton23->click();
    EXPECT_EQ(rows(QStringLiteral("SELECT PARAMVALUE FROM CONFIG WHERE PARAMNAME = 'COLLASTLINE'")),
              QStringList{QStringLiteral("36")});
    // The page is left and its box emptied before it is opened again, so the 36 can only have come
    // from CONFIG.
    w.ToolButton2->click();
    w.edtcollastline->clear();
    w.BitBtn10->click();
    EXPECT_EQ(w.edtcollastline->text(), QStringLiteral("36"));
}

TEST_F(LegacyWorkbook, NoExcelAndAnUnwritableFolderWriteNoFile) {
    TfrmReports& w = march();
    w.BitBtn10->click();
    // With "No Excel" ticked the button still fills the grid with its four rows, but writes no
    // workbook and shows no box.
    w.CheckBox4->setChecked(true);
    w.Button5->click();
    EXPECT_EQ(w.DBGrid2->model()->rowCount(), 4);
    EXPECT_TRUE(reports().isEmpty());
    EXPECT_TRUE(prompts.texts().isEmpty());

    w.CheckBox4->setChecked(false);
    // The folder must exist before its permissions can be changed; the first half of the test did
    // not create it.
    QDir().mkpath(program + QStringLiteral("/reports"));
    UnwritableFolder locked(program + QStringLiteral("/reports"));
    // Some systems or users can write there regardless. The "No Excel" checks above have already
    // run in that case.
    if (!locked.ok()) GTEST_SKIP() << "the folder cannot be made unwritable here";
    w.Button5->click();
    EXPECT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(reports().isEmpty());
    // A failed save must not leave a path behind, as LastWorkbook names the last workbook that was
    // really written.
    EXPECT_TRUE(w.LastWorkbook.isEmpty());
}

// The message gives the template's path relative to the program folder, not the full path on disk.
TEST_F(LegacyWorkbook, AMissingTemplateIsNamed) {
    QFile::remove(colTemplate());
    TfrmReports& w = march();
    w.BitBtn10->click();
    w.Button5->click();
    EXPECT_EQ(prompts.texts(),
              QStringList{QStringLiteral("Template templates 100/old chart/journal-col.xlsx not found")});
    EXPECT_TRUE(reports().isEmpty());
}

TEST_F(LegacyWorkbook, EditTemplateOpensTheFundsOwnOldChartTemplate) {
    TfrmReports& w = march();
    w.BitBtn10->click();
    w.Button6->click();
    EXPECT_EQ(desktop.opened(), QStringList{colTemplate()});
    EXPECT_TRUE(prompts.texts().isEmpty());
    // The Special Education Fund has no "old chart" folder here: there is no other folder to fall back on.
    w.ToolButton2->click();
    w.Button33->click();
    w.BitBtn14->click();
    w.Button14->click();
    EXPECT_EQ(prompts.texts(),
              QStringList{QStringLiteral("Template templates 200/old chart/journal-gen.xlsx not found")});
    // Still the one path from the first press: nothing was opened for fund 200.
    EXPECT_EQ(desktop.opened().size(), 1);
}

// The skip stands in the test body, not in SetUp, because the other tests of this class must run
// without screenshots. "No Excel" is ticked so the grid is filled for the picture without saving a
// workbook.
TEST_F(LegacyWorkbook, Screenshot) {
    VANTOR_SKIP_WITHOUT_SCREENSHOTS();
    TfrmReports& w = march();
    w.BitBtn10->click();
    w.CheckBox4->setChecked(true);
    w.Button5->click();
    saveScreenshot(w, QStringLiteral("legacy-cash-receipts-workbook-page"));
}

} // namespace
