#pragma once
// An error reported by Firebird, carrying the server's own message and codes.
#include <QString>
#include <stdexcept>

namespace vantor::db {

class DbError : public std::runtime_error {
public:
    DbError(const QString& message, int sqlCode = 0, const QString& sqlState = {}, long gdsCode = 0);

    // Firebird's message, all its lines joined by line breaks: what an error box shows.
    QString message() const { return message_; }
    int sqlCode() const { return sqlCode_; }       // legacy SQLCODE, e.g. -803 for a duplicate key
    QString sqlState() const { return sqlState_; } // SQLSTATE, e.g. "28000" for a refused login
    long gdsCode() const { return gdsCode_; }      // the first ISC error code (isc_... of iberror.h)

private:
    QString message_;
    int sqlCode_;
    QString sqlState_;
    long gdsCode_;
};

// Two transactions writing the same row: an update conflict, a deadlock or a lock conflict, or a write that
// met rows another transaction deleted and committed meanwhile ("cannot update erased record", or "no current
// record for fetch operation" for an update that waited on such a row). Ordinary between workstations; the
// write is worth running again.
bool IsWriteConflict(const DbError& e);

// A row that would repeat a primary or unique key (constraint or unique index). constraint, when given, is
// the name of the key that must have refused it (Firebird names it in the message).
bool IsKeyViolation(const DbError& e, const QString& constraint = {});

} // namespace vantor::db
