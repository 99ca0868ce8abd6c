#pragma once
// The fonts the print layouts name, mapped to fonts installed with the program (Debian's fonts-liberation2:
// Liberation Sans has Arial's metrics, Liberation Serif Times New Roman's, Liberation Mono Courier New's).
// The one table of font names is in ReportFonts.cpp.
//
//     QFont f = reportFont(QStringLiteral("Courier New"), 9);          // fixed pitch, 9 pt
//     QFont b = reportFont(QStringLiteral("Arial"), 10, FontStyle::Bold | FontStyle::Italic);
#include <QFlags>
#include <QFont>
#include <QString>

namespace vantor::report {

enum class FontStyle { Regular = 0, Bold = 1, Italic = 2, Underline = 4 };
Q_DECLARE_FLAGS(FontStyles, FontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(FontStyles)

// The installed family that stands in for a layout's font name (unknown names go to the sans-serif face).
QString installedFamily(const QString& layoutFamily);

// The default face of the layouts: Arial, 8 pt.
inline const QString kDefaultFamily = QStringLiteral("Arial");
constexpr qreal kDefaultPointSize = 8;

QFont reportFont(const QString& layoutFamily = kDefaultFamily, qreal pointSize = kDefaultPointSize,
                 FontStyles styles = FontStyle::Regular);

} // namespace vantor::report
