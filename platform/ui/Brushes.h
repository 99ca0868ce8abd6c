#pragma once
// Backgrounds of tool bars, tab pages and panels: a picture tiled over the widget, or a plain colour.
#include <QColor>
#include <QPixmap>

class QWidget;

namespace vantor::ui {

// Tiles `picture` over the widget's background (and so over the children that do not paint their own).
// A null picture changes nothing and returns false.
bool applyBackgroundBrush(QWidget* widget, const QPixmap& picture);
// A plain background colour instead; an invalid colour changes nothing and returns false.
bool applyBackgroundColor(QWidget* widget, const QColor& color);

} // namespace vantor::ui
