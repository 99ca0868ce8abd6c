// Query::plan gives the access plan Firebird chose, so the benchmarks can print it and a reader can see
// whether a query walks a table or uses an index.
#include "tests/platform/db/DbFixture.h"

namespace vantor::db::test {
namespace {

class QueryPlanTest : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        run({"CREATE TABLE T (ID INTEGER NOT NULL, CODE VARCHAR(10), NOTE VARCHAR(20))",
             "CREATE INDEX T_CODE ON T (CODE)"});
    }
};

TEST_F(QueryPlanTest, NamesTheIndexOrTheNaturalWalk) {
    struct Case {
        const char* sql;
        const char* expected;
    };
    const Case cases[] = {
        {"SELECT ID FROM T WHERE CODE = ?", "PLAN (T INDEX (T_CODE))"},
        {"SELECT ID FROM T WHERE NOTE = ?", "PLAN (T NATURAL)"},
        {"SELECT A.ID FROM T A JOIN T B ON B.CODE = A.NOTE", "PLAN JOIN (A NATURAL, B INDEX (T_CODE))"},
    };
    Work w(db);
    for (const Case& c : cases) {
        Query q(db, w.tr());
        q.setSql(QString::fromUtf8(c.sql));
        EXPECT_EQ(q.plan(), QString::fromUtf8(c.expected)) << c.sql;
    }
}

TEST_F(QueryPlanTest, DetailedPlanIsTheExplainedTree) {
    Work w(db);
    Query q(db, w.tr());
    q.setSql(QStringLiteral("SELECT ID FROM T WHERE CODE = ?"));
    const QString detailed = q.plan(true);
    EXPECT_TRUE(detailed.contains(QStringLiteral("Index \"T_CODE\" Range Scan"))) << detailed.toStdString();
}

TEST_F(QueryPlanTest, PlanLeavesTheStatementUsable) {
    run({"INSERT INTO T (ID, CODE) VALUES (1, 'A')", "INSERT INTO T (ID, CODE) VALUES (2, 'B')"});
    Work w(db);
    Query q(db, w.tr());
    q.setSql(QStringLiteral("SELECT ID FROM T WHERE CODE = ?"));
    q.bind(0, QStringLiteral("B"));
    EXPECT_FALSE(q.plan().isEmpty());
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(QStringLiteral("ID")).asInt(), 2);
}

TEST_F(QueryPlanTest, SystemTablePlanAndMissingTableError) {
    Work w(db);
    Query q(db, w.tr());
    q.setSql(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    EXPECT_EQ(q.plan(), QStringLiteral("PLAN (RDB$DATABASE NATURAL)"));
    Query bad(db, w.tr());
    bad.setSql(QStringLiteral("SELECT ID FROM NO_SUCH_TABLE"));
    EXPECT_THROW(bad.plan(), DbError);
}

} // namespace
} // namespace vantor::db::test
