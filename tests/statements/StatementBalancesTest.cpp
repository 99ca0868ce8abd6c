// The statement loaders, subsidiary sums, run dates and the notes workbook, on a small book whose month-end
// rows come from the trial balance itself.
#include "core/TableNames.h"
#include "platform/db/DbError.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "platform/xlsx/Workbook.h"
#include "statements/NotesWorkbook.h"
#include "statements/StatementBalances.h"
#include "statements/StatementData.h"
#include "statements/SubsidiarySums.h"
#include "tests/platform/xlsx/IndependentReaders.h"
#include "tests/statements/StatementBook.h"
#include "tests/support/UnwritableFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace vantor::test {

using namespace statements;

namespace {

// Checks how statement balances are loaded from the books and what is worked out from them:
// subsidiary sums, run dates, rounding to thousands and the notes workbook. Most tests describe a
// run with runOf, load it from the fixture's database and look accounts up by code; the subsidiary
// sums then need only the loaded result. The notes tests add month-end rows of their own and point
// the shared program folder at the test's directory, clearing it afterwards. Expected amounts are
// written as text, which must be a valid number because the parse result is used unchecked.
Currency money(const char* text) {
    return *Currency::parse(QString::fromLatin1(text));
}

// The year is fixed at 2024 and ComparativeMode keeps its default, under which the comparative
// month is the same month of 2023. Tests that want December instead set the mode themselves.
StatementRun runOf(const char* fund, int month = 3, StatementScope scope = StatementScope::None) {
    StatementRun r;
    r.Year = 2024;
    r.Month = month;
    r.FundCode = QString::fromLatin1(fund);
    r.Scope = scope;
    return r;
}

} // namespace

class StatementBalancesTest : public StatementBook {
protected:
    StatementBalances load(const StatementRun& run) { return LoadStatementBalances(database(), run); }
};

TEST_F(StatementBalancesTest, MarchBalancesOfAccountsSubsidiariesAndLevelTwo) {
    // The settings must be stored before the load that reads them. The blanks around the name are
    // there to show that they are trimmed.
    exec("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('ACCOUNTANT', ' JUAN DELA CRUZ ')");
    exec("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('CashCutoffCode', '10102999')");
    const StatementBalances b = load(runOf("200"));
    EXPECT_EQ(b.AccountantName, "JUAN DELA CRUZ");
    EXPECT_EQ(b.CashCutoffCode, "10102999");
    EXPECT_EQ(b.EconScopeCode, "00");
    EXPECT_TRUE(b.UnknownCodes.isEmpty());

    const StatementAccount* cash = b.find("10101010");
    ASSERT_TRUE(cash);
    // The opening 1,000 and a net 300 of movements give 1,300, shown on the debit side with
    // nothing on the credit side.
    EXPECT_EQ(cash->Debit, money("1300"));
    EXPECT_EQ(cash->Credit, Currency());
    EXPECT_EQ(cash->BeginDebit, money("1000")); // its credit side is null: counted as nothing
    EXPECT_EQ(cash->PrevDebit, Currency());     // not December

    const StatementAccount* ar = b.find("10301010");
    ASSERT_TRUE(ar);
    EXPECT_EQ(ar->Debit, money("650"));
    EXPECT_EQ(ar->SLTag, "*");
    // The sizes are asserted, not just expected, because the lines below index into the lists. The
    // amounts nest: 450 + 200 make the account's 650, and the second-level entry 01 holds 250 of
    // the 450.
    ASSERT_EQ(ar->SL.size(), 2u);
    EXPECT_EQ(ar->SL[0].SubAcctCode, "001");
    EXPECT_EQ(ar->SL[0].Debit, money("450"));
    EXPECT_EQ(ar->SL[1].Debit, money("200")); // the closing voucher stays out
    ASSERT_EQ(ar->SL[0].S2.size(), 1u);
    EXPECT_EQ(ar->SL[0].S2[0].S2Code, "01");
    EXPECT_EQ(ar->SL[0].S2[0].Debit, money("250"));

    const StatementAccount* fees = b.find("40201010");
    ASSERT_TRUE(fees);
    EXPECT_EQ(fees->Credit, money("450"));
    EXPECT_EQ(fees->Debit, Currency());
    EXPECT_EQ(b.find("30101010")->BeginCredit, money("1500"));
    // A summary account has no amounts of its own, but it is still found, with zeros. Callers can
    // therefore tell it from a code that is not in the result.
    const StatementAccount* summary = b.find("101");
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->Debit, Currency());
    EXPECT_EQ(summary->BeginDebit, Currency());
}

TEST_F(StatementBalancesTest, SubsidiarySumsOverTheLoadedBalances) {
    const StatementBalances b = load(runOf("200"));
    struct Case {
        const char* acct;
        const char* marker;
        const char* expected;
    };
    // The two markers split an account's balance between them: 200 + 450 = 650 for the
    // receivables. Cash has nothing under "*", so "#" gets its whole 1,300.
    for (const Case& c : {Case{"10301010", "*", "200"}, Case{"10301010", "#", "450"},
                          Case{"10101010", "*", "0"}, Case{"10101010", "#", "1300"}})
        EXPECT_EQ(SubsidiaryGroupSum(*b.find(c.acct), c.marker), money(c.expected)) << c.acct << c.marker;

    struct Expr {
        const char* text;
        const char* expected;
    };
    // An entry is an account and a subsidiary code. A ">" after it takes that subsidiary and those
    // after it, a "<" that one and those before it, so "001>" gives 450 + 200 = 650 and "001<"
    // gives 450. Entries joined by semicolons are added and blanks around them are ignored. Codes
    // that are not found count as zero, and so does an empty text.
    for (const Expr& e : {Expr{"10301010:001", "450"}, Expr{"10301010:001>", "650"}, Expr{"10301010:002>", "200"},
                          Expr{"10301010:001<", "450"}, Expr{"", "0"}, Expr{" 10301010:001 ; 10301010:002 ", "650"},
                          Expr{"10301010:999", "0"}, Expr{"99999999:001", "0"}})
        EXPECT_EQ(SubsidiaryExpressionSum(b, e.text), money(e.expected)) << e.text;
    // An entry without a colon, or with nothing after it, is malformed and throws; it must not
    // pass as a zero, as an unknown code does.
    EXPECT_THROW(SubsidiaryExpressionSum(b, "10301010"), SubsidiaryExpressionError);
    EXPECT_THROW(SubsidiaryExpressionSum(b, "10301010:"), SubsidiaryExpressionError);
}

TEST(StatementRunTest, DatesThousandsAndComparativeMode) {
    StatementRun r = runOf("200", 6);
    EXPECT_EQ(r.StatementMonth(), QDate(2024, 6, 1));
    EXPECT_EQ(r.StatementEnd(), QDate(2024, 6, 30));
    EXPECT_EQ(r.ComparativeMonth(), QDate(2023, 6, 1));
    EXPECT_EQ(r.ComparativeEnd(), QDate(2023, 6, 30));
    r.ComparativeMode = QStringLiteral("Y");
    // Mode "Y" compares with the end of the year before, so June 2024 is set against December 2023
    // instead of June 2023.
    EXPECT_EQ(r.ComparativeMonth(), QDate(2023, 12, 1));
    EXPECT_EQ(r.ComparativeEnd(), QDate(2023, 12, 31));
    r.ComparativeMode = QStringLiteral("n"); // only exactly "N" looks a year back
    EXPECT_EQ(r.ComparativeEnd(), QDate(2023, 12, 31));
    // 2024 is a leap year, so the month's end has to come from the calendar and not from a fixed
    // 28.
    EXPECT_EQ(runOf("200", 2).StatementEnd(), QDate(2024, 2, 29));

    struct Case {
        const char* amount;
        int thousands;
    };
    r.InThousands = true;
    // Exact halves go to the even thousand: 2,500 becomes 2 while 3,500 becomes 4, and negative
    // amounts mirror this. One centavo over the half, 2,500.01, already rounds up to 3.
    for (const Case& c : {Case{"2500", 2}, Case{"3500", 4}, Case{"-2500", -2}, Case{"-3500", -4},
                          Case{"2500.01", 3}, Case{"1499.99", 1}, Case{"0.01", 0}})
        EXPECT_EQ(ScaleForRun(r, money(c.amount)), Currency::fromPesos(c.thousands)) << c.amount;
    r.InThousands = false;
    // With the switch off the amount comes back unchanged, centavos included.
    EXPECT_EQ(ScaleForRun(r, money("2500.55")), money("2500.55"));
}

TEST_F(StatementBalancesTest, ComparativeSubsidiaryMovementsFollowTheMode) {
    // The voucher of September 2023 lies between the two possible comparative ends, June 30 and
    // December 31, so the mode decides whether it counts.
    voucher("200-2023", "200", "00", QDate(2023, 9, 1), {}, {{"10301010", "40", "0", "001"}, {"40201010", "0", "40"}});
    exec("INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT, BEGINDEBIT)"
         " VALUES ('200', '2023-01-01', '10301010', '001', '00', 10)");
    StatementRun june = runOf("200", 6);
    // Up to June 30, 2023 there is only the opening 10. With mode "Y" the period runs to December
    // 31 and takes in the 40 debited in September: 10 + 40 = 50.
    EXPECT_EQ(load(june).find("10301010")->SL[0].PrDebit, money("10"));
    june.ComparativeMode = QStringLiteral("Y");
    EXPECT_EQ(load(june).find("10301010")->SL[0].PrDebit, money("50"));
}

TEST_F(StatementBalancesTest, DecemberComparativesAndAllTrustFundsTogether) {
    // Two trust funds with 70 each, loaded together as 30000, must give 140. The 9 opened below in
    // fund 400 is there to show that other funds stay out.
    for (const char* fund : {"30001", "30002"}) {
        opening(fund, "00", "10101010", "70.00", "0");
        opening(fund, "00", "30101010", "0", "70.00");
    }
    opening("400", "00", "10101010", "9.00", "0");
    // The month-end rows are worked out from the openings, so this call has to come after them and
    // before the load.
    storeMonthEnd("30000", 3);
    const StatementBalances b = load(runOf("30000"));
    EXPECT_EQ(b.find("10101010")->Debit, money("140"));
    EXPECT_EQ(b.find("10101010")->BeginDebit, money("140"));
    EXPECT_EQ(b.find("30101010")->Credit, money("140"));
    EXPECT_TRUE(b.find("10301010")->SL.empty()); // no subsidiary chart for all trust funds together

    // December reads the year before: the comparative month-end rows and the openings.
    opening("200", "00", "10101010", "800.00", "0", QDate(2023, 1, 1));
    // Month-end rows are dated the first day of their month, so December 2023 is stored under
    // December 1. It fills PrevDebit, while the opening of January 1, 2023 fills PrevBeginDebit.
    monthEndRow("200", "00", "10101010", "900", "0", QDate(2023, 12, 1));
    const StatementBalances dec = load(runOf("200", 12));
    EXPECT_EQ(dec.find("10101010")->PrevDebit, money("900"));
    EXPECT_EQ(dec.find("10101010")->PrevBeginDebit, money("800"));
}

TEST_F(StatementBalancesTest, GeneralFundScopesAndUnknownCodes) {
    // The consolidated scope adds the units: 500 + 120 = 620. If the row of unit 00 were added as
    // well, the result would be 1,619.
    monthEndRow("100", "01", "10101010", "500", "0");
    monthEndRow("100", "03", "10101010", "120", "0");
    monthEndRow("100", "00", "10101010", "999", "0"); // the consolidated rows never add again
    // Two codes the chart does not have, one in each unit. They are reported together in code
    // order, although the higher one belongs to the first unit, and they do not stop the load.
    monthEndRow("100", "01", "99999999", "5", "0");
    monthEndRow("100", "03", "88888888", "5", "0");
    // One subsidiary for each unit, so the size and the code of the SL list show which units a
    // scope lets through: both when consolidated, only P1 for unit 01.
    exec("INSERT INTO CHARTSUB100 (ACCTCODE, SUBACCTCODE, ACCTNAME, ECONUNIT) VALUES ('10301010', 'P1', 'PROPER', '01')");
    exec("INSERT INTO CHARTSUB100 (ACCTCODE, SUBACCTCODE, ACCTNAME, ECONUNIT) VALUES ('10301010', 'M1', 'MARKET', '03')");

    const StatementBalances all = load(runOf("100", 3, StatementScope::Consolidated));
    EXPECT_EQ(all.find("10101010")->Debit, money("620"));
    EXPECT_EQ(all.find("10301010")->SL.size(), 2u); // units 01 and 03
    EXPECT_EQ(all.UnknownCodes, (QStringList{"88888888", "99999999"}));
    EXPECT_EQ(all.find("20101010")->Credit, Currency()); // the rest still loaded

    const StatementBalances proper = load(runOf("100", 3, StatementScope::Proper));
    EXPECT_EQ(proper.EconScopeCode, "01");
    EXPECT_EQ(proper.find("10101010")->Debit, money("500"));
    ASSERT_EQ(proper.find("10301010")->SL.size(), 1u);
    EXPECT_EQ(proper.find("10301010")->SL[0].SubAcctCode, "P1");

    // This scope needs the name of a unit as well; the load turns MARKET into its code, 03, and
    // reads only that unit's rows.
    StatementRun market = runOf("100", 3, StatementScope::Enterprise);
    market.EconUnitName = QStringLiteral("MARKET");
    const StatementBalances m = load(market);
    EXPECT_EQ(m.EconScopeCode, "03");
    EXPECT_EQ(m.find("10101010")->Debit, money("120"));
}

TEST_F(StatementBalancesTest, AMissingSubsidiaryChartFailsTheLoad) {
    // The fund code becomes part of a table name. "300ZZ" makes a well-formed name for a table
    // that does not exist, so the database reports the error; a code with a quote and a blank is
    // refused as a name.
    EXPECT_THROW(load(runOf("300ZZ")), db::DbError);
    EXPECT_THROW(load(runOf("300'; --")), InvalidTableName);
}

TEST(StatementDataTest, BuiltInListsAndCodes) {
    EXPECT_EQ(StripDashesAndBlanks("1-01-01-010"), "10101010");
    // Only dashes and blanks go, wherever they stand; letters stay and keep their case.
    EXPECT_EQ(StripDashesAndBlanks(" 1 01-a "), "101a");
    EXPECT_EQ(CashFlowLineCodes().size(), 269);
    struct Case {
        const char* code;
        int in, out;
    };
    // A zero means the code has no line on that side: 50201010 has only an outgoing line and
    // 10101010 has neither. The last case is close to 10705140 but gets nothing, so a nearby code
    // is not enough for a match.
    for (const Case& c : {Case{"40102050", 11, 23}, Case{"10201030", 31, 37}, Case{"10705140", 29, 36},
                          Case{"50201010", 0, 19}, Case{"10101010", 0, 0}, Case{"10705150", 0, 0}}) {
        const CashFlowLines l = CashFlowLinesOf(c.code);
        EXPECT_EQ(l.InLine, c.in) << c.code;
        EXPECT_EQ(l.OutLine, c.out) << c.code;
    }
    const QList<CashFlowCaption>& captions = CashFlowCaptions();
    ASSERT_EQ(captions.size(), 49);
    EXPECT_EQ(captions.front().LineNum, 9);
    EXPECT_EQ(captions.back().LineNum, 57);
    // The leading blanks and the closing tab are part of the caption, so trimming the list would
    // change what these comparisons see.
    EXPECT_EQ(captions[2].Text, "     Collection from taxpayers\t");
    EXPECT_EQ(captions[22].Text, "     Proceeds from Sale of Non-Current Investments"); // line 31, no tab
    EXPECT_EQ(captions[21].Text, "            Equipment\t");
    EXPECT_EQ(RevenueRowMap().size(), 26);
    EXPECT_EQ(RevenueRowMap()[7].Ranges, "40601010;40401010");
}

// ---- Notes
// ---------------------------------------------------------------------------------------------------

class NotesWorkbookTest : public StatementBook {
protected:
    // The rows give each fund group its own amount: 500 + 120 for the general fund, 70 twice for
    // the trust funds and 9 for fund 400. The 140 under 30000 repeats the two trust funds, so it
    // must not be counted on top of them. The row of March 2023 feeds only the previous year's
    // total.
    void SetUp() override {
        StatementBook::SetUp();
        exec("INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL) VALUES ('10404010', 'Office Supplies', 'D', 8)");
        monthEndRow("100", "01", "10101010", "500", "0");
        monthEndRow("100", "03", "10101010", "120", "0");
        monthEndRow("100", "01", "10404010", "0", "25");
        for (const char* fund : {"30001", "30002"}) monthEndRow(fund, "00", "10101010", "70", "0");
        monthEndRow("400", "00", "10101010", "9", "0");
        monthEndRow("30000", "00", "10101010", "140", "0");
        monthEndRow("200", "00", "10101010", "1000", "0", QDate(2023, 3, 1));
        xlsx::SpreadsheetApp::setProgramFolder(dir.path());
    }
    void TearDown() override {
        // The program folder is shared by the whole process and would otherwise still name this
        // test's directory in the tests that follow.
        xlsx::SpreadsheetApp::setProgramFolder({});
        StatementBook::TearDown();
    }
    // Kept out of SetUp because one test first needs the template to be missing. A failed ASSERT
    // in here returns from this helper only; the calling test goes on.
    void copyTemplate() {
        QDir(dir.path()).mkpath("templates");
        ASSERT_TRUE(QFile::copy(QStringLiteral(VANTOR_PROGRAM_DIR "/templates/notes fs.xlsx"),
                                dir.file("templates/notes fs.xlsx")));
    }
    QString output() const { return dir.file("reports/2024 March notes fs.xlsx"); }
    xlsx::ScopedDesktopOpener desktop;
};

TEST_F(NotesWorkbookTest, EveryFundGroupAndTheTotal) {
    const NotesBalances b = LoadNotesBalances(database(), 2024, 3);
    const NotesAmounts cash = b.Accounts.value("10101010");
    EXPECT_EQ(cash.GeneralFund, money("620"));
    EXPECT_EQ(cash.SpecialEducationFund, money("1300"));
    // 70 + 70 + 9 = 149. Counting the combined 30000 row besides the single trust funds would give
    // 289.
    EXPECT_EQ(cash.OtherFunds, money("149"));
    // 620 + 1,300 + 149 = 2,069, the three fund groups together.
    EXPECT_EQ(cash.Total, money("2069"));
    EXPECT_EQ(cash.PreviousTotal, money("1000"));
    // The account's only row is a credit of 25, and the notes carry debit less credit, hence the
    // minus sign.
    EXPECT_EQ(b.Accounts.value("10404010").Total, money("-25"));
    EXPECT_EQ(b.Accounts.value("101").Total, Currency());

    // Filled into a small workbook of our own: unknown codes and rows outside the read range stay as they are.
    xlsx::Workbook book = xlsx::Workbook::create();
    xlsx::Worksheet& d = book.sheet(1);
    d.setName("detailed");
    xlsx::Worksheet& c = book.addSheet("comparative");
    // Column 13 holds the codes. In this sheet rows 2 and 421 lie outside the range that is read,
    // so they stay empty although their code is known; row 3 is filled. The unknown 77777777 in
    // row 5 is passed over, and "YYYY" has no meaning here, unlike in the comparative sheet.
    for (const auto& [row, code] : std::vector<std::pair<int, const char*>>{
             {2, "10101010"}, {3, "10101010"}, {4, "101"}, {5, "77777777"}, {6, "YYYY"}, {421, "10101010"}})
        d.setText({row, 13}, code);
    // In the comparative sheet row 2 is inside the range and row 1 is not. "YYYY" asks for the two
    // years, 2024 and 2023, in the columns where other rows take amounts.
    c.setText({2, 13}, "YYYY");
    c.setText({3, 13}, "10101010");
    c.setText({1, 13}, "10101010");
    FillNotesWorkbook(book, b);
    // Column 2 takes the total, and columns 6, 8 and 10 take the general, special education and
    // other funds.
    EXPECT_EQ(d.value({3, 2}).currency(), money("2069"));
    EXPECT_EQ(d.value({3, 6}).currency(), money("620"));
    EXPECT_EQ(d.value({3, 8}).currency(), money("1300"));
    EXPECT_EQ(d.value({3, 10}).currency(), money("149"));
    EXPECT_EQ(d.value({4, 2}).currency(), Currency());
    EXPECT_TRUE(d.value({2, 2}).isEmpty());
    EXPECT_TRUE(d.value({5, 2}).isEmpty());
    EXPECT_TRUE(d.value({6, 2}).isEmpty());
    EXPECT_TRUE(d.value({421, 2}).isEmpty());
    EXPECT_EQ(c.value({2, 2}).number(), 2024.0);
    EXPECT_EQ(c.value({2, 4}).number(), 2023.0);
    EXPECT_EQ(c.value({3, 2}).currency(), money("2069"));
    EXPECT_EQ(c.value({3, 4}).currency(), money("1000"));
    EXPECT_TRUE(c.value({1, 2}).isEmpty());
}

TEST_F(NotesWorkbookTest, TheShippedTemplateFilledAndReadBack) {
    // This call comes before the template is copied: it must return false and show just one
    // message. The message list keeps growing afterwards, so later checks look at its last entry.
    EXPECT_FALSE(WriteNotesWorkbook(nullptr, database(), 2024, 3));
    EXPECT_EQ(prompts.texts(), QStringList{"template not found."});
    copyTemplate();
    ASSERT_TRUE(WriteNotesWorkbook(nullptr, database(), 2024, 3));
    EXPECT_EQ(prompts.texts().last(), "done");
    EXPECT_EQ(desktop.opened(), QStringList{output()});

    xlsx::Workbook wb = xlsx::Workbook::open(output());
    xlsx::Worksheet& d = wb.sheet("detailed");
    EXPECT_EQ(d.text({3, 13}), "10101010");
    EXPECT_EQ(d.value({3, 2}).currency(), money("2069"));
    // The only amount of -25 in the books belongs to 10404010, so this also checks that the
    // shipped template's row for that code is found.
    EXPECT_EQ(d.value({9, 2}).currency(), money("-25"));
    xlsx::Worksheet& c = wb.sheet("comparative");
    EXPECT_EQ(c.text({2, 13}), "YYYY");
    EXPECT_EQ(c.value({2, 2}).number(), 2024.0);

    const QString missing = missingOutsideReaders();
    // Missing outside readers leave out only this block. Skipping the whole test would also lose
    // the check of the locked folder below.
    if (missing.isEmpty()) {
        const QJsonObject book = openpyxlRead(output());
        const QJsonObject cells = book["sheet"]["detailed"]["cells"].toObject();
        EXPECT_EQ(cells["J3"].toObject()["value"].toDouble(), 149.0);
        EXPECT_EQ(cells["F3"].toObject()["value"].toDouble(), 620.0);
        const QMap<QString, Csv> csv = libreOfficeCsv(output());
        EXPECT_TRUE(csvCell(csv.value("detailed"), "B3").contains("2069")) << csvCell(csv.value("detailed"), "B3").toStdString();
    }

    // A reports folder that refuses the file: a message naming it.
    QFile::remove(output());
    // The earlier output is removed while the folder still allows it. Were it left there, the last
    // check could not show that the refused export wrote no file.
    UnwritableFolder locked(dir.file("reports"));
    if (!locked.ok()) GTEST_SKIP() << "cannot make a folder refuse files here";
    // Messages from the earlier calls are still in the list, so the count taken here proves that
    // the failed export added one of its own.
    const int before = prompts.texts().size();
    EXPECT_FALSE(WriteNotesWorkbook(nullptr, database(), 2024, 3));
    ASSERT_GT(prompts.texts().size(), before);
    EXPECT_TRUE(prompts.texts().last().contains("2024 March notes fs")) << prompts.texts().last().toStdString();
    EXPECT_FALSE(QFile::exists(output()));
}

} // namespace vantor::test
