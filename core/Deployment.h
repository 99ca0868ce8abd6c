#pragma once
// Deployment settings: values an installation gives every workstation alike, in the INI section DEPLOYMENT
// (the cipher key, and the passwords and keys the program must not carry in its source). A feature whose
// setting is missing stays off.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace vantor::deployment {

// A deployment setting whose value cannot be used; the message names the setting.
class DeploymentError : public std::runtime_error {
public:
    explicit DeploymentError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }

private:
    QString message_;
};

// The trimmed value of [DEPLOYMENT] key, empty when not set.
QString setting(const QString& key);
// The 32-byte cipher key, written as 64 hexadecimal digits under [DEPLOYMENT] CipherKey; empty when missing
// or malformed.
QByteArray cipherKey();
// Whether typed is the password of the setting [DEPLOYMENT] key (MasterLockPassword, ClearDatabasePassword).
// The setting holds the password's hash as `vantor --hash-password` prints it, or the password itself as
// older installations wrote it; a missing setting matches nothing.
bool passwordMatches(const QString& key, const QString& typed);
// The users and roles granted the tables the program creates while it runs (a trust fund's subsidiary
// chart): [DEPLOYMENT] GrantNewTablesTo, names separated by commas or blanks ("ACCOUNTING, CLERK2"), upper
// case. Empty when not set: nothing is granted. Throws DeploymentError when a name is not a plain identifier.
QStringList newTableGrantees();

// The password the workbook writers protect sheets with when `ExcelProtect` is on ([DEPLOYMENT]
// SheetProtectionPassword); empty when not set, and then protection stays off, as every deployment feature
// whose setting is missing. Unlike the passwords above it is the password itself, not a hash: each workbook
// stores its own salted hash of it, which needs the password.
QString sheetProtectionPassword();

} // namespace vantor::deployment
