// The adding machine's tape: lines, numbers and the total added up again.
#include "legacy/CalculatorTape.h"

#include <gtest/gtest.h>

using namespace vantor;
using namespace vantor::legacy;

namespace {

Currency pesos(const char* text) {
    return *Currency::parse(QString::fromLatin1(text));
}

TEST(CalculatorTape, AddsChangesAndRemovesLines) {
    CalculatorTape tape;
    for (const char* a : {"100", "200", "50.50"})
        EXPECT_TRUE(tape.add(pesos(a)));
    EXPECT_FALSE(tape.add(Currency())); // zero adds nothing
    EXPECT_EQ(tape.count(), 3);
    EXPECT_EQ(tape.total(), pesos("350.50"));
    EXPECT_EQ(tape.text(0), QStringLiteral("  1             100.00"));
    EXPECT_EQ(tape.totalText(), QStringLiteral("            350.50"));

    tape.remove(1);
    EXPECT_EQ(tape.number(0), 1);
    EXPECT_EQ(tape.number(1), 3);
    EXPECT_EQ(tape.total(), pesos("150.50"));
    // The next line is numbered one more than the line count, as the tape always numbered them.
    tape.add(pesos("-20.50"));
    EXPECT_EQ(tape.number(2), 3);
    EXPECT_EQ(tape.total(), pesos("130"));
    EXPECT_TRUE(tape.text(2).endsWith(QStringLiteral("-20.50")));

    tape.replace(1, Currency()); // a line changed to zero stays, renumbered to its place
    EXPECT_EQ(tape.count(), 3);
    EXPECT_EQ(tape.number(1), 2);
    EXPECT_EQ(tape.total(), pesos("79.50"));

    tape.clear();
    EXPECT_EQ(tape.count(), 0);
    EXPECT_EQ(tape.totalText().trimmed(), QStringLiteral("0.00"));
}

TEST(CalculatorTape, LongTapesStayChangeable) {
    CalculatorTape tape;
    for (int i = 0; i < 1005; ++i)
        tape.add(pesos("1"));
    EXPECT_EQ(tape.number(999), 1000);
    EXPECT_TRUE(tape.text(999).startsWith(QStringLiteral("1000 ")));
    tape.replace(999, pesos("101"));
    EXPECT_EQ(tape.amount(999), pesos("101"));
    EXPECT_EQ(tape.total(), pesos("1105"));
    tape.remove(1000);
    EXPECT_EQ(tape.total(), pesos("1104"));
}

} // namespace
