/*
 * Gives a widget a picture or plain colour as background through its palette's Window brush; a
 * null widget, null picture or invalid colour changes nothing and returns false.
 */
#include "platform/ui/Brushes.h"

#include <QPalette>
#include <QWidget>

namespace vantor::ui {
namespace {

void setBackground(QWidget* widget, const QBrush& brush) {
    QPalette palette = widget->palette();
    palette.setBrush(QPalette::Window, brush);
    widget->setPalette(palette);
    // Without this a child widget does not paint its Window brush.
    widget->setAutoFillBackground(true);
}

} // namespace

bool applyBackgroundBrush(QWidget* widget, const QPixmap& picture) {
    if (!widget || picture.isNull()) return false;
    setBackground(widget, QBrush(picture));
    return true;
}

bool applyBackgroundColor(QWidget* widget, const QColor& color) {
    if (!widget || !color.isValid()) return false;
    setBackground(widget, QBrush(color));
    return true;
}

} // namespace vantor::ui
