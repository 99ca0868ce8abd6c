// Generate of the earlier statements: the rules of each sheet on balances given in memory, then whole runs
// on a small book — the figures, the file, the comparative month, all trust funds together, and runs that
// fail and leave nothing behind.
#include "statements/OldStatements.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "platform/xlsx/Workbook.h"
#include "tests/platform/xlsx/IndependentReaders.h"
#include "tests/statements/OldChartBook.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace vantor::test {

using namespace statements;
using xlsx::CellRef;

namespace {

// The fill finds its sheets by these exact names, so the capitals and the all-lower-case equity
// title matter; a name that differs ends in the error tested in AMissingSheetIsNamed.
const QString kISD = QStringLiteral("Income Statement Detailed");
const QString kEquity = QStringLiteral("statement of government equity");
const QString kISC = QStringLiteral("Income Statement Condensed");
const QString kBSD = QStringLiteral("Balance Sheet Detailed");
const QString kBSC = QStringLiteral("Balance Sheet Condensed");
// Balances are keyed by the first day of their month, not the month-end; the comparative month is
// the same month one year back, as OldStatementRun::of derives it.
const QDate kDecember(2017, 12, 1);
const QDate kDecemberBefore(2016, 12, 1);

// The text must be a valid amount, since the parse result is dereferenced without a check.
Currency money(const char* text) {
    return *Currency::parse(QString::fromLatin1(text));
}

DebitCredit dc(const char* debit, const char* credit) {
    return DebitCredit{money(debit), money(credit)};
}

// The dates come from OldStatementRun::of, as in a real run, while the accountant's name and the
// normal balance of 684 are set by hand because the sheet tests have no database. With "C" account
// 684 counts as credit less debit, with "D" as debit less credit.
OldStatementRun december(bool detailed = false, const char* dc684 = "C") {
    OldStatementChoice c;
    c.Year = 2017;
    c.Month = 12;
    c.FundCode = QStringLiteral("200");
    c.FundCaption = QStringLiteral("SPECIAL EDUCATION FUND");
    c.Detailed = detailed;
    OldStatementRun run = OldStatementRun::of(c);
    run.AccountantName = QStringLiteral("MARIA SANTOS");
    run.NormalBalance684 = QString::fromLatin1(dc684);
    return run;
}

// A new workbook already has its first sheet, so that one is renamed and four are added. All five
// are needed even when a test looks at one, because the fill covers every statement in one pass
// and refuses a workbook without one of them.
xlsx::Workbook fiveSheets() {
    xlsx::Workbook wb = xlsx::Workbook::create();
    wb.sheet(1).setName(kISD);
    for (const QString& name : {kEquity, kISC, kBSD, kBSC})
        wb.addSheet(name);
    return wb;
}

// The cell's amount, or nullopt when it holds no number (a marker kept).
std::optional<Currency> amount(xlsx::Workbook& wb, const QString& sheet, const char* cell) {
    return wb.sheet(sheet).value(CellRef::parse(QString::fromLatin1(cell))).currency();
}

// A cleared cell reads as empty text, which compares equal to QString(); the tests use this to
// show that an account list was removed.
QString text(xlsx::Workbook& wb, const QString& sheet, const char* cell) {
    return wb.sheet(sheet).text(CellRef::parse(QString::fromLatin1(cell)));
}

void put(xlsx::Workbook& wb, const QString& sheet, const char* cell, const QString& value) {
    wb.sheet(sheet).setText(CellRef::parse(QString::fromLatin1(cell)), value);
}

} // namespace

// ---- The rules of the sheets
// -------------------------------------------------------------------------------------

TEST(OldStatementSheets, IncomeStatementSidesByCode) {
    // Every account a credit of 1,000.00 in both months (or debits where given), so a debit-normal item
    // shows -1,000.00 and a credit-normal one 1,000.00.
    OldChartBalances b;
    // "3", "300" and "31" are separate accounts, and a single item picks only its exact code. With
    // 1,000.00 credited to each, the sign alone tells which side was used: for "3;31" the sum is
    // -1,000.00 + 1,000.00 = 0.
    for (const char* code : {"3", "300", "31", "684", "685"}) {
        b.addMonthEnd(kDecember, QString::fromLatin1(code), dc("0", "1000"));
        b.addMonthEnd(kDecemberBefore, QString::fromLatin1(code), dc("0", "1000"));
    }
    // Each debit is a different power of ten, so a sum shows which accounts went into it:
    // "101-105;110" gives 1 + 10 + 100 = 111, and taking in 111 by mistake would give 1,111.
    b.addMonthEnd(kDecember, QStringLiteral("101"), dc("1", "0"));
    b.addMonthEnd(kDecember, QStringLiteral("105"), dc("10", "0"));
    b.addMonthEnd(kDecember, QStringLiteral("110"), dc("100", "0"));
    b.addMonthEnd(kDecember, QStringLiteral("111"), dc("1000", "0"));
    struct Case {
        const char* list;
        const char* dc684;
        const char* current;
        const char* comparative;
    } cases[] = {
        {"3", "C", "-1000", "-1000"},                                  // "3" sorts below "300": debit-normal
        {"300", "C", "1000", "1000"},     {"31", "C", "1000", "1000"}, // "31" above "300": credit-normal
        {"684", "C", "1000", "-1000"}, // by its normal balance; an expense in the comparative
        {"684", "D", "-1000", "-1000"},   {"685", "C", "-1000", "-1000"},
        {"101-105;110", "C", "111", "0"}, // both items
        {"3;31", "C", "0", "0"},          // each item with its own side
        {"110;", "C", "100", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        // Each case needs a new workbook, because the fill replaces the marker and clears the list
        // that the next case would rely on.
        xlsx::Workbook wb = fiveSheets();
        // The "xxx" marks the cell to fill and the list in column J of the same row says with
        // which accounts. Only F carries a marker here, yet the comparative still arrives in G.
        put(wb, kISD, "F9", QStringLiteral("xxx"));
        put(wb, kISD, "J9", QString::fromLatin1(c.list));
        FillOldStatementSheets(wb, b, december(false, c.dc684));
        EXPECT_EQ(amount(wb, kISD, "F9"), money(c.current));
        // A month without balances gives 0, not a blank: 101, 105 and 110 are booked only in
        // December 2017, so their comparative is 0.
        EXPECT_EQ(amount(wb, kISD, "G9"), money(c.comparative));
        EXPECT_EQ(text(wb, kISD, "J9"), QString()); // the list does not stay in the copy
        // The years are written as numbers, so they can be read back as amounts.
        EXPECT_EQ(amount(wb, kISD, "F7"), money("2017"));
        EXPECT_EQ(amount(wb, kISD, "G7"), money("2016"));
    }
}

TEST(OldStatementSheets, BalanceSheetTakesTheFirstItemAndNetsTheContraRange) {
    // The contra code of a "2" account starts with "3", so 221-229 is netted with 321-329:
    // 50,000.00 - 10,000.00 = 40,000.00 this year and 50,000.00 - 5,000.00 = 45,000.00 the year
    // before. A detailed run leaves both at 50,000.00. The 100.00 on 110 would turn 11 into 111 if
    // the second item of the first list were read.
    OldChartBalances b;
    b.addMonthEnd(kDecember, QStringLiteral("101"), dc("1", "0"));
    b.addMonthEnd(kDecember, QStringLiteral("105"), dc("10", "0"));
    b.addMonthEnd(kDecember, QStringLiteral("110"), dc("100", "0"));
    b.addMonthEnd(kDecember, QStringLiteral("221"), dc("50000", "0"));
    b.addMonthEnd(kDecember, QStringLiteral("321"), dc("0", "10000"));
    b.addMonthEnd(kDecemberBefore, QStringLiteral("221"), dc("50000", "0"));
    b.addMonthEnd(kDecemberBefore, QStringLiteral("321"), dc("0", "5000"));
    b.addMonthEnd(kDecember, QStringLiteral("401"), dc("0", "700"));
    struct Case {
        const char* list;
        bool detailed;
        const char* current;
        const char* comparative;
    } cases[] = {
        {"101-105;110", false, "11", "0"},    // only the range 101 to 105
        {"221-229", false, "40000", "45000"}, // netted with 321 to 329
        {"221-229", true, "50000", "50000"},
        {" 401 ", false, "700", "0"}, // trimmed; credit-normal from "300" below "700"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        xlsx::Workbook wb = fiveSheets();
        put(wb, kBSD, "F10", QStringLiteral("xxx"));
        put(wb, kBSD, "K10", QString::fromLatin1(c.list));
        put(wb, kBSC, "E10", QStringLiteral("xxx"));
        // The condensed sheet gets the list without its blanks, so in the " 401 " case only the
        // detailed sheet has to trim.
        put(wb, kBSC, "K10", QString::fromLatin1(c.list).trimmed());
        FillOldStatementSheets(wb, b, december(c.detailed));
        EXPECT_EQ(amount(wb, kBSD, "F10"), money(c.current));
        EXPECT_EQ(amount(wb, kBSD, "G10"), money(c.comparative));
        // The years stand in row 8 on this sheet, one row lower than on the detailed income
        // statement.
        EXPECT_EQ(amount(wb, kBSD, "F8"), money("2017"));
        EXPECT_EQ(amount(wb, kBSD, "G8"), money("2016"));
        EXPECT_EQ(text(wb, kBSD, "K10"), QString());
    }
}

// Unlike the detailed balance sheet, these sheets add up every item: "101-105;110" gives 1 + 100 =
// 101, where the detailed rule would stop at 1. The range 560-699 mixes two accounts, 4,000.00 -
// 200.00 = 3,800.00.
TEST(OldStatementSheets, CondensedSheetsTakeTheWholeList) {
    OldChartBalances b;
    b.addMonthEnd(kDecember, QStringLiteral("101"), dc("1", "0"));
    b.addMonthEnd(kDecember, QStringLiteral("110"), dc("100", "0"));
    b.addMonthEnd(kDecember, QStringLiteral("221"), dc("50000", "0"));
    b.addMonthEnd(kDecember, QStringLiteral("321"), dc("0", "10000"));
    b.addMonthEnd(kDecember, QStringLiteral("560"), dc("0", "4000"));
    // A negative credit makes the side of 684 visible: credit less debit gives -200, debit less
    // credit gives 0 - (-200) = 200. The condensed income statement shows -200 in both cases.
    b.addMonthEnd(kDecember, QStringLiteral("684"), dc("0", "-200"));
    b.addMonthEnd(kDecember, QStringLiteral("721"), dc("1500", "0"));
    b.addMonthEnd(kDecemberBefore, QStringLiteral("560"), dc("0", "3000"));
    struct Case {
        const char* list;
        const char* dc684;
        bool detailed;
        const char* balance; // "Balance Sheet Condensed"
        const char* income;  // "Income Statement Condensed", this year
        const char* comparative;
    } cases[] = {
        {"101-105;110", "C", false, "101", "101", "0"},
        {"221-229", "C", false, "40000", "50000", "0"}, // the balance sheet nets, the income statement not
        {"221-229", "C", true, "50000", "50000", "0"},
        {"560-699", "C", false, "3800", "3800", "3000"},
        {"684", "C", false, "-200", "-200", "0"},
        {"684", "D", false, "200", "-200", "0"}, // the balance sheet follows 684's own side
        {"701-799", "C", false, "1500", "1500", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        xlsx::Workbook wb = fiveSheets();
        put(wb, kISC, "G12", QStringLiteral("xxx"));
        put(wb, kISC, "J12", QString::fromLatin1(c.list));
        put(wb, kBSC, "G12", QStringLiteral("xxx"));
        put(wb, kBSC, "K12", QString::fromLatin1(c.list));
        FillOldStatementSheets(wb, b, december(c.detailed, c.dc684));
        EXPECT_EQ(amount(wb, kBSC, "G12"), money(c.balance));
        EXPECT_EQ(amount(wb, kISC, "G12"), money(c.income));
        EXPECT_EQ(amount(wb, kISC, "H12"), money(c.comparative));
        // An empty optional means that H12 holds no number at all, which is stricter than a check
        // for 0.
        EXPECT_FALSE(amount(wb, kBSC, "H12")); // the condensed balance sheet has no comparative
    }
}

// Two neighbouring rows with the same list form a pair: the first takes a positive amount, the
// second a negative one turned positive. A zero belongs to neither, so both keep their marker.
TEST(OldStatementSheets, SignRowsShowTheAmountOnceBySign) {
    struct Case {
        const char* debit;
        bool firstShown;
        bool secondShown;
    } cases[] = {{"500", true, false}, {"-500", false, true}, {"0", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.debit);
        OldChartBalances b;
        b.addMonthEnd(kDecember, QStringLiteral("201"), dc(c.debit, "0"));
        b.addMonthEnd(kDecemberBefore, QStringLiteral("201"), dc("-7", "0"));
        xlsx::Workbook wb = fiveSheets();
        for (const char* row : {"10", "11"}) {
            // The byte array that joins column and row is a temporary; it lives until the end of
            // the whole call, so the pointer from constData() is valid while put() reads it.
            put(wb, kBSD, QByteArray("F").append(row).constData(), QStringLiteral("xxx"));
            put(wb, kBSD, QByteArray("K").append(row).constData(), QStringLiteral("201-210;684"));
        }
        FillOldStatementSheets(wb, b, december());
        if (c.firstShown)
            EXPECT_EQ(amount(wb, kBSD, "F10"), money("500"));
        else
            EXPECT_EQ(text(wb, kBSD, "F10"), "xxx");
        if (c.secondShown)
            EXPECT_EQ(amount(wb, kBSD, "F11"), money("500")); // the deficit as a positive amount
        else
            EXPECT_EQ(text(wb, kBSD, "F11"), "xxx");
        EXPECT_EQ(amount(wb, kBSD, "G10"), money("-7")); // both comparatives, with their sign
        EXPECT_EQ(amount(wb, kBSD, "G11"), money("-7"));
    }
}

// Covers what the fill writes besides amounts: the fixed title cells of each sheet, the
// accountant's name and the equity caption. The cells marked as outside show that a marker counts
// only in certain columns of its sheet.
TEST(OldStatementSheets, TitlesAndMarkers) {
    // HeadingLine1 is a global that the fill prints in A1, so a change made here would carry over
    // into later tests unless it is put back.
    HeadingLine1 = QStringLiteral("PROVINCE OF LAGUNA");
    OldChartBalances b;
    b.addMonthEnd(kDecember, QStringLiteral("101"), dc("5", "0"));
    xlsx::Workbook wb = fiveSheets();
    put(wb, kISD, "F9", QStringLiteral("xxx")); // no list: the marker stays
    put(wb, kISD, "I9", QStringLiteral("xxx")); // outside the marker columns
    put(wb, kISD, "J9", QString());
    // The name marker is written in two spellings, here and in E30 of the condensed balance sheet;
    // both must be replaced, so the match ignores case.
    put(wb, kISD, "G20", QStringLiteral("AccountantName"));
    // This marker is cleared where it stands, and the caption with the month-end goes into column
    // B of the same row.
    put(wb, kBSD, "H24", QStringLiteral("<ending>"));
    put(wb, kBSC, "E30", QStringLiteral("ACCOUNTANTNAME"));
    put(wb, kBSC, "D30", QStringLiteral("ACCOUNTANTNAME")); // outside: stays
    FillOldStatementSheets(wb, b, december());

    EXPECT_EQ(text(wb, kISD, "A1"), "PROVINCE OF LAGUNA");
    EXPECT_EQ(text(wb, kISD, "A4"), "For the Period Ended December 31, 2017");
    EXPECT_EQ(text(wb, kISD, "A5"), "With Comparative Figures for CY 2016");
    EXPECT_EQ(text(wb, kEquity, "A11"), "As of December 31, 2017");
    EXPECT_EQ(text(wb, kISC, "A7"), "For the Period Ended December 31, 2017");
    EXPECT_EQ(text(wb, kISC, "A8"), "With Comparative Figures for CY 2016");
    // The balance sheets write the date without a blank after the comma, unlike the equity sheet's
    // "December 31, 2017"; the expected texts keep that difference.
    EXPECT_EQ(text(wb, kBSD, "A4"), "As of December 31,2017");
    EXPECT_EQ(text(wb, kBSC, "A7"), "As of December 31,2017");
    // The line is the fund's caption followed by its code, both taken from the choice.
    EXPECT_EQ(text(wb, kBSC, "A10"), "SPECIAL EDUCATION FUND 200");
    EXPECT_EQ(text(wb, kISD, "F9"), "xxx");
    EXPECT_EQ(text(wb, kISD, "I9"), "xxx");
    EXPECT_EQ(text(wb, kISD, "G20"), "MARIA SANTOS");
    EXPECT_EQ(text(wb, kBSD, "H24"), "");
    EXPECT_EQ(text(wb, kBSD, "B24"), "Government Equity - December 31, 2017");
    EXPECT_EQ(text(wb, kBSC, "E30"), "MARIA SANTOS");
    EXPECT_EQ(text(wb, kBSC, "D30"), "ACCOUNTANTNAME");
    // The checks above are EXPECT and not ASSERT, so a failed one does not leave the test before
    // this value is restored.
    HeadingLine1 = QStringLiteral("#");
}

// The codes can be missing as a whole item (";101", "201;;211"), as a lower bound ("-105") or as
// an upper bound ("101-"). Each must stop the fill with the sheet and the row of the list, so that
// the user can find the cell in the template.
TEST(OldStatementSheets, AListWithAnEmptyCodeNamesItsRow) {
    struct Case {
        QString sheet;
        const char* marker;
        const char* listCell;
        const char* list;
        const char* place;
    } cases[] = {
        {kBSD, "F12", "K12", ";101", "Row 12 of \"Balance Sheet Detailed\""},
        {kBSD, "F12", "K12", "-105", "Row 12 of \"Balance Sheet Detailed\""},
        {kBSC, "E13", "K13", ";101", "Row 13 of \"Balance Sheet Condensed\""},
        {kBSC, "E13", "K13", "201;;211", "Row 13 of \"Balance Sheet Condensed\""},
        {kISD, "F9", "J9", "101;;105", "Row 9 of \"Income Statement Detailed\""},
        {kISC, "H20", "J20", "101-", "Row 20 of \"Income Statement Condensed\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        xlsx::Workbook wb = fiveSheets();
        put(wb, c.sheet, c.marker, QStringLiteral("xxx"));
        put(wb, c.sheet, c.listCell, QString::fromLatin1(c.list));
        try {
            // Empty balances are enough, since the error must come from the list itself and not
            // from any figure.
            FillOldStatementSheets(wb, OldChartBalances(), december());
            ADD_FAILURE() << "no error";
        } catch (const OldStatementError& e) {
            // Only the start of the message is compared; the wording after the place is left open.
            EXPECT_TRUE(e.message().startsWith(QString::fromLatin1(c.place))) << e.message().toStdString();
        }
    }
}

TEST(OldStatementSheets, AMissingSheetIsNamed) {
    xlsx::Workbook wb = fiveSheets();
    // The equity sheet has no marker in this workbook, yet its absence alone must stop the fill.
    wb.deleteSheet(wb.sheet(kEquity));
    try {
        FillOldStatementSheets(wb, OldChartBalances(), december());
        ADD_FAILURE() << "no error";
    } catch (const OldStatementError& e) {
        EXPECT_EQ(e.message(), "The template has no sheet \"statement of government equity\".");
    }
}

TEST(OldStatementSheets, OutputName) {
    EXPECT_EQ(OldStatementsOutputName(2017, 12), "2017 December Income.xlsx");
    EXPECT_EQ(OldStatementsOutputName(2016, 1), "2016 January Income.xlsx");
    // The fields are year, month, fund code, caption and detailed. January is the month in which
    // the comparative month and the start of the previous year are the same day, 1 January 2016.
    const OldStatementRun january = OldStatementRun::of({2017, 1, "200", "", false});
    EXPECT_EQ(january.MonthEnd, QDate(2017, 1, 31));
    EXPECT_EQ(january.ComparativeMonth, QDate(2016, 1, 1));
    EXPECT_EQ(january.PreviousYearStart, QDate(2016, 1, 1));
}

// ---- Whole runs on the book
// --------------------------------------------------------------------------------------

class OldStatementsRun : public OldChartBook {
protected:
    // Generate for the choice; the output's path, empty after a message.
    QString generate(OldStatementChoice c, const OldStatementsFollowUp& followUp = {}) {
        // Each call has its own transaction, which ends with this scope. The follow-up receives
        // the same one, so its writes stand or fall with the run.
        db::Transaction tr(database());
        return GenerateOldStatements(nullptr, tr, c, accountant, followUp);
    }
    // The defaults are the run most tests need: December 2017, fund 200, not detailed. The braces
    // fill the choice by position, so the order must match its fields.
    static OldStatementChoice choice(int year = 2017, int month = 12, bool detailed = false,
                                     const char* fund = "200") {
        return {year, month, QString::fromLatin1(fund), QStringLiteral("SPECIAL EDUCATION FUND"), detailed};
    }
    xlsx::Workbook written(const QString& path) { return xlsx::Workbook::open(path); }

    // Takes the place of the desktop while the test runs and records each path that would have
    // been opened.
    xlsx::ScopedDesktopOpener desktop;
    // Passed into the run, which leaves the accountant's name in it; it starts empty in each test.
    QString accountant;
};

TEST_F(OldStatementsRun, DecemberFromTheStoredMonthEnds) {
    std::optional<OldStatementRun> handed;
    bool inTransaction = false;
    const QString path =
        generate(choice(), [&](db::Transaction& tr, xlsx::Workbook& wb, const OldStatementRun& run) {
            // The run is copied because the checks come after generate() has returned, when the
            // reference is no longer valid.
            handed = run;
            // The follow-up must come while the transaction is still open and the workbook still
            // holds the "Cash Flows" sheet it may want to fill.
            inTransaction = tr.active() && wb.findSheet(QStringLiteral("Cash Flows")) != nullptr;
        });
    ASSERT_EQ(path, output());
    EXPECT_TRUE(prompts.texts(ui::PromptKind::Error).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(program + QStringLiteral("/templates 200/fs.xlsx"))); // copied from 100
    EXPECT_EQ(desktop.opened(), QStringList{path});
    EXPECT_EQ(accountant, "MARIA SANTOS");
    // Without the ASSERT a follow-up that was never called would make the next checks read an
    // empty optional.
    ASSERT_TRUE(handed);
    EXPECT_TRUE(inTransaction);
    EXPECT_EQ(handed->CashAcctCode, "101");
    EXPECT_EQ(handed->MdsAcctCode, "111");
    EXPECT_EQ(handed->NormalBalance684, "C");
    EXPECT_EQ(handed->ComparativeMonth, QDate(2016, 12, 1));

    // The figures are read from the saved file and not from the workbook in memory, so saving is
    // tested too.
    xlsx::Workbook wb = written(path);
    struct Expect {
        const QString& sheet;
        const char* cell;
        const char* value;
    } expected[] = {
        {kISD, "F7", "2017"},   {kISD, "G7", "2016"},   {kISD, "F10", "4000"},  {kISD, "G10", "3000"}, // 560
        {kISD, "F11", "-200"},  {kISD, "G11", "0"},    // 684, credit-normal, debited
        {kISD, "F15", "1500"},  {kISD, "G15", "1000"}, // 721
        {kISC, "F11", "3800"},  {kISC, "G11", "3000"},  {kISC, "F12", "1500"},  {kISC, "G12", "1000"},
        {kBSD, "F10", "14300"}, {kBSD, "G10", "12000"}, // 101, 105, 110
        {kBSD, "F12", "40000"}, {kBSD, "G12", "45000"}, // 221 less 321
        {kBSD, "F20", "52000"}, {kBSD, "G20", "55000"}, // 501 at the start of each year
        {kBSD, "F21", "0"},     {kBSD, "G21", "0"},     {kBSD, "F22", "2300"},  {kBSD, "G22", "2000"},
        {kBSD, "G23", "2000"},  {kBSC, "E13", "14300"}, {kBSC, "E15", "40000"}, {kBSC, "E19", "54300"},
    };
    // The figures hang together: income of 3,800.00 less 1,500.00 gives the 2,300.00 in F22, and
    // 3,000.00 less 1,000.00 the 2,000.00 in G22. Rows 22 and 23 are a sign pair, so the
    // comparative stands in both. In E19, 54,300.00 is 14,300.00 + 40,000.00.
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.sheet.toStdString() + " " + e.cell);
        EXPECT_EQ(amount(wb, e.sheet, e.cell), money(e.value));
    }
    EXPECT_EQ(text(wb, kBSD, "F23"), "xxx"); // no deficit
    EXPECT_EQ(text(wb, kISD, "F25"), "MARIA SANTOS");
    EXPECT_EQ(text(wb, kBSD, "B24"), "Government Equity - December 31, 2017");
    EXPECT_EQ(text(wb, kBSC, "A10"), "SPECIAL EDUCATION FUND 200");

    // "Detailed" ticked: no netting.
    ASSERT_EQ(generate(choice(2017, 12, true)), output());
    // The second run writes to the same path, so the file is opened again; the assignment inside
    // the call gives amount() the new workbook.
    EXPECT_EQ(amount(wb = written(output()), kBSD, "F12"), money("50000"));
}

TEST_F(OldStatementsRun, TheEquityPairSplitsTheYearsChange) {
    // Equity grew by 2,000.00 during the year: the first row shows the opening, the second the change.
    monthEndRow("200", kDecember, "501", "0", "54000");
    ASSERT_EQ(generate(choice()), output());
    xlsx::Workbook wb = written(output());
    // The month-end 54,000.00 is split into the opening 52,000.00 and the rest, 2,000.00. In the
    // unchanged book both are equal, which is why F21 is 0 in the December test.
    EXPECT_EQ(amount(wb, kBSD, "F20"), money("52000"));
    EXPECT_EQ(amount(wb, kBSD, "F21"), money("2000"));
}

TEST_F(OldStatementsRun, AllTrustFundsTakeTheirOwnMonthEndsAndEachTrustFundsOpenings) {
    monthEndRow("30000", kDecember, "501", "0", "7000");
    monthEndRow("30000", kDecember, "101", "7000", "0");
    monthEndRow("300AB", kDecember, "101", "999", "0"); // a trust fund's own month-end: not added again
    opening("501", "0", "3000", 2017, "300AB");
    opening("501", "0", "2000", 2017, "300CD");
    opening("501", "0", "1", 2017, "400"); // another fund
    // Fund 30000 stands for all trust funds. Month-ends come from its own rows, so F10 is 7,000.00
    // and not 7,999.00, but openings are summed over the single trust funds: 3,000.00 + 2,000.00 =
    // 5,000.00, without the 1.00 of fund 400. The change is 7,000.00 - 5,000.00 = 2,000.00.
    ASSERT_EQ(generate(choice(2017, 12, false, "30000")), output());
    xlsx::Workbook wb = written(output());
    EXPECT_EQ(amount(wb, kBSD, "F10"), money("7000"));
    EXPECT_EQ(amount(wb, kBSD, "F20"), money("5000"));
    EXPECT_EQ(amount(wb, kBSD, "F21"), money("2000"));
    EXPECT_EQ(text(wb, kBSC, "A10"), "SPECIAL EDUCATION FUND 30000");
}

TEST_F(OldStatementsRun, AFailingStepLeavesNoFileAndNoRow) {
    // This row exists before the run, so the test can see an undone UPDATE as well as an undone
    // INSERT.
    exec(QStringLiteral(
        "INSERT INTO CFSUMMARY (FUNDCODE, STARTDATE, CASHPAYMENT) VALUES ('200', '2017-12-01', 1)"));
    // Both statements go through the transaction handed in; on one of their own they would not be
    // undone with the run.
    const auto writeSummary = [](db::Transaction& tr, xlsx::Workbook&, const OldStatementRun&) {
        db::Query q(tr.database(), tr);
        q.setSql(QStringLiteral("UPDATE CFSUMMARY SET CASHPAYMENT = 99 WHERE FUNDCODE = '200'"));
        q.exec();
        q.setSql(QStringLiteral("INSERT INTO CFSUMMARY (FUNDCODE, STARTDATE, CASHPAYMENT) VALUES ('200', "
                                "'2017-11-01', 5)"));
        q.exec();
    };
    // A step that throws after writing: nothing it wrote stays.
    EXPECT_EQ(generate(choice(),
                       [&](db::Transaction& tr, xlsx::Workbook& wb, const OldStatementRun& run) {
                           // The writes come before the throw; the other way round there would be
                           // nothing to undo.
                           writeSummary(tr, wb, run);
                           throw std::runtime_error("The cash flows cannot be built.");
                       }),
              QString());
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error), QStringList{"The cash flows cannot be built."});
    EXPECT_FALSE(QFileInfo::exists(output()));
    // Each row comes back as its fields joined by "|", with the amount at two decimals. A leftover
    // UPDATE would show 99.00, a leftover INSERT a second row.
    EXPECT_EQ(rows(QStringLiteral("SELECT STARTDATE, CASHPAYMENT FROM CFSUMMARY")),
              QStringList{"2017-12-01|1.00"});

    // The database refuses the summary's write.
    prompts.clearShown();
    exec(QStringLiteral("CREATE EXCEPTION E_TEST_SUMMARY 'summary refused'"));
    // The trigger fires only on INSERT, so the UPDATE before it succeeds and must still be undone
    // when the INSERT fails.
    exec(QStringLiteral("CREATE TRIGGER T_TEST_SUMMARY FOR CFSUMMARY BEFORE INSERT AS BEGIN "
                        "EXCEPTION E_TEST_SUMMARY; END"));
    EXPECT_EQ(generate(choice(), writeSummary), QString());
    const QStringList errors = prompts.texts(ui::PromptKind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("summary refused"))) << errors[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(output()));
    EXPECT_EQ(rows(QStringLiteral("SELECT STARTDATE, CASHPAYMENT FROM CFSUMMARY")),
              QStringList{"2017-12-01|1.00"});
}

TEST_F(OldStatementsRun, ATemplateListWithAnEmptyCodeIsNamedAndNothingIsWritten) {
    QDir().mkpath(program + QStringLiteral("/templates 200"));
    // Starts from fund 100's template and spoils one list. Saved in fund 200's folder beforehand,
    // it is the file the run uses, where otherwise a copy from 100 would be made.
    xlsx::Workbook t = xlsx::Workbook::open(program + QStringLiteral("/templates 100/fs.xlsx"));
    t.sheet(kBSC).setText(CellRef::parse(u"K14"), QStringLiteral(";120-199"));
    t.save(program + QStringLiteral("/templates 200/fs.xlsx"));
    bool followed = false;
    EXPECT_EQ(generate(choice(),
                       [&](db::Transaction&, xlsx::Workbook&, const OldStatementRun&) { followed = true; }),
              QString());
    const QStringList errors = prompts.texts(ui::PromptKind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Row 14 of \"Balance Sheet Condensed\"")))
        << errors[0].toStdString();
    // The sheets are filled before the follow-up is called, so a refused list stops the run ahead
    // of any write the follow-up would make.
    EXPECT_FALSE(followed);
    EXPECT_FALSE(QFileInfo::exists(output()));
}

// Each refusal returns an empty path and adds one message; the messages are kept in order, so the
// three are checked together at the end.
TEST_F(OldStatementsRun, RefusedChoices) {
    EXPECT_EQ(generate(choice(2017, 0)), QString());
    EXPECT_EQ(generate(choice(2017, 12, false, "200' OR '1'='1")), QString());
    // Fund 200 has no template folder yet, because the two calls above stopped before copying one.
    // Removing fund 100's file therefore leaves nothing to start from.
    QFile::remove(program + QStringLiteral("/templates 100/fs.xlsx"));
    EXPECT_EQ(generate(choice()), QString());
    const QStringList errors = prompts.texts(ui::PromptKind::Error);
    ASSERT_EQ(errors.size(), 3);
    EXPECT_EQ(errors[0], "Select a year and a month.");
    EXPECT_TRUE(errors[1].contains(QStringLiteral("not a fund code")));
    EXPECT_TRUE(errors[2].contains(QStringLiteral("fs.xlsx"))) << errors[2].toStdString();
    // The reports folder may exist, but it must not hold anything.
    EXPECT_FALSE(QDir(program + QStringLiteral("/reports")).exists() &&
                 !QDir(program + QStringLiteral("/reports")).isEmpty());
}

TEST_F(OldStatementsRun, TheWorkbookOpensInOutsideReaders) {
    const QString missing = missingOutsideReaders();
    // The readers are separate programs that a machine may lack; the test is then skipped with
    // their names instead of failing.
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    ASSERT_EQ(generate(choice()), output());
    const QJsonObject o = openpyxlRead(output());
    const QJsonObject bsd = o["sheet"].toObject()[kBSD].toObject()["cells"].toObject();
    EXPECT_EQ(bsd["F10"].toObject()["value"].toDouble(), 14300.0);
    // Gives one table per sheet, keyed by the sheet's name. The cells are text as displayed, so
    // thousands separators have to go before a total can be read as a number.
    const QMap<QString, Csv> csv = libreOfficeCsv(output());
    ASSERT_TRUE(csv.contains(kBSD));
    EXPECT_EQ(csvCell(csv[kBSD], QStringLiteral("B24")), "Government Equity - December 31, 2017");
    // The totals the template adds up: assets 14,300.00 + 40,000.00.
    EXPECT_EQ(csvCell(csv[kBSD], QStringLiteral("F13")).remove(u',').toDouble(), 54300.0);
}

} // namespace vantor::test
