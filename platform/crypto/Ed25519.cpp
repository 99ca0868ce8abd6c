/*
 * Reads Ed25519 public keys and checks signatures through OpenSSL's EVP interface. parsePublicKey
 * turns text into the 32 raw bytes that verify takes, going through rawKeyFromDer when the decoded
 * bytes are a DER structure. Malformed input comes back as an empty array or false rather than as
 * an exception, and an empty array passed on to verify gives false.
 */
#include "platform/crypto/Ed25519.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>

namespace vantor::crypto {
namespace {

constexpr int kRawKeySize = 32;
constexpr int kSignatureSize = 64;

struct PkeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using PkeyPtr = std::unique_ptr<EVP_PKEY, PkeyFree>;
using MdCtxPtr = std::unique_ptr<EVP_MD_CTX, MdCtxFree>;

// The DER structure names its own algorithm, so the type is compared before the raw bytes are
// taken: a well-formed key of another kind, RSA for instance, gives an empty array.
QByteArray rawKeyFromDer(const QByteArray& der) {
    const auto* p = reinterpret_cast<const unsigned char*>(der.constData());
    PkeyPtr key(d2i_PUBKEY(nullptr, &p, der.size()));
    if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519) return {};
    QByteArray raw(kRawKeySize, '\0');
    // Goes in as the room in the buffer and comes back as the number of bytes written, hence the
    // second check.
    size_t len = static_cast<size_t>(raw.size());
    if (EVP_PKEY_get_raw_public_key(key.get(), reinterpret_cast<unsigned char*>(raw.data()), &len) != 1 ||
        len != kRawKeySize)
        return {};
    return raw;
}

} // namespace

QByteArray Ed25519::parsePublicKey(const QString& text) {
    QString body = text;
    body.remove(QStringLiteral("-----BEGIN PUBLIC KEY-----"));
    body.remove(QStringLiteral("-----END PUBLIC KEY-----"));
    body.remove(QLatin1Char(' '));
    body.remove(QLatin1Char('\t'));
    if (body.isEmpty()) return {};
    const auto decoded =
        QByteArray::fromBase64Encoding(body.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return {};
    // Length tells the two encodings apart: 32 bytes are the raw key, while the DER form of the
    // same key wraps it in a header and takes 44.
    if (decoded.decoded.size() == kRawKeySize) return decoded.decoded;
    return rawKeyFromDer(decoded.decoded);
}

bool Ed25519::verify(const QByteArray& rawPublicKey, const QByteArray& message, const QByteArray& signature) {
    if (rawPublicKey.size() != kRawKeySize || signature.size() != kSignatureSize) return false;
    PkeyPtr key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                            reinterpret_cast<const unsigned char*>(rawPublicKey.constData()),
                                            kRawKeySize));
    if (!key) return false;
    MdCtxPtr ctx(EVP_MD_CTX_new());
    // No digest is named because Ed25519 hashes the message itself; OpenSSL refuses the setup if
    // one is given.
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
    // The result is 1 for a match, 0 for a mismatch and may be negative on an error, so it must be
    // compared with 1 and not used as a truth value.
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                            static_cast<size_t>(signature.size()),
                            reinterpret_cast<const unsigned char*>(message.constData()),
                            static_cast<size_t>(message.size())) == 1;
}

} // namespace vantor::crypto
