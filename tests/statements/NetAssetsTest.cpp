// The changes in net assets: the opening and month-end equity of the stored rows, per fund and scope.
#include "platform/xlsx/Workbook.h"
#include "statements/NetAssets.h"
#include "tests/statements/StatementBook.h"

#include <array>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace vantor::test {

using namespace statements;

namespace {

Currency money(const char* text) {
    // The parse result is dereferenced without a check, so pass only text that parses as an
    // amount.
    return *Currency::parse(QString::fromLatin1(text));
}

// The tests here all read March 2024. Scope stays at its default; GeneralFundScopes sets it
// afterwards.
StatementRun runOf(const char* fund) {
    StatementRun r;
    r.Year = 2024;
    r.Month = 3;
    r.FundCode = QString::fromLatin1(fund);
    return r;
}

} // namespace

class NetAssetsTest : public StatementBook {
protected:
    // D9, D12 and D15 of a filled sheet.
    std::array<std::optional<Currency>, 3> fill(const StatementRun& run, const StatementBalances& b = {},
                                                const QString& scopeCode = QStringLiteral("00")) {
        // run.Scope and scopeCode travel separately, so a caller that changes one has to pass the
        // matching other.
        const NetAssetsSums s = LoadNetAssetsSums(database(), run, scopeCode);
        xlsx::Workbook wb = xlsx::Workbook::create();
        xlsx::Worksheet& sheet = wb.sheet(1);
        sheet.setNumber({12, 4}, money("99")); // a template value that must not stay
        FillChangesInNetAssets(sheet, s, b, run, {});
        // The values are optional, which keeps an emptied cell apart from one that holds zero.
        return {sheet.value({9, 4}).currency(), sheet.value({12, 4}).currency(), sheet.value({15, 4}).currency()};
    }
};

TEST_F(NetAssetsTest, OpeningAdjustmentsAndChangeToTheMonthsEnd) {
    StatementBalances b;
    StatementAccount adj;
    adj.AcctCode = QStringLiteral("30101020");
    adj.NormalBalance = QStringLiteral("C");
    // A credit on a credit-normal account comes out positive, so D12 reads 25 in each case. It
    // comes from the balances passed in, not from the GLSUMMARY rows.
    adj.Credit = money("25");
    b.TB.push_back(adj);
    b.reindex();

    struct Case {
        const char* name;
        const char* fund;
        std::vector<std::array<const char*, 2>> monthEnd; // fund, credit
        std::vector<std::array<const char*, 2>> openings;
        const char* d9;
        const char* d15;
    };
    // D15 is the month-end less the opening, with D12 left out of it: "unchanged" gives 1500 -
    // 1500 = 0 although D12 holds 25. For all trust funds the month-end is the 30000 row alone,
    // 1100 - 900 = 200; the sum of 30001 and 30002 would give 1000 - 900 = 100. Fund 400's 5000
    // must stay out.
    const Case cases[] = {
        {"unchanged", "400", {{"400", "1500"}}, {{"400", "1500"}}, "1500", "0"},
        {"grown", "400", {{"400", "1650"}}, {{"400", "1500"}}, "1500", "150"},
        {"emptied to zero", "400", {{"400", "0"}}, {{"400", "1500"}}, "1500", "-1500"},
        {"no rows", "400", {}, {}, "0", "0"},
        {"all trust funds", "30000",
         {{"30001", "700"}, {"30002", "300"}, {"30000", "1100"}, {"400", "5000"}},
         {{"30001", "600"}, {"30002", "300"}, {"30000", "900"}, {"400", "5000"}}, "900", "200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's rows, so that a case does not add to the one before it. Funds
        // 100 and 200 are left in place.
        exec(QStringLiteral("DELETE FROM GLSUMMARY WHERE FUNDCODE <> '200' AND FUNDCODE <> '100'"));
        for (const auto& r : c.openings)
            opening(r[0], "00", "30101010", nullptr, r[1]);
        for (const auto& r : c.monthEnd)
            monthEndRow(r[0], "00", "30101010", "0", r[1]);
        const auto cells = fill(runOf(c.fund), b);
        EXPECT_EQ(cells[0], money(c.d9));
        EXPECT_EQ(cells[1], money("25"));
        EXPECT_EQ(cells[2], money(c.d15));
    }
    // Without an adjustments account D12 is emptied.
    EXPECT_FALSE(fill(runOf("400"))[1].has_value());
}

TEST_F(NetAssetsTest, GeneralFundScopes) {
    exec(QStringLiteral("DELETE FROM GLSUMMARY WHERE FUNDCODE = '100'"));
    // The 00 row equals 01 plus 03: 600 + 400 = 1000 and 700 + 400 = 1100. Adding all three units
    // would open at 2000, so a double count shows in D9.
    const char* units[][3] = {{"00", "1000", "1100"}, {"01", "600", "700"}, {"03", "400", "400"}};
    for (const auto& u : units) {
        opening("100", u[0], "30101010", nullptr, u[1]);
        monthEndRow("100", u[0], "30101010", "0", u[2]);
    }
    StatementRun run = runOf("100");
    run.Scope = StatementScope::Consolidated;
    auto cells = fill(run);
    EXPECT_EQ(cells[0], money("1000"));
    EXPECT_EQ(cells[2], money("100"));
    run.Scope = StatementScope::Proper;
    cells = fill(run, {}, QStringLiteral("01"));
    EXPECT_EQ(cells[0], money("600"));
    EXPECT_EQ(cells[2], money("100"));
    run.Scope = StatementScope::Enterprise;
    run.EconUnitName = QStringLiteral("MARKET");
    cells = fill(run, {}, QStringLiteral("03"));
    EXPECT_EQ(cells[0], money("400"));
    // An unchanged unit has to show a written zero; an empty cell would not compare equal.
    EXPECT_EQ(cells[2], money("0"));
}

TEST_F(NetAssetsTest, InThousandsScalesAllThree) {
    exec(QStringLiteral("DELETE FROM GLSUMMARY WHERE FUNDCODE = '400'"));
    opening("400", "00", "30101010", nullptr, "2500000");
    // The change is 5,000,000 - 2,500,000 = 2,500,000, the same as the opening and the adjustment,
    // so after division by 1,000 one loop can expect 2500 in all three cells.
    monthEndRow("400", "00", "30101010", "0", "5000000");
    StatementBalances b;
    StatementAccount adj;
    adj.AcctCode = QStringLiteral("30101020");
    adj.NormalBalance = QStringLiteral("C");
    adj.Credit = money("2500000");
    b.TB.push_back(adj);
    b.reindex();
    StatementRun run = runOf("400");
    run.InThousands = true;
    const auto cells = fill(run, b);
    for (const auto& cell : cells)
        EXPECT_EQ(cell, money("2500"));
}

} // namespace vantor::test
