#pragma once
// The service manager: backup and restore of a database through the engine (embedded, or "host:" on a
// server), and the users of a server's security database. The login travels only inside the service's
// parameter block.
#include <QString>
#include <functional>

namespace vantor::db {

struct ServiceLogin {
    QString server; // empty: the embedded engine (local files); otherwise the server host, e.g. "localhost"
    QString userName = QStringLiteral("SYSDBA");
    QString password;
};

// Each line the engine reports while it works (for a progress window); may be empty.
using ServiceProgress = std::function<void(const QString& line)>;

// Backs the database up to a .fbk file. Throws DbError with the engine's message on failure.
void backupDatabase(const ServiceLogin& login, const QString& database, const QString& backupFile,
                    const ServiceProgress& progress = {});
// Restores a .fbk file into a new database file (replace=false refuses an existing one).
void restoreDatabase(const ServiceLogin& login, const QString& backupFile, const QString& database,
                     bool replace, const ServiceProgress& progress = {});

// Sweeps the database: garbage left by transactions that ended (or never ended, as in a killed program) is
// collected and the oldest interesting transaction moves on. Blocks until the sweep has ended. Throws
// DbError with the engine's message.
void sweepDatabase(const ServiceLogin& login, const QString& database);
// Turns forced (synchronous) writes of the database on or off. Throws DbError.
void setForcedWrites(const ServiceLogin& login, const QString& database, bool on);

// Attaches to the service manager with the login and detaches again: throws DbError with the server's message
// when it refuses the login.
void checkServiceLogin(const ServiceLogin& login);
// The users of the server's security database. The server decides who may do what (an ordinary user may only
// change his own password); its refusal comes back as DbError with its message.
void addUser(const ServiceLogin& login, const QString& userName, const QString& password);
void changeUserPassword(const ServiceLogin& login, const QString& userName, const QString& password);
void deleteUser(const ServiceLogin& login, const QString& userName);

} // namespace vantor::db
