#pragma once
// The small routines every part of the program calls: account-code display, rounding to centavos, amounts in
// words for checks and vouchers, period bounds, spreadsheet column letters, account-range lists, and the
// cipher of the stored backup password.
#include "core/Rounding.h"
#include "platform/db/Currency.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <cstdint>
#include <stdexcept>

namespace vantor {

// Bad input to a shared routine (a text too long to encipher, a broken ciphertext, a missing cipher key).
class SharedRoutineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "10101010" → "1-01-01-010": dashes before the 6th, 4th and 2nd characters; a short code gets its dashes at
// the end ("101" → "1-01--"). Blank or empty → empty.
QString FormatAcctCode(const QString& Code);

// The trimmed text without any ",": " 1,234,567.50 " → "1234567.50".
QString RemoveCommas(const QString& Text);

// The amount in capital words with the centavos as a fraction: 1234.50 → "ONE THOUSAND TWO HUNDRED THIRTY
// FOUR PESOS AND 50/100". The established spacing is kept: 1000 → "ONE THOUSAND  PESOS", 0.75 → " PESOS AND
// 75/100". Zero and negative amounts → "ZERO PESOS". Every amount of the currency range is spelled.
QString AmountInWords(Currency Amount);

// Words for 0 to 999 (0 → empty, 20 → "TWENTY ", 115 → "ONE HUNDRED FIFTEEN"); throws outside that range.
QString HundredsInWords(int N);

// Decimal digits left-filled with zeros to at least Digits digits; a minus sign goes before them (−7, 5 →
// "-00007").
QString ZeroPad(int64_t Value, int Digits);

QDate FirstDayOfMonth(const QDate& D);
QDate LastDayOfMonth(const QDate& D);
QDate FirstDayOfYear(const QDate& D);

// Spreadsheet column letters: 1 → "A", 26 → "Z", 27 → "AA", 78 → "BZ". Throws outside 1 to 16384.
QString ExcelColumnName(int Col);

// Takes the first item off an account-range list such as "10102010-10102020;10101010": an item is one code
// (FromCode = ToCode = the code) or two codes joined by "-". List keeps the rest (empty after the last item);
// callers loop while List is not empty.
void NextCodeRange(QString& List, QString& FromCode, QString& ToCode);

// The text without any "&" (menu captions with their accelerator marks removed).
QString StripAmpersands(const QString& Caption);

// AES-256-ECB under CipherKey, the text's bytes zero-padded to whole 16-byte blocks. Empty text → empty
// result. Throws SharedRoutineError when CipherKey is not configured or not 32 bytes, or the text is over 496
// bytes.
QByteArray EncryptString(const QByteArray& Text);
// The reverse, with bytes up to blank removed from both ends (which drops the zero padding). Throws
// SharedRoutineError("Invalid buffer size for decryption") when the length is not a whole number of blocks.
QByteArray DecryptString(const QByteArray& Cipher);

// An aggregate's text form as an exact amount: empty (an aggregate over no rows) → 0. Throws
// SharedRoutineError for a text that is not an amount.
Currency AggregateAsCurrency(const QString& Text);

} // namespace vantor
