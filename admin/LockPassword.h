#pragma once
// The lock password of the installation: the one password behind the configuration window and the guarded
// actions (deleting a voucher, overriding a budget, locking a period). It lives in the CONFIG row LOCKPASS as
// a salted one-way hash of the trimmed password. A value an earlier version stored in clear still matches
// (its trimmed text equals the typed text) until the next change stores the hash instead. Without a LOCKPASS
// row the stored password counts as empty.
//
// The change dialog also takes, as the old password, the installation's master lock password: the
// deployment setting [DEPLOYMENT] MasterLockPassword (its hash, or the password in clear). Without that
// setting only the stored password opens it.
#include <QString>
#include <optional>

namespace vantor::db {
class Transaction;
}

namespace vantor::admin {

// The CONFIG key of the lock password and the deployment setting of the master lock password.
QString lockPasswordKey();
QString masterLockPasswordSetting();

// What a change came to; everything but Done leaves the stored password as it was.
enum class LockPasswordChange {
    Done,
    InvalidOld, // the old password matches neither the stored one nor the master lock password
    BlankNew,   // the new password, trimmed, is empty
    Mismatch,   // the new password and its confirmation, both trimmed, differ
};

class LockPassword {
public:
    // Every call runs in short transactions on tr: one still active is rolled back, tr is started and
    // committed at the end. A database error rolls tr back and propagates as db::DbError.
    explicit LockPassword(db::Transaction& tr) : tr_(tr) {}

    // The stored value (a hash, or an old value kept in clear), or nothing when there is no LOCKPASS row.
    std::optional<QString> stored();

    // The configuration window's password page: whether the typed text matches the stored password; with no
    // password stored, an empty entry opens it.
    bool check(const QString& typed);
    // The shared prompt before a guarded action: the same, except that an empty entry never passes.
    bool checkForPrompt(const QString& typed);

    // Verifies the old password, then stores the hash of the new one (trimmed) and, in the same transaction,
    // seals the stored SYSDBA backup password to the new one (RekeyBackupPassword).
    LockPasswordChange change(const QString& oldPassword, const QString& newPassword, const QString& confirm);

    // The matching rule on its own: a hash matches the typed text as typed; a value kept in clear matches
    // when its trimmed text equals the typed text; no stored value counts as an empty one.
    static bool matches(const QString& typed, const std::optional<QString>& stored);

private:
    db::Transaction& tr_;
};

} // namespace vantor::admin
