// Worksheet: cells, formats, columns, rows, printing and protection of one sheet.
#include "platform/xlsx/BookData.h"
#include "platform/xlsx/FormulaRefs.h"
#include "platform/xlsx/XmlUtil.h"

#include "platform/crypto/Random.h"

#include <QCryptographicHash>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace vantor::xlsx {

using detail::Cell;
using detail::SheetData;

namespace {

std::string utf8(const QString& s) {
    return s.toStdString();
}

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// Accepts a formula with or without its leading equals sign, since the cell keeps it without one.
// Only one sign is removed: " =A1+1" becomes "A1+1". value() puts the sign back when it reads.
std::string formulaText(const QString& f) {
    QString t = f.trimmed();
    if (t.startsWith(u'=')) t.remove(0, 1);
    return utf8(t);
}

// Shared by the setters and the clearing code. It replaces the value and drops any formula with
// its attributes, but leaves the style alone, so a cell keeps its format when its content changes.
// The defaults give a cell with no text and no shared string index.
void setValueOnly(Cell& c, Cell::Kind kind, std::string value = {}, int sst = -1) {
    c.kind = kind;
    c.value = std::move(value);
    c.sst = sst;
    c.formula.clear();
    c.fAttrs.clear();
}

// Excel's stored width for a width in characters of the default font (Calibri 11: digits 7 pixels wide, 5
// pixels of padding), and back.
constexpr double kDigitPixels = 7.0;
// The padding is added before truncating to 1/256 of a character. For 10 characters: (70 + 5) / 7
// is 10.714, times 256 is 2742.86, cut to 2742, which gives 10.7109375.
double storedWidth(double characters) {
    return std::trunc((characters * kDigitPixels + 5.0) / kDigitPixels * 256.0) / 256.0;
}
// The inverse of storedWidth up to its truncation loss, which the rounding hides: 10.7109375 gives
// 9.9967 before rounding and 10 after it.
double charactersOf(double stored) {
    // Undoes the padding without snapping to whole pixels, so a width reads back as it was set (to 1/100).
    return std::round((stored * kDigitPixels - 5.0) / kDigitPixels * 100.0) / 100.0;
}

// to_chars writes the shortest digits that read back as the same double and ignores the locale, so
// the decimal sign is a point whatever the user's settings. Used for cell values, column widths,
// row heights and margins.
std::string numberText(double v) {
    if (!std::isfinite(v))
        throw XlsxError(QStringLiteral("A cell cannot hold an infinite or undefined number."));
    // The shortest form of a double needs at most 24 characters, so the buffer cannot run out and
    // the error code of the result is not looked at. No terminator is written, hence the string is
    // built from the end pointer.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

QString sideLabel(BorderIndex i) {
    return QString::number(static_cast<int>(i));
}

} // namespace

// Exact reading of a number cell as money. Returns nothing for other types, for empty text and for
// an exponent that is not an integer; otherwise the outcome is that of Currency::parse.
std::optional<Currency> CellValue::currency() const {
    if (type != Type::Number || text.isEmpty()) return std::nullopt;
    // The stored digits may carry an exponent ("1.5E-3"): move the point instead of going through a float.
    QString mantissa = text;
    int exponent = 0;
    const qsizetype e = text.indexOf(u'E', 0, Qt::CaseInsensitive);
    if (e >= 0) {
        bool ok = false;
        exponent = text.mid(e + 1).toInt(&ok);
        if (!ok) return std::nullopt;
        mantissa = text.left(e);
    }
    // The sign is taken off first so that zeros can be put in front of the digits below; it goes
    // back on at the end.
    const bool negative = mantissa.startsWith(u'-');
    if (negative || mantissa.startsWith(u'+')) mantissa.remove(0, 1);
    qsizetype point = mantissa.indexOf(u'.');
    QString digits = mantissa;
    if (point < 0)
        point = digits.size();
    else
        digits.remove(point, 1);
    // point counts the digits before the decimal point. For "1.5E-3" the digits are "15" and point
    // goes from 1 to -2.
    point += exponent;
    // At least one digit must stand before the point. Continuing the example, three zeros are
    // added, giving "00015" with point at 1, which is then written as "0.0015".
    while (point <= 0) {
        digits.prepend(u'0');
        ++point;
    }
    // A positive exponent can move the point past the last digit, so zeros fill the gap: "1.5E3"
    // has point at 4 and its digits become "1500".
    while (point > digits.size())
        digits.append(u'0');
    QString plain = digits.left(point) + u'.' + digits.mid(point);
    if (negative) plain.prepend(u'-');
    return Currency::parse(plain);
}

// The floating point counterpart of currency(). Nothing comes back when the cell is not a number
// or its text does not parse, so a caller can tell that from a real zero.
std::optional<double> CellValue::number() const {
    if (type != Type::Number) return std::nullopt;
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// The sheet takes sole ownership of its data; the methods below reach cells, XML nodes and the
// workbook through it.
Worksheet::Worksheet(std::unique_ptr<detail::SheetData> data) : d(std::move(data)) {}
// Defined here, where BookData.h is included, because destroying the unique_ptr needs the complete
// SheetData type.
Worksheet::~Worksheet() = default;

QString Worksheet::name() const {
    return qs(d->name());
}

// Counts from 1, while the book's own index counts from 0. The position is looked up at each call,
// so it must not be kept across a change in the order of sheets.
int Worksheet::index() const {
    return d->book->indexOf(d.get()) + 1;
}

Workbook& Worksheet::workbook() const {
    return *d->book->owner;
}

// --- reading ---------------------------------------------------------------------------------------------

CellValue Worksheet::value(CellRef ref) const {
    CellValue v;
    // A cell that is not stored is no error: the default CellValue goes back to the caller.
    const Cell* c = d->find(ref.row, ref.column);
    if (!c) return v;
    // The formula is reported beside the value, not instead of it, so a formula cell carries both
    // its text and its last stored result.
    if (!c->formula.empty()) v.formula = u'=' + qs(c->formula);
    switch (c->kind) {
    // A formula just written by setFormula also lands here: it has a formula but no result yet, so
    // type and text keep their defaults.
    case Cell::Kind::Blank:
        break;
    case Cell::Kind::Number:
        v.type = CellValue::Type::Number;
        v.text = qs(c->value);
        break;
    // The cell holds only an index; the text lives in the workbook's shared table.
    case Cell::Kind::Shared:
        v.type = CellValue::Type::Text;
        v.text = qs(d->book->sharedText(c->sst));
        break;
    case Cell::Kind::Inline:
        v.type = CellValue::Type::Text;
        v.text = qs(c->value);
        break;
    // Unlike inline text, this kind is stored in encoded form and has to be decoded before it is
    // handed out.
    case Cell::Kind::Str:
        v.type = CellValue::Type::Text;
        v.text = qs(detail::decodeCellText(c->value));
        break;
    case Cell::Kind::Bool:
        v.type = CellValue::Type::Boolean;
        // Both spellings of true are accepted, and whatever else is stored reads as FALSE.
        v.text = c->value == "1" || c->value == "true" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        break;
    case Cell::Kind::Error:
        v.type = CellValue::Type::Error;
        v.text = qs(c->value);
        break;
    }
    return v;
}

QString Worksheet::text(CellRef cell) const {
    return value(cell).text;
}

// Walks the rows from the bottom and stops at the first one with a cell that has content. Rows or
// cells that are stored without content, for instance only for their format, do not count. An
// empty sheet gives 0, which is not a valid row.
int Worksheet::lastRow() const {
    d->ensure();
    for (auto it = d->rows.rbegin(); it != d->rows.rend(); ++it)
        for (const auto& [c, cell] : it->second.cells)
            if (cell.hasContent()) return it->first;
    return 0;
}

// Rows differ in length, so each one has to be looked at: its rightmost cell with content is found
// from the end, and the largest of these columns wins. An empty sheet gives 0.
int Worksheet::lastColumn() const {
    d->ensure();
    int last = 0;
    for (const auto& [r, row] : d->rows)
        for (auto it = row.cells.rbegin(); it != row.cells.rend(); ++it)
            if (it->second.hasContent()) {
                last = std::max(last, it->first);
                break;
            }
    return last;
}

// --- writing values --------------------------------------------------------------------------------------

void Worksheet::setNumber(CellRef ref, Currency amount) {
    // The amount goes in as its plain decimal text and never passes through a double, so
    // currency() can read back the same digits.
    setValueOnly(d->cell(ref.row, ref.column), Cell::Kind::Number, utf8(amount.toPlainString()));
    d->contentChanged();
}

void Worksheet::setNumber(CellRef ref, double value) {
    setValueOnly(d->cell(ref.row, ref.column), Cell::Kind::Number, numberText(value));
    d->contentChanged();
}

void Worksheet::setText(CellRef ref, const QString& text) {
    // The length is counted in UTF-16 units and is checked first, so a refused text leaves neither
    // a new cell nor an entry in the shared table.
    if (text.size() > 32767) throw XlsxError(QStringLiteral("A cell holds at most 32767 characters."));
    const int i = d->book->sharedString(utf8(text));
    setValueOnly(d->cell(ref.row, ref.column), Cell::Kind::Shared, {}, i);
    d->contentChanged();
}

// Keeps the text in the cell itself instead of the workbook's shared table. Both kinds read back
// as text through value().
void Worksheet::setInlineText(CellRef ref, const QString& text) {
    if (text.size() > 32767) throw XlsxError(QStringLiteral("A cell holds at most 32767 characters."));
    setValueOnly(d->cell(ref.row, ref.column), Cell::Kind::Inline, utf8(text));
    d->contentChanged();
}

void Worksheet::setFormula(CellRef ref, const QString& formula) {
    const std::string f = formulaText(formula);
    // Tested after trimming and removing the equals sign, so "=" alone is refused as well, before
    // the cell is touched.
    if (f.empty()) throw XlsxError(QStringLiteral("An empty formula cannot be written."));
    Cell& c = d->cell(ref.row, ref.column);
    // Drops the old value too: it was not computed by the new formula and would otherwise be read
    // as its result.
    setValueOnly(c, Cell::Kind::Blank);
    c.formula = f;
    // The index of formula cells is extended only while it is current. Once it is marked stale, as
    // block moves and copies do, single additions are left out.
    if (!d->formulaIndexStale) d->formulaCells.emplace(ref.row, ref.column);
    d->contentChanged();
}

void Worksheet::setDate(CellRef ref, const QDate& date, const QString& format) {
    if (!date.isValid()) throw XlsxError(QStringLiteral("An invalid date cannot be written."));
    // Day 1 is 1 January 1900 and the file counts a 29 February 1900 that never was: days from 30 December
    // 1899 are right from March 1900 on. A 1904 workbook counts from 1 January 1904.
    const qint64 serial =
        d->book->date1904 ? QDate(1904, 1, 1).daysTo(date) : QDate(1899, 12, 30).daysTo(date);
    // 1 March 1900 is day 61 when counting from 30 December 1899. Anything smaller falls in the
    // range where that count and the file's disagree.
    if (serial < 61 && !d->book->date1904)
        throw XlsxError(QStringLiteral("Dates before March 1900 cannot be written."));
    Cell& c = d->cell(ref.row, ref.column);
    setValueOnly(c, Cell::Kind::Number, std::to_string(serial));
    // A date is stored as a plain day number, so without a date format it would show as one. The
    // new style is derived from the cell's present one, which keeps its font, fill and borders.
    c.style = d->book->stylesheet().withNumberFormat(c.style, format);
    d->contentChanged();
}

void Worksheet::setBool(CellRef ref, bool value) {
    setValueOnly(d->cell(ref.row, ref.column), Cell::Kind::Bool, value ? "1" : "0");
    d->contentChanged();
}

void Worksheet::clearContents(const Range& range) {
    // Only stored cells are visited, so clearing whole rows or columns costs no more than what
    // they hold. The cells stay in place with their styles; merges and row attributes are not
    // touched.
    d->ensure();
    for (auto rit = d->rows.lower_bound(range.top); rit != d->rows.end() && rit->first <= range.bottom; ++rit)
        for (auto it = rit->second.cells.lower_bound(range.left);
             it != rit->second.cells.end() && it->first <= range.right; ++it)
            setValueOnly(it->second, Cell::Kind::Blank);
    d->contentChanged();
}

// --- moving cells ----------------------------------------------------------------------------------------

namespace {

// Where a row span lands after rows top..bottom were deleted below which everything moved up by n; false
// when nothing of it is left.
bool shrinkRows(int& a, int& b, int top, int bottom) {
    // Number of rows taken out, and so the distance everything below moves up.
    const int n = bottom - top + 1;
    // A span that lies wholly inside the deleted rows has nothing left. The ends are not changed
    // in this case.
    if (a >= top && b <= bottom) return false;
    // An end below the deleted rows moves up. An end inside them goes to the nearest surviving
    // row: a start to the row that takes the place of top, an end to the row above top. With rows
    // 3 to 4 deleted, 2..6 becomes 2..4, 4..6 becomes 3..4 and 2..4 becomes 2..2.
    auto move = [&](int r, bool isEnd) {
        if (r > bottom) return r - n;
        if (r >= top) return isEnd ? top - 1 : top;
        return r;
    };
    a = move(a, false);
    b = move(b, true);
    return a <= b;
}

} // namespace

void Worksheet::deleteShiftUp(const Range& range) {
    // Whole rows are left to deleteRows; what follows deals with a block of columns while the
    // cells to its left and right stay put.
    if (range.wholeRows()) return deleteRows(range.top, range.rowCount());
    SheetData& s = *d;
    s.ensure();
    const int n = range.rowCount();
    const bool wholeRows = range.wholeRows();
    // Merges: one lying across the side columns below the range cannot follow; refuse before changing.
    std::vector<Range> merges = s.readMerges();
    // This check runs before any cell moves, so a refusal leaves the sheet as it was. A merge that
    // ends above the range is no obstacle, because nothing there moves.
    for (const Range& m : merges) {
        const bool inColumns = m.left >= range.left && m.right <= range.right;
        const bool overlapsColumns = m.right >= range.left && m.left <= range.right;
        if (!inColumns && overlapsColumns && m.bottom >= range.top)
            throw XlsxError(
                QStringLiteral("Cells cannot move up across the merged cells %1.").arg(m.address()));
    }
    // Cells
    if (wholeRows) {
        std::map<int, detail::Row> moved;
        for (auto& [r, row] : s.rows) {
            if (r < range.top)
                moved.emplace(r, std::move(row));
            else if (r > range.bottom)
                moved.emplace(r - n, std::move(row));
        }
        s.rows = std::move(moved);
    } else {
        // The deleted block is emptied in full, including cells that hold only a format, so that
        // every target row is free in these columns before cells move in.
        for (auto& [r, row] : s.rows)
            if (r >= range.top && r <= range.bottom)
                for (int c = range.left; c <= range.right; ++c)
                    row.cells.erase(c);
        // The row numbers are collected first because the moves below can create rows in the same
        // map, for example when the target row was not stored.
        std::vector<int> sources;
        for (const auto& [r, row] : s.rows)
            if (r > range.bottom) sources.push_back(r);
        // Goes from top to bottom: row r - n has already been emptied or moved on when row r
        // arrives, so no cell is overwritten. The cell moves with its style and formula. The
        // reference to the source row stays valid, since inserting into a std::map does not move
        // its elements.
        for (int r : sources) {
            auto& from = s.rows[r].cells;
            for (auto it = from.lower_bound(range.left); it != from.end() && it->first <= range.right;) {
                s.rows[r - n].cells[it->first] = std::move(it->second);
                it = from.erase(it);
            }
        }
    }
    // Stored positions of formula cells no longer fit after the move.
    s.formulaIndexStale = true;
    // Merges below move up, those inside go.
    std::vector<Range> kept;
    for (Range m : merges) {
        if (m.left >= range.left && m.right <= range.right && m.bottom >= range.top) {
            int a = m.top, b = m.bottom;
            if (!shrinkRows(a, b, range.top, range.bottom)) continue;
            m.top = a;
            m.bottom = b;
            // A merge can shrink to one cell, which is no merge any more: A2:A4 with rows 3 to 4
            // deleted would leave A2:A2.
            if (m.top == m.bottom && m.left == m.right) continue;
        }
        kept.push_back(m);
    }
    s.writeMerges(kept);
    // Formulas anywhere that point at this sheet.
    const std::string me = s.name();
    // The sheet that holds the formula is passed along because a reference without a sheet name
    // means that sheet. Named references are compared without regard to case. Returning nothing
    // leaves a reference as it is written.
    auto adjust = [&](std::string& f, SheetData& holder) {
        f = rewriteRefs(f, [&](const FormulaRef& ref) -> std::optional<std::string> {
            const bool here =
                ref.sheet.empty()
                    ? &holder == &s
                    : QString::fromStdString(ref.sheetName()).compare(qs(me), Qt::CaseInsensitive) == 0;
            if (!here) return std::nullopt;
            FormulaRef m = ref;
            // The sheet prefix stays in front of the error, so a lost reference to Data!B3 reads
            // Data!#REF!.
            const std::string gone = (ref.sheet.empty() ? std::string() : ref.sheet + '!') + "#REF!";
            // A reference to whole columns names no rows, so there is nothing to move.
            if (m.kind == FormulaRef::Columns) return std::nullopt;
            const int left = m.kind == FormulaRef::Rows ? 1 : std::min(m.c1, m.c2);
            const int right = m.kind == FormulaRef::Rows ? kMaxColumn : std::max(m.c1, m.c2);
            // Whole-row references reach beyond the block's columns, and the cells there have not
            // moved.
            if (m.kind == FormulaRef::Rows && !wholeRows) return std::nullopt;
            if (left < range.left || right > range.right)
                return std::nullopt; // not entirely in the moving columns
            // The corners may be written in either order, so they are sorted first. With B3:B4
            // deleted, B6 becomes B4, B2:B6 becomes B2:B4 and B3 becomes an error.
            int a = std::min(m.r1, m.r2), b = std::max(m.r1, m.r2);
            if (b < range.top) return std::nullopt;
            if (!shrinkRows(a, b, range.top, range.bottom)) return gone;
            if (m.kind == FormulaRef::Cell)
                m.r1 = m.r2 = a;
            else {
                m.r1 = a;
                m.r2 = b;
            }
            return m.text();
        });
    };
    s.book->editFormulasNaming(me, adjust); // this sheet's own formulas included
    if (wholeRows) {                        // the print area and titles follow whole rows
        if (pugi::xml_node names = s.book->definedNames(false))
            for (pugi::xml_node dn : names.children()) {
                std::string t = dn.text().get();
                const std::string before = t;
                adjust(t, s);
                if (t != before) {
                    dn.text().set(t.c_str());
                    s.book->wbChanged = true;
                }
            }
    }
    s.contentChanged();
}

void Worksheet::copyRange(const Range& range, Worksheet& target, CellRef to) const {
    SheetData& src = *d;
    SheetData& dst = *target.d;
    // A copied cell carries its style number and shared string index, and both have a meaning only
    // inside their own workbook.
    if (dst.book != src.book) throw XlsxError(QStringLiteral("Cells are copied within one workbook only."));
    src.ensure();
    dst.ensure();
    const int dr = to.row - range.top;
    // Whole rows keep their columns, so the column of the target cell plays no part for them.
    const int dc = range.wholeRows() ? 0 : to.column - range.left;
    const Range dest(to.row, range.wholeRows() ? 1 : to.column, to.row + range.rowCount() - 1,
                     range.wholeRows() ? kMaxColumn : to.column + range.columnCount() - 1);
    // Snapshot first: the two areas may overlap.
    std::vector<std::tuple<int, int, Cell>> cells;
    std::vector<std::pair<int, std::vector<std::pair<std::string, std::string>>>> rowAttrs;
    for (auto rit = src.rows.lower_bound(range.top); rit != src.rows.end() && rit->first <= range.bottom;
         ++rit) {
        // Heights and other row attributes travel only with whole rows; a copied block leaves the
        // target's row attributes alone.
        if (range.wholeRows()) rowAttrs.emplace_back(rit->first + dr, rit->second.attrs);
        for (auto it = rit->second.cells.lower_bound(range.left);
             it != rit->second.cells.end() && it->first <= range.right; ++it) {
            Cell c = it->second;
            // Relative references shift by the same distance as the cell, as in a normal paste.
            // The source cell keeps its own formula because this is a copy.
            if (!c.formula.empty()) c.formula = shiftRelative(c.formula, dr, dc);
            cells.emplace_back(rit->first + dr, it->first + dc, std::move(c));
        }
    }
    // Read before the target's merges are rewritten, for the target may be this very sheet.
    std::vector<Range> srcMerges = src.readMerges();
    // The paste replaces what the target area held.
    for (auto rit = dst.rows.lower_bound(dest.top); rit != dst.rows.end() && rit->first <= dest.bottom;
         ++rit) {
        auto& row = rit->second.cells;
        // Erases the target cells outright, so places that are empty in the source end up empty
        // and without the old format.
        row.erase(row.lower_bound(dest.left), row.upper_bound(dest.right));
    }
    for (auto& [r, attrs] : rowAttrs)
        dst.rows[r].attrs = std::move(attrs);
    for (auto& [r, c, cell] : cells)
        dst.rows[r].cells[c] = std::move(cell);
    dst.formulaIndexStale = true;
    std::vector<Range> dstMerges;
    // Any old merge that touches the pasted area goes, even if part of it lies outside.
    for (const Range& m : dst.readMerges())
        if (!m.intersects(dest)) dstMerges.push_back(m);
    // A merge is copied only if it lies wholly inside the source range; one that sticks out is
    // left behind.
    for (const Range& m : srcMerges)
        if (range.contains(m)) dstMerges.emplace_back(m.top + dr, m.left + dc, m.bottom + dr, m.right + dc);
    dst.writeMerges(dstMerges);
    dst.contentChanged();
}

// --- formats ---------------------------------------------------------------------------------------------

void Worksheet::merge(const Range& range) {
    std::vector<Range> merges = d->readMerges();
    Range area = range;
    // An overlapped merge is absorbed: grow until no merge lies partly inside.
    for (bool grown = true; grown;) {
        // One pass is not enough, since growing can bring in a merge that was already passed over.
        // With merges C3:D4 and B2:C3 in that order and A1:B2 asked for, the first pass gives
        // A1:C3 and the second A1:D4. The loop ends because the area only grows and each merge is
        // absorbed once.
        grown = false;
        for (const Range& m : merges)
            if (m.intersects(area) && !area.contains(m)) {
                area = Range(std::min(area.top, m.top), std::min(area.left, m.left),
                             std::max(area.bottom, m.bottom), std::max(area.right, m.right));
                grown = true;
            }
    }
    // The absorbed merges are replaced by the one larger area, so no two of them overlap. A single
    // cell gets no entry.
    std::erase_if(merges, [&](const Range& m) { return area.contains(m); });
    if (area.top != area.bottom || area.left != area.right) merges.push_back(area);
    // Only the top-left value stays, as the spreadsheet program keeps it.
    for (auto rit = d->rows.lower_bound(area.top); rit != d->rows.end() && rit->first <= area.bottom; ++rit)
        for (auto it = rit->second.cells.lower_bound(area.left);
             it != rit->second.cells.end() && it->first <= area.right; ++it)
            if (rit->first != area.top || it->first != area.left) setValueOnly(it->second, Cell::Kind::Blank);
    d->writeMerges(merges);
    d->contentChanged();
}

// A merge is removed whole even if the range touches only one of its cells. Values lost when it
// was made do not come back.
void Worksheet::unmerge(const Range& range) {
    std::vector<Range> merges = d->readMerges();
    std::erase_if(merges, [&](const Range& m) { return m.intersects(range); });
    d->writeMerges(merges);
}

std::vector<Range> Worksheet::merges() const {
    return d->readMerges();
}

// The pattern of all format setters: applyStyle hands over each present style number and the
// callback returns the number of a style that differs in one property. Cells in the range with
// different fonts or fills therefore keep those differences.
void Worksheet::setNumberFormat(const Range& range, const QString& format) {
    detail::Styles& st = d->book->stylesheet();
    d->applyStyle(range, [&](int xf) { return st.withNumberFormat(xf, format); });
}

void Worksheet::setBold(const Range& range, bool bold) {
    detail::Styles& st = d->book->stylesheet();
    d->applyStyle(range, [&](int xf) { return st.withBold(xf, bold); });
}

void Worksheet::setHorizontalAlignment(const Range& range, HAlign align) {
    detail::Styles& st = d->book->stylesheet();
    d->applyStyle(range, [&](int xf) { return st.withHorizontalAlignment(xf, align); });
}

// Works on a copy that is normalised and checked in full before any style is applied, so a bad
// colour, size or name leaves the range unchanged. Properties that are not set are passed on
// unset.
void Worksheet::setFont(const Range& range, const Font& font) {
    Font f = font;
    if (f.color) f.color = colorFromText(*f.color);
    if (f.size && !(*f.size >= 1 && *f.size <= 409))
        throw XlsxError(QStringLiteral("A font is 1 to 409 points high."));
    if (f.name) {
        f.name = f.name->trimmed();
        if (f.name->isEmpty() || f.name->size() > 31)
            throw XlsxError(QStringLiteral("A font name is 1 to 31 characters long."));
    }
    detail::Styles& st = d->book->stylesheet();
    d->applyStyle(range, [&](int xf) { return st.withFont(xf, f); });
}

void Worksheet::setFill(const Range& range, const QString& color) {
    // A blank colour skips colorFromText, which is only asked about real colour text. The
    // conversion comes before any cell is changed.
    const QString rgb = color.trimmed().isEmpty() ? QString() : colorFromText(color);
    detail::Styles& st = d->book->stylesheet();
    d->applyStyle(range, [&](int xf) { return st.withFill(xf, rgb); });
}

void Worksheet::setBorder(const Range& range, BorderIndex index, LineStyle lineStyle, BorderWeight weight) {
    detail::Styles& st = d->book->stylesheet();
    const QString style = borderStyleName(lineStyle, weight);
    // The line between two cells can be stored with either of them. Drawing needs just the one
    // side; removing must also clear the matching side of the neighbour, or the line would remain
    // visible.
    auto paint = [&](const Range& area, Side side) {
        d->applyStyle(area, [&](int xf) { return st.withBorder(xf, side, style); });
        if (!style.isEmpty()) return;
        // The neighbour's side that drew the same line goes too.
        Range beside = area;
        // The neighbours are the painted area shifted by one cell, which also covers the lines
        // within it. Clearing the left sides of C3:D4 clears the right sides of B3:C4. At the edge
        // of the sheet there is no neighbour, so each case returns first.
        Side opposite = side;
        switch (side) {
        case Side::Left:
            if (area.left == 1) return;
            beside = Range(area.top, area.left - 1, area.bottom, area.right - 1);
            opposite = Side::Right;
            break;
        case Side::Right:
            if (area.right == kMaxColumn) return;
            beside = Range(area.top, area.left + 1, area.bottom, area.right + 1);
            opposite = Side::Left;
            break;
        case Side::Top:
            if (area.top == 1) return;
            beside = Range(area.top - 1, area.left, area.bottom - 1, area.right);
            opposite = Side::Bottom;
            break;
        case Side::Bottom:
            if (area.bottom == kMaxRow) return;
            beside = Range(area.top + 1, area.left, area.bottom + 1, area.right);
            opposite = Side::Top;
            break;
        // Diagonals lie inside their own cell and share no line with a neighbour.
        default:
            return;
        }
        d->applyStyle(beside, [&](int xf) { return st.withBorder(xf, opposite, {}); });
    };
    const Range& r = range;
    // The plain sides apply to each cell of the range, the edge values only to its outermost row
    // or column. EdgeLeft on B2:D4 paints B2:B4, while Left paints all nine cells.
    switch (index) {
    case BorderIndex::Left:
        return paint(r, Side::Left);
    case BorderIndex::Right:
        return paint(r, Side::Right);
    case BorderIndex::Top:
        return paint(r, Side::Top);
    case BorderIndex::Bottom:
        return paint(r, Side::Bottom);
    case BorderIndex::DiagonalDown:
        return paint(r, Side::DiagonalDown);
    case BorderIndex::DiagonalUp:
        return paint(r, Side::DiagonalUp);
    case BorderIndex::EdgeLeft:
        return paint(Range(r.top, r.left, r.bottom, r.left), Side::Left);
    case BorderIndex::EdgeRight:
        return paint(Range(r.top, r.right, r.bottom, r.right), Side::Right);
    case BorderIndex::EdgeTop:
        return paint(Range(r.top, r.left, r.top, r.right), Side::Top);
    case BorderIndex::EdgeBottom:
        return paint(Range(r.bottom, r.left, r.bottom, r.right), Side::Bottom);
    case BorderIndex::InsideVertical:
        // A single column has no lines between columns. Otherwise both cells at each inner line
        // get their side: for B2:D4, the right of B and C and the left of C and D.
        if (r.left == r.right) return;
        paint(Range(r.top, r.left, r.bottom, r.right - 1), Side::Right);
        paint(Range(r.top, r.left + 1, r.bottom, r.right), Side::Left);
        return;
    case BorderIndex::InsideHorizontal:
        if (r.top == r.bottom) return;
        paint(Range(r.top, r.left, r.bottom - 1, r.right), Side::Bottom);
        paint(Range(r.top + 1, r.left, r.bottom, r.right), Side::Top);
        return;
    }
    // Reached when a number outside the enumeration was cast to BorderIndex, since each named
    // value returns above.
    throw XlsxError(QStringLiteral("%1 is not a border index.").arg(sideLabel(index)));
}

void Worksheet::clearBorders(const Range& range) {
    detail::Styles& st = d->book->stylesheet();
    // All six sides are cleared in one pass, each step starting from the style number the last one
    // gave, so the range is walked once.
    d->applyStyle(range, [&](int xf) {
        for (const Side side :
             {Side::Left, Side::Right, Side::Top, Side::Bottom, Side::DiagonalDown, Side::DiagonalUp})
            xf = st.withBorder(xf, side, {});
        return xf;
    });
    const auto clearSide = [&](const Range& beside, Side side) {
        d->applyStyle(beside, [&](int xf) { return st.withBorder(xf, side, {}); });
    };
    // Lines on the outer edge may belong to the cells around the range, so the facing sides of
    // those go too, except past the limits of the sheet. For B2:C3 these are the right of A2:A3,
    // the left of D2:D3, the bottom of B1:C1 and the top of B4:C4.
    if (range.left > 1)
        clearSide(Range(range.top, range.left - 1, range.bottom, range.left - 1), Side::Right);
    if (range.right < kMaxColumn)
        clearSide(Range(range.top, range.right + 1, range.bottom, range.right + 1), Side::Left);
    if (range.top > 1) clearSide(Range(range.top - 1, range.left, range.top - 1, range.right), Side::Bottom);
    if (range.bottom < kMaxRow)
        clearSide(Range(range.bottom + 1, range.left, range.bottom + 1, range.right), Side::Top);
}

namespace {
// A cell that is not stored still has a format, which baseStyle supplies for its position. The
// format getters below rely on this to answer for empty cells without creating them.
int styleOf(const SheetData& s, CellRef ref) {
    const Cell* c = s.find(ref.row, ref.column);
    return c ? c->style : s.baseStyle(ref.row, ref.column);
}
} // namespace

QString Worksheet::numberFormat(CellRef cell) const {
    return d->book->stylesheet().numberFormat(styleOf(*d, cell));
}

bool Worksheet::bold(CellRef cell) const {
    return d->book->stylesheet().bold(styleOf(*d, cell));
}

HAlign Worksheet::horizontalAlignment(CellRef cell) const {
    return d->book->stylesheet().horizontalAlignment(styleOf(*d, cell));
}

QString Worksheet::border(CellRef cell, Side side) const {
    return d->book->stylesheet().border(styleOf(*d, cell), side);
}

Font Worksheet::font(CellRef cell) const {
    return d->book->stylesheet().font(styleOf(*d, cell));
}

QString Worksheet::fill(CellRef cell) const {
    return d->book->stylesheet().fill(styleOf(*d, cell));
}

// --- columns and rows ------------------------------------------------------------------------------------

void Worksheet::setColumnWidth(const Range& columns, double characters) {
    if (characters < 0 || characters > 255)
        throw XlsxError(QStringLiteral("A column is 0 to 255 characters wide."));
    // Computed once for all spans. columnSpans yields the nodes that cover exactly the asked
    // columns, and customWidth marks the width as set by hand.
    const std::string width = numberText(storedWidth(characters));
    for (pugi::xml_node span : d->columnSpans(columns.left, columns.right)) {
        detail::setAttr(span, "width", width);
        detail::setAttr(span, "customWidth", "1");
    }
}

void Worksheet::selectCell(CellRef cell) {
    const std::string ref = cell.address().toStdString();
    pugi::xml_node view = detail::childInOrder(d->node("sheetViews"), "sheetView", {"sheetView"});
    // The file format requires this attribute on a sheet view; 0 refers to the first workbook
    // window.
    if (!view.attribute("workbookViewId")) view.append_attribute("workbookViewId") = 0;
    // One selection, in the pane that is active when the sheet has panes.
    const std::string pane = view.child("pane").attribute("activePane").value();
    // A sheet with panes can hold one selection for each pane, so all are removed before the new
    // one is added.
    while (pugi::xml_node old = view.child("selection"))
        view.remove_child(old);
    pugi::xml_node selection = view.append_child("selection");
    if (!pane.empty()) selection.append_attribute("pane") = pane.c_str();
    // Both attributes are needed: the active cell, and the selected area, which here is that same
    // cell.
    selection.append_attribute("activeCell") = ref.c_str();
    selection.append_attribute("sqref") = ref.c_str();
}

std::optional<CellRef> Worksheet::selectedCell() const {
    d->ensure();
    const pugi::xml_node view = detail::child(detail::child(d->root(), "sheetViews"), "sheetView");
    // Looks at the first selection of the first view only. Without one the sheet has no stored
    // choice and nothing is returned.
    const QString active = QString::fromUtf8(view.child("selection").attribute("activeCell").value());
    if (active.isEmpty()) return std::nullopt;
    return CellRef::parse(active);
}

std::optional<double> Worksheet::columnWidth(int column) const {
    d->ensure();
    // One entry covers all columns from min to max, both included. Nothing is returned when no
    // entry with a width covers the column, so the sheet's default applies.
    for (pugi::xml_node col : detail::child(d->root(), "cols").children())
        if (column >= col.attribute("min").as_int() && column <= col.attribute("max").as_int() &&
            col.attribute("width"))
            return charactersOf(col.attribute("width").as_double());
    return std::nullopt;
}

void Worksheet::setRowHeight(int row, double points) {
    if (points < 0 || points > 409) throw XlsxError(QStringLiteral("A row is 0 to 409 points high."));
    d->touch();
    // Creates the row if it was not stored, so an empty row can have a height too.
    detail::Row& r = d->rows[row];
    r.setAttr("ht", numberText(points));
    // Without this mark the height counts as automatic and the spreadsheet program may fit it to
    // the content again.
    r.setAttr("customHeight", "1");
}

// Tells a row without a stored height, which uses the default, from one with a height of 0, which
// is hidden from view.
std::optional<double> Worksheet::rowHeight(int row) const {
    d->ensure();
    const auto it = d->rows.find(row);
    if (it == d->rows.end()) return std::nullopt;
    const std::string* ht = it->second.attr("ht");
    return ht ? std::optional<double>(std::atof(ht->c_str())) : std::nullopt;
}

// --- printing --------------------------------------------------------------------------------------------

void Worksheet::setPageSetup(const PageSetup& p) {
    // Settings left at their unset value, Default, 0 or negative depending on the field, are not
    // written, so what the sheet already has stays.
    pugi::xml_node ps = d->node("pageSetup");
    auto set = [&](const char* name, const std::string& v) { detail::setAttr(ps, name, v); };
    if (p.orientation != PageSetup::Orientation::Default)
        set("orientation", p.orientation == PageSetup::Orientation::Landscape ? "landscape" : "portrait");
    if (p.paperSize > 0) set("paperSize", std::to_string(p.paperSize));
    if (p.scale > 0) set("scale", std::to_string(p.scale));
    // Zero pages means as many as needed. A width of 1 with the height left at -1 is written as 1
    // and 0: one page wide and any number of pages long.
    if (p.fitToWidth >= 0 || p.fitToHeight >= 0) {
        set("fitToWidth", std::to_string(std::max(p.fitToWidth, 0)));
        set("fitToHeight", std::to_string(std::max(p.fitToHeight, 0)));
        // The page counts take effect only with this flag in the sheet properties; without it the
        // scale is used. The name list gives the order in which the format expects these children.
        pugi::xml_node pr = d->node("sheetPr");
        detail::setAttr(detail::childInOrder(pr, "pageSetUpPr", {"tabColor", "outlinePr", "pageSetUpPr"}),
                        "fitToPage", "1");
    }
    // Margins the sheet lacks get the spreadsheet program's usual ones, since the page setup needs all six.
    pugi::xml_node m = d->node("pageMargins");
    const std::tuple<const char*, double, double> margins[] = {
        {"left", p.left, 0.7},      {"right", p.right, 0.7},   {"top", p.top, 0.75},
        {"bottom", p.bottom, 0.75}, {"header", p.header, 0.3}, {"footer", p.footer, 0.3}};
    // A given margin, 0 included, replaces the old one. A negative one keeps what is there and
    // falls back to the usual value, in inches, only where the attribute is missing.
    for (const auto& [name, v, usual] : margins)
        if (v >= 0 || !m.attribute(name)) detail::setAttr(m, name, numberText(v >= 0 ? v : usual));
}

PageSetup Worksheet::pageSetup() const {
    d->ensure();
    PageSetup p;
    const pugi::xml_node ps = detail::child(d->root(), "pageSetup");
    const std::string_view o = ps.attribute("orientation").value();
    p.orientation = o == "landscape"  ? PageSetup::Orientation::Landscape
                    : o == "portrait" ? PageSetup::Orientation::Portrait
                                      : PageSetup::Orientation::Default;
    p.paperSize = ps.attribute("paperSize").as_int(0);
    p.scale = ps.attribute("scale").as_int(0);
    // Page counts can stand in the file without being in use, so they are reported only when the
    // flag is on. A missing count then means 1, the default of the format.
    const bool fit =
        detail::child(detail::child(d->root(), "sheetPr"), "pageSetUpPr").attribute("fitToPage").as_bool();
    if (fit) {
        p.fitToWidth = ps.attribute("fitToWidth").as_int(1);
        p.fitToHeight = ps.attribute("fitToHeight").as_int(1);
    }
    const pugi::xml_node m = detail::child(d->root(), "pageMargins");
    // A missing margin reads as -1, which setPageSetup takes as not given, so a setup can be read,
    // changed and written back.
    p.left = m.attribute("left").as_double(-1);
    p.right = m.attribute("right").as_double(-1);
    p.top = m.attribute("top").as_double(-1);
    p.bottom = m.attribute("bottom").as_double(-1);
    p.header = m.attribute("header").as_double(-1);
    p.footer = m.attribute("footer").as_double(-1);
    return p;
}

namespace {
// Finds a name that belongs to one sheet, identified by its index from 0. A name for the whole
// workbook has no localSheetId, reads as -1 and never matches. With create off a missing name
// gives an empty node, and nothing is added to the workbook.
pugi::xml_node definedLocal(detail::BookData& b, int sheetIndex0, const char* name, bool create) {
    pugi::xml_node names = b.definedNames(create);
    for (pugi::xml_node n : names.children())
        if (std::string_view(n.attribute("name").value()) == name &&
            n.attribute("localSheetId").as_int(-1) == sheetIndex0)
            return n;
    if (!create) return {};
    pugi::xml_node n = names.append_child(detail::qualified(names, "definedName").c_str());
    n.append_attribute("name") = name;
    n.append_attribute("localSheetId") = sheetIndex0;
    return n;
}

// Sets or, without a text, removes a name of this sheet. Names live in the workbook part and not
// in the sheet, so that part is marked as changed; removing a name that does not exist marks
// nothing.
void setLocalName(detail::SheetData& s, const char* name, const std::optional<std::string>& text) {
    const int i = s.book->indexOf(&s);
    if (!text) {
        if (pugi::xml_node n = definedLocal(*s.book, i, name, false)) {
            n.parent().remove_child(n);
            s.book->wbChanged = true;
        }
        return;
    }
    definedLocal(*s.book, i, name, true).text().set(text->c_str());
    s.book->wbChanged = true;
}

std::optional<Range> readLocalName(detail::SheetData& s, const char* name, bool rows) {
    // The lookup goes by the sheet's current position, and a missing name gives no range.
    const pugi::xml_node n = definedLocal(*s.book, s.book->indexOf(&s), name, false);
    if (!n) return std::nullopt;
    std::optional<Range> found;
    // "Sheet1!$A:$B,Sheet1!$1:$9": take the part of the asked kind
    rewriteRefs(n.text().get(), [&](const FormulaRef& r) -> std::optional<std::string> {
        // The rewriter serves as a parser here: the callback changes nothing and its resulting
        // text is dropped. When rows are asked for, only whole-row parts count; otherwise only
        // cells and cell areas. If several parts fit, a later one replaces an earlier one.
        if (rows ? r.kind == FormulaRef::Rows : r.kind != FormulaRef::Rows && r.kind != FormulaRef::Columns)
            found = r.kind == FormulaRef::Rows ? Range::rows(r.r1, r.r2) : Range(r.r1, r.c1, r.r2, r.c2);
        return std::nullopt;
    });
    return found;
}

// Dollar signs fix the reference in place. Rows 1 to 9 give "$1:$9", and A1 to C5 gives
// "$A$1:$C$5".
std::string absolute(const Range& r) {
    if (r.wholeRows()) return "$" + std::to_string(r.top) + ":$" + std::to_string(r.bottom);
    return "$" + columnName(r.left).toStdString() + "$" + std::to_string(r.top) + ":$" +
           columnName(r.right).toStdString() + "$" + std::to_string(r.bottom);
}
} // namespace

// The range is checked before the name is written, so a refused one leaves the old titles in
// place. Passing nothing removes them.
void Worksheet::setPrintTitleRows(std::optional<Range> rows) {
    if (rows && !rows->wholeRows())
        throw XlsxError(QStringLiteral("Print titles are whole rows, such as 1:9."));
    setLocalName(*d, "_xlnm.Print_Titles",
                 rows ? std::optional<std::string>(quoteSheetName(d->name()) + "!" + absolute(*rows))
                      : std::nullopt);
}

std::optional<Range> Worksheet::printTitleRows() const {
    return readLocalName(*d, "_xlnm.Print_Titles", true);
}

// Takes any range, and passing nothing removes the name. The sheet name is quoted as a formula
// needs it, since the text is a reference and not just an address.
void Worksheet::setPrintArea(std::optional<Range> area) {
    setLocalName(*d, "_xlnm.Print_Area",
                 area ? std::optional<std::string>(quoteSheetName(d->name()) + "!" + absolute(*area))
                      : std::nullopt);
}

std::optional<Range> Worksheet::printArea() const {
    return readLocalName(*d, "_xlnm.Print_Area", false);
}

// --- protection ------------------------------------------------------------------------------------------

QString protectionHash(const QString& password, const QByteArray& salt, int spinCount) {
    // H0 = SHA-512(salt + password as UTF-16LE); Hn = SHA-512(Hn-1 + n-1 as 32-bit little endian).
    QByteArray pw(reinterpret_cast<const char*>(password.utf16()), password.size() * 2);
    // utf16() gives the bytes in the machine's own order, while the hash is defined over little
    // endian ones, so each pair is swapped on a big endian machine.
    if (QSysInfo::ByteOrder == QSysInfo::BigEndian)
        for (qsizetype i = 0; i + 1 < pw.size(); i += 2)
            std::swap(pw[i], pw[i + 1]);
    QByteArray h = QCryptographicHash::hash(salt + pw, QCryptographicHash::Sha512);
    QCryptographicHash round(QCryptographicHash::Sha512);
    // Each round feeds the previous hash first and the counter after it; the other order would
    // give a different result. The counter bytes are built by shifting and so do not depend on the
    // machine: round 258 adds the bytes 2, 1, 0, 0.
    for (quint32 i = 0; i < static_cast<quint32>(spinCount); ++i) {
        const char counter[4] = {char(i & 0xFF), char((i >> 8) & 0xFF), char((i >> 16) & 0xFF),
                                 char((i >> 24) & 0xFF)};
        round.reset();
        round.addData(h);
        round.addData(QByteArrayView(counter, 4));
        h = round.result();
    }
    // Base64 is the form in which the hashValue attribute holds the hash, so passwordMatches can
    // compare the two texts directly.
    return QString::fromLatin1(h.toBase64());
}

void Worksheet::protect(const QString& password) {
    pugi::xml_node p = d->node("sheetProtection");
    // Starts from an empty element, so no old hash or option outlives the new protection.
    // Protecting again without a password therefore also drops the earlier password.
    p.remove_attributes();
    if (!password.isEmpty()) {
        // A new salt for each call makes the same password give a different hash each time. It is
        // stored next to the hash because checking needs it.
        const QByteArray salt = crypto::Random::bytes(16);
        p.append_attribute("algorithmName") = "SHA-512";
        p.append_attribute("hashValue") = protectionHash(password, salt).toStdString().c_str();
        p.append_attribute("saltValue") = salt.toBase64().constData();
        // Must equal the number of rounds protectionHash ran above, where its default was used;
        // passwordMatches reads this value back and would refuse the right password if they
        // differed.
        p.append_attribute("spinCount") = 100000;
    }
    // This attribute turns the protection on and is the one isProtected reads. The other two
    // extend it to drawn objects and scenarios.
    p.append_attribute("sheet") = 1;
    p.append_attribute("objects") = 1;
    p.append_attribute("scenarios") = 1;
}

void Worksheet::unprotect() {
    d->touch();
    // Removes the whole element, hash and salt included, without asking for the password. A caller
    // that wants it checked calls passwordMatches first.
    if (pugi::xml_node p = detail::child(d->root(), "sheetProtection")) d->root().remove_child(p);
}

bool Worksheet::isProtected() const {
    d->ensure();
    return detail::child(d->root(), "sheetProtection").attribute("sheet").as_bool();
}

bool Worksheet::passwordMatches(const QString& password) const {
    d->ensure();
    const pugi::xml_node p = detail::child(d->root(), "sheetProtection");
    // A sheet without protection matches no password, not even an empty one.
    if (!p) return false;
    // Protection set without a password is matched only by an empty one.
    if (!p.attribute("hashValue")) return password.isEmpty();
    // Only the hash computed here can be checked, so a sheet protected with another algorithm
    // gives false even for the right password.
    if (std::string_view(p.attribute("algorithmName").value()) != "SHA-512") return false;
    const QByteArray salt = QByteArray::fromBase64(p.attribute("saltValue").value());
    // Salt and number of rounds come from the file rather than from the values protect() uses, so
    // sheets protected by other programs can be checked too.
    return protectionHash(password, salt, p.attribute("spinCount").as_int()) ==
           QString::fromUtf8(p.attribute("hashValue").value());
}

} // namespace vantor::xlsx
