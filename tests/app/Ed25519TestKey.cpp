/*
 * Generates a throwaway Ed25519 key through OpenSSL's EVP calls, exports its public half as raw or
 * DER base64, and signs byte arrays with the private half, which stays in the object.
 */
#include "tests/app/Ed25519TestKey.h"

#include <openssl/evp.h>
#include <openssl/x509.h>
#include <stdexcept>

namespace vantor::test {

Ed25519TestKey::Ed25519TestKey() {
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    // The destructor does not run when a constructor throws, so the context is released on this
    // path too; freeing a null one is allowed.
    if (!ctx || EVP_PKEY_keygen_init(ctx) != 1 || EVP_PKEY_keygen(ctx, &key_) != 1) {
        EVP_PKEY_CTX_free(ctx);
        throw std::runtime_error("Ed25519 key generation failed");
    }
    EVP_PKEY_CTX_free(ctx);
}

Ed25519TestKey::~Ed25519TestKey() {
    EVP_PKEY_free(key_);
}

QByteArray Ed25519TestKey::rawPublicKey() const {
    QByteArray raw(32, '\0');
    size_t len = 32;
    EVP_PKEY_get_raw_public_key(key_, reinterpret_cast<unsigned char*>(raw.data()), &len);
    return raw;
}

QString Ed25519TestKey::publicKeyBase64() const {
    return QString::fromLatin1(rawPublicKey().toBase64());
}

QString Ed25519TestKey::publicKeyDerBase64() const {
    // A null pointer makes i2d_PUBKEY allocate the buffer, which is copied before it is freed.
    unsigned char* der = nullptr;
    const int len = i2d_PUBKEY(key_, &der);
    const QByteArray bytes(reinterpret_cast<const char*>(der), len);
    OPENSSL_free(der);
    return QString::fromLatin1(bytes.toBase64());
}

QByteArray Ed25519TestKey::sign(const QByteArray& message) const {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    QByteArray signature(64, '\0');
    size_t len = 64;
    // Ed25519 takes no separate digest, hence the null.
    EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, key_);
    EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(signature.data()), &len,
                   reinterpret_cast<const unsigned char*>(message.constData()),
                   static_cast<size_t>(message.size()));
    EVP_MD_CTX_free(ctx);
    return signature;
}

} // namespace vantor::test
