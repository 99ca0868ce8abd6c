/*
 * Pins the exact text that picture strings produce for amounts, whole numbers, floats and dates.
 * formatNumber and formatDate take the picture directly, while formatValue formats by field type
 * and uses a default picture when none is passed. The numeric pictures here have one to three
 * parts split by semicolons, for positive, negative and zero values.
 */
#include "platform/data/DisplayFormat.h"

#include <gtest/gtest.h>

using namespace vantor::data;
using vantor::Currency;

namespace {

TEST(DisplayFormat, AmountsInThePictureFormats) {
    struct Case {
        const char* format;
        qint64 raw; // ten-thousandths
        const char* expected;
    };
    // The part is chosen after rounding: 40 is 0.0040, rounds to 0.00 and takes the zero part,
    // while -40 with a two-part picture takes the first part, not the parentheses. A negative part
    // brings its own sign and grouping, so -0.00 gives -1234.50 without a comma. A blank zero part
    // yields an empty text, not a space.
    const Case cases[] = {
        {",0.00", 12345670000, "1,234,567.00"},
        {",0.00", 5000, "0.50"},
        {",0.00", -12345000, "-1,234.50"},
        {",0.00", 0, "0.00"},
        {",0.00", 49, "0.00"}, // rounds to zero: no sign
        {",0.00", -49, "0.00"},
        {",0.00", 50, "0.01"}, // half away from zero
        {",0.00", -50, "-0.01"},
        {"0.00", 12345670000, "1234567.00"},
        {",0.00;-0.00; ", 0, ""}, // zero shows blank
        {",0.00;-0.00; ", 12345000, "1,234.50"},
        {",0.00;-0.00; ", -12345000, "-1234.50"},
        {",0.00;-,0.00; ", -12345000, "-1,234.50"},
        {",0.00;-,0.00; ", 40, ""},
        {",0.00;(,0.00)", -12345000, "(1,234.50)"},
        {",0.00;(,0.00)", 12345000, "1,234.50"},
        {",0.00;(,0.00)", -40, "0.00"},
        {",0.00;(,0.00);-", 0, "-"},
        {"#,##0", 12345670000, "1,234,567"},
        {"#,##0", 15000, "2"},
        {"0.0#", 12000, "1.2"},
        {"0.0#", 12500, "1.25"},
        {"#.##", 5000, ".5"},
        {"000", 70000, "007"},
        {"\"PHP \",0.00", 12345000, "PHP 1,234.50"},
        {",0.00 'Dr'", 10000, "1.00 Dr"},
        {"0.000000", 12345, "1.234500"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(formatNumber(k.format, Currency::fromRaw(k.raw)), k.expected) << k.format << " " << k.raw;
}

TEST(DisplayFormat, IntegersAndFloatsUseTheSamePictures) {
    EXPECT_EQ(formatNumber(",0", qint64(1234567)), "1,234,567");
    EXPECT_EQ(formatNumber(",0;(,0)", qint64(-1234)), "(1,234)");
    // Whole numbers are taken at face value, not as ten-thousandths: 5 is 5.00.
    EXPECT_EQ(formatNumber("0.00", qint64(5)), "5.00");
    EXPECT_EQ(formatNumber(",0.00", 1234.567), "1,234.57");
    EXPECT_EQ(formatNumber(",0.00;-0.00; ", 0.001), "");
    // -2.25 is exact in binary, so this is a true tie, rounded away from zero.
    EXPECT_EQ(formatNumber("0.0", -2.25), "-2.3");
}

TEST(DisplayFormat, Dates) {
    // Single-digit month and day tell m from mm and d from dd.
    const QDate d(2024, 3, 5);
    const QDateTime dt(d, QTime(14, 7, 9));
    EXPECT_EQ(formatDate("mm/dd/yyyy", d), "03/05/2024");
    EXPECT_EQ(formatDate("mm/dd/yy", d), "03/05/24");
    EXPECT_EQ(formatDate("m/d/yyyy", d), "3/5/2024");
    EXPECT_EQ(formatDate("mmmm d, yyyy", d), "March 5, 2024");
    EXPECT_EQ(formatDate("dd-mmm-yyyy", d), "05-Mar-2024");
    EXPECT_EQ(formatDate("dddd", d), "Tuesday");
    EXPECT_EQ(formatDate("'Year' yyyy", d), "Year 2024");
    EXPECT_EQ(formatDate("mm/dd/yyyy", QDate()), "");
    EXPECT_EQ(formatDateTime("mm/dd/yyyy hh:nn:ss", dt), "03/05/2024 14:07:09");
    EXPECT_EQ(formatDateTime("hh:mm", dt), "14:07"); // mm after an hour is minutes
    // The am/pm marker switches h to the 12-hour clock, so 14 becomes 2.
    EXPECT_EQ(formatDateTime("h:nn am/pm", dt), "2:07 PM");
}

TEST(DisplayFormat, ValuesOfEachFieldType) {
    EXPECT_EQ(formatValue(Value{}, FieldType::Currency), "");
    EXPECT_EQ(formatValue(Currency::fromRaw(12345000), FieldType::Currency), "1,234.50");
    EXPECT_EQ(formatValue(Currency::fromRaw(0), FieldType::Currency, kAmountBlankZeroFormat), "");
    EXPECT_EQ(formatValue(Currency::fromRaw(-10000), FieldType::Currency, kAmountParensFormat), "(1.00)");
    EXPECT_EQ(formatValue(QDate(2024, 12, 31), FieldType::Date), "12/31/2024");
    EXPECT_EQ(formatValue(qint64(42), FieldType::Integer), "42");
    // Text passes through unchanged even when a numeric picture is given.
    EXPECT_EQ(formatValue(QStringLiteral("text"), FieldType::Text, ",0.00"), "text");
    EXPECT_EQ(formatValue(true, FieldType::Boolean), "True");
}

} // namespace
