#pragma once
// The SYSDBA password that the backup and restore windows run the server's services with, kept in the CONFIG
// row BACKUPHASHXE4 for the users who may back up with the lock password. It is never shown or logged.
//
// It is sealed to a key derived from the lock password: a salt of its own and PBKDF2 turn the lock password
// into an X25519 private key, whose public key (with the salt) lies in the CONFIG row BACKUPLOCKKEY. So a
// SYSDBA login can seal the password it was given without knowing the lock password, and only someone who
// types the lock password can open it; the installation's cipher key in the INI is no help. A change of the
// lock password makes a new key and seals the password again.
//
// Earlier versions kept the password enciphered under the INI's cipher key (EncryptString, base64). That form
// is still read, and it is replaced by the sealed form the next time it is used: at a SYSDBA login or backup
// (once the lock-password key exists), or by a backup with the lock password (which also makes the key when
// there is none yet).
#include <QString>
#include <optional>
#include <stdexcept>

namespace vantor::db {
class Transaction;
}

namespace vantor {

QString backupPasswordKey();     // "BACKUPHASHXE4"
QString backupPasswordLockKey(); // "BACKUPLOCKKEY"

// A stored password that cannot be opened with the lock password given (the key was made from another one).
class BackupPasswordError : public std::runtime_error {
public:
    explicit BackupPasswordError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

// A SYSDBA login or a SYSDBA's backup: stores the password on `tr` (the caller commits), sealed to the
// lock-password key. Without that key yet it is stored in the earlier form under the cipher key, and nothing
// is stored without either. Throws db::DbError.
void StoreBackupPassword(db::Transaction& tr, const QString& password);

// A backup by someone who typed the lock password (already checked against LOCKPASS): the stored password
// opened with it, in a transaction of its own on `tr` (one still active is rolled back). An earlier form is
// read with the cipher key and sealed anew, and the lock-password key is made when there is none. Empty when
// no password is stored; nothing when only the earlier form is stored and there is no cipher key to read it.
// Throws db::DbError, BackupPasswordError, and SharedRoutineError for an earlier form that is no ciphertext.
std::optional<QString> ReadBackupPassword(db::Transaction& tr, const QString& lockPassword);

// A change of the lock password, on `tr` (the caller commits, with the new LOCKPASS): a new lock-password key
// from the new password, and the stored password sealed to it. The stored password is opened with the old
// lock password, or read from its earlier form; one that cannot be opened (the change was made with the
// master lock password) is removed, and the next SYSDBA login stores it again. Throws db::DbError.
void RekeyBackupPassword(db::Transaction& tr, const std::optional<QString>& oldLockPassword,
                         const QString& newLockPassword);

} // namespace vantor
