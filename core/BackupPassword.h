#pragma once
// The SYSDBA password that the backup and restore windows run the server's services with. The login stores it
// when SYSDBA logs in: enciphered with the installation's cipher key (EncryptString) and base64-encoded, in
// the CONFIG row BACKUPHASHXE4. It is never shown or logged.
#include <QString>
#include <optional>

namespace vantor::db {
class Transaction;
}

namespace vantor {

QString backupPasswordKey(); // "BACKUPHASHXE4"

// Stores the password on `tr` (the caller commits); nothing is stored when the installation has no cipher
// key. Throws db::DbError.
void StoreBackupPassword(db::Transaction& tr, const QString& password);

// The stored password, read on `tr` in a transaction of its own (one still active is rolled back): empty when
// there is no row; nothing when the installation has no cipher key to decipher it with. Throws db::DbError,
// and SharedRoutineError for a stored value that is not a ciphertext.
std::optional<QString> ReadBackupPassword(db::Transaction& tr);

} // namespace vantor
