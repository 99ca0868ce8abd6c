/*
 * Backs a database up through the service manager and restores one from a backup file, replacing
 * the live database only after a trial restore has passed. RestoreFromFile splits the database
 * name with LocateDatabase and takes one of two paths: restoreLocal swaps files by renaming them,
 * restoreOnServer works through service calls and connections alone. Both call checkRestored after
 * a restore and turn an unfinished one into an AdminError. The names of the side files depend on
 * the database path alone, so RestoreQuestion can announce the kept copy before anything has run.
 */
#include "admin/BackupRestore.h"

#include "admin/DatabaseLocation.h"
#include "core/IndexStatistics.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace vantor::admin {
namespace {

// The position after the last path separator of either kind (a server may be Windows).
qsizetype fileNameStart(const QString& path) {
    // lastIndexOf gives -1 for a separator that is absent, so a bare "BOOKS.FDB" starts at 0 and
    // "/data/BOOKS.FDB" at 6.
    return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1;
}

// Only a dot after the first character of the file name starts an extension. With ".old",
// "/data/BOOKS.FDB" becomes "/data/BOOKS.old", while "/data.v2/BOOKS" has its last dot in the
// folder and becomes "/data.v2/BOOKS.old".
QString withExtension(const QString& path, const QString& extension) {
    const qsizetype start = fileNameStart(path);
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return (dot > start ? path.left(dot) : path) + extension;
}

// A file that does not exist counts as removed, so callers need not look first.
void removeFile(const QString& path) {
    QFile file(path);
    if (file.exists() && !file.remove())
        throw AdminError(
            QStringLiteral("The file \"%1\" cannot be removed: %2").arg(path, file.errorString()));
}

// The engine ends a restore from a backup file that breaks off (a copy cut short) without an error, leaving a
// database it never brought online: only a database that is online counts as restored. A scratch copy is
// dropped through the same attachment, which a database left in single-user shutdown allows.
void checkRestored(const QString& name, const db::ServiceLogin& login, const QString& backupFile,
                   bool dropAfterwards) {
    int mode = -1;
    {
        // The connection lives in this block alone: it is gone before the verdict below and before
        // restoreLocal renames the file.
        db::Database restored;
        restored.setDatabaseName(name);
        restored.setLogin(login.userName, login.password);
        restored.connect();
        {
            db::Work w(restored, db::Transaction::Mode::ReadOnly);
            db::Query q(restored, w.tr());
            // The engine reports 0 for a database that is online and a higher number for each kind
            // of shutdown.
            q.setSql(QStringLiteral("SELECT MON$SHUTDOWN_MODE FROM MON$DATABASE"));
            q.open();
            mode = static_cast<int>(q.field(0).asInt64());
            q.close();
            w.commit();
        }
        // The drop comes before the mode is judged, so an incomplete scratch copy is removed as
        // well. The query and its transaction have ended with the block above.
        if (dropAfterwards) restored.dropDatabase();
    }
    if (mode != 0)
        throw AdminError(QStringLiteral("The backup file \"%1\" is incomplete: the restore could not finish. "
                                        "The database stays as it was.")
                             .arg(backupFile));
}

// Restored into a file of its own first; only a finished restore replaces the database.
void restoreLocal(const db::ServiceLogin& login, const QString& path, const QString& backupFile,
                  const db::ServiceProgress& progress) {
    // The side file lies in the database's own folder, so the swap below is a plain rename within
    // one folder.
    const QString restoring = RestoringName(path);
    removeFile(restoring); // left by a restore that was cut off
    try {
        // The replace flag is false: the target was removed just above, so the restore creates a
        // new file.
        db::restoreDatabase(login, backupFile, restoring, false, progress);
        checkRestored(restoring, login, backupFile, false);
    } catch (...) {
        QFile::remove(restoring);
        throw;
    }
    // Up to here the live database has not been touched, and a failure costs no more than the side
    // file. The earlier ".old" copy is given up only now that the new restore has passed its
    // check.
    const QString old = OldCopyName(path);
    try {
        removeFile(old);
    } catch (...) {
        QFile::remove(restoring);
        throw;
    }
    // QFile::rename does not overwrite an existing file, which is why the earlier ".old" had to go
    // first.
    if (!QFile::rename(path, old)) {
        QFile::remove(restoring);
        throw AdminError(QStringLiteral("The database \"%1\" cannot be moved to \"%2\".").arg(path, old));
    }
    // At this moment no file stands under the database's name. If the second rename fails, the
    // first is undone before the error is thrown.
    if (!QFile::rename(restoring, path)) {
        QFile::rename(old, path);
        QFile::remove(restoring);
        throw AdminError(
            QStringLiteral("The restored database cannot take the place of \"%1\"; it stays as it was.")
                .arg(path));
    }
}

// Holds the one replace step of the process. It is returned by reference so that
// SetServerReplaceStep and replaceOnServer work on the same object, which starts out empty.
ServerReplaceStep& serverReplaceStep() {
    static ServerReplaceStep step;
    return step;
}

// Carries out the one step that overwrites the live server database. restoreOnServer calls it
// inside its try block, so a failure of either branch leads to the way back.
void replaceOnServer(const db::ServiceLogin& login, const QString& backupFile, const QString& path,
                     const db::ServiceProgress& progress) {
    if (const ServerReplaceStep& step = serverReplaceStep())
        step(login, backupFile, path, progress);
    else
        db::restoreDatabase(login, backupFile, path, true, progress);
}

// The server's files cannot be moved from here: a scratch restore beside the database proves the backup
// whole, and a backup of the database as it is keeps the way back, before the database itself is replaced.
void restoreOnServer(const db::ServiceLogin& login, const DatabaseLocation& where, const QString& backupFile,
                     const db::ServiceProgress& progress) {
    const QString scratch = RestoringName(where.path);
    // The service calls take the bare path because the login carries the server; a connection
    // needs both, as in "host:/data/BOOKS.FDB.restoring".
    const QString serverName = where.server + QLatin1Char(':');
    // The replace flag is true here: a scratch database left by an earlier run cannot be removed
    // as a file from this side, so it is restored over.
    db::restoreDatabase(login, backupFile, scratch, true, progress);
    checkRestored(serverName + scratch, login, backupFile, true);

    const QString old = OldBackupName(where.path);
    // Made only after the scratch restore has passed, so a broken backup file never costs the
    // previous ".old.fbk".
    db::backupDatabase(login, where.path, old, progress);
    try {
        replaceOnServer(login, backupFile, where.path, progress);
        // Inside the try block on purpose: a restore that ends without an error but leaves the
        // database offline is put back just like one that throws.
        checkRestored(serverName + where.path, login, backupFile, false);
    } catch (const std::exception& e) {
        // Kept as text because both messages below open with the first failure, whatever the way
        // back brings.
        const QString why = QString::fromUtf8(e.what());
        if (progress) progress(QStringLiteral("The restore failed; the database is put back from ") + old);
        try {
            db::restoreDatabase(login, old, where.path, true, progress);
            // The way back is held to the same test, and only when it passes does the message say
            // that the database was put back.
            checkRestored(serverName + where.path, login, old, false);
        } catch (const std::exception& back) {
            throw AdminError(
                QStringLiteral("The restore failed: %1\nThe database could not be put back as it "
                               "was (%2); its copy from before the restore is the backup file "
                               "\"%3\" on the server.")
                    .arg(why, QString::fromUtf8(back.what()), old));
        }
        throw AdminError(
            QStringLiteral("The restore failed: %1\nThe database was put back as it was before the restore.")
                .arg(why));
    }
}

// The restored database's index statistics computed afresh, on a connection of its own. The restore stands
// without them (the voucher queries name their plans), so a failure is only written to the log.
void refreshStatistics(const QString& databaseName, const db::ServiceLogin& login,
                       const db::ServiceProgress& progress) {
    // Only db::DbError is caught here. By now the database has been replaced, so letting it
    // through would report a finished restore as failed.
    try {
        db::Database restored;
        restored.setDatabaseName(databaseName);
        restored.setLogin(login.userName, login.password);
        restored.connect();
        RefreshIndexStatistics(restored);
    } catch (const db::DbError& e) {
        if (progress) progress(QStringLiteral("The index statistics were not computed: ") + e.message());
    }
}

} // namespace

QString OfferedBackupName(const QString& databaseName, const QDate& today) {
    // The path without the server is used, so a host name never gets into the offered file name.
    const QString path = LocateDatabase(databaseName).path;
    const QString fileName = path.mid(fileNameStart(path));
    return today.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char(' ') +
           withExtension(fileName, QStringLiteral(".fbk"));
}

QString OldCopyName(const QString& databasePath) {
    return withExtension(databasePath, QStringLiteral(".old"));
}

QString RestoringName(const QString& databasePath) {
    return databasePath + QStringLiteral(".restoring");
}

QString OldBackupName(const QString& databasePath) {
    return withExtension(databasePath, QStringLiteral(".old.fbk"));
}

// The step stays in force for later server restores until another is set. An empty function brings
// db::restoreDatabase back.
void SetServerReplaceStep(ServerReplaceStep step) {
    serverReplaceStep() = std::move(step);
}

// Reads only names and the backup file's time and changes nothing, so the question can be asked
// before any password is used.
QString RestoreQuestion(const QString& databaseName, const QString& backupFile) {
    const QFileInfo backup(backupFile);
    const QDateTime written = backup.lastModified();
    QString text =
        QStringLiteral("Replace the database %1 with the backup %2").arg(databaseName, backup.fileName());
    // A backup file whose time cannot be read here has no valid date, and the question then leaves
    // the " of ..." part out.
    if (written.isValid())
        text += QStringLiteral(" of ") +
                QLocale(QLocale::English).toString(written, QStringLiteral("MMMM d, yyyy h:mm AP"));
    text += QStringLiteral("? Everything entered since that backup is lost.");
    const DatabaseLocation where = LocateDatabase(databaseName);
    if (!where.onServer())
        text += QStringLiteral(" The database as it is now is kept as %1.").arg(OldCopyName(where.path));
    else
        text += QStringLiteral(" The database as it is now is kept as the backup %1 on the server.")
                    .arg(OldBackupName(where.path));
    return text;
}

// The server part is empty for a local file, which selects the embedded engine's service manager.
db::ServiceLogin AdminLogin(const QString& databaseName, const QString& password) {
    return {LocateDatabase(databaseName).server, QStringLiteral("SYSDBA"), password};
}

void BackupToFile(const QString& databaseName, const QString& password, const QString& backupFile,
                  const db::ServiceProgress& progress) {
    db::backupDatabase(AdminLogin(databaseName, password), LocateDatabase(databaseName).path, backupFile,
                       progress);
}

// Every failure of the restore leaves by exception, so the statistics are computed only for a
// database that has been replaced and checked. They use the full databaseName, host included,
// because they go through a connection.
void RestoreFromFile(const QString& databaseName, const QString& password, const QString& backupFile,
                     const db::ServiceProgress& progress) {
    const DatabaseLocation where = LocateDatabase(databaseName);
    const db::ServiceLogin login = AdminLogin(databaseName, password);
    if (where.onServer())
        restoreOnServer(login, where, backupFile, progress);
    else
        restoreLocal(login, where.path, backupFile, progress);
    refreshStatistics(databaseName, login, progress);
}

} // namespace vantor::admin
