#pragma once
// Band reports: the print layouts of the program are built with this, laid out into a page model
// (PageModel.h) and drawn by ReportOutput.h (preview, straight to the printer, PDF).
//
// A report has a page setup, optional title (first page only), page header (every page, or every page but the
// first), column header (every page), group headers and footers (on a change of key), the detail band (once
// per row of its RowSource), a summary (after the last row) and a page footer (at the foot of every page).
// Bands hold elements placed in report pixels (96 to the inch) from the band's top-left corner, which is the
// left margin. A band stretches to its memos when they need more room; a memo taller than what is left of a
// page goes on over the next pages, line by line. Each band may have a before-print hook that changes what
// prints.
//
//     Report r;
//     r.page = PageSetup::paper(PaperKind::A4);
//     r.pageHeader.emplace(30).label("GENERAL LEDGER", {0, 0, 700, 16}).bold();
//     r.detail.height = 18;
//     r.detail.field("Date", {0, 0, 80, 16}, "mm/dd/yyyy");
//     r.detail.field("Debit", {500, 0, 100, 16}, ",0.00;-,0.00; ").right();
//     Group& g = r.addGroup("AcctCode");
//     g.footer.height = 20;
//     g.footer.sum("Debit", {500, 0, 100, 16}).right().bold();
//     r.pageFooter.emplace(20).system(SystemData::PageNofM, {600, 0, 120, 16});
//     MemTableRows rows(G);
//     r.rows = &rows;
//     PageModel pages = r.layout();
#include "platform/report/PageModel.h"
#include "platform/report/ReportFonts.h"
#include "platform/report/RowSource.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <functional>
#include <optional>

namespace vantor::report {

enum class ElementKind {
    Label,   // fixed text
    Field,   // a field of the current row in a display format (or a sum of it, see Aggregate)
    Memo,    // text that wraps to the element's width and stretches the band
    Line,    // from the rectangle's top-left to its bottom-right corner
    Box,     // a rectangle's outline (and fill)
    Picture, // a picture file, or one in memory
    Qr,      // the QR symbol of a text
    System,  // page number, page count, "Page n of m", print date and time
};

enum class SystemData { PageNumber, PageCount, PageNofM, Date, Time, DateTime };

// What a Field shows: the row's value, or a sum of the field over rows.
enum class Aggregate {
    None,
    Sum,     // in a group footer: the group's rows; elsewhere: every row so far (the report's total in the
             // summary)
    Running, // every row up to and including the current one
    Page,    // the rows printed on the page so far (in a page footer: the whole page)
    Count,   // like Sum, the number of rows
};

struct Element {
    ElementKind kind = ElementKind::Label;
    QString name;   // for hooks and tests; also the page items' name
    QRectF rect;    // in the band, report pixels
    QString text;   // Label, Memo and Qr (when no field); Field: set (even empty) it prints instead
                    // of the value; System: the "Page %1 of %2" pattern
    QString field;  // Field, Memo, Qr: the row's field
    QString format; // Field: display format; System Date/Time: the date format
    Aggregate aggregate = Aggregate::None;
    SystemData system = SystemData::PageNumber;
    QFont font = reportFont();
    QColor color = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool visible = true;
    // Memo: the height of a text line (0: the font's line spacing); and a limit to its bottom in the band
    // (the memo is cut there instead of stretching further; 0 for none).
    qreal lineHeight = 0;
    qreal maxBottom = 0;
    qreal pageLimit =
        0;              // Memo: cut where it would go below this distance from the paper's top edge (0: none)
    qreal penWidth = 1; // Line, Box
    QColor fill;        // Box
    QImage image;       // Picture in memory (else `text` is the file); an empty rect shows it at its own size
    int moduleSize = 2; // Qr: report pixels per module
    int quietZone = 2;  // Qr: light modules on every side

    // Chainable touches.
    Element& named(const QString& n) {
        name = n;
        return *this;
    }
    Element& withFont(const QFont& f) {
        font = f;
        return *this;
    }
    Element& family(const QString& layoutFamily);
    Element& size(qreal pointSize) {
        font.setPointSizeF(pointSize);
        return *this;
    }
    Element& bold(bool on = true) {
        font.setBold(on);
        return *this;
    }
    Element& italic(bool on = true) {
        font.setItalic(on);
        return *this;
    }
    Element& underline(bool on = true) {
        font.setUnderline(on);
        return *this;
    }
    Element& right() {
        alignment = (alignment & ~Qt::AlignHorizontal_Mask) | Qt::AlignRight;
        return *this;
    }
    Element& center() {
        alignment = (alignment & ~Qt::AlignHorizontal_Mask) | Qt::AlignHCenter;
        return *this;
    }
    Element& withColor(const QColor& c) {
        color = c;
        return *this;
    }
};

struct BandContext;

enum class PrintOn { EveryPage, AllButFirstPage };

struct Band {
    Band() = default;
    explicit Band(qreal h) : height(h) {}

    qreal height = 0;
    QList<Element> elements;
    bool stretch = true;                  // grows to its memos (and to elements below its height)
    PrintOn printOn = PrintOn::EveryPage; // page header only
    bool newPageBefore = false;           // group header: every group starts a page
    bool atPageFoot = false;              // summary: at the foot of the last page (above the page footer);
                                          // on a page of its own when it does not fit below the last line
    // Runs before the band prints, with a copy of the band to change for this print only.
    std::function<void(BandContext&)> beforePrint;

    Element& add(Element e);
    // An element of a kind at a place, with every other setting at its default.
    Element& make(ElementKind kind, const QRectF& rect);
    Element& label(const QString& text, const QRectF& rect);
    Element& field(const QString& field, const QRectF& rect, const QString& format = {});
    Element& sum(const QString& field, const QRectF& rect, const QString& format = {},
                 Aggregate aggregate = Aggregate::Sum);
    Element& memo(const QString& text, const QRectF& rect);
    Element& memoField(const QString& field, const QRectF& rect);
    Element& line(const QRectF& fromTo, qreal penWidth = 1);
    Element& hline(qreal x1, qreal x2, qreal y, qreal penWidth = 1) {
        return line({x1, y, x2 - x1, 0}, penWidth);
    }
    Element& vline(qreal x, qreal y1, qreal y2, qreal penWidth = 1) {
        return line({x, y1, 0, y2 - y1}, penWidth);
    }
    Element& box(const QRectF& rect, qreal penWidth = 1);
    Element& picture(const QString& file, const QRectF& rect);
    Element& picture(const QImage& image, const QRectF& rect);
    Element& qr(const QString& text, const QRectF& topLeft, int moduleSize = 2, int quietZone = 2);
    Element& system(SystemData what, const QRectF& rect, const QString& textOrFormat = {});

    // The element named `name`, or null.
    Element* find(const QString& name);
};

// What a before-print hook sees and may change.
struct BandContext {
    Band& band; // this print's copy: change texts, fonts, colours, visibility, height
    BandKind kind;
    const RowSource* rows;   // null when the report has none
    int row;                 // the detail row (0-based) the band prints for or after (a group footer: its
                             // group's last row); -1 before the first
    int page;                // 1-based
    int pageFirstRow;        // the detail row this page starts with (-1 when no row is left for it)
    bool blankRow = false;   // a detail row left blank by "Start at line"
    bool print = true;       // false: the band is not printed
    bool keepHeight = false; // with print false: the band's height is left empty instead of dropped

    // The row's value and its text in a format.
    QVariant value(const QString& field) const {
        return rows && row >= 0 ? rows->value(row, field) : QVariant();
    }
    QString text(const QString& field, const QString& format = {}) const;
    // The named element of this print's copy (throws std::out_of_range when there is none).
    Element& element(const QString& name);
    void skip(bool keepItsHeight = false) {
        print = false;
        keepHeight = keepItsHeight;
    }
};

// A group: its header prints before the first row of each run of equal keys, its footer after the last.
struct Group {
    QString keyField; // or:
    std::function<QString(const RowSource&, int row)> key;
    Band header;
    Band footer;
};

// A line drawn on every page from one band down to another, across the bands between (column rules).
struct Rule {
    qreal x = 0;
    BandKind from = BandKind::ColumnHeader; // starts at the top of the first band of this kind on the page,
    qreal fromOffset = 0;                   // plus this offset (pages without it: the top of the `to` band)
    BandKind to = BandKind::Detail;         // ends at the bottom of the last band of this kind on the page
    bool toPageFooter = false;              // or at the top of the page footer
    qreal penWidth = 1;
};

class Report {
public:
    PageSetup page;
    QString title; // the print job's name

    std::optional<Band> titleBand;
    std::optional<Band> pageHeader;
    std::optional<Band> columnHeader;
    QList<Group> groups; // outermost first
    Band detail;
    std::optional<Band> summary;
    std::optional<Band> pageFooter;
    QList<Rule> rules;

    const RowSource* rows = nullptr; // no rows: the detail band does not print
    // "Start at line N": the first N - 1 detail rows print as blank lines of the detail band's height (hooks
    // see them with blankRow set). 0 or 1: every row prints.
    int startAtLine = 0;
    // The date and time system data print (the time of layout when not set).
    QDateTime printTime;

    Group& addGroup(const QString& keyField);
    // Lays the report out into pages.
    PageModel layout() const;
};

} // namespace vantor::report
