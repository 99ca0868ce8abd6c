/*
 * Splits a print format into its parts, cuts the text or builds a display picture for
 * data::formatNumber(), and pads the result to the width. Each call parses its format anew; a
 * format that does not match, or whose type does not suit the function, throws
 * std::invalid_argument.
 */
#include "platform/report/Printf.h"

#include "platform/data/DisplayFormat.h"

#include <QRegularExpression>
#include <stdexcept>

namespace vantor::report {

namespace {

struct Conversion {
    bool left = false;
    int width = 0;
    // -1 tells a missing precision from an explicit 0: "%.0n" asks for no decimals, "%n" for two.
    int precision = -1;
    QChar type;
};

Conversion parse(const QString& format) {
    // A leading zero is just part of the width: "%05d" pads to 5 with blanks.
    static const QRegularExpression re(QStringLiteral("^%(-)?(\\d+)?(?:\\.(\\d+))?([sndf])$"));
    const QRegularExpressionMatch m = re.match(format);
    if (!m.hasMatch()) throw std::invalid_argument("Bad print format: " + format.toStdString());
    Conversion s;
    s.left = !m.captured(1).isEmpty();
    s.width = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
    s.precision = m.captured(3).isEmpty() ? -1 : m.captured(3).toInt();
    s.type = m.captured(4).at(0);
    return s;
}

QString pad(const Conversion& s, const QString& text) {
    return s.left ? text.leftJustified(s.width, QLatin1Char(' '))
                  : text.rightJustified(s.width, QLatin1Char(' '));
}

QString decimals(int precision) {
    return precision > 0 ? QStringLiteral(".") + QString(precision, QLatin1Char('0')) : QString();
}

} // namespace

QString printfText(const QString& format, const QString& text) {
    const Conversion s = parse(format);
    if (s.type != QLatin1Char('s')) throw std::invalid_argument("Not a text format: " + format.toStdString());
    // The cut comes before the padding: "%-5.3s" turns ABCDEF into ABC and two blanks.
    return pad(s, s.precision >= 0 ? text.left(s.precision) : text);
}

QString printfAmount(const QString& format, Currency amount) {
    const Conversion s = parse(format);
    const int precision = s.precision < 0 ? 2 : s.precision;
    // "%14.2n" gives the picture ",0.00"; 1,234.50 takes 8 characters, so 6 blanks go in front.
    // Type d ignores the precision.
    QString picture;
    if (s.type == QLatin1Char('n'))
        picture = QStringLiteral(",0") + decimals(precision);
    else if (s.type == QLatin1Char('f'))
        picture = QStringLiteral("0") + decimals(precision);
    else if (s.type == QLatin1Char('d'))
        picture = QStringLiteral("0");
    else
        throw std::invalid_argument("Not a number format: " + format.toStdString());
    return pad(s, data::formatNumber(picture, amount));
}

QString printfNumber(const QString& format, qint64 value) {
    return printfAmount(format, Currency::fromPesos(value));
}

} // namespace vantor::report
