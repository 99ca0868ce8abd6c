#pragma once
// Sealing a message to a public key: anyone who has the public key can seal, only the holder of the private
// key can open. X25519 key agreement with a fresh key pair per message; the shared secret, hashed with both
// public keys (SHA-256), is the AES-256-GCM key. Sealed bytes: the message's public key (32), the nonce (12),
// the ciphertext and the tag (16). Keys are 32 raw bytes; any 32 bytes make a private key, so one can be
// derived from a password (PasswordHash::deriveKey).
#include <QByteArray>
#include <optional>

namespace vantor::crypto {

struct SealedBox {
    static constexpr int kKeySize = 32;

    // The public key of a private key. Throws CryptoError for a key that is not 32 bytes.
    static QByteArray publicKeyOf(const QByteArray& privateKey);
    // Throws CryptoError for a public key that is not 32 bytes or when OpenSSL refuses.
    static QByteArray seal(const QByteArray& publicKey, const QByteArray& plain);
    // The message, or nothing when the bytes were not sealed to this key or were changed since.
    static std::optional<QByteArray> open(const QByteArray& privateKey, const QByteArray& sealed);
};

} // namespace vantor::crypto
