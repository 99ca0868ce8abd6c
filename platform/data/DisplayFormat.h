#pragma once
// Display formats of the grids and labels, in the picture notation the program's screens are written in.
//
// Numbers: up to three sections "positive;negative;zero". Digit places "0" (always shown) and "#" (shown when
// significant); a "," anywhere turns on thousands separators; "." starts the decimals; any other character,
// or text in quotes, is shown as it stands. Without a negative section a negative number gets a leading "-";
// with one, the section's own characters show the sign: ",0.00;(,0.00)". The zero section is used when the
// value rounds to zero; a section of blanks only gives empty text: ",0.00;-,0.00; " shows zero as nothing.
//
// Dates: d dd (day), ddd dddd (day name), m mm (month), mmm mmmm (month name), yy yyyy, h hh, n nn (minutes;
// "mm" right after an hour is minutes too), s ss, zzz (milliseconds), am/pm; "/" and ":" and quoted text as
// they stand. "mm/dd/yyyy" is the program's date.
#include "platform/data/FieldDefs.h"
#include "platform/data/Value.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace vantor::data {

inline const QString kDateFormat = QStringLiteral("mm/dd/yyyy");
inline const QString kAmountFormat = QStringLiteral(",0.00");
inline const QString kAmountBlankZeroFormat = QStringLiteral(",0.00;-,0.00; ");
inline const QString kAmountParensFormat = QStringLiteral(",0.00;(,0.00)");

QString formatNumber(const QString& format, Currency value);
QString formatNumber(const QString& format, double value);
QString formatNumber(const QString& format, qint64 value);
QString formatDate(const QString& format, const QDate& date);
QString formatDateTime(const QString& format, const QDateTime& dateTime);

// A field's value for display: numbers and dates in `format`, anything else as text. An empty format gives
// the type's usual form: amounts ",0.00", dates "mm/dd/yyyy", date and time "mm/dd/yyyy hh:nn:ss", other
// numbers plain. NULL shows as empty text.
QString formatValue(const Value& value, FieldType type, const QString& format = {});

} // namespace vantor::data
