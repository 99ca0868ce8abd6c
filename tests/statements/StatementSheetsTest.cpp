// The performance and position statements and the account list, filled into small workbooks over balances
// laid out by hand.
#include "platform/xlsx/Workbook.h"
#include "statements/StatementSheets.h"
#include "statements/SubsidiarySums.h"

#include <gtest/gtest.h>
#include <optional>

namespace vantor::test {

using namespace statements;

namespace {

// The parse result is dereferenced unchecked, so pass only well-formed amounts.
Currency money(const char* text) {
    return *Currency::parse(QString::fromLatin1(text));
}

// Level is 8 even for the short code 502, so a rule that treats 502 differently cannot be going by
// the level.
StatementAccount account(const char* code, const char* name, const char* normal, const char* debit,
                         const char* credit) {
    StatementAccount a;
    a.AcctCode = QString::fromLatin1(code);
    a.AcctName = QString::fromLatin1(name);
    a.NormalBalance = QString::fromLatin1(normal);
    a.Level = 8;
    a.Debit = money(debit);
    a.Credit = money(credit);
    return a;
}

StatementSub sub(const char* code, const char* name, const char* debit) {
    StatementSub s;
    s.SubAcctCode = QString::fromLatin1(code);
    s.AcctName = QString::fromLatin1(name);
    s.Debit = money(debit);
    return s;
}

// The expected figures of the tests below are worked out from these balances. The subsidiaries'
// 450 + 200 make up the receivable's 650, but the book as a whole does not balance (2385 debit,
// 2355 credit), so totals are no use as a check. Each call builds a new book, which matters
// because the row sums note sheet rows on its accounts.
StatementBalances book() {
    StatementBalances b;
    b.AccountantName = QStringLiteral("JUANA REYES");
    b.TB.push_back(account("10101010", "Cash in Vault", "D", "1300", "0"));
    StatementAccount ar = account("10301010", "Accounts Receivable", "D", "650", "0");
    ar.SL.push_back(sub("001", "Pupils", "450"));
    ar.SL.push_back(sub("002", "Teachers *", "200"));
    // push_back copies the account, so its subsidiaries have to be added before this point.
    b.TB.push_back(ar);
    b.TB.push_back(account("10701011", "ACCUMULATED DEPRECIATION - BUILDINGS", "C", "0", "80"));
    b.TB.push_back(account("20101010", "Accounts Payable", "C", "0", "300"));
    b.TB.push_back(account("30101010", "Government Equity", "C", "0", "1500"));
    b.TB.push_back(account("30101020", "Prior Period Adjustments", "C", "0", "25"));
    b.TB.push_back(account("40201010", "School Fees", "C", "0", "450"));
    b.TB.push_back(account("50201010", "Traveling Expenses", "D", "400", "0"));
    b.TB.push_back(account("50201011", "Traveling Expenses - contra", "D", "30", "0"));
    b.TB.push_back(account("502", "Expenses (summary)", "D", "5", "0"));
    // Comes after the last push_back, so that later calls of find() work on the complete list.
    b.reindex();
    return b;
}

// Any month but December would do where the comparative column is expected to be zero.
StatementRun march() {
    StatementRun r;
    r.Year = 2024;
    r.Month = 3;
    r.FundCode = QStringLiteral("200");
    return r;
}

// The first text appears as the fund's name, the other two joined by a comma in C2.
const StatementHeadings kHeadings{QStringLiteral("SPECIAL EDUCATION FUND"), QStringLiteral("PROVINCE OF SAMPLE"),
                                  QStringLiteral("CITY OF SAMPLE")};

// An empty optional is unequal to any Currency, so a cell that yields no amount fails an EXPECT_EQ
// against money().
std::optional<Currency> amount(const xlsx::Worksheet& s, const char* cell) {
    return s.value(xlsx::CellRef::parse(QString::fromLatin1(cell))).currency();
}
QString text(const xlsx::Worksheet& s, const char* cell) {
    return s.value(xlsx::CellRef::parse(QString::fromLatin1(cell))).text;
}
void put(xlsx::Worksheet& s, const char* cell, const char* value) {
    s.setText(xlsx::CellRef::parse(QString::fromLatin1(cell)), QString::fromLatin1(value));
}

} // namespace

TEST(StatementRowSums, PerformanceSignRules) {
    struct Case {
        const char* expression;
        const char* expected;
    };
    // A semicolon lists accounts and a dash gives a range; a code missing from the book, such as
    // 40202010, adds nothing. The range gives 400 - 30 = 370: 50201011 counts against the amount,
    // and 502 with its 5 stays outside. The upper bound 502999999 is cut to 50299999 and gives the
    // same. Text that is no account code comes to zero.
    const Case cases[] = {
        {"40201010;40202010", "450"},
        {"50201010-50299999", "370"}, // the contra account 50201011 lowers the amount
        {"50201010-502999999", "370"}, // a nine-digit upper bound is cut to eight
        {"502", "5"},                  // a short debit-normal code is not reversed
        {"10701011", "80"},            // credit-normal
        {"99999999", "0"},
        {"40201010' OR '1'='1", "0"},
    };
    // A new book for each case, because every sum leaves its row number on the accounts it used.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        StatementBalances b = book();
        EXPECT_EQ(PerformanceRowSum(b, QString::fromLatin1(c.expression), 10).Current, money(c.expected));
    }
    StatementBalances b = book();
    // The last argument is the sheet row. Two rows using one account are both kept in Income, in
    // the order of the calls.
    PerformanceRowSum(b, QStringLiteral("40201010"), 10);
    PerformanceRowSum(b, QStringLiteral("40201010"), 13);
    EXPECT_EQ(b.find("40201010")->Income, "10, 13");
}

TEST(StatementRowSums, PositionMarkersAndSides) {
    struct Case {
        const char* text;
        const char* expected;
        const char* remaining;
    };
    // The star takes the subsidiaries with a star in their name (200), the hash those without
    // (450), and with both marks the hash decides. An account without subsidiaries gives its own
    // balance under the hash but zero under the star. Codes starting with 1 count debit less
    // credit, hence -80 for the depreciation; those starting with 2 or 3 count credit less debit.
    // The remaining text is the code without its marks.
    const Case cases[] = {
        {"10301010*", "200", "10301010"},  {"10301010#", "450", "10301010"},
        {"10301010*#", "450", "10301010"}, {"10101010#", "1300", "10101010"}, // no subsidiaries: its own
        {"10101010*", "0", "10101010"},    {"30101010", "1500", "30101010"},
        {"10701011", "-80", "10701011"},   {"20101010", "300", "20101010"},
        {"40201010", "0", "40201010"}, // neither 1, 2 nor 3: nothing, row still recorded
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        StatementBalances b = book();
        QString rest;
        EXPECT_EQ(PositionRowSum(b, QString::fromLatin1(c.text), 20, &rest).Current, money(c.expected));
        EXPECT_EQ(rest, QString::fromLatin1(c.remaining));
    }
    StatementBalances b = book();
    PositionRowSum(b, QStringLiteral("40201010"), 20);
    EXPECT_EQ(b.find("40201010")->Balance, "20");
}

// A row is filled when E holds the small-letter placeholder and J or K an expression: J names
// accounts, K subsidiaries. Rows 12, 14 and 36 each miss a condition, having no expression,
// capitals, or a place below the statement, and must stay as they are.
TEST(StatementSheets, PerformanceSheet) {
    xlsx::Workbook wb = xlsx::Workbook::create();
    xlsx::Worksheet& s = wb.sheet(1);
    s.setName(QStringLiteral("Financial Performance"));
    put(s, "E10", "xxx");
    put(s, "J10", "40201010;40202010");
    put(s, "E11", "xxx");
    put(s, "J11", "50201010-50299999");
    put(s, "E12", "xxx");
    put(s, "E13", "xxx");
    put(s, "J13", "40201010");
    put(s, "K13", "10301010:002");
    put(s, "E14", "XXX");
    put(s, "J14", "40201010");
    put(s, "E20", "accountantname");
    put(s, "E36", "xxx");
    put(s, "J36", "40201010");
    StatementBalances b = book();
    FillPerformance(s, b, march(), kHeadings);

    EXPECT_EQ(amount(s, "E10"), money("450"));
    EXPECT_EQ(amount(s, "F10"), money("0")); // not December: no comparative balances
    EXPECT_EQ(amount(s, "E11"), money("370"));
    EXPECT_EQ(text(s, "E12"), "xxx");
    // Both columns add up: 450 of fees from J and 200 of subsidiary 002 from K.
    EXPECT_EQ(amount(s, "E13"), money("650"));
    EXPECT_EQ(text(s, "E14"), "XXX"); // capitals are no amount row
    EXPECT_EQ(text(s, "J14"), "40201010");
    EXPECT_EQ(text(s, "E20"), "JUANA REYES");
    EXPECT_EQ(text(s, "E9"), "2024");
    EXPECT_EQ(text(s, "F9"), "2023");
    EXPECT_EQ(text(s, "J36"), "40201010"); // below the statement
    EXPECT_EQ(text(s, "A5"), "SPECIAL EDUCATION FUND");
    EXPECT_EQ(text(s, "C5"), "For the Period Ended March 31, 2024");
    EXPECT_EQ(text(s, "C2"), "PROVINCE OF SAMPLE,CITY OF SAMPLE");
    // The expressions of filled rows are cleared from the finished sheet, unlike J14 and J36,
    // whose rows were not filled.
    for (const char* cell : {"J10", "J11", "J12", "J13", "K13"})
        EXPECT_TRUE(s.value(xlsx::CellRef::parse(QString::fromLatin1(cell))).isEmpty()) << cell;
    // Rows 14 and 36 are missing here because they were never summed.
    EXPECT_EQ(b.find("40201010")->Income, "10, 13");
}

TEST(StatementSheets, PositionSheetAndAccountList) {
    xlsx::Workbook wb = xlsx::Workbook::create();
    xlsx::Worksheet& s = wb.sheet(1);
    s.setName(QStringLiteral("Financial Position"));
    // Row 14 has blanks around its expression, which must not change the result: it has to match
    // row 13.
    const char* rows[][3] = {{"E12", "J12", "10301010*"},  {"E13", "J13", "10301010#"},
                             {"E14", "J14", " 10301010*# "}, {"E15", "J15", "10101010#"},
                             {"E16", "J16", "30101010"}};
    for (const auto& r : rows) {
        put(s, r[0], "xxx");
        put(s, r[1], r[2]);
    }
    put(s, "E20", "xxx");
    put(s, "K20", "10301010:001");
    put(s, "E21", "xxx");
    put(s, "E30", "<ending>");
    put(s, "E31", "AccountantName");
    StatementBalances b = book();
    FillPosition(s, b, march(), kHeadings);

    EXPECT_EQ(amount(s, "E12"), money("200"));
    EXPECT_EQ(amount(s, "E13"), money("450"));
    EXPECT_EQ(amount(s, "E14"), money("450"));
    EXPECT_EQ(amount(s, "E15"), money("1300"));
    EXPECT_EQ(amount(s, "E16"), money("1500"));
    // Row 17 got no placeholder. The 25 is the balance of Prior Period Adjustments, 30101020, and
    // appears right below the row of Government Equity.
    EXPECT_EQ(amount(s, "E17"), money("25"));
    EXPECT_EQ(amount(s, "E20"), money("450"));
    EXPECT_TRUE(s.value({20, 6}).isEmpty()); // K alone leaves F as it was
    EXPECT_EQ(text(s, "E21"), "xxx");
    // The ending mark is cleared from E and the caption goes into column B of the same row.
    EXPECT_TRUE(s.value({30, 5}).isEmpty());
    EXPECT_EQ(text(s, "B30"), "Government Equity - March 31, 2024");
    // The accountant's placeholder is found in any mix of capitals, unlike the one for amounts.
    EXPECT_EQ(text(s, "E31"), "JUANA REYES");
    EXPECT_EQ(text(s, "C5"), "As of March 31,2024");
    EXPECT_EQ(text(s, "A10"), "SPECIAL EDUCATION FUND 200");
    EXPECT_EQ(text(s, "E8"), "2024");
    EXPECT_EQ(text(s, "F8"), "2023");
    // Row 20 used subsidiary 001 of this account through K, and that use is not noted.
    EXPECT_EQ(b.find("10301010")->Balance, "12, 13, 14");

    xlsx::Worksheet& list = wb.addSheet(QStringLiteral("Sheet1"));
    FillAccountList(list, b);
    EXPECT_EQ(text(list, "G11"), "10301010");
    EXPECT_EQ(text(list, "A11"), "Accounts Receivable");
    EXPECT_EQ(amount(list, "H11"), money("650"));
    EXPECT_TRUE(list.value({11, 9}).isEmpty());
    EXPECT_EQ(text(list, "M11"), "12, 13, 14");
}

TEST(StatementSheets, InThousandsAndBadSubsidiaryItem) {
    xlsx::Workbook wb = xlsx::Workbook::create();
    xlsx::Worksheet& s = wb.sheet(1);
    put(s, "E10", "xxx");
    put(s, "J10", "30101010");
    StatementBalances b = book();
    // Changes the account inside the book through find(). In thousands, 2500000 / 1000 = 2500 is
    // expected.
    b.find("30101010")->Credit = money("2500000");
    StatementRun run = march();
    run.InThousands = true;
    FillPosition(s, b, run, kHeadings);
    EXPECT_EQ(amount(s, "E10"), money("2500"));

    xlsx::Worksheet& p = wb.addSheet(QStringLiteral("Financial Performance"));
    put(p, "E10", "xxx");
    put(p, "J10", "40201010");
    // An item in K needs a subsidiary after a colon, as in 10301010:002. The account alone must
    // throw, although the expression in J is good.
    put(p, "K10", "10301010");
    StatementBalances b2 = book();
    EXPECT_THROW(FillPerformance(p, b2, march(), kHeadings), SubsidiaryExpressionError);
}

} // namespace vantor::test
