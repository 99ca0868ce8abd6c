/*
 * Formats an amount by a display pattern in three steps: splitSections cuts the pattern,
 * parseSection reduces each piece to literals and placeholder counts, and digits writes the
 * rounded absolute value by those counts. formatAmount picks the section and adds the sign. The
 * pattern is parsed afresh on each call. With ",0.00;(,0.00)", -1234.5 takes the second section
 * and comes out as "(1,234.50)".
 */
#include "platform/ui/AmountFormat.h"

#include <QStringList>
#include <algorithm>

namespace vantor::ui {
namespace {

// One section of a pattern, taken apart.
struct Section {
    QString prefix;
    QString suffix;
    int intZeros = 0;    // "0" placeholders before the point: digits always shown
    int minDecimals = 0; // "0" placeholders after the point
    int maxDecimals = 0; // "0" and "#" placeholders after the point
    bool thousands = false;
    bool empty = true; // no text at all
};

bool isPlaceholder(QChar c) {
    return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') || c == QLatin1Char(',');
}

// Splits at ";" outside quotes.
QList<QString> splitSections(QStringView pattern) {
    QList<QString> out{QString()};
    QChar quote;
    for (QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            // Quotes are kept in the piece, because parseSection needs them to tell literal text
            // from placeholders.
            out.back() += c;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            out.back() += c;
        } else if (c == QLatin1Char(';')) {
            out.append(QString());
        } else {
            out.back() += c;
        }
    }
    return out;
}

Section parseSection(const QString& text) {
    Section s;
    s.empty = text.isEmpty();
    bool seenPlaceholder = false;
    bool afterPoint = false;
    QString literal; // literal text since the last placeholder
    QChar quote;
    for (QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                literal += c;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            continue;
        }
        if (!isPlaceholder(c)) {
            literal += c;
            continue;
        }
        // Only the text before the first placeholder becomes the prefix; literal then starts over,
        // so at the end it holds just what follows the last one.
        if (!seenPlaceholder) s.prefix = literal;
        literal.clear(); // text between placeholders is dropped
        seenPlaceholder = true;
        if (c == QLatin1Char('.')) {
            afterPoint = true;
        } else if (c == QLatin1Char(',')) {
            if (!afterPoint) s.thousands = true;
        } else if (afterPoint) {
            ++s.maxDecimals;
            // A "0" makes every decimal place up to its own mandatory, even those marked "#":
            // "0.#0" shows 1.5 as "1.50".
            if (c == QLatin1Char('0')) s.minDecimals = s.maxDecimals;
        } else if (c == QLatin1Char('0')) {
            ++s.intZeros;
        }
    }
    if (seenPlaceholder)
        s.suffix = literal;
    else
        s.prefix = literal; // a section of text only, such as " " for zero
    s.maxDecimals = std::min(s.maxDecimals, Currency::kDecimals);
    s.minDecimals = std::min(s.minDecimals, s.maxDecimals);
    return s;
}

// The digits of |value| (already rounded to s.maxDecimals) after the section's placeholders.
QString digits(Currency value, const Section& s) {
    const QString plain = value.abs().toPlainString(); // "1234.5"
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? plain : plain.left(point);
    QString frac = point < 0 ? QString() : plain.mid(point + 1);
    // Without a "0" before the point a zero whole part vanishes: 0.5 under "#.##" gives ".5". This
    // also lets a text-only zero section such as " " print its text without a digit.
    if (whole == QLatin1String("0") && s.intZeros == 0) whole.clear();
    while (whole.size() < s.intZeros)
        whole.prepend(QLatin1Char('0'));
    if (s.thousands)
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, QLatin1Char(','));
    while (frac.size() < s.minDecimals)
        frac += QLatin1Char('0');
    return frac.isEmpty() ? whole : whole + QLatin1Char('.') + frac;
}

} // namespace

QString formatAmount(Currency value, QStringView pattern) {
    if (pattern.isEmpty()) return value.format();
    const QList<QString> texts = splitSections(pattern);
    QList<Section> sections;
    for (const QString& t : texts)
        sections.append(parseSection(t));

    const bool hasNegative = sections.size() > 1 && !sections[1].empty;
    const bool hasZero = sections.size() > 2 && !sections[2].empty;
    // The section is chosen by the sign before rounding, since its decimals decide how the value
    // is rounded.
    const Section* s = value.isNegative() && hasNegative ? &sections[1] : &sections[0];
    const Currency rounded = value.rounded(s->maxDecimals);
    // An amount can round away to nothing: -0.004 at two decimals shows as zero, with neither a
    // minus sign nor the negative section's parentheses.
    if (rounded.isZero()) {
        s = hasZero ? &sections[2] : &sections[0];
        return s->prefix + (s->empty ? QString() : digits(Currency(), *s)) + s->suffix;
    }
    const QString sign = rounded.isNegative() && !hasNegative ? QStringLiteral("-") : QString();
    return sign + s->prefix + digits(rounded, *s) + s->suffix;
}

} // namespace vantor::ui
