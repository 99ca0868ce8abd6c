#pragma once
// What the login does once the user has typed a user ID and a password, kept apart from the dialog so that
// it can be run without one: connect with those credentials, then set up the shared state for the session.
#include <QString>

namespace vantor {

class TDataModule1;

struct LoginOutcome {
    bool connected = false; // the connection is open and the shared state is set
    QString connectError;   // Firebird's message when the connect failed (nothing else was done then)
    // The message of a failure while reading the sheet-protection switch or storing the backup password:
    // that part was rolled back, the login itself went through.
    QString settingsError;
};

// The login's OK, in order: the connection's credentials become the typed user ID and password (the password
// goes nowhere else); the current user becomes the user ID, upper case; the General Fund becomes current;
// the data module connects (its connect handler runs inside). When the connect fails the outcome carries the
// message and the connection stays closed. Then, on the shared statements: ExcelProtect is set from the
// CONFIG value "EXCELPROTECT" (true exactly when it reads "YES"); for SYSDBA the typed password is enciphered
// with the installation's cipher key and stored base64-encoded under "BACKUPHASHXE4" for the backup and
// restore windows (nothing is stored when the installation has no cipher key). Finally the General Fund is
// made current again with its subsidiary chart "CHARTSUB100". Last, the background refresh of the index
// statistics starts (see IndexStatistics.h); it does not hold the login up.
LoginOutcome LoginToDatabase(TDataModule1& dataModule, const QString& userId, const QString& password);

// True for a database on a server, "host:path" (also "host/port:path"); false for a local path such as
// "/data/books.fdb" or "books.fdb".
bool IsServerDatabaseName(const QString& name);

// Why a database name cannot be used, as the login's status bar says it: "Missing database name." for an
// empty name, "Incorrect database name." for a local path that is not an existing file; empty when the name
// may be tried (a server's name is not checked here).
QString DatabaseNameProblem(const QString& name);

} // namespace vantor
