#include "core/BackupPassword.h"

#include "core/DataModule.h"
#include "core/SharedRoutines.h"
#include "core/SharedState.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace vantor {

QString backupPasswordKey() {
    return QStringLiteral("BACKUPHASHXE4");
}

// The cipher gives arbitrary bytes, which a text column cannot hold as they are: they are stored in base64.
void StoreBackupPassword(db::Transaction& tr, const QString& password) {
    if (CipherKey.isEmpty()) return; // the backup window asks for the password instead
    const QByteArray enciphered = EncryptString(password.toUtf8());
    SetConfigParam(tr, backupPasswordKey(), QString::fromLatin1(enciphered.toBase64()));
}

std::optional<QString> ReadBackupPassword(db::Transaction& tr) {
    if (CipherKey.isEmpty()) return std::nullopt;
    if (tr.active()) tr.rollback();
    tr.start();
    QString stored;
    try {
        db::Query q(tr.database(), tr);
        q.setSql(QStringLiteral("SELECT PARAMVALUE FROM CONFIG WHERE PARAMNAME = :NAME"));
        q.bind(QStringLiteral("NAME"), backupPasswordKey());
        q.open();
        if (!q.eof()) stored = q.field(0).asString().trimmed();
        q.close();
        tr.commit();
    } catch (...) {
        tr.rollback();
        throw;
    }
    return QString::fromUtf8(DecryptString(QByteArray::fromBase64(stored.toLatin1())));
}

} // namespace vantor
