// The account lists of the earlier statements: the items and contra ranges they give, the same accounts in
// memory as through a bound condition, and the lists that cannot give a contra range.
#include "statements/OldChartRanges.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "tests/support/schema/ProgramFixture.h"

#include <gtest/gtest.h>

namespace vantor::test {

using namespace statements;

namespace {

const QStringList kChart = {"101", "105", "110", "111", "211", "221", "301", "305", "311", "321", "501"};

QStringList matchedInMemory(const AccountRanges& r) {
    QStringList out;
    for (const QString& code : kChart)
        if (InAccountRanges(r, code)) out << code;
    return out;
}

struct ListCase {
    const char* list;
    QStringList accounts; // AcctRangesToSQL
    QStringList contra;   // ContraRangesToSQL
};

} // namespace

class OldChartRangesTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        connect();
        for (const QString& code : kChart)
            exec(QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, DC) VALUES (?, 'x', 'D')"), {code});
    }

    QStringList matchedBySql(const AccountRanges& r) {
        const RangeCondition c = AcctRangesToFilter(r, QStringLiteral("ACCTCODE"));
        db::Work w(database());
        db::Query q(database(), w.tr());
        q.setSql(QStringLiteral("SELECT ACCTCODE FROM CHART WHERE ") + c.Sql +
                 QStringLiteral(" ORDER BY ACCTCODE"));
        c.bind(q, 0);
        QStringList out;
        for (q.open(); !q.eof(); q.next())
            out << q.field(0).asString();
        return out;
    }
};

TEST_F(OldChartRangesTest, ListsPickTheSameAccountsInMemoryAndBound) {
    const ListCase cases[] = {
        {"101-105;110", {"101", "105", "110"}, {}},
        {"110;", {"110"}, {}},                                      // a trailing ";" adds nothing
        {"201-205;101;211", {"101", "211"}, {"301", "305", "311"}}, // contra: 301-305 and 311
        {"101-105", {"101", "105"}, {}},
        {"221-229", {"221"}, {"321"}},
        {"2-29999999999", {"211", "221"}, {"301", "305", "311", "321"}}, // upper cut to 10, then "3" first
        {"110;;111", {"110", "111"}, {}}, // contra of this list is refused below
        {"101' OR '1'='1", {}, {}},       // a quote is a character of a code
        {"211'; DELETE FROM CHART; --", {}, {}},
        {"", {}, {}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.list);
        const QString list = QString::fromLatin1(c.list);
        const AccountRanges items = AcctRangesToSQL(list);
        EXPECT_EQ(matchedInMemory(items), c.accounts);
        EXPECT_EQ(matchedBySql(items), c.accounts);
        if (list.contains(QStringLiteral(";;"))) continue;
        const AccountRanges contra = ContraRangesToSQL(list);
        EXPECT_EQ(matchedInMemory(contra), c.contra);
        EXPECT_EQ(matchedBySql(contra), c.contra);
    }
    EXPECT_EQ(matchedBySql(AcctRangesToSQL(QStringLiteral("1-9"))).size(), kChart.size()); // CHART unchanged
}

TEST(OldChartRanges, ItemsAsWritten) {
    const AccountRanges r = AcctRangesToSQL(QStringLiteral("101-105;110"));
    ASSERT_EQ(r.size(), 2u);
    EXPECT_FALSE(r[0].Single);
    EXPECT_EQ(r[0].Low, "101");
    EXPECT_EQ(r[0].High, "105");
    EXPECT_TRUE(r[1].Single);
    EXPECT_EQ(r[1].Low, "110");
    EXPECT_EQ(AcctRangesToSQL(QStringLiteral("1-123456789012"))[0].High, "1234567890");
    EXPECT_EQ(AcctRangesToSQL(QStringLiteral("110;")).size(), 1u);
    // An empty item in between is a code that matches nothing.
    const AccountRanges gap = AcctRangesToSQL(QStringLiteral(";110"));
    ASSERT_EQ(gap.size(), 2u);
    EXPECT_EQ(gap[0].Low, "");
}

TEST(OldChartRanges, ContraCode) {
    EXPECT_EQ(ContraAcctCode(QStringLiteral("211")), "311");
    EXPECT_EQ(ContraAcctCode(QStringLiteral("2210001")), "321000");
    EXPECT_EQ(ContraAcctCode(QStringLiteral("2")), "3");
}

TEST(OldChartRanges, ContraOfAnEmptyItemOrBoundIsRefused) {
    for (const char* list : {";221", "221;;229", "-229", "221-"}) {
        SCOPED_TRACE(list);
        EXPECT_THROW(ContraRangesToSQL(QString::fromLatin1(list)), OldChartRangeError);
    }
    // An item that gives no contra range needs no upper code.
    EXPECT_TRUE(ContraRangesToSQL(QStringLiteral("101-")).empty());
}

} // namespace vantor::test
