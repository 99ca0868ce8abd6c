#pragma once
// Bytes from the operating system's cryptographically secure generator (salts, keys). Throws CryptoError when
// the generator cannot deliver.
#include "platform/crypto/CryptoError.h"

#include <QByteArray>

namespace vantor::crypto {

class Random {
public:
    static QByteArray bytes(qsizetype count);
};

} // namespace vantor::crypto
