/*
 * Turns the loose numbers and texts a caller passes for borders, alignment and colour into the
 * enum values and strings a workbook file needs. The three number readers accept a closed set and
 * throw XlsxError on the rest, so a BorderIndex, LineStyle or HAlign that comes from them is a
 * declared enumerator. A line style read here can then go with a weight into borderStyleName.
 * Nothing is kept between calls except the two constant lookup objects of colorFromText.
 */
#include "platform/xlsx/Formats.h"

#include "platform/xlsx/XlsxError.h"

#include <QHash>
#include <QRegularExpression>

namespace vantor::xlsx {

BorderIndex borderIndexFromExcel(int index) {
    switch (index) {
    case -4131:
        return BorderIndex::EdgeLeft;
    case -4160:
        return BorderIndex::EdgeTop;
    case -4152:
        return BorderIndex::EdgeRight;
    case -4107:
        return BorderIndex::EdgeBottom;
    default:
        break;
    }
    // The cast below holds only because BorderIndex numbers its enumerators 1 to 12 without a gap;
    // a value outside that run needs a case of its own above.
    if (index < 1 || index > 12) throw XlsxError(QStringLiteral("%1 is not a border index.").arg(index));
    return static_cast<BorderIndex>(index);
}

LineStyle lineStyleFromExcel(int value) {
    switch (value) {
    case 0:
    case -4142:
        return LineStyle::None;
    case 9:
    case -4119:
        return LineStyle::Double;
    case 2:
        return LineStyle::Continuous;
    case 1:
    case -4115:
    case 4:
    case 5:
    case -4118:
    case 13:
        // These six numbers are the enumerators' own values, so the cast keeps them: 13 becomes
        // SlantDashDot. 0, 2 and 9 are not enumerators and must be translated by name above.
        return static_cast<LineStyle>(value);
    default:
        throw XlsxError(QStringLiteral("%1 is not a border line style.").arg(value));
    }
}

QString borderStyleName(LineStyle style, BorderWeight weight) {
    // Read by the three dash styles only, which have one light and one medium name each; Hairline
    // and Thin share the first, Medium and Thick the second.
    const bool heavy = weight == BorderWeight::Medium || weight == BorderWeight::Thick;
    switch (style) {
    case LineStyle::None:
        return {};
    case LineStyle::Continuous:
        switch (weight) {
        case BorderWeight::Hairline:
            return QStringLiteral("hair");
        case BorderWeight::Thin:
            return QStringLiteral("thin");
        case BorderWeight::Medium:
            return QStringLiteral("medium");
        case BorderWeight::Thick:
            return QStringLiteral("thick");
        }
        break;
    case LineStyle::Dash:
        return heavy ? QStringLiteral("mediumDashed") : QStringLiteral("dashed");
    case LineStyle::DashDot:
        return heavy ? QStringLiteral("mediumDashDot") : QStringLiteral("dashDot");
    case LineStyle::DashDotDot:
        return heavy ? QStringLiteral("mediumDashDotDot") : QStringLiteral("dashDotDot");
    case LineStyle::SlantDashDot:
        return QStringLiteral("slantDashDot");
    case LineStyle::Dot:
        return QStringLiteral("dotted");
    case LineStyle::Double:
        return QStringLiteral("double");
    }
    // Reached by a Continuous line whose weight is none of the four enumerators, or by a style
    // cast from an undeclared number.
    return QStringLiteral("thin");
}

HAlign hAlignFromExcel(int value) {
    switch (value) {
    case 1:
    case -4131:
    case -4108:
    case -4152:
    case 5:
    case -4130:
    case 7:
    case -4117:
        return static_cast<HAlign>(value);
    default:
        throw XlsxError(QStringLiteral("%1 is not a horizontal alignment.").arg(value));
    }
}

QString colorFromText(const QString& text) {
    static const QHash<QString, QString> names{{QStringLiteral("black"), QStringLiteral("000000")},
                                               {QStringLiteral("white"), QStringLiteral("FFFFFF")},
                                               {QStringLiteral("red"), QStringLiteral("FF0000")},
                                               {QStringLiteral("green"), QStringLiteral("00FF00")},
                                               {QStringLiteral("blue"), QStringLiteral("0000FF")},
                                               {QStringLiteral("yellow"), QStringLiteral("FFFF00")},
                                               {QStringLiteral("magenta"), QStringLiteral("FF00FF")},
                                               {QStringLiteral("cyan"), QStringLiteral("00FFFF")}};
    const QString t = text.trimmed();
    // Names are compared trimmed and in lower case, so " Red " gives FF0000.
    if (const auto it = names.constFind(t.toLower()); it != names.constEnd()) return *it;
    // Only the last six digits are captured: "#80ff0000" matches 80 as the optional pair and
    // yields FF0000. Seven digits fit neither length and throw.
    static const QRegularExpression hex(QStringLiteral("^#?(?:[0-9A-Fa-f]{2})?([0-9A-Fa-f]{6})$"));
    const QRegularExpressionMatch m = hex.match(t);
    if (!m.hasMatch())
        throw XlsxError(QStringLiteral("\"%1\" is no colour: give six hexadecimal digits such as FF0000, or "
                                       "black, white, red, green, blue, yellow, magenta or cyan.")
                            .arg(text));
    return m.captured(1).toUpper();
}

} // namespace vantor::xlsx
