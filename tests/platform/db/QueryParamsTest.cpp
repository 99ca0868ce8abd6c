// Parameters: where they are found in the text, how they bind, and that a statement is prepared only once.
#include "DbFixture.h"
#include "platform/db/SqlParams.h"

namespace vantor::db::test {
namespace {

TEST(SqlParams, FindsNamesOnlyOutsideLiteralsIdentifiersAndComments) {
    struct Case {
        const char* sql;
        const char* text;
        int count;
        QHash<QString, QList<int>> names;
    } cases[] = {
        {"SELECT * FROM T WHERE A = :A AND B = :b",
         "SELECT * FROM T WHERE A = ? AND B = ?",
         2,
         {{"A", {0}}, {"B", {1}}}},
        {"UPDATE T SET X = :V WHERE Y = :V OR Z = ?",
         "UPDATE T SET X = ? WHERE Y = ? OR Z = ?",
         3,
         {{"V", {0, 1}}}},
        {"SELECT ':NOT', 'it''s :NOT' FROM T WHERE A = :YES",
         "SELECT ':NOT', 'it''s :NOT' FROM T WHERE A = ?",
         1,
         {{"YES", {0}}}},
        {"SELECT \":NOT?\" FROM T -- :NOT ?\nWHERE A = :A_1$",
         "SELECT \":NOT?\" FROM T -- :NOT ?\nWHERE A = ?",
         1,
         {{"A_1$", {0}}}},
        {"SELECT /* :NOT ? */ 1 FROM T WHERE A=:X",
         "SELECT /* :NOT ? */ 1 FROM T WHERE A=?",
         1,
         {{"X", {0}}}},
        {"SELECT '2024-01-01 10:30' FROM T", "SELECT '2024-01-01 10:30' FROM T", 0, {}},
        {"SELECT 'unterminated :X", "SELECT 'unterminated :X", 0, {}},
    };
    for (const Case& c : cases) {
        const ScannedSql s = scanSqlParams(QString::fromUtf8(c.sql), true);
        EXPECT_EQ(s.text, QString::fromUtf8(c.text)) << c.sql;
        EXPECT_EQ(s.count, c.count) << c.sql;
        EXPECT_EQ(s.names, c.names) << c.sql;
    }
    // With names off (PSQL bodies), ":NAME" stays and only "?" counts.
    const ScannedSql psql = scanSqlParams(QStringLiteral("BEGIN X = :Y; END"), false);
    EXPECT_EQ(psql.text, QStringLiteral("BEGIN X = :Y; END"));
    EXPECT_EQ(psql.count, 0);
}

class QueryParams : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        run({"CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40), AMT NUMERIC(18,2))"});
    }
};

TEST_F(QueryParams, NamedParameterUsedTwiceAndPositionalParameters) {
    Work w(db);
    Query q(db, w.tr());
    q.setSql(QStringLiteral("INSERT INTO T (ID, NAME, AMT) VALUES (?, ?, ?)"));
    EXPECT_EQ(q.paramCount(), 3);
    for (int i = 1; i <= 5; ++i) {
        q.bind(0, i);
        q.bind(1, QStringLiteral("N%1").arg(i));
        q.bind(2, Currency::fromPesos(i * 100));
        q.exec();
    }
    q.setSql(QStringLiteral("SELECT ID FROM T WHERE ID >= :LIMIT AND AMT >= :limit * 100 ORDER BY ID"));
    q.bind(QStringLiteral("Limit"), 4);
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(QStringLiteral("ID")).asInt(), 4);
    q.next();
    EXPECT_EQ(q.field(QStringLiteral("ID")).asInt(), 5);
    q.next();
    EXPECT_TRUE(q.eof());
    EXPECT_THROW(q.bind(QStringLiteral("NOPE"), 1), DbError);
    EXPECT_THROW(q.bind(2, 1), DbError);
}

TEST_F(QueryParams, ValuesNeverBecomeSql) {
    const QString evil = QStringLiteral("O'Brien'); DROP TABLE T; --");
    Work w(db);
    Query q(db, w.tr());
    q.setSql(QStringLiteral("INSERT INTO T (ID, NAME) VALUES (1, :NAME)"));
    q.bind(QStringLiteral("NAME"), evil);
    q.exec();
    q.setSql(QStringLiteral("SELECT NAME FROM T WHERE NAME = :NAME"));
    q.bind(QStringLiteral("NAME"), evil);
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(0).asString(), evil);
}

TEST_F(QueryParams, RerunningWithNewValuesDoesNotPrepareAgain) {
    // The engine numbers each prepared statement; the same number after every run means one preparation.
    auto statementIds = [&] {
        Work mon(db, Transaction::Mode::ReadOnly); // monitoring tables are a snapshot per transaction
        Query q(db, mon.tr());
        q.setSql(QStringLiteral("SELECT MON$STATEMENT_ID FROM MON$STATEMENTS "
                                "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION AND MON$SQL_TEXT = :TEXT"));
        q.bind(QStringLiteral("TEXT"), QStringLiteral("SELECT COUNT(*) FROM T WHERE NAME = ? OR ID = ?"));
        QList<int64_t> ids;
        for (q.open(); !q.eof(); q.next())
            ids << q.field(0).asInt64();
        return ids;
    };
    run({"INSERT INTO T (ID, NAME) VALUES (5, 'a')"});
    Work w(db);
    Query q(db, w.tr());
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM T WHERE NAME = :NAME OR ID = :ID"));
    q.bind(QStringLiteral("NAME"), QStringLiteral("a"));
    q.open();
    EXPECT_EQ(q.field(0).asInt(), 1);
    const QList<int64_t> first = statementIds();
    ASSERT_EQ(first.size(), 1);
    // Texts of different lengths and numbers: the prepared statement stays the same one.
    for (const QString& name : {QStringLiteral("a much longer name than the first"), QString()}) {
        q.bind(QStringLiteral("NAME"), name);
        q.bind(QStringLiteral("ID"), static_cast<int>(name.size()));
        q.open();
        EXPECT_EQ(q.field(0).asInt(), 0);
        q.exec();
    }
    q.bind(QStringLiteral("ID"), 5);
    q.open();
    EXPECT_EQ(q.field(0).asInt(), 1);
    // Setting the same text again keeps the prepared form but forgets the values: unbound means NULL.
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM T WHERE NAME = :NAME OR ID = :ID"));
    q.open();
    EXPECT_EQ(q.field(0).asInt(), 0);
    q.clearSql(); // clearing and adding the same line again: still the same statement
    q.addLine(QStringLiteral("SELECT COUNT(*) FROM T WHERE NAME = :NAME OR ID = :ID"));
    q.bind(QStringLiteral("ID"), 5);
    q.open();
    EXPECT_EQ(q.field(0).asInt(), 1);
    EXPECT_EQ(statementIds(), first);
    // A different text is a different statement; the first is kept for the connection, and a later query of
    // its text takes it instead of preparing again.
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM T"));
    q.open();
    EXPECT_EQ(statementIds(), first);
    Query again(db, w.tr());
    again.setSql(QStringLiteral("SELECT COUNT(*) FROM T WHERE NAME = :NAME OR ID = :ID"));
    again.bind(QStringLiteral("ID"), 5);
    again.open();
    EXPECT_EQ(again.field(0).asInt(), 1);
    EXPECT_EQ(statementIds(), first);
    // A change of definitions drops the kept statements: they may name what changed.
    again.setSql(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    again.open();
    Query ddl(db, w.tr());
    ddl.setSql(QStringLiteral("CREATE TABLE T2 (X INTEGER)"));
    ddl.exec();
    EXPECT_TRUE(statementIds().isEmpty());
}

TEST_F(QueryParams, ExecReportsRowsAffected) {
    run({"INSERT INTO T (ID, AMT) VALUES (1, 10)", "INSERT INTO T (ID, AMT) VALUES (2, 20)",
         "INSERT INTO T (ID, AMT) VALUES (3, 30)"});
    struct Case {
        const char* sql;
        int64_t rows;
    } cases[] = {
        {"UPDATE T SET AMT = AMT + 1 WHERE ID >= 2", 2},
        {"UPDATE T SET AMT = 0 WHERE ID = 99", 0},
        {"DELETE FROM T WHERE ID = 1", 1},
        {"INSERT INTO T (ID) SELECT ID + 10 FROM T", 2},
        {"DELETE FROM T", 4},
    };
    Work w(db);
    Query q(db, w.tr());
    for (const Case& c : cases) {
        q.setSql(QString::fromUtf8(c.sql));
        EXPECT_EQ(q.exec(), c.rows) << c.sql;
        EXPECT_EQ(q.rowsAffected(), c.rows) << c.sql;
    }
}

TEST_F(QueryParams, InsertReturningGivesItsRow) {
    run({"CREATE SEQUENCE S"});
    Work w(db);
    Query q(db, w.tr());
    q.setSql(QStringLiteral("INSERT INTO T (ID, NAME) VALUES (NEXT VALUE FOR S, :NAME) RETURNING ID, NAME"));
    for (int i = 1; i <= 2; ++i) {
        q.bind(QStringLiteral("NAME"), QStringLiteral("row %1").arg(i));
        EXPECT_EQ(q.exec(), 1);
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.field(QStringLiteral("ID")).asInt(), i);
        EXPECT_EQ(q.field(QStringLiteral("NAME")).asString(), QStringLiteral("row %1").arg(i));
        q.next();
        EXPECT_TRUE(q.eof());
    }
}

} // namespace
} // namespace vantor::db::test
