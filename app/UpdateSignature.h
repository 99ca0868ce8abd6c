#pragma once
// The signature check of the program update: a program image stored in the database is installed only when a
// detached Ed25519 signature over its bytes verifies against the installation's public key.
//
// The key is the deployment setting [DEPLOYMENT] UpdatePublicKey, in any form crypto::Ed25519::parsePublicKey
// reads. A release is signed with the private key, which never leaves the release machine:
//   openssl pkeyutl -sign -rawin -inkey update-key.pem -in vantor -out vantor.sig
#include <QByteArray>
#include <QString>

namespace vantor {

// The key from [DEPLOYMENT] UpdatePublicKey; empty when not set or malformed.
QByteArray UpdatePublicKey();

} // namespace vantor
