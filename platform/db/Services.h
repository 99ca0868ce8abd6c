#pragma once
// The service manager: backup and restore of a database through the engine (embedded, or "host:" on a server).
#include <QString>
#include <functional>

namespace vantor::db {

struct ServiceLogin {
    QString server;  // empty: the embedded engine (local files); otherwise the server host, e.g. "localhost"
    QString userName = QStringLiteral("SYSDBA");
    QString password;
};

// Each line the engine reports while it works (for a progress window); may be empty.
using ServiceProgress = std::function<void(const QString& line)>;

// Backs the database up to a .fbk file. Throws DbError with the engine's message on failure.
void backupDatabase(const ServiceLogin& login, const QString& database, const QString& backupFile,
                    const ServiceProgress& progress = {});
// Restores a .fbk file into a new database file (replace=false refuses an existing one).
void restoreDatabase(const ServiceLogin& login, const QString& backupFile, const QString& database, bool replace,
                     const ServiceProgress& progress = {});

} // namespace vantor::db
