#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace vantor::ui {
namespace {

// The frame a window system draws around a window before it has told its size: a title bar and thin borders.
constexpr QMargins kUsualFrame(4, 32, 4, 4);

// One coordinate: centred when never placed, else kept but moved in so that [start, start + length) lies in
// [areaStart, areaStart + areaLength); a length larger than the area starts where the area starts.
int placeAlong(int start, int length, int areaStart, int areaLength, bool placed) {
    if (length >= areaLength) return areaStart;
    if (!placed) return areaStart + (areaLength - length) / 2;
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

bool isPlaced(const QWidget& window) {
    return window.testAttribute(Qt::WA_Moved);
}

bool placeable(const QWidget& window) {
    const Qt::WindowType type = window.windowType();
    if (type != Qt::Window && type != Qt::Dialog) return false;
    return !(window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

class PlacementFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && placeable(*widget)) PlaceOnScreen(*widget);
        }
        return false;
    }
};

} // namespace

QRect FitInside(const QRect& frame, const QRect& available, const QSize& minimum, bool placed) {
    const int width = std::max(std::min(frame.width(), available.width()), minimum.width());
    const int height = std::max(std::min(frame.height(), available.height()), minimum.height());
    return {placeAlong(frame.x(), width, available.x(), available.width(), placed),
            placeAlong(frame.y(), height, available.y(), available.height(), placed), width, height};
}

void PlaceOnScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                   outer.bottom() - inner.bottom());
    if (frame.top() <= 0) frame = kUsualFrame; // not drawn yet
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QSize minimum = window.minimumSize().expandedTo(window.minimumSizeHint()) + frameSize;
    const bool placed = isPlaced(window);
    const QRect fitted = FitInside(inner.marginsAdded(frame), screen->availableGeometry(), minimum, placed);

    const QSize size = fitted.size() - frameSize;
    if (size != inner.size()) window.resize(size);
    if (!placed || fitted.topLeft() != inner.topLeft() - QPoint(frame.left(), frame.top()))
        window.move(fitted.topLeft()); // a window's position is that of its frame
}

void InstallWindowPlacement() {
    static PlacementFilter* filter = nullptr;
    if (filter || !qApp) return;
    filter = new PlacementFilter(qApp);
    qApp->installEventFilter(filter);
}

} // namespace vantor::ui
