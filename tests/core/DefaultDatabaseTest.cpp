#include "core/DefaultDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ini/IniFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace vantor;

// The database the run command makes beside the program takes a General Fund voucher from the first day:
// the three standard economic units are there.
TEST(DefaultDatabase, ANewDefaultDatabaseHasTheStandardEconomicUnits) {
    test::TempDir dir;
    ini::IniFile::setProgramIniPath(dir.file(QStringLiteral("vantor.ini")));
    const QString path = InitDefaultDatabase();
    EXPECT_EQ(ini::IniFile::program().readString(QStringLiteral("DATABASE"), QStringLiteral("dbname")), path);

    db::Database db;
    db.setDatabaseName(path);
    db.setLogin(QStringLiteral("SYSDBA"), QString());
    db.connect();
    QStringList units;
    {
        db::Work work(db, db::Transaction::Mode::ReadOnly);
        db::Query q(db, work.tr());
        q.setSql(QStringLiteral("SELECT CODE, NAME FROM ECONUNITS ORDER BY CODE"));
        for (q.open(); !q.eof(); q.next())
            units << q.field(0).asString().trimmed() + QLatin1Char('|') + q.field(1).asString().trimmed();
        work.commit();
    }
    db.disconnect();
    EXPECT_EQ(units, (QStringList{QStringLiteral("00|CONSOLIDATED"), QStringLiteral("01|PROPER"),
                                  QStringLiteral("02|ENTERPRISE")}));

    // Run again on the existing file: nothing is added twice.
    EXPECT_EQ(InitDefaultDatabase(), path);
    ini::IniFile::setProgramIniPath({});
}
