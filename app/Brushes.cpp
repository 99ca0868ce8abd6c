#include "app/Brushes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

namespace vantor {
namespace {

// A tileable texture: a vertical wash from `top` to `bottom` and back, with a faint, fixed grain, so the
// pictures look the same at every start.
QPixmap texture(const QColor& top, const QColor& bottom, quint32 seed) {
    constexpr int kSize = 64;
    QPixmap pixmap(kSize, kSize);
    QPainter p(&pixmap);
    QLinearGradient wash(0, 0, 0, kSize);
    wash.setColorAt(0, top);
    wash.setColorAt(0.5, bottom);
    wash.setColorAt(1, top);
    p.fillRect(pixmap.rect(), wash);
    QRandomGenerator grain(seed);
    for (int i = 0; i < 500; ++i) {
        const int shade = grain.bounded(2) == 0 ? 255 : 0;
        p.setPen(QColor(shade, shade, shade, 10 + grain.bounded(12)));
        p.drawPoint(grain.bounded(kSize), grain.bounded(kSize));
    }
    return pixmap;
}

} // namespace

TfrmBrushes::TfrmBrushes(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmBrushes"));
    Image1 = texture(QColor(232, 238, 246), QColor(214, 224, 238), 1);
    Image2 = texture(QColor(250, 246, 232), QColor(238, 230, 208), 2);
    Image3 = texture(QColor(236, 246, 236), QColor(218, 236, 220), 3);
}

} // namespace vantor
