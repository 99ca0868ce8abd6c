#include "admin/DatabaseLocation.h"

#include "core/LoginSteps.h"

namespace vantor::admin {

DatabaseLocation LocateDatabase(const QString& databaseName) {
    const qsizetype colon = databaseName.indexOf(QLatin1Char(':'));
    // A colon as the second character is a drive letter's.
    if (colon == 1 || !IsServerDatabaseName(databaseName)) return {QString(), databaseName};
    return {databaseName.left(colon), databaseName.mid(colon + 1)};
}

QString UserAdminServerName(const QString& databaseName) {
    const DatabaseLocation where = LocateDatabase(databaseName);
    return where.onServer() ? where.server : QStringLiteral("localhost");
}

} // namespace vantor::admin
