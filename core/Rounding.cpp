/*
 * Rounds amounts held as scaled integers, with halves going either away from zero or to the even
 * neighbour. The half-even functions work in 128 bits and share one division, and their results
 * are checked against the 64-bit range before they become a Currency again.
 */
#include "core/Rounding.h"

#include <stdexcept>

namespace vantor {
namespace {

// The quotient of n ÷ d (d > 0) with halves to the even neighbour.
__int128 divideHalfEven(__int128 n, __int128 d) {
    __int128 q = n / d;
    __int128 r = n % d; // carries the sign of n
    if (r < 0) {        // floor division: 0 <= r < d
        q -= 1;
        r += d;
    }
    // For −1250 ÷ 100 the floor step gives q = −13, r = 50: an exact half with q odd, so q becomes
    // −12.
    const __int128 twice = r * 2;
    if (twice > d || (twice == d && (q % 2 != 0))) q += 1;
    return q;
}

Currency checked(__int128 raw) {
    if (raw > INT64_MAX || raw < INT64_MIN) throw CurrencyOverflow("The amount is out of range.");
    return Currency::fromRaw(static_cast<int64_t>(raw));
}

} // namespace

Currency RoundCentavos(Currency Value) {
    constexpr int64_t kCentavo = Currency::kScale / 100;
    const int64_t r = Value.raw() % kCentavo; // carries the sign of the value
    const Currency t = Value - Currency::fromRaw(r);
    // 1.2350 is raw 12350: r = 50, t = 12300, and the half adds a centavo, giving 12400.
    if (r >= kCentavo / 2) return t + Currency::fromRaw(kCentavo);
    if (r <= -kCentavo / 2) return t - Currency::fromRaw(kCentavo);
    return t;
}

Currency RoundEven(Currency Value, int decimals) {
    if (decimals < 0 || decimals > Currency::kDecimals)
        throw std::invalid_argument("RoundEven takes 0 to 4 decimal places.");
    const int64_t step = Pow10(Currency::kDecimals - decimals);
    return checked(divideHalfEven(Value.raw(), step) * step);
}

Currency MulDivEven(Currency Value, int64_t numerator, int64_t denominator) {
    if (denominator == 0) throw std::invalid_argument("Division by zero.");
    __int128 n = static_cast<__int128>(Value.raw()) * numerator;
    __int128 d = denominator;
    // The sign moves to the numerator because divideHalfEven needs d > 0.
    if (d < 0) {
        n = -n;
        d = -d;
    }
    return checked(divideHalfEven(n, d));
}

} // namespace vantor
