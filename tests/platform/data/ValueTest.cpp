// Conversions of stored values: what the typed accessors and setters of every table rely on.
#include "platform/data/Value.h"
#include "platform/data/DataError.h"

#include <gtest/gtest.h>

using namespace vantor::data;
using vantor::Currency;

namespace {

// Size 0 means no limit for text, so only the truncation test passes one.
FieldDef field(FieldType type, int size = 0) {
    return FieldDef{"F", type, size, false};
}

TEST(Value, ConversionIntoEachFieldType) {
    struct Case {
        FieldType type;
        QVariant in;
        QVariant expected; // invalid: NULL
    };
    // Raw currency counts ten-thousandths, so 25000 is 2.5 and 5 is 0.0005. Blank text becomes
    // NULL for numbers instead of zero. A date taken from a date-time loses its time, and a
    // date-time taken from a date starts at midnight.
    const Case cases[] = {
        {FieldType::Text, 12, "12"},
        {FieldType::Text, QDate(2024, 2, 29), "02/29/2024"},
        {FieldType::Integer, " 42 ", 42LL},
        {FieldType::Integer, "1,000", 1000LL},
        {FieldType::Integer, QVariant::fromValue(Currency::fromRaw(25000)), 3LL}, // 2.5 rounds away from zero
        {FieldType::Integer, 2.4, 2LL},
        {FieldType::Integer, "", QVariant()},
        {FieldType::Currency, "1,234.5", QVariant::fromValue(Currency::fromRaw(12345000))},
        {FieldType::Currency, "(5.00)", QVariant::fromValue(Currency::fromPesos(-5))},
        {FieldType::Currency, 3, QVariant::fromValue(Currency::fromPesos(3))},
        {FieldType::Currency, "  ", QVariant()},
        {FieldType::Float, "1,234.5", 1234.5},
        {FieldType::Float, QVariant::fromValue(Currency::fromRaw(5)), 0.0005},
        {FieldType::Date, "2/29/2024", QDate(2024, 2, 29)},
        {FieldType::Date, "2024-02-29", QDate(2024, 2, 29)},
        {FieldType::Date, QDateTime(QDate(2024, 1, 1), QTime(10, 0)), QDate(2024, 1, 1)},
        {FieldType::DateTime, "01/02/2024 13:05", QDateTime(QDate(2024, 1, 2), QTime(13, 5))},
        {FieldType::DateTime, QDate(2024, 1, 2), QDateTime(QDate(2024, 1, 2), QTime(0, 0))},
        {FieldType::Boolean, "yes", true},
        {FieldType::Boolean, "N", false},
        {FieldType::Boolean, 0, false},
        {FieldType::Bytes, "ab", QByteArray("ab")},
        {FieldType::Text, QVariant(), QVariant()},
    };
    for (const Case& k : cases) {
        // Each input passes through fromVariant, convertForField and back through toVariant, so a
        // case covers all three functions, and a NULL must survive the whole trip as an invalid
        // variant.
        const Value v = convertForField(field(k.type), fromVariant(k.in));
        EXPECT_EQ(toVariant(v), k.expected)
            << typeName(k.type).toStdString() << " from " << k.in.toString().toStdString();
    }
}

TEST(Value, RefusedConversions) {
    struct Case {
        FieldType type;
        QVariant in;
    };
    // Text is held to a stricter rule than numbers: "1.5" is refused for an Integer field, though
    // the number 2.4 above is rounded to 2. Dates are read month first, so 13/01/2024 has no valid
    // month, and a bare 5 is not taken as a day count.
    const Case cases[] = {
        {FieldType::Integer, "abc"},
        {FieldType::Integer, "1.5"},
        {FieldType::Currency, "12,34.5x"},
        {FieldType::Currency, QDate(2024, 1, 1)},
        {FieldType::Float, "1e"},
        {FieldType::Date, "13/01/2024"},
        {FieldType::Date, "02/30/2024"},
        {FieldType::Date, 5},
        {FieldType::DateTime, "01/02/2024 25:00"},
        {FieldType::Boolean, "maybe"},
        {FieldType::Nested, "x"},
    };
    // Another exception type would fail the case as well: callers may rely on DataError for each
    // of these refusals.
    for (const Case& k : cases)
        EXPECT_THROW(convertForField(field(k.type), fromVariant(k.in)), DataError)
            << typeName(k.type).toStdString() << " from " << k.in.toString().toStdString();
}

TEST(Value, TextIsCutToTheFieldsSize) {
    // Excess text is cut from the end silently, in contrast to the refusals above.
    EXPECT_EQ(toVariant(convertForField(field(FieldType::Text, 3), QStringLiteral("ABCDE"))), "ABC");
    EXPECT_EQ(toVariant(convertForField(field(FieldType::Text, 0), QStringLiteral("ABCDE"))), "ABCDE");
}

TEST(Value, OrderPutsNullFirst) {
    // NULL and empty text are distinct in the order, so rows without a value come before rows with
    // an empty one.
    EXPECT_LT(compareValues(Value{}, Value{QStringLiteral("")}), 0);
    EXPECT_EQ(compareValues(Value{}, Value{}), 0);
    // By default case counts: "B" (code 66) precedes "a" (97). Passing true ignores case, and B
    // then follows a.
    EXPECT_LT(compareValues(Value{QStringLiteral("B")}, Value{QStringLiteral("a")}), 0);
    EXPECT_GT(compareValues(Value{QStringLiteral("B")}, Value{QStringLiteral("a")}, true), 0);
    EXPECT_LT(compareValues(Value{Currency::fromRaw(-1)}, Value{Currency::fromRaw(0)}), 0);
    EXPECT_GT(compareValues(Value{QDate(2024, 1, 2)}, Value{QDate(2024, 1, 1)}), 0);
}

} // namespace
