/*
 * Queries over finished pages that copy matching items or texts out and leave the model unchanged.
 * A page index counts from 0 and must be below pageCount(), as QList::at() requires.
 */
#include "platform/report/PageModel.h"

#include <algorithm>

namespace vantor::report {

QStringList PageModel::texts(int page) const {
    QList<PageItem> items;
    for (const PageItem& i : pages.at(page).items)
        if (i.kind == ItemKind::Text) items.append(i);
    // Tops that differ only by rounding count as one line, so the left edge decides. The + 1 keeps
    // the relative comparison usable for tops at 0.
    std::stable_sort(items.begin(), items.end(), [](const PageItem& a, const PageItem& b) {
        if (!qFuzzyCompare(a.rect.top() + 1, b.rect.top() + 1)) return a.rect.top() < b.rect.top();
        return a.rect.left() < b.rect.left();
    });
    QStringList out;
    for (const PageItem& i : items)
        out.append(i.text);
    return out;
}

QList<PageItem> PageModel::named(const QString& name) const {
    QList<PageItem> out;
    for (int p = 0; p < pageCount(); ++p)
        out.append(named(p, name));
    return out;
}

QList<PageItem> PageModel::named(int page, const QString& name) const {
    QList<PageItem> out;
    for (const PageItem& i : pages.at(page).items)
        if (i.name == name) out.append(i);
    return out;
}

QList<PageItem> PageModel::inBand(int page, BandKind band) const {
    QList<PageItem> out;
    for (const PageItem& i : pages.at(page).items)
        if (i.band == band) out.append(i);
    return out;
}

QRectF PageModel::bandArea(int page, BandKind band) const {
    QRectF area;
    // A line may run leftwards or upwards with a negative width or height, so rectangles are
    // normalized before they are joined.
    for (const PageItem& i : inBand(page, band))
        area = area.isNull() ? i.rect.normalized() : area | i.rect.normalized();
    return area;
}

} // namespace vantor::report
