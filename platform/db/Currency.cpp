/*
 * Amounts are converted, parsed, rounded, printed and computed as 64-bit counts of
 * ten-thousandths. Conversions and arithmetic widen to 128 bits first, and results that could
 * leave the 64-bit range come back through checked(), which throws CurrencyOverflow instead of
 * wrapping. Divisions that round halves away from zero share divRound(); roundedHalfEven() has its
 * own rule. The functions keep no state beyond the amount itself, so they can be called in any
 * order.
 */
#include "platform/db/Currency.h"

#include <cmath>
#include <limits>

namespace vantor {
namespace {

constexpr int64_t kPow10[] = {1,
                              10,
                              100,
                              1000,
                              10000,
                              100000,
                              1000000,
                              10000000,
                              100000000,
                              1000000000,
                              10000000000,
                              100000000000,
                              1000000000000,
                              10000000000000,
                              100000000000000,
                              1000000000000000,
                              10000000000000000,
                              100000000000000000,
                              1000000000000000000};

} // namespace

int64_t Pow10(int n) {
    if (n < 0 || n > 18) throw std::invalid_argument("Unsupported decimal scale.");
    return kPow10[n];
}

namespace {

[[noreturn]] void overflow() {
    throw CurrencyOverflow("Amount is outside the currency range.");
}

int64_t checked(__int128 v) {
    if (v > std::numeric_limits<int64_t>::max() || v < std::numeric_limits<int64_t>::min()) overflow();
    return static_cast<int64_t>(v);
}

// v / d rounded half away from zero.
__int128 divRound(__int128 v, __int128 d) {
    __int128 q = v / d;
    __int128 r = v % d;
    if (r < 0) r = -r;
    if (2 * r >= d) q += (v < 0) ? -1 : 1;
    return q;
}

QString groupThousands(QString digits) {
    // Works from the right so that an insertion does not move the positions still to come: 1234567
    // becomes 1234,567 and then 1,234,567. Stopping at i > 0 keeps a comma off the front of a
    // three-digit group.
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return digits;
}

} // namespace

Currency Currency::fromPesos(int64_t pesos) {
    return fromRaw(checked(static_cast<__int128>(pesos) * kScale));
}

Currency Currency::fromCentavos(int64_t centavos) {
    return fromRaw(checked(static_cast<__int128>(centavos) * 100));
}

Currency Currency::fromScaled(int64_t value, int scale) {
    if (scale > 0 || scale < -18) throw std::invalid_argument("Unsupported decimal scale.");
    // With scale -2 the shift is 2, so 1234 (12.34) becomes raw 123400. With scale -6 it is -2, so
    // 12345678 (12.345678) is divided by 100 and rounds to raw 123457.
    const int shift = kDecimals + scale; // digits to add (>0) or drop (<0)
    if (shift >= 0) return fromRaw(checked(static_cast<__int128>(value) * kPow10[shift]));
    return fromRaw(checked(divRound(value, kPow10[-shift])));
}

Currency Currency::fromDouble(double value) {
    const double scaled = std::round(value * kScale); // std::round: halves away from zero
    // The upper bound is 2^63, which a double holds exactly but int64_t does not, hence >= there;
    // -2^63 does fit and is let through. NaN and infinities must be stopped here too, because
    // casting them to an integer is undefined.
    if (!std::isfinite(scaled) || scaled >= 9.2233720368547758e18 || scaled < -9.2233720368547758e18)
        overflow();
    return fromRaw(static_cast<int64_t>(scaled));
}

// Malformed text gives nullopt, but well-formed text too large for the range throws
// CurrencyOverflow, so callers have two failures to handle. "(1,234.56785)" collects whole 1234,
// frac 5678 and round digit 5, giving raw -12345679.
std::optional<Currency> Currency::parse(QStringView text) {
    QStringView t = text.trimmed();
    bool negative = false;
    if (t.size() >= 2 && t.front() == QLatin1Char('(') && t.back() == QLatin1Char(')')) {
        negative = true;
        t = t.mid(1, t.size() - 2).trimmed();
    }
    if (!t.isEmpty() && (t.front() == QLatin1Char('-') || t.front() == QLatin1Char('+'))) {
        // Parentheses already make the amount negative, so a sign inside them is refused rather
        // than combined.
        if (negative) return std::nullopt;
        negative = t.front() == QLatin1Char('-');
        t = t.mid(1).trimmed();
    }
    if (t.isEmpty()) return std::nullopt;
    __int128 whole = 0;
    __int128 frac = 0;
    int fracDigits = 0;
    bool seenPoint = false;
    bool anyDigit = false;
    int roundDigit = -1; // the fifth decimal, for rounding
    for (QChar ch : t) {
        // Commas before the point are skipped wherever they stand, without checking groups of
        // three: "1,2" reads as 12.
        if (ch == QLatin1Char(',')) {
            if (seenPoint) return std::nullopt;
            continue;
        }
        if (ch == QLatin1Char('.')) {
            if (seenPoint) return std::nullopt;
            seenPoint = true;
            continue;
        }
        // isDigit() also accepts digits of other scripts, for which subtracting '0' below would
        // give a wrong number.
        if (!ch.isDigit() || ch.unicode() > 127) return std::nullopt;
        anyDigit = true;
        const int d = ch.unicode() - '0';
        if (!seenPoint) {
            whole = whole * 10 + d;
            // Checked at each digit so that a very long text cannot overflow the 128-bit
            // accumulator; the exact range test follows after scaling.
            if (whole > static_cast<__int128>(std::numeric_limits<int64_t>::max())) overflow();
        } else if (fracDigits < kDecimals) {
            frac = frac * 10 + d;
            ++fracDigits;
        } else if (roundDigit < 0) {
            roundDigit = d;
        }
    }
    if (!anyDigit) return std::nullopt;
    // Pads to four decimals so that frac counts ten-thousandths: ".5" goes from 5 to 5000.
    while (fracDigits < kDecimals) {
        frac *= 10;
        ++fracDigits;
    }
    __int128 raw = whole * kScale + frac;
    // The carry may run into the whole part: 0.99995 becomes 9999 + 1, which is 1.0000. The sign
    // is applied afterwards, so negative amounts also round away from zero.
    if (roundDigit >= 5) raw += 1;
    if (negative) raw = -raw;
    return fromRaw(checked(raw));
}

int64_t Currency::toScaled(int scale) const {
    if (scale > 0 || scale < -18) throw std::invalid_argument("Unsupported decimal scale.");
    // The reverse of the shift in fromScaled(): scale -2 gives -2, dividing the raw value by 100
    // to reach centavos.
    const int shift = -scale - kDecimals;
    if (shift >= 0) return checked(static_cast<__int128>(raw_) * kPow10[shift]);
    return checked(divRound(raw_, kPow10[-shift]));
}

Currency Currency::rounded(int decimals) const {
    if (decimals < 0 || decimals > kDecimals) throw std::invalid_argument("Unsupported number of decimals.");
    const int64_t unit = kPow10[kDecimals - decimals];
    return fromRaw(checked(divRound(raw_, unit) * unit));
}

Currency Currency::roundedHalfEven(int decimals) const {
    if (decimals < 0 || decimals > kDecimals) throw std::invalid_argument("Unsupported number of decimals.");
    const int64_t unit = kPow10[kDecimals - decimals];
    int64_t q = raw_ / unit;
    const int64_t r = raw_ % unit; // carries the sign of raw_
    // Twice the remainder is compared with the unit to avoid fractions. For 0.125 at two decimals,
    // q is 12 and twice equals the unit of 100, so the even 12 stays; for 0.135, q is 13 and moves
    // to 14.
    const int64_t twice = 2 * (r < 0 ? -r : r);
    if (twice > unit || (twice == unit && q % 2 != 0)) q += raw_ < 0 ? -1 : 1;
    return fromRaw(checked(static_cast<__int128>(q) * unit));
}

QString Currency::format() const {
    // The sign is later taken from the rounded centavos, not from raw_, so -0.004 prints as "0.00"
    // without a minus.
    const int64_t cents = toScaled(-2);
    const unsigned __int128 mag = cents < 0 ? -static_cast<__int128>(cents) : cents;
    const auto whole = static_cast<unsigned long long>(mag / 100);
    const auto part = static_cast<unsigned>(mag % 100);
    QString s = groupThousands(QString::number(whole)) + QLatin1Char('.') +
                QStringLiteral("%1").arg(part, 2, 10, QLatin1Char('0'));
    return cents < 0 ? QLatin1Char('-') + s : s;
}

QString Currency::formatParens() const {
    QString s = format();
    if (s.startsWith(QLatin1Char('-'))) return QLatin1Char('(') + s.mid(1) + QLatin1Char(')');
    return s;
}

QString Currency::toPlainString() const {
    // Widened before negating, because the lowest int64_t has no positive counterpart in 64 bits.
    const unsigned __int128 mag = raw_ < 0 ? -static_cast<__int128>(raw_) : raw_;
    QString s = QString::number(static_cast<unsigned long long>(mag / kScale));
    auto frac = static_cast<unsigned>(mag % kScale);
    if (frac != 0) {
        // Padding to four digits keeps the zeros after the point: a fraction of 500 becomes
        // "0500", then "05" once trailing zeros are cut.
        QString f = QStringLiteral("%1").arg(frac, kDecimals, 10, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        s += QLatin1Char('.') + f;
    }
    return raw_ < 0 ? QLatin1Char('-') + s : s;
}

Currency Currency::operator-() const {
    return fromRaw(checked(-static_cast<__int128>(raw_)));
}
Currency Currency::operator+(Currency o) const {
    return fromRaw(checked(static_cast<__int128>(raw_) + o.raw_));
}
Currency Currency::operator-(Currency o) const {
    return fromRaw(checked(static_cast<__int128>(raw_) - o.raw_));
}
Currency Currency::operator*(int64_t n) const {
    return fromRaw(checked(static_cast<__int128>(raw_) * n));
}
Currency Currency::operator*(Currency o) const {
    // Both factors carry the scale, so the raw product carries it twice and is divided by it once:
    // 1.5 * 2 is 15000 * 20000 / 10000 = 30000.
    return fromRaw(checked(divRound(static_cast<__int128>(raw_) * o.raw_, kScale)));
}

} // namespace vantor
