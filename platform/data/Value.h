#pragma once
// One stored value of an in-memory table and its conversions. A field of each type always holds the same
// alternative (or NULL); values arriving as another type are converted on the way in.
#include "platform/data/FieldDefs.h"
#include "platform/db/Currency.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <variant>

namespace vantor::data {

// std::monostate is NULL.
using Value =
    std::variant<std::monostate, QString, qint64, Currency, double, QDate, QDateTime, bool, QByteArray>;

inline bool isNull(const Value& v) {
    return std::holds_alternative<std::monostate>(v);
}

// The natural alternative for a QVariant (an invalid QVariant is NULL; Currency travels as its own type).
Value fromVariant(const QVariant& v);
// NULL gives an invalid QVariant; Currency is stored with QVariant::fromValue.
QVariant toVariant(const Value& v);

// `v` as a field of `def` holds it: text cut to the field's size, text parsed into numbers and dates (empty
// text becomes NULL there), numbers converted between kinds. Throws DataError when it cannot be converted.
Value convertForField(const FieldDef& def, const Value& v);

// Reading a value as another type. NULL reads as the empty value of the type (empty text, 0, invalid date,
// false). Text that is not a number or a date throws DataError.
QString valueToString(const Value& v); // dates as mm/dd/yyyy, amounts as plain decimals ("1234.5")
qint64 valueToInt64(const Value& v);   // amounts and floats round half away from zero
Currency valueToCurrency(const Value& v);
double valueToDouble(const Value& v);
QDate valueToDate(const Value& v);
QDateTime valueToDateTime(const Value& v);
bool valueToBool(const Value& v);
QByteArray valueToBytes(const Value& v);

// Text as users write a date: mm/dd/yyyy (leading zeros optional) or yyyy-mm-dd. Invalid date otherwise.
QDate parseDate(const QString& text);
// A date as above, optionally followed by hh:mm or hh:mm:ss.
QDateTime parseDateTime(const QString& text);

// Order of two values of one field: NULL first. Text compares by character code, or without regard to case.
int compareValues(const Value& a, const Value& b, bool caseInsensitive = false);

} // namespace vantor::data
