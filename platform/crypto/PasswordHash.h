#pragma once
// Salted one-way hashes for stored passwords: PBKDF2-HMAC-SHA256 over the password's UTF-8 bytes with a fresh
// random 16-byte salt, kept as one self-describing text
//     pbkdf2-sha256$<iterations>$<salt, base64>$<32-byte hash, base64>
// so the iteration count can be raised later without breaking hashes already stored.
#include "platform/crypto/CryptoError.h"

#include <QString>

namespace vantor::crypto {

class PasswordHash {
public:
    static constexpr int kDefaultIterations = 600000;
    static constexpr int kMinIterations = 1000;
    static constexpr int kMaxIterations = 10000000; // a stored hash asking for more is refused, not run
    static constexpr int kSaltSize = 16;
    static constexpr int kHashSize = 32;

    // A new hash of the password with a new salt. Throws CryptoError for an iteration count outside
    // kMinIterations..kMaxIterations.
    static QString hash(const QString& password, int iterations = kDefaultIterations);
    // Whether the password matches the stored hash; compares in constant time. A text that is not a
    // well-formed hash (see isHash) never matches.
    static bool verify(const QString& password, const QString& stored);
    // Whether the text has the form of a hash made by hash(), as opposed to an old value stored in clear.
    static bool isHash(const QString& text);
    // Whether the password matches a setting that holds either its hash (see isHash) or, as older settings
    // do, the password itself; the clear form must be equal byte for byte and is compared in constant time.
    // An empty setting matches nothing.
    static bool matchesHashOrClear(const QString& password, const QString& setting);
    // A key of `size` bytes derived from the password with the salt (PBKDF2-HMAC-SHA256 over its UTF-8
    // bytes). Throws CryptoError for an iteration count outside kMinIterations..kMaxIterations.
    static QByteArray deriveKey(const QString& password, const QByteArray& salt, int iterations,
                                int size = kHashSize);
};

} // namespace vantor::crypto
