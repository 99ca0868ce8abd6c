// A write of a row a user retrieved goes through only while the row is as it was read; a second connection's
// change or delete since leaves it refused (RowChanged) with nothing written.
#include "platform/db/RowAsRead.h"
#include "DbFixture.h"

#include <functional>

namespace vantor::db::test {
namespace {

class RowAsReadTest : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        run({"CREATE TABLE T (ID INTEGER NOT NULL, NAME CHAR(10), NOTE CHAR(10), SAVED TIMESTAMP)",
             "INSERT INTO T VALUES (1, 'Ana', NULL, '2024-03-01 10:00:00')",
             "INSERT INTO T VALUES (2, 'Ben', 'x', '2024-03-01 10:00:00')"});
        other.setDatabaseName(path);
        other.setLogin(QStringLiteral("SYSDBA"), QString());
        other.connect();
    }

    // What the first connection read of row 1.
    static RowAsRead row1() {
        RowAsRead row(QStringLiteral("T"));
        row.key(QStringLiteral("ID"), 1)
            .wasText(QStringLiteral("NAME"), QStringLiteral("Ana"))
            .wasText(QStringLiteral("NOTE"), QString())
            .was(QStringLiteral("SAVED"), QDateTime(QDate(2024, 3, 1), QTime(10, 0)));
        return row;
    }

    void elsewhere(const char* sql) {
        Work w(other);
        Query q(other, w.tr());
        q.setSql(QString::fromUtf8(sql));
        q.exec();
        w.commit();
    }

    QString rows() {
        Work w(db, Transaction::Mode::ReadOnly);
        Query q(db, w.tr());
        q.setSql(QStringLiteral("SELECT ID, NAME, COALESCE(NOTE, '-') FROM T ORDER BY ID"));
        QStringList out;
        for (q.open(); !q.eof(); q.next())
            out << q.field(0).asString() + QLatin1Char(':') + q.field(1).asString() + QLatin1Char(':') +
                       q.field(2).asString();
        return out.join(QLatin1Char(' '));
    }

    Database other;
};

using Write = std::function<void(Transaction&, const RowAsRead&)>;

const std::vector<std::pair<const char*, Write>>& writes() {
    static const std::vector<std::pair<const char*, Write>> list{
        {"update",
         [](Transaction& tr, const RowAsRead& r) {
             r.update(tr, QStringLiteral("NAME = ?"), [](Query& q) { q.bind(0, QStringLiteral("Anna")); });
         }},
        {"delete", [](Transaction& tr, const RowAsRead& r) { r.remove(tr); }},
        {"lock", [](Transaction& tr, const RowAsRead& r) { r.lock(tr); }},
    };
    return list;
}

TEST_F(RowAsReadTest, AnUnchangedRowIsWrittenAndOnlyThatRow) {
    for (const auto& [name, write] : writes()) {
        SCOPED_TRACE(name);
        Work w(db);
        write(w.tr(), row1());
        w.tr().rollback();
    }
    Work w(db);
    row1().update(w.tr(), QStringLiteral("NAME = ?, NOTE = ?"), [](Query& q) {
        q.bind(0, QStringLiteral("Anna"));
        q.bind(1, QStringLiteral("new"));
    });
    w.commit();
    EXPECT_EQ(rows(), QStringLiteral("1:Anna:new 2:Ben:x"));
    Work d(db);
    RowAsRead(QStringLiteral("T"))
        .key(QStringLiteral("ID"), 2)
        .wasText(QStringLiteral("NAME"), "Ben ")
        .remove(d.tr());
    d.commit();
    EXPECT_EQ(rows(), QStringLiteral("1:Anna:new"));
}

// Whatever another connection changed since the read (a value, NULL to a value, the save time) or whether it
// deleted the row: every write is refused and nothing is written.
TEST_F(RowAsReadTest, ARowChangedOrDeletedElsewhereIsRefusedWithNothingWritten) {
    struct Case {
        const char* change;
        int64_t rowsOfKey; // 1: changed, 0: gone
    } cases[] = {
        {"UPDATE T SET NAME = 'ANA' WHERE ID = 1", 1},
        {"UPDATE T SET NOTE = 'y' WHERE ID = 1", 1},
        {"UPDATE T SET SAVED = '2024-03-01 10:00:01' WHERE ID = 1", 1},
        {"DELETE FROM T WHERE ID = 1", 0},
    };
    for (const Case& c : cases) {
        for (const auto& [name, write] : writes()) {
            SCOPED_TRACE(std::string(c.change) + " / " + name);
            run({"DELETE FROM T WHERE ID = 1",
                 "INSERT INTO T VALUES (1, 'Ana', NULL, '2024-03-01 10:00:00')"});
            elsewhere(c.change);
            const QString before = rows();
            Work w(db);
            try {
                write(w.tr(), row1());
                ADD_FAILURE() << "written";
            } catch (const RowChanged& e) {
                EXPECT_EQ(e.rows(), 0);
                EXPECT_EQ(row1().rowsOfKey(w.tr()), c.rowsOfKey);
            }
            w.tr().rollback();
            EXPECT_EQ(rows(), before);
        }
    }
}

// A key that names two rows (old data without a key) changes neither.
TEST_F(RowAsReadTest, AKeyOfSeveralRowsChangesNone) {
    run({"INSERT INTO T VALUES (1, 'Ana', NULL, '2024-03-01 10:00:00')"});
    Work w(db);
    try {
        row1().remove(w.tr());
        ADD_FAILURE() << "deleted";
    } catch (const RowChanged& e) {
        EXPECT_EQ(e.rows(), 2);
    }
}

// Two connections write the row both read: the later one finds it changed and writes nothing.
TEST_F(RowAsReadTest, TheLaterOfTwoWritesOfOneReadRowIsRefused) {
    Work first(db);
    row1().lock(first.tr());
    row1().update(first.tr(), QStringLiteral("NAME = ?"),
                  [](Query& q) { q.bind(0, QStringLiteral("First")); });
    first.commit();
    bool refused = false;
    WriteWithRetries(other, [&](Transaction& tr) {
        try {
            row1().update(tr, QStringLiteral("NAME = ?"),
                          [](Query& q) { q.bind(0, QStringLiteral("Second")); });
        } catch (const RowChanged&) {
            refused = true;
            return false;
        }
        return true;
    });
    EXPECT_TRUE(refused);
    EXPECT_EQ(rows(), QStringLiteral("1:First:- 2:Ben:x"));
}

// A list replaced whole: it locks only while the table holds exactly the rows read (duplicates counted, in
// any order, texts trimmed); a change, delete or addition on the other connection since refuses it.
TEST_F(RowAsReadTest, AListIsLockedOnlyWhileItIsAsRead) {
    elsewhere("INSERT INTO T VALUES (2, 'Ben', 'x', NULL)");
    const QStringList columns{QStringLiteral("ID"), QStringLiteral("NAME")};
    const QList<QStringList> read{{"2", "Ben "}, {"1", "Ana"}, {"2", "Ben"}};
    const auto lock = [&](const QList<QStringList>& asRead) {
        Work w(db);
        LockListAsRead(w.tr(), QStringLiteral("T"), columns, asRead);
        w.commit();
    };
    EXPECT_NO_THROW(lock(read));
    EXPECT_THROW(lock({{"1", "Ana"}, {"2", "Ben"}}),
                 RowChanged); // one of the twins missing from what was read
    for (const char* change : {"UPDATE T SET NAME = 'Bea' WHERE ID = 1", "DELETE FROM T WHERE ID = 1",
                               "INSERT INTO T (ID, NAME) VALUES (3, 'Cy')"}) {
        SCOPED_TRACE(change);
        elsewhere(change);
        EXPECT_THROW(lock(read), RowChanged);
        elsewhere("DELETE FROM T");
        elsewhere("INSERT INTO T VALUES (1, 'Ana', NULL, NULL)");
        elsewhere("INSERT INTO T VALUES (2, 'Ben', 'x', NULL)");
        elsewhere("INSERT INTO T VALUES (2, 'Ben', 'x', NULL)");
    }
}

} // namespace
} // namespace vantor::db::test
