// The cash disbursement journals of one kind of voucher from the report window: fixed pages of 30 and 29
// rows, totals in fixed columns, the kind selected on JEVDATACSD.KIND, and a "Recap" sheet of their own.
#include "legacy/LegacyJournalWorkbook.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "platform/xlsx/Workbook.h"
#include "tests/legacy/window/LegacyFixture.h"
#include "tests/platform/xlsx/IndependentReaders.h"
#include "tests/support/UnwritableFolder.h"
#include "tests/support/gui/Screenshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <functional>

using namespace vantor;
using namespace vantor::test;
using xlsx::CellRef;

namespace {

// A test writes the code row of one kind's template, adds vouchers of one or more kinds and
// presses a button of the report window, by way of march() and run(). The kind is part of the file
// names, both of the template and of the report, so each journal can be checked separately.
class KindJournalWorkbook : public LegacyTest {
protected:
    void SetUp() override {
        LegacyTest::SetUp();
        program = dir.file(QStringLiteral("program"));
        QDir().mkpath(program + QStringLiteral("/templates 100/old chart"));
        // The empty text is the journal of all kinds, whose template has no letter in its name.
        // The folder is made first because QFile::copy creates none.
        for (const char* k : {"W", "S", ""})
            ASSERT_TRUE(QFile::copy(
                QStringLiteral(VANTOR_PROGRAM_DIR "/templates 100/old chart/journal-csd%1.xlsx").arg(k),
                templatePath(QString::fromLatin1(k))));
        xlsx::SpreadsheetApp::setProgramFolder(program);
        LimitPages = 0;
        // The setting is made before march() first creates the window, and the last tests expect
        // the kind buttons to be visible with it.
        setConfig(QStringLiteral("SHOWKIND"), QStringLiteral("Y"));
    }
    void TearDown() override {
        xlsx::SpreadsheetApp::setProgramFolder({});
        LimitPages = 0;
        LegacyTest::TearDown();
    }
    QString templatePath(const QString& kind) const {
        return program + QStringLiteral("/templates 100/old chart/journal-csd%1.xlsx").arg(kind);
    }
    // Sets the code row of the kind's template: F onwards, then "*".
    void codeRow(const QString& kind, const QStringList& codes) {
        xlsx::Workbook wb = xlsx::Workbook::open(templatePath(kind));
        xlsx::Worksheet& sheet = wb.sheet(QStringLiteral("Sheet1"));
        // Columns F to S are blanked before the new codes go in, so codes from an earlier call or
        // from the copied template cannot remain behind the "*".
        for (int c = 6; c <= 19; ++c)
            sheet.setText({9, c}, QString());
        for (int i = 0; i < codes.size(); ++i)
            sheet.setText({9, 6 + i}, codes[i]);
        // The "*" comes directly after the last code: five codes take F to J, so it stands in K.
        sheet.setText({9, 6 + static_cast<int>(codes.size())}, QStringLiteral("*"));
        wb.save(templatePath(kind));
    }
    QString output(const QString& kind) const {
        return program + QStringLiteral("/reports/2005 March journal-csd%1.xlsx").arg(kind);
    }
    // `count` cash disbursements of the kind, 5.00 each: a debit to 921, a credit to 101.
    void addDisbursements(int count, const QString& kind, int first = 1) {
        // `first` keeps two kinds apart in one month: a second call from 40 gives numbers from
        // 60040 on. Two vouchers share a day, so number 40 falls on day 1 + 39 / 2 = 20.
        for (int i = first; i < first + count; ++i) {
            const QString n = QStringLiteral("100-2005-03-6%1").arg(i, 4, 10, QLatin1Char('0'));
            voucher(n, 1 + (i - 1) / 2, QStringLiteral("CSD"), QStringLiteral("Wages"));
            line(n, 1, QStringLiteral("921"), QStringLiteral("5"), QStringLiteral("0"));
            line(n, 2, QStringLiteral("101"), QStringLiteral("0"), QStringLiteral("5"));
            exec(QStringLiteral(
                     "INSERT INTO JEVDATACSD (JEVNUM, REFNUM, OFFICER, KIND) VALUES (?, ?, 'MARIA', ?)"),
                 {n, QStringLiteral("R%1").arg(i), kind});
        }
    }
    // The window on the cash disbursement page of March 2005, nothing shown yet.
    TfrmReports& march() {
        // The window is made once and reused by later calls in the same test. Messages are cleared
        // last, so those found after a button press come from that press.
        if (!frmReports) frmReports = new TfrmReports;
        TfrmReports& w = *frmReports;
        w.show();
        EXPECT_TRUE(w.ListBox11->selectYear(2005));
        w.ListBox12->selectIndex(2);
        w.BitBtn12->click();
        prompts.clearShown();
        return w;
    }
    // The button is named by a pointer to member because the window may not exist until march()
    // returns; only then is there a button to click.
    TfrmReports& run(QPushButton* TfrmReports::*button) {
        TfrmReports& w = march();
        (w.*button)->click();
        return w;
    }
    // A missing reports folder gives an empty list as well, so the test of the locked folder
    // creates it first.
    QStringList reports() const { return QDir(program + QStringLiteral("/reports")).entryList(QDir::Files); }
    // Sums are compared as formulas, which shows the rows they cover; the calculated amounts are
    // left to the outside readers.
    static QString at(xlsx::Workbook& wb, const QString& sheet, const char* cell) {
        const xlsx::CellValue v = wb.sheet(sheet).value(CellRef::parse(QString::fromLatin1(cell)));
        return v.isFormula() ? v.formula : wb.sheet(sheet).text(CellRef::parse(QString::fromLatin1(cell)));
    }

    QString program;
    xlsx::ScopedDesktopOpener desktop;
};

const QString s1 = QStringLiteral("Sheet1");
const QString s2 = QStringLiteral("Sheet2");

TEST_F(KindJournalWorkbook, WagesOfThirtyOneRowsFillTwoSheetsWithFixedTotalColumns) {
    // C101 is in F, D921 in G, and ACCTCODE, DEBIT and CREDIT are in H to J.
    codeRow(QStringLiteral("W"), {"C101", "D921", "ACCTCODE", "DEBIT", "CREDIT"});
    addDisbursements(31, QStringLiteral("W"));
    addDisbursements(2, QStringLiteral("S"), 40); // another kind: not in the journal, in its Recap
    // Both sides of the voucher become 7 so that it still balances. Its debit then moves to
    // account 150, which no wages voucher uses, so 150 in the recap can come only from the other
    // kind.
    exec(QStringLiteral("UPDATE JEVD SET DEBIT = 7 WHERE JEVNUM = '100-2005-03-60040' AND LINENUM = 1"));
    exec(QStringLiteral("UPDATE JEVD SET CREDIT = 7 WHERE JEVNUM = '100-2005-03-60040' AND LINENUM = 2"));
    exec(QStringLiteral("UPDATE JEVD SET ACCTCODE = '150' WHERE JEVNUM = '100-2005-03-60040' AND LINENUM = 1"));
    TfrmReports& w = run(&TfrmReports::Button19);
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(u'\n').toStdString();
    // The two vouchers of kind S are in the same month but are not counted here.
    ASSERT_EQ(w.CashDis.recordCount(), 31);
    xlsx::Workbook wb = xlsx::Workbook::open(output(QStringLiteral("W")));
    EXPECT_EQ(at(wb, s1, "A4"), QStringLiteral("FOR THE MONTH OF MARCH, 2005"));
    EXPECT_EQ(at(wb, s1, "C9"), QStringLiteral("R1"));
    EXPECT_EQ(at(wb, s1, "E9"), QStringLiteral("MARIA"));
    EXPECT_EQ(at(wb, s1, "G38"), QStringLiteral("5"));
    EXPECT_EQ(at(wb, s1, "B39"), QStringLiteral("total brought forward"));
    // F, P and R are summed while H and Q stay blank. P and R have no code in this template, so
    // the summed columns do not follow from the code row.
    EXPECT_EQ(at(wb, s1, "F39"), QStringLiteral("=SUM(F9:F38)"));
    EXPECT_EQ(at(wb, s1, "P39"), QStringLiteral("=SUM(P9:P38)"));
    EXPECT_EQ(at(wb, s1, "R39"), QStringLiteral("=SUM(R9:R38)"));
    EXPECT_EQ(at(wb, s1, "H39"), QString());
    EXPECT_EQ(at(wb, s1, "Q39"), QString());
    // The second sheet carries over the same fixed columns. Its row 9 holds the carried total, so
    // the 31st voucher goes to row 10 and the grand total to row 11.
    EXPECT_EQ(at(wb, s2, "B9"), QStringLiteral("total carried forward"));
    EXPECT_EQ(at(wb, s2, "F9"), QStringLiteral("=Sheet1!F39"));
    EXPECT_EQ(at(wb, s2, "R9"), QStringLiteral("=Sheet1!R39"));
    EXPECT_EQ(at(wb, s2, "H9"), QString());
    EXPECT_EQ(at(wb, s2, "Q9"), QString());
    EXPECT_EQ(at(wb, s2, "C10"), QStringLiteral("R31"));
    EXPECT_EQ(at(wb, s2, "B11"), QStringLiteral("GRAND TOTAL"));
    // No sheet numbers anywhere on the journal sheets.
    for (const QString& sheet : {s1, s2})
        for (int c = 1; c <= 20; ++c)
            EXPECT_FALSE(wb.sheet(sheet).text({5, c}).startsWith(QStringLiteral("Sheet No.")));
    // "Recap" follows the last journal sheet and lists the month's accounts of every kind (debits first):
    // 150 stands only in a salaries voucher.
    ASSERT_EQ(wb.sheetCount(), 3);
    // Sheets are counted from 1 here, so number 3 is the last of three.
    EXPECT_EQ(wb.sheet(3).name(), QStringLiteral("Recap"));
    xlsx::Worksheet& recap = wb.sheet(QStringLiteral("Recap"));
    EXPECT_EQ(recap.text(CellRef::parse(u"A7")), QStringLiteral("Recapitulation"));
    EXPECT_EQ(recap.text(CellRef::parse(u"D7")), QStringLiteral("Code"));
    // Accounts are in ascending order within the debits, 150 before 921, and the credited 101
    // follows although its number is lower.
    EXPECT_EQ(recap.text(CellRef::parse(u"D9")), QStringLiteral("150"));
    EXPECT_EQ(recap.text(CellRef::parse(u"D10")), QStringLiteral("921"));
    EXPECT_EQ(recap.text(CellRef::parse(u"D11")), QStringLiteral("101"));
    EXPECT_EQ(recap.text(CellRef::parse(u"E9")), QStringLiteral("7"));

    const QString missing = missingOutsideReaders();
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    EXPECT_FALSE(openpyxlRead(output(QStringLiteral("W"))).isEmpty());
    // 31 wages vouchers of 5 make 155; the salaries would have added 12.
    EXPECT_EQ(csvCell(libreOfficeCsv(output(QStringLiteral("W"))).value(s2), QStringLiteral("F11")).remove(u',').toDouble(), 155.0);
    // Three accounts take rows 9 to 11; the total stands in row 13 and its sum runs through row
    // 12.
    EXPECT_EQ(recap.text(CellRef::parse(u"D13")), QStringLiteral("TOTAL"));
    EXPECT_EQ(recap.value(CellRef::parse(u"E13")).formula, QStringLiteral("=SUM(E9:E12)"));
}

TEST_F(KindJournalWorkbook, AMonthWithoutTheKindWritesOnlyTheGrandTotalAndTheRecap) {
    codeRow(QStringLiteral("S"), {"C101", "D921", "ACCTCODE", "DEBIT", "CREDIT"});
    // The month has wages but no salaries, and Button20 asks for salaries. The journal is
    // therefore empty while its recap is not.
    addDisbursements(3, QStringLiteral("W"));
    TfrmReports& w = run(&TfrmReports::Button20);
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(u'\n').toStdString();
    EXPECT_EQ(w.CashDis.recordCount(), 0);
    xlsx::Workbook wb = xlsx::Workbook::open(output(QStringLiteral("S")));
    // Even without a voucher the grand total stands in row 10, and the recap follows the first
    // sheet directly.
    EXPECT_EQ(at(wb, s1, "B10"), QStringLiteral("GRAND TOTAL"));
    ASSERT_EQ(wb.sheetCount(), 2);
    EXPECT_EQ(wb.sheet(2).name(), QStringLiteral("Recap"));
    // The recap lists the accounts of the wages vouchers: 921 in row 9 and 101 after it, with the
    // total in row 12.
    EXPECT_EQ(wb.sheet(QStringLiteral("Recap")).text(CellRef::parse(u"D9")), QStringLiteral("921"));
    EXPECT_EQ(wb.sheet(QStringLiteral("Recap")).text(CellRef::parse(u"D12")), QStringLiteral("TOTAL"));
}

TEST_F(KindJournalWorkbook, CodeRowsTheKindJournalsRefuse) {
    struct Case {
        const char* name;
        QStringList codes;
        QString message;
    };
    // The message quotes the refused text in capitals, so "d101" in the template is expected as
    // "D101".
    const Case cases[] = {
        // A lower-case letter makes no account column: the text names no column of the journal.
        {"lower-case", {"C101", "d101", "DEBIT", "CREDIT"}, QStringLiteral("\"D101\"")},
        {"not in the chart", {"C101", "D999", "DEBIT", "CREDIT"},
         QStringLiteral("999 is not a valid Account Code.")},
    };
    addDisbursements(2, QStringLiteral("W"));
    // The vouchers stay the same and only the code row changes. run() deletes no earlier report,
    // but each case must be refused, so a file found here would be the fault of the case at hand.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        codeRow(QStringLiteral("W"), c.codes);
        run(&TfrmReports::Button19);
        ASSERT_FALSE(prompts.texts().isEmpty());
        // The message may hold more text than the part looked for, and other messages may stand
        // beside it.
        EXPECT_TRUE(prompts.texts().join(u'\n').contains(c.message)) << prompts.texts().join(u'\n').toStdString();
        EXPECT_FALSE(QFile::exists(output(QStringLiteral("W"))));
    }
}

TEST_F(KindJournalWorkbook, CashDisbursementRetrieveShowsWhatItReads) {
    // A code the chart lacks stops the run after the code row was read: the last text stays.
    codeRow(QString(), {"C101", "D999", "ACCTCODE", "DEBIT", "CREDIT"});
    // The status text is a trace of how far the run came, since a stopped run does not replace it.
    TfrmReports& w = run(&TfrmReports::Button8);
    EXPECT_TRUE(prompts.texts().join(u'\n').contains(QStringLiteral("999 is not a valid Account Code.")));
    EXPECT_EQ(w.StatusPanel1->text(), QStringLiteral("Loading account codes..."));
    // A missing template stops it before: the text of the template's reading stays.
    QFile::remove(templatePath(QString()));
    // The same window is used again and still shows the text of the first run, so the new text
    // proves that the second run reached the template and no further.
    run(&TfrmReports::Button8);
    EXPECT_EQ(w.StatusPanel1->text(), QStringLiteral("Reading excel template..."));
}

TEST_F(KindJournalWorkbook, TheHiddenExportListsTheMonthInACopyOfTheTemplate) {
    codeRow(QString(), {"C101", "D921", "ACCTCODE", "DEBIT", "CREDIT"});
    // Two wages vouchers on day 1 and one salaries voucher on day 20 show that the export does not
    // filter by kind.
    addDisbursements(2, QStringLiteral("W"));
    addDisbursements(1, QStringLiteral("S"), 40);
    TfrmReports& w = march();
    // Hidden, and so out of a user's reach: its handler is called as the window would.
    EXPECT_FALSE(w.ToolButton4->isVisible());
    w.ToolButton4Click();
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(u'\n').toStdString();
    const QString output = program + QStringLiteral("/reports/2005 March journal-csd export.xlsx");
    // The export must be the only file, so no ordinary journal may be written along with it.
    ASSERT_EQ(reports(), QStringList{QFileInfo(output).fileName()});
    EXPECT_EQ(w.LastWorkbook, output);
    xlsx::Workbook wb = xlsx::Workbook::open(output);
    // Every kind, from row 10: date, reference, officer, number; the amounts stay out.
    const char* expected[][4] = {{"03/01/2005", "R1", "MARIA", "100-2005-03-60001"},
                                 {"03/01/2005", "R2", "MARIA", "100-2005-03-60002"},
                                 {"03/20/2005", "R40", "MARIA", "100-2005-03-60040"}};
    // The three vouchers take rows 10 to 12, and the four texts go into columns B to E.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(wb.sheet(s1).text({10 + r, 2 + c}), QString::fromLatin1(expected[r][c]))
                << r << "," << c;
    // F to J are the columns with codes; they stay blank in the voucher rows and in row 13, the
    // first row after them.
    for (int row = 10; row <= 13; ++row)
        for (int c = 6; c <= 10; ++c)
            EXPECT_EQ(wb.sheet(s1).text({row, c}), QString()) << row << "," << c;
    EXPECT_EQ(wb.sheet(s1).text({13, 2}), QString());
    // The template itself is left as it was.
    EXPECT_EQ(xlsx::Workbook::open(templatePath(QString())).sheet(s1).text({10, 2}), QString());

    const QString missing = missingOutsideReaders();
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    EXPECT_FALSE(openpyxlRead(output).isEmpty());
    // C12 is the reference of the third voucher, read here by a program other than the one that
    // wrote it.
    EXPECT_EQ(csvCell(libreOfficeCsv(output).value(s1), QStringLiteral("C12")), QStringLiteral("R40"));
}

TEST_F(KindJournalWorkbook, AnUnwritableReportsFolderGivesOneMessageAndNoFile) {
    for (const QString& kind : {QString(), QStringLiteral("W")})
        codeRow(kind, {"C101", "D921", "ACCTCODE", "DEBIT", "CREDIT"});
    // Vouchers and both code rows are valid, so the locked folder is the only reason left for a
    // run to fail.
    addDisbursements(3, QStringLiteral("W"));
    const QString folder = program + QStringLiteral("/reports");
    QDir().mkpath(folder);
    UnwritableFolder locked(folder);
    if (!locked.ok()) GTEST_SKIP() << "the folder cannot be made unwritable here";
    // The three ways to write a report are held as functions because two are button clicks while
    // the hidden export is called through its handler.
    const std::pair<const char*, std::function<void(TfrmReports&)>> presses[] = {
        {"cash disbursements", [](TfrmReports& w) { w.Button8->click(); }},
        {"wages", [](TfrmReports& w) { w.Button19->click(); }},
        {"hidden export", [](TfrmReports& w) { w.ToolButton4Click(); }},
    };
    for (const auto& [name, press] : presses) {
        SCOPED_TRACE(name);
        // Calling march() in each round clears the messages, so exactly one is expected for each
        // press and not a growing number.
        TfrmReports& w = march();
        press(w);
        EXPECT_EQ(prompts.texts().size(), 1) << prompts.texts().join(u'\n').toStdString();
        EXPECT_TRUE(reports().isEmpty());
        EXPECT_TRUE(w.LastWorkbook.isEmpty());
    }
}

TEST_F(KindJournalWorkbook, TheKindButtonsKeepThePageWithinALaptopsWidth) {
    TfrmReports& w = march();
    // Visibility comes first because a hidden button takes no room in a layout: the width below
    // would otherwise prove nothing about the buttons.
    for (QPushButton* b : {w.Button19, w.Button20, w.Button21, w.Button22, w.SpeedButton11})
        EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
    // The size hint is the least width the layout accepts and width() is what the window took;
    // both must fit in 1366 pixels.
    EXPECT_LE(w.minimumSizeHint().width(), 1366);
    EXPECT_LE(w.width(), 1366);
}

// A fixture of its own lets the picture be skipped where screenshots are off, while the other
// tests of the journals still run.
class KindJournalScreenshot : public KindJournalWorkbook {
protected:
    void SetUp() override {
        // This stands before the base SetUp, so a skipped test copies no templates.
        VANTOR_SKIP_WITHOUT_SCREENSHOTS();
        KindJournalWorkbook::SetUp();
    }
};

TEST_F(KindJournalScreenshot, CashDisbursementPageWithItsKindButtons) {
    codeRow(QStringLiteral("W"), {"C101", "D921", "ACCTCODE", "DEBIT", "CREDIT"});
    // Six vouchers fall on days 1 to 3 and give the page rows to show; the picture is taken after
    // the journal has been retrieved.
    addDisbursements(6, QStringLiteral("W"));
    TfrmReports& w = run(&TfrmReports::Button19);
    saveScreenshot(w, QStringLiteral("legacy-reports-cash-disbursement-kinds"));
}

} // namespace
