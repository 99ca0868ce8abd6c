#pragma once
// Where the connected database lives, as the server's services need it: a local file (opened through the
// embedded engine) or a path on a server named "host:path" (also "host/port:path").
#include <QString>

namespace vantor::admin {

struct DatabaseLocation {
    QString server; // empty for a local file
    QString path;   // the file's path, on the server for a server's database
    bool onServer() const { return !server.isEmpty(); }
};

// "host:/data/books.fdb" is on "host" at "/data/books.fdb"; "/data/books.fdb", "books.fdb" and a path with a
// drive letter ("C:\data\books.fdb") are local files.
DatabaseLocation LocateDatabase(const QString& databaseName);

// The server whose users the user window maintains: the database's server, or "localhost" for a local file.
QString UserAdminServerName(const QString& databaseName);

} // namespace vantor::admin
