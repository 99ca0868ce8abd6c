#pragma once
// Money as a fixed-point number of ten-thousandths, the way every amount of the books is held.
// Never a float: NUMERIC(18,2) and NUMERIC(18,4) columns convert exactly, and every rounding happens at a
// named place with its mode spelled out.
#include <QString>
#include <QStringView>
#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace vantor {

// Raised when a value does not fit the currency range (±922,337,203,685,477.5807); never wrapped.
class CurrencyOverflow : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
};

// 10 to the power n, for n from 0 to 18 (the decimal scales Firebird's NUMERIC can have).
int64_t Pow10(int n);

class Currency {
public:
    static constexpr int64_t kScale = 10000; // units per peso
    static constexpr int kDecimals = 4;

    constexpr Currency() = default;

    static constexpr Currency fromRaw(int64_t tenThousandths) {
        Currency c;
        c.raw_ = tenThousandths;
        return c;
    }
    static Currency fromPesos(int64_t pesos);
    static Currency fromCentavos(int64_t centavos);
    // A decimal stored as integer * 10^scale (Firebird's NUMERIC: scale 0 to -18). Exact for scales 0 to -4;
    // finer scales round half away from zero. Throws CurrencyOverflow outside the range.
    static Currency fromScaled(int64_t value, int scale);
    // The nearest value of `digits` decimal places (half away from zero).
    static Currency fromDouble(double value);
    // Text as users type it: blanks around, thousands separators, a leading minus or parentheses for a
    // negative amount; more than four decimals round half away from zero. Empty or malformed text: nullopt.
    static std::optional<Currency> parse(QStringView text);

    constexpr int64_t raw() const { return raw_; }
    // The value as integer * 10^scale, rounding half away from zero when scale > -4. Throws on overflow.
    int64_t toScaled(int scale) const;
    double toDouble() const { return static_cast<double>(raw_) / kScale; }
    constexpr bool isZero() const { return raw_ == 0; }
    constexpr bool isNegative() const { return raw_ < 0; }

    // The value rounded to `decimals` places (0 to 4), halves away from zero.
    Currency rounded(int decimals) const;
    // The same with halves to the even neighbour (banker's rounding): 0.125 -> 0.12, 0.135 -> 0.14.
    Currency roundedHalfEven(int decimals) const;

    // ",0.00": thousands separators, two decimals (half away from zero), a leading minus.
    QString format() const;
    // ",0.00" with a negative amount in parentheses, as the currency edits show it.
    QString formatParens() const;
    // The shortest plain decimal text: "1234.5", "-0.05", "0". What a paste reads back.
    QString toPlainString() const;

    Currency operator-() const;
    Currency operator+(Currency o) const;
    Currency operator-(Currency o) const;
    Currency operator*(int64_t n) const;
    // Product of two amounts, rounded to four places half away from zero.
    Currency operator*(Currency o) const;
    Currency& operator+=(Currency o) { return *this = *this + o; }
    Currency& operator-=(Currency o) { return *this = *this - o; }
    Currency abs() const { return raw_ < 0 ? -*this : *this; }

    friend constexpr bool operator==(Currency a, Currency b) = default;
    friend constexpr auto operator<=>(Currency a, Currency b) = default;

private:
    int64_t raw_ = 0;
};

} // namespace vantor
