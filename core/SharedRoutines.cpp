/*
 * Converts amounts, dates, codes and texts between the forms the program stores and those it
 * shows. Amounts in words are built in layers: AmountInWords splits off the centavos, wholeInWords
 * takes the groups from billions down, and HundredsInWords spells a group from the word tables.
 * EncryptString and DecryptString share the outside value CipherKey, which is checked at use.
 * Input a routine cannot handle raises SharedRoutineError, whereas an invalid date gives an
 * invalid date back.
 */
#include "core/SharedRoutines.h"

#include "core/SharedState.h"
#include "platform/crypto/Aes256Ecb.h"

#include <algorithm>

namespace vantor {
namespace {

// Characters up to blank (controls included) removed from both ends, the way the program has always trimmed.
QString trimBlanks(const QString& s) {
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && s[b].unicode() <= 0x20)
        ++b;
    while (e > b && s[e - 1].unicode() <= 0x20)
        --e;
    return s.mid(b, e - b);
}

QByteArray trimBlanks(const QByteArray& s) {
    qsizetype b = 0;
    qsizetype e = s.size();
    // The cast protects bytes from 0x80 up: where char is signed they would compare as negative
    // and be trimmed like blanks.
    while (b < e && static_cast<unsigned char>(s[b]) <= 0x20)
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 0x20)
        --e;
    return s.mid(b, e - b);
}

// Entry 0 is empty so that a zero digit adds no word; 20 thus becomes "TWENTY " with a blank at
// its end, which wholeInWords allows for.
const char* const kOnes[] = {"",         "ONE",     "TWO",     "THREE",     "FOUR",     "FIVE",    "SIX",
                             "SEVEN",    "EIGHT",   "NINE",    "TEN",       "ELEVEN",   "TWELVE",  "THIRTEEN",
                             "FOURTEEN", "FIFTEEN", "SIXTEEN", "SEVENTEEN", "EIGHTEEN", "NINETEEN"};
const char* const kTens[] = {"",      "",      "TWENTY",  "THIRTY", "FORTY",
                             "FIFTY", "SIXTY", "SEVENTY", "EIGHTY", "NINETY"};

// The whole pesos in words: billions, millions, thousands, then the hundreds. A group's name follows its
// words with one blank between, or directly when the words already end in one ("TWENTY " + "THOUSAND "). A
// count of billions past 999 is spelled the same way, so every amount of the currency range reads correctly.
QString wholeInWords(int64_t w) {
    QString text;
    const auto group = [&](int64_t divisor, QLatin1String name) {
        const int64_t count = w / divisor;
        // Only the billions can reach 1000, because the smaller groups work on a remainder: 1500
        // billions recurse into "ONE THOUSAND FIVE HUNDRED ".
        text += count >= 1000 ? wholeInWords(count) : HundredsInWords(static_cast<int>(count));
        if (!text.endsWith(u' ')) text += u' ';
        text += name + u' ';
        w %= divisor;
    };
    // Each group leaves its remainder in w for the next test, so the order must run downwards and
    // an empty group is not named: 1,000,005,000 leaves 5,000 after the billion, skips the
    // millions and adds "FIVE THOUSAND ".
    if (w > 999999999) group(1000000000, QLatin1String("BILLION"));
    if (w > 999999) group(1000000, QLatin1String("MILLION"));
    if (w >= 1000) group(1000, QLatin1String("THOUSAND"));
    return text + HundredsInWords(static_cast<int>(w));
}

QByteArray cipherKey() {
    if (CipherKey.isEmpty()) throw SharedRoutineError("The cipher key is not configured.");
    if (CipherKey.size() != crypto::Aes256Ecb::kKeySize)
        throw SharedRoutineError("The cipher key must be 32 bytes long.");
    return CipherKey;
}

// 31 whole blocks of 16 bytes, so padding never takes a permitted text past this length.
constexpr qsizetype kMaxPlainBytes = 496; // the enciphered form always fitted a 500-byte buffer

} // namespace

QString FormatAcctCode(const QString& Code) {
    if (trimBlanks(Code).isEmpty()) return {};
    QString s = Code;
    // Runs from the rightmost dash to the leftmost, so that an insertion does not shift the places
    // still to come.
    for (qsizetype before : {6, 4, 2})
        s.insert(std::min(before - 1, s.size()), u'-');
    return s;
}

QString RemoveCommas(const QString& Text) {
    return trimBlanks(Text).remove(u',');
}

QString HundredsInWords(int N) {
    if (N < 0 || N > 999) throw SharedRoutineError("HundredsInWords takes a number from 0 to 999.");
    const int h = N / 100;
    const int r = N % 100;
    QString text;
    if (h > 0) text = QLatin1String(kOnes[h]) + QLatin1String(" HUNDRED ");
    if (r < 20)
        text += QLatin1String(kOnes[r]);
    else
        text += QLatin1String(kTens[r / 10]) + u' ' + QLatin1String(kOnes[r % 10]);
    return text;
}

QString AmountInWords(Currency Amount) {
    const int64_t raw = Amount.raw();
    const int64_t whole = raw / Currency::kScale;
    const int64_t fraction = raw % Currency::kScale; // ten-thousandths, with the sign of the amount
    // Centavos: the fraction times 100, halves to even.
    int64_t centavos = fraction / 100;
    const int64_t rest = fraction % 100 < 0 ? -(fraction % 100) : fraction % 100;
    // An exact half moves only an odd count: 0.125 has 12 centavos and rest 50 and stays at 12,
    // while 0.135 goes from 13 to 14.
    if (rest > 50 || (rest == 50 && centavos % 2 != 0)) centavos += fraction < 0 ? -1 : 1;

    // Tests the full amount, not the whole pesos: 0.75 must get an empty text here, not "ZERO". A
    // negative amount has no positive centavos either, so it ends at the next line.
    QString text = raw > 0 ? wholeInWords(whole) : QStringLiteral("ZERO");
    if (centavos <= 0) return text + QLatin1String(" PESOS");
    return text + QLatin1String(" PESOS AND ") + QString::number(centavos) + QLatin1String("/100");
}

QString ZeroPad(int64_t Value, int Digits) {
    const bool negative = Value < 0;
    // Negated as unsigned, because the smallest int64_t has no positive counterpart and negating
    // it directly would overflow.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(Value) : static_cast<uint64_t>(Value);
    QString digits = QString::number(magnitude);
    if (digits.size() < Digits) digits.prepend(QString(Digits - digits.size(), u'0'));
    return negative ? u'-' + digits : digits;
}

QDate FirstDayOfMonth(const QDate& D) {
    return D.isValid() ? QDate(D.year(), D.month(), 1) : QDate();
}

QDate LastDayOfMonth(const QDate& D) {
    return D.isValid() ? QDate(D.year(), D.month(), D.daysInMonth()) : QDate();
}

QDate FirstDayOfYear(const QDate& D) {
    return D.isValid() ? QDate(D.year(), 1, 1) : QDate();
}

QString ExcelColumnName(int Col) {
    if (Col < 1 || Col > 16384) throw SharedRoutineError("Spreadsheet column number out of range.");
    QString name;
    // The letters count from 1 to 26 with no zero, hence the n - 1 in both places: 78 gives 77 %
    // 26 = 25, "Z", then 77 / 26 = 2, "B", making "BZ".
    for (int n = Col; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

void NextCodeRange(QString& List, QString& FromCode, QString& ToCode) {
    const qsizetype semi = List.indexOf(u';');
    const QString item = semi < 0 ? List : List.left(semi);
    // The first dash separates the two codes, so the list must hold plain codes, not the dashed
    // form FormatAcctCode makes.
    const qsizetype dash = item.indexOf(u'-');
    if (dash >= 0) {
        FromCode = item.left(dash);
        ToCode = semi < 0 ? item.mid(dash + 1, 20) : item.mid(dash + 1);
    } else {
        FromCode = item;
        ToCode = item;
    }
    // The rest is kept whole: cutting it short would silently drop or truncate ranges of a long list.
    List = semi < 0 ? QString() : List.mid(semi + 1);
}

QString StripAmpersands(const QString& Caption) {
    return QString(Caption).remove(u'&');
}

QByteArray EncryptString(const QByteArray& Text) {
    // Returns before the key is asked for, so an empty text works without a configured key.
    if (Text.isEmpty()) return {};
    const QByteArray key = cipherKey();
    if (Text.size() > kMaxPlainBytes)
        throw SharedRoutineError("The text is too long to encipher (at most 496 bytes).");
    QByteArray plain = Text;
    const qsizetype partial = plain.size() % crypto::Aes256Ecb::kBlockSize;
    // A 17-byte text gains 15 zero bytes to make 32; a text of exactly 16 gains none.
    if (partial != 0) plain.append(QByteArray(crypto::Aes256Ecb::kBlockSize - partial, '\0'));
    return crypto::Aes256Ecb::encrypt(key, plain);
}

QByteArray DecryptString(const QByteArray& Cipher) {
    if (Cipher.size() % crypto::Aes256Ecb::kBlockSize != 0)
        throw SharedRoutineError("Invalid buffer size for decryption");
    if (Cipher.isEmpty()) return {};
    // The length of the text is not stored, so trimming is what removes the padding; blanks that
    // the original text had at its ends are lost with it.
    return trimBlanks(crypto::Aes256Ecb::decrypt(cipherKey(), Cipher));
}

Currency AggregateAsCurrency(const QString& Text) {
    if (trimBlanks(Text).isEmpty()) return {};
    const auto value = Currency::parse(Text);
    if (!value) throw SharedRoutineError(QStringLiteral("\"%1\" is not an amount.").arg(Text).toStdString());
    return *value;
}

} // namespace vantor
