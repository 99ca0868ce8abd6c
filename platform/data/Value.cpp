/*
 * Converts field values between the alternatives of Value, typed text and QVariant, and orders
 * them for comparison. Input enters through fromVariant or as text and is brought to a field's
 * type by convertForField, which leans on parseNumberText, parseDateTime and the valueTo
 * functions; toVariant and valueToString lead back out. The parsers answer unreadable text with an
 * empty optional or an invalid date, while the converters above them throw DataError. NULL stays
 * NULL in convertForField, but the valueTo functions turn it into zero, false or an empty value.
 */
#include "platform/data/Value.h"

#include "platform/data/DataError.h"

#include <cmath>
#include <limits>

namespace vantor::data {
namespace {

const QString kDateFormat = QStringLiteral("MM/dd/yyyy");
const QString kDateTimeFormat = QStringLiteral("MM/dd/yyyy hh:mm:ss");

[[noreturn]] void cannotConvert(const Value& v, const QString& target) {
    throw DataError(QStringLiteral("'%1' is not a valid %2 value.").arg(valueToString(v), target));
}

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. The range test must come before the
// cast, which is undefined outside qint64. Its limit is 2^63: that value itself is one too many
// and is refused with >=, while -2^63 is the smallest qint64 and passes. NaN and infinities fail
// isfinite.
qint64 roundToInt64(double d) {
    const double r = std::round(d);
    if (!std::isfinite(r) || r >= 9.2233720368547758e18 || r < -9.2233720368547758e18)
        throw DataError(QStringLiteral("%1 does not fit an integer.").arg(d));
    return static_cast<qint64>(r);
}

// Integer arithmetic throughout, with halves away from zero as in roundToInt64. The remainder has
// the sign of raw: for minus one and a half units q is -1 and r is -kScale / 2, twice its size
// reaches kScale, and q becomes -2.
qint64 currencyToInt64(Currency c) {
    const qint64 raw = c.raw();
    qint64 q = raw / Currency::kScale;
    const qint64 r = raw % Currency::kScale;
    if (2 * (r < 0 ? -r : r) >= Currency::kScale) q += raw < 0 ? -1 : 1;
    return q;
}

// Text to a number: plain digits, or an amount with separators and decimals.
std::optional<Value> parseNumberText(const QString& text, FieldType type) {
    const QString t = text.trimmed();
    // Blank text is a successful read of NULL; an empty optional means that the text is no number.
    if (t.isEmpty()) return Value{};
    bool ok = false;
    switch (type) {
    case FieldType::Integer: {
        // Plain digits are tried first, so a long integer does not have to fit the range of
        // Currency. Otherwise an amount is accepted when it has no fraction: "12.00" gives 12,
        // "12.50" is refused.
        const qint64 n = t.toLongLong(&ok);
        if (ok) return Value{n};
        const auto c = Currency::parse(t);
        if (c && c->raw() % Currency::kScale == 0) return Value{c->raw() / Currency::kScale};
        return std::nullopt;
    }
    case FieldType::Currency: {
        const auto c = Currency::parse(t);
        if (c) return Value{*c};
        return std::nullopt;
    }
    case FieldType::Float: {
        QString plain = t;
        plain.remove(QLatin1Char(','));
        bool negative = false;
        if (plain.startsWith(QLatin1Char('(')) && plain.endsWith(QLatin1Char(')'))) {
            negative = true;
            plain = plain.mid(1, plain.size() - 2).trimmed();
        }
        const double d = plain.toDouble(&ok);
        if (ok && std::isfinite(d)) return Value{negative ? -d : d};
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

std::optional<bool> parseBool(const QString& text) {
    const QString t = text.trimmed().toLower();
    if (t == u"true" || t == u"t" || t == u"y" || t == u"yes" || t == u"1") return true;
    if (t.isEmpty() || t == u"false" || t == u"f" || t == u"n" || t == u"no" || t == u"0") return false;
    return std::nullopt;
}

} // namespace

// Reads month/day/year with a four-digit year, or an ISO date. Three parts with such a year are
// decided here: "2/30/2024" gives an invalid QDate and is not tried as ISO. "1/5/24" has a short
// year, goes on to the ISO form and fails there.
QDate parseDate(const QString& text) {
    const QString t = text.trimmed();
    const QStringList parts = t.split(QLatin1Char('/'));
    if (parts.size() == 3 && parts[2].size() == 4) {
        bool okM = false, okD = false, okY = false;
        const int m = parts[0].toInt(&okM), d = parts[1].toInt(&okD), y = parts[2].toInt(&okY);
        if (okM && okD && okY && parts[0].size() <= 2 && parts[1].size() <= 2) return QDate(y, m, d);
        return {};
    }
    return QDate::fromString(t, Qt::ISODate);
}

QDateTime parseDateTime(const QString& text) {
    const QString t = text.trimmed();
    const int blank = t.indexOf(QLatin1Char(' '));
    if (blank < 0) {
        const QDate d = parseDate(t);
        if (d.isValid()) return QDateTime(d, QTime(0, 0));
        return QDateTime::fromString(t, Qt::ISODate);
    }
    // The date ends at the first blank and the rest is a 24-hour time: "3/5/2024 14:30" fails the
    // first format and matches the second. "2:30 PM" matches neither, and one bad half makes the
    // whole result invalid.
    const QDate d = parseDate(t.left(blank));
    const QString timeText = t.mid(blank + 1).trimmed();
    QTime tm = QTime::fromString(timeText, QStringLiteral("h:mm:ss"));
    if (!tm.isValid()) tm = QTime::fromString(timeText, QStringLiteral("h:mm"));
    if (!d.isValid() || !tm.isValid()) return {};
    return QDateTime(d, tm);
}

Value fromVariant(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    // Currency has no constant type id, so it cannot be a case below and is compared first.
    if (v.metaType() == QMetaType::fromType<Currency>()) return v.value<Currency>();
    switch (v.metaType().id()) {
    case QMetaType::QString:
        return v.toString();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return static_cast<qint64>(v.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong u = v.toULongLong();
        // Refused instead of cast, since a value above the qint64 maximum would turn negative.
        if (u > static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
            throw DataError(QStringLiteral("%1 does not fit an integer.").arg(u));
        return static_cast<qint64>(u);
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return v.toDouble();
    case QMetaType::QDate:
        return v.toDate();
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::QByteArray:
        return v.toByteArray();
    default:
        if (v.canConvert<QString>()) return v.toString();
        throw DataError(
            QStringLiteral("Values of type %1 cannot be stored.").arg(QString::fromLatin1(v.typeName())));
    }
}

QVariant toVariant(const Value& v) {
    return std::visit(
        [](const auto& x) -> QVariant {
            using T = std::decay_t<decltype(x)>;
            // NULL becomes an invalid QVariant, which fromVariant reads as NULL again.
            if constexpr (std::is_same_v<T, std::monostate>)
                return QVariant();
            else if constexpr (std::is_same_v<T, Currency>)
                return QVariant::fromValue(x);
            else if constexpr (std::is_same_v<T, qint64>)
                return QVariant(static_cast<qlonglong>(x));
            else
                return QVariant(x);
        },
        v);
}

QString valueToString(const Value& v) {
    return std::visit(
        [](const auto& x) -> QString {
            using T = std::decay_t<decltype(x)>;
            // Doubles get 15 significant digits, which hides binary rounding: 0.1 + 0.2 prints as
            // "0.3". Invalid dates become empty text, and the last branch, left for byte arrays,
            // reads them as UTF-8.
            if constexpr (std::is_same_v<T, std::monostate>)
                return QString();
            else if constexpr (std::is_same_v<T, QString>)
                return x;
            else if constexpr (std::is_same_v<T, qint64>)
                return QString::number(x);
            else if constexpr (std::is_same_v<T, Currency>)
                return x.toPlainString();
            else if constexpr (std::is_same_v<T, double>)
                return QString::number(x, 'g', 15);
            else if constexpr (std::is_same_v<T, QDate>)
                return x.isValid() ? x.toString(kDateFormat) : QString();
            else if constexpr (std::is_same_v<T, QDateTime>)
                return x.isValid() ? x.toString(kDateTimeFormat) : QString();
            else if constexpr (std::is_same_v<T, bool>)
                return x ? QStringLiteral("True") : QStringLiteral("False");
            else
                return QString::fromUtf8(x);
        },
        v);
}

// NULL and blank text count as 0. A Currency of 12.50 is rounded to 13, yet the text "12.50" is
// refused: unreadable text leaves its branch without returning and ends in cannotConvert, as dates
// and bytes do.
qint64 valueToInt64(const Value& v) {
    if (isNull(v)) return 0;
    if (auto* n = std::get_if<qint64>(&v)) return *n;
    if (auto* c = std::get_if<Currency>(&v)) return currencyToInt64(*c);
    if (auto* d = std::get_if<double>(&v)) return roundToInt64(*d);
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    if (auto* s = std::get_if<QString>(&v)) {
        const auto parsed = parseNumberText(*s, FieldType::Integer);
        if (parsed) return isNull(*parsed) ? 0 : std::get<qint64>(*parsed);
    }
    cannotConvert(v, QStringLiteral("integer"));
}

Currency valueToCurrency(const Value& v) {
    if (isNull(v)) return {};
    if (auto* c = std::get_if<Currency>(&v)) return *c;
    if (auto* n = std::get_if<qint64>(&v)) return Currency::fromPesos(*n);
    if (auto* d = std::get_if<double>(&v)) return Currency::fromDouble(*d);
    if (auto* b = std::get_if<bool>(&v)) return Currency::fromPesos(*b ? 1 : 0);
    if (auto* s = std::get_if<QString>(&v)) {
        const auto parsed = parseNumberText(*s, FieldType::Currency);
        if (parsed) return isNull(*parsed) ? Currency() : std::get<Currency>(*parsed);
    }
    cannotConvert(v, QStringLiteral("currency"));
}

double valueToDouble(const Value& v) {
    if (isNull(v)) return 0.0;
    if (auto* d = std::get_if<double>(&v)) return *d;
    if (auto* c = std::get_if<Currency>(&v)) return c->toDouble();
    if (auto* n = std::get_if<qint64>(&v)) return static_cast<double>(*n);
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1.0 : 0.0;
    if (auto* s = std::get_if<QString>(&v)) {
        const auto parsed = parseNumberText(*s, FieldType::Float);
        if (parsed) return isNull(*parsed) ? 0.0 : std::get<double>(*parsed);
    }
    cannotConvert(v, QStringLiteral("number"));
}

QDate valueToDate(const Value& v) {
    if (isNull(v)) return {};
    if (auto* d = std::get_if<QDate>(&v)) return *d;
    if (auto* dt = std::get_if<QDateTime>(&v)) return dt->date();
    if (auto* s = std::get_if<QString>(&v)) {
        if (s->trimmed().isEmpty()) return {};
        // Read as date and time so that text with a time is accepted too; the time is then
        // dropped.
        const QDateTime dt = parseDateTime(*s);
        if (dt.isValid()) return dt.date();
    }
    cannotConvert(v, QStringLiteral("date"));
}

QDateTime valueToDateTime(const Value& v) {
    if (isNull(v)) return {};
    if (auto* dt = std::get_if<QDateTime>(&v)) return *dt;
    if (auto* d = std::get_if<QDate>(&v)) return d->isValid() ? QDateTime(*d, QTime(0, 0)) : QDateTime();
    if (auto* s = std::get_if<QString>(&v)) {
        if (s->trimmed().isEmpty()) return {};
        const QDateTime dt = parseDateTime(*s);
        if (dt.isValid()) return dt;
    }
    cannotConvert(v, QStringLiteral("date"));
}

bool valueToBool(const Value& v) {
    if (isNull(v)) return false;
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* n = std::get_if<qint64>(&v)) return *n != 0;
    if (auto* c = std::get_if<Currency>(&v)) return !c->isZero();
    if (auto* d = std::get_if<double>(&v)) return *d != 0.0;
    if (auto* s = std::get_if<QString>(&v)) {
        if (const auto b = parseBool(*s)) return *b;
    }
    cannotConvert(v, QStringLiteral("boolean"));
}

// Whatever is not bytes already goes through its text form, so NULL gives an empty array and 42
// the two bytes "42".
QByteArray valueToBytes(const Value& v) {
    if (auto* b = std::get_if<QByteArray>(&v)) return *b;
    return valueToString(v).toUtf8();
}

Value convertForField(const FieldDef& def, const Value& v) {
    // Returns before the switch, so NULL is accepted for each type, a nested table included.
    if (isNull(v)) return {};
    switch (def.type) {
    case FieldType::Text: {
        QString s = valueToString(v);
        // Overlong text is cut without an error: with size 5, "abcdefg" is kept as "abcde". A size
        // of 0 or less sets no limit.
        if (def.size > 0 && s.size() > def.size) s.truncate(def.size);
        return s;
    }
    case FieldType::Integer:
    case FieldType::Currency:
    case FieldType::Float:
        // Text goes straight to the parser because valueToCurrency and its kin would make blank
        // text 0; here it becomes NULL.
        if (auto* s = std::get_if<QString>(&v)) {
            const auto parsed = parseNumberText(*s, def.type);
            if (!parsed) cannotConvert(v, typeName(def.type));
            return *parsed;
        }
        if (std::holds_alternative<QDate>(v) || std::holds_alternative<QDateTime>(v) ||
            std::holds_alternative<QByteArray>(v))
            cannotConvert(v, typeName(def.type));
        if (def.type == FieldType::Integer) return valueToInt64(v);
        if (def.type == FieldType::Currency) return valueToCurrency(v);
        return valueToDouble(v);
    case FieldType::Date: {
        if (auto* s = std::get_if<QString>(&v); s && s->trimmed().isEmpty()) return {};
        if (!std::holds_alternative<QString>(v) && !std::holds_alternative<QDate>(v) &&
            !std::holds_alternative<QDateTime>(v))
            cannotConvert(v, typeName(def.type));
        const QDate d = valueToDate(v);
        return d.isValid() ? Value{d} : Value{};
    }
    case FieldType::DateTime: {
        if (auto* s = std::get_if<QString>(&v); s && s->trimmed().isEmpty()) return {};
        if (!std::holds_alternative<QString>(v) && !std::holds_alternative<QDate>(v) &&
            !std::holds_alternative<QDateTime>(v))
            cannotConvert(v, typeName(def.type));
        const QDateTime d = valueToDateTime(v);
        return d.isValid() ? Value{d} : Value{};
    }
    case FieldType::Boolean:
        if (std::holds_alternative<QDate>(v) || std::holds_alternative<QDateTime>(v))
            cannotConvert(v, typeName(def.type));
        // Unlike in number and date fields, blank text becomes false here, not NULL.
        return valueToBool(v);
    case FieldType::Bytes:
        return valueToBytes(v);
    case FieldType::Nested:
        throw DataError(QStringLiteral("Field '%1' is a nested table and holds no value.").arg(def.name));
    }
    return {};
}

// NULL sorts before other values and equals NULL. Callers may rely only on the sign of the result,
// since string comparison can return numbers other than -1 and 1.
int compareValues(const Value& a, const Value& b, bool caseInsensitive) {
    const bool na = isNull(a), nb = isNull(b);
    if (na || nb) return na == nb ? 0 : (na ? -1 : 1);
    // Different alternatives are ordered by their place in the variant, not by amount, so an
    // integer 5 and a double 1.5 do not compare as numbers. From here on both hold the same
    // alternative, which std::get below needs.
    if (a.index() != b.index()) return a.index() < b.index() ? -1 : 1;
    return std::visit(
        [&](const auto& x) -> int {
            using T = std::decay_t<decltype(x)>;
            const T& y = std::get<T>(b);
            if constexpr (std::is_same_v<T, std::monostate>)
                return 0;
            else if constexpr (std::is_same_v<T, QString>)
                return QString::compare(x, y, caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
            else if constexpr (std::is_same_v<T, QByteArray>)
                return x.compare(y);
            else
                return x < y ? -1 : (y < x ? 1 : 0);
        },
        a);
}

} // namespace vantor::data
