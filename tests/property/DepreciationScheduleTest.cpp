// The schedule worked out from the record page's values, before anything is stored.
#include "property/DepreciationSchedule.h"

#include <gtest/gtest.h>

using namespace vantor;
using namespace vantor::property;

namespace {

// These are plain tests without PropertyFixture, so they need no database and cannot use its
// helper of the same name.
Currency cur(const char* text) {
    return Currency::parse(QString::fromLatin1(text)).value();
}

// The monthly amount is (1,000.00 - 100.00) / 36 = 25.00. Depreciation starts in the month after
// the purchase, so 15 March 2020 gives April 2020 as the first month and March 2023 as the last.
TEST(DepreciationSchedule, RunsFromTheMonthAfterAcquisitionDownToTheSalvageValue) {
    const ScheduleResult s = ComputeDepreciationSchedule(cur("1000"), cur("100"), cur("3"), QDate(2020, 3, 15));
    ASSERT_TRUE(s.Error.isEmpty());
    // ASSERT stops the test on a wrong size, because first() and last() must not be called on an
    // empty list.
    ASSERT_EQ(s.Rows.size(), 36);
    EXPECT_EQ(s.Rows.first().Number, 1);
    EXPECT_EQ(s.Rows.first().Year, 2020);
    EXPECT_EQ(s.Rows.first().Month, 4);
    EXPECT_EQ(s.Rows.first().Balance, cur("975"));
    EXPECT_EQ(s.Rows.last().Year, 2023);
    EXPECT_EQ(s.Rows.last().Month, 3);
    EXPECT_EQ(s.Rows.last().Balance, cur("100"));
    for (const DepreciationRow& r : s.Rows)
        EXPECT_EQ(r.Amount, cur("25"));
    // Consecutive calendar months, each balance the one before less the month's amount.
    for (int i = 1; i < s.Rows.size(); ++i) {
        // Comparing first days of the month lets addMonths handle the step from December to
        // January.
        const QDate before(s.Rows[i - 1].Year, s.Rows[i - 1].Month, 1);
        EXPECT_EQ(QDate(s.Rows[i].Year, s.Rows[i].Month, 1), before.addMonths(1));
        EXPECT_EQ(s.Rows[i].Balance, s.Rows[i - 1].Balance - s.Rows[i].Amount);
    }
}

// The day of purchase does not matter, only its month: 31 December 2023 starts in January 2024,
// crossing into the next year. Twelve months of 100.00 bring 1,200.00 to exactly zero.
TEST(DepreciationSchedule, AcquiredOnTheLastDayStillStartsNextMonth) {
    const ScheduleResult s = ComputeDepreciationSchedule(cur("1200"), cur("0"), cur("1"), QDate(2023, 12, 31));
    ASSERT_EQ(s.Rows.size(), 12);
    EXPECT_EQ(s.Rows.first().Year, 2024);
    EXPECT_EQ(s.Rows.first().Month, 1);
    EXPECT_EQ(s.Rows.last().Month, 12);
    EXPECT_EQ(s.Rows.last().Balance, cur("0"));
}

// The amount is rounded to four decimals and then to two, and the same rounded amount is used in
// every month. The error therefore adds up in the last balance: 36 x 27.78 = 1,000.08, hence
// -0.08, and 36 x 0.12 = 4.32 out of 4.50, hence 0.18.
TEST(DepreciationSchedule, TheMonthlyAmountRoundsTwiceWithHalvesToEven) {
    const struct {
        const char* cost;
        const char* monthly;
        const char* lastBalance;
    } cases[] = {
        {"1000", "27.78", "-0.08"}, // 27.7777… → 27.7778 → 27.78; the last month takes no remainder
        {"4.50", "0.12", "0.18"},   // 0.1250 exactly halfway: to the even 0.12
        {"4.86", "0.14", "-0.18"},  // 0.1350 exactly halfway: to the even 0.14
    };
    for (const auto& c : cases) {
        const ScheduleResult s = ComputeDepreciationSchedule(cur(c.cost), cur("0"), cur("3"), QDate(2020, 1, 1));
        ASSERT_EQ(s.Rows.size(), 36) << c.cost;
        EXPECT_EQ(s.Rows.first().Amount, cur(c.monthly)) << c.cost;
        EXPECT_EQ(s.Rows.last().Balance, cur(c.lastBalance)) << c.cost;
    }
}

// The life arrives as a decimal amount, so fractions reach the function and are refused there with
// an empty schedule. The minimum is tested before wholeness: 0.5 breaks both rules and gets the
// one-year message, 2.5 breaks only the second.
TEST(DepreciationSchedule, ALifeNotAWholeNumberOfYearsIsRefusedWithAMessage) {
    const struct {
        const char* life;
        const QString& message;
    } cases[] = {
        {"0", kLifeAtLeastOneYear},
        {"-2", kLifeAtLeastOneYear},
        {"0.5", kLifeAtLeastOneYear},
        {"2.5", kLifeWholeYears},
    };
    for (const auto& c : cases) {
        const ScheduleResult s = ComputeDepreciationSchedule(cur("1000"), cur("0"), cur(c.life), QDate(2020, 1, 1));
        EXPECT_TRUE(s.Rows.isEmpty()) << c.life;
        EXPECT_EQ(s.Error, c.message) << c.life;
    }
}

// The proposed salvage is a tenth of the cost, rounded to centavos: 1.235 becomes 1.24. Both
// derived codes keep the second and third characters of the asset account and put 3 or 9 in front,
// so 10605020 gives 306 and 906. A code of two characters is too short and gives nothing.
TEST(DepreciationSchedule, SalvageProposalAndDerivedAccountCodes) {
    EXPECT_EQ(ProposedSalvage(cur("1000")), cur("100"));
    EXPECT_EQ(ProposedSalvage(cur("12.35")), cur("1.24"));
    EXPECT_EQ(ProposedSalvage(cur("0")), cur("0"));
    EXPECT_EQ(DerivedDepreciationCodes("221").Accumulated, "321");
    EXPECT_EQ(DerivedDepreciationCodes("221").Expense, "921");
    EXPECT_EQ(DerivedDepreciationCodes("10605020").Accumulated, "306");
    EXPECT_EQ(DerivedDepreciationCodes("10605020").Expense, "906");
    EXPECT_TRUE(DerivedDepreciationCodes("22").Accumulated.isEmpty());
}

} // namespace
