/*
 * Turns a paper choice into sizes in report pixels for the layout and into a QPageLayout for the
 * output device. Both paths start from the portrait size and apply the orientation once, at the
 * end. The printable area is taken from the turned paper.
 */
#include "platform/report/PageSetup.h"

#include <QPageSize>

namespace vantor::report {

namespace {

QSizeF portraitSize(const PageSetup& s) {
    switch (s.paperKind) {
    case PaperKind::A4:
        return {fromMm(210), fromMm(297)};
    case PaperKind::Letter:
        return {fromInch(8.5), fromInch(11)};
    case PaperKind::Legal:
        return {fromInch(8.5), fromInch(14)};
    case PaperKind::Folio:
        return {fromInch(8.5), fromInch(13)};
    case PaperKind::Custom:
        break;
    }
    return s.customSize;
}

} // namespace

// With PaperKind::Custom, customSize stays at QSizeF's invalid default until the caller sets it;
// custom() sets both.
PageSetup PageSetup::paper(PaperKind kind, Orientation orientation) {
    PageSetup s;
    s.paperKind = kind;
    s.orientation = orientation;
    return s;
}

PageSetup PageSetup::custom(qreal width, qreal height, Orientation orientation) {
    PageSetup s;
    s.paperKind = PaperKind::Custom;
    s.customSize = QSizeF(width, height);
    s.orientation = orientation;
    return s;
}

QSizeF PageSetup::paperSize() const {
    const QSizeF p = portraitSize(*this);
    // Folio is 816 × 1248 in portrait, so landscape gives 1248 × 816.
    return orientation == Orientation::Landscape ? p.transposed() : p;
}

QRectF PageSetup::printable() const {
    const QSizeF p = paperSize();
    // Margins belong to the sides of the paper as it lies. A4 portrait with the default 10 mm
    // leaves 190 × 277 mm, about 718 × 1047 pixels.
    return QRectF(margins.left, margins.top, p.width() - margins.left - margins.right,
                  p.height() - margins.top - margins.bottom);
}

QPageLayout PageSetup::pageLayout() const {
    QPageSize size;
    switch (paperKind) {
    case PaperKind::A4:
        size = QPageSize(QPageSize::A4);
        break;
    case PaperKind::Letter:
        size = QPageSize(QPageSize::Letter);
        break;
    case PaperKind::Legal:
        size = QPageSize(QPageSize::Legal);
        break;
    case PaperKind::Folio:
        // Qt's "Folio" is 210 × 330 mm; the office's long bond paper is 8.5 × 13 in.
        size = QPageSize(QSizeF(8.5, 13), QPageSize::Inch, QStringLiteral("Folio 8.5 x 13 in"),
                         QPageSize::ExactMatch);
        break;
    case PaperKind::Custom:
        // The size goes in unswapped, since QPageLayout turns the page itself; 816 pixels become
        // 215.9 mm. ExactMatch keeps Qt from snapping to a nearby standard size.
        size = QPageSize(QSizeF(toMm(customSize.width()), toMm(customSize.height())), QPageSize::Millimeter,
                         QString(), QPageSize::ExactMatch);
        break;
    }
    return QPageLayout(size,
                       orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

} // namespace vantor::report
