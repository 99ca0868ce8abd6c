#pragma once
// Deployment settings: values an installation gives every workstation alike, in the INI section DEPLOYMENT
// (the cipher key, and the passwords and keys the program must not carry in its source). A feature whose
// setting is missing stays off.
#include <QByteArray>
#include <QString>

namespace vantor::deployment {

// The trimmed value of [DEPLOYMENT] key, empty when not set.
QString setting(const QString& key);
// The 32-byte cipher key, written as 64 hexadecimal digits under [DEPLOYMENT] CipherKey; empty when missing
// or malformed.
QByteArray cipherKey();
// Whether typed is the password of the setting [DEPLOYMENT] key (MasterLockPassword, ClearDatabasePassword).
// The setting holds the password's hash as `vantor --hash-password` prints it, or the password itself as
// older installations wrote it; a missing setting matches nothing.
bool passwordMatches(const QString& key, const QString& typed);

} // namespace vantor::deployment
