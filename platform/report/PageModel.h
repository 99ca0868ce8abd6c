#pragma once
// A laid-out report: pages of placed items (text runs, lines, boxes, pictures) with their rectangles in
// report pixels from the paper's top-left corner. Layout makes it (Report::layout()), rendering draws it
// (ReportRender.h), and tests read it.
#include "platform/report/PageSetup.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace vantor::report {

enum class BandKind {
    Title,
    PageHeader,
    ColumnHeader,
    GroupHeader,
    Detail,
    GroupFooter,
    Summary,
    PageFooter,
    Rule
};

enum class ItemKind { Text, Line, Box, Picture };

struct PageItem {
    ItemKind kind = ItemKind::Text;
    QRectF rect;  // Line: from the top-left to the bottom-right corner (a rule has width or height 0)
    QString text; // Text
    QFont font;   // Text
    QColor color = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    qreal penWidth = 1; // Line, Box
    QColor fill;        // Box: invalid for none
    QImage image;       // Picture, drawn into rect
    QString name;       // the element it came from
    BandKind band = BandKind::Detail;
    int row = -1; // the detail row it belongs to, -1 outside detail bands
};

struct Page {
    QList<PageItem> items;
};

class PageModel {
public:
    PageSetup setup;
    QList<Page> pages;

    int pageCount() const { return static_cast<int>(pages.size()); }
    // The texts of one page in reading order (top to bottom, then left to right).
    QStringList texts(int page) const;
    // Every item named `name`, over all pages, in page order.
    QList<PageItem> named(const QString& name) const;
    QList<PageItem> named(int page, const QString& name) const;
    // Items of one band kind on a page.
    QList<PageItem> inBand(int page, BandKind band) const;
    // The top and bottom of everything the band kind placed on a page (an empty rectangle when none).
    QRectF bandArea(int page, BandKind band) const;
};

} // namespace vantor::report
