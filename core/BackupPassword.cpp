/*
 * Keeps a password and the key it is sealed to in two CONFIG rows, both reached through the small
 * helpers at the top. The stored text itself tells its form: text starting with "sealed$" is
 * opened with the key pair, and other text is read with the cipher key. Storing needs just the
 * public half of the pair, while reading and rekeying derive the private half again from the lock
 * password.
 */
#include "core/BackupPassword.h"

#include "core/DataModule.h"
#include "core/SharedRoutines.h"
#include "core/SharedState.h"
#include "platform/crypto/CryptoError.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/crypto/Random.h"
#include "platform/crypto/SealedBox.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QStringList>

namespace vantor {

using crypto::PasswordHash;
using crypto::SealedBox;

namespace {

// Both names are written into the stored rows. If either changed, existing rows would no longer be
// recognised: a key row would fail to parse, and a sealed password would be taken for the earlier
// form.
const QString kKeyScheme = QStringLiteral("x25519-pbkdf2-sha256");
const QString kSealedScheme = QStringLiteral("sealed");

// An absent row gives nothing and a row of blanks gives an empty string; the password's readers
// turn both into an empty string with value_or.
std::optional<QString> readValue(db::Transaction& tr, const QString& name) {
    db::Query q(tr.database(), tr);
    q.setSql(QStringLiteral("SELECT PARAMVALUE FROM CONFIG WHERE PARAMNAME = :NAME"));
    q.bind(QStringLiteral("NAME"), name);
    q.open();
    std::optional<QString> value;
    if (!q.eof()) value = q.field(0).asString().trimmed();
    q.close();
    return value;
}

void removeValue(db::Transaction& tr, const QString& name) {
    db::Query q(tr.database(), tr);
    q.setSql(QStringLiteral("DELETE FROM CONFIG WHERE PARAMNAME = :NAME"));
    q.bind(QStringLiteral("NAME"), name);
    q.exec();
}

// The lock-password key as stored: "x25519-pbkdf2-sha256$<iterations>$<salt>$<public key>".
struct LockKey {
    int iterations = 0;
    QByteArray salt;
    QByteArray publicKey;

    // Any malformed row gives nothing, so callers treat it like a missing key. Base64 has no '$',
    // so the split cannot cut through the salt or the public key.
    static std::optional<LockKey> parse(const std::optional<QString>& text) {
        if (!text) return std::nullopt;
        const QStringList parts = text->split(QLatin1Char('$'));
        if (parts.size() != 4 || parts[0] != kKeyScheme) return std::nullopt;
        LockKey k;
        k.iterations = parts[1].toInt();
        k.salt = QByteArray::fromBase64(parts[2].toLatin1());
        k.publicKey = QByteArray::fromBase64(parts[3].toLatin1());
        // The iteration count sets the cost of every derivation, so a stored one is held to a
        // range; text that is no number arrives here as 0.
        if (k.iterations < PasswordHash::kMinIterations || k.iterations > PasswordHash::kMaxIterations ||
            k.salt.size() != PasswordHash::kSaltSize || k.publicKey.size() != SealedBox::kKeySize)
            return std::nullopt;
        return k;
    }
    QString text() const {
        return kKeyScheme + QLatin1Char('$') + QString::number(iterations) + QLatin1Char('$') +
               QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') +
               QString::fromLatin1(publicKey.toBase64());
    }
    // The private half is never stored. It comes out the same only with the salt and iteration
    // count the public key was made with.
    QByteArray privateKey(const QString& lockPassword) const {
        return PasswordHash::deriveKey(lockPassword, salt, iterations, SealedBox::kKeySize);
    }
    // A new key from the lock password, with a salt of its own.
    static LockKey make(const QString& lockPassword) {
        LockKey k;
        k.iterations = PasswordHash::kDefaultIterations;
        k.salt = crypto::Random::bytes(PasswordHash::kSaltSize);
        // privateKey() reads the iterations and the salt, so both must be set before this line.
        k.publicKey = SealedBox::publicKeyOf(k.privateKey(lockPassword));
        return k;
    }
};

std::optional<LockKey> readLockKey(db::Transaction& tr) {
    return LockKey::parse(readValue(tr, backupPasswordLockKey()));
}

// The '$' is not a base64 character, so an earlier-form ciphertext cannot pass for a sealed one.
bool isSealed(const QString& stored) {
    return stored.startsWith(kSealedScheme + QLatin1Char('$'));
}

void storeSealed(db::Transaction& tr, const LockKey& key, const QString& password) {
    const QByteArray sealed = SealedBox::seal(key.publicKey, password.toUtf8());
    SetConfigParam(tr, backupPasswordKey(),
                   kSealedScheme + QLatin1Char('$') + QString::fromLatin1(sealed.toBase64()));
}

// The sealed password opened with the lock password; nothing when it was sealed to another key.
std::optional<QString> openSealed(const QString& stored, const LockKey& key, const QString& lockPassword) {
    // "sealed" has 6 characters and the '$' is one more, so the base64 starts at index 7.
    const QByteArray sealed = QByteArray::fromBase64(stored.mid(kSealedScheme.size() + 1).toLatin1());
    const std::optional<QByteArray> plain = SealedBox::open(key.privateKey(lockPassword), sealed);
    if (!plain) return std::nullopt;
    return QString::fromUtf8(*plain);
}

// The earlier form, read with the installation's cipher key; nothing without that key.
std::optional<QString> readEarlierForm(const QString& stored) {
    if (CipherKey.isEmpty()) return std::nullopt;
    return QString::fromUtf8(DecryptString(QByteArray::fromBase64(stored.toLatin1())));
}

} // namespace

QString backupPasswordKey() {
    return QStringLiteral("BACKUPHASHXE4");
}

QString backupPasswordLockKey() {
    return QStringLiteral("BACKUPLOCKKEY");
}

void StoreBackupPassword(db::Transaction& tr, const QString& password) {
    if (const std::optional<LockKey> key = readLockKey(tr)) {
        storeSealed(tr, *key, password);
        return;
    }
    if (CipherKey.isEmpty()) return; // the backup window asks for the password instead
    // The cipher gives arbitrary bytes, which a text column cannot hold as they are: they are stored in
    // base64.
    const QByteArray enciphered = EncryptString(password.toUtf8());
    SetConfigParam(tr, backupPasswordKey(), QString::fromLatin1(enciphered.toBase64()));
}

std::optional<QString> ReadBackupPassword(db::Transaction& tr, const QString& lockPassword) {
    if (tr.active()) tr.rollback();
    tr.start();
    try {
        std::optional<QString> password;
        const QString stored = readValue(tr, backupPasswordKey()).value_or(QString());
        std::optional<LockKey> key = readLockKey(tr);
        // A missing or malformed key row ends in the same exception as a wrong lock password. No
        // new key is made here, since it could not open what is already sealed.
        if (isSealed(stored)) {
            if (key) password = openSealed(stored, *key, lockPassword);
            if (!password)
                throw BackupPasswordError(QStringLiteral(
                    "The stored SYSDBA password cannot be opened with this lock password. It is stored again "
                    "when SYSDBA next logs in."));
        } else {
            // From now on a SYSDBA login seals the password to the lock password.
            if (!key) {
                key = LockKey::make(lockPassword);
                SetConfigParam(tr, backupPasswordLockKey(), key->text());
            }
            // Without a cipher key the earlier form gives nothing: its row stays as it is, and a
            // key made just above is still committed.
            if (stored.isEmpty())
                password = QString();
            else if ((password = readEarlierForm(stored)))
                storeSealed(tr, *key, *password);
        }
        tr.commit();
        return password;
    } catch (...) {
        // Also takes back a new key row when the earlier form turns out to be no ciphertext.
        tr.rollback();
        throw;
    }
}

void RekeyBackupPassword(db::Transaction& tr, const std::optional<QString>& oldLockPassword,
                         const QString& newLockPassword) {
    const QString stored = readValue(tr, backupPasswordKey()).value_or(QString());
    std::optional<QString> password;
    if (isSealed(stored)) {
        // The old key row has to be read before the new one replaces it below, because its salt
        // and iteration count are needed to derive the old private half.
        if (const std::optional<LockKey> old = readLockKey(tr); old && oldLockPassword)
            password = openSealed(stored, *old, *oldLockPassword);
    } else if (!stored.isEmpty()) {
        try {
            password = readEarlierForm(stored);
        } catch (const SharedRoutineError&) {
            password.reset(); // not a ciphertext: nothing worth keeping
        }
    }
    const LockKey key = LockKey::make(newLockPassword);
    SetConfigParam(tr, backupPasswordLockKey(), key.text());
    // Text sealed to the old key cannot stay beside the new one, or ReadBackupPassword would throw
    // even for the right lock password. So it is sealed again or removed, and an earlier form that
    // could not be read goes too.
    if (password)
        storeSealed(tr, key, *password);
    else if (!stored.isEmpty())
        removeValue(tr, backupPasswordKey());
}

} // namespace vantor
