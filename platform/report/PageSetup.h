#pragma once
// Paper, orientation and margins of a report. Every length of the report layer is in report pixels, 96 to
// the inch (the unit the print layouts are written in); fromMm() and fromInch() convert.
//
//     PageSetup half = PageSetup::custom(fromMm(215.9), fromMm(139.7));
//     half.margins = Margins::all(fromMm(12.7));
//     PageSetup ledger = PageSetup::paper(PaperKind::Folio, Orientation::Landscape);
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>

namespace vantor::report {

constexpr qreal kReportDpi = 96.0;
constexpr qreal fromInch(qreal inches) {
    return inches * kReportDpi;
}
constexpr qreal fromMm(qreal mm) {
    return mm * kReportDpi / 25.4;
}
constexpr qreal toMm(qreal pixels) {
    return pixels * 25.4 / kReportDpi;
}
constexpr qreal toInch(qreal pixels) {
    return pixels / kReportDpi;
}

enum class PaperKind {
    A4,     // 210 × 297 mm
    Letter, // 8.5 × 11 in ("Short")
    Legal,  // 8.5 × 14 in
    Folio,  // 8.5 × 13 in ("Long")
    Custom, // PageSetup::customSize
};

enum class Orientation { Portrait, Landscape };

struct Margins {
    qreal left = fromMm(10);
    qreal top = fromMm(10);
    qreal right = fromMm(10);
    qreal bottom = fromMm(10);
    static Margins all(qreal m) { return Margins{m, m, m, m}; }
};

struct PageSetup {
    PaperKind paperKind = PaperKind::A4;
    QSizeF customSize; // width × height in portrait, for PaperKind::Custom
    Orientation orientation = Orientation::Portrait;
    Margins margins;

    static PageSetup paper(PaperKind kind, Orientation orientation = Orientation::Portrait);
    static PageSetup custom(qreal width, qreal height, Orientation orientation = Orientation::Portrait);

    // The paper as it lies: width and height swap in landscape.
    QSizeF paperSize() const;
    // The area inside the margins, from the paper's top-left corner.
    QRectF printable() const;
    // The same paper for QPrinter / QPdfWriter, with no margins (the layout places everything itself).
    QPageLayout pageLayout() const;
};

} // namespace vantor::report
