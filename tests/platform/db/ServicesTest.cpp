// Backup and restore through the embedded service manager.
#include "platform/db/Services.h"
#include "DbFixture.h"

#include <QFile>

namespace vantor::db::test {
namespace {

class Services : public DbFixture {
protected:
    QStringList names(Database& d) {
        Work w(d, Transaction::Mode::ReadOnly);
        Query q(d, w.tr());
        q.setSql(QStringLiteral("SELECT NAME, AMT FROM T ORDER BY ID"));
        QStringList out;
        for (q.open(); !q.eof(); q.next())
            out << q.field(0).asString() + QLatin1Char('=') + q.field(1).asCurrency().toPlainString();
        return out;
    }
};

TEST_F(Services, BackupAndRestoreGiveTheSameRows) {
    run({"CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20), AMT NUMERIC(18,2))",
         "INSERT INTO T VALUES (1, 'Señor', 1234.56)", "INSERT INTO T VALUES (2, 'O''Brien', -0.01)"});
    const QStringList before = names(db);
    ASSERT_EQ(before.size(), 2);

    const QString fbk = tmp.file(QStringLiteral("books.fbk"));
    QStringList backupLines;
    backupDatabase({}, path, fbk, [&](const QString& line) { backupLines << line; });
    EXPECT_TRUE(QFile::exists(fbk));
    EXPECT_FALSE(backupLines.isEmpty());

    const QString restored = tmp.file(QStringLiteral("restored.fdb"));
    QStringList restoreLines;
    restoreDatabase({}, fbk, restored, false, [&](const QString& line) { restoreLines << line; });
    EXPECT_FALSE(restoreLines.isEmpty());
    Database copy;
    copy.setDatabaseName(restored);
    copy.connect();
    EXPECT_EQ(names(copy), before);
    copy.disconnect();

    // An existing file is refused unless replacing was asked for.
    EXPECT_THROW(restoreDatabase({}, fbk, restored, false), DbError);
    EXPECT_NO_THROW(restoreDatabase({}, fbk, restored, true));
}

TEST_F(Services, FailuresCarryTheEnginesMessage) {
    try {
        backupDatabase({}, tmp.file(QStringLiteral("missing.fdb")), tmp.file(QStringLiteral("x.fbk")));
        FAIL();
    } catch (const DbError& e) {
        EXPECT_FALSE(e.message().isEmpty());
        EXPECT_NE(e.gdsCode(), 0) << e.what();
    }
    try {
        restoreDatabase({}, tmp.file(QStringLiteral("missing.fbk")), tmp.file(QStringLiteral("y.fdb")),
                        false);
        FAIL();
    } catch (const DbError& e) {
        EXPECT_FALSE(e.message().isEmpty());
    }
    EXPECT_FALSE(QFile::exists(tmp.file(QStringLiteral("y.fdb"))));
}

} // namespace
} // namespace vantor::db::test
