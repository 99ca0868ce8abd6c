#include "core/DefaultDatabase.h"

#include "core/Clock.h"
#include "core/EconUnits.h"
#include "core/Schema.h"
#include "platform/db/Database.h"
#include "platform/ini/IniFile.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace vantor {

QString InitDefaultDatabase() {
    ini::IniFile ini = ini::IniFile::program();
    const QString path = QFileInfo(ini.path()).absoluteDir().filePath(QStringLiteral("vantor.fdb"));
    if (!QFileInfo::exists(path)) {
        CreateDatabase(path);
        // The year lists of a new installation start at this year, not at the lists' historical 2006.
        const QString settings = QStringLiteral("SETTINGS"), startYear = QStringLiteral("STARTYEAR");
        if (!ini.valueExists(settings, startYear))
            ini.writeInteger(settings, startYear, Today().year());
        // A General Fund voucher needs its economic unit from the first day on.
        db::Database db;
        db.setDatabaseName(path);
        db.setLogin(QStringLiteral("SYSDBA"), QString());
        db.connect();
        AddMissingEconUnits(db);
        db.disconnect();
    }
    if (ini.readString(QStringLiteral("DATABASE"), QStringLiteral("dbname")).trimmed().isEmpty())
        ini.writeString(QStringLiteral("DATABASE"), QStringLiteral("dbname"), path);
    return path;
}

} // namespace vantor
