#pragma once
// The user window's work with the server's security service: log in with the typed credentials, then add,
// delete or change the password of users. SYSDBA may do all three to anyone; any other user may only change
// his own password. The server enforces this too; the session checks it again so that a window state cannot
// get past it. The credentials live only in memory and travel only in the service's parameter block.
#include "admin/AdminError.h"
#include "platform/db/Services.h"

#include <QString>

namespace vantor::admin {

class UserAdminSession {
public:
    explicit UserAdminSession(QString server = QStringLiteral("localhost")) : server_(std::move(server)) {}

    const QString& server() const { return server_; }
    void setServer(const QString& server);

    // Attaches to the server's service manager with the credentials (the user upper-cased and trimmed) and
    // keeps them for the operations. Throws db::DbError with the server's message; the session is then
    // logged out.
    void login(const QString& user, const QString& password);
    void logout();
    bool loggedIn() const { return !login_.userName.isEmpty(); }
    QString user() const { return login_.userName; }
    bool isSysdba() const { return login_.userName == QLatin1String("SYSDBA"); }

    // The names are trimmed and upper-cased. Throws db::DbError with the server's refusal, AdminError
    // for a request the logged-in user has no right to make.
    void changePassword(const QString& user, const QString& newPassword);
    void addUser(const QString& user, const QString& password);
    void deleteUser(const QString& user);

private:
    const db::ServiceLogin& checked(bool adminOnly, const QString& target) const;

    QString server_;
    db::ServiceLogin login_{QString(), QString(), QString()}; // no user: logged out
};

} // namespace vantor::admin
