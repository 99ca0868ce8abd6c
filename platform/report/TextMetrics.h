#pragma once
// Text measured as it prints: on a 96-dpi device, so a font's size in points gives the same report pixels the
// renderer draws.
#include <QFont>
#include <QString>
#include <QStringList>

namespace vantor::report {

// The font's line spacing in report pixels.
qreal lineSpacing(const QFont& font);
// The text's width in report pixels.
qreal textWidth(const QFont& font, const QString& text);
// The text broken into the lines it prints as in `width` report pixels: at its line breaks, then at word
// boundaries (anywhere in a word longer than the width). Blanks inside and at the end of a line are kept.
QStringList wrapText(const QString& text, const QFont& font, qreal width);

} // namespace vantor::report
