#pragma once
// One connection to a Firebird database: a local file through the embedded engine, or "host:path" through a
// server. It carries a name, login parameters, connect/disconnect with before-connect, after-connect and
// after-disconnect hooks.
#include <QString>
#include <functional>
#include <memory>

namespace vantor::db {

class Transaction;

class Database {
public:
    Database();
    ~Database(); // disconnects (rolling back any transaction still active); hooks do not run
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void setDatabaseName(const QString& name) { databaseName_ = name; }
    QString databaseName() const { return databaseName_; }

    // The login parameters. They travel only inside the client's parameter block: never in SQL, never logged.
    void setLogin(const QString& userName, const QString& password);
    void clearLogin();
    // Takes the name and the login of another connection, for a second connection of the same session (the
    // password is copied from object to object and goes nowhere else).
    void copyLoginFrom(const Database& other) {
        databaseName_ = other.databaseName_;
        userName_ = other.userName_;
        password_ = other.password_;
    }
    QString userName() const { return userName_; }
    // The password of the login, for the services run as the same user (backup and restore as SYSDBA). It
    // goes into their parameter block only.
    QString loginPassword() const { return password_; }

    // Runs beforeConnect, attaches with character set UTF8, then runs afterConnect. Throws DbError when the
    // attach fails (afterConnect does not run). An exception from afterConnect propagates; the connection
    // stays.
    void connect();
    // Rolls back the transactions still active on this connection, detaches, then runs afterDisconnect.
    void disconnect();
    bool connected() const;
    // Deletes the connected database (its statements released, its transactions rolled back first) and leaves
    // this connection closed; no hook runs. Throws DbError when the engine refuses (another attachment, no
    // right); the connection then stays open.
    void dropDatabase();

    std::function<void()> beforeConnect;
    std::function<void()> afterConnect;
    std::function<void()> afterDisconnect;

    // Creates a new database file (character set UTF8, page size 8192). Throws DbError when it cannot.
    static void create(const QString& name, const QString& userName = QStringLiteral("SYSDBA"),
                       const QString& password = {});

    struct Impl;
    Impl* impl() const { return impl_.get(); }

private:
    friend class Transaction;
    QString databaseName_;
    QString userName_;
    QString password_;
    std::unique_ptr<Impl> impl_;
};

} // namespace vantor::db
