#include "core/Deployment.h"

#include "platform/crypto/PasswordHash.h"
#include "platform/ini/IniFile.h"

#include <cctype>

namespace vantor::deployment {

QString setting(const QString& key) {
    return ini::IniFile::program().readString(QStringLiteral("DEPLOYMENT"), key).trimmed();
}

QByteArray cipherKey() {
    const QString hex = setting(QStringLiteral("CipherKey"));
    if (hex.size() != 64) return {};
    for (QChar c : hex)
        if (!isxdigit(c.toLatin1())) return {};
    return QByteArray::fromHex(hex.toLatin1());
}

bool passwordMatches(const QString& key, const QString& typed) {
    return crypto::PasswordHash::matchesHashOrClear(typed, setting(key));
}

} // namespace vantor::deployment
