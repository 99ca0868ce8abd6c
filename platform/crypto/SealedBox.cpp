/*
 * Seals and opens messages with X25519, SHA-256 and AES-256-GCM. seal() makes a key pair for the
 * one message, agrees on a secret with the recipient's public key, and puts its own public key in
 * front of the nonce, ciphertext and tag. open() cuts those parts out again and reaches the same
 * AES key from the other side of the agreement. Both go through messageKey(), so a change there or
 * in the byte layout must suit both directions and makes boxes sealed earlier unreadable.
 */
#include "platform/crypto/SealedBox.h"

#include "platform/crypto/CryptoError.h"
#include "platform/crypto/Random.h"

#include <memory>
#include <openssl/evp.h>

namespace vantor::crypto {
namespace {

constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;

// These deleters let the owners below release OpenSSL objects on early returns and exceptions too.
struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct KeyCtxFree {
    void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
};
struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using KeyCtx = std::unique_ptr<EVP_PKEY_CTX, KeyCtxFree>;
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

const unsigned char* bytes(const QByteArray& a) {
    return reinterpret_cast<const unsigned char*>(a.constData());
}
// The writable overload goes through data(), which detaches shared storage, so OpenSSL's writes do
// not show up in another copy of the array.
unsigned char* bytes(QByteArray& a) {
    return reinterpret_cast<unsigned char*>(a.data());
}

// Wraps raw bytes as an X25519 private key. The length is checked first, so a wrong size is
// reported separately from a refusal by OpenSSL.
Key privateKey(const QByteArray& raw) {
    if (raw.size() != SealedBox::kKeySize) throw CryptoError("A private key must be 32 bytes.");
    Key k(EVP_PKEY_new_raw_private_key(EVP_PKEY_X25519, nullptr, bytes(raw), raw.size()));
    if (!k) throw CryptoError("The private key was refused.");
    return k;
}

Key publicKey(const QByteArray& raw) {
    if (raw.size() != SealedBox::kKeySize) throw CryptoError("A public key must be 32 bytes.");
    Key k(EVP_PKEY_new_raw_public_key(EVP_PKEY_X25519, nullptr, bytes(raw), raw.size()));
    if (!k) throw CryptoError("The public key was refused.");
    return k;
}

QByteArray rawPublic(EVP_PKEY* k) {
    QByteArray out(SealedBox::kKeySize, Qt::Uninitialized);
    // Holds the buffer size on the way in and the key size on the way out.
    size_t len = static_cast<size_t>(out.size());
    if (EVP_PKEY_get_raw_public_key(k, bytes(out), &len) != 1 || len != static_cast<size_t>(out.size()))
        throw CryptoError("The public key cannot be read.");
    return out;
}

// SHA-256 over the agreed secret and both public keys: the message key.
QByteArray messageKey(EVP_PKEY* own, EVP_PKEY* peer, const QByteArray& sealerPublic,
                      const QByteArray& recipientPublic) {
    // The agreement is symmetric: one side's private key with the other's public key gives the
    // same secret as the reverse pairing, which is how seal() and open() meet.
    KeyCtx ctx(EVP_PKEY_CTX_new(own, nullptr));
    // The first derive call has no buffer and just reports the secret's length; the second one
    // writes the secret.
    size_t len = 0;
    if (!ctx || EVP_PKEY_derive_init(ctx.get()) != 1 || EVP_PKEY_derive_set_peer(ctx.get(), peer) != 1 ||
        EVP_PKEY_derive(ctx.get(), nullptr, &len) != 1)
        throw CryptoError("The key agreement failed.");
    QByteArray secret(static_cast<qsizetype>(len), Qt::Uninitialized);
    if (EVP_PKEY_derive(ctx.get(), bytes(secret), &len) != 1) throw CryptoError("The key agreement failed.");
    // The order is the sealer's key and then the recipient's, whichever side is calling. Swapping
    // them on one side would give another AES key and the tag check would fail.
    QByteArray input = secret + sealerPublic + recipientPublic;
    QByteArray key(32, Qt::Uninitialized);
    unsigned int keyLen = 0;
    const bool ok = EVP_Digest(input.constData(), static_cast<size_t>(input.size()), bytes(key), &keyLen,
                               EVP_sha256(), nullptr) == 1;
    // The secret is wiped before the result of the hash is looked at, so this happens on its
    // failure as well.
    input.fill('\0');
    secret.fill('\0');
    if (!ok) throw CryptoError("The key agreement failed.");
    return key;
}

} // namespace

QByteArray SealedBox::publicKeyOf(const QByteArray& privateKeyBytes) {
    return rawPublic(privateKey(privateKeyBytes).get());
}

QByteArray SealedBox::seal(const QByteArray& recipientPublic, const QByteArray& plain) {
    const Key recipient = publicKey(recipientPublic);
    KeyCtx gen(EVP_PKEY_CTX_new_id(EVP_PKEY_X25519, nullptr));
    EVP_PKEY* raw = nullptr;
    if (!gen || EVP_PKEY_keygen_init(gen.get()) != 1 || EVP_PKEY_keygen(gen.get(), &raw) != 1)
        throw CryptoError("No key could be made.");
    // Takes ownership of the key that keygen allocated; nothing between the two steps can throw
    // once keygen has succeeded.
    const Key ephemeral(raw);
    const QByteArray ephemeralPublic = rawPublic(ephemeral.get());
    QByteArray key = messageKey(ephemeral.get(), recipient.get(), ephemeralPublic, recipientPublic);
    const QByteArray nonce = Random::bytes(kNonceSize);

    // GCM output is as long as its input. The 16 spare bytes are cut off by the resize below and
    // also keep the buffer non-empty for an empty message.
    QByteArray cipher(plain.size() + 16, Qt::Uninitialized);
    QByteArray tag(kTagSize, Qt::Uninitialized);
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    int len = 0, total = 0;
    // The chain stops at the first failing step. The comma expressions save the length so far
    // before the next call overwrites len, and the tag can be read only after the final step.
    const bool ok =
        ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, bytes(key), bytes(nonce)) == 1 &&
        EVP_EncryptUpdate(ctx.get(), bytes(cipher), &len, bytes(plain), static_cast<int>(plain.size())) ==
            1 &&
        (total = len, EVP_EncryptFinal_ex(ctx.get(), bytes(cipher) + total, &len) == 1) &&
        (total += len, EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag.data()) == 1);
    key.fill('\0');
    if (!ok) throw CryptoError("The message could not be sealed.");
    cipher.resize(total);
    // open() cuts at these same offsets. A 5-byte message becomes 32 + 12 + 5 + 16 = 65 bytes.
    return ephemeralPublic + nonce + cipher + tag;
}

std::optional<QByteArray> SealedBox::open(const QByteArray& privateKeyBytes, const QByteArray& sealed) {
    // The fixed parts take 60 bytes. Exactly 60 is allowed and stands for an empty message, which
    // opens to an empty array and not to nullopt.
    if (sealed.size() < kKeySize + kNonceSize + kTagSize) return std::nullopt;
    // Outside the try blocks on purpose of meaning: a private key of the wrong length is the
    // caller's mistake and throws, while bad sealed bytes give nullopt.
    const Key own = privateKey(privateKeyBytes);
    const QByteArray sealerPublic = sealed.left(kKeySize);
    const QByteArray nonce = sealed.mid(kKeySize, kNonceSize);
    // What remains between nonce and tag: for 65 sealed bytes, 65 - 32 - 12 - 16 = 5.
    const QByteArray cipher =
        sealed.mid(kKeySize + kNonceSize, sealed.size() - kKeySize - kNonceSize - kTagSize);
    QByteArray tag = sealed.right(kTagSize);
    Key sealer;
    try {
        sealer = publicKey(sealerPublic);
    } catch (const CryptoError&) {
        return std::nullopt;
    }
    QByteArray key;
    try {
        // The recipient's public key is not part of the box, so it is computed from the private
        // key to rebuild the same hash input.
        key = messageKey(own.get(), sealer.get(), sealerPublic, rawPublic(own.get()));
    } catch (const CryptoError&) {
        return std::nullopt; // a degenerate public key agrees on nothing
    }
    QByteArray plain(cipher.size() + 16, Qt::Uninitialized);
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    int len = 0, total = 0;
    // The update step writes plaintext before anything has been authenticated. The tag must be set
    // before the final step, whose success is what proves key, nonce and ciphertext belong
    // together.
    const bool ok =
        ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, bytes(key), bytes(nonce)) == 1 &&
        EVP_DecryptUpdate(ctx.get(), bytes(plain), &len, bytes(cipher), static_cast<int>(cipher.size())) ==
            1 &&
        (total = len, EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) == 1) &&
        EVP_DecryptFinal_ex(ctx.get(), bytes(plain) + total, &len) == 1;
    key.fill('\0');
    if (!ok) {
        // These bytes failed authentication or were never completed, so they are wiped and not
        // handed out.
        plain.fill('\0');
        return std::nullopt;
    }
    plain.resize(total + len);
    return plain;
}

} // namespace vantor::crypto
