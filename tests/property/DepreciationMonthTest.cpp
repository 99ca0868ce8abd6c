// One month of the stored schedules turned into voucher lines, and the assets behind a line.
#include "property/DepreciationMonth.h"
#include "tests/property/PropertyFixture.h"

namespace vantor::test {
namespace {

using namespace vantor::property;

// The three assets share one expense account, while X and Y share an accumulated account and Z has
// another. March thus gives one debit line of 25.00 + 27.78 + 10.00 = 62.78 and two credit lines,
// 52.78 and 10.00.
class DepreciationMonthTest : public PropertyFixture {
protected:
    void SetUp() override {
        // The base class opens the connection that the inserts below depend on, so it has to run
        // first.
        PropertyFixture::SetUp();
        chart("50501050", "Depreciation - Office Equipment");
        chart("10705021", "Accumulated Depreciation - Office Equipment");
        chart("10605021", "Accumulated Depreciation - Buildings");
        asset("X", "50501050", "10705021");
        asset("Y", "50501050", "10705021");
        asset("Z", "50501050", "10605021");
        month("X", 2024, 3, "25.00");
        month("Y", 2024, 3, "27.78");
        month("Z", 2024, 3, "10.00");
        month("X", 2024, 4, "25.00"); // another month: not counted
    }
    void asset(const QString& number, const QString& expense, const QString& accum) {
        exec("INSERT INTO ASSETS (ASSETNUMBER, ASSETNAME, EXPENSEACCTCODE, ACCUMACCTCODE) VALUES (?, ?, ?, ?)",
             {number, "Asset " + number, expense, accum});
    }
    // Year and month are written into the SQL text as plain integers; the asset number and the
    // amount are bound as parameters.
    void month(const QString& number, int yy, int mm, const QString& amount) {
        exec(QStringLiteral("INSERT INTO DEPRECIATIONS (ASSETNUMBER, YY, MM, AMOUNT) VALUES (?, %1, %2, ?)")
                 .arg(yy)
                 .arg(mm),
             {number, amount});
    }
    // Flattens each line to code|name|debit|credit, so that one comparison covers content and
    // order.
    static QStringList lines(const DepreciationMonth& m) {
        QStringList out;
        for (const DepreciationLine& l : m.Lines)
            out << QStringLiteral("%1|%2|%3|%4").arg(l.AcctCode, l.AcctName, l.Debit.format(), l.Credit.format());
        return out;
    }
};

TEST_F(DepreciationMonthTest, EveryAccountGetsItsOwnLineWithItsFullCodeAndTheLinesBalance) {
    const DepreciationMonth m = GenerateDepreciation(database(), 2024, 3);
    // The debit line comes first, then the credit lines by account code. Each code is given in
    // full: 10605021 and 10705021 stay separate lines.
    EXPECT_EQ(lines(m), (QStringList{"50501050|Depreciation - Office Equipment|62.78|0.00",
                                     "10605021|Accumulated Depreciation - Buildings|0.00|10.00",
                                     "10705021|Accumulated Depreciation - Office Equipment|0.00|52.78"}));
    EXPECT_EQ(m.TotalDebit, cur("62.78"));
    EXPECT_EQ(m.TotalCredit, cur("62.78"));
    EXPECT_EQ(DepreciationTotalText(m.TotalDebit), "62.78");
    // The total's text groups thousands and shows two decimals even when the amount has one.
    EXPECT_EQ(DepreciationTotalText(cur("1234567.5")), "1,234,567.50");
}

TEST_F(DepreciationMonthTest, AMonthWithoutScheduleRowsGivesNoLinesAndAnOrphanRowStillBalances) {
    // No rows for May is a normal result, not an error: an empty list and zero totals.
    const DepreciationMonth none = GenerateDepreciation(database(), 2024, 5);
    EXPECT_TRUE(none.Lines.isEmpty());
    EXPECT_EQ(none.TotalDebit, Currency());

    // The month row has no matching asset and so no accounts. Its 5.00 must be counted on both
    // sides, 62.78 + 5.00 = 67.78; dropping it from one would unbalance the voucher. The blank
    // account sorts first.
    month("GONE", 2024, 3, "5.00"); // its asset was deleted from the register
    const DepreciationMonth m = GenerateDepreciation(database(), 2024, 3);
    EXPECT_EQ(m.TotalDebit, cur("67.78"));
    EXPECT_EQ(m.TotalCredit, cur("67.78"));
    EXPECT_EQ(m.Lines.first().AcctCode, ""); // shown, so the user sees the amount without an account
}

// A debit line is matched on the assets' expense account and a credit line on their accumulated
// account. An asset with the account but no row for the month is still listed, without an amount.
TEST_F(DepreciationMonthTest, TheAssetsOfALineComeByTheLinesSideWithTheMonthsAmount) {
    asset("W", "50501050", "10705021"); // no row in March
    const DepreciationMonth m = GenerateDepreciation(database(), 2024, 3);
    // Prints a dash where the optional amount is absent, which keeps "no row" distinct from an
    // amount of zero.
    auto show = [&](const DepreciationLine& line) {
        QStringList out;
        for (const LineAsset& a : AssetsOfLine(database(), line, 2024, 3))
            out << a.Number + "|" + (a.Amount ? a.Amount->format() : QStringLiteral("-"));
        return out;
    };
    // All four assets carry expense account 50501050. The amounts shown add up to the line's
    // debit, 62.78.
    EXPECT_EQ(show(m.Lines[0]), (QStringList{"W|-", "X|25.00", "Y|27.78", "Z|10.00"})); // by expense account
    EXPECT_EQ(show(m.Lines[1]), (QStringList{"Z|10.00"}));                              // by accumulated account
    EXPECT_EQ(show(m.Lines[2]), (QStringList{"W|-", "X|25.00", "Y|27.78"}));
}

// The two dates either side of the change, 30 June and 1 July, pin down the boundary; 1 January
// shows that the year end just passed is proposed from the first day on.
TEST(DefaultDepreciationDate, ProposesTheLastYearEndUntilJuneAndThisYearsFromJuly) {
    EXPECT_EQ(DefaultDepreciationDate(QDate(2024, 6, 30)), QDate(2023, 12, 31));
    EXPECT_EQ(DefaultDepreciationDate(QDate(2024, 7, 1)), QDate(2024, 12, 31));
    EXPECT_EQ(DefaultDepreciationDate(QDate(2024, 1, 1)), QDate(2023, 12, 31));
}

} // namespace
} // namespace vantor::test
