/*
 * Checks the exact results of free functions that format account codes, round and spell amounts,
 * pad numbers, find period bounds, split code lists and encipher text. Many tests walk a table of
 * inputs and expected results and stream the input into the failure message, so a failing row can
 * be told apart. Amounts are built through cur(), and whole code lists are read through
 * allRanges(), which calls NextCodeRange until the list is used up. The cipher tests share the
 * global CipherKey, so their fixture sets a known key before a test and restores the old one
 * afterwards.
 */
#include "core/SharedRoutines.h"
#include "core/SharedState.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

using namespace vantor;

namespace {

// Amounts are written as text to keep the literals out of floating point: 1.2350 has no exact
// double, and a half that shifts slightly would round the other way. The text must be one that
// parse accepts, since value() is taken without a check.
Currency cur(const char* text) {
    return Currency::parse(QString::fromLatin1(text)).value();
}

// The dash positions count from the left, so 10102010 splits as 1, 01, 02, 010. Where the code is
// too short, the remaining dashes collect at the end: 101 has a second character but no fourth or
// sixth, which gives 1-01--. A code of blanks alone gives an empty result instead of dashes.
TEST(FormatAcctCode, InsertsDashesBeforeTheSixthFourthAndSecondCharacters) {
    const struct {
        const char* code;
        const char* expected;
    } cases[] = {
        {"", ""},
        {"   ", ""},
        {"10102010", "1-01-02-010"},
        {"10101010", "1-01-01-010"},
        {"123456", "1-23-45-6"},
        {"12345", "1-23-45-"},
        {"101", "1-01--"},
        {"1", "1---"},
        {" 101", " -10-1-"}, // dashes go by the code as passed in, blanks included
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatAcctCode(c.code), c.expected) << '"' << c.code << '"';
}

// Currency holds four decimals, so half a centavo is exactly 0.0050. The last two rows are the
// ends of the 64-bit range in ten-thousandths: adding half a centavo to the raw value before
// cutting it down would overflow there.
TEST(RoundCentavos, HalvesGoAwayFromZeroOnBothSides) {
    const struct {
        const char* value;
        const char* expected;
    } cases[] = {
        {"0.0050", "0.01"},
        {"-0.0050", "-0.01"},
        {"0.0049", "0"},
        {"-0.0049", "0"},
        {"1.2350", "1.24"},
        {"-1.2350", "-1.24"},
        {"1.2349", "1.23"},
        {"-1.2349", "-1.23"},
        {"0.0099", "0.01"},
        {"-0.0099", "-0.01"},
        {"0.0001", "0"},
        {"12.34", "12.34"},
        {"-5", "-5"},
        {"0", "0"},
        {"999.9950", "1000"},
        {"-999.9950", "-1000"},
        {"922337203685477.5807", "922337203685477.58"},
        {"-922337203685477.5808", "-922337203685477.58"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundCentavos(cur(c.value)), cur(c.expected)) << c.value;
}

// RemoveCommas also trims blanks, tabs and line ends at both ends. StripAmpersands drops both
// signs of a doubled && and leaves the blanks around them, hence the two blanks in the third
// result.
TEST(RemoveCommasAndStripAmpersands, RemoveEveryMark) {
    EXPECT_EQ(RemoveCommas(" 1,234,567.50  "), "1234567.50");
    EXPECT_EQ(RemoveCommas("\t12,5\n"), "125");
    EXPECT_EQ(RemoveCommas(",,,"), "");
    EXPECT_EQ(RemoveCommas(""), "");
    EXPECT_EQ(StripAmpersands("&File"), "File");
    EXPECT_EQ(StripAmpersands("Save && &Close"), "Save  Close");
    EXPECT_EQ(StripAmpersands(""), "");
}

// The trailing blanks are part of the result: round tens and round hundreds end in one, while
// units and teens do not. AmountInWords shows the same spacing, so trimming here could change its
// texts too.
TEST(HundredsInWords, ZeroToNineHundredNinetyNine) {
    const struct {
        int n;
        const char* expected;
    } cases[] = {
        {0, ""},
        {1, "ONE"},
        {10, "TEN"},
        {19, "NINETEEN"},
        {20, "TWENTY "},
        {21, "TWENTY ONE"},
        {90, "NINETY "},
        {100, "ONE HUNDRED "},
        {110, "ONE HUNDRED TEN"},
        {115, "ONE HUNDRED FIFTEEN"},
        {340, "THREE HUNDRED FORTY "},
        {999, "NINE HUNDRED NINETY NINE"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HundredsInWords(c.n), c.expected) << c.n;
    // Zero is accepted and gives an empty text, so the valid range is 0 to 999 and these two calls
    // sit just outside it.
    EXPECT_THROW(HundredsInWords(-1), SharedRoutineError);
    EXPECT_THROW(HundredsInWords(1000), SharedRoutineError);
}

// PESOS brings its own leading blank, so a round amount shows two: 20 gives "TWENTY " followed by
// " PESOS". Below one peso the words are empty and only that blank remains. Zero and negative
// amounts all read ZERO PESOS, and -0.50 loses its centavos as well. Billion is the highest scale
// word, so 1234 billion is spelled as ONE THOUSAND TWO HUNDRED THIRTY FOUR BILLION.
TEST(AmountInWords, SpellsPesosAndCentavosWithTheEstablishedSpacing) {
    const struct {
        const char* amount;
        const char* expected;
    } cases[] = {
        {"1234.50", "ONE THOUSAND TWO HUNDRED THIRTY FOUR PESOS AND 50/100"},
        {"2000005.05", "TWO MILLION FIVE PESOS AND 5/100"},
        {"1000", "ONE THOUSAND  PESOS"},
        {"0.75", " PESOS AND 75/100"},
        {"0.05", " PESOS AND 5/100"},
        {"0", "ZERO PESOS"},
        {"-1", "ZERO PESOS"},
        {"-1234.56", "ZERO PESOS"},
        {"-0.50", "ZERO PESOS"},
        {"20", "TWENTY  PESOS"},
        {"1000000", "ONE MILLION  PESOS"},
        {"1", "ONE PESOS"},
        {"115.01", "ONE HUNDRED FIFTEEN PESOS AND 1/100"},
        {"20000", "TWENTY THOUSAND  PESOS"},
        {"120500", "ONE HUNDRED TWENTY THOUSAND FIVE HUNDRED  PESOS"},
        {"2147483647", "TWO BILLION ONE HUNDRED FORTY SEVEN MILLION FOUR HUNDRED EIGHTY THREE THOUSAND SIX "
                       "HUNDRED FORTY SEVEN PESOS"},
        // Beyond the 32-bit whole part.
        {"3000000001.25", "THREE BILLION ONE PESOS AND 25/100"},
        {"20000000000", "TWENTY BILLION  PESOS"},
        {"1234567890123.45",
         "ONE THOUSAND TWO HUNDRED THIRTY FOUR BILLION FIVE HUNDRED SIXTY SEVEN MILLION EIGHT "
         "HUNDRED NINETY THOUSAND ONE HUNDRED TWENTY THREE PESOS AND 45/100"},
        {"922337203685477.5807",
         "NINE HUNDRED TWENTY TWO THOUSAND THREE HUNDRED THIRTY SEVEN BILLION TWO HUNDRED "
         "THREE MILLION SIX HUNDRED EIGHTY FIVE THOUSAND FOUR HUNDRED SEVENTY SEVEN PESOS "
         "AND 58/100"},
        // Centavos: the fraction times 100, halves to even.
        {"10.1250", "TEN PESOS AND 12/100"},
        {"10.1350", "TEN PESOS AND 14/100"},
        {"10.1251", "TEN PESOS AND 13/100"},
        {"10.0040", "TEN PESOS"},
    };
    // Centavos here follow another rule than RoundCentavos: 10.1250 gives 12.5 and so 12/100,
    // where RoundCentavos takes a half such as 1.2350 up to 1.24. 10.0040 comes to 0 centavos, and
    // the AND part is left out.
    for (const auto& c : cases)
        EXPECT_EQ(AmountInWords(cur(c.amount)), c.expected) << c.amount;
}

// The width counts digits without the sign, so -7 at width 5 takes six characters. It is a
// minimum: longer numbers are not cut, and a width of zero or less adds nothing. The smallest
// int64_t is included because its magnitude does not fit in an int64_t, so plain negation would
// overflow.
TEST(ZeroPad, FillsWithZerosAndKeepsTheSign) {
    const struct {
        int64_t value;
        int digits;
        const char* expected;
    } cases[] = {
        {7, 5, "00007"},       {-7, 5, "-00007"},
        {123456, 3, "123456"}, {-123, 2, "-123"},
        {0, 3, "000"},         {0, 0, "0"},
        {42, -1, "42"},        {std::numeric_limits<int64_t>::min(), 1, "-9223372036854775808"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZeroPad(c.value, c.digits), c.expected) << c.value << '/' << c.digits;
}

// 2000 is a leap year and 2100 is not, because a century year must be divisible by 400. The rows
// also cover dates that already are the first or last day, which must come back unchanged.
TEST(PeriodBounds, FirstAndLastDaysWithLeapYears) {
    const struct {
        QDate date;
        QDate first;
        QDate last;
    } cases[] = {
        {{2024, 2, 10}, {2024, 2, 1}, {2024, 2, 29}}, {{2100, 2, 1}, {2100, 2, 1}, {2100, 2, 28}},
        {{2000, 2, 29}, {2000, 2, 1}, {2000, 2, 29}}, {{2023, 2, 28}, {2023, 2, 1}, {2023, 2, 28}},
        {{2023, 4, 30}, {2023, 4, 1}, {2023, 4, 30}}, {{2023, 12, 1}, {2023, 12, 1}, {2023, 12, 31}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FirstDayOfMonth(c.date), c.first) << c.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(LastDayOfMonth(c.date), c.last) << c.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(FirstDayOfYear(c.date), QDate(c.date.year(), 1, 1));
    }
    // An invalid date stays invalid instead of turning into some real day.
    EXPECT_FALSE(LastDayOfMonth(QDate()).isValid());
}

// The letters count in base 26 without a zero digit, so Z (26) is followed by AA (27), and ZZ (26
// * 26 + 26 = 702) by AAA. XFD is 24 * 676 + 6 * 26 + 4 = 16384, the last column accepted.
TEST(ExcelColumnName, LettersForColumnNumbers) {
    const struct {
        int col;
        const char* expected;
    } cases[] = {{1, "A"},   {26, "Z"},  {27, "AA"},  {52, "AZ"},   {53, "BA"},
                 {78, "BZ"}, {79, "CA"}, {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"}};
    for (const auto& c : cases)
        EXPECT_EQ(ExcelColumnName(c.col), c.expected) << c.col;
    EXPECT_THROW(ExcelColumnName(0), SharedRoutineError);
    EXPECT_THROW(ExcelColumnName(16385), SharedRoutineError);
}

// The defaulted comparison lets EXPECT_EQ compare whole vectors of ranges.
struct Range {
    QString from;
    QString to;
    bool operator==(const Range&) const = default;
};

// Takes the list by value because NextCodeRange removes the item it reads from its argument. The
// loop ends only if each call shortens the list.
std::vector<Range> allRanges(QString list) {
    std::vector<Range> out;
    while (!list.isEmpty()) {
        Range r;
        NextCodeRange(list, r.from, r.to);
        out.push_back(r);
    }
    return out;
}

// A code without a dash is a range of one, so it fills both from and to. The separator goes with
// the item, which lets the rest be passed straight to the next call.
TEST(NextCodeRange, SplitsOffOneItemAtATime) {
    QString list = QStringLiteral("10101010;10102010-10102020");
    QString from;
    QString to;
    NextCodeRange(list, from, to);
    EXPECT_EQ(from, "10101010");
    EXPECT_EQ(to, "10101010");
    EXPECT_EQ(list, "10102010-10102020");
    NextCodeRange(list, from, to);
    EXPECT_EQ(from, "10102010");
    EXPECT_EQ(to, "10102020");
    EXPECT_EQ(list, "");

    // A dash with nothing after it leaves the upper code empty; it is not filled with a copy of
    // the lower one as for a plain "5".
    list = QStringLiteral("5-");
    NextCodeRange(list, from, to);
    EXPECT_EQ(from, "5");
    EXPECT_EQ(to, "");
    EXPECT_EQ(list, "");
}

TEST(NextCodeRange, LoopsOverWholeLists) {
    EXPECT_EQ(allRanges("10102010-10102020;10101010"),
              (std::vector<Range>{{"10102010", "10102020"}, {"10101010", "10101010"}}));
    // An empty item between two separators still counts as a range with both ends empty, but a
    // trailing separator leaves an empty list and adds nothing.
    EXPECT_EQ(allRanges("1;;2"), (std::vector<Range>{{"1", "1"}, {"", ""}, {"2", "2"}}));
    EXPECT_EQ(allRanges("1;"), (std::vector<Range>{{"1", "1"}}));
    // The last item's upper code takes at most 20 characters; others are taken whole.
    EXPECT_EQ(allRanges("1-1234567890123456789012345;2-1234567890123456789012345"),
              (std::vector<Range>{{"1", "1234567890123456789012345"}, {"2", "12345678901234567890"}}));

    // A long list gives every range, none cut short.
    QStringList items;
    std::vector<Range> expected;
    // Builds eight-digit codes, starting with 50000000-50000050. Twelve items of 17 characters and
    // 11 separators make a list of 215 characters.
    for (int i = 0; i < 12; ++i) {
        const QString a = QStringLiteral("5%1").arg(i, 7, 10, QLatin1Char('0'));
        const QString b = QStringLiteral("5%1").arg(i + 50, 7, 10, QLatin1Char('0'));
        items << a + u'-' + b;
        expected.push_back({a, b});
    }
    EXPECT_EQ(allRanges(items.join(u';')), expected);
}

// Blank text counts as zero, while other text that is not a number is refused. Commas are
// accepted, and all four decimals are kept: 1,234,567.8901 is 12345678901 ten-thousandths. The
// 9999999999999.99 row exceeds 2^53 at that scale, so scaling it in a double would miss the exact
// amount.
TEST(AggregateAsCurrency, EmptyIsZeroOtherwiseTheExactAmount) {
    EXPECT_EQ(AggregateAsCurrency(""), Currency());
    EXPECT_EQ(AggregateAsCurrency("  "), Currency());
    EXPECT_EQ(AggregateAsCurrency("1234.5"), Currency::fromCentavos(123450));
    EXPECT_EQ(AggregateAsCurrency("-0.01"), Currency::fromCentavos(-1));
    EXPECT_EQ(AggregateAsCurrency("1,234,567.8901"), Currency::fromRaw(12345678901));
    EXPECT_EQ(AggregateAsCurrency("9999999999999.99"), Currency::fromCentavos(999999999999999));
    EXPECT_THROW(AggregateAsCurrency("abc"), SharedRoutineError);
}

class CipherTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = CipherKey;
        // The FIPS-197 appendix C.3 key, so one case can be checked against the published cipher block.
        CipherKey = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
    }
    // Runs after a failed test body too, so a key changed by one test does not reach the next.
    void TearDown() override { CipherKey = saved_; }

    // Returns the message so that a test can compare its exact wording. If nothing is thrown, the
    // placeholder text makes the comparison fail; exceptions of other types pass through.
    static std::string messageOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const SharedRoutineError& e) {
            return e.what();
        }
        return "(no error)";
    }

private:
    QByteArray saved_;
};

TEST_F(CipherTest, RoundTripsAndPadsToWholeBlocks) {
    // Sizes round up to a multiple of 16, and a text that fills its last block gets no extra one.
    // Decrypting trims blanks at both ends but keeps inner blanks and non-text bytes. In the Pe
    // row the letter a is written as \x61 because a plain a would be read as part of the hex
    // escape before it.
    const struct {
        QByteArray text;
        qsizetype cipherSize;
        QByteArray decrypted;
    } cases[] = {
        {"masterkey", 16, "masterkey"},
        {"exactly16bytes!!", 16, "exactly16bytes!!"},
        {"seventeen bytes!!", 32, "seventeen bytes!!"},
        {"  blanks around  ", 32, "blanks around"},
        {"Pe\xC3\xB1\x61 \x01\xFE", 16, "Pe\xC3\xB1\x61 \x01\xFE"},
        {QByteArray(496, 'x'), 496, QByteArray(496, 'x')},
    };
    for (const auto& c : cases) {
        const QByteArray cipher = EncryptString(c.text);
        EXPECT_EQ(cipher.size(), c.cipherSize) << c.text.left(20).toStdString();
        // Compares equal lengths, since padding alone would make the longer cipher text differ.
        EXPECT_NE(cipher.left(c.text.size()), c.text);
        EXPECT_EQ(DecryptString(cipher), c.decrypted) << c.text.left(20).toStdString();
    }
}

// One full block in gives exactly the published 16 bytes out, with nothing added before or after.
// Because padding is zeros, "abc" and "abc" with 13 zero bytes share one cipher text and cannot be
// told apart after decrypting.
TEST_F(CipherTest, EnciphersEachBlockWithAes256) {
    const QByteArray plain = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    EXPECT_EQ(EncryptString(plain).toHex(), "8ea2b7ca516745bfeafc49904b496089");
    // A partial block is zero-padded before it is enciphered.
    EXPECT_EQ(EncryptString("abc"), EncryptString(QByteArray("abc") + QByteArray(13, '\0')));
}

TEST_F(CipherTest, EmptyTextGivesEmptyResult) {
    EXPECT_TRUE(EncryptString({}).isEmpty());
    EXPECT_TRUE(DecryptString({}).isEmpty());
}

// The limit is 31 blocks of 16 bytes; byte 497 would need a 32nd.
TEST_F(CipherTest, RefusesTextsOverFourHundredNinetySixBytes) {
    EXPECT_EQ(EncryptString(QByteArray(496, 'a')).size(), 496);
    EXPECT_EQ(messageOf([] { EncryptString(QByteArray(497, 'a')); }),
              "The text is too long to encipher (at most 496 bytes).");
}

TEST_F(CipherTest, RefusesCipherTextsOfPartialBlocks) {
    const QByteArray cipher = EncryptString("backup password");
    for (qsizetype size : {1, 15, 17, 31})
        EXPECT_EQ(messageOf([&] { DecryptString(QByteArray(size, 'x')); }),
                  "Invalid buffer size for decryption")
            << size;
    EXPECT_EQ(messageOf([&] { DecryptString(cipher + "x"); }), "Invalid buffer size for decryption");
}

// A wrong key raises no error here: the call returns different bytes, so a caller cannot count on
// an exception to notice it.
TEST_F(CipherTest, AnotherKeyDoesNotDecipher) {
    const QByteArray cipher = EncryptString("backup password");
    CipherKey = QByteArray(32, 'z');
    EXPECT_NE(DecryptString(cipher), "backup password");
}

// Both directions check the key when called. The text and the 16-byte cipher text are of valid
// size, so only the key can cause the error. A 16-byte key is refused although AES itself has a
// 128-bit form.
TEST_F(CipherTest, MissingOrMalformedKeyIsAClearError) {
    CipherKey.clear();
    EXPECT_EQ(messageOf([] { EncryptString("x"); }), "The cipher key is not configured.");
    EXPECT_EQ(messageOf([] { DecryptString(QByteArray(16, 'x')); }), "The cipher key is not configured.");
    CipherKey = QByteArray(16, 'k');
    EXPECT_EQ(messageOf([] { EncryptString("x"); }), "The cipher key must be 32 bytes long.");
    EXPECT_EQ(messageOf([] { DecryptString(QByteArray(16, 'x')); }), "The cipher key must be 32 bytes long.");
}

} // namespace
