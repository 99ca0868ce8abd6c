#pragma once
// Every rounding of amounts the program does, each with its mode in its name.
//
// Halves away from zero is the program's rule for what users type and what vouchers carry (RoundCentavos).
// Halves to the even neighbour ("banker's rounding") is the rule of the depreciation schedule and of the
// physical count's estimate, where a long run of equal halves must not drift one way.
//
//     RoundCentavos(Currency::fromRaw(1250))        // 0.13 (0.1250 halves away from zero)
//     RoundCentavosEven(Currency::fromRaw(1250))    // 0.12 (0.1250 halves to the even centavo)
//     DivideEven(Currency::fromPesos(1000), 36)     // 27.7778 (to four places, halves to even)
#include "platform/db/Currency.h"

#include <cstdint>

namespace vantor {

// To the centavo, halves away from zero (1.2350 → 1.24, −1.2350 → −1.24). Throws CurrencyOverflow on
// overflow.
Currency RoundCentavos(Currency Value);

// To `decimals` places (0 to 4), halves to the even neighbour: 0.1250 → 0.12, 0.1350 → 0.14, −0.1250 → −0.12.
Currency RoundEven(Currency Value, int decimals);
inline Currency RoundCentavosEven(Currency Value) {
    return RoundEven(Value, 2);
}

// Value × numerator ÷ denominator, exact until the last step and then to four places, halves to the even
// neighbour. Throws std::invalid_argument for a zero denominator, CurrencyOverflow outside the range.
Currency MulDivEven(Currency Value, int64_t numerator, int64_t denominator);
inline Currency DivideEven(Currency Value, int64_t divisor) {
    return MulDivEven(Value, 1, divisor);
}

} // namespace vantor
