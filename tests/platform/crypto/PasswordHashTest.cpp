/*
 * Checks salted PBKDF2 password hashes stored as one text of four parts joined by $: scheme,
 * iteration count, base64 salt and base64 hash. The tests pass the text from hash() back to
 * verify(), which takes count and salt from the text itself. Altered copies of one fixed reference
 * text separate well-formed but wrong hashes from texts that isHash() refuses. The last test
 * covers settings that hold either a hash or clear text.
 */
#include "platform/crypto/PasswordHash.h"

#include <gtest/gtest.h>

using vantor::crypto::CryptoError;
using vantor::crypto::PasswordHash;

namespace {

constexpr int kFast = PasswordHash::kMinIterations; // keeps the tests quick; the default is checked once

// Made by another PBKDF2-HMAC-SHA256 implementation: password "Pässwörd", salt bytes 00..0f, 1000 iterations.
const QString kForeign = QStringLiteral(
    "pbkdf2-sha256$1000$AAECAwQFBgcICQoLDA0ODw==$Mh/2sVqyS71UhFMU+vSUlcd3iQ12cTkNR275xP1okgQ=");

TEST(PasswordHash, VerifiesTheRightPasswordAndRefusesOthers) {
    const QString stored = PasswordHash::hash(QStringLiteral("s3cret-Lock"), kFast);
    EXPECT_TRUE(stored.startsWith(QStringLiteral("pbkdf2-sha256$1000$")));
    EXPECT_TRUE(PasswordHash::isHash(stored));
    EXPECT_TRUE(PasswordHash::verify(QStringLiteral("s3cret-Lock"), stored));
    // One letter in another case, a trailing space, no text at all and a missing last letter: the
    // typed password must not be trimmed, case-folded or cut.
    for (const char* wrong : {"s3cret-lock", "s3cret-Lock ", "", "s3cret-Loc"})
        EXPECT_FALSE(PasswordHash::verify(QString::fromUtf8(wrong), stored)) << wrong;
    EXPECT_FALSE(stored.contains(QStringLiteral("s3cret")));
}

TEST(PasswordHash, SaltMakesEveryHashDifferent) {
    const QString a = PasswordHash::hash(QStringLiteral("same"), kFast);
    const QString b = PasswordHash::hash(QStringLiteral("same"), kFast);
    EXPECT_NE(a, b);
    EXPECT_TRUE(PasswordHash::verify(QStringLiteral("same"), a));
    EXPECT_TRUE(PasswordHash::verify(QStringLiteral("same"), b));
}

TEST(PasswordHash, MatchesAnIndependentImplementation) {
    EXPECT_TRUE(PasswordHash::isHash(kForeign));
    EXPECT_TRUE(PasswordHash::verify(QString::fromUtf8("Pässwörd"), kForeign));
    EXPECT_FALSE(PasswordHash::verify(QString::fromUtf8("Passwörd"), kForeign));
}

TEST(PasswordHash, DefaultIterationCount) {
    const QString stored = PasswordHash::hash(QStringLiteral("pw"));
    // The expected count is spelled out, so changing the default fails here; texts already stored
    // carry their own count.
    EXPECT_TRUE(stored.startsWith(QStringLiteral("pbkdf2-sha256$600000$")));
    EXPECT_TRUE(PasswordHash::verify(QStringLiteral("pw"), stored));
}

TEST(PasswordHash, TamperedHashesAreRefused) {
    const QString pw = QString::fromUtf8("Pässwörd");
    QString flippedHash = kForeign;
    // The third character from the end is the g in kgQ=, which becomes Q. The one just before the
    // padding would not do: 43 base64 characters hold 258 bits for a 256-bit hash, so turning that
    // Q into R alters only unused bits and can decode to the same 32 bytes.
    flippedHash[flippedHash.size() - 3] = flippedHash[flippedHash.size() - 3] == u'Q' ? u'R' : u'Q';
    const QString cases[] = {
        flippedHash,
        QString(kForeign).replace(QStringLiteral("$AAECAwQF"), QStringLiteral("$AAECAwQG")), // salt changed
        QString(kForeign).replace(QStringLiteral("$1000$"), QStringLiteral("$1001$")),       // count changed
    };
    for (const QString& c : cases) {
        EXPECT_TRUE(PasswordHash::isHash(c)) << c.toStdString(); // still well formed
        EXPECT_FALSE(PasswordHash::verify(pw, c)) << c.toStdString();
    }
}

TEST(PasswordHash, MalformedTextsAreNotHashesAndNeverMatch) {
    const QString pw = QString::fromUtf8("Pässwörd");
    // Cutting four characters leaves 40, still valid base64 but for 30 bytes, so the decoded
    // length has to be checked as well as the alphabet. 01000 is refused although it equals 1000,
    // which leaves one spelling per count.
    const QString cases[] = {
        QString(kForeign).replace(QStringLiteral("$1000$"), QStringLiteral("$999$")), // below the minimum
        QString(kForeign).replace(QStringLiteral("$1000$"), QStringLiteral("$01000$")),
        QString(kForeign).replace(QStringLiteral("$1000$"),
                                  QStringLiteral("$99999999$")), // above the maximum
        QString(kForeign).replace(QStringLiteral("$1000$"), QStringLiteral("$-1000$")),
        QString(kForeign).replace(QStringLiteral("pbkdf2-sha256"), QStringLiteral("pbkdf2-sha1")),
        kForeign.left(kForeign.size() - 4),                  // hash cut short
        kForeign + QStringLiteral("$extra"),                 // a fifth part
        QString(kForeign).replace(u'=', QStringLiteral("")), // base64 without its padding
        QString(kForeign).replace(QStringLiteral("AAECAwQF"), QStringLiteral("AAEC*wQF")),
        QStringLiteral("pbkdf2-sha256$1000$$"),
        QStringLiteral(""),
        QStringLiteral("LOCKPASS"), // an old value kept in clear
    };
    for (const QString& c : cases) {
        EXPECT_FALSE(PasswordHash::isHash(c)) << c.toStdString();
        EXPECT_FALSE(PasswordHash::verify(pw, c)) << c.toStdString();
    }
}

TEST(PasswordHash, ClearValuesAreNotHashes) {
    EXPECT_FALSE(PasswordHash::isHash(QStringLiteral("admin123")));
    EXPECT_FALSE(PasswordHash::verify(QStringLiteral("admin123"), QStringLiteral("admin123")));
}

TEST(PasswordHash, RefusesIterationCountsOutOfRange) {
    // hash() throws on a count out of range, while verify() answers false for a stored text that
    // has one.
    EXPECT_THROW(PasswordHash::hash(QStringLiteral("pw"), 1), CryptoError);
    EXPECT_THROW(PasswordHash::hash(QStringLiteral("pw"), PasswordHash::kMaxIterations + 1), CryptoError);
}

} // namespace

// A setting that is a hash must be checked as a hash alone; falling back to text equality would
// let the stored hash serve as the password. Two empty texts are equal as well, so an empty
// setting needs its own refusal.
TEST(PasswordHash, ASettingMatchesAsHashOrAsClearText) {
    const QString pw = QString::fromUtf8("Mäster#1");
    const QString hashed = PasswordHash::hash(pw, kFast);
    struct Case {
        QString typed;
        QString setting;
        bool matches;
    } cases[] = {
        {pw, hashed, true},
        {pw + QLatin1Char(' '), hashed, false},
        {hashed, hashed, false}, // the hash itself is no password
        {pw, pw, true},          // a setting written in clear still works
        {pw.toUpper(), pw, false},
        {pw + QLatin1Char(' '), pw, false},
        {QString(), QString(), false}, // no setting, no password
        {pw, QString(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PasswordHash::matchesHashOrClear(c.typed, c.setting), c.matches)
            << c.typed.toStdString() << " / " << c.setting.toStdString();
}
