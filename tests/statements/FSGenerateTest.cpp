// Generate over a small book: every sheet of the statements workbook filled from one read, the file saved
// once under reports, and each failure one error box with no file written.
#include "statements/FSGenerate.h"
#include "platform/xlsx/Workbook.h"
#include "statements/Comparison.h"
#include "statements/StatementData.h"
#include "tests/platform/xlsx/IndependentReaders.h"
#include "tests/statements/FSBook.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace vantor::test {
namespace {

using namespace statements;

// The result is dereferenced unchecked, so the text has to be a number that parses.
Currency money(const char* text) {
    return *Currency::parse(QString::fromLatin1(text));
}

// Scope and InThousands keep their defaults; a test that needs another value changes its own copy.
StatementRun march(const char* fund = "200") {
    StatementRun r;
    r.Year = 2024;
    r.Month = 3;
    r.FundCode = QString::fromLatin1(fund);
    return r;
}

// The first heading comes out joined with the fund code, as "SPECIAL EDUCATION FUND 200" in A10 of
// the position sheet.
const StatementHeadings kHeadings{QStringLiteral("SPECIAL EDUCATION FUND"),
                                  QStringLiteral("PROVINCE OF SAMPLE"), QStringLiteral("CITY OF SAMPLE")};

class FSGenerateTest : public FSBook {
protected:
    // A caller that passes `used` gets the balances of the run back, with the row lists noted for
    // each account. The step callback is left out here; the one test that needs it calls
    // GenerateStatements directly.
    bool generate(const StatementRun& run = march(), StatementBalances* used = nullptr) {
        return GenerateStatements(nullptr, database(), run, kHeadings, used);
    }
    // Reads the file from disk at each call, so a test that generates twice has to call it again
    // to see the second result.
    xlsx::Workbook output() { return xlsx::Workbook::open(reportFile()); }

    static xlsx::CellValue at(xlsx::Workbook& wb, const char* sheet, const char* cell) {
        return wb.sheet(QString::fromLatin1(sheet)).value(xlsx::CellRef::parse(QString::fromLatin1(cell)));
    }
    // Stays an optional so that a cell without an amount compares unequal to the expected money
    // and fails the check.
    static std::optional<Currency> amount(xlsx::Workbook& wb, const char* sheet, const char* cell) {
        return at(wb, sheet, cell).currency();
    }
    static QString text(xlsx::Workbook& wb, const char* sheet, const char* cell) {
        return at(wb, sheet, cell).text;
    }
    // Not the same as an amount of zero: on the comparison sheet K20 holds 0 while E20 must hold
    // nothing.
    static bool empty(xlsx::Workbook& wb, const char* sheet, const char* cell) {
        return at(wb, sheet, cell).isEmpty();
    }
};

TEST_F(FSGenerateTest, NameAndTemplatePlace) {
    EXPECT_EQ(StatementsOutputName(march()), "2024 March fs.xlsx");
    StatementRun december = march();
    december.Month = 12;
    EXPECT_EQ(StatementsOutputName(december), "2024 December fs.xlsx");
    // Holds only because SetUp has pointed the program folder at the fixture's directory; no
    // template has to exist for the path to be formed.
    EXPECT_EQ(StatementsTemplatePath(), templateFile());
}

// E10 lists two accounts with a semicolon between them, E11 takes a range that also covers the
// contra account 50201011, and E12 has no code and so keeps its placeholder.
TEST_F(FSGenerateTest, MainStatementsFromTheStoredBalances) {
    writeTemplate();
    StatementBalances used;
    ASSERT_TRUE(generate(march(), &used)) << prompts.texts().join("; ").toStdString();
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join("; ").toStdString();
    ASSERT_EQ(desktop.opened(), QStringList{reportFile()});
    xlsx::Workbook wb = output();

    const char* perf = "Financial Performance";
    EXPECT_EQ(amount(wb, perf, "E10"), money("450"));
    EXPECT_EQ(amount(wb, perf, "E11"), money("370")); // 400 less the contra account's 30
    EXPECT_EQ(text(wb, perf, "E12"), "xxx");
    EXPECT_EQ(amount(wb, perf, "E13"), money("650")); // 450 and the starred subsidiary's 200
    EXPECT_EQ(text(wb, perf, "E14"), "JUANA REYES");
    EXPECT_EQ(text(wb, perf, "E9"), "2024");
    EXPECT_EQ(text(wb, perf, "F9"), "2023");
    // The codes are instructions to the run and must not stay in the finished statement. J12 is
    // not in the list because the template never had a code there.
    for (const char* c : {"J10", "J11", "J13", "K13"})
        EXPECT_TRUE(empty(wb, perf, c)) << c;
    EXPECT_EQ(at(wb, perf, "E20").formula, "=SUM(E10:E13)");
    // The run notes the rows in which an account was used: 40201010 stands in the list of row 10
    // and alone in row 13.
    EXPECT_EQ(used.find("40201010")->Income, "10, 13");

    const char* pos = "Financial Position";
    // One account under different marks: the star gives 200, the hash 450, and both together 450.
    // On the Detailed Position sheet the code with both marks gives 200 instead, so the two sheets
    // must not share one reading of it.
    EXPECT_EQ(amount(wb, pos, "E11"), money("200"));
    EXPECT_EQ(amount(wb, pos, "E12"), money("450"));
    EXPECT_EQ(amount(wb, pos, "E13"), money("450"));
    EXPECT_EQ(amount(wb, pos, "E14"), money("1300"));
    EXPECT_EQ(amount(wb, pos, "E16"), money("1500"));
    EXPECT_EQ(amount(wb, pos, "E17"), money("25"));
    EXPECT_EQ(text(wb, pos, "B19"), "Government Equity - March 31, 2024");
    EXPECT_TRUE(empty(wb, pos, "E19"));
    // Row 20 has no code in column J; the subsidiary code in K20 is enough to fill it.
    EXPECT_EQ(amount(wb, pos, "E20"), money("450"));
    // This caption has no space after the comma, unlike the one in B19, and both are compared
    // letter by letter.
    EXPECT_EQ(text(wb, pos, "C5"), "As of March 31,2024");
    EXPECT_EQ(text(wb, pos, "A10"), "SPECIAL EDUCATION FUND 200");

    // The account list carries each account's rows of the three kinds.
    xlsx::Worksheet& list = wb.sheet(QStringLiteral("Sheet1"));
    // Zero stands for "not found", which works because the search starts at row 10. The assertion
    // below stops the test before row 0 could be read.
    int income = 0;
    for (int row = 10; row < 40; ++row)
        if (list.text({row, 7}) == QLatin1String("40201010")) income = row;
    ASSERT_GT(income, 0);
    EXPECT_EQ(list.text({income, 12}), "10, 13");
    // Column 15 carries the rows of Detailed Performance. Row 41 is missing from it because its
    // starred code was not filled.
    EXPECT_EQ(list.text({income, 15}), "15, 40");
}

TEST_F(FSGenerateTest, DetailedSheets) {
    writeTemplate();
    StatementBalances used;
    ASSERT_TRUE(generate(march(), &used));
    xlsx::Workbook wb = output();
    const char* dperf = "Detailed Performance";
    // The minus before the code in J15 turns the sign, so the same 450 appears as -450 here and as
    // 450 in row 40.
    EXPECT_EQ(amount(wb, dperf, "F15"), money("-450"));
    EXPECT_EQ(amount(wb, dperf, "F40"), money("450"));
    // A starred code is not taken up on this sheet: the cell keeps its old text, and the code
    // itself stays in column J.
    EXPECT_EQ(text(wb, dperf, "F41"), "kept");
    EXPECT_EQ(text(wb, dperf, "J41"), "40201010*");
    EXPECT_EQ(used.find("40201010")->DPerf, "15, 40");

    const char* dpos = "Detailed Position";
    EXPECT_EQ(amount(wb, dpos, "F15"), money("200"));
    EXPECT_EQ(amount(wb, dpos, "F16"), money("-80"));
    // Unlike on Detailed Performance, the minus before a code changes nothing here: J16 and J17
    // differ only by it and both give -80.
    EXPECT_EQ(amount(wb, dpos, "F17"), money("-80"));
    // The code in J18 ends in a space and still finds its account.
    EXPECT_EQ(amount(wb, dpos, "F18"), money("1300"));
    xlsx::Worksheet& s = wb.sheet(QString::fromLatin1(dpos));
    // Covers the odd codes too: the lone minus in J19 and the unknown account in J20 must neither
    // stop the run nor remain in the sheet.
    for (int row = 15; row <= 573; ++row)
        EXPECT_TRUE(s.value({row, 10}).isEmpty()) << row;
}

TEST_F(FSGenerateTest, ComparisonOfBudgetAndActualAmounts) {
    writeTemplate();
    ASSERT_TRUE(generate());
    xlsx::Workbook wb = output();
    const char* cmp = "Statement of Comparison";
    EXPECT_EQ(amount(wb, cmp, "E19"), money("1000"));
    EXPECT_EQ(amount(wb, cmp, "G19"), money("1200"));
    // Original less final, 1000 - 1200.
    EXPECT_EQ(amount(wb, cmp, "I19"), money("-200"));
    EXPECT_EQ(amount(wb, cmp, "K19"), money("450"));
    EXPECT_EQ(amount(wb, cmp, "K21"), money("75")); // 40601010 and 40401010
    EXPECT_EQ(wb.sheet(QString::fromLatin1(cmp)).numberFormat(xlsx::CellRef::parse(u"E19")), "#,##0.00");
    // Rows 17 and 18 hold only captions of the template, so a run must write no amounts beside
    // them, not even zeros.
    for (const char* c : {"E17", "G17", "I17", "K17", "E18", "G18", "I18", "K18"})
        EXPECT_TRUE(empty(wb, cmp, c)) << c;
    EXPECT_EQ(text(wb, cmp, "C17"), "   Fines and Penalties");
    EXPECT_EQ(amount(wb, cmp, "K20"), money("0")); // a range with no balance still gets its actual amount
    EXPECT_TRUE(empty(wb, cmp, "E20"));

    xlsx::Worksheet& s = wb.sheet(QString::fromLatin1(cmp));
    // The budget part starts at row 42 and grows downwards: a group, then each centre in bold,
    // then a line for each class that has an amount. Centre 1011 has one such class, so the next
    // centre follows directly in row 45.
    EXPECT_EQ(text(wb, cmp, "B42"), "GENERAL SERVICES");
    EXPECT_TRUE(s.bold(xlsx::CellRef::parse(u"B42")));
    EXPECT_EQ(text(wb, cmp, "C43"), "MAYOR'S OFFICE");
    EXPECT_TRUE(s.bold(xlsx::CellRef::parse(u"C43")));
    EXPECT_EQ(text(wb, cmp, "C44"), "   Maintenance and Other Operating Expenses");
    EXPECT_EQ(amount(wb, cmp, "E44"), money("500"));
    EXPECT_EQ(amount(wb, cmp, "G44"), money("600"));
    EXPECT_EQ(amount(wb, cmp, "I44"), money("-100"));
    EXPECT_EQ(amount(wb, cmp, "K44"), money("300"));
    EXPECT_EQ(amount(wb, cmp, "M44"), money("300"));
    EXPECT_EQ(text(wb, cmp, "C45"), "ACCOUNTING");
    EXPECT_EQ(text(wb, cmp, "C46"), "   Maintenance and Other Operating Expenses");
    // A centre without an appropriation gets empty budget cells, yet its balance is still worked
    // out, as 0 - 100.
    EXPECT_TRUE(empty(wb, cmp, "E46"));
    EXPECT_TRUE(empty(wb, cmp, "G46"));
    EXPECT_TRUE(empty(wb, cmp, "I46"));
    EXPECT_EQ(amount(wb, cmp, "K46"), money("100"));
    EXPECT_EQ(amount(wb, cmp, "M46"), money("-100"));
    // Nothing follows the last class with an amount; classes without one get no line.
    EXPECT_TRUE(empty(wb, cmp, "C47"));
    EXPECT_EQ(at(wb, cmp, "K40").formula, "=SUM(K14:K39)");

    const char* net = "Changes in Net Assets";
    // The same 1500 and 25 as in E16 and E17 of Financial Position, so the two sheets have to
    // agree.
    EXPECT_EQ(amount(wb, net, "D9"), money("1500"));
    EXPECT_EQ(amount(wb, net, "D12"), money("25"));
    EXPECT_EQ(amount(wb, net, "D15"), money("0"));
    EXPECT_EQ(at(wb, net, "D18").formula, "=D9+D12+D15");
}

// Another workstation's writes committed while the workbook is being filled reach none of its sheets: the
// net-assets sums and the comparison read the moment the balances were loaded.
TEST_F(FSGenerateTest, EverySheetSeesOneMoment) {
    writeTemplate();
    QStringList steps;
    const auto meanwhile = [&](const QString& step) {
        steps << step;
        // The writes wait for the step after "Loading balances". By then the run has read its
        // balances, so anything it picks up later would show that it reads a second moment.
        if (step != QLatin1String("Detailed Performance")) return;
        // Would raise D15 from 0 to 150 if the run saw it.
        monthEndRow("200", "01", "30101010", "0", "150.00");
        // Would raise the actual amount of centre 1011 from 300 to 345 if the run saw it.
        exec(QStringLiteral("INSERT INTO JEVCC (JEVNUM, LINENUM, ACCTCODE, CENTERCODE, DEBIT, CREDIT) VALUES "
                            "('200-3', 1, '50201010', '1011', 45, 0)"));
    };
    ASSERT_TRUE(GenerateStatements(nullptr, database(), march(), kHeadings, nullptr, meanwhile));
    // The order is part of the check. Cash Flows and Schedule announce no step of their own.
    EXPECT_EQ(steps, QStringList({"Loading balances", "Detailed Performance", "Detailed Position",
                                  "Financial Performance", "Financial Position", "Sheet1",
                                  "Statement of Comparison", "Changes in Net Assets", "Saving"}));
    xlsx::Workbook wb = output();
    EXPECT_EQ(amount(wb, "Changes in Net Assets", "D15"), money("0"));
    EXPECT_EQ(amount(wb, "Statement of Comparison", "K44"), money("300"));
    // The next run sees them.
    ASSERT_TRUE(generate());
    xlsx::Workbook again = output();
    EXPECT_EQ(amount(again, "Changes in Net Assets", "D15"), money("150"));
    EXPECT_EQ(amount(again, "Statement of Comparison", "K44"), money("345"));
}

// Budgets and charges of the General Fund are kept per unit (and of the trust funds per fund): the
// consolidated fund takes every unit above "00", the proper fund its own unit's; vouchers of other years or
// funds count nowhere.
TEST_F(FSGenerateTest, ComparisonScopesOfTheGeneralFundAndTheTrustFunds) {
    // A budget row's fund code is the fund followed by the unit: 10001 is unit 01 of fund 100 and
    // 10003 its unit 03. The 9 of 2023 must show up in no total.
    exec(QStringLiteral(
        "INSERT INTO ANNUALBUDGET (FUNDCODE, YY, RESPCENTER, ACCTCODE, ORIGINAL, FINAL) VALUES "
        "('10001', 2024, '1011', '50101010', 700, 700)"));
    exec(QStringLiteral(
        "INSERT INTO ANNUALBUDGET (FUNDCODE, YY, RESPCENTER, ACCTCODE, ORIGINAL, FINAL) VALUES "
        "('10003', 2024, '1011', '50101010', 50, 50)"));
    exec(QStringLiteral(
        "INSERT INTO ANNUALBUDGET (FUNDCODE, YY, RESPCENTER, ACCTCODE, ORIGINAL, FINAL) VALUES "
        "('10001', 2023, '1011', '50101010', 9, 9)"));
    // The charges to be counted are 40, 5 and 1; the 7 falls on the last day of the year before.
    // The 1 is dated on the last day of the month and uses another account of the same class, so
    // it tests both edges.
    voucher("100-1", "100", "01", QDate(2024, 2, 1), {}, {{"50101010", "40", "0"}, {"10101010", "0", "40"}});
    voucher("100-2", "100", "03", QDate(2024, 2, 1), {}, {{"50101010", "5", "0"}, {"10101010", "0", "5"}});
    voucher("100-3", "100", "01", QDate(2023, 12, 31), {}, {{"50101010", "7", "0"}, {"10101010", "0", "7"}});
    voucher("100-4", "100", "01", QDate(2024, 3, 31), {}, {{"50104990", "1", "0"}, {"10101010", "0", "1"}});
    for (const char* n : {"100-1", "100-2", "100-3", "100-4"})
        exec(QStringLiteral("INSERT INTO JEVCC (JEVNUM, LINENUM, ACCTCODE, CENTERCODE, DEBIT, CREDIT) "
                            "SELECT JEVNUM, LINENUM, ACCTCODE, '1011', DEBIT, CREDIT FROM JEVD "
                            "WHERE JEVNUM = ? AND LINENUM = 1"),
             {QString::fromLatin1(n)});

    // All trust funds together: each trust fund's budgets and vouchers, never the rows kept for all of them.
    exec(QStringLiteral("INSERT INTO TRUSTFUNDLIST (CODE, NAME) VALUES ('01', 'LIBRARY')"));
    exec(QStringLiteral("INSERT INTO TRUSTFUNDLIST (CODE, NAME) VALUES ('02', 'MARKET')"));
    // Fund code, budget, charge. The large amounts of 30000 would stand out at once in a total:
    // 100 + 20 makes 120, and 1119 would mean that its own row was added.
    const char* trust[][3] = {{"30001", "100", "10"}, {"30002", "20", "2"}, {"30000", "999", "99"}};
    for (const auto& t : trust) {
        exec(QStringLiteral(
                 "INSERT INTO ANNUALBUDGET (FUNDCODE, YY, RESPCENTER, ACCTCODE, ORIGINAL, FINAL) VALUES "
                 "(?, 2024, '1011', '50101010', ?, ?)"),
             {QString::fromLatin1(t[0]), QString::fromLatin1(t[1]), QString::fromLatin1(t[1])});
        // Kept in a variable because the voucher call takes a plain pointer into it and the insert
        // below needs the same number again.
        const QByteArray number = QByteArray(t[0]) + "-1";
        voucher(number.constData(), t[0], "00", QDate(2024, 3, 5), {},
                {{"50101010", t[2], "0"}, {"10101010", "0", t[2]}});
        exec(QStringLiteral("INSERT INTO JEVCC (JEVNUM, LINENUM, ACCTCODE, CENTERCODE, DEBIT, CREDIT) "
                            "VALUES (?, 1, '50101010', '1011', ?, 0)"),
             {QString::fromLatin1(number), QString::fromLatin1(t[2])});
    }

    struct Case {
        const char* fund;
        StatementScope scope;
        const char* original;
        // Consolidated takes 700 + 50 and 40 + 5 + 1; proper takes unit 01 alone, 700 and 40 + 1;
        // the trust funds together give 120 and 10 + 2.
        const char* actual;
    } cases[] = {{"100", StatementScope::Consolidated, "750", "46"},
                 {"100", StatementScope::Proper, "700", "41"},
                 {"30000", StatementScope::None, "120", "12"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fund);
        StatementRun run = march(c.fund);
        run.Scope = c.scope;
        StatementBalances b;
        db::Work w(database(), db::Transaction::Mode::ReadOnlySnapshot);
        // Only the scope code is filled in and no balances are loaded: the budgets and charges
        // checked here do not need them. It has to be set before LoadComparison, which is handed
        // `b`.
        b.EconScopeCode = EconScopeCodeOf(w.tr(), run);
        const ComparisonData d = LoadComparison(w.tr(), b, run);
        w.commit();
        // These two assertions guard the indexing below. Both centres are present even where only
        // 1011 has amounts.
        ASSERT_EQ(d.Groups.size(), 1u);
        ASSERT_EQ(d.Groups[0].Centres.size(), 2u);
        const ComparisonAmounts& ps = d.Groups[0].Centres[0].Classes[0];
        EXPECT_EQ(ps.Original, money(c.original)) << static_cast<int>(c.scope);
        EXPECT_EQ(ps.Actual, money(c.actual)) << static_cast<int>(c.scope);
        EXPECT_FALSE(
            d.Groups[0].Centres[0].Classes[1].any()); // the Special Education Fund's budget is not read
    }
}

// The stored figures are raised to whole thousands so that the scaled results are exact: 2500000
// becomes 2500.
TEST_F(FSGenerateTest, InThousandsScalesEveryAmount) {
    exec(QStringLiteral("UPDATE ANNUALREVENUE SET ORIGINAL = 2500000, FINAL = 3500000"));
    exec(QStringLiteral("UPDATE JEVCC SET DEBIT = 2500000 WHERE CENTERCODE = '1011'"));
    exec(QStringLiteral("UPDATE ANNUALBUDGET SET ORIGINAL = 2000000, FINAL = 3000000"));
    writeTemplate();
    StatementRun run = march();
    run.InThousands = true;
    ASSERT_TRUE(generate(run));
    xlsx::Workbook wb = output();
    const char* cmp = "Statement of Comparison";
    EXPECT_EQ(amount(wb, cmp, "E19"), money("2500"));
    EXPECT_EQ(amount(wb, cmp, "G19"), money("3500"));
    EXPECT_EQ(amount(wb, cmp, "I19"), money("-1000"));
    // The balance is not raised with the rest, and an amount this far below a thousand comes out
    // as 0, not as 0.45.
    EXPECT_EQ(amount(wb, cmp, "K19"), money("0")); // 450 pesos
    EXPECT_EQ(amount(wb, cmp, "E44"), money("2000"));
    EXPECT_EQ(amount(wb, cmp, "G44"), money("3000"));
    EXPECT_EQ(amount(wb, cmp, "I44"), money("-1000"));
    EXPECT_EQ(amount(wb, cmp, "K44"), money("2500"));
    // 3000 - 2500, so the balance agrees with the scaled figures printed beside it.
    EXPECT_EQ(amount(wb, cmp, "M44"), money("500"));
}

// Each failure is one error box; nothing is written, and an output of the same name from before stays. The
// cases run in this order on one book, each arranging its own template.
TEST_F(FSGenerateTest, FailuresWriteNothing) {
    // `arrange` prepares the template or breaks the book just before its run. The first case does
    // nothing, since SetUp makes the templates folder but puts no file in it.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* fund;
        const char* message;
    } cases[] = {
        {"no template", [] {}, "200", "not found"},
        {"a damaged template",
         [&] {
             QFile f(templateFile());
             // A failed assertion here leaves only the lambda, not the test; the loop goes on to
             // the run.
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("not a workbook");
         },
         "200", ""},
        {"a sheet the statements need is missing",
         [&] { writeTemplate(QStringLiteral("Changes in Net Assets")); }, "200", "Changes in Net Assets"},
        {"the loader fails: a trust fund without its subsidiary chart", [&] { writeTemplate(); }, "300ZZ",
         "CHARTSUB300ZZ"},
        {"the actual amounts cannot be read",
         [&] {
             // The template is written whole again so that the missing index is the only cause of
             // failure. The case stands last because the index stays dropped for the rest of the
             // test.
             writeTemplate();
             exec(QStringLiteral("DROP INDEX JEVCC_JEVNUM"));
         },
         "200", "JEVCC_JEVNUM"},
    };
    const QString reports = program + QStringLiteral("/reports");
    QDir().mkpath(reports);
    // The file name holds only month and year, so the run for fund 300ZZ aims at this same file.
    const QString older = reportFile();
    {
        // The inner block closes the file, and so writes its contents out, before the first run
        // starts.
        QFile f(older);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("an earlier output");
    }
    prompts.allowUnanswered();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the boxes of the case before, so that the counts below belong to this run alone.
        prompts.clearShown();
        c.arrange();
        EXPECT_FALSE(generate(march(c.fund)));
        const QStringList errors = prompts.texts(ui::PromptKind::Error);
        // Counts the boxes of every kind; together with the count of errors it rules out a further
        // notice beside the error.
        ASSERT_EQ(prompts.texts().size(), 1) << prompts.texts().join("; ").toStdString();
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].contains(QString::fromLatin1(c.message), Qt::CaseInsensitive))
            << errors[0].toStdString();
        QFile f(older);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "an earlier output");
        // Also catches a partial or temporary file left in the folder under another name.
        EXPECT_EQ(QDir(reports).entryList(QDir::Files), QStringList{QStringLiteral("2024 March fs.xlsx")});
        EXPECT_TRUE(desktop.opened().isEmpty());
    }
}

// A template without the detailed sheets is still filled; the detailed sheets are the only ones skipped.
TEST_F(FSGenerateTest, MissingDetailedSheetsAreSkipped) {
    writeTemplate(QStringLiteral("Detailed Position"));
    ASSERT_TRUE(generate()) << prompts.texts().join("; ").toStdString();
    xlsx::Workbook wb = output();
    // The sheet is left out of the output as well; the run does not add it back.
    EXPECT_EQ(wb.findSheet(QStringLiteral("Detailed Position")), nullptr);
    EXPECT_EQ(amount(wb, "Financial Performance", "E10"), money("450"));
}

// The template the program ships: its nine sheets, the cash-flow captions on their lines, and a run over it
// that keeps its formulas.
TEST_F(FSGenerateTest, ShippedTemplate) {
    const QString shipped = QStringLiteral(VANTOR_PROGRAM_DIR "/templates/fs.xlsx");
    {
        // Opened in a block of its own, so the workbook is let go before the file is copied.
        xlsx::Workbook wb = xlsx::Workbook::open(shipped);
        const QStringList names{"Detailed Performance",
                                "Detailed Position",
                                "Financial Performance",
                                "Financial Position",
                                "Sheet1",
                                "Statement of Comparison",
                                "Changes in Net Assets",
                                "Cash Flows",
                                "Schedule"};
        EXPECT_EQ(wb.sheetNames(), names);
        xlsx::Worksheet& cf = wb.sheet(QStringLiteral("Cash Flows"));
        for (const CashFlowCaption& c : CashFlowCaptions()) {
            QString expected = c.Text;
            // Spaces at the end of a caption are dropped before comparing, because the sheet holds
            // the captions without them; spaces at the front still count.
            while (!expected.isEmpty() && expected.back().isSpace())
                expected.chop(1);
            EXPECT_EQ(cf.text({c.LineNum, 1}), expected) << c.LineNum;
        }
    }
    // QFile::copy does not overwrite, so writeTemplate must not be called earlier in this test.
    // Running on a copy leaves the shipped file as it is.
    ASSERT_TRUE(QFile::copy(shipped, templateFile()));
    ASSERT_TRUE(generate()) << prompts.texts().join("; ").toStdString();
    xlsx::Workbook wb = output();
    const char* pos = "Financial Position";
    // The same book as in the small template, on other rows: 1300, 450 and 200 stood in rows 14,
    // 12 and 11 there.
    EXPECT_EQ(amount(wb, pos, "E13"), money("1300"));
    EXPECT_EQ(amount(wb, pos, "E14"), money("450"));
    EXPECT_EQ(amount(wb, pos, "E15"), money("200"));
    EXPECT_EQ(amount(wb, pos, "E23"), money("-80"));
    EXPECT_EQ(amount(wb, pos, "E36"), money("1500"));
    EXPECT_EQ(amount(wb, pos, "E37"), money("25"));
    EXPECT_EQ(text(wb, pos, "B38"), "Government Equity - March 31, 2024");
    EXPECT_EQ(text(wb, pos, "E44"), "JUANA REYES");
    EXPECT_EQ(at(wb, pos, "E25").formula, "=E19+E24");
    EXPECT_EQ(amount(wb, "Financial Performance", "E13"), money("450"));
    EXPECT_EQ(amount(wb, "Financial Performance", "E21"), money("370"));
    EXPECT_EQ(at(wb, "Cash Flows", "E57").formula, "=E55+E56");
    EXPECT_EQ(text(wb, "Statement of Comparison", "B42"), "GENERAL SERVICES");
    EXPECT_EQ(amount(wb, "Detailed Position", "F18"), money("450"));
}

TEST_F(FSGenerateTest, OutsideReadersOpenTheWorkbook) {
    // Without the outside programs the test is skipped and does not fail, so a pass on such a
    // machine says nothing about them.
    if (const QString missing = missingOutsideReaders(); !missing.isEmpty())
        GTEST_SKIP() << qPrintable(missing);
    writeTemplate();
    ASSERT_TRUE(generate());
    const QJsonObject book = openpyxlRead(reportFile());
    const QJsonObject sheets = book["sheet"].toObject();
    const QJsonObject cmp = sheets["Statement of Comparison"].toObject()["cells"].toObject();
    EXPECT_EQ(cmp["C43"].toObject()["value"].toString(), "MAYOR'S OFFICE");
    EXPECT_EQ(cmp["E44"].toObject()["value"].toDouble(), 500.0);
    // This reader returns the formula as stored, which shows that it was kept; its result is
    // checked through LibreOffice below.
    EXPECT_EQ(cmp["K40"].toObject()["value"].toString(), "=SUM(K14:K39)");
    const QMap<QString, Csv> csv = libreOfficeCsv(reportFile());
    ASSERT_TRUE(csv.contains(QStringLiteral("Statement of Comparison")));
    const Csv& c = csv[QStringLiteral("Statement of Comparison")];
    EXPECT_EQ(csvCell(c, QStringLiteral("E44")).remove(QLatin1Char(',')).trimmed().toDouble(), 500.0);
    // The template's own sum, recalculated: 450 + 0 + 75 of the revenue rows.
    EXPECT_EQ(csvCell(c, QStringLiteral("K40")).remove(QLatin1Char(',')).trimmed().toDouble(), 525.0);
    // SUM passes over the text left in E12, so the total is the three amounts, 1470.
    EXPECT_EQ(csvCell(csv[QStringLiteral("Financial Performance")], QStringLiteral("E20"))
                  .remove(QLatin1Char(','))
                  .trimmed()
                  .toDouble(),
              450.0 + 370.0 + 650.0);
}

} // namespace
} // namespace vantor::test
