/*
 * Keeps a small file beside a local database while a session is open, so that the next begin can
 * tell from its mere existence that end was not reached.
 */
#include "core/SessionMarker.h"

#include "core/LoginSteps.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace vantor {

QString SessionMarker::pathFor(const QString& databaseName) {
    const QString name = databaseName.trimmed();
    if (name.isEmpty() || IsServerDatabaseName(name)) return {};
    // A relative name is resolved against the current directory, which must therefore be the same
    // at begin and end.
    return QFileInfo(name).absoluteFilePath() + QStringLiteral(".session");
}

bool SessionMarker::begin(const QString& databaseName) {
    const QString path = pathFor(databaseName);
    if (path.isEmpty()) return false;
    // Must come before the open below, which creates the file.
    const bool leftBehind = QFile::exists(path);
    QFile marker(path);
    if (marker.open(QIODevice::WriteOnly | QIODevice::Truncate))
        marker.write(QStringLiteral("%1 %2\n")
                         .arg(QCoreApplication::applicationPid())
                         .arg(QDateTime::currentDateTimeUtc().toString(Qt::ISODate))
                         .toUtf8());
    return leftBehind;
}

void SessionMarker::end(const QString& databaseName) {
    const QString path = pathFor(databaseName);
    if (!path.isEmpty()) QFile::remove(path);
}

} // namespace vantor
