/*
 * Encrypts and decrypts published vectors to pin the AES-256 result, then uses random keys and
 * blocks to check that ECB treats each block separately. The refusal tests expect a CryptoError
 * for keys that are not 32 bytes long and for data that is not made of whole 16-byte blocks.
 * Random supplies input here and has its own test at the end.
 */
#include "platform/crypto/Aes256Ecb.h"
#include "platform/crypto/Random.h"

#include <gtest/gtest.h>

using vantor::crypto::Aes256Ecb;
using vantor::crypto::CryptoError;
using vantor::crypto::Random;

namespace {

// QByteArray::fromHex skips characters that are not hex digits, so a typo in a vector surfaces as
// a length error or a mismatch.
QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

// Published known-answer vectors: FIPS-197 appendix C.3 and NIST SP 800-38A F.1.5 (ECB-AES256, four blocks).
struct Vector {
    const char* name;
    const char* key;
    // Keep plain and cipher in lowercase: results are compared as text, and toHex() gives
    // lowercase digits.
    const char* plain;
    const char* cipher;
};
const Vector kVectors[] = {
    {"FIPS-197 C.3", "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
     "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089"},
    {"SP 800-38A F.1.5", "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
     "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
     "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710",
     "f3eed1bdb5d2a03c064b5a7e3db181f8591ccb10d410ed26dc5ba74a31362870"
     "b6ed21b99ca6f4f9f153e7b1beafed1d23304b7a39f9f3ff067d8d8f9e24ecc7"},
};

TEST(Aes256Ecb, KnownAnswerVectors) {
    for (const Vector& v : kVectors) {
        EXPECT_EQ(Aes256Ecb::encrypt(hex(v.key), hex(v.plain)).toHex(), QByteArray(v.cipher)) << v.name;
        EXPECT_EQ(Aes256Ecb::decrypt(hex(v.key), hex(v.cipher)).toHex(), QByteArray(v.plain)) << v.name;
    }
}

TEST(Aes256Ecb, EachBlockIsEncipheredOnItsOwn) {
    const QByteArray key = Random::bytes(32);
    const QByteArray block = Random::bytes(16);
    const QByteArray twice = Aes256Ecb::encrypt(key, block + block);
    // 32 bytes in, 32 out: a padding block would make it 48.
    ASSERT_EQ(twice.size(), 32);
    EXPECT_EQ(twice.left(16), twice.mid(16));
    EXPECT_EQ(Aes256Ecb::decrypt(key, twice), block + block);
    EXPECT_TRUE(Aes256Ecb::encrypt(key, {}).isEmpty());
}

TEST(Aes256Ecb, RefusesWrongKeyLengthAndPartialBlocks) {
    const QByteArray key(32, 'k');
    // 16 and 24 bytes are valid AES key sizes in general, yet they are refused here.
    for (int size : {0, 16, 24, 31, 33, 64}) {
        EXPECT_THROW(Aes256Ecb::encrypt(QByteArray(size, 'k'), QByteArray(16, 'x')), CryptoError) << size;
        EXPECT_THROW(Aes256Ecb::decrypt(QByteArray(size, 'k'), QByteArray(16, 'x')), CryptoError) << size;
    }
    for (int size : {1, 15, 17, 31}) {
        EXPECT_THROW(Aes256Ecb::encrypt(key, QByteArray(size, 'x')), CryptoError) << size;
        try {
            // The message is checked too, hence the catch by hand; ADD_FAILURE is reached when
            // decrypt returns without throwing.
            Aes256Ecb::decrypt(key, QByteArray(size, 'x'));
            ADD_FAILURE() << "expected CryptoError for " << size;
        } catch (const CryptoError& e) {
            EXPECT_STREQ(e.what(), "Invalid buffer size for decryption");
        }
    }
}

TEST(Random, GivesTheRequestedNumberOfDistinctBytes) {
    EXPECT_TRUE(Random::bytes(0).isEmpty());
    const QByteArray a = Random::bytes(32);
    const QByteArray b = Random::bytes(32);
    EXPECT_EQ(a.size(), 32);
    EXPECT_NE(a, b);
    EXPECT_THROW(Random::bytes(-1), CryptoError);
}

} // namespace
