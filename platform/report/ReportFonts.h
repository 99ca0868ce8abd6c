#pragma once
// The fonts the print layouts name, mapped to fonts installed with the program (Debian's fonts-liberation2:
// Liberation Sans has Arial's metrics, Liberation Serif Times New Roman's, Liberation Mono Courier New's).
// The one table of font names is in ReportFonts.cpp.
//
// A printer's own face with a fixed pitch ("Draft 12cpi": 12 characters to the inch) is served by Liberation
// Mono at the whole pixel size nearest that pitch (13 pixels, 9.75 pt) with the letter spacing that makes
// each character exactly 1/12 inch wide, whatever size the layout asks, as the printer prints its face in one
// size; a layout keeps the size and spacing reportFont (or Element::family) gives it.
//
//     QFont f = reportFont(QStringLiteral("Courier New"), 9);          // fixed pitch, 9 pt
//     QFont d = reportFont(kDraft12cpi);                               // 12 characters to the inch
//     QFont b = reportFont(QStringLiteral("Arial"), 10, FontStyle::Bold | FontStyle::Italic);
#include <QFlags>
#include <QFont>
#include <QString>

namespace vantor::report {

enum class FontStyle { Regular = 0, Bold = 1, Italic = 2, Underline = 4 };
Q_DECLARE_FLAGS(FontStyles, FontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(FontStyles)

// The installed family printed in place of a layout's font name (unknown names go to the sans-serif face).
QString installedFamily(const QString& layoutFamily);

// Characters to the inch of a printer face with a fixed pitch, 0 for any other name.
int charactersPerInch(const QString& layoutFamily);

inline const QString kDraft12cpi = QStringLiteral("Draft 12cpi");

// The default face of the layouts: Arial, 8 pt.
inline const QString kDefaultFamily = QStringLiteral("Arial");
constexpr qreal kDefaultPointSize = 8;

QFont reportFont(const QString& layoutFamily = kDefaultFamily, qreal pointSize = kDefaultPointSize,
                 FontStyles styles = FontStyle::Regular);

} // namespace vantor::report
