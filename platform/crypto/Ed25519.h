#pragma once
// Ed25519 signatures: the check of a detached signature against a public key, over OpenSSL.
//
// A public key is written as one line in any of these forms:
//   - base64 of the 32-byte raw Ed25519 public key;
//   - base64 of the DER SubjectPublicKeyInfo (`openssl pkey -pubout -outform DER -in key.pem | base64 -w0`);
//   - the PEM text with its "-----BEGIN PUBLIC KEY-----" and "-----END PUBLIC KEY-----" lines on the one
//   line.
#include <QByteArray>
#include <QString>

namespace vantor::crypto {

struct Ed25519 {
    // The 32 raw bytes of the public key written in `text`, or an empty array when the text is empty or is
    // not such a key (another key type, bad base64, wrong length).
    static QByteArray parsePublicKey(const QString& text);
    // True when `signature` is a valid signature of `message` under the raw public key. An empty key or
    // signature never verifies.
    static bool verify(const QByteArray& rawPublicKey, const QByteArray& message,
                       const QByteArray& signature);
};

} // namespace vantor::crypto
