/*
 * Turns numbers and dates into text by a format string. formatValue picks a formatter by field
 * type. The number overloads meet in formatAny, which splits the format into positive, negative
 * and zero sections, parses the chosen one into a Picture, gets the decimal digits of the
 * magnitude from digitsOf, and has render join the two. The sign travels apart from the digits, so
 * a value that rounds to zero can drop it. Dates take a separate pass through formatDateParts. No
 * state is kept between calls.
 */
#include "platform/data/DisplayFormat.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace vantor::data {
namespace {

// ---- Numbers
// ------------------------------------------------------------------------------------------------

QStringList splitSections(const QString& format) {
    // Splits at semicolons outside quotes. The quote marks stay in the text because parsePicture
    // needs them to recognise literals. The result has at least one section, even for an empty
    // format, so sections[0] exists.
    QStringList sections;
    QString current;
    QChar quote;
    for (const QChar ch : format) {
        if (!quote.isNull()) {
            if (ch == quote) quote = QChar();
            current += ch;
        } else if (ch == u'"' || ch == u'\'') {
            quote = ch;
            current += ch;
        } else if (ch == u';') {
            sections << current;
            current.clear();
        } else {
            current += ch;
        }
    }
    sections << current;
    return sections;
}

// One parsed section: literal text around the number plus digit counts. For "#,##0.0#" intZeros is
// 1, decMin 1, decMax 2 and thousands is set.
struct Picture {
    QString prefix;
    QString suffix;
    int intZeros = 0;
    int decMin = 0;
    int decMax = 0;
    bool thousands = false;
    bool hasDigits = false;
};

Picture parsePicture(const QString& section) {
    Picture p;
    bool point = false;
    QChar quote;
    // Literals go before the number until a digit placeholder or the point has been seen, and
    // after it from then on.
    auto literal = [&](QChar ch) { (p.hasDigits ? p.suffix : p.prefix) += ch; };
    for (const QChar ch : section) {
        if (!quote.isNull()) {
            if (ch == quote)
                quote = QChar();
            else
                literal(ch);
        } else if (ch == u'"' || ch == u'\'') {
            quote = ch;
        } else if (ch == u'0' || ch == u'#') {
            p.hasDigits = true;
            if (!point) {
                if (ch == u'0') ++p.intZeros;
            } else {
                ++p.decMax;
                // A zero makes its own place and those before it compulsory, so "0.#0" shows at
                // least two decimals.
                if (ch == u'0') p.decMin = p.decMax;
            }
        } else if (ch == u',') {
            p.thousands = true;
        } else if (ch == u'.' && !point && !p.suffix.size()) {
            // A point after trailing text has begun is plain text, as in "0 pcs.".
            point = true;
            p.hasDigits = true;
        } else {
            literal(ch);
        }
    }
    return p;
}

// The magnitude of a number rounded to some decimals, as digits before and after the point.
struct Digits {
    QString integer;  // no leading zeros; "0" for zero
    QString fraction; // exactly the decimals asked for
    bool isZero() const {
        return integer == u"0" &&
               std::all_of(fraction.begin(), fraction.end(), [](QChar c) { return c == u'0'; });
    }
};

// Works on the scaled integer, not through a double, so the stored decimals stay exact. Rounding
// happens just when fewer decimals are wanted than Currency holds; extra places are filled with
// zeros.
Digits digitsOf(Currency v, int decimals) {
    const Currency r = decimals < Currency::kDecimals ? v.rounded(decimals) : v;
    const qint64 raw = r.raw();
    // Negating the lowest qint64 directly would overflow. Adding 1 first, negating, and adding the
    // 1 back as unsigned reaches its magnitude, 9223372036854775808.
    const quint64 mag = raw < 0 ? static_cast<quint64>(-(raw + 1)) + 1 : static_cast<quint64>(raw);
    Digits d;
    d.integer = QString::number(mag / Currency::kScale);
    // Without the left padding a small fraction would lose its leading zeros and read as a larger
    // one.
    QString frac = QString::number(mag % Currency::kScale).rightJustified(Currency::kDecimals, u'0');
    d.fraction = decimals <= Currency::kDecimals ? frac.left(decimals)
                                                 : frac + QString(decimals - Currency::kDecimals, u'0');
    return d;
}

// Rounds while printing and then splits the text at the point, which is absent when no decimals
// are asked for. The caller keeps NaN and infinity out.
Digits digitsOf(double v, int decimals) {
    const QString text = QString::number(std::fabs(v), 'f', decimals);
    const int point = text.indexOf(u'.');
    Digits d;
    d.integer = point < 0 ? text : text.left(point);
    d.fraction = point < 0 ? QString() : text.mid(point + 1);
    return d;
}

Digits digitsOf(qint64 v, int decimals) {
    const quint64 mag = v < 0 ? static_cast<quint64>(-(v + 1)) + 1 : static_cast<quint64>(v);
    return Digits{QString::number(mag), QString(decimals, u'0')};
}

QString groupThousands(const QString& digits) {
    QString out = digits;
    // Runs from the right so that an inserted comma does not shift the places still to come:
    // "1234567" becomes "1234,567" and then "1,234,567".
    for (int i = out.size() - 3; i > 0; i -= 3)
        out.insert(i, u',');
    return out;
}

QString render(const Picture& p, const Digits& d, bool minus) {
    // A section without placeholders is fixed text shown in place of the number, with no sign
    // added; blank text becomes an empty string.
    if (!p.hasDigits) {
        const QString text = p.prefix + p.suffix;
        return text.trimmed().isEmpty() ? QString() : text;
    }
    QString integer = d.integer;
    // With no compulsory integer digit the zero is left out, so 0.5 under "#.00" gives ".50".
    if (integer == u"0" && p.intZeros == 0) integer.clear();
    if (integer.size() < p.intZeros) integer = integer.rightJustified(p.intZeros, u'0');
    // Grouping follows zero padding so that the padding is grouped as well: 7 under "0,000" gives
    // "0,007".
    if (p.thousands) integer = groupThousands(integer);
    QString fraction = d.fraction;
    // The digits were made with decMax places; optional trailing zeros go, down to decMin. Under
    // "0.0#" 1.50 shows as "1.5".
    while (fraction.size() > p.decMin && fraction.endsWith(u'0'))
        fraction.chop(1);
    QString out = p.prefix + integer;
    if (!fraction.isEmpty()) out += u'.' + fraction;
    out += p.suffix;
    // The sign stands before the literal prefix: -5 under "$0.00" gives "-$5.00".
    return minus ? u'-' + out : out;
}

// An empty negative or zero section counts as absent. A negative value then uses the positive
// section with a minus, while a negative section of its own supplies the marking, as in
// "0.00;(0.00)", where -5 gives "(5.00)".
template <class T> QString formatAny(const QString& format, T value, bool negative) {
    const QStringList sections = splitSections(format);
    const bool hasNegative = sections.size() > 1 && !sections[1].isEmpty();
    const bool hasZero = sections.size() > 2 && !sections[2].isEmpty();
    Picture picture = parsePicture(negative && hasNegative ? sections[1] : sections[0]);
    Digits digits = digitsOf(value, picture.decMax);
    if (digits.isZero()) {
        // A value that shows as zero shows as zero does: the zero section, or the positive one without a
        // sign.
        if (hasZero) return render(parsePicture(sections[2]), digits, false);
        // For -0.001 under "0.00;(0.00)" the brackets would surround a zero, so the positive
        // section is used and gives "0.00". The digits are made again because the sections may
        // differ in decimals.
        if (negative && hasNegative) {
            picture = parsePicture(sections[0]);
            digits = digitsOf(value, picture.decMax);
        }
        return render(picture, digits, false);
    }
    return render(picture, digits, negative && !hasNegative);
}

// ---- Dates
// ----------------------------------------------------------------------------------------------------

int runLength(const QString& f, int i, QChar ch) {
    // Expects ch in lower case, since the format's characters are lowered before the comparison.
    int n = 0;
    while (i + n < f.size() && f[i + n].toLower() == ch)
        ++n;
    return n;
}

QString formatDateParts(const QString& format, const QDate& date, const QTime& time) {
    // The C locale keeps month and day names in English whatever the user's locale is.
    const QLocale c = QLocale::c();
    // Looked up before the pass because the hour usually stands ahead of the marker that changes
    // how it is written.
    const bool twelveHour = format.contains(QStringLiteral("am/pm"), Qt::CaseInsensitive);
    QString out;
    // Decides whether "m" means month or minute. In "mm/dd/yyyy hh:mm" the first run is the month
    // and the second, following the hour, is the minute.
    bool afterHour = false;
    for (int i = 0; i < format.size();) {
        const QChar ch = format[i];
        const QChar lower = ch.toLower();
        if (ch == u'"' || ch == u'\'') {
            // Quoted text is copied without its quotes; a missing closing quote takes the rest of
            // the format.
            const int end = format.indexOf(ch, i + 1);
            out += format.mid(i + 1, (end < 0 ? format.size() : end) - i - 1);
            i = end < 0 ? format.size() : end + 1;
            continue;
        }
        // Tested before the single letters, or the "m" in the marker would be taken for a month.
        if (format.mid(i, 5).compare(QStringLiteral("am/pm"), Qt::CaseInsensitive) == 0) {
            out += time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            i += 5;
            continue;
        }
        const int n = runLength(format, i, lower);
        if (lower == u'y') {
            out += n <= 2 ? QString::number(date.year() % 100).rightJustified(2, u'0')
                          : QString::number(date.year()).rightJustified(4, u'0');
        } else if (lower == u'm' && afterHour && n <= 2) {
            out += n == 1 ? QString::number(time.minute())
                          : QString::number(time.minute()).rightJustified(2, u'0');
        } else if (lower == u'm') {
            if (n == 1)
                out += QString::number(date.month());
            else if (n == 2)
                out += QString::number(date.month()).rightJustified(2, u'0');
            else if (n == 3)
                out += c.monthName(date.month(), QLocale::ShortFormat);
            else
                out += c.monthName(date.month(), QLocale::LongFormat);
        } else if (lower == u'd') {
            if (n == 1)
                out += QString::number(date.day());
            else if (n == 2)
                out += QString::number(date.day()).rightJustified(2, u'0');
            else if (n == 3)
                out += c.dayName(date.dayOfWeek(), QLocale::ShortFormat);
            else
                out += c.dayName(date.dayOfWeek(), QLocale::LongFormat);
        } else if (lower == u'h') {
            int hour = time.hour();
            // Hours 0 and 12 both show as 12, and 13 shows as 1.
            if (twelveHour) hour = hour % 12 == 0 ? 12 : hour % 12;
            out += n == 1 ? QString::number(hour) : QString::number(hour).rightJustified(2, u'0');
        } else if (lower == u'n') {
            out += n == 1 ? QString::number(time.minute())
                          : QString::number(time.minute()).rightJustified(2, u'0');
        } else if (lower == u's') {
            out += n == 1 ? QString::number(time.second())
                          : QString::number(time.second()).rightJustified(2, u'0');
        } else if (lower == u'z') {
            out +=
                n >= 3 ? QString::number(time.msec()).rightJustified(3, u'0') : QString::number(time.msec());
        } else {
            out += QString(n, ch);
        }
        // Spaces and colons leave the flag as it was, so it survives the separator in "hh:mm";
        // another letter or separator clears it.
        if (lower != u' ' && lower != u':') afterHour = lower == u'h';
        i += n;
    }
    return out;
}

} // namespace

QString formatNumber(const QString& format, Currency value) {
    return formatAny(format, value, value.isNegative());
}

QString formatNumber(const QString& format, double value) {
    // NaN and infinity have no digits to place in a picture, so they bypass the format.
    if (!std::isfinite(value)) return QString::number(value);
    return formatAny(format, value, value < 0);
}

QString formatNumber(const QString& format, qint64 value) {
    return formatAny(format, value, value < 0);
}

QString formatDate(const QString& format, const QDate& date) {
    if (!date.isValid()) return {};
    // Time letters in a date format show midnight.
    return formatDateParts(format, date, QTime(0, 0));
}

QString formatDateTime(const QString& format, const QDateTime& dateTime) {
    if (!dateTime.isValid()) return {};
    return formatDateParts(format, dateTime.date(), dateTime.time());
}

// The field type, not the type held in the value, chooses the conversion. Null gives an empty
// string for all types. With an empty format, currency and dates fall back to a default picture,
// while integers and floats use their plain text.
QString formatValue(const Value& value, FieldType type, const QString& format) {
    if (isNull(value)) return {};
    switch (type) {
    case FieldType::Currency:
        return formatNumber(format.isEmpty() ? kAmountFormat : format, valueToCurrency(value));
    case FieldType::Integer:
        return format.isEmpty() ? valueToString(value) : formatNumber(format, valueToInt64(value));
    case FieldType::Float:
        return format.isEmpty() ? valueToString(value) : formatNumber(format, valueToDouble(value));
    case FieldType::Date:
        return formatDate(format.isEmpty() ? kDateFormat : format, valueToDate(value));
    case FieldType::DateTime:
        return formatDateTime(format.isEmpty() ? QStringLiteral("mm/dd/yyyy hh:nn:ss") : format,
                              valueToDateTime(value));
    // For the remaining types the format is ignored.
    default:
        return valueToString(value);
    }
}

} // namespace vantor::data
