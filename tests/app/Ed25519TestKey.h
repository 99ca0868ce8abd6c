#pragma once
// An Ed25519 key pair made for one test, to sign program images the way a release is signed.
#include <QByteArray>
#include <QString>

struct evp_pkey_st; // OpenSSL's EVP_PKEY

namespace vantor::test {

class Ed25519TestKey {
public:
    Ed25519TestKey();
    ~Ed25519TestKey();
    Ed25519TestKey(const Ed25519TestKey&) = delete;
    Ed25519TestKey& operator=(const Ed25519TestKey&) = delete;

    QByteArray rawPublicKey() const;                  // the 32 raw bytes
    QString publicKeyBase64() const;                  // base64 of the raw key
    QString publicKeyDerBase64() const;               // base64 of the SubjectPublicKeyInfo
    QByteArray sign(const QByteArray& message) const; // a detached 64-byte signature

private:
    ::evp_pkey_st* key_ = nullptr;
};

} // namespace vantor::test
