/*
 * Makes and checks salted PBKDF2 password hashes, and derives keys with the same function. hash()
 * draws a salt, runs derive() and writes scheme, count, salt and hash into one text; verify()
 * reads that text back through parse() and repeats the derivation with the stored salt and count.
 * parse() is the gate for stored text: isHash() and verify() both rely on it, so what one accepts
 * the other can check.
 */
#include "platform/crypto/PasswordHash.h"

#include "platform/crypto/Random.h"

#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <optional>

namespace vantor::crypto {
namespace {

const QString kScheme = QStringLiteral("pbkdf2-sha256");

struct Parsed {
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};

// Decodes base64 and encodes it again to compare. "QR==" stands for the same byte as "QQ==", but
// encoding that byte gives "QQ==", so the first spelling is refused.
std::optional<QByteArray> strictBase64(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    const auto r = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!r) return std::nullopt;
    // Only the canonical spelling: a second spelling of the same bytes would make two "different" hashes
    // equal.
    if (QString::fromLatin1(r.decoded.toBase64()) != text) return std::nullopt;
    return r.decoded;
}

// Accepts exactly four parts between dollar signs, with the sizes that hash() writes. verify()
// depends on those sizes when it compares a fixed number of bytes.
std::optional<Parsed> parse(const QString& text) {
    const QStringList parts = text.split(u'$');
    if (parts.size() != 4 || parts[0] != kScheme) return std::nullopt;
    const QString& count = parts[1];
    // Nine digits are at most 999999999, which fits an int, so toInt() below cannot overflow.
    // Refusing a leading zero leaves one spelling per count.
    if (count.isEmpty() || count.size() > 9 || count.startsWith(u'0')) return std::nullopt;
    for (QChar ch : count)
        if (ch < u'0' || ch > u'9') return std::nullopt;
    Parsed p;
    p.iterations = count.toInt();
    // Checked before derivation, since the count read from the text sets how long derive() runs.
    if (p.iterations < PasswordHash::kMinIterations || p.iterations > PasswordHash::kMaxIterations)
        return std::nullopt;
    const auto salt = strictBase64(parts[2]);
    const auto hash = strictBase64(parts[3]);
    if (!salt || !hash || salt->size() != PasswordHash::kSaltSize || hash->size() != PasswordHash::kHashSize)
        return std::nullopt;
    p.salt = *salt;
    p.hash = *hash;
    return p;
}

// The shared PBKDF2 step. It does not check the iteration range itself; callers do that first,
// directly or through parse().
QByteArray derive(const QString& password, const QByteArray& salt, int iterations,
                  int size = PasswordHash::kHashSize) {
    const QByteArray pw = password.toUtf8();
    QByteArray out(size, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(pw.constData(), static_cast<int>(pw.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(),
                          static_cast<int>(out.size()), reinterpret_cast<unsigned char*>(out.data())) != 1)
        throw CryptoError("Password hashing failed.");
    return out;
}

} // namespace

QString PasswordHash::hash(const QString& password, int iterations) {
    if (iterations < kMinIterations || iterations > kMaxIterations)
        throw CryptoError("Unsupported iteration count for the password hash.");
    // A new salt per call makes two hashes of the same password differ.
    const QByteArray salt = Random::bytes(kSaltSize);
    const QByteArray h = derive(password, salt, iterations);
    return kScheme + u'$' + QString::number(iterations) + u'$' + QString::fromLatin1(salt.toBase64()) + u'$' +
           QString::fromLatin1(h.toBase64());
}

QByteArray PasswordHash::deriveKey(const QString& password, const QByteArray& salt, int iterations,
                                   int size) {
    if (iterations < kMinIterations || iterations > kMaxIterations)
        throw CryptoError("Unsupported iteration count for the key.");
    return derive(password, salt, iterations, size);
}

bool PasswordHash::verify(const QString& password, const QString& stored) {
    const auto p = parse(stored);
    if (!p) return false;
    // A failure inside OpenSSL leaves here as CryptoError and is not reported as a wrong password.
    const QByteArray h = derive(password, p->salt, p->iterations);
    return CRYPTO_memcmp(h.constData(), p->hash.constData(), static_cast<size_t>(kHashSize)) == 0;
}

bool PasswordHash::isHash(const QString& text) {
    return parse(text).has_value();
}

bool PasswordHash::matchesHashOrClear(const QString& password, const QString& setting) {
    if (setting.isEmpty()) return false;
    // A well-formed hash is compared as a hash and not as clear text, so entering the stored hash
    // text itself as the password does not match.
    if (isHash(setting)) return verify(password, setting);
    const QByteArray expected = setting.toUtf8();
    const QByteArray given = password.toUtf8();
    // CRYPTO_memcmp reads the same number of bytes from both sides, so the lengths must agree
    // first.
    if (given.size() != expected.size()) return false;
    return CRYPTO_memcmp(expected.constData(), given.constData(), static_cast<size_t>(given.size())) == 0;
}

} // namespace vantor::crypto
