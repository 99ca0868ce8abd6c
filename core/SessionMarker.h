#pragma once
// Tells whether the last session on a local database file ended without a clean disconnect (the program was
// killed, the machine lost power): while connected, a marker file lies beside the database, named after it
// with ".session" appended ("books.fdb.session"). The connect finds the marker of a session that never
// disconnected, then writes its own; a clean disconnect removes it. A database on a server gets no marker:
// its server outlives the workstation and many workstations share it.
#include <QString>

namespace vantor {

class SessionMarker {
public:
    // The marker's path for a database name; empty for a server's database ("host:path", "host/port:path").
    static QString pathFor(const QString& databaseName);
    // At connect: whether an earlier session left its marker, then the marker of this session is written.
    // A folder that cannot take the marker gives false (nothing can be told then).
    static bool begin(const QString& databaseName);
    // At a clean disconnect: removes the marker.
    static void end(const QString& databaseName);
};

} // namespace vantor
