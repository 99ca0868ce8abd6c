#pragma once
// Backup and restore of the connected database through the service manager, as SYSDBA. A local database goes
// through the embedded engine's service manager, a server's database through that server's.
//
// A restore never puts the live database at risk: it is restored into a file beside the database first, and
// only a restore that finished is swapped in, the previous file kept under the extension ".old" (one copy: an
// earlier ".old" is replaced). A restore that fails leaves the database exactly as it was. On a server, whose
// files the program cannot move, the backup is first restored into a scratch database beside the database
// (which proves it whole and is dropped afterwards); then the database as it is is backed up beside itself
// (".old.fbk", one copy), and only then is the backup restored over the database. When that last step fails,
// the database is restored from the ".old.fbk" copy, and the error says whether the books are back.
#include "admin/AdminError.h"
#include "platform/db/Services.h"

#include <QDate>
#include <QString>
#include <functional>

namespace vantor::admin {

// The file name the backup window offers: the date as "yyyymmdd", a blank, and the database's file name
// (after the last "/" or "\") with its extension replaced by ".fbk": "20240315 BOOKS.fbk".
QString OfferedBackupName(const QString& databaseName, const QDate& today);
// The previous copy a restore keeps: the database's path with its extension replaced by ".old".
QString OldCopyName(const QString& databasePath);
// The file a restore writes before it is swapped in: the database's path followed by ".restoring".
QString RestoringName(const QString& databasePath);
// The backup of a server's database made just before a restore replaces it: the database's path with its
// extension replaced by ".old.fbk".
QString OldBackupName(const QString& databasePath);

// The question a restore asks before it replaces the books: the database, the backup file with the date and
// time it was written, and where the database as it is now is kept (for a server's, the backup on the
// server): "Replace the database /data/BOOKS.FDB with the backup BOOKS.fbk of March 15, 2024 4:30 PM?
// Everything entered since that backup is lost. The database as it is now is kept as /data/BOOKS.old."
QString RestoreQuestion(const QString& databaseName, const QString& backupFile);

// The login of the services for that database: user SYSDBA with the password, on the database's server (none
// for a local file).
db::ServiceLogin AdminLogin(const QString& databaseName, const QString& password);

// Backs the database up into backupFile (a path on the database's server for a server's database); the
// engine's lines go to progress. Throws db::DbError with the engine's message.
void BackupToFile(const QString& databaseName, const QString& password, const QString& backupFile,
                  const db::ServiceProgress& progress = {});

// Restores backupFile over the database, which must not be connected, then computes its index statistics
// afresh. Throws db::DbError with the engine's message or AdminError; either way the database is as it was.
void RestoreFromFile(const QString& databaseName, const QString& password, const QString& backupFile,
                     const db::ServiceProgress& progress = {});

// The step that restores over a server's database (the service's restore with replace). Tests put in a step
// that fails half way, to see the database put back; an empty step is the service's.
using ServerReplaceStep =
    std::function<void(const db::ServiceLogin& login, const QString& backupFile, const QString& databasePath,
                       const db::ServiceProgress& progress)>;
void SetServerReplaceStep(ServerReplaceStep step);

} // namespace vantor::admin
