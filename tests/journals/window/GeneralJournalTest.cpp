// The general journal: the rows of a voucher in each particulars style, the month's grid with its order,
// filters and decoys, the recapitulation, and the workbook with fixed columns read back by our reader,
// openpyxl and LibreOffice.
#include "journals/GeneralJournal.h"
#include "JournalWorkbookFixture.h"
#include "core/SharedRoutines.h"
#include "journals/JournalTemplates.h"
#include "journals/Recap.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "tests/platform/xlsx/IndependentReaders.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>

using namespace vantor;
using namespace vantor::test;
using journals::GJChoice;
using xlsx::CellRef;

namespace {

// Builds general journal vouchers in a test database, turns them into grid and recapitulation
// tables, and reads the exported workbook back cell by cell. addGJ() and the helpers built on it
// store the vouchers. fill() then produces the tables directly, while exportGJ() lets the workbook
// export produce them through a callback, so a test that exports need not call fill() first. Both
// routes write into the shared members grid and recap. The test of the row styles stands apart and
// needs neither database nor fixture.
const QString S1 = QStringLiteral("Sheet1");
const QString S2 = QStringLiteral("Sheet2");
const QString S3 = QStringLiteral("Sheet3");
const QString RECAP = QStringLiteral("Recap");

// Gives each test its own program folder inside the temporary directory, with one template copied
// into it. Reports are written below that folder, so the installed program's files stay unchanged.
class GeneralJournalTest : public JournalsTest {
protected:
    void SetUp() override {
        JournalsTest::SetUp();
        program = dir.file(QStringLiteral("program"));
        // Just the folder of fund 100 is made. The refusal test depends on fund 200 having none.
        QDir().mkpath(program + QStringLiteral("/templates 100"));
        // Without the template no export can succeed, so a failed copy ends the set-up here and
        // not as a puzzling failure later.
        ASSERT_TRUE(QFile::copy(QStringLiteral(VANTOR_PROGRAM_DIR "/templates 100/journal-gen.xlsx"),
                                program + QStringLiteral("/templates 100/journal-gen.xlsx")));
        xlsx::SpreadsheetApp::setProgramFolder(program);
        // These titles are what the grid shows as particulars in the default style, so the
        // expected rows below repeat them word for word.
        for (const auto& [code, name] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"50201010", "Travelling Expenses - Local"},
                 {"50203010", "Office Supplies Expenses"},
                 {"50299990", "Other Maintenance and Operating Expenses"},
                 {"10301010", "Accounts Receivable"},
                 {"10101010", "Cash - Local Treasury"}})
            addAccount(QString::fromLatin1(code), QString::fromLatin1(name));
        LimitPages = 0;
    }
    // The program folder and LimitPages are shared by the whole process. One test sets LimitPages
    // to 1, and later tests would inherit it without this reset.
    void TearDown() override {
        xlsx::SpreadsheetApp::setProgramFolder({});
        LimitPages = 0;
        JournalsTest::TearDown();
    }

    // The subsidiary table's name follows the fund, as in CHARTSUB100, but the title stays GENERAL
    // FUND whichever fund is asked for.
    static journals::JournalSelection march(const QString& fund = QStringLiteral("100")) {
        journals::JournalSelection s;
        s.Year = 2024;
        s.Month = 3;
        s.FundCode = fund;
        s.FundTitle = QStringLiteral("GENERAL FUND");
        s.SubsidiaryTable = QStringLiteral("CHARTSUB") + fund;
        return s;
    }

    void addGJ(const QString& number, const QDate& date, const QString& particulars,
               std::initializer_list<std::tuple<const char*, const char*, const char*>> lines,
               const QString& type = QStringLiteral("OTH"), const QString& fund = QStringLiteral("100"),
               const QString& table = QStringLiteral("JEVH")) {
        // The voucher's header goes into the table named by the caller. Its lines are added
        // without naming a table.
        addVoucher(number, date, type, fund, QStringLiteral("01"), table);
        // A table name cannot be a bound parameter, so it is put into the statement text, while
        // the particulars and number are bound.
        exec(QStringLiteral("UPDATE %1 SET PARTICULARS = ? WHERE JEVNUM = ?").arg(table),
             {particulars, number});
        // Line numbers start at 1 and follow the order of the list, which is how addSub() can
        // refer to the second line of G1.
        int n = 0;
        for (const auto& [acct, debit, credit] : lines)
            addLine(number, ++n, QString::fromLatin1(acct), QString::fromLatin1(debit),
                    QString::fromLatin1(credit));
    }

    // G1, G2 and the decoys of the month.
    void addMarch() {
        // G1 has the plain shape of one debit and one equal credit of 900.
        addGJ(QStringLiteral("G1"), QDate(2024, 3, 10), QStringLiteral("Liquidation of cash advance"),
              {{"50201010", "900", "0"}, {"10301010", "0", "900"}});
        addSub(QStringLiteral("G1"), 2, QStringLiteral("10301010"), QStringLiteral("005"),
               QStringLiteral("0"), QStringLiteral("900"));
        addSubsidiary(QStringLiteral("10301010"), QStringLiteral("005"), QStringLiteral("Juan Cruz"),
                      QStringLiteral("01"));
        // The lines are stored with the credit first and the positive debit last, so the expected
        // order can't come from storage order. The voucher balances through its negative debit:
        // 200 - 50 = 150.
        addGJ(QStringLiteral("G2"), QDate(2024, 3, 20), QStringLiteral("Adjustment of prior year"),
              {{"10101010", "0", "150"}, {"50299990", "-50", "0"}, {"50203010", "200", "0"}});
        // This and the next three are decoys, each wrong in one respect: journal type, month,
        // fund, or header table. Their particulars all begin with Liquidation, so the wording
        // filter alone would not keep them out.
        addGJ(QStringLiteral("C1"), QDate(2024, 3, 5), QStringLiteral("Liquidation collected"),
              {{"10101010", "70", "0"}}, QStringLiteral("COL"));
        addGJ(QStringLiteral("G3"), QDate(2024, 4, 1), QStringLiteral("Liquidation of April"),
              {{"50201010", "70", "0"}});
        addGJ(QStringLiteral("S1"), QDate(2024, 3, 15), QStringLiteral("Liquidation of SEF"),
              {{"50201010", "70", "0"}}, QStringLiteral("OTH"), QStringLiteral("200"));
        addGJ(QStringLiteral("P1"), QDate(2024, 3, 12), QStringLiteral("Liquidation pending"),
              {{"50201010", "70", "0"}}, QStringLiteral("OTH"), QStringLiteral("100"),
              QStringLiteral("TMPJEVH"));
    }

    // `count` vouchers of one debit line of 10.00 each: two grid rows apiece.
    void addSmallVouchers(int count, const QString& prefix = QStringLiteral("GJ-")) {
        // Numbers are padded to four digits so that they sort as text in counting order. The day
        // is 1 + i % 28, which stays within 1 to 28: voucher 1 falls on March 2, voucher 27 on
        // March 28 and voucher 28 on March 1.
        for (int i = 1; i <= count; ++i)
            addGJ(prefix + QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), QDate(2024, 3, 1 + i % 28),
                  QStringLiteral("Entry %1").arg(i), {{"50201010", "10", "0"}});
    }

    // Fills both tables in one transaction with the same choice, so that the grid and the
    // recapitulation describe the same vouchers.
    void fill(GJChoice choice = GJChoice::All, const QString& style = {}) {
        db::Transaction tr(database());
        tr.start();
        journals::FillGeneralJournal(tr, march(), choice, style, grid);
        journals::BuildGJRecap(tr, march(), choice, recap);
        tr.commit();
    }

    bool exportGJ(journals::JournalExport request = {}) {
        // A year of 0 marks a request without a selection and gets March 2024 of fund 100. A test
        // that wants another fund sets its own selection.
        if (request.Selection.Year == 0) request.Selection = march();
        db::Transaction tr(database());
        journals::JournalWorkbook book(journals::GeneralJournalLayout(), tr);
        // The workbook and the callback share one transaction. The callback ends what was under
        // way and starts anew before filling, then commits. It uses every voucher and the default
        // style, whatever an earlier fill() chose.
        const bool ok = book.Export(request, grid, recap, [&](const journals::JournalColumns&) {
            tr.rollback();
            tr.start();
            journals::FillGeneralJournal(tr, request.Selection, GJChoice::All, {}, grid);
            journals::BuildGJRecap(tr, request.Selection, GJChoice::All, recap);
            tr.commit();
            return true;
        });
        return ok;
    }
    QString output() const { return program + QStringLiteral("/reports/2024 March journal-gen.xlsx"); }

    // The grid as "number|particulars|code|debit|credit" lines.
    QStringList gridRows() const {
        // Amounts go through the currency format, so a separator row, which has a single space as
        // its particulars, reads as "| ||0.00|0.00".
        QStringList out;
        for (int i = 0; i < grid.recordCount(); ++i) {
            const data::Record r = grid.record(i);
            out << QStringList{r.asString(QStringLiteral("JEVNum")),
                               r.asString(QStringLiteral("Particulars")),
                               r.asString(QStringLiteral("AcctCode")),
                               r.asCurrency(QStringLiteral("Debit")).format(),
                               r.asCurrency(QStringLiteral("Credit")).format()}
                       .join(u'|');
        }
        return out;
    }

    QString program;
    data::MemTable grid;
    journals::RecapTables recap;
    xlsx::ScopedDesktopOpener desktop;
};

QString text(xlsx::Workbook& wb, const QString& sheet, const char* cell) {
    return wb.sheet(sheet).text(CellRef::parse(QString::fromLatin1(cell)));
}
// Returns the formula with its equals sign, not the calculated result. The calculated values are
// checked through LibreOffice.
QString formula(xlsx::Workbook& wb, const QString& sheet, const char* cell) {
    return wb.sheet(sheet).value(CellRef::parse(QString::fromLatin1(cell))).formula;
}

} // namespace

TEST(GeneralJournalRows, EachStylePutsTheParticularsWhereItSays) {
    // The credit line is listed first although its line number is 2, so the rows must be reordered
    // to begin with the debit. The line break in the text is a bare newline on purpose, because
    // the rows have to carry CR LF.
    journals::GJVoucher g1{
        QDate(2024, 3, 10),
        QStringLiteral("G1"),
        QStringLiteral("Liquidation of\ncash"),
        {{QStringLiteral("10301010"), QStringLiteral("Accounts Receivable"), {}, Currency::fromPesos(900), 2},
         {QStringLiteral("50201010"), QStringLiteral("Travelling"), Currency::fromPesos(900), {}, 1}}};
    const journals::GJVoucher empty{QDate(2024, 3, 11), QStringLiteral("G9"), QStringLiteral("No lines"), {}};
    struct Case {
        const char* style;
        const journals::GJVoucher* voucher;
        QStringList particulars; // of every row
    };
    // The default style shows account titles. LGU puts the voucher's text on the first row and a
    // single space on the others, and LGUP keeps the titles and adds the text as an indented last
    // row. Spaces around the style name are ignored. A voucher without lines still gives one row
    // under LGU but none in the default style.
    const Case cases[] = {
        {"", &g1, {"Travelling", "Accounts Receivable"}},
        {"  LGU ", &g1, {"Liquidation of\r\ncash", " "}},
        {"LGUP", &g1, {"Travelling", "Accounts Receivable", "  Liquidation of\r\ncash"}},
        {"LGU", &empty, {"No lines"}},
        {"", &empty, {}},
    };
    for (const Case& c : cases) {
        const auto rows = journals::GeneralJournalRows(*c.voucher, QString::fromLatin1(c.style));
        QStringList got;
        for (const auto& r : rows)
            got << r.Particulars;
        EXPECT_EQ(got, c.particulars) << c.style;
        // The empty voucher yields no rows in the default style, and front() on an empty list is
        // not allowed, so the first row is checked for g1 alone.
        if (c.voucher == &g1) {
            EXPECT_EQ(rows.front().AcctCode, QStringLiteral("50201010")) << c.style;
        }
    }
}

TEST_F(GeneralJournalTest, TheMonthsVouchersDebitLinesFirstAndTheNegativeDebitAmongTheRest) {
    addMarch();
    fill();
    // A voucher takes one row for each line and one separator: 3 rows for G1 and 4 for G2. The
    // number stands on the first row alone. In G2 the debit of 200 leads, and the -50.00 stays in
    // the debit column but is placed after the credit.
    EXPECT_EQ(gridRows(), (QStringList{
                              "G1|Travelling Expenses - Local|50201010|900.00|0.00",
                              "|Accounts Receivable|10301010|0.00|900.00",
                              "| ||0.00|0.00",
                              "G2|Office Supplies Expenses|50203010|200.00|0.00",
                              "|Cash - Local Treasury|10101010|0.00|150.00",
                              "|Other Maintenance and Operating Expenses|50299990|-50.00|0.00",
                              "| ||0.00|0.00",
                          }));
    // Like the number, the date is written on a voucher's first row and left empty below it.
    EXPECT_FALSE(grid.record(0).asString(QStringLiteral("Date")).isEmpty());
    EXPECT_TRUE(grid.record(1).asString(QStringLiteral("Date")).isEmpty());

    // The recapitulation counts every line, the negative debit too; no level-2 list.
    QStringList accounts;
    // This table is in account code order, unlike RecapDisp, which is checked at the end of the
    // test.
    for (int i = 0; i < recap.Recap.recordCount(); ++i) {
        const data::Record r = recap.Recap.record(i);
        accounts << r.asString(QStringLiteral("Code")) + u' ' +
                        r.asCurrency(QStringLiteral("Debit")).format() + u' ' +
                        r.asCurrency(QStringLiteral("Credit")).format();
    }
    EXPECT_EQ(accounts, (QStringList{"10101010 0.00 150.00", "10301010 0.00 900.00", "50201010 900.00 0.00",
                                     "50203010 200.00 0.00", "50299990 -50.00 0.00"}));
    // Debits are 900 + 200 - 50 and credits 900 + 150, both 1,050.00. Leaving out the negative
    // debit would give 1,100.00.
    EXPECT_EQ(recap.TotalDebit.format(), QStringLiteral("1,050.00"));
    EXPECT_EQ(recap.TotalCredit.format(), QStringLiteral("1,050.00"));
    ASSERT_EQ(recap.SubsRecap.recordCount(), 1);
    // The account and the subsidiary are joined with a hyphen, and the name comes from the
    // subsidiary list, not from the chart of accounts.
    EXPECT_EQ(recap.SubsRecap.record(0).asString(QStringLiteral("AcctCode")), QStringLiteral("10301010-005"));
    EXPECT_EQ(recap.SubsRecap.record(0).asString(QStringLiteral("Acct")), QStringLiteral("Juan Cruz"));
    EXPECT_EQ(recap.RecapDisp.record(0).asString(QStringLiteral("Acct")),
              QStringLiteral("Travelling Expenses - Local")); // the debit rows first
}

TEST_F(GeneralJournalTest, FiltersKeepTheirVouchersInTheGridAndTheRecap) {
    addMarch();
    const struct {
        GJChoice choice;
        QStringList numbers;
        const char* totalDebit;
    } cases[] = {
        {GJChoice::Liquidation, {"G1"}, "900.00"},
        {GJChoice::Adjustment, {"G2"}, "150.00"},
        {GJChoice::ToTakeUp, {}, "0.00"},
        {GJChoice::Number, {"G1", "G2"}, "1,050.00"},
    };
    for (const auto& c : cases) {
        // The same grid and recap are filled again in each round, so rows or totals left from the
        // round before would show up here. The ToTakeUp case, with no vouchers and 0.00, proves it
        // most plainly.
        fill(c.choice);
        QStringList numbers;
        // Rows without a number are the later lines and separators of a voucher, so skipping them
        // leaves each voucher counted once.
        for (int i = 0; i < grid.recordCount(); ++i)
            if (const QString n = grid.record(i).asString(QStringLiteral("JEVNum")); !n.isEmpty())
                numbers << n;
        EXPECT_EQ(numbers, c.numbers) << journals::GJFilterWord(c.choice).toStdString();
        EXPECT_EQ(recap.TotalDebit.format(), QString::fromLatin1(c.totalDebit));
    }
}

TEST_F(GeneralJournalTest, TheWorkbookPagesFiftyRowsOverThreeSheets) {
    addSmallVouchers(25); // 50 rows
    ASSERT_TRUE(exportGJ());
    xlsx::Workbook wb = xlsx::Workbook::open(output());
    EXPECT_EQ(wb.sheetNames(), (QStringList{S1, S2, S3, RECAP}));
    EXPECT_EQ(text(wb, S1, "A4"), QStringLiteral("March 1-31, 2024"));
    EXPECT_EQ(text(wb, S1, "B5"), QStringLiteral("GENERAL FUND"));
    EXPECT_EQ(text(wb, S1, "G5"), QStringLiteral("Sheet No. 1"));
    EXPECT_EQ(text(wb, S1, "B9"), QStringLiteral("GJ-0001"));
    EXPECT_EQ(text(wb, S1, "D9"), FormatAcctCode(QStringLiteral("50201010")));
    // The first sheet holds 25 journal rows, 9 to 33, and its total stands in row 34.
    EXPECT_EQ(text(wb, S1, "A34"), QStringLiteral("total brought forward"));
    EXPECT_EQ(formula(wb, S1, "F34"), QStringLiteral("=SUM(F9:F33)"));
    EXPECT_EQ(formula(wb, S1, "G34"), QStringLiteral("=SUM(G9:G33)"));
    EXPECT_EQ(text(wb, S2, "G5"), QStringLiteral("Sheet No. 2"));
    // From the second sheet on, row 9 takes the total brought over, which leaves 24 journal rows,
    // 10 to 33. With 25 + 24 = 49 rows placed, the fiftieth goes to the third sheet.
    EXPECT_EQ(text(wb, S2, "A9"), QStringLiteral("total carried forward"));
    EXPECT_EQ(formula(wb, S2, "F9"), QStringLiteral("=Sheet1!F34"));
    EXPECT_EQ(text(wb, S3, "A11"), QStringLiteral("GRAND TOTAL"));
    // Row 9 is the total carried over and row 10 the one remaining journal row, a separator worth
    // 0.00, so the grand total follows in row 11.
    EXPECT_EQ(formula(wb, S3, "F11"), QStringLiteral("=SUM(F9:F10)"));

    const QJsonObject py = openpyxlRead(output());
    EXPECT_EQ(pyValue(py, S1, "A4"), QStringLiteral("March 1-31, 2024"));
    EXPECT_EQ(pyValue(py, S1, "F9"), QStringLiteral("10.00"));
    EXPECT_EQ(pyValue(py, S1, "G9"), QStringLiteral("0.00"));  // written when zero
    EXPECT_EQ(pyValue(py, S1, "F10"), QStringLiteral("0.00")); // the separator row
    EXPECT_EQ(pyValue(py, S3, "A11"), QStringLiteral("GRAND TOTAL"));
    EXPECT_TRUE(pySheet(py, S1)[u"merges"].toArray().contains(QStringLiteral("A34:C34")));

    // The skip comes after the checks that need no outside program, so those have already run.
    if (!missingOutsideReaders().isEmpty()) GTEST_SKIP() << missingOutsideReaders().toStdString();
    const auto csv = libreOfficeCsv(output());
    // LibreOffice calculates the formulas, so this follows the chain of totals across three
    // sheets: 25 vouchers of 10.00 make 250. The recapitulation has to arrive at the same figure
    // by its own sum.
    EXPECT_EQ(csvCell(csv.value(S3), QStringLiteral("F11")), QStringLiteral("250"));
    EXPECT_EQ(csvCell(csv.value(RECAP), QStringLiteral("C11")), QStringLiteral("250"));
}

TEST_F(GeneralJournalTest, AnExactMultipleLeavesTheLastSheetAsCopiedAndLimitPagesFillsTwo) {
    addSmallVouchers(24); // 48 rows: 25 on Sheet1, 23 on Sheet2
    ASSERT_TRUE(exportGJ());
    {
        xlsx::Workbook wb = xlsx::Workbook::open(output());
        // 48 is twice the 24 rows that fit below a carried total, and a third sheet is made
        // although the rows end on the second.
        EXPECT_EQ(wb.sheetNames(), (QStringList{S1, S2, S3, RECAP}));
        // The second sheet has its carried total in row 9 and 23 journal rows in 10 to 32, so the
        // grand total lands in row 33.
        EXPECT_EQ(text(wb, S2, "A33"), QStringLiteral("GRAND TOTAL"));
        // A sheet that received no rows keeps the number it had when it was copied, so it says 1
        // and not 3.
        EXPECT_EQ(text(wb, S3, "G5"), QStringLiteral("Sheet No. 1"));
        EXPECT_TRUE(text(wb, S3, "A9").isEmpty());
    }
    addSmallVouchers(40, QStringLiteral("GK-")); // 128 rows in all: more than two sheets hold
    // The limit is set in the global as well as in the request.
    LimitPages = 1;
    journals::JournalExport request;
    request.LimitPages = true;
    ASSERT_TRUE(exportGJ(request));
    const QString out = program + QStringLiteral("/reports/2024 March journal-gen (2).xlsx");
    // The first export has already taken the plain name. The newer workbook is read under its
    // numbered name if there is one, otherwise under the plain name.
    xlsx::Workbook wb = xlsx::Workbook::open(QFile::exists(out) ? out : output());
    // The two filled sheets hold 25 + 24 = 49 of the 128 rows. The third gets no journal rows,
    // just the carried total in row 9 and the grand total in row 10, which is why the sum covers
    // F9 alone.
    EXPECT_EQ(text(wb, S3, "A9"), QStringLiteral("total carried forward"));
    EXPECT_EQ(text(wb, S3, "A10"), QStringLiteral("GRAND TOTAL"));
    EXPECT_EQ(formula(wb, S3, "F10"), QStringLiteral("=SUM(F9:F9)"));
}

TEST_F(GeneralJournalTest, ProtectionCoversTheJournalSheetsAndTheRecap) {
    addMarch();
    journals::JournalExport request;
    request.Protect = true;
    request.Password = QStringLiteral("office-secret");
    ASSERT_TRUE(exportGJ(request));
    xlsx::Workbook wb = xlsx::Workbook::open(output());
    // The seven grid rows of March fit on the first sheet, so that sheet and the recapitulation
    // are the ones checked.
    EXPECT_TRUE(wb.sheet(S1).isProtected());
    EXPECT_TRUE(wb.sheet(RECAP).isProtected());
    // The recap sheet: accounts from row 9 (debits first), TOTAL summing from row 4, then the subsidiaries.
    EXPECT_EQ(text(wb, RECAP, "A3"), QStringLiteral("March 1-31, 2024"));
    EXPECT_EQ(text(wb, RECAP, "A9"), QStringLiteral("Travelling Expenses - Local"));
    // Five accounts fill rows 9 to 13 and one row stays free, which puts the total in row 15. One
    // account, as in the paging test, puts it in row 11.
    EXPECT_EQ(text(wb, RECAP, "A15"), QStringLiteral("TOTAL"));
    EXPECT_EQ(formula(wb, RECAP, "C15"), QStringLiteral("=SUM(C4:C14)"));
    EXPECT_EQ(text(wb, RECAP, "B17"), QStringLiteral("10301010-005"));
}

TEST_F(GeneralJournalTest, RefusalsWriteNothingUnderReports) {
    addMarch();
    // No Excel: the grid only.
    journals::JournalExport request;
    request.NoExcel = true;
    // Leaving out the workbook counts as success: the callback has still filled the grid with the
    // 3 rows of G1 and the 4 of G2.
    ASSERT_TRUE(exportGJ(request));
    EXPECT_EQ(grid.recordCount(), 7);
    EXPECT_FALSE(QFile::exists(output()));
    // A stored last row of 9 or less.
    setConfig(QStringLiteral("GJLASTLINE"), QStringLiteral("9"));
    // Journal rows begin in row 9, so a last row of 9 leaves no room for a page. The refusal shows
    // one message and returns false.
    EXPECT_FALSE(exportGJ());
    EXPECT_EQ(prompts.texts().size(), 1);
    EXPECT_FALSE(QFile::exists(output()));
    // A fund without its template.
    request = {};
    // The request was reset first, because NoExcel was still set from the first case and would
    // have skipped the workbook.
    request.Selection = march(QStringLiteral("200"));
    EXPECT_FALSE(exportGJ(request));
    ASSERT_EQ(prompts.texts().size(), 2);
    // The last row of 9 is still stored, so a count of messages would not tell which refusal was
    // given. The text has to name the template.
    EXPECT_TRUE(prompts.texts().last().contains(QStringLiteral("journal-gen")))
        << prompts.texts().last().toStdString();
    // The folder may be missing or exist without files. Either will do, as long as no workbook was
    // left behind.
    EXPECT_FALSE(QDir(program + QStringLiteral("/reports")).exists() &&
                 !QDir(program + QStringLiteral("/reports")).isEmpty(QDir::Files));
}
