/*
 * Pins down a fixed-point amount stored as a 64-bit count of ten-thousandths, chiefly at its
 * rounding and its limits. Tables of raw values run through parsing, formatting, scale conversion
 * and arithmetic. Two kinds of failure are kept apart: malformed text gives an empty optional,
 * while a value outside the range throws CurrencyOverflow. Halves round away from zero, except in
 * roundedHalfEven.
 */
#include "platform/db/Currency.h"

#include <gtest/gtest.h>
#include <limits>

using vantor::Currency;
using vantor::CurrencyOverflow;

namespace {
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
// Reaches one ten-thousandth further from zero than kMax, so it has no positive counterpart.
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
} // namespace

TEST(Currency, ParsesWhatUsersType) {
    struct Case {
        const char* text;
        int64_t raw;
    } cases[] = {
        {"0", 0},
        {"1234.56", 12345600},
        {"  1,234,567.50 ", 12345675000},
        {"(1,234.56)", -12345600},
        {"-0.05", -500},
        {".5", 5000},
        {"+7", 70000},
        {"1.23456", 12346},  // fifth decimal rounds half away from zero
        {"-1.23455", -12346},
        {"1.23454", 12345},
        {"922,337,203,685,477.5807", kMax},
    };
    for (const auto& c : cases) {
        auto v = Currency::parse(QString::fromLatin1(c.text));
        // ASSERT stops the test here, because the next line dereferences the optional.
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_EQ(v->raw(), c.raw) << c.text;
    }
}

TEST(Currency, RefusesMalformedText) {
    // Thousands separators belong before the decimal point, a sign cannot be combined with
    // parentheses, and blanks are accepted around the number but not inside it.
    for (const char* t : {"", "   ", "abc", "1.2.3", "1.234,5", "(-5)", "12a", "-", "()", "1 000"}) {
        EXPECT_FALSE(Currency::parse(QString::fromLatin1(t)).has_value()) << t;
    }
    // One ten-thousandth above kMax. The text is well formed, so this is an overflow and not an
    // empty result.
    EXPECT_THROW(Currency::parse(u"922337203685477.5808"), CurrencyOverflow);
}

TEST(Currency, FormatsWithThousandsAndTwoDecimals) {
    struct Case {
        int64_t raw;
        const char* plain;
        const char* parens;
        const char* shortest;
    } cases[] = {
        {0, "0.00", "0.00", "0"},
        {12345600, "1,234.56", "1,234.56", "1234.56"},
        {-12345675000, "-1,234,567.50", "(1,234,567.50)", "-1234567.5"},
        {12350, "1.24", "1.24", "1.235"},     // display rounds half away from zero
        {-12350, "-1.24", "(1.24)", "-1.235"},
        {-49, "0.00", "0.00", "-0.0049"},     // rounds to zero: no minus sign shown
        {999999, "100.00", "100.00", "99.9999"},
        {kMax, "922,337,203,685,477.58", "922,337,203,685,477.58", "922337203685477.5807"},
        {kMin, "-922,337,203,685,477.58", "(922,337,203,685,477.58)", "-922337203685477.5808"},
    };
    for (const auto& c : cases) {
        Currency v = Currency::fromRaw(c.raw);
        EXPECT_EQ(v.format(), QString::fromLatin1(c.plain)) << c.raw;
        EXPECT_EQ(v.formatParens(), QString::fromLatin1(c.parens)) << c.raw;
        // This form keeps all four decimals and drops only trailing zeros, which is why it can be
        // parsed back to the same raw value below.
        EXPECT_EQ(v.toPlainString(), QString::fromLatin1(c.shortest)) << c.raw;
        if (c.raw != kMin) {
            EXPECT_EQ(Currency::parse(v.toPlainString())->raw(), c.raw);
        }
    }
}

TEST(Currency, ScaledConversionIsExactAndRefusesOverflow) {
    // NUMERIC(18,2) at both ends of the currency range.
    EXPECT_EQ(Currency::fromScaled(92233720368547758, -2).toScaled(-2), 92233720368547758);
    EXPECT_EQ(Currency::fromScaled(-92233720368547758, -2).toScaled(-2), -92233720368547758);
    // At scale -2 the value is multiplied by 100: 92233720368547758 becomes 9223372036854775800,
    // just 7 below kMax, so one more centavo no longer fits.
    EXPECT_THROW(Currency::fromScaled(92233720368547759, -2), CurrencyOverflow);
    EXPECT_THROW(Currency::fromScaled(-92233720368547759, -2), CurrencyOverflow);
    EXPECT_EQ(Currency::fromScaled(kMax, -4).raw(), kMax);
    EXPECT_EQ(Currency::fromScaled(5, 0).raw(), 50000);
    EXPECT_EQ(Currency::fromScaled(123456, -6).raw(), 1235); // finer scale rounds half away
    EXPECT_EQ(Currency::fromRaw(12345).toScaled(-2), 123);
    // Raw -12350 is -1.2350, or -123.5 centavos, which rounds away from zero to -124.
    EXPECT_EQ(Currency::fromRaw(-12350).toScaled(-2), -124);
    // Going from four decimals to six multiplies by 100, which kMax cannot take.
    EXPECT_THROW(Currency::fromRaw(kMax).toScaled(-6), CurrencyOverflow);
}

TEST(Currency, ArithmeticIsCheckedAndRoundsOnlyWhereAsked) {
    EXPECT_EQ((Currency::fromCentavos(10) + Currency::fromCentavos(20)), Currency::fromCentavos(30));
    EXPECT_EQ(Currency::fromPesos(3) * 4, Currency::fromPesos(12));
    // The raw product 49,995,000 carries eight decimals; dividing by 10,000 gives 4999.5, rounded
    // to 5000.
    EXPECT_EQ((Currency::fromRaw(15000) * Currency::fromRaw(3333)).raw(), 5000); // 1.5 * 0.3333 = 0.49995
    EXPECT_EQ(Currency::fromRaw(12350).rounded(2).raw(), 12400);
    EXPECT_EQ(Currency::fromRaw(-12350).rounded(2).raw(), -12400);
    EXPECT_EQ(Currency::fromRaw(12349).rounded(2).raw(), 12300);
    // Halves to the even neighbour; anything past the half goes up, in either sign.
    const struct {
        int64_t raw, even;
    } halves[] = {{1250, 1200}, {1350, 1400}, {-1250, -1200}, {-1350, -1400}, {1251, 1300}, {-1249, -1200}};
    // Raw 1250 is 0.1250, halfway between 0.12 and 0.13, and goes to the even 0.12; 1350 goes up
    // to 0.14. 1251 is past the half and becomes 0.13.
    for (const auto& h : halves)
        EXPECT_EQ(Currency::fromRaw(h.raw).roundedHalfEven(2).raw(), h.even) << h.raw;
    EXPECT_THROW(Currency::fromRaw(kMax) + Currency::fromRaw(1), CurrencyOverflow);
    // Negating kMin would need kMax + 1.
    EXPECT_THROW(-Currency::fromRaw(kMin), CurrencyOverflow);
    EXPECT_THROW(Currency::fromRaw(kMax).rounded(0), CurrencyOverflow); // .5807 rounds up past the top
    EXPECT_LT(Currency::fromCentavos(-1), Currency());
}
