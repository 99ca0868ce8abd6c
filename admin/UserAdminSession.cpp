/*
 * Keeps one set of credentials in memory and runs the user operations with them. login stores them
 * only after the server has accepted them, and each operation passes through checked() before its
 * service call. An empty user name in login_ is the logged-out state.
 */
#include "admin/UserAdminSession.h"

namespace vantor::admin {
namespace {

QString userName(const QString& typed) {
    return typed.trimmed().toUpper();
}

} // namespace

void UserAdminSession::setServer(const QString& server) {
    // Credentials accepted by one server are not carried to another; setting the same name again
    // keeps the login.
    if (server != server_) logout();
    server_ = server;
}

void UserAdminSession::login(const QString& user, const QString& password) {
    // Logging out first means that a throw from checkServiceLogin leaves no earlier login in
    // place.
    logout();
    const db::ServiceLogin candidate{server_, userName(user), password};
    db::checkServiceLogin(candidate);
    login_ = candidate;
}

void UserAdminSession::logout() {
    login_ = db::ServiceLogin{QString(), QString(), QString()};
}

const db::ServiceLogin& UserAdminSession::checked(bool adminOnly, const QString& target) const {
    if (!loggedIn()) throw AdminError(QStringLiteral("Log in to the server first."));
    if (isSysdba()) return login_;
    if (adminOnly) throw AdminError(QStringLiteral("Only SYSDBA may add or delete users."));
    if (target != login_.userName) throw AdminError(QStringLiteral("You may change only your own password."));
    return login_;
}

void UserAdminSession::changePassword(const QString& user, const QString& newPassword) {
    const QString target = userName(user);
    db::changeUserPassword(checked(false, target), target, newPassword);
}

void UserAdminSession::addUser(const QString& user, const QString& password) {
    const QString target = userName(user);
    db::addUser(checked(true, target), target, password);
}

void UserAdminSession::deleteUser(const QString& user) {
    const QString target = userName(user);
    db::deleteUser(checked(true, target), target);
}

} // namespace vantor::admin
