// The month's statement workbooks on the posted March book: fill marks take their range's amount, the
// schedule compares the month's ends with January's beginnings, and the cash flows are built on the schedule.
#include "legacy/StatementWorkbooks.h"
#include "legacy/LegacyTrialBalance.h"
#include "platform/xlsx/Workbook.h"
#include "tests/legacy/LegacyBook.h"

using namespace vantor;
using namespace vantor::legacy;
using xlsx::CellRef;

namespace {

// Each test puts fill marks and range lists on an empty workbook, runs one statement over it and
// reads the cells back. The amounts come from the stored month rows, so the fixture prepares those
// first.
class StatementWorkbooksTest : public test::LegacyBook {
protected:
    void SetUp() override {
        LegacyBook::SetUp();
        LegacyPostToLedgers(database()).run(march);
        // The trial balance is computed for its side effect: it stores March's end balances in
        // GLSUMMARY, where the statements read them. It needs the posted totals, hence the order.
        ComputeLegacyTrialBalance(database(), march);
        // The year's first month: the beginnings the schedule and the cash at the start compare with.
        for (const auto& [code, debit, credit] : {std::tuple{"101", "4800", "0"},
                                                  {"221", "9000", "0"},
                                                  {"321", "0", "2000"},
                                                  {"401", "0", "12000"}})
            exec(QStringLiteral("INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT,"
                                " BEGINCREDIT, TOTALDEBIT, TOTALCREDIT, ENDDEBIT, ENDCREDIT)"
                                " VALUES ('100', '2005-01-01', ?, '01', ?, ?, 0, 0, ?, ?)"),
                 {QString::fromLatin1(code), QString::fromLatin1(debit), QString::fromLatin1(credit),
                  QString::fromLatin1(debit), QString::fromLatin1(credit)});
    }
    // Adds a March row with just its ends filled in. Rows added this way come after the trial
    // balance of SetUp, so their ends are not recomputed from the zero beginnings and totals.
    void monthRow(const char* fund, const char* code, const char* debit, const char* credit) {
        exec(QStringLiteral("INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT,"
                            " BEGINCREDIT, TOTALDEBIT, TOTALCREDIT, ENDDEBIT, ENDCREDIT)"
                            " VALUES (?, '2005-03-01', ?, '01', 0, 0, 0, 0, ?, ?)"),
             {QString::fromLatin1(fund), QString::fromLatin1(code), QString::fromLatin1(debit),
              QString::fromLatin1(credit)});
    }
    static QString at(xlsx::Worksheet& s, const char* cell) {
        return s.text(CellRef::parse(QString::fromLatin1(cell)));
    }
    // Cells are set as text, so a range such as 431 is stored as the string a template would hold
    // and not as a number.
    static void put(xlsx::Worksheet& s, std::initializer_list<std::pair<const char*, const char*>> cells) {
        for (const auto& [cell, text] : cells)
            s.setText(CellRef::parse(QString::fromLatin1(cell)), QString::fromLatin1(text));
    }
    // A workbook with the statement's sheets, all empty.
    static xlsx::Workbook book(const QStringList& sheets) {
        xlsx::Workbook wb = xlsx::Workbook::create();
        // A new workbook already has one sheet, so the first name renames it and the others are
        // added after it in order.
        wb.sheet(1).setName(sheets.first());
        for (qsizetype i = 1; i < sheets.size(); ++i)
            wb.addSheet(sheets[i]);
        return wb;
    }
    // Returns the message of the run; an empty string means that the statement was filled.
    QString fill(Statement statement, xlsx::Workbook& wb) {
        return StatementWorkbooks(database(), request).run(statement, wb);
    }
    // Declared before the request, which copies it: members are initialized in declaration order.
    const LegacyPeriod march{QStringLiteral("100"), 2005, 3};
    const StatementRequest request{
        march, QStringLiteral("GENERAL FUND"), QStringLiteral("PROVINCE OF X"), {}};
    const QStringList fs{QStringLiteral("Income Statement"), QStringLiteral("Balance Sheet"),
                         QStringLiteral("Schedule"), QStringLiteral("Cash Flows")};
};

TEST_F(StatementWorkbooksTest, GenerateFillsTheStatementsTheScheduleAndTheCashFlows) {
    xlsx::Workbook wb = book(fs);
    xlsx::Worksheet& income = wb.sheet(QStringLiteral("Income Statement"));
    // The mark "xxx" asks for an amount, and column J of the same row lists the accounts. Row 14
    // has two marks for one range, and I15 has a mark in a column this sheet does not fill.
    put(income, {{"F12", "xxx"},
                 {"J12", "431;631"},
                 {"G13", "xxx"},
                 {"J13", "801"},
                 {"F14", "xxx"},
                 {"H14", "xxx"},
                 {"J14", "431"},
                 {"I15", "xxx"},
                 {"J15", "431"}});
    xlsx::Worksheet& balance = wb.sheet(QStringLiteral("Balance Sheet"));
    // The balance sheet keeps its ranges in K instead of J. Row 15 has a mark but no range.
    put(balance, {{"E12", "xxx"},
                  {"K12", "101-113;121"},
                  {"F13", "xxx"},
                  {"K13", "221-229"},
                  {"G14", "xxx"},
                  {"K14", "401"},
                  {"G15", "xxx"}});
    xlsx::Worksheet& flows = wb.sheet(QStringLiteral("Cash Flows"));
    put(flows, {{"I12", "INFLOW"}, {"I13", " OUTFLOW "}, {"I14", "101-113"}, {"I60", "401"}});

    ASSERT_EQ(fill(Statement::Generate, wb), QString());

    EXPECT_EQ(at(income, "A7"), QStringLiteral("For the Period Ended March 2005"));
    EXPECT_EQ(at(income, "A10"), QStringLiteral("GENERAL FUND 100"));
    // 431 and 631 together give 1,000 + 200.
    EXPECT_EQ(at(income, "F12"), QStringLiteral("1200")); // every item added
    EXPECT_EQ(at(income, "G13"), QStringLiteral("600"));  // from "684" on, debit-natural
    EXPECT_EQ(at(income, "F14"), QStringLiteral("1000"));
    EXPECT_EQ(at(income, "H14"), QStringLiteral("xxx")); // its range cell was emptied by the first mark
    EXPECT_EQ(at(income, "I15"), QStringLiteral("xxx")); // outside the block
    for (const char* range : {"J12", "J13", "J14"})
        EXPECT_EQ(at(income, range), QString()) << range;
    EXPECT_EQ(at(income, "J15"), QStringLiteral("431"));

    EXPECT_EQ(at(balance, "A7"), QStringLiteral("As of March 1-31,2005"));
    // 101 to 113 covers 6,200 on 101 and -600 on 110, which makes 5,600.
    EXPECT_EQ(at(balance, "E12"), QStringLiteral("5600")); // the first item only
    // The asset's 10,000 is reduced by the 2,000 of accumulated depreciation on 321, although the
    // range names just 221-229.
    EXPECT_EQ(at(balance, "F13"), QStringLiteral("8000")); // net of the contra range 321-329
    EXPECT_EQ(at(balance, "G14"), QStringLiteral("13000"));
    EXPECT_EQ(at(balance, "G15"), QStringLiteral("xxx")); // no range: the mark stays
    for (const char* range : {"K12", "K13", "K14"})
        EXPECT_EQ(at(balance, range), QString()) << range;

    xlsx::Worksheet& schedule = wb.sheet(QStringLiteral("Schedule"));
    // Each string is one row of the schedule, its cells split by a bar and written as reference,
    // space, text. D is March's end, E is January's beginning and F the difference. 431 has no
    // January row, so it compares with 0. 321 stands at 2,000 in both months and gets no line.
    const QStringList lines = {
        "B3 CASH INFLOW",
        "B5 401|C5 Increase in Account 401|D5 13000|E5 12000|F5 1000",
        "B6 431|C6 Increase in Account 431|D6 1000|E6 0|F6 1000",
        "F7 2000",
        "B10 CASH OUTFLOW",
        "B12 221|C12 Increase in Account 221|D12 10000|E12 9000|F12 1000",
        "F13 1000",
    };
    for (const QString& line : lines)
        for (const QString& cell : line.split(u'|')) {
            // The first word is the cell reference and the rest is its text, which may itself
            // contain spaces, as in "Increase in Account 401".
            const QString ref = cell.section(u' ', 0, 0);
            EXPECT_EQ(schedule.text(CellRef::parse(ref)), cell.section(u' ', 1)) << ref.toStdString();
        }
    // The total row has no code, and nothing follows the outflow total.
    EXPECT_EQ(at(schedule, "B7"), QString());
    EXPECT_EQ(at(schedule, "B14"), QString());

    EXPECT_EQ(at(flows, "A6"), QStringLiteral("As of March 1-31,2005"));
    EXPECT_EQ(at(flows, "A8"), QStringLiteral("GENERAL FUND 100"));
    // These two amounts are the schedule's F7 and F13, so the schedule has to be built before the
    // cash flows are filled.
    EXPECT_EQ(at(flows, "H12"), QStringLiteral("2000"));
    EXPECT_EQ(at(flows, "H13"), QStringLiteral("1000"));
    EXPECT_EQ(at(flows, "H14"), QStringLiteral("5600"));
    for (const char* used : {"I12", "I13", "I14"})
        EXPECT_EQ(at(flows, used), QString()) << used;
    // Row 60 lies outside the filled block, so its range is neither used nor emptied.
    EXPECT_EQ(at(flows, "I60"), QStringLiteral("401"));
    EXPECT_EQ(at(flows, "B51"), QStringLiteral("Cash at the beginning of period as of Jan. 1, 2005"));
    // January's beginning balance of 101. The end of the month would give 6,200 here and March's
    // beginning 5,000, so the figure shows which row is read.
    EXPECT_EQ(at(flows, "H51"), QStringLiteral("4800"));
    EXPECT_EQ(at(flows, "B52"), QStringLiteral("Cash at the end of the period as of Mar. 31, 2005"));
}

TEST_F(StatementWorkbooksTest, RangeItemsFollowTheirSheetsRules) {
    // 121 tells whether items after the first are counted, 684 tests the sign at the edge of the
    // debit-natural codes, and the two extra funds hold amounts that fund 100 does not have.
    monthRow("100", "121", "400", "0");
    monthRow("100", "684", "300", "0");
    monthRow("100P", "101", "777", "0");
    monthRow("100C", "101", "0", "55");
    const QStringList income{QStringLiteral("Statement of Income"), QStringLiteral("Equity"),
                             QStringLiteral("Balance Sheet")};
    const QStringList one{QStringLiteral("Sheet1")};
    struct Case {
        Statement statement;
        QStringList sheets;
        const char* sheet;
        const char* mark; // the fill mark's cell
        const char* range;
        const char* list;
        QString result; // the mark's text after the fill, or the message
    };
    const QString notRange = QStringLiteral("%1: \"10;DROP\" is not an account range list.");
    // The same list gives different amounts by sheet. "101-113;121" is 5,600 where the first item
    // counts and 5,600 + 400 = 6,000 where all do. "221-229" is 8,000 net of 321 or 10,000 without
    // it. 684 is 300 or -300, depending on whether the sheet treats it as debit-natural. The P and
    // C balance sheets read funds 100P and 100C, though the request names 100.
    const std::vector<Case> cases = {
        {Statement::BalanceSheet, one, "Sheet1", "G7", "K7", "101-113;121", QStringLiteral("5600")},
        {Statement::IncomeAndExpenses, income, "Statement of Income", "F7", "J7", "101-113;121",
         QStringLiteral("6000")},
        {Statement::BalanceSheet, one, "Sheet1", "I50", "K50", "221-229", QStringLiteral("8000")},
        {Statement::IncomeAndExpenses, income, "Balance Sheet", "G7", "K7", "221-229",
         QStringLiteral("10000")},
        {Statement::Generate, fs, "Income Statement", "H55", "J55", "684", QStringLiteral("300")},
        {Statement::IncomeAndExpenses, income, "Statement of Income", "H55", "J55", "684",
         QStringLiteral("-300")},
        {Statement::IncomeAndExpenses, income, "Equity", "I12", "J12", " 431 ", QStringLiteral("1000")},
        {Statement::CashFlow, one, "Sheet1", "H42", "J42", "801", QStringLiteral("600")},
        {Statement::BalanceSheetP, one, "Sheet1", "G7", "K7", "101-113", QStringLiteral("777")},
        {Statement::BalanceSheetC, one, "Sheet1", "G7", "K7", "101", QStringLiteral("-55")},
        {Statement::BalanceSheet, one, "Sheet1", "G8", "K8", "10;DROP", notRange.arg(u"Sheet1 K8")},
        {Statement::Generate, fs, "Balance Sheet", "E9", "K9", "10;DROP", notRange.arg(u"Balance Sheet K9")},
        {Statement::BalanceSheet, one, "Sheet1", "G9", "K9", "", QStringLiteral("xxx")},
        {Statement::BalanceSheet, one, "Sheet1", "G6", "K6", "101", QStringLiteral("xxx")}, // above the block
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sheet) + " " + c.list);
        // A fresh workbook for each case, because a fill changes the marks and may empty the range
        // cells.
        xlsx::Workbook wb = book(c.sheets);
        xlsx::Worksheet& s = wb.sheet(QString::fromLatin1(c.sheet));
        put(s, {{c.mark, "xxx"}, {c.range, c.list}});
        const QString message = fill(c.statement, wb);
        // A colon tells a message from a cell text: no expected amount contains one, nor does
        // "xxx". A refused list ends the case here, since there is no amount to compare.
        if (c.result.contains(u':')) {
            EXPECT_EQ(message, c.result);
            continue;
        }
        EXPECT_EQ(message, QString());
        EXPECT_EQ(at(s, c.mark), c.result);
    }
}

TEST_F(StatementWorkbooksTest, BalanceSheetsReadTheirHeadingsAndKeepTheirRangesWhenAsked) {
    setConfig(QStringLiteral("HEADING1"), QStringLiteral("Republic"));
    setConfig(QStringLiteral("HEADING4"), QStringLiteral("Office of the Accountant"));
    // The amount is on fund 100P, so 777 below also confirms which fund this statement reads.
    monthRow("100P", "101", "777", "0");
    xlsx::Workbook wb = book({QStringLiteral("Sheet1")});
    xlsx::Worksheet& s = wb.sheet(1);
    // Two marks share one range cell, the same arrangement as row 14 of the income statement,
    // where the second mark got nothing.
    put(s, {{"G20", "xxx"}, {"H20", "xxx"}, {"K20", "101"}});
    ASSERT_EQ(fill(Statement::BalanceSheetP, wb), QString());
    EXPECT_EQ(at(s, "B1"), QStringLiteral("Republic"));
    EXPECT_EQ(at(s, "B4"), QStringLiteral("Office of the Accountant"));
    EXPECT_EQ(at(s, "A2"), QStringLiteral("PROVINCE OF X"));
    EXPECT_EQ(at(s, "A5"), QStringLiteral("GENERAL FUND"));
    EXPECT_EQ(at(s, "A7"), QStringLiteral("FOR THE MONTH OF MARCH, 2005"));
    // The range cell stays, so both marks of the row take its amount.
    EXPECT_EQ(at(s, "G20"), QStringLiteral("777"));
    EXPECT_EQ(at(s, "H20"), QStringLiteral("777"));
    EXPECT_EQ(at(s, "K20"), QStringLiteral("101"));

    xlsx::Workbook flows = book({QStringLiteral("Sheet1")});
    ASSERT_EQ(fill(Statement::CashFlow, flows), QString());
    // The cash flow heading names the last day of the month, unlike the balance sheet's, which
    // names the month alone.
    EXPECT_EQ(at(flows.sheet(1), "A7"), QStringLiteral("FOR THE PERIOD ENDED MARCH 31, 2005"));

    // A template without one of the statement's sheets writes nothing.
    xlsx::Workbook partial = book({QStringLiteral("Income Statement"), QStringLiteral("Balance Sheet")});
    // Two sheets are missing here, Schedule and Cash Flows; the message names the first of them.
    EXPECT_EQ(fill(Statement::Generate, partial), QStringLiteral("The template has no sheet \"Schedule\"."));
}

// These are plain functions that need no book, so the test runs without the fixture. Generate and
// IncomeAndExpenses share an output name, so for one month both lead to the same file name.
TEST(StatementWorkbookNames, OutputsAndRangeLists) {
    EXPECT_EQ(StatementOutputName(Statement::Generate, 2005, 3), QStringLiteral("2005 March Income.xls"));
    EXPECT_EQ(StatementOutputName(Statement::IncomeAndExpenses, 2005, 3),
              QStringLiteral("2005 March Income.xls"));
    EXPECT_EQ(StatementOutputName(Statement::BalanceSheetP, 2009, 3),
              QStringLiteral("2009 March Balance Sheet P.xls"));
    // A list holds codes or pairs of codes separated by semicolons. A code may have more than
    // three digits, and one trailing semicolon is accepted.
    for (const char* good : {"101", "101-113;121", "221-229", "10101010-10102020;10101010", "101;"})
        EXPECT_TRUE(LooksLikeRangeList(QString::fromLatin1(good))) << good;
    // Each entry breaks one rule: no text at all, letters, a range of three parts, an empty item
    // between semicolons, a space or quote within a code, or a range without its start.
    for (const char* bad : {"", "10;DROP", "101-113-115", "101;;121", "1 01", "101'", "-113", "A101"})
        EXPECT_FALSE(LooksLikeRangeList(QString::fromLatin1(bad))) << bad;
}

} // namespace
