// Check numbers, ranges and the scan for missing numbers.
#include "checks/CheckRanges.h"

#include <gtest/gtest.h>

namespace vantor::checks {
namespace {

// The digits after the dash replace as many trailing digits of the first number: "1250-75" keeps
// 12 and ends at 1275. A result below the start, as 10 under 20, is no range, and the cases whose
// tail has more digits than the start, as 1234 after 50, expect none either.
TEST(CheckRanges, ReadsRangesByTheirTrailingDigits) {
    const struct {
        const char* text;
        qint64 first, last; // 0, 0: not a range
    } cases[] = {
        {"4501-9", 4501, 4509},
        {"1250-75", 1250, 1275},
        {"1006-1009", 1006, 1009},
        {" 1006 - 09 ", 1006, 1009},
        {"20-10", 0, 0},
        {"50-1234", 0, 0},
        {"1000-11001", 0, 0},
        {"1000-10999", 0, 0},
        {"1000-9999", 1000, 9999},
        {"12a-15", 0, 0},
        {"1001", 0, 0},
        {"-5", 0, 0},
    };
    for (const auto& c : cases) {
        const std::optional<CheckRange> r = ParseCheckRange(QString::fromLatin1(c.text));
        if (c.first == 0) {
            EXPECT_FALSE(r.has_value()) << c.text;
        } else {
            // ASSERT leaves the test here, because reading r below would be undefined on an empty
            // optional.
            ASSERT_TRUE(r.has_value()) << c.text;
            EXPECT_EQ(r->first, c.first) << c.text;
            EXPECT_EQ(r->last, c.last) << c.text;
        }
    }
    EXPECT_EQ(ParseCheckNumber(QStringLiteral(" 0042 "))->last, 42);
    EXPECT_FALSE(ParseCheckNumber(QStringLiteral("  ")).has_value());
}

// The list is taken in the order given. Its first and last filled rows must be readable, while a
// bad row between them is passed over. With 1000 first and 999 last no gap is expected, although
// 1001 and 1002 are absent.
TEST(CheckRanges, ScanFindsTheGaps) {
    const struct {
        const char* what;
        QStringList sorted;
        QStringList lines;
        // False with an empty error means there was nothing to scan; false with an error means a
        // row at either end was refused.
        bool scanned;
        const char* errorNames; // "" when no error
    } cases[] = {
        {"a range ends the list",
         {"1001", "1002", "1005", "1006-09"},
         {"Missing Range: 1003 - 1004"},
         true,
         ""},
        {"one number missing", {"1001", "1003"}, {"Missing Check: 1002"}, true, ""},
        {"text order: 999 comes after 1000", {"1000", "1003", "999"}, {}, true, ""},
        {"no gap", {"", "4501-9", "4510"}, {}, true, ""},
        {"a range in the middle expands",
         {"1240", "1250-75", "1280"},
         {"Missing Range: 1241 - 1249", "Missing Range: 1276 - 1279"},
         true,
         ""},
        {"blank and unreadable rows in between pass",
         {"", "100", "10x", "20-10", "103"},
         {"Missing Range: 101 - 102"},
         true,
         ""},
        {"a last range too long is named", {"1001", "50-1234"}, {}, false, "50-1234"},
        {"a first range that runs backwards is named", {"20-10", "30"}, {}, false, "20-10"},
        {"all blank: nothing", {"", " "}, {}, false, ""},
        {"an empty list: nothing", {}, {}, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const MissingChecks m = ScanMissingChecks(c.sorted);
        EXPECT_EQ(m.lines, c.lines);
        EXPECT_EQ(m.scanned, c.scanned);
        // The error need only contain the offending text, so its wording can change freely.
        if (*c.errorNames)
            EXPECT_TRUE(m.error.contains(QString::fromLatin1(c.errorNames))) << qPrintable(m.error);
        else
            EXPECT_TRUE(m.error.isEmpty()) << qPrintable(m.error);
    }
}

} // namespace
} // namespace vantor::checks
