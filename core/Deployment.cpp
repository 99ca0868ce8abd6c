/*
 * Reads the DEPLOYMENT section of the INI file at each call and keeps no value between calls. The
 * other functions all go through setting(), where a missing key gives an empty text.
 */
#include "core/Deployment.h"

#include "core/TableNames.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/ini/IniFile.h"

#include <QRegularExpression>
#include <cctype>

namespace vantor::deployment {

QString setting(const QString& key) {
    return ini::IniFile::program().readString(QStringLiteral("DEPLOYMENT"), key).trimmed();
}

QByteArray cipherKey() {
    const QString hex = setting(QStringLiteral("CipherKey"));
    // Two digits make a byte, so 64 give the 32 bytes. fromHex skips characters that are no hex
    // digits, which would silently shorten a mistyped key; hence the checks before it.
    if (hex.size() != 64) return {};
    for (QChar c : hex)
        if (!isxdigit(c.toLatin1())) return {};
    return QByteArray::fromHex(hex.toLatin1());
}

bool passwordMatches(const QString& key, const QString& typed) {
    return crypto::PasswordHash::matchesHashOrClear(typed, setting(key));
}

QStringList newTableGrantees() {
    const QString key = QStringLiteral("GrantNewTablesTo");
    static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
    QStringList names = setting(key).split(separators, Qt::SkipEmptyParts);
    for (QString& name : names) {
        // One bad name refuses the whole list.
        if (!IsPlainIdentifier(name))
            throw DeploymentError(
                QStringLiteral("The setting [DEPLOYMENT] %1 names \"%2\", which is not a user or role name.")
                    .arg(key, name));
        name = name.toUpper();
    }
    return names;
}

QString sheetProtectionPassword() {
    return setting(QStringLiteral("SheetProtectionPassword"));
}

} // namespace vantor::deployment
