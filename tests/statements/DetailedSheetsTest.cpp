// The detailed performance and position sheets over balances laid out by hand.
#include "platform/xlsx/Workbook.h"
#include "statements/DetailedSheets.h"

#include <gtest/gtest.h>
#include <optional>

namespace vantor::test {

using namespace statements;

namespace {

// Dereferences the parse result unchecked, so it may only be given text that reads as an amount.
Currency money(const char* text) {
    return *Currency::parse(QString::fromLatin1(text));
}

StatementAccount account(const char* code, const char* name, const char* normal, const char* debit,
                         const char* credit) {
    StatementAccount a;
    a.AcctCode = QString::fromLatin1(code);
    a.AcctName = QString::fromLatin1(name);
    a.NormalBalance = QString::fromLatin1(normal);
    a.Debit = money(debit);
    a.Credit = money(credit);
    return a;
}

// The receivable's 650 equals its two subsidiaries, 450 + 200, so the groups can be checked
// against the whole. The star at the end of "Teachers *" is what sorts that subsidiary into the
// starred group. The depreciation account has a credit balance among the assets, for the contra
// rows.
StatementBalances book() {
    StatementBalances b;
    b.TB.push_back(account("10101010", "Cash in Vault", "D", "1300", "0"));
    StatementAccount ar = account("10301010", "Accounts Receivable", "D", "650", "0");
    StatementSub s1;
    s1.SubAcctCode = QStringLiteral("001");
    s1.AcctName = QStringLiteral("Pupils");
    s1.Debit = money("450");
    // Copied from the first subsidiary, so code, name and debit all have to be set again.
    StatementSub s2 = s1;
    s2.SubAcctCode = QStringLiteral("002");
    s2.AcctName = QStringLiteral("Teachers *");
    s2.Debit = money("200");
    ar.SL = {s1, s2};
    b.TB.push_back(ar);
    b.TB.push_back(account("10701011", "ACCUMULATED DEPRECIATION - BUILDINGS", "C", "0", "80"));
    b.TB.push_back(account("40201010", "School Fees", "C", "0", "450"));
    // Has to follow the last push_back, as the tests look accounts up by code with find().
    b.reindex();
    return b;
}

StatementRun march() {
    StatementRun r;
    r.Year = 2024;
    r.Month = 3;
    r.FundCode = QStringLiteral("200");
    return r;
}

// Column 10 is J, where the sheets carry the account code that tells a row what to show.
void put(xlsx::Worksheet& s, int row, const char* value) {
    s.setText({row, 10}, QString::fromLatin1(value));
}
// Column 6 is F, the amount of the run's year.
std::optional<Currency> f(const xlsx::Worksheet& s, int row) {
    return s.value({row, 6}).currency();
}

} // namespace

// A credit balance of 450 on a credit-normal account shows as 450, and a minus before the code
// turns it to -450. The account keeps the rows that used it, in sheet order, as "15, 40"; rows
// without a match and rows below the sheet are not recorded.
TEST(DetailedSheets, PerformanceRowsSignsAndRecordedRows) {
    xlsx::Workbook wb = xlsx::Workbook::create();
    xlsx::Worksheet& s = wb.sheet(1);
    s.setName(QStringLiteral("Detailed Performance"));
    put(s, 15, "-40201010");
    put(s, 40, "40201010");
    put(s, 41, "40201010*"); // no markers here: no such account
    // A sign with no code behind it; the build has to get past this row.
    put(s, 42, "-");
    put(s, 332, "40201010"); // below the sheet
    StatementBalances b = book();
    BuildDetailedPerformance(wb, b, march());
    EXPECT_EQ(f(s, 15), money("-450"));
    EXPECT_EQ(s.value({15, 7}).currency(), money("0"));
    EXPECT_EQ(f(s, 40), money("450"));
    EXPECT_TRUE(s.value({41, 6}).isEmpty());
    EXPECT_EQ(s.value({41, 10}).text, "40201010*");
    EXPECT_TRUE(s.value({332, 6}).isEmpty());
    EXPECT_EQ(s.value({40, 10}).text, "40201010"); // J stays
    EXPECT_EQ(b.find("40201010")->DPerf, "15, 40");
    EXPECT_EQ(s.value({11, 1}).text, "For the month ended March 31, 2024");
    EXPECT_EQ(s.value({12, 6}).text, "2024");
    EXPECT_EQ(s.value({12, 7}).text, "2023");
}

// "#" picks the subsidiaries without a star, 450, and "*#" those with one, 200; the plain code
// gives the whole 650. Contra account 10701011 shows -80 with or without a minus before it, while
// the minus does turn 10101010 to -1300. A blank after the code is ignored.
TEST(DetailedSheets, PositionGroupsContraAccountsAndEmptiedCodes) {
    xlsx::Workbook wb = xlsx::Workbook::create();
    xlsx::Worksheet& s = wb.sheet(1);
    s.setName(QStringLiteral("Detailed Position"));
    struct Case {
        int row;
        const char* code;
        // No value means that F has to stay empty, which is different from an expected zero.
        std::optional<const char*> expected;
    };
    const Case cases[] = {
        {15, "10301010*#", "200"}, {16, "10301010#", "450"}, {17, "10701011", "-80"},
        {18, "-10701011", "-80"},  {19, "10101010 ", "1300"}, {20, "-10101010", "-1300"},
        {21, "10101010#", "0"}, // no subsidiaries: no group
        {22, "99999999", std::nullopt},        {573, "10301010", "650"}, {574, "10301010", std::nullopt},
    };
    for (const Case& c : cases)
        put(s, c.row, c.code);
    StatementRun run = march();
    StatementBalances b = book();
    BuildDetailedPosition(wb, b, run);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        if (c.expected)
            EXPECT_EQ(f(s, c.row), money(*c.expected));
        else
            EXPECT_TRUE(s.value({c.row, 6}).isEmpty());
    }
    // Unlike the performance sheet, this one clears its codes, even 99999999, which matched no
    // account. Row 573 is the last one handled; 574 keeps its code and gets no amount.
    for (int row = 15; row <= 573; ++row)
        EXPECT_TRUE(s.value({row, 10}).isEmpty()) << row;
    EXPECT_EQ(s.value({574, 10}).text, "10301010");
    EXPECT_EQ(s.value({11, 1}).text, "As of March 31, 2024");
}

// Without a sheet of the expected name both builders return quietly: none is added and the
// existing one gets no title.
TEST(DetailedSheets, MissingSheetsAndThousands) {
    xlsx::Workbook wb = xlsx::Workbook::create();
    StatementBalances b = book();
    BuildDetailedPerformance(wb, b, march());
    BuildDetailedPosition(wb, b, march());
    EXPECT_EQ(wb.sheetCount(), 1);
    EXPECT_TRUE(wb.sheet(1).value({11, 1}).isEmpty());

    xlsx::Worksheet& s = wb.sheet(1);
    // The same workbook now has the sheet that the position builder looks for.
    s.setName(QStringLiteral("Detailed Position"));
    put(s, 15, "10101010");
    // Changed in place through find(); the code stays the same, so no new reindex is needed. In
    // thousands 2,500,000 gives 2,500.
    b.find("10101010")->Debit = money("2500000");
    StatementRun run = march();
    run.InThousands = true;
    BuildDetailedPosition(wb, b, run);
    EXPECT_EQ(f(s, 15), money("2500"));
}

} // namespace vantor::test
