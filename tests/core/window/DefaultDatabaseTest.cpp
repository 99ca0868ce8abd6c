#include "core/DefaultDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/YearList.h"
#include "tests/support/TempDir.h"

#include <QDate>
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

// A new installation's year lists hold this year: the INI written with the new database starts them there.
// An INI that already sets the start keeps it, and a database that exists already writes nothing.
TEST(DefaultDatabase, ANewDatabaseStartsTheYearListsAtThisYear) {
    const int thisYear = QDate::currentDate().year();
    const QString settings = QStringLiteral("SETTINGS"), startYear = QStringLiteral("STARTYEAR");
    {
        test::TempDir dir;
        ini::IniFile::setProgramIniPath(dir.file(QStringLiteral("vantor.ini")));
        InitDefaultDatabase();
        EXPECT_EQ(ini::IniFile::program().readInteger(settings, startYear, 0), thisYear);
        ui::YearList years;
        years.loadStartYear();
        EXPECT_TRUE(years.years().contains(thisYear));
        years.selectIndex(0);
        EXPECT_EQ(years.selectedYear(), thisYear) << "the lists' first entry, selected by default";

        // Run again over the existing database: a start the user scrolled to stays.
        ini::IniFile::program().writeInteger(settings, startYear, 2019);
        InitDefaultDatabase();
        EXPECT_EQ(ini::IniFile::program().readInteger(settings, startYear, 0), 2019);
        // An existing database with an INI that never set the start keeps the lists' default.
        ini::IniFile ini = ini::IniFile::program();
        ini.deleteKey(settings, startYear);
        InitDefaultDatabase();
        EXPECT_FALSE(ini::IniFile::program().valueExists(settings, startYear));
    }
    {
        test::TempDir dir;
        ini::IniFile::setProgramIniPath(dir.file(QStringLiteral("vantor.ini")));
        ini::IniFile::program().writeInteger(settings, startYear, 2015);
        InitDefaultDatabase();
        EXPECT_EQ(ini::IniFile::program().readInteger(settings, startYear, 0), 2015);
    }
    ini::IniFile::setProgramIniPath({});
}
