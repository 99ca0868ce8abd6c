/*
 * Checks currency rounding in which an exact half goes to the even neighbour, both for plain
 * rounding and for a multiply and divide that rounds once at the fourth decimal. Tables of amounts
 * written as text go through cur(), so no binary floating point enters the inputs or the expected
 * results.
 */
#include "core/Rounding.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace vantor;

namespace {

// A misspelt amount in a table makes value() throw instead of passing as zero.
Currency cur(const char* text) {
    return Currency::parse(QString::fromLatin1(text)).value();
}

// 0.1250 lies midway between 0.12 and 0.13 and goes to 0.12, whose last digit is even; 0.1350 goes
// up to 0.14. 0.1251 is past the midpoint, so it becomes 0.13.
TEST(RoundEven, HalvesGoToTheEvenNeighbourOtherValuesToTheNearest) {
    const struct {
        const char* value;
        int decimals;
        const char* expected;
    } cases[] = {
        {"0.1250", 2, "0.12"},   {"0.1350", 2, "0.14"},   {"-0.1250", 2, "-0.12"}, {"-0.1350", 2, "-0.14"},
        {"0.1251", 2, "0.13"},   {"0.1249", 2, "0.12"},   {"0.0050", 2, "0"},      {"0.0150", 2, "0.02"},
        {"2.5", 0, "2"},         {"3.5", 0, "4"},         {"-2.5", 0, "-2"},       {"1.2345", 4, "1.2345"},
        {"27.7778", 2, "27.78"}, {"999.995", 2, "1000"},  {"0", 2, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundEven(cur(c.value), c.decimals), cur(c.expected)) << c.value << " to " << c.decimals;
}

TEST(RoundEven, TellsItselfApartFromTheHalfAwayRule) {
    EXPECT_EQ(RoundCentavosEven(cur("0.1250")), cur("0.12"));
    EXPECT_EQ(RoundCentavos(cur("0.1250")), cur("0.13"));
    EXPECT_EQ(RoundCentavosEven(cur("-0.1250")), cur("-0.12"));
    EXPECT_EQ(RoundCentavos(cur("-0.1250")), cur("-0.13"));
}

// Rounding happens after the division: 333.33 times 27 is 8999.91, and divided by 200 that is
// 44.99955, a half that goes to 44.9996.
TEST(MulDivEven, KeepsTheQuotientExactUntilTheFourthPlace) {
    const struct {
        const char* value;
        int64_t num;
        int64_t den;
        const char* expected;
    } cases[] = {
        {"1000", 1, 36, "27.7778"},        // 27.77777…
        {"4.50", 1, 36, "0.1250"},         // exact
        {"4.86", 1, 36, "0.1350"},         // exact
        {"0.0001", 1, 2, "0"},             // 0.00005 halves to the even 0
        {"0.0003", 1, 2, "0.0002"},        // 0.00015 halves to the even 0.0002
        {"-0.0003", 1, 2, "-0.0002"},      // and the same below zero
        {"10000", 9, 200, "450"},          // nine tenths of the cost over twenty years
        {"10000", 9 * 5, 200, "2250"},     // five years of it
        {"333.33", 9 * 3, 200, "44.9996"}, // 44.99955 halves to the even 44.9996
        {"1", 1, -3, "-0.3333"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MulDivEven(cur(c.value), c.num, c.den), cur(c.expected)) << c.value;
}

TEST(MulDivEven, RefusesAZeroDivisorAndAnOverflow) {
    EXPECT_THROW(DivideEven(cur("1"), 0), std::invalid_argument);
    // The amount itself parses; only the product with 100 is too large, and it must throw rather
    // than wrap.
    EXPECT_THROW(MulDivEven(cur("900000000000000"), 100, 1), CurrencyOverflow);
    EXPECT_THROW(RoundEven(cur("1"), 5), std::invalid_argument);
}

} // namespace
