/*
 * Checks and changes the installation's lock password, which is kept in one CONFIG row. stored()
 * reads the row, matches() compares it with the typed text, and check(), checkForPrompt() and
 * change() build on these two. Reading and writing each run in a transaction of their own on the
 * caller's db::Transaction, so the caller must have no uncommitted work on it.
 */
#include "admin/LockPassword.h"

#include "core/BackupPassword.h"
#include "core/DataModule.h"
#include "core/Deployment.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace vantor::admin {

using crypto::PasswordHash;

namespace {

// Runs fn in a fresh short transaction on tr: committed when fn returns, rolled back when it throws.
template <class Fn> auto inTransaction(db::Transaction& tr, Fn&& fn) {
    // Ends whatever the caller left open; its uncommitted changes are lost.
    tr.rollback();
    tr.start();
    try {
        // The result is taken before the commit, so fn must return a value. A commit that fails is
        // rolled back like a failing fn.
        auto result = fn();
        tr.commit();
        return result;
    } catch (...) {
        tr.rollback();
        throw;
    }
}

// Keeps a missing row (no value) apart from a row with an empty text.
std::optional<QString> readStored(db::Transaction& tr) {
    db::Query q(tr.database(), tr);
    q.setSql(QStringLiteral("SELECT PARAMVALUE FROM CONFIG WHERE PARAMNAME = :NAME"));
    q.bind(QStringLiteral("NAME"), lockPasswordKey());
    q.open();
    std::optional<QString> value;
    if (!q.eof()) value = q.field(0).asString();
    q.close();
    return value;
}

} // namespace

QString lockPasswordKey() {
    return QStringLiteral("LOCKPASS");
}
QString masterLockPasswordSetting() {
    return QStringLiteral("MasterLockPassword");
}

// With no row, only an empty entry matches. A clear value " abc " matches "abc" but not " abc ",
// because only the stored side is trimmed.
bool LockPassword::matches(const QString& typed, const std::optional<QString>& stored) {
    if (!stored) return typed.isEmpty();
    if (PasswordHash::isHash(stored->trimmed())) return PasswordHash::verify(typed, stored->trimmed());
    return stored->trimmed() == typed;
}

std::optional<QString> LockPassword::stored() {
    return inTransaction(tr_, [&] { return readStored(tr_); });
}

bool LockPassword::check(const QString& typed) {
    return matches(typed, stored());
}

// An empty entry is refused before the database is asked.
bool LockPassword::checkForPrompt(const QString& typed) {
    return !typed.isEmpty() && check(typed);
}

LockPasswordChange LockPassword::change(const QString& oldPassword, const QString& newPassword,
                                        const QString& confirm) {
    // Remembered for the rekeying below: the master lock password can open the change, but it is
    // not the password now stored. It is consulted only when the stored one does not match.
    const bool oldIsStored = check(oldPassword);
    if (!oldIsStored && !deployment::passwordMatches(masterLockPasswordSetting(), oldPassword))
        return LockPasswordChange::InvalidOld;
    const QString password = newPassword.trimmed();
    if (password.isEmpty()) return LockPasswordChange::BlankNew;
    if (password != confirm.trimmed()) return LockPasswordChange::Mismatch;

    // Hashed before the transaction starts, which keeps the transaction short.
    const QString hash = PasswordHash::hash(password);
    // Both writes commit together or not at all, so the lock password and the sealed backup
    // password cannot drift apart.
    return inTransaction(tr_, [&] {
        SetConfigParam(tr_, lockPasswordKey(), hash);
        // The stored SYSDBA password follows the lock password (opened with the old one when it was typed).
        RekeyBackupPassword(tr_, oldIsStored ? std::optional<QString>(oldPassword) : std::nullopt, password);
        return LockPasswordChange::Done;
    });
}

} // namespace vantor::admin
