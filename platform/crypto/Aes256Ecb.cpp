/*
 * Encrypts and decrypts whole blocks with AES-256 in ECB mode through OpenSSL. Both directions
 * share one routine and differ only in a flag. Nothing is padded, so the result is as long as the
 * input and the caller must bring the data to full blocks; failures are thrown as CryptoError.
 */
#include "platform/crypto/Aes256Ecb.h"

#include <memory>
#include <openssl/evp.h>

namespace vantor::crypto {
namespace {

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

QByteArray run(const QByteArray& key, const QByteArray& in, bool encrypting) {
    if (key.size() != Aes256Ecb::kKeySize) throw CryptoError("The AES-256 key must be 32 bytes long.");
    if (in.size() % Aes256Ecb::kBlockSize != 0)
        throw CryptoError(encrypting ? "Invalid buffer size for encryption"
                                     : "Invalid buffer size for decryption");
    // Zero length passes the block check above, so empty input gives an empty result, but only
    // with a key of the right size.
    if (in.isEmpty()) return {};

    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) throw CryptoError("Cannot create a cipher context.");
    const auto* k = reinterpret_cast<const unsigned char*>(key.constData());
    // ECB takes no IV, hence the second nullptr. Padding is on by default and would make 32 bytes
    // encrypt to 48.
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, k, nullptr, encrypting ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1)
        throw CryptoError("Cannot set up the AES-256 cipher.");

    // The update call may need room for one block beyond the input. For 32 bytes, 48 are reserved,
    // 32 written, and truncate cuts the rest.
    QByteArray out(in.size() + Aes256Ecb::kBlockSize, Qt::Uninitialized);
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    int tail = 0;
    if (EVP_CipherUpdate(ctx.get(), o, &written, reinterpret_cast<const unsigned char*>(in.constData()),
                         static_cast<int>(in.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), o + written, &tail) != 1)
        throw CryptoError("AES-256 cipher operation failed.");
    out.truncate(written + tail);
    return out;
}

} // namespace

QByteArray Aes256Ecb::encrypt(const QByteArray& key, const QByteArray& plain) {
    return run(key, plain, true);
}

QByteArray Aes256Ecb::decrypt(const QByteArray& key, const QByteArray& cipher) {
    return run(key, cipher, false);
}

} // namespace vantor::crypto
