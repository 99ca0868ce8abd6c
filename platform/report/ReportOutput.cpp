/*
 * Paints laid-out pages item by item on a painter scaled from report pixels to the device's dots,
 * and runs that same painting over the pages of a PDF. writePdf sets resolution, title and page
 * layout before the painter begins, then calls drawPage once per page. Item rectangles stay in
 * report pixels; only font sizes and module pictures are converted by hand.
 */
#include "platform/report/ReportOutput.h"

#include <QPainter>
#include <QPdfWriter>

namespace vantor::report {

namespace {

QFont deviceFont(const QFont& font, qreal dpiY) {
    // The painter is scaled to report pixels; a point size must not be scaled twice.
    QFont f = font;
    // Qt turns points into dots by the device's dpi, and the painter's scale then enlarges the
    // result by dpiY / kReportDpi, so the size is divided by that factor first.
    f.setPointSizeF(font.pointSizeF() * kReportDpi / dpiY);
    return f;
}

} // namespace

void drawPage(QPainter& p, const Page& page) {
    const qreal dpiX = p.device()->logicalDpiX();
    const qreal dpiY = p.device()->logicalDpiY();
    p.save();
    p.scale(dpiX / kReportDpi, dpiY / kReportDpi);
    QFont lastFont;
    qreal lastDpi = 0;
    QFont deviceF;
    for (const PageItem& i : page.items) {
        switch (i.kind) {
        case ItemKind::Text:
            if (i.text.isEmpty()) break;
            if (lastDpi != dpiY || !(lastFont == i.font)) {
                lastFont = i.font;
                lastDpi = dpiY;
                deviceF = deviceFont(i.font, dpiY);
            }
            p.setFont(deviceF);
            p.setPen(i.color);
            p.drawText(i.rect, static_cast<int>(i.alignment) | Qt::TextDontClip, i.text);
            break;
        case ItemKind::Line:
            p.setPen(QPen(i.color, i.penWidth));
            p.drawLine(i.rect.topLeft(), i.rect.bottomRight());
            break;
        case ItemKind::Box:
            // A QPen of width 0 still draws a one-dot line, so a box without a border needs
            // Qt::NoPen.
            p.setPen(i.penWidth > 0 ? QPen(i.color, i.penWidth) : QPen(Qt::NoPen));
            p.setBrush(i.fill.isValid() ? QBrush(i.fill) : QBrush(Qt::NoBrush));
            p.drawRect(i.rect);
            p.setBrush(Qt::NoBrush);
            break;
        case ItemKind::Picture:
            if (i.image.format() == QImage::Format_Mono) {
                // A module picture (QR): enlarged here without smoothing, so every module stays a sharp
                // square.
                const QSize device(qRound(i.rect.width() * dpiX / kReportDpi),
                                   qRound(i.rect.height() * dpiY / kReportDpi));
                p.drawImage(i.rect, i.image.scaled(device, Qt::IgnoreAspectRatio, Qt::FastTransformation));
            } else {
                p.drawImage(i.rect, i.image);
            }
            break;
        }
    }
    p.restore();
}

bool writePdf(const PageModel& pages, const QString& path, const QString& title) {
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setTitle(title);
    // The whole sheet is drawn on: the report places its own margins.
    QPageLayout layout = pages.setup.pageLayout();
    // The minimum goes first: setMargins refuses margins below the layout's minimum.
    layout.setMinimumMargins({});
    layout.setMargins({});
    writer.setPageLayout(layout);
    QPainter p;
    if (!p.begin(&writer)) return false;
    for (int i = 0; i < pages.pageCount(); ++i) {
        // begin() has already opened the first page.
        if (i > 0) writer.newPage();
        drawPage(p, pages.pages.at(i));
    }
    return p.end();
}

} // namespace vantor::report
