// The account-range expression: parsing, the test over loaded codes, and the bound SQL condition, which must
// pick the same chart rows as the test in memory.
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "statements/AccountRanges.h"
#include "tests/statements/StatementBook.h"

#include <gtest/gtest.h>

namespace vantor::test {

using namespace statements;

namespace {

struct RangeCase {
    const char* expression;
    QStringList expected; // chart codes matched, in code order
};

const QStringList kChart = {"101",      "10101010", "10301010", "20101010",
                            "30101010", "40201010", "50201010"};

QStringList matchedInMemory(const AccountRanges& r) {
    QStringList out;
    for (const QString& code : kChart)
        if (InAccountRanges(r, code))
            out << code;
    return out;
}

} // namespace

TEST(AccountRangesParse, ItemsBoundsAndCut) {
    const AccountRanges r = ParseAccountRanges(QStringLiteral("40601010;40101020-401020809;10101010 "));
    ASSERT_EQ(r.size(), 3u);
    EXPECT_TRUE(r[0].Single);
    EXPECT_EQ(r[0].Low, "40601010");
    EXPECT_FALSE(r[1].Single);
    EXPECT_EQ(r[1].Low, "40101020");
    EXPECT_EQ(r[1].High, "40102080"); // nine digits cut to eight
    EXPECT_EQ(r[2].Low, "10101010");  // a trailing blank does not count

    EXPECT_TRUE(ParseAccountRanges(QString()).empty());
    // The earlier chart's shorter bound.
    EXPECT_EQ(ParseAccountRanges(QStringLiteral("401-40299"), 3)[0].High, "402");
    // Only the first "-" splits.
    const AccountRanges two = ParseAccountRanges(QStringLiteral("1-2-3"));
    EXPECT_EQ(two[0].Low, "1");
    EXPECT_EQ(two[0].High, "2-3");
}

class AccountRangesTest : public StatementBook {
protected:
    QStringList matchedBySql(const AccountRanges& r) {
        const RangeCondition c = AcctRangesToFilter(r, QStringLiteral("ACCTCODE"));
        db::Work w(database());
        db::Query q(database(), w.tr());
        q.setSql(QStringLiteral("SELECT ACCTCODE FROM CHART WHERE ") + c.Sql + QStringLiteral(" ORDER BY ACCTCODE"));
        EXPECT_EQ(c.bind(q, 0), c.Values.size());
        QStringList out;
        for (q.open(); !q.eof(); q.next())
            out << q.field(0).asString().trimmed();
        return out;
    }
};

TEST_F(AccountRangesTest, MemoryAndSqlPickTheSameAccounts) {
    const RangeCase cases[] = {
        {"40201010", {"40201010"}},
        {"40201010;50201010", {"40201010", "50201010"}},
        {"10101010-30101010", {"10101010", "10301010", "20101010", "30101010"}},
        {"10101010-301010109", {"10101010", "10301010", "20101010", "30101010"}}, // cut to 30101010
        {"10101010 ", {"10101010"}},
        {"1-2", {"101", "10101010", "10301010"}}, // compared as text: the summary code too
        {"20101010;10101010-10301010", {"10101010", "10301010", "20101010"}},
        {"99999999", {}},
        {"", {}},
        {";", {}},
        {" 10101010", {}},                      // a leading blank is part of the code
        {"10101010' OR '1'='1", {}},            // a quote is only a character of a code
        {"x'; DELETE FROM CHART; --", {}},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.expression);
        const AccountRanges r = ParseAccountRanges(QString::fromLatin1(c.expression));
        EXPECT_EQ(matchedInMemory(r), c.expected);
        EXPECT_EQ(matchedBySql(r), c.expected);
    }
    EXPECT_EQ(matchedBySql({}).size(), 0);
    EXPECT_EQ(matchedBySql(ParseAccountRanges(QStringLiteral("1-9"))).size(), kChart.size()); // CHART unchanged
}

} // namespace vantor::test
