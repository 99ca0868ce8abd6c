/*
 * Checks the rules that turn fund codes and entry types into table names, and those for plain
 * identifiers. A table name cannot be bound as an SQL parameter and has to become part of the
 * statement text, so anything outside the narrow accepted forms must be refused. The two validity
 * checks answer with a bool, while the functions that build a name throw InvalidTableName.
 */
#include "core/TableNames.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

TEST(TableNames, FundCodes) {
    // Valid codes are 100, 200 and 400, or 300 followed by exactly two ASCII letters or digits.
    // Nothing is trimmed here, unlike in SubsidiaryTableName. The two flags differ only for 30000.
    struct Case {
        const char* code;
        bool valid;
        bool validWithAllTrustFunds;
    } cases[] = {
        {"100", true, true},
        {"200", true, true},
        {"400", true, true},
        {"30001", true, true},
        {"300AB", true, true},
        {"300a9", true, true},
        {"30000", false, true}, // all trust funds together: only where a reader asks for it
        {"300", false, false},
        {"3001", false, false},
        {"300001", false, false},
        {"500", false, false},
        {"10001", false, false},
        {"", false, false},
        {" 100", false, false},
        {"100 ", false, false},
        {"300A_", false, false},
        {"300A ", false, false},
        {"300\xc3\xa9\xc3\xa9", false, false}, // letters, but not ASCII
        {"100; DROP TABLE X", false, false},
        {"300AB; DROP TABLE JEVH", false, false},
        {"100--", false, false},
        {"300'1", false, false},
    };
    for (const auto& c : cases) {
        // Decoding as UTF-8 turns the accented row into five characters, the right length, so it
        // is refused for its letters and not for its size.
        const QString code = QString::fromUtf8(c.code);
        EXPECT_EQ(IsValidFundCode(code), c.valid) << c.code;
        EXPECT_EQ(IsValidFundCode(code, true), c.validWithAllTrustFunds) << c.code;
    }
}

// A plain name starts with an ASCII letter, goes on with letters, digits, _ or $, and has at most
// 31 characters; the last two rows have 31 and 32.
TEST(TableNames, PlainIdentifiers) {
    const struct {
        const char* name;
        bool plain;
    } cases[] = {
        {"CHARTSUB30001", true},
        {"clerk_2", true},
        {"R$ADMIN", true},
        {"", false},
        {"2CLERK", false},
        {"_X", false},
        {"A B", false},
        {"A;DROP", false},
        {"A\"B", false},
        {"ÄLTER", false},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", true},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPlainIdentifier(QString::fromUtf8(c.name)), c.plain) << c.name;
}

// Outer blanks are trimmed first. A five-character code starting with 100 shares the table
// CHARTSUB100, while a 300 code keeps its last two characters in the name.
TEST(TableNames, SubsidiaryTables) {
    struct Case {
        const char* code;
        const char* table;
    } cases[] = {
        {"100", "CHARTSUB100"},   {"  100  ", "CHARTSUB100"}, {"10001", "CHARTSUB100"},
        {"100AB", "CHARTSUB100"}, {"200", "CHARTSUB200"},     {"200 ", "CHARTSUB200"},
        {"400", "CHARTSUB400"},   {"30001", "CHARTSUB30001"}, {"300XY ", "CHARTSUB300XY"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SubsidiaryTableName(QString::fromUtf8(c.code)), QString::fromLatin1(c.table)) << c.code;

    // 30000 stands for all trust funds together, so it has no single table. 1000 and 100001 show
    // that starting with 100 is not enough: the length must fit too.
    for (const char* bad : {"", "30000", "300", "1000", "100001", "500", "100; DROP TABLE X", "10001;--",
                            "300AB DROP", "CHARTSUB100", "1 0 0"}) {
        EXPECT_THROW(SubsidiaryTableName(QString::fromUtf8(bad)), InvalidTableName) << bad;
    }
}

TEST(TableNames, RefusalNamesTheCode) {
    try {
        SubsidiaryTableName(QStringLiteral("100; DROP TABLE X"));
        // Reached only when nothing was thrown; without it the test would pass in that case.
        FAIL();
    } catch (const InvalidTableName& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("100; DROP TABLE X")));
    }
}

// The type is trimmed and matched whole, with case counting. OTH maps to JEVDATAGEN, so the name
// is not just the prefix plus the type, and GEN itself is refused.
TEST(TableNames, SideTables) {
    EXPECT_EQ(SideTableName(QStringLiteral("COL")), QStringLiteral("JEVDATACOL"));
    EXPECT_EQ(SideTableName(QStringLiteral("CKD")), QStringLiteral("JEVDATACKD"));
    EXPECT_EQ(SideTableName(QStringLiteral("CSD")), QStringLiteral("JEVDATACSD"));
    EXPECT_EQ(SideTableName(QStringLiteral("OTH ")), QStringLiteral("JEVDATAGEN"));
    for (const char* bad : {"", "GEN", "col", "PAY", "COL; DROP TABLE JEVH", "CKDX"})
        EXPECT_THROW(SideTableName(QString::fromLatin1(bad)), InvalidTableName) << bad;
}

} // namespace
} // namespace vantor
