#include "tests/support/schema/TestDatabase.h"

#include "core/Schema.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <stdexcept>

namespace vantor::test {
namespace {

QString cacheFolder() {
    QString base = qEnvironmentVariable("VANTOR_TEST_TMP");
    if (base.isEmpty()) base = QDir::tempPath();
    const QString folder = base + QStringLiteral("/schema-cache");
    QDir().mkpath(folder);
    return folder;
}

// The template of the current script, built when it is missing. A process that finds another one building it
// waits for the lock and then uses the finished file; the file appears under its name only when complete.
QString templateDatabase() {
    const QByteArray hash =
        QCryptographicHash::hash(SchemaScript().toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    const QString path =
        cacheFolder() + QStringLiteral("/vantor-") + QString::fromLatin1(hash) + QStringLiteral(".fdb");
    if (QFileInfo::exists(path)) return path;

    // Short tries, looking for the finished file in between: a process that waits in QLockFile::lock() backs
    // off for ever longer sleeps.
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(120000);
    while (!lock.tryLock(50)) {
        if (QFileInfo::exists(path)) return path;
        if (lock.error() != QLockFile::LockFailedError)
            throw std::runtime_error("cannot lock the schema template " + path.toStdString());
    }
    if (QFileInfo::exists(path)) return path;
    const QString building = path + QStringLiteral(".building-%1").arg(QCoreApplication::applicationPid());
    QFile::remove(building);
    CreateDatabase(building);
    if (!QFile::rename(building, path)) {
        QFile::remove(building);
        throw std::runtime_error("cannot store the schema template " + path.toStdString());
    }
    // Templates of earlier versions of the script are of no further use.
    const QDir folder(QFileInfo(path).absolutePath());
    for (const QString& old : folder.entryList({QStringLiteral("vantor-*.fdb")}, QDir::Files))
        if (folder.filePath(old) != path) QFile::remove(folder.filePath(old));
    return path;
}

} // namespace

QString freshDatabase(const TempDir& dir, const QString& name) {
    const QString target = dir.file(name);
    QFile::remove(target);
    if (!QFile::copy(templateDatabase(), target))
        throw std::runtime_error("cannot copy the schema template to " + target.toStdString());
    QFile(target).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return target;
}

} // namespace vantor::test
