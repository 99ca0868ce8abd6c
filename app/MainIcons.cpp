/*
 * Draws the tool bar icons, the background emblem and the connection mark at run time with
 * QPainter, so no image files are loaded here. The small painter functions work in fixed
 * coordinates on a 32 by 32 grid, and draw() scales that grid to the pixel size asked for.
 * mainIcon() picks a painter and renders it at two sizes, while backgroundEmblem() reuses the
 * chart painter at a larger one. Painters leave their pen and brush set on the QPainter, so the
 * order of calls inside them matters. QPixmap needs a running QGuiApplication, so none of the
 * three may be called before it exists.
 */
#include "app/MainIcons.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace vantor {
namespace {

// Side of the drawing grid, not a pixel size. The painters' coordinates are written for 32, and
// the scale(2, 2) in connectionMark() depends on it too: with 64 here the shapes would shrink into
// the upper left quarter.
constexpr int kSize = 32;

// Runs paint with the grid scaled to the pixmap: size 64 gives a factor of 2, so a pen 1 wide
// covers 2 pixels.
QPixmap draw(int size, const std::function<void(QPainter&)>& paint) {
    QPixmap pixmap(size, size);
    // A new QPixmap has undefined content; without the fill, the area around the shape would not
    // be transparent.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / double(kSize), size / double(kSize));
    paint(p);
    return pixmap;
}

// Vertical gradient, lighter at top and darker at top + height. Both are grid coordinates, not
// relative to the shape, so they must match where the shape lies; beyond them the end colours
// continue.
QBrush shaded(const QColor& base, double top, double height) {
    QLinearGradient g(0, top, 0, top + height);
    g.setColorAt(0, base.lighter(135));
    g.setColorAt(1, base.darker(115));
    return g;
}

void disc(QPainter& p, const QColor& base) {
    p.setPen(QPen(base.darker(140), 1));
    p.setBrush(shaded(base, 2, 28));
    p.drawEllipse(QRectF(2.5, 2.5, 27, 27));
}

// The left arrow mirrors the right one about x = 16: each x becomes 32 - x, so 15 turns into 17.
void arrow(QPainter& p, bool right) {
    QPainterPath path;
    if (right) {
        path.moveTo(8, 13);
        path.lineTo(15, 13);
        path.lineTo(15, 8);
        path.lineTo(24, 16);
        path.lineTo(15, 24);
        path.lineTo(15, 19);
        path.lineTo(8, 19);
    } else {
        path.moveTo(24, 13);
        path.lineTo(17, 13);
        path.lineTo(17, 8);
        path.lineTo(8, 16);
        path.lineTo(17, 24);
        path.lineTo(17, 19);
        path.lineTo(24, 19);
    }
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(path);
}

void sheet(QPainter& p, const QColor& ink) {
    QPainterPath page;
    page.moveTo(7, 3);
    page.lineTo(20, 3);
    page.lineTo(26, 9);
    page.lineTo(26, 29);
    page.lineTo(7, 29);
    page.closeSubpath();
    p.setPen(QPen(QColor(110, 110, 120), 1));
    p.setBrush(QColor(252, 252, 248));
    p.drawPath(page);
    p.setBrush(QColor(220, 220, 215));
    // The folded corner fills the triangle between the cut edge of the page and (20, 9).
    p.drawPolygon(QPolygonF({QPointF(20, 3), QPointF(20, 9), QPointF(26, 9)}));
    p.setPen(QPen(ink, 1.6));
    // Text lines at y = 13, 17, 21 and 25; the last stops at x = 17 like the end of a paragraph.
    for (int y = 13; y <= 25; y += 4)
        p.drawLine(QPointF(10, y), QPointF(y == 25 ? 17 : 23, y));
}

void power(QPainter& p) {
    disc(p, QColor(200, 45, 40));
    p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt counts angles in sixteenths of a degree, counterclockwise from three o'clock. Starting at
    // 120 and sweeping 300 ends at 60, which leaves a gap at the top for the upright stroke.
    p.drawArc(QRectF(9, 9.5, 14, 14), 120 * 16, 300 * 16);
    p.drawLine(QPointF(16, 7.5), QPointF(16, 15));
}

void book(QPainter& p) {
    p.setPen(QPen(QColor(90, 55, 25), 1));
    p.setBrush(QColor(245, 240, 225));
    // The pages go first, so that the cover, shifted 3 left and 2 up, leaves only their right and
    // bottom edges visible.
    p.drawRoundedRect(QRectF(8, 5, 19, 23), 2, 2);
    p.setBrush(shaded(QColor(150, 85, 35), 3, 24));
    p.drawRoundedRect(QRectF(5, 3, 19, 23), 2, 2);
    p.setPen(QPen(QColor(240, 215, 150), 1.4));
    p.drawLine(QPointF(9, 3.5), QPointF(9, 25.5));
    // Still filled with the cover's gradient, which blends in, so only the label's outline shows.
    p.drawRect(QRectF(12, 8, 9, 5));
}

void ledger(QPainter& p) {
    p.setPen(QPen(QColor(40, 100, 55), 1));
    p.setBrush(QColor(250, 252, 248));
    // Half coordinates let a pen 1 wide fill whole pixels at size 32: the edge at 3.5 covers 3 to
    // 4.
    p.drawRect(QRectF(3.5, 5.5, 25, 21));
    p.setBrush(shaded(QColor(50, 140, 75), 5, 6));
    p.drawRect(QRectF(3.5, 5.5, 25, 5));
    p.setPen(QPen(QColor(120, 170, 130), 1));
    for (int y = 15; y <= 23; y += 4)
        p.drawLine(QPointF(4, y), QPointF(28, y));
    p.drawLine(QPointF(13, 10.5), QPointF(13, 26));
    p.drawLine(QPointF(20.5, 10.5), QPointF(20.5, 26));
}

void scales(QPainter& p) {
    const QColor ink(95, 60, 140);
    p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16, 5), QPointF(16, 26));
    p.drawLine(QPointF(5, 9), QPointF(27, 9));
    p.drawLine(QPointF(10, 28), QPointF(22, 28));
    p.setPen(QPen(ink, 1));
    for (double x : {8.0, 24.0}) {
        p.drawLine(QPointF(x, 9), QPointF(x - 4, 18));
        p.drawLine(QPointF(x, 9), QPointF(x + 4, 18));
        QPainterPath pan;
        pan.moveTo(x - 5, 18);
        // Starts at the left end, where moveTo stands, and sweeps through the bottom to the right:
        // a bowl from y = 18 down to 22.
        pan.arcTo(QRectF(x - 5, 14, 10, 8), 180, 180);
        pan.closeSubpath();
        p.setBrush(shaded(QColor(175, 140, 215), 18, 4));
        p.drawPath(pan);
    }
    p.setBrush(ink);
    p.drawEllipse(QPointF(16, 5), 2, 2);
}

void chart(QPainter& p) {
    p.setPen(QPen(QColor(60, 60, 70), 1.5));
    p.drawLine(QPointF(4, 4), QPointF(4, 28));
    p.drawLine(QPointF(4, 28), QPointF(29, 28));
    const QColor bar(20, 140, 150);
    p.setPen(QPen(bar.darker(140), 1));
    const double heights[] = {10, 17, 13, 22};
    for (int i = 0; i < 4; ++i) {
        const double x = 7 + i * 5.5;
        // y grows downwards, so a bar standing on the axis at 28 starts at 28 minus its height: 10
        // gives a top of 18. The gradient is set per bar to span its own height.
        p.setBrush(shaded(bar, 28 - heights[i], heights[i]));
        p.drawRect(QRectF(x, 28 - heights[i], 4, heights[i]));
    }
}

void printer(QPainter& p) {
    p.setPen(QPen(QColor(90, 90, 100), 1));
    p.setBrush(QColor(252, 252, 250));
    // Drawn from back to front: the body covers the foot of this sheet, and the printed sheet then
    // covers the lower part of the body.
    p.drawRect(QRectF(9, 3.5, 14, 10));
    p.setBrush(shaded(QColor(120, 125, 140), 11, 12));
    p.drawRoundedRect(QRectF(3.5, 11.5, 25, 12), 2, 2);
    p.setBrush(QColor(252, 252, 250));
    p.drawRect(QRectF(9, 19.5, 14, 9));
    p.setPen(QPen(QColor(70, 110, 190), 1.2));
    p.drawLine(QPointF(11, 23), QPointF(21, 23));
    p.drawLine(QPointF(11, 26), QPointF(18, 26));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 220, 120));
    p.drawEllipse(QPointF(24.5, 15), 1.3, 1.3);
}

void bank(QPainter& p) {
    const QColor ink(30, 55, 120);
    p.setPen(QPen(ink.darker(130), 1));
    p.setBrush(shaded(ink, 3, 8));
    p.drawPolygon(QPolygonF({QPointF(16, 3), QPointF(29, 10), QPointF(3, 10)}));
    // The roof's gradient ends at y = 11, so the base gets its darkest colour throughout.
    p.drawRect(QRectF(3.5, 24.5, 25, 4));
    p.setBrush(shaded(QColor(120, 145, 200), 11, 13));
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(5.5 + i * 6, 12, 3, 12));
}

} // namespace

// A new MainIcon value needs a case here: with paint left empty, the call in draw() throws
// std::bad_function_call.
QIcon mainIcon(MainIcon which) {
    std::function<void(QPainter&)> paint;
    switch (which) {
    case MainIcon::Exit:
        paint = power;
        break;
    case MainIcon::Login:
        paint = [](QPainter& p) {
            disc(p, QColor(40, 150, 70));
            arrow(p, true);
        };
        break;
    case MainIcon::Logout:
        paint = [](QPainter& p) {
            disc(p, QColor(220, 130, 30));
            arrow(p, false);
        };
        break;
    case MainIcon::Voucher:
        paint = [](QPainter& p) { sheet(p, QColor(50, 90, 180)); };
        break;
    case MainIcon::Journals:
        paint = book;
        break;
    case MainIcon::Ledgers:
        paint = ledger;
        break;
    case MainIcon::TrialBalance:
        paint = scales;
        break;
    case MainIcon::Statements:
        paint = chart;
        break;
    case MainIcon::Reports:
        paint = printer;
        break;
    case MainIcon::Bank:
        paint = bank;
        break;
    }
    QIcon icon;
    icon.addPixmap(draw(kSize, paint));
    // Drawn anew at 64 pixels instead of enlarged, so edges stay sharp where a larger icon is
    // wanted.
    icon.addPixmap(draw(2 * kSize, paint));
    return icon;
}

QPixmap backgroundEmblem() {
    QPixmap pixmap(460, 180);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(0.22);
    // The chart is finished on its own pixmap before the opacity applies, so overlapping strokes
    // don't show through each other. At 128 pixels high, an offset of 26 centres it in 180.
    p.drawPixmap(0, 26, draw(128, chart));
    p.setOpacity(0.30);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(84);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(40, 60, 100));
    p.drawText(QRect(150, 0, 310, 180), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Vantor"));
    return pixmap;
}

QPixmap connectionMark(bool connected) {
    return draw(16, [connected](QPainter& p) {
        // draw(16) scales by 0.5; doubling cancels that, so the coordinates below are plain pixels
        // on a 16 by 16 grid.
        p.scale(2, 2);
        const QColor c = connected ? QColor(40, 170, 70) : QColor(150, 150, 155);
        p.setPen(QPen(c.darker(150), 0.6));
        p.setBrush(shaded(c, 1, 14));
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
        // A tick or a dash tells the two states apart without relying on colour.
        if (connected) {
            p.drawLine(QPointF(5, 8.5), QPointF(7.3, 10.8));
            p.drawLine(QPointF(7.3, 10.8), QPointF(11.2, 5.5));
        } else {
            p.drawLine(QPointF(5.5, 8), QPointF(10.5, 8));
        }
    });
}

} // namespace vantor
