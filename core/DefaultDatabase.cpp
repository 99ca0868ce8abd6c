#include "core/DefaultDatabase.h"

#include "core/Schema.h"
#include "platform/ini/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace vantor {

QString InitDefaultDatabase() {
    ini::IniFile ini = ini::IniFile::program();
    const QString path = QFileInfo(ini.path()).absoluteDir().filePath(QStringLiteral("vantor.fdb"));
    if (!QFileInfo::exists(path)) CreateDatabase(path);
    if (ini.readString(QStringLiteral("DATABASE"), QStringLiteral("dbname")).trimmed().isEmpty())
        ini.writeString(QStringLiteral("DATABASE"), QStringLiteral("dbname"), path);
    return path;
}

} // namespace vantor
