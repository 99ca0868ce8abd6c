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
    int sqlCode() const { return sqlCode_; }     // legacy SQLCODE, e.g. -803 for a duplicate key
    QString sqlState() const { return sqlState_; } // SQLSTATE, e.g. "28000" for a refused login
    long gdsCode() const { return gdsCode_; }    // the first ISC error code (isc_... of iberror.h)

private:
    QString message_;
    int sqlCode_;
    QString sqlState_;
    long gdsCode_;
};

} // namespace vantor::db
