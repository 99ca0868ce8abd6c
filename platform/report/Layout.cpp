// Report::layout(): the bands placed on pages.
#include "platform/data/DisplayFormat.h"
#include "platform/qr/QrCode.h"
#include "platform/report/Report.h"
#include "platform/report/TextMetrics.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <map>

namespace vantor::report {

namespace {

// Vertical span of one kind of band on one page, in page coordinates; drawRules() draws its lines
// between such spans.
struct Extent {
    qreal top = 0;
    qreal bottom = 0;
};

// Sums of the fields that aggregate elements name, with the count of rows.
struct Sums {
    QHash<QString, Currency> amounts;
    int count = 0;
    void clear() {
        amounts.clear();
        count = 0;
    }
};

// Items of one band before placing: tops relative to the band's top.
struct BandItems {
    QList<PageItem> items;
    qreal height = 0;
    qreal ownHeight = 0; // the band's height before it stretched
};

// Lays the report out in one pass. run() feeds rows to printBand(), which lets the band's hook
// adjust a copy, builds items relative to the band's top, and hands them to place(), which turns
// pages and moves the items to y_. A page turn can come in the middle of a body band and prints
// footer and headers through the same printBand(), so y_, pageNo_, bodyTop_ and the page sums may
// differ after a call. One object serves one run, since the model is moved out.
class Layouter {
public:
    explicit Layouter(const Report& r) : r_(r), area_(r.page.printable()) {
        model_.setup = r.page;
        // Read once, so date and time fields agree on every page.
        time_ = r.printTime.isValid() ? r.printTime : QDateTime::currentDateTime();
        // One entry per group level, level 0 being the outermost.
        groupSums_.resize(r.groups.size());
        lastKeys_.resize(r.groups.size());
    }

    PageModel run() {
        const int n = r_.rows ? r_.rows->count() : 0;
        rowCount_ = n;
        // With startAtLine 4 and 10 rows, rows 0 to 2 only take up space and row 3 is the first
        // printed; a start past the end leaves all rows blank.
        const int blankRows = r_.startAtLine > 1 ? std::min(n, r_.startAtLine - 1) : 0;
        beginPage();
        for (int row = 0; row < n; ++row) {
            row_ = row;
            if (row < blankRows) {
                // Blank rows bypass groupBreaks() and leave printBand() before accumulate(), so
                // they open no group and enter no sum.
                printBand(r_.detail, BandKind::Detail, row, true);
            } else {
                groupBreaks(row);
                printBand(r_.detail, BandKind::Detail, row, false);
            }
            // Moved on only after the row is printed, so a page turned by the row itself still has
            // it as pageFirstRow_.
            nextRow_ = row + 1;
        }
        // Closes the groups still open, innermost first; when all rows were blank, none was
        // opened.
        if (n > blankRows)
            for (int level = static_cast<int>(r_.groups.size()) - 1; level >= 0; --level)
                footer(level, n - 1);
        if (r_.summary) printBand(*r_.summary, BandKind::Summary, n - 1, false);
        endPage();
        // Has to wait until the last page exists, since only then is the total final.
        resolvePageCounts();
        return std::move(model_);
    }

private:
    // ---- pages
    // ---------------------------------------------------------------------------------------------

    qreal footerTop() const { return area_.bottom() - (r_.pageFooter ? r_.pageFooter->height : 0); }

    void beginPage() {
        // Appended before any band prints, because placing a band writes to the last page and the
        // last extents.
        model_.pages.append(Page{});
        extents_.append(QHash<int, Extent>());
        ++pageNo_;
        y_ = area_.top();
        // The detail row this page starts with: the next one to print (it may be what turned the page).
        pageFirstRow_ = nextRow_ < rowCount_ ? nextRow_ : -1;
        pageSums_.clear();
        if (r_.pageHeader && (r_.pageHeader->printOn == PrintOn::EveryPage || pageNo_ > 1))
            printBand(*r_.pageHeader, BandKind::PageHeader, row_, false);
        if (pageNo_ == 1 && r_.titleBand) printBand(*r_.titleBand, BandKind::Title, row_, false);
        if (r_.columnHeader) printBand(*r_.columnHeader, BandKind::ColumnHeader, row_, false);
        // While y_ is still here the page has no body, which is how the page-turning code avoids
        // leaving an empty page behind.
        bodyTop_ = y_;
    }

    void endPage() {
        if (r_.pageFooter) {
            y_ = footerTop();
            printBand(*r_.pageFooter, BandKind::PageFooter, row_, false);
        }
        // Comes last, when the spans of all bands on this page are known.
        drawRules();
    }

    void newPage() {
        // The old page's footer has to print first: beginPage() clears the page sums and raises
        // pageNo_, which that footer may show.
        endPage();
        beginPage();
    }

    // Draws vertical lines, once per page, from the spans noteExtent() gathered. A rule from the
    // column header to the detail band starts at the header's top plus fromOffset and ends at the
    // last detail row's bottom, or at footerTop() with toPageFooter. A page lacking the bands a
    // rule needs gets no line for it.
    void drawRules() {
        const auto& ext = extents_.last();
        for (const Rule& rule : r_.rules) {
            const auto from = ext.constFind(static_cast<int>(rule.from));
            const auto to = ext.constFind(static_cast<int>(rule.to));
            // On a page without the starting band (a title on later pages) the rule starts with the end band.
            qreal top = 0;
            if (from != ext.cend())
                top = from->top + rule.fromOffset;
            else if (to != ext.cend())
                top = to->top;
            else
                continue;
            qreal bottom = 0;
            if (rule.toPageFooter)
                bottom = footerTop();
            else if (to != ext.cend())
                bottom = to->bottom;
            else
                continue;
            PageItem line;
            line.kind = ItemKind::Line;
            line.band = BandKind::Rule;
            line.penWidth = rule.penWidth;
            const qreal x = area_.left() + rule.x;
            line.rect = QRectF(x, top, 0, bottom - top);
            model_.pages.last().items.append(line);
        }
    }

    void noteExtent(BandKind kind, qreal top, qreal bottom) {
        auto& ext = extents_.last();
        const int k = static_cast<int>(kind);
        auto it = ext.find(k);
        // The first top is kept and the bottom only grows: rows at 100 to 120 and 120 to 140
        // become one span from 100 to 140.
        if (it == ext.end())
            ext.insert(k, Extent{top, bottom});
        else
            it->bottom = std::max(it->bottom, bottom);
    }

    // ---- groups and sums
    // -----------------------------------------------------------------------------------

    QString keyOf(int level, int row) const {
        const Group& g = r_.groups.at(level);
        if (g.key) return g.key(*r_.rows, row);
        return r_.rows->text(row, g.keyField, QString());
    }

    void groupBreaks(int row) {
        const int levels = static_cast<int>(r_.groups.size());
        // The outermost level whose key changed, or levels when none did. Levels inside it break
        // too, even with equal keys: with three levels and a change at level 1, footers 2 and 1
        // print, then headers 1 and 2.
        int changed = levels;
        for (int level = 0; level < levels; ++level) {
            const QString k = keyOf(level, row);
            if (!started_ || k != lastKeys_[level]) {
                changed = std::min(changed, level);
            }
            lastKeys_[level] = k;
        }
        if (changed == levels) return;
        // Before the first printed row no group is open, so only headers print.
        if (started_)
            for (int level = levels - 1; level >= changed; --level)
                footer(level, row - 1);
        for (int level = changed; level < levels; ++level) {
            const Band& h = r_.groups.at(level).header;
            // At the top of the body a turn would leave an empty page, so the flag has no effect
            // there.
            if (h.newPageBefore && y_ > bodyTop_) newPage();
            printBand(h, BandKind::GroupHeader, row, false);
        }
    }

    // A footer prints for the last row of its group, so its fields and hook read that group's values.
    void footer(int level, int lastRow) {
        // Cleared only after printing, because the footer's aggregates read these sums; outer
        // levels keep theirs until their own footer.
        printBand(r_.groups.at(level).footer, BandKind::GroupFooter, lastRow, false);
        groupSums_[level].clear();
    }

    // Runs once, at the first row accumulated, and scans the Report's own bands, so an aggregate
    // field named only by a hook is not collected.
    void collectSumFields() {
        if (sumFieldsKnown_) return;
        sumFieldsKnown_ = true;
        auto scan = [this](const Band& b) {
            for (const Element& e : b.elements)
                if (e.aggregate != Aggregate::None && !e.field.isEmpty()) sumFields_.insert(e.field);
        };
        for (const auto* b : {&r_.titleBand, &r_.pageHeader, &r_.columnHeader, &r_.summary, &r_.pageFooter})
            if (*b) scan(**b);
        scan(r_.detail);
        for (const Group& g : r_.groups) {
            scan(g.header);
            scan(g.footer);
        }
    }

    // Called once per printed detail row. Every group level, the report and the page take the row
    // directly, so an outer footer does not depend on inner ones.
    void accumulate(int row) {
        collectSumFields();
        auto add = [&](Sums& s) {
            ++s.count;
            for (const QString& f : sumFields_)
                s.amounts[f] += r_.rows->amount(row, f);
        };
        for (Sums& s : groupSums_)
            add(s);
        add(reportSums_);
        add(pageSums_);
    }

    const Sums& sumsFor(BandKind kind, const Element& e) const {
        // Outside group footers, all but page sums read the report's sums so far. In a detail band
        // that makes a running total: amounts 10, 20 and 5 print as 10, 30 and 35.
        if (e.aggregate == Aggregate::Page) return pageSums_;
        if (e.aggregate == Aggregate::Running || kind != BandKind::GroupFooter) return reportSums_;
        return groupSums_[static_cast<size_t>(currentFooterLevel())];
    }

    int currentFooterLevel() const { return footerLevel_; }

    // ---- bands
    // ---------------------------------------------------------------------------------------------

    void printBand(const Band& def, BandKind kind, int row, bool blank) {
        // The hook works on a copy, so what it changes in the band holds for this printing only.
        Band band = def;
        BandContext ctx{band, kind, r_.rows, row, pageNo_, pageFirstRow_, blank};
        if (band.beforePrint) band.beforePrint(ctx);
        // levelOf() compares addresses, so it needs def, the Report's own footer, and not the
        // copy.
        if (kind == BandKind::GroupFooter) footerLevel_ = levelOf(def);
        if (!ctx.print || blank) {
            // The empty band still goes through place(), so the gap can turn the page and counts
            // in the band's span; a hidden band without keepHeight takes no space.
            if (blank || ctx.keepHeight) place(BandItems{{}, band.height, band.height}, kind);
            return;
        }
        if (kind == BandKind::Detail) {
            // The page turns before the row counts, so a page's sums hold the rows printed on it.
            BandItems probe = build(band, kind, row);
            turnPageIfFull(probe, kind);
            accumulate(row);
            started_ = true;
            // Aggregates in the probe were read before this row was added, so such a band is built
            // again; page count entries of the dropped probe stay unused.
            place(hasAggregates(band) ? build(band, kind, row) : std::move(probe), kind);
            return;
        }
        BandItems items = build(band, kind, row);
        if (kind == BandKind::Summary && band.atPageFoot) {
            // Turning first settles which page's foot is meant. With footerTop() 1000 and height
            // 60, a y_ of 400 moves down to 940; at 960 the band does not fit and goes to 940 on
            // the next page.
            turnPageIfFull(items, kind);
            y_ = std::max(y_, footerTop() - items.height);
        }
        place(std::move(items), kind);
    }

    static bool hasAggregates(const Band& band) {
        return std::any_of(band.elements.cbegin(), band.elements.cend(),
                           [](const Element& e) { return e.aggregate != Aggregate::None; });
    }

    // A band goes to the next page when its own height does not fit; what it stretched to beyond that (a
    // memo's further lines) starts here and goes on over the next pages.
    void turnPageIfFull(const BandItems& b, BandKind kind) {
        // These bands print from inside beginPage(), so turning a page for them would recurse,
        // with bodyTop_ still that of the page before.
        const bool fixedTop =
            kind == BandKind::PageHeader || kind == BandKind::Title || kind == BandKind::ColumnHeader;
        // A band of own height 20 stretched to 200 stays when 50 is left and turns when 10 is
        // left. A page without body is not turned, and 0.01 absorbs rounding in the summed
        // positions.
        if (!fixedTop && kind != BandKind::PageFooter &&
            y_ + std::min(b.height, b.ownHeight) > footerTop() + 0.01 && y_ > bodyTop_ + 0.01)
            newPage();
    }

    int levelOf(const Band& footerDef) const {
        for (int i = 0; i < static_cast<int>(r_.groups.size()); ++i)
            if (&r_.groups.at(i).footer == &footerDef) return i;
        return 0;
    }

    // Items get their left margin here but keep tops relative to the band, since place() settles
    // the vertical position. A stretching band grows to its lowest visible element and does not
    // shrink below its height.
    BandItems build(const Band& band, BandKind kind, int row) {
        BandItems out;
        out.height = band.height;
        out.ownHeight = band.height;
        for (const Element& e : band.elements) {
            if (!e.visible) continue;
            const qreal bottom = addElement(out.items, e, kind, row);
            if (band.stretch) out.height = std::max(out.height, bottom);
        }
        for (PageItem& i : out.items) {
            i.band = kind;
            i.row = kind == BandKind::Detail ? row : -1;
            i.rect.translate(area_.left(), 0);
        }
        return out;
    }

    PageItem textItem(const Element& e, const QString& text, const QRectF& rect) const {
        PageItem i;
        i.kind = ItemKind::Text;
        i.rect = rect;
        i.text = text;
        i.font = e.font;
        i.color = e.color;
        i.alignment = e.alignment;
        i.name = e.name;
        return i;
    }

    QString fieldText(const Element& e, BandKind kind, int row) const {
        if (!e.text.isNull()) return e.text; // a hook set the text to print
        if (e.aggregate == Aggregate::None)
            return r_.rows && row >= 0 ? r_.rows->text(row, e.field, e.format) : QString();
        const Sums& s = sumsFor(kind, e);
        if (e.aggregate == Aggregate::Count)
            return formatVariant(QVariant::fromValue(static_cast<qlonglong>(s.count)), e.format);
        return data::formatNumber(e.format.isEmpty() ? data::kAmountFormat : e.format,
                                  s.amounts.value(e.field));
    }

    QString systemText(const Element& e) {
        switch (e.system) {
        case SystemData::PageNumber:
            return QString::number(pageNo_);
        case SystemData::PageCount:
        case SystemData::PageNofM:
            // A marker, replaced once the page count is known.
            pageCounts_.append({e.system, e.text});
            // The number is the entry's index in pageCounts_, which resolvePageCounts() reads back
            // from the text.
            return kPageCountMarker + QString::number(pageCounts_.size() - 1);
        case SystemData::Date:
            return data::formatDate(e.format.isEmpty() ? data::kDateFormat : e.format, time_.date());
        case SystemData::Time:
            return data::formatDateTime(e.format.isEmpty() ? QStringLiteral("hh:nn:ss am/pm") : e.format,
                                        time_);
        case SystemData::DateTime:
            return data::formatDateTime(
                e.format.isEmpty() ? QStringLiteral("mm/dd/yyyy hh:nn:ss am/pm") : e.format, time_);
        }
        return {};
    }

    // Adds the element's items; returns the bottom of what it placed (relative to the band).
    qreal addElement(QList<PageItem>& items, const Element& e, BandKind kind, int row) {
        // build() stretches the band to the returned bottom; a picture or QR code that places
        // nothing returns its top.
        switch (e.kind) {
        case ElementKind::Label:
            items.append(textItem(e, e.text, e.rect));
            return e.rect.bottom();
        case ElementKind::Field:
            items.append(textItem(e, fieldText(e, kind, row), e.rect));
            return e.rect.bottom();
        case ElementKind::System: {
            items.append(textItem(e, systemText(e), e.rect));
            return e.rect.bottom();
        }
        case ElementKind::Memo:
            return addMemo(items, e, row);
        case ElementKind::Line:
        case ElementKind::Box: {
            PageItem i;
            i.kind = e.kind == ElementKind::Line ? ItemKind::Line : ItemKind::Box;
            i.rect = e.rect;
            i.penWidth = e.penWidth;
            i.color = e.color;
            i.fill = e.fill;
            i.name = e.name;
            items.append(i);
            // A line may run upwards, with its bottom above its top.
            return std::max(e.rect.top(), e.rect.bottom());
        }
        case ElementKind::Picture: {
            // Without an image of its own the element loads the file named by its text.
            const QImage image = e.image.isNull() && !e.text.isEmpty() ? QImage(e.text) : e.image;
            if (image.isNull()) return e.rect.top();
            PageItem i;
            i.kind = ItemKind::Picture;
            i.image = image;
            // A rectangle without width or height takes the image's size, one unit per pixel.
            i.rect = e.rect.size().isEmpty() ? QRectF(e.rect.topLeft(), QSizeF(image.size())) : e.rect;
            i.name = e.name;
            items.append(i);
            return i.rect.bottom();
        }
        case ElementKind::Qr: {
            const QString text = e.field.isEmpty()
                                     ? e.text
                                     : (r_.rows && row >= 0 ? r_.rows->text(row, e.field, {}) : QString());
            if (text.isEmpty()) return e.rect.top();
            qr::QrMatrix m;
            try {
                m = qr::EncodeQr(text, qr::QrOptions{qr::ErrorLevel::L, e.quietZone});
            } catch (const std::exception&) {
                return e.rect.top(); // too long for a symbol: the picture stays empty
            }
            PageItem i;
            i.kind = ItemKind::Picture;
            i.image = m.toImage();
            // The symbol sets the size, not the element's rectangle: 25 modules with a moduleSize
            // of 2 take 50 units a side.
            i.rect = QRectF(e.rect.topLeft(), QSizeF(m.size() * e.moduleSize, m.size() * e.moduleSize));
            i.name = e.name;
            items.append(i);
            return i.rect.bottom();
        }
        }
        return e.rect.bottom();
    }

    qreal addMemo(QList<PageItem>& items, const Element& e, int row) {
        const QString text =
            e.field.isEmpty() ? e.text : (r_.rows && row >= 0 ? r_.rows->text(row, e.field, {}) : QString());
        // Each wrapped line becomes an item of its own, which lets place() break a long memo
        // between lines.
        const QStringList lines = wrapText(text, e.font, e.rect.width());
        const qreal lh = e.lineHeight > 0 ? e.lineHeight : lineSpacing(e.font);
        qreal y = e.rect.top();
        for (const QString& line : lines) {
            // maxBottom counts from the band's top, pageLimit from the page's. With top 4, line
            // height 12 and maxBottom 30, lines end at 16 and 28; the third would end at 40, so it
            // and the rest are dropped.
            if (e.maxBottom > 0 && y + lh > e.maxBottom + 0.01) break;      // cut at its limit
            if (e.pageLimit > 0 && y_ + y + lh > e.pageLimit + 0.01) break; // or the page's
            items.append(textItem(e, line, QRectF(e.rect.left(), y, e.rect.width(), lh)));
            y += lh;
        }
        return std::max(y, e.rect.top());
    }

    // Puts a band's items at the current position: on a new page when it does not fit what is left of this
    // one, and on over the next pages when it is taller than a page.
    void place(BandItems b, BandKind kind) {
        // The footer lies below footerTop(), where the fitting tests further down would find no
        // room for it.
        if (kind == BandKind::PageFooter) {
            commit(b.items, 0, b.height, kind, y_);
            y_ += b.height;
            return;
        }
        const bool fixedTop =
            kind == BandKind::PageHeader || kind == BandKind::Title || kind == BandKind::ColumnHeader;
        turnPageIfFull(b, kind);
        if (fixedTop) {
            commit(b.items, 0, b.height, kind, y_);
            y_ += b.height;
            return;
        }
        // The split cuts this list in two, so items must run from top to bottom; a stable sort
        // keeps the element order among equal tops.
        std::stable_sort(b.items.begin(), b.items.end(),
                         [](const PageItem& a, const PageItem& c) { return a.rect.top() < c.rect.top(); });
        qreal offset = 0; // how much of the band went on earlier pages
        int next = 0;
        // Ten memo lines of 12 with room for 50: the fifth would end at 60, so four stay, offset
        // becomes 48, and the remaining 72 are tried on the next page.
        while (true) {
            const qreal room = footerTop() - y_;
            if (b.height - offset <= room + 0.01) break;
            // The first item that does not fit starts the next page; everything before it stays here.
            int cut = next;
            while (cut < b.items.size() && b.items[cut].rect.bottom() - offset <= room + 0.01)
                ++cut;
            if (cut >= b.items.size()) break; // only empty height is left over: it ends at the page's foot
            const qreal cutTop = b.items[cut].rect.top();
            // The item already heads what remains, so a new page helps only if this one holds
            // something; without the way out below, the loop would turn pages for ever.
            if (cut == next && cutTop - offset <= 0.01) {
                // Not even one item fits on an empty page: it prints cut at the foot.
                if (y_ <= bodyTop_ + 0.01) break;
            }
            commitRange(b.items, next, cut, offset, kind);
            next = cut;
            // Measured to the item's top, so empty space above it is not carried to the next page.
            offset = cutTop;
            newPage();
        }
        commitRange(b.items, next, static_cast<int>(b.items.size()), offset, kind);
        // The remaining height counts in full, so space below the last item still pushes the next
        // band down.
        const qreal h = b.height - offset;
        noteExtent(kind, y_, y_ + h);
        y_ += h;
    }

    void commitRange(const QList<PageItem>& items, int from, int to, qreal offset, BandKind kind) {
        qreal bottom = y_;
        for (int i = from; i < to; ++i) {
            PageItem item = items[i];
            // With offset 48 on a second page, an item whose top is 48 lands exactly at y_.
            item.rect.translate(0, y_ - offset);
            bottom = std::max(bottom, item.rect.bottom());
            model_.pages.last().items.append(item);
        }
        if (to > from) noteExtent(kind, y_, bottom);
    }

    void commit(const QList<PageItem>& items, qreal offset, qreal height, BandKind kind, qreal top) {
        for (PageItem item : items) {
            item.rect.translate(0, top - offset);
            model_.pages.last().items.append(item);
        }
        noteExtent(kind, top, top + height);
    }

    void resolvePageCounts() {
        if (pageCounts_.isEmpty()) return;
        const int total = model_.pageCount();
        for (int page = 0; page < total; ++page) {
            for (PageItem& item : model_.pages[page].items) {
                // The control character that starts the marker keeps ordinary texts from matching.
                if (item.kind != ItemKind::Text || !item.text.startsWith(kPageCountMarker)) continue;
                const PageCountItem& pc = pageCounts_.at(item.text.mid(kPageCountMarker.size()).toInt());
                // On the third of five pages the default text becomes "Page 3 of 5"; a custom text
                // takes the same two numbers at %1 and %2.
                if (pc.what == SystemData::PageCount)
                    item.text = QString::number(total);
                else
                    item.text = (pc.text.isEmpty() ? QStringLiteral("Page %1 of %2") : pc.text)
                                    .arg(page + 1)
                                    .arg(total);
            }
        }
    }

    struct PageCountItem {
        SystemData what;
        QString text;
    };
    const QString kPageCountMarker = QStringLiteral("\x01pagecount:");

    // Held by reference, so the Report has to outlive the run.
    const Report& r_;
    QRectF area_;
    PageModel model_;
    QDateTime time_;
    // One map per page, keyed by BandKind.
    QList<QHash<int, Extent>> extents_;
    QList<PageCountItem> pageCounts_;
    // Where the next band starts, in page coordinates.
    qreal y_ = 0;
    qreal bodyTop_ = 0;
    int pageNo_ = 0;
    int row_ = -1;
    int nextRow_ = 0;
    int rowCount_ = 0;
    // -1 on a page begun when no detail row is left to print.
    int pageFirstRow_ = -1;
    int footerLevel_ = 0;
    bool started_ = false;
    bool sumFieldsKnown_ = false;
    QSet<QString> sumFields_;
    std::vector<Sums> groupSums_;
    Sums reportSums_;
    Sums pageSums_;
    // Keys of the row last checked, one per level.
    std::vector<QString> lastKeys_;
};

} // namespace

PageModel Report::layout() const {
    return Layouter(*this).run();
}

} // namespace vantor::report
