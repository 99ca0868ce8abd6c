// The plan checks of the plan benchmark: two indexes ANDed on an inner stream, and full reads of large
// tables.
#include "platform/db/PlanCheck.h"
#include "tests/platform/db/DbFixture.h"

namespace vantor::db::test {
namespace {

TEST(PlanCheck, AndedIndexesCountOnlyOnInnerStreams) {
    const struct {
        const char* plan;
        QStringList anded;
    } cases[] = {
        {"PLAN JOIN (S INDEX (ACCT_SUB), H INDEX (H_NUM, H_FUND_DATE))", {"H INDEX (H_NUM, H_FUND_DATE)"}},
        {"PLAN JOIN (H INDEX (H_NUM, H_FUND_DATE), S INDEX (S_NUM))", {}}, // the driving stream: built once
        {"PLAN SORT (JOIN (S INDEX (ACCT_SUB), H INDEX (H_NUM)))", {}},
        {"PLAN (L INDEX (LIQ, LIQ)) PLAN SORT (JOIN (S INDEX (ACCT_SUB), H INDEX (H_NUM)))",
         {"L INDEX (LIQ, LIQ)"}}, // a subquery runs for every row
        {"PLAN JOIN (A ORDER A_NUM INDEX (A_ACCT), B ORDER B_NUM INDEX (B_X, B_Y))",
         {"B ORDER B_NUM INDEX (B_X, B_Y)"}},
        {"PLAN (T NATURAL)", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AndedInnerStreams(QString::fromLatin1(c.plan)), c.anded) << c.plan;
}

class PlanCheckDbTest : public DbFixture {};

TEST_F(PlanCheckDbTest, FirebirdsOwnPlansAreRead) {
    run({"CREATE TABLE T (ID INTEGER, CODE VARCHAR(10), NOTE VARCHAR(20))", "CREATE INDEX T_CODE ON T (CODE)",
         "CREATE INDEX T_NOTE ON T (NOTE)", "CREATE TABLE U (ID INTEGER)"});
    Work w(db);
    Query anded(db, w.tr());
    anded.setSql(QStringLiteral("SELECT A.ID FROM T A JOIN T B ON B.CODE = A.NOTE WHERE B.NOTE = ?"
                                " PLAN JOIN (A NATURAL, B INDEX (T_CODE, T_NOTE))"));
    EXPECT_EQ(AndedInnerStreams(anded.plan()), QStringList{QStringLiteral("B INDEX (T_CODE, T_NOTE)")});

    Query full(db, w.tr());
    full.setSql(QStringLiteral("SELECT A.ID FROM T A JOIN U ON U.ID = A.ID WHERE A.CODE = ?"));
    const QString detailed = full.plan(true);
    EXPECT_EQ(NaturalScans(detailed, {QStringLiteral("T"), QStringLiteral("U")}),
              QStringList{QStringLiteral("U")})
        << detailed.toStdString();
    EXPECT_TRUE(NaturalScans(detailed, {QStringLiteral("T")}).isEmpty()); // U is small
}

} // namespace
} // namespace vantor::db::test
