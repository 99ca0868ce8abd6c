#pragma once
// Amounts as text after a display pattern of the kind the program's amount fields carry: ",0.00;(,0.00)",
// ",0.00;-0.00; ", "0;-0; ", "0 ;( 0 )".
//
// Up to three sections separated by ";": positive, negative and zero. The negative section is used without a
// minus sign of its own; without one a negative amount takes the first section with a leading "-". An amount
// that is zero after rounding takes the zero section when there is one, else the first section. In a section,
// "0" is a digit always shown, "#" a digit shown when significant, "." the decimal point, "," anywhere before
// it groups thousands, text in '...' or "..." is literal, and other characters before the first or after the
// last placeholder are kept as they stand. Rounding to the section's decimals is half away from zero.
#include "platform/db/Currency.h"

#include <QString>
#include <QStringView>

namespace vantor::ui {

// The display of the amount fields: thousands separators, two decimals, a negative amount in parentheses.
inline constexpr QStringView kAmountPattern = u",0.00;(,0.00)";

// An empty pattern gives value.format().
QString formatAmount(Currency value, QStringView pattern);

} // namespace vantor::ui
