// Transactions on one connection, and what happens to transactions and queries when the connection closes.
#include "DbFixture.h"

#include <QStringList>

namespace vantor::db::test {
namespace {

// Work goes through one shared connection, on a table holding only a key, and the row counts show
// which changes a transaction sees or leaves behind. The helpers run inside the transaction they
// are handed and leave commit or rollback to the caller, while committedCount opens its own and so
// sees only what was committed. Later tests close or destroy the connection or transaction under a
// live query, and the last two use databases of their own.
class Transactions : public DbFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because run needs its open connection.
        DbFixture::SetUp();
        run({"CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY)"});
    }
    int count(Transaction& tr) {
        Query q(db, tr);
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM T"));
        q.open();
        // COUNT(*) yields one row even for an empty table, so no eof check is needed.
        return q.field(0).asInt();
    }
    int committedCount() {
        Work w(db, Transaction::Mode::ReadOnly);
        return count(w.tr());
    }
    void insert(Transaction& tr, int id) {
        Query q(db, tr);
        q.setSql(QStringLiteral("INSERT INTO T VALUES (?)"));
        q.bind(0, id);
        q.exec();
    }
};

TEST_F(Transactions, TwoOnOneConnectionSeeEachOthersRowsOnlyAfterCommit) {
    Transaction a(db);
    Transaction b(db);
    a.start();
    b.start();
    insert(a, 1);
    EXPECT_EQ(count(a), 1);
    EXPECT_EQ(count(b), 0);
    a.commit();
    EXPECT_FALSE(a.active());
    EXPECT_EQ(count(b), 1); // read committed
    insert(b, 2);
    b.rollback();
    // Row 1 was committed and row 2 rolled back, which leaves one.
    EXPECT_EQ(committedCount(), 1);
}

TEST_F(Transactions, SnapshotKeepsItsViewUntilItEnds) {
    Transaction snap(db, Transaction::Mode::Snapshot);
    snap.start();
    EXPECT_EQ(count(snap), 0);
    {
        Work w(db);
        insert(w.tr(), 1);
        w.commit();
    }
    // Row 1 is committed by now, but the snapshot still shows the state at its start; only the new
    // start below picks it up.
    EXPECT_EQ(count(snap), 0);
    snap.commit();
    snap.start();
    EXPECT_EQ(count(snap), 1);
}

TEST_F(Transactions, ReadOnlyRefusesWrites) {
    Work w(db, Transaction::Mode::ReadOnly);
    EXPECT_THROW(insert(w.tr(), 1), DbError);
}

TEST_F(Transactions, StateErrorsAreClear) {
    Transaction t(db);
    EXPECT_FALSE(t.active());
    EXPECT_THROW(t.commit(), DbError);
    // Rollback without a start is harmless, unlike commit, so clean-up code can call it without
    // asking for the state.
    EXPECT_NO_THROW(t.rollback());
    t.start();
    EXPECT_THROW(t.start(), DbError);
    Query q(db, t);
    // The SQL is set while the transaction is active, so the failure below comes from opening
    // after the rollback.
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM T"));
    t.rollback();
    EXPECT_THROW(q.open(), DbError); // not active
}

TEST_F(Transactions, ObjectDyingRollsBack) {
    {
        Transaction t(db);
        t.start();
        insert(t, 1);
    }
    {
        // Work has already started its transaction here; leaving the block without commit must
        // undo the insert.
        Work w(db);
        insert(w.tr(), 2);
    }
    EXPECT_EQ(committedCount(), 0);
}

TEST_F(Transactions, OneAliveAtDisconnectIsRolledBack) {
    Transaction t(db);
    t.start();
    insert(t, 1);
    Query q(db, t);
    q.setSql(QStringLiteral("SELECT ID FROM T"));
    q.open();
    // The transaction is active and the query open at this point, so disconnect has to end both.
    db.disconnect();
    EXPECT_FALSE(t.active());
    EXPECT_FALSE(q.isOpen());
    db.connect();
    EXPECT_EQ(committedCount(), 0);
    // Both are usable again on the new connection.
    t.start();
    insert(t, 2);
    // The SQL is not set again: the query keeps its text across the reconnect. Row 1 was rolled
    // back, so the first row is 2.
    q.open();
    EXPECT_EQ(q.field(0).asInt(), 2);
    t.commit();
}

TEST_F(Transactions, QueryUsedAfterDisconnectThrowsInsteadOfCrashing) {
    Transaction t(db);
    t.start();
    insert(t, 1);
    Query q(db, t);
    q.setSql(QStringLiteral("SELECT ID FROM T"));
    q.open();
    // The query stands on a real row, so the field read below would have had a value before the
    // disconnect.
    ASSERT_FALSE(q.eof());
    db.disconnect();
    EXPECT_THROW(q.open(), DbError);
    EXPECT_THROW(q.next(), DbError);
    EXPECT_THROW(q.exec(), DbError);
    EXPECT_THROW(q.field(0).asInt(), DbError);
    EXPECT_THROW(t.start(), DbError);
}

TEST_F(Transactions, QueryAndTransactionOutliveTheirDatabase) {
    // Held by pointer so that it can be destroyed first; as a plain local declared before them it
    // would outlive the transaction and the query.
    auto other = std::make_unique<Database>();
    other->setDatabaseName(path);
    other->connect();
    Transaction t(*other);
    t.start();
    Query q(*other, t);
    q.setSql(QStringLiteral("SELECT ID FROM T"));
    q.open();
    other.reset();
    EXPECT_FALSE(t.active());
    EXPECT_THROW(q.open(), DbError);
    EXPECT_THROW(t.start(), DbError);
}

TEST_F(Transactions, QueryOutlivesItsTransaction) {
    auto t = std::make_unique<Transaction>(db);
    t->start();
    Query q(db, *t);
    q.setSql(QStringLiteral("SELECT ID FROM T"));
    q.open();
    // The query is still open when its transaction goes, and must notice that on the next open.
    t.reset();
    EXPECT_THROW(q.open(), DbError);
}

TEST(DatabaseHooks, RunInOrderAndOnlyAroundARealConnection) {
    vantor::test::TempDir tmp;
    const QString path = tmp.file(QStringLiteral("hooks.fdb"));
    Database::create(path);
    Database db;
    QStringList calls;
    // No name has been set yet, so connect works only if it reads the name after this hook has
    // run.
    db.beforeConnect = [&] {
        calls << QStringLiteral("before");
        db.setDatabaseName(path); // a hook may set the name, as the start-up does from settings
        EXPECT_FALSE(db.connected());
    };
    db.afterConnect = [&] {
        calls << QStringLiteral("after");
        EXPECT_TRUE(db.connected());
    };
    db.afterDisconnect = [&] {
        calls << QStringLiteral("disconnected");
        EXPECT_FALSE(db.connected());
    };
    db.connect();
    db.connect(); // already connected: nothing runs
    db.disconnect();
    db.disconnect();
    EXPECT_EQ(calls, (QStringList{"before", "after", "disconnected"}));

    // The other two hooks stay installed, so the exact list below shows that afterDisconnect is
    // not called for a failed attach either.
    calls.clear();
    db.beforeConnect = [&] {
        calls << QStringLiteral("before");
        db.setDatabaseName(tmp.file(QStringLiteral("missing.fdb")));
    };
    EXPECT_THROW(db.connect(), DbError);
    EXPECT_EQ(calls, QStringList{"before"}); // afterConnect does not run when the attach fails
    EXPECT_FALSE(db.connected());
}

TEST(DatabaseCreate, RefusesAnExistingFileAndMakesUtf8Databases) {
    vantor::test::TempDir tmp;
    const QString path = tmp.file(QStringLiteral("new.fdb"));
    Database::create(path);
    EXPECT_THROW(Database::create(path), DbError);
    Database db;
    db.setDatabaseName(path);
    db.connect();
    Work w(db, Transaction::Mode::ReadOnly);
    Query q(db, w.tr());
    // Both tables hold a single row, so the cross join gives one. TRIM removes the blanks that pad
    // system names.
    q.setSql(QStringLiteral("SELECT TRIM(RDB$CHARACTER_SET_NAME) AS CS, MON$PAGE_SIZE AS PS "
                            "FROM RDB$DATABASE CROSS JOIN MON$DATABASE"));
    q.open();
    EXPECT_EQ(q.field(QStringLiteral("CS")).asString(), QStringLiteral("UTF8"));
    EXPECT_EQ(q.field(QStringLiteral("PS")).asInt(), 8192);
}

} // namespace
} // namespace vantor::db::test
