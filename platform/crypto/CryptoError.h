#pragma once
// A cipher or hash operation that was given bad input (wrong key length, partial block) or that OpenSSL
// refused.
#include <stdexcept>

namespace vantor::crypto {

class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace vantor::crypto
