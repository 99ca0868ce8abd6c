// The cash receipts workbook: paging with carried totals, the grand total, formats, the "Recap" sheet,
// protection, the template checks and the refusals, read back by our reader, openpyxl and LibreOffice.
#include "journals/JournalError.h"
#include "journals/JournalTemplates.h"
#include "journals/LastRow.h"
#include "tests/journals/window/JournalWorkbookFixture.h"

#include <QDir>
#include <QFileInfo>

using namespace vantor;
using namespace vantor::test;
using xlsx::CellRef;

namespace {

// Cells are named in A1 style here, while the brace form passed straight to a sheet is {row,
// column}: {10, 2} is B10.
QString text(xlsx::Workbook& wb, const QString& sheet, const char* cell) {
    return wb.sheet(sheet).text(CellRef::parse(QString::fromLatin1(cell)));
}
// The formula keeps its leading "=". A cell without one gives an empty string, which is how the
// tests show that a column is not summed.
QString formula(xlsx::Workbook& wb, const QString& sheet, const char* cell) {
    return wb.sheet(sheet).value(CellRef::parse(QString::fromLatin1(cell))).formula;
}
// A file that cannot be opened reads as empty, so a comparison with known bytes also fails when
// the file has been deleted.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// The names count beyond lookup: a carried total refers to the sheet before it by name, as in
// "=Sheet1!F34".
const QString S1 = QStringLiteral("Sheet1");
const QString S2 = QStringLiteral("Sheet2");
const QString RECAP = QStringLiteral("Recap");

} // namespace

// With no collections one blank data row remains: the code row 10 is cleared and kept inside the
// sum, so the total stands in row 11 over F10:F10. No second journal sheet is made.
TEST_F(JournalWorkbookTest, AnEmptyMonthHasItsGrandTotalInRow11) {
    ASSERT_TRUE(exportCOL());
    xlsx::Workbook wb = xlsx::Workbook::open(output());
    EXPECT_EQ(wb.sheetNames(), (QStringList{S1, RECAP}));
    EXPECT_EQ(text(wb, S1, "B11"), QStringLiteral("GRAND TOTAL"));
    EXPECT_EQ(formula(wb, S1, "F11"), QStringLiteral("=SUM(F10:F10)"));
    EXPECT_TRUE(formula(wb, S1, "I11").isEmpty()); // an account-code column is not summed
    EXPECT_EQ(text(wb, S1, "M5"), QStringLiteral("Sheet No. 1"));
    EXPECT_TRUE(text(wb, S1, "F10").isEmpty()); // the code row became a data row
    EXPECT_EQ(text(wb, RECAP, "B10"), QStringLiteral("TOTAL"));
    // The sum ends on the row just above the total, here row 9, where the first account would
    // stand.
    EXPECT_EQ(formula(wb, RECAP, "C10"), QStringLiteral("=SUM(C4:C9)"));
    // The whole list is compared, so the export must hand exactly one file to the desktop.
    EXPECT_EQ(desktop.opened(), QStringList{output()});
}

// The 23 collections take rows 10 to 32 and the total goes into row 33, the last row open to data.
// Sheet2 has been prepared by then, but it gets neither a sheet number nor a carried total.
TEST_F(JournalWorkbookTest, TwentyThreeRowsEndOnRow33AndLeaveSheet2AsPrepared) {
    addSimpleCollections(23);
    ASSERT_TRUE(exportCOL());
    xlsx::Workbook wb = xlsx::Workbook::open(output());
    EXPECT_EQ(wb.sheetNames(), (QStringList{S1, S2, RECAP}));
    EXPECT_EQ(text(wb, S1, "B33"), QStringLiteral("GRAND TOTAL"));
    EXPECT_EQ(formula(wb, S1, "F33"), QStringLiteral("=SUM(F10:F32)"));
    EXPECT_EQ(text(wb, S2, "M5"), QStringLiteral("Sheet No.")); // as the template has it
    // {10, 2} is B10, where a sheet in use after the first holds "total carried forward".
    EXPECT_TRUE(wb.sheet(S2).value({10, 2}).isEmpty());
    EXPECT_EQ(text(wb, S2, "A4"), QStringLiteral("January 1-31, 2024")); // the header came along
}

// Sheet1 has 24 data rows, 10 to 33, so 24 of the 30 collections fit and their page total of
// 2,400.00 goes into row 34. Sheet2 opens with that amount in row 10, holds the other 6 in rows 11
// to 16 and has the grand total in row 17.
TEST_F(JournalWorkbookTest, ThirtyCollectionsRunOntoSheet2WithCarriedTotals) {
    addSimpleCollections(30);
    ASSERT_TRUE(exportCOL());
    xlsx::Workbook wb = xlsx::Workbook::open(output());
    EXPECT_EQ(wb.sheetNames(), (QStringList{S1, S2, RECAP}));
    EXPECT_FALSE(text(wb, S1, "C10").isEmpty());
    EXPECT_FALSE(text(wb, S1, "C33").isEmpty());
    EXPECT_EQ(text(wb, S1, "B34"), QStringLiteral("total brought forward"));
    EXPECT_EQ(formula(wb, S1, "F34"), QStringLiteral("=SUM(F10:F33)"));
    EXPECT_EQ(formula(wb, S1, "H34"), QStringLiteral("=SUM(H10:H33)"));
    EXPECT_EQ(text(wb, S2, "B10"), QStringLiteral("total carried forward"));
    // The carried row points at the page total instead of repeating its amount. The grand total
    // reaches the earlier sheet only through this cell, so its sum must start at row 10 and not at
    // the first collection in row 11.
    EXPECT_EQ(formula(wb, S2, "F10"), QStringLiteral("=Sheet1!F34"));
    EXPECT_TRUE(formula(wb, S2, "I10").isEmpty());
    EXPECT_FALSE(text(wb, S2, "C11").isEmpty());
    EXPECT_FALSE(text(wb, S2, "C16").isEmpty());
    EXPECT_EQ(text(wb, S2, "B17"), QStringLiteral("GRAND TOTAL"));
    EXPECT_EQ(formula(wb, S2, "F17"), QStringLiteral("=SUM(F10:F16)"));
    EXPECT_EQ(text(wb, S2, "M5"), QStringLiteral("Sheet No. 2"));

    // A second library reads the same file, so a mistake shared by our writer and our reader would
    // show here. It gives a formula as its text, not its result.
    const QJsonObject py = openpyxlRead(output());
    EXPECT_EQ(py[u"sheets"].toArray().last().toString(), RECAP);
    EXPECT_EQ(pyValue(py, S1, "A3"), QStringLiteral("PROVINCE OF TESTING"));
    EXPECT_EQ(pyValue(py, S1, "A4"), QStringLiteral("January 1-31, 2024"));
    EXPECT_EQ(pyValue(py, S1, "B5"), QStringLiteral("GENERAL FUND"));
    EXPECT_EQ(pyValue(py, S2, "M5"), QStringLiteral("Sheet No. 2"));
    EXPECT_EQ(pyValue(py, S1, "F10"), QStringLiteral("100.00"));
    EXPECT_EQ(pyValue(py, S1, "E10"), QStringLiteral("Juan Dela Cruz"));
    EXPECT_EQ(pyValue(py, S1, "F34"), QStringLiteral("=SUM(F10:F33)"));
    // Missing keys turn into an empty object, so a cell that was not written fails its comparison
    // against an empty string and the test goes on.
    const auto cell = [&](const QString& sheet, const char* c) {
        return py[u"sheet"][sheet][u"cells"][QLatin1String(c)].toObject();
    };
    EXPECT_EQ(cell(S1, "F34")[u"format"].toString(), xlsx::numfmt::Accounting2);
    EXPECT_EQ(cell(S2, "I17")[u"format"].toString(), xlsx::numfmt::Text);
    EXPECT_EQ(cell(S1, "C34")[u"borders"][u"top"].toString(), QStringLiteral("thin"));
    // The double line that closes the grand total of row 17 is found as the top border of row 18,
    // the row beneath it.
    EXPECT_EQ(cell(S2, "F18")[u"borders"][u"top"].toString(), QStringLiteral("double"));
    EXPECT_TRUE(pySheet(py, S1)[u"merges"].toArray().contains(QStringLiteral("B34:D34")));
    EXPECT_TRUE(pySheet(py, S2)[u"merges"].toArray().contains(QStringLiteral("B10:D10")));
    EXPECT_TRUE(pySheet(py, S2)[u"merges"].toArray().contains(QStringLiteral("B17:D17")));
    // Recap: the debit account first, then the credit one; the total's sums from row 4.
    EXPECT_EQ(pyValue(py, RECAP, "A3"), QStringLiteral("January 1-31, 2024"));
    EXPECT_EQ(pyValue(py, RECAP, "A9"), QStringLiteral("Account 10101010"));
    EXPECT_EQ(pyValue(py, RECAP, "C9"), QStringLiteral("3000.00"));
    EXPECT_EQ(pyValue(py, RECAP, "D10"), QStringLiteral("3000.00"));
    // The two accounts take rows 9 and 10, row 11 lies between, and the total follows in row 12;
    // its sum runs through row 11.
    EXPECT_EQ(pyValue(py, RECAP, "B12"), QStringLiteral("TOTAL"));
    EXPECT_EQ(pyValue(py, RECAP, "C12"), QStringLiteral("=SUM(C4:C11)"));
    EXPECT_TRUE(cell(RECAP, "C12")[u"bold"].toBool());
    EXPECT_FALSE(pySheet(py, S1)[u"protection"][u"sheet"].toBool());

    // LibreOffice calculates the formulas, so this covers the reference between sheets: 2,400
    // carried into F10 plus 6 times 100 gives 3,000.
    const auto csv = libreOfficeCsv(output());
    EXPECT_EQ(csvCell(csv.value(S2), QStringLiteral("F17")), QStringLiteral("3000"));
    const auto pdf = libreOfficePdfText(output());
    // The skip leaves the test here, after the checks above have run; if one of them failed, the
    // test still counts as failed.
    if (!pdf) GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    EXPECT_TRUE(pdf->contains(QStringLiteral("3,000.00"))) << pdf->toStdString();
}

// A hundred collections need five sheets, 24 rows on the first and up to 23 on each later one: 24
// + 23 + 23 + 23 + 7. All five are prepared, but the limit stops the rows after Sheet2. Sheet3
// then gets the carried total with the grand total right below it, and Sheet4 has no carried
// total.
TEST_F(JournalWorkbookTest, LimitPagesWritesTwoSheetsAndStillTheRecap) {
    addSimpleCollections(100);
    journals::JournalExport request;
    request.LimitPages = true;
    ASSERT_TRUE(exportCOL(request));
    xlsx::Workbook wb = xlsx::Workbook::open(output());
    EXPECT_EQ(wb.sheetNames(), (QStringList{S1, S2, "Sheet3", "Sheet4", "Sheet5", RECAP}));
    EXPECT_FALSE(text(wb, S2, "C33").isEmpty()); // 24 + 23 = 47 rows
    EXPECT_EQ(text(wb, "Sheet3", "B10"), QStringLiteral("total carried forward"));
    EXPECT_EQ(text(wb, "Sheet3", "B11"), QStringLiteral("GRAND TOTAL"));
    EXPECT_TRUE(text(wb, "Sheet4", "B10").isEmpty());
    EXPECT_EQ(text(wb, RECAP, "A9"), QStringLiteral("Account 10101010"));
    EXPECT_EQ(grid.recordCount(), 100); // the grid has them all
}

// One debit of 500 is recorded at three depths: account 10301010, its subsidiary 005, and A1 below
// that. The same data is exported without the level-2 setting and then with it, because the
// setting adds a block to the recap and also brings the recap under protection.
TEST_F(JournalWorkbookTest, ProtectionAndTheLevel2Block) {
    addCollection(QStringLiteral("C1"), QDate(2024, 1, 5),
                  {{"10301010", "500", "0"}, {"40201010", "0", "500"}});
    addSub(QStringLiteral("C1"), 1, QStringLiteral("10301010"), QStringLiteral("005"), QStringLiteral("500"),
           QStringLiteral("0"));
    addSubsidiary(QStringLiteral("10301010"), QStringLiteral("005"), QStringLiteral("Market stalls"),
                  QStringLiteral("01"));
    addSub2(QStringLiteral("C1"), 1, QStringLiteral("10301010"), QStringLiteral("005"), QStringLiteral("A1"),
            QStringLiteral("500"), QStringLiteral("0"));
    journals::JournalExport request;
    request.Protect = true;
    request.Password = QStringLiteral("office-secret");
    ASSERT_TRUE(exportCOL(request));
    {
        xlsx::Workbook wb = xlsx::Workbook::open(output());
        EXPECT_TRUE(wb.sheet(S1).isProtected());
        EXPECT_TRUE(wb.sheet(S1).passwordMatches(QStringLiteral("office-secret")));
        EXPECT_FALSE(wb.sheet(RECAP).isProtected());
        EXPECT_TRUE(text(wb, RECAP, "C18").isEmpty()); // no level-2 block
    }
    setConfig(QStringLiteral("JOURNAL2LEVEL"), QStringLiteral("Y"));
    ASSERT_TRUE(exportCOL(request));
    const QString out = program + QStringLiteral("/reports/2024 January journal-col (2).xlsx");
    // The second export may replace the first workbook or stand beside it as "(2)". The numbered
    // file is preferred when it exists, since the plain name would then still be the first export,
    // which has no level-2 block.
    const QString path = QFileInfo::exists(out) ? out : output();
    const QJsonObject py = openpyxlRead(path);
    EXPECT_TRUE(pySheet(py, S1)[u"protection"][u"sheet"].toBool());
    EXPECT_TRUE(pySheet(py, RECAP)[u"protection"][u"sheet"].toBool());
    // Accounts rows 9-10, TOTAL 12, the subsidiary row 15, the block two rows below it.
    EXPECT_EQ(pyValue(py, RECAP, "B15"), QStringLiteral("10301010-005"));
    // Each depth has its own pair of debit and credit columns: C and D for level 2, E and F for
    // SL, G and H for GL. The same 500 therefore appears in G20, E21 and C22, and the code gains a
    // dash with each step down, "-005" and then "--A1".
    EXPECT_EQ(pyValue(py, RECAP, "C18"), QStringLiteral("LEVEL 2"));
    EXPECT_EQ(pyValue(py, RECAP, "E18"), QStringLiteral("SL"));
    EXPECT_EQ(pyValue(py, RECAP, "G18"), QStringLiteral("GL"));
    EXPECT_EQ(pyValue(py, RECAP, "D19"), QStringLiteral("CR"));
    EXPECT_EQ(pyValue(py, RECAP, "A20"), QStringLiteral("Account 10301010"));
    EXPECT_EQ(pyValue(py, RECAP, "G20"), QStringLiteral("500.00"));
    EXPECT_EQ(pyValue(py, RECAP, "A21"), QStringLiteral("   Market stalls"));
    EXPECT_EQ(pyValue(py, RECAP, "B21"), QStringLiteral("-005"));
    EXPECT_EQ(pyValue(py, RECAP, "E21"), QStringLiteral("500.00"));
    EXPECT_EQ(pyValue(py, RECAP, "B22"), QStringLiteral("--A1"));
    EXPECT_EQ(pyValue(py, RECAP, "C22"), QStringLiteral("500.00"));
    // The only credit of 500 is the revenue line on 40201010. It has no subsidiary lines, so it
    // follows directly in row 23, in the GL pair.
    EXPECT_EQ(pyValue(py, RECAP, "H23"), QStringLiteral("500.00"));
    EXPECT_TRUE(pySheet(py, RECAP)[u"merges"].toArray().contains(QStringLiteral("C18:D18")));

    // Protection asked for without a password: the sheets stay open and the notice says why.
    request.Password.clear();
    // A missing password is no refusal: the export returns true and reports it through the notice,
    // which exportCOL copies from the workbook object.
    ASSERT_TRUE(exportCOL(request));
    EXPECT_TRUE(notice.contains(QStringLiteral("SheetProtectionPassword")));
}

TEST_F(JournalWorkbookTest, ALayoutFixesItsSheetNumberCellBorderRowsAndProtectedSheets) {
    {
        // The borders go into the test's own copy of the template, the one the export reads. They
        // run from row 40 to row 55 and so lie on both sides of the limit of 50 set below.
        xlsx::Workbook wb = xlsx::Workbook::open(templatePath());
        wb.sheet(S1).setBorder(xlsx::Range::parse(u"B40:N55"), xlsx::BorderIndex::Top,
                               xlsx::LineStyle::Continuous);
        wb.save(templatePath());
    }
    addSimpleCollections(30);
    journals::JournalLayout layout = journals::CashReceiptsLayout();
    layout.SheetNoCell = QStringLiteral("O4");
    // Sheet1 ends in a page total, so the limit of 50 applies to it and not the 43. Row 46 lies
    // between the two, so its erased border tells which limit was used; row 52 lies beyond both.
    layout.PageTotalBordersDownTo = 50;
    layout.GrandTotalBordersDownTo = 43;
    layout.ProtectFullSheets = false; // only the last journal sheet, as the check disbursement journal does
    journals::JournalExport request;
    request.Protect = true;
    request.Password = QStringLiteral("office-secret");
    ASSERT_TRUE(exportCOL(request, layout));
    xlsx::Workbook wb = xlsx::Workbook::open(output());
    EXPECT_EQ(text(wb, S1, "O4"), QStringLiteral("Sheet No. 1"));
    EXPECT_EQ(text(wb, S2, "O4"), QStringLiteral("Sheet No. 2"));
    EXPECT_EQ(text(wb, S2, "M5"), QStringLiteral("Sheet No.")); // the template's own
    EXPECT_FALSE(wb.sheet(S1).isProtected());
    EXPECT_TRUE(wb.sheet(S2).isProtected());
    EXPECT_FALSE(wb.sheet(RECAP).isProtected());
    // Below the page total everything down to row 50 is erased; what lies lower stays.
    EXPECT_TRUE(wb.sheet(S1).border({46, 3}, xlsx::Side::Top).isEmpty());
    EXPECT_EQ(wb.sheet(S1).border({52, 3}, xlsx::Side::Top), QStringLiteral("thin"));
}

// C1 has a subsidiary line for 005 and C2 posts to the same account without one, so the column
// 10301010-005 is tried with both. Neither that subsidiary nor account 99999999 exists at first,
// which the export reports while still succeeding.
TEST_F(JournalWorkbookTest, ASubsidiaryColumnTakesTheSubsidiaryLinesAndTheChecksReport) {
    {
        xlsx::Workbook wb = xlsx::Workbook::open(templatePath());
        xlsx::Worksheet& s = wb.sheet(S1);
        // The template's own "*" stands in column O. The two codes take O and P, so the mark moves
        // on to Q. The two letters in front of a code are not part of the account, and the
        // messages below leave them out.
        s.setText({10, 15}, QStringLiteral("DC10301010-005"));
        s.setText({10, 16}, QStringLiteral("CC99999999"));
        s.setText({10, 17}, QStringLiteral("*"));
        wb.save(templatePath());
    }
    addCollection(QStringLiteral("C1"), QDate(2024, 1, 5),
                  {{"10301010", "500", "0"}, {"40201010", "0", "500"}});
    addSub(QStringLiteral("C1"), 1, QStringLiteral("10301010"), QStringLiteral("005"), QStringLiteral("500"),
           QStringLiteral("0"));
    addCollection(QStringLiteral("C2"), QDate(2024, 1, 6),
                  {{"10301010", "70", "0"}, {"40201010", "0", "70"}});
    ASSERT_TRUE(exportCOL());
    // Each message names the code's place in the template: the user did not type it.
    const QFileInfo file(templatePath());
    const QString where = QStringLiteral("\n\nThe code \"%1\" is in the template \"") + file.dir().dirName() +
                          u'/' + file.fileName() + QStringLiteral("\", column %2 of the code row 10.");
    // The lists are compared in order, and that order does not follow the columns: the account in
    // column P is reported before the subsidiary in column O.
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error),
              (QStringList{QStringLiteral("99999999 is not a valid Account Code.") +
                               where.arg(QStringLiteral("CC99999999"), QStringLiteral("P")),
                           QStringLiteral("10301010-005 is not a valid Account Code.") +
                               where.arg(QStringLiteral("DC10301010-005"), QStringLiteral("O"))}));
    // An ASSERT, because the records are read by index below. They come in date order, C1 of
    // January 5 before C2 of January 6.
    ASSERT_EQ(grid.recordCount(), 2);
    // The 500 goes into the subsidiary's own column only; the empty CAcctCode shows that it is not
    // entered a second time under its account code.
    EXPECT_EQ(grid.record(0).asCurrency(QStringLiteral("DC10301010-005")), Currency::fromPesos(500));
    EXPECT_TRUE(grid.record(0).asString(QStringLiteral("CAcctCode")).isEmpty());
    // Without subsidiary rows the line is placed whole, as the recapitulation counts it.
    EXPECT_TRUE(grid.record(1).asCurrency(QStringLiteral("DC10301010-005")).isZero());
    EXPECT_EQ(grid.record(1).asString(QStringLiteral("CAcctCode")), QStringLiteral("10301010"));
    EXPECT_EQ(grid.record(1).asCurrency(QStringLiteral("CDEBIT")), Currency::fromPesos(70));
    xlsx::Workbook wb = xlsx::Workbook::open(output());
    EXPECT_EQ(text(wb, S1, "O10"), QStringLiteral("500"));
    // The grid keeps the bare code 10301010, while the sheet shows it with dashes.
    EXPECT_EQ(text(wb, S1, "I11"), QStringLiteral("1-03-01-010"));

    // The prompts keep collecting, so the two earlier messages must be cleared before the same
    // template is tried with both codes in the chart.
    prompts.clearShown();
    addSubsidiary(QStringLiteral("10301010"), QStringLiteral("005"), QStringLiteral("Market stalls"),
                  QStringLiteral("01"));
    addAccount(QStringLiteral("99999999"), QStringLiteral("Other"));
    ASSERT_TRUE(exportCOL());
    EXPECT_TRUE(prompts.texts(ui::PromptKind::Error).isEmpty());
}

// A file with known bytes stands at the output path, and it must come through both refusals
// unchanged.
TEST_F(JournalWorkbookTest, AMissingTemplateOrABadTemplateWritesNothing) {
    addSimpleCollections(2);
    QDir().mkpath(program + QStringLiteral("/reports"));
    {
        // The block closes the file, so its bytes are on disk before the export runs.
        QFile old(output());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older export");
    }
    QFile::remove(templatePath());
    EXPECT_FALSE(exportCOL());
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error),
              QStringList{QStringLiteral("Template templates 100/journal-col.xlsx not found")});
    EXPECT_EQ(fileBytes(output()), QByteArray("an older export"));
    EXPECT_TRUE(desktop.opened().isEmpty());

    // A code that names no column of the journal stops the export before anything is written.
    ASSERT_TRUE(QFile::copy(repositoryCOLTemplate(), templatePath()));
    {
        xlsx::Workbook wb = xlsx::Workbook::open(templatePath());
        // {10, 9} is I10, the cell that holds CACCTCODE in the template. An unknown column name
        // refuses the export, unlike an unknown account code, which is only reported.
        wb.sheet(S1).setText({10, 9}, QStringLiteral("PAYORX"));
        wb.save(templatePath());
    }
    prompts.clearShown();
    EXPECT_FALSE(exportCOL());
    ASSERT_EQ(prompts.texts(ui::PromptKind::Error).size(), 1);
    EXPECT_TRUE(prompts.texts(ui::PromptKind::Error)[0].contains(QStringLiteral("\"PAYORX\"")));
    EXPECT_EQ(fileBytes(output()), QByteArray("an older export"));

    // "No Excel": the grid is filled, nothing goes under "reports".
    QFile::remove(templatePath());
    // QFile::copy does not overwrite, so the altered template has to be removed before this line
    // or the copy fails.
    ASSERT_TRUE(QFile::copy(repositoryCOLTemplate(), templatePath()));
    QFile::remove(output());
    journals::JournalExport request;
    request.NoExcel = true;
    // An export without a workbook still counts as a success. The older file is removed
    // beforehand, so an empty folder shows that this run wrote none.
    EXPECT_TRUE(exportCOL(request));
    EXPECT_EQ(grid.recordCount(), 2);
    EXPECT_TRUE(QDir(program + QStringLiteral("/reports")).isEmpty());
}

// "Above" means a greater row number, so further down the sheet. With the code row at 10, both 5
// and 10 are refused, while 33 is accepted and stored without its blanks.
TEST_F(JournalWorkbookTest, LastRowsAreWholeNumbersAboveTheCodeRow) {
    using journals::LastRowToStore;
    EXPECT_THROW(LastRowToStore(QStringLiteral("5"), 10), journals::JournalError);
    EXPECT_THROW(LastRowToStore(QStringLiteral("10"), 10), journals::JournalError);
    EXPECT_THROW(LastRowToStore(QStringLiteral("abc"), 10), journals::JournalError);
    EXPECT_THROW(LastRowToStore(QStringLiteral("0"), 10), journals::JournalError);
    EXPECT_EQ(LastRowToStore(QStringLiteral(" 33 "), 10), QStringLiteral("33"));
    // Zero is refused in the call with two arguments, but with the third argument true it is
    // stored as 30.
    EXPECT_EQ(LastRowToStore(QStringLiteral("0"), 9, true), QStringLiteral("30"));

    // A stored value the export cannot use is refused when read: nothing is written.
    addSimpleCollections(2);
    // The value goes straight into the setting and does not pass LastRowToStore, so the export has
    // to check it for itself.
    setConfig(QStringLiteral("COLLASTLINE"), QStringLiteral("abc"));
    EXPECT_FALSE(exportCOL());
    EXPECT_TRUE(prompts.texts(ui::PromptKind::Error).join(u' ').contains(QStringLiteral("\"abc\"")));
    EXPECT_FALSE(QFileInfo::exists(output()));

    // A usable one pages the sheets: last row 11 holds two rows on Sheet1.
    exec(QStringLiteral("UPDATE CONFIG SET PARAMVALUE = '11' WHERE PARAMNAME = 'COLLASTLINE'"));
    // The two collections fill rows 10 and 11 exactly. A full sheet ends with a page total, so the
    // grand total moves on to Sheet2, directly below the carried row and with no collection
    // between them.
    ASSERT_TRUE(exportCOL());
    xlsx::Workbook wb = xlsx::Workbook::open(output());
    EXPECT_EQ(text(wb, S1, "B12"), QStringLiteral("total brought forward"));
    EXPECT_EQ(text(wb, S2, "B11"), QStringLiteral("GRAND TOTAL"));
}

// The code 10101010 is mapped twice; 10101020, the first one inserted and also the lower, is the
// one used.
TEST_F(JournalWorkbookTest, ConvertRewritesMappedCodesInTheTemplate) {
    exec(QStringLiteral("INSERT INTO CONVERSIONMAP (NGASCODE, RCACODE) VALUES ('10101010', '10101020')"));
    exec(QStringLiteral("INSERT INTO CONVERSIONMAP (NGASCODE, RCACODE) VALUES ('10101010', '10101030')"));
    db::Transaction tr(database());
    tr.start();
    // The result is 1 although two cells change: F10 with its letters in front, and the bare code
    // in F9.
    EXPECT_EQ(journals::ConvertTemplateCodes(tr, templatePath(), 10, 9, 2), 1);
    tr.commit();
    xlsx::Workbook wb = xlsx::Workbook::open(templatePath());
    // Only the digits are replaced, and the letters DC stay. Column G keeps 10102010, which has no
    // mapping, and neither CACCTCODE nor "*" is touched, as they are not account codes.
    EXPECT_EQ(text(wb, S1, "F10"), QStringLiteral("DC10101020"));
    EXPECT_EQ(text(wb, S1, "F9"), QStringLiteral("10101020"));
    EXPECT_EQ(text(wb, S1, "G10"), QStringLiteral("DD10102010"));
    EXPECT_EQ(text(wb, S1, "G9"), QStringLiteral("10102010"));
    EXPECT_EQ(text(wb, S1, "I10"), QStringLiteral("CACCTCODE"));
    EXPECT_EQ(text(wb, S1, "O10"), QStringLiteral("*"));
}

// The fund and enterprise codes are joined without a separator, 100 and 03 to 10003, and become
// part of a path. A code with dots and slashes therefore throws instead of leading to another
// folder, and so does one of 16 characters.
TEST_F(JournalWorkbookTest, TemplateFoldersComeFromCheckedCodes) {
    using journals::TemplateFolderName;
    EXPECT_EQ(TemplateFolderName(QStringLiteral("100"), QStringLiteral("03")),
              QStringLiteral("templates 10003"));
    EXPECT_EQ(TemplateFolderName(QStringLiteral("30001")), QStringLiteral("templates 30001"));
    EXPECT_THROW(TemplateFolderName(QStringLiteral("../1")), journals::JournalError);
    EXPECT_THROW(TemplateFolderName(QStringLiteral("100"), QStringLiteral("../..")), journals::JournalError);
    EXPECT_THROW(TemplateFolderName(QStringLiteral("100"), QStringLiteral("0123456789ABCDEF")),
                 journals::JournalError);
    // The enterprise's folder when it holds the template, the fund's otherwise.
    EXPECT_EQ(journals::ChooseTemplate(QStringLiteral("100"), QStringLiteral("03"),
                                       QStringLiteral("journal-col.xls"))
                  .Folder,
              QStringLiteral("templates 100"));
    // QFile::copy does not create folders, so this one has to exist first. Once it holds the
    // template, the same call gives the enterprise's folder.
    QDir().mkpath(program + QStringLiteral("/templates 10003"));
    QFile::copy(templatePath(), templatePath(QStringLiteral("templates 10003")));
    EXPECT_EQ(journals::ChooseTemplate(QStringLiteral("100"), QStringLiteral("03"),
                                       QStringLiteral("journal-col.xls"))
                  .Folder,
              QStringLiteral("templates 10003"));
}
