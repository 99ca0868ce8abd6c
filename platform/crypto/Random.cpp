/*
 * Fills a byte array from OpenSSL's RAND_bytes, after checking that the count fits the int length
 * that call takes.
 */
#include "platform/crypto/Random.h"

#include <limits>
#include <openssl/rand.h>

namespace vantor::crypto {

QByteArray Random::bytes(qsizetype count) {
    if (count < 0 || count > std::numeric_limits<int>::max())
        throw CryptoError("Invalid number of random bytes requested.");
    QByteArray out(count, Qt::Uninitialized);
    // A count of zero skips the generator and returns an empty array.
    if (count > 0 && RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) != 1)
        throw CryptoError("The random number generator failed.");
    return out;
}

} // namespace vantor::crypto
