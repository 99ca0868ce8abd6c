#pragma once
// The printf-style formats of the fixed-pitch blocks of the prints, in one place. A format is "%", an
// optional "-" (left-justify), an optional width, an optional "." and precision, and the type:
//   s  text; the precision cuts it ("%-15s" pads to 15 on the right, "%.30s" keeps 30 characters)
//   n  number with thousands separators and `precision` decimals (default 2): "%14.2n" → "      1,234.50"
//   d  whole number
//   f  number without separators and `precision` decimals
// Width pads with blanks (on the left unless "-"); a longer value is never cut by the width.
//
//     printfText("%-15s", payee) + printfAmount("%12.2n", debit)
#include "platform/db/Currency.h"

#include <QString>

namespace vantor::report {

QString printfText(const QString& format, const QString& text);
QString printfAmount(const QString& format, Currency amount);
QString printfNumber(const QString& format, qint64 value);

} // namespace vantor::report
