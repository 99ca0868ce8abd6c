#pragma once
// The signature check of the program update: a program image stored in the database is installed only when a
// detached Ed25519 signature over its bytes verifies against the installation's public key.
//
// The key is the deployment setting [DEPLOYMENT] UpdatePublicKey, one line in any of these forms:
//   - base64 of the 32-byte raw Ed25519 public key;
//   - base64 of the DER SubjectPublicKeyInfo, what `openssl pkey -pubout -outform DER -in key.pem | base64
//   -w0`
//     prints;
//   - the same PEM text with its "-----BEGIN PUBLIC KEY-----" and "-----END PUBLIC KEY-----" lines written on
//     the one line.
// A release is signed with the private key, which never leaves the release machine:
//   openssl pkeyutl -sign -rawin -inkey update-key.pem -in vantor -out vantor.sig
#include <QByteArray>
#include <QString>

namespace vantor {

// The 32 raw bytes of the Ed25519 public key written in `text`, or an empty array when the text is empty or
// is not such a key (another key type, bad base64, wrong length).
QByteArray ParseUpdatePublicKey(const QString& text);

// The key from [DEPLOYMENT] UpdatePublicKey; empty when not set or malformed.
QByteArray UpdatePublicKey();

// True when `signature` is a valid Ed25519 signature of `message` under the raw public key. An empty key or
// signature never verifies.
bool VerifyEd25519(const QByteArray& rawPublicKey, const QByteArray& message, const QByteArray& signature);

} // namespace vantor
