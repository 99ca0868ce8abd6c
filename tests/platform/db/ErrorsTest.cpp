// Failures reach the caller as DbError with Firebird's own message and codes, and leave nothing half done.
#include "DbFixture.h"

namespace vantor::db::test {
namespace {

class Errors : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        run({"CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(5))",
             "INSERT INTO T VALUES (1, 'a')"});
    }
};

TEST_F(Errors, FailingStatementsCarryFirebirdsMessageAndCodes) {
    struct Case {
        const char* sql;
        const char* text; // a piece of Firebird's own message
        int sqlCode;
        const char* sqlState;
    } cases[] = {
        {"SELECT * FROM NO_SUCH_TABLE", "Table unknown", -204, "42S02"},
        {"INSERT INTO T VALUES (1, 'b')", "violation of PRIMARY or UNIQUE KEY constraint", -803, "23000"},
        {"INSERT INTO T VALUES (NULL, 'b')", "validation error for column", -625, "23000"},
        {"INSERT INTO T VALUES (2, 'too long')", "string right truncation", -802, "22001"},
        {"SELEC 1 FROM RDB$DATABASE", "Token unknown", -104, "42000"},
    };
    Work w(db);
    Query q(db, w.tr());
    for (const Case& c : cases) {
        q.setSql(QString::fromUtf8(c.sql));
        try {
            q.exec();
            ADD_FAILURE() << "no error for " << c.sql;
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.text))) << c.sql << ": " << e.what();
            EXPECT_EQ(e.sqlCode(), c.sqlCode) << c.sql << ": " << e.what();
            EXPECT_EQ(e.sqlState(), QString::fromUtf8(c.sqlState)) << c.sql << ": " << e.what();
            EXPECT_NE(e.gdsCode(), 0) << c.sql;
            EXPECT_EQ(std::string(e.what()), e.message().toStdString());
        }
    }
    // The transaction survives its failed statements and the good row is untouched.
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM T"));
    q.open();
    EXPECT_EQ(q.field(0).asInt(), 1);
}

TEST_F(Errors, MultiLineMessagesKeepEveryLine) {
    Work w(db);
    Query q(db, w.tr());
    q.setSql(QStringLiteral("SELECT NOPE FROM T"));
    try {
        q.open();
        FAIL();
    } catch (const DbError& e) {
        const QStringList lines = e.message().split(QLatin1Char('\n'));
        EXPECT_GE(lines.size(), 3) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("Column unknown"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("NOPE"))) << e.what();
    }
}

TEST_F(Errors, MisuseIsReportedNotCrashed) {
    Work w(db);
    Query q(db, w.tr());
    EXPECT_THROW(q.open(), DbError); // no text
    q.setSql(QStringLiteral("SELECT ID FROM T"));
    EXPECT_THROW(q.next(), DbError); // not open
    q.open();
    EXPECT_THROW(q.field(QStringLiteral("NOPE")), DbError);
    EXPECT_THROW(q.field(5), DbError);
    EXPECT_FALSE(q.fieldIndex(QStringLiteral("NOPE")).has_value());
    EXPECT_THROW(q.field(0).asDate(), DbError);
    q.setSql(QStringLiteral("COMMIT"));
    EXPECT_THROW(q.exec(), DbError);
    EXPECT_TRUE(w.tr().active());
}

TEST_F(Errors, UpdateConflictBetweenTwoTransactionsIsAnOrdinaryError) {
    Transaction a(db);
    Transaction b(db, Transaction::Mode::Snapshot);
    a.start();
    b.start();
    Query qa(db, a);
    qa.setSql(QStringLiteral("UPDATE T SET NAME = 'x' WHERE ID = 1"));
    qa.exec();
    a.commit();
    Query qb(db, b);
    qb.setSql(QStringLiteral("UPDATE T SET NAME = 'y' WHERE ID = 1"));
    try {
        qb.exec();
        FAIL();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("update conflicts"))) << e.what();
        EXPECT_EQ(e.sqlState(), QStringLiteral("40001"));
        EXPECT_TRUE(IsWriteConflict(e));
    }
    b.rollback();
}

// What another workstation's write looks like, worth running again, against other failures.
TEST(WriteConflicts, AreToldFromOtherFailures) {
    const struct {
        DbError error;
        bool conflict;
    } cases[] = {
        {DbError(QStringLiteral("deadlock"), -913, QStringLiteral("40001"), 335544336L), true},
        {DbError(QStringLiteral("lock conflict on no wait transaction"), -901, {}, 335544345L), true},
        {DbError(QStringLiteral("update conflicts with concurrent update"), -913, {}, 335544451L), true},
        // Rows another transaction deleted and committed while this one was replacing them.
        {DbError(QStringLiteral("cannot update erased record"), -902, {}, 335544382L), true},
        {DbError(QStringLiteral("no current record for fetch operation"), -508, {}, 335544348L), true},
        {DbError(QStringLiteral("Stored procedure raised an error"), -902, {}, 335544382L), false},
        {DbError(QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint"), -803, {}, 335544665L),
         false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsWriteConflict(c.error), c.conflict) << c.error.message().toStdString();
}

} // namespace
} // namespace vantor::db::test
