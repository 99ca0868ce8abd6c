#pragma once
// AES-256 in ECB mode over whole 16-byte blocks, no padding: each block is enciphered on its own under a
// 32-byte key. The caller pads; a key of another length or data that is not a whole number of blocks throws
// CryptoError.
#include "platform/crypto/CryptoError.h"

#include <QByteArray>

namespace vantor::crypto {

class Aes256Ecb {
public:
    static constexpr int kKeySize = 32;
    static constexpr int kBlockSize = 16;

    static QByteArray encrypt(const QByteArray& key, const QByteArray& plain);
    static QByteArray decrypt(const QByteArray& key, const QByteArray& cipher);
};

} // namespace vantor::crypto
