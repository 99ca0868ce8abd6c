// Worksheet: inserting and deleting whole rows, and moving a block as a cut and paste does. All three move
// cells and then let everything that names a place on the sheet follow one map from old areas to new ones:
// formulas of every sheet, defined names (the print area and titles among them), merges, hyperlinks, data
// validations, conditional formats, the auto filter, array formula ranges and page breaks.
//
// Left in place: drawings and comments keep their anchors (the books' templates carry only a heading logo,
// above any row a writer inserts); validations and formats kept in the newer extension lists (x14) are not
// read.
#include "platform/xlsx/BookData.h"
#include "platform/xlsx/FormulaRefs.h"
#include "platform/xlsx/XmlUtil.h"

#include <algorithm>
#include <regex>

namespace vantor::xlsx {

using detail::Cell;
using detail::SheetData;

namespace {

// Where an area of the moving sheet lands; nullopt when its cells are gone (deleted, or overwritten by a
// paste), which a formula shows as #REF!.
using AreaMap = std::function<std::optional<Range>(const Range&)>;

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// The reference moved by the map; nullopt when it stays as written.
std::optional<std::string> remap(const FormulaRef& ref, const AreaMap& map) {
    // The smaller row and column go first, whatever order the formula used, because the maps below
    // compare top and bottom as an ordered pair.
    Range area;
    switch (ref.kind) {
    case FormulaRef::Cell:
        area = Range(ref.r1, ref.c1, ref.r1, ref.c1);
        break;
    case FormulaRef::Area:
        area = Range(std::min(ref.r1, ref.r2), std::min(ref.c1, ref.c2), std::max(ref.r1, ref.r2),
                     std::max(ref.c1, ref.c2));
        break;
    case FormulaRef::Rows:
        area = Range::rows(std::min(ref.r1, ref.r2), std::max(ref.r1, ref.r2));
        break;
    case FormulaRef::Columns:
        area = Range::columns(std::min(ref.c1, ref.c2), std::max(ref.c1, ref.c2));
        break;
    }
    const std::optional<Range> to = map(area);
    // The sheet prefix stays in front: Sheet2!B5 becomes Sheet2!#REF!.
    if (!to) return (ref.sheet.empty() ? std::string() : ref.sheet + '!') + "#REF!";
    // With nullopt, rewriteRefs copies the original characters, so a reference typed as "b5" is
    // not respelled for nothing.
    if (*to == area) return std::nullopt;
    // The copy carries the sheet and the "$" marks over. Unlike in shiftRelative, absolute parts
    // move too, because the cells themselves have moved and "$B$7" must still find its cell.
    FormulaRef m = ref;
    // The corners keep the order they were written in ("B9:B3" stays bottom first).
    const bool rowsDown = ref.r1 <= ref.r2, colsRight = ref.c1 <= ref.c2;
    // Take "B9:B3" moved down by 2: area covers rows 3 to 9 and to covers rows 5 to 11. rowsDown
    // is false, so r1 takes 11 and r2 takes 5, and the text becomes "B11:B5".
    m.r1 = rowsDown ? to->top : to->bottom;
    m.r2 = rowsDown ? to->bottom : to->top;
    m.c1 = colsRight ? to->left : to->right;
    m.c2 = colsRight ? to->right : to->left;
    // A Range has four sides, while a FormulaRef keeps 0 for the part it lacks.
    if (m.kind == FormulaRef::Rows) m.c1 = m.c2 = 0;
    if (m.kind == FormulaRef::Columns) m.r1 = m.r2 = 0;
    return m.text();
}

// Tells whether ref points at the moving sheet. Without a sheet name it belongs to the sheet that
// holds the formula, so with a null holder it does not match. Sheet names are compared without
// their quotes and without regard to case, as the spreadsheet program does.
bool names(const FormulaRef& ref, const SheetData* holder, const SheetData& moving) {
    if (ref.sheet.empty()) return holder == &moving;
    return qs(ref.sheetName()).compare(qs(moving.name()), Qt::CaseInsensitive) == 0;
}

// A formula's references to the moving sheet, moved. `holder` is the sheet whose formula it is (its
// references without a sheet name are its own), null for a workbook-wide name.
void follow(std::string& formula, const SheetData* holder, const SheetData& moving, const AreaMap& map) {
    formula = rewriteRefs(formula, [&](const FormulaRef& ref) -> std::optional<std::string> {
        if (!names(ref, holder, moving)) return std::nullopt;
        return remap(ref, map);
    });
}

// "A1:B3 D5" moved; the areas that are gone are left out.
std::string followSqref(const std::string& sqref, const AreaMap& map) {
    std::string out;
    size_t start = 0;
    while (start < sqref.size()) {
        size_t end = sqref.find(' ', start);
        if (end == std::string::npos) end = sqref.size();
        // Two spaces in a row give an empty piece, which must not reach the parser.
        if (end > start) {
            const Range area = Range::parse(qs(sqref.substr(start, end - start)));
            if (const std::optional<Range> to = map(area)) {
                if (!out.empty()) out += ' ';
                out += to->address().toStdString();
            }
        }
        start = end + 1;
    }
    // An empty result, from areas that are all gone or from an empty list, tells the callers to
    // drop the element that carried it.
    return out;
}

// An empty value removes the node itself, not just the attribute, so a loop that calls this has to
// fetch the next sibling beforehand.
void setOrRemove(pugi::xml_node n, const char* attr, const std::string& value) {
    if (value.empty())
        n.parent().remove_child(n);
    else
        detail::setAttr(n, attr, value);
}

// Everything of the moving sheet's own XML that names its cells.
void followSheetParts(SheetData& s, const AreaMap& map) {
    const pugi::xml_node root = s.root();
    if (pugi::xml_node links = detail::child(root, "hyperlinks")) {
        for (pugi::xml_node h = links.first_child(); h;) {
            const pugi::xml_node next = h.next_sibling();
            setOrRemove(h, "ref", followSqref(h.attribute("ref").value(), map));
            h = next;
        }
        // The file format allows no empty list here, so the list goes with its last link.
        if (!links.first_child()) s.root().remove_child(links);
    }
    // Serves both kinds of ruled areas, which share an sqref and formulas below it. The items are
    // gathered before any is changed, because removing a node during a walk over its siblings
    // would cut the walk off.
    auto ruled = [&](const char* listName, const char* itemName) {
        // data validations sit in one list; conditional formats are siblings of their own
        std::vector<pugi::xml_node> items;
        if (pugi::xml_node list = detail::child(root, listName)) {
            for (pugi::xml_node n : list.children())
                if (detail::localName(n) == itemName) items.push_back(n);
        } else {
            for (pugi::xml_node n : root.children())
                if (detail::localName(n) == itemName) items.push_back(n);
        }
        for (pugi::xml_node n : items) {
            const std::string sqref = followSqref(n.attribute("sqref").value(), map);
            if (sqref.empty()) {
                n.parent().remove_child(n);
                continue;
            }
            detail::setAttr(n, "sqref", sqref);
            // <formula1>, <formula2> of a validation; <cfRule><formula> of a format
            auto formulas = [&](pugi::xml_node parent) {
                // s is passed as both holder and moving sheet: a reference without a sheet name in
                // these formulas means this very sheet.
                for (pugi::xml_node g : parent.children()) {
                    if (!detail::localName(g).starts_with("formula")) continue;
                    std::string t = g.text().get();
                    follow(t, &s, s, map);
                    g.text().set(t.c_str());
                }
            };
            formulas(n);
            for (pugi::xml_node rule : n.children())
                if (detail::localName(rule) == "cfRule") formulas(rule);
        }
        // The stored count has to agree with the items that are left, so it is taken afresh; a
        // list without items is removed.
        if (pugi::xml_node list = detail::child(root, listName)) {
            int count = 0;
            for (pugi::xml_node n : list.children())
                count += detail::localName(n) == itemName;
            if (count == 0)
                s.root().remove_child(list);
            else
                detail::setAttr(list, "count", std::to_string(count));
        }
    };
    ruled("dataValidations", "dataValidation");
    // An XML name cannot start with a hyphen, so "-" finds no list. The items are then taken from
    // the root itself, and the count step is skipped.
    ruled("-", "conditionalFormatting");
    if (pugi::xml_node filter = detail::child(root, "autoFilter")) {
        // A filter has one area only, so when that is gone the whole filter goes.
        if (const auto to = map(Range::parse(qs(filter.attribute("ref").value()))))
            detail::setAttr(filter, "ref", to->address().toStdString());
        else
            s.root().remove_child(filter);
    }
    // A page break after row `id`: it stays with the row below it.
    if (pugi::xml_node breaks = detail::child(root, "rowBreaks")) {
        for (pugi::xml_node b = breaks.first_child(); b;) {
            const pugi::xml_node next = b.next_sibling();
            const int id = b.attribute("id").as_int();
            // The map is asked about the row below the break. With id 10 and three rows inserted
            // at row 5, row 11 lands on row 14 and the id becomes 13. A break after the last row
            // has no row below it and counts as gone.
            const auto to = id < kMaxRow ? map(Range::rows(id + 1, id + 1)) : std::nullopt;
            // A row that has become row 1 has nothing above it to be separated from, so its break
            // is dropped like that of a deleted row.
            if (to && to->top > 1)
                detail::setAttr(b, "id", std::to_string(to->top - 1));
            else
                breaks.remove_child(b);
            b = next;
        }
        // Both counts are taken again after the removals; the second covers only breaks whose
        // "man" attribute is set.
        int count = 0, manual = 0;
        for (pugi::xml_node b : breaks.children()) {
            ++count;
            manual += b.attribute("man").as_bool();
        }
        if (count == 0) {
            s.root().remove_child(breaks);
        } else {
            detail::setAttr(breaks, "count", std::to_string(count));
            detail::setAttr(breaks, "manualBreakCount", std::to_string(manual));
        }
    }
    // Array formulas carry the range they fill.
    static const std::regex refAttr(R"re( ref="([^"]*)")re");
    // The cells already stand at their new rows and columns, while the range in fAttrs is still
    // the old one and needs the map. The leading space in the pattern keeps it from matching the
    // tail of a longer attribute name.
    for (auto& [r, row] : s.rows)
        for (auto& [c, cell] : row.cells) {
            std::smatch m;
            if (cell.fAttrs.empty() || !std::regex_search(cell.fAttrs, m, refAttr)) continue;
            const auto to = map(Range::parse(qs(m[1].str())));
            // When the range is gone, the formula shrinks to the one cell that carries it, at the
            // address that cell has now.
            const std::string ref = to ? to->address().toStdString() : CellRef{r, c}.address().toStdString();
            // The match points into fAttrs itself, so the new text is put together in full before
            // it replaces the old.
            cell.fAttrs = m.prefix().str() + " ref=\"" + ref + "\"" + m.suffix().str();
        }
}

// Hyperlinks of any sheet that lead to a place on the moving sheet.
void followLinkLocations(detail::BookData& book, const SheetData& moving, const AreaMap& map) {
    for (const auto& sheet : book.sheets) {
        SheetData& sd = book.data(*sheet);
        // A sheet that is not loaded is first searched as raw text. Without a location attribute
        // it is passed over, which spares parsing it.
        if (!sd.loaded && book.pkg.part(sd.part).find("location=") == std::string::npos) continue;
        sd.ensure();
        // A sheet without hyperlinks gives a null node, which has no children in pugixml, so the
        // loop does not run.
        pugi::xml_node links = detail::child(sd.root(), "hyperlinks");
        for (pugi::xml_node h : links.children()) {
            pugi::xml_attribute loc = h.attribute("location");
            if (!loc) continue;
            std::string t = loc.value();
            const std::string before = t;
            follow(t, &sd, moving, map);
            // Only a real change marks the sheet as touched.
            if (t != before) {
                loc.set_value(t.c_str());
                sd.touch();
            }
        }
    }
}

// Everything outside the moved cells themselves follows the map.
void followEverywhere(SheetData& s, const AreaMap& map) {
    // The callers have placed the cells before they come here. The map translates old areas into
    // new ones, so each stored area must pass through it once; a second pass would shift it again.
    s.formulaIndexStale = true; // the cells have moved
    std::vector<Range> merges;
    // The list is rebuilt from the merges that survive. One that shrinks to a single cell is
    // dropped: A1:A2 would become A1:A1 when row 2 is deleted.
    for (const Range& m : s.readMerges())
        if (const auto to = map(m); to && (to->top != to->bottom || to->left != to->right))
            merges.push_back(*to);
    s.writeMerges(merges);
    // The holder comes with each formula because it decides whose cells a reference without a
    // sheet name means.
    s.book->editFormulasNaming(s.name(),
                               [&](std::string& f, SheetData& holder) { follow(f, &holder, s, map); });
    if (pugi::xml_node dn = s.book->definedNames(false)) {
        for (pugi::xml_node n : dn.children()) {
            // localSheetId is a zero-based position among the sheets. A name without one gets -1
            // and therefore a null holder, so only its references that spell out the sheet are
            // followed.
            const int local = n.attribute("localSheetId").as_int(-1);
            const SheetData* holder = local >= 0 && local < static_cast<int>(s.book->sheets.size())
                                          ? &s.book->data(*s.book->sheets[local])
                                          : nullptr;
            std::string t = n.text().get();
            const std::string before = t;
            follow(t, holder, s, map);
            if (t == before) continue;
            n.text().set(t.c_str());
            s.book->wbChanged = true;
        }
    }
    followSheetParts(s, map);
    followLinkLocations(*s.book, s, map);
    s.formulaIndexStale = true;
    s.contentChanged();
}

// A table keeps its range in a part of its own, which followEverywhere does not update; moving
// cells under it would leave that range pointing at the wrong rows. It reads the sheet's XML, so
// the callers load the sheet with ensure() first.
void refuseTables(const SheetData& s) {
    if (detail::child(detail::child(s.root(), "tableParts"), "tablePart"))
        throw XlsxError(QStringLiteral("The sheet %1 holds tables: rows cannot be inserted, deleted or moved "
                                       "in it.")
                            .arg(qs(s.name())));
}

// A count of 0 passes, and both callers return early on it. what is the first word of the message,
// such as "Inserting".
void checkRows(int row, int count, const char* what) {
    if (row < 1 || row > kMaxRow)
        throw XlsxError(QStringLiteral("Row %1 is outside the sheet (rows 1 to %2).").arg(row).arg(kMaxRow));
    if (count < 0)
        throw XlsxError(QStringLiteral("%1 a negative number of rows (%2) is not possible.")
                            .arg(QString::fromLatin1(what))
                            .arg(count));
}

bool rowHasData(const detail::Row& row) {
    return std::any_of(row.cells.begin(), row.cells.end(),
                       [](const auto& c) { return c.second.hasContent(); });
}

} // namespace

void Worksheet::insertRows(int row, int count) {
    // The checks all come before the first change to the rows, so a refused insert leaves them as
    // they were.
    checkRows(row, count, "Inserting");
    SheetData& s = *d;
    s.ensure();
    if (count == 0) return;
    refuseTables(s);
    // Row kMaxRow itself has room for one row, since kMaxRow - row + 1 is 1 there.
    if (count > kMaxRow - row + 1)
        throw XlsxError(QStringLiteral("%1 rows do not fit below row %2.").arg(count).arg(row));
    // The check above makes keep at least row - 1, so the rows tested next all lie at or below the
    // insertion point and would indeed be pushed off.
    const int keep = kMaxRow - count; // the last row that stays on the sheet
    for (auto it = s.rows.upper_bound(keep); it != s.rows.end(); ++it)
        if (rowHasData(it->second))
            throw XlsxError(QStringLiteral("Inserting %1 rows would push the data of row %2 off the sheet.")
                                .arg(count)
                                .arg(it->first));
    // The new rows take the formats of the row above, values none, as the spreadsheet program's Insert does.
    std::optional<detail::Row> above;
    // Copied now, because the loop below moves the rows out of the map. Only style and height
    // attributes are taken, so a hidden row above does not hide the new ones. Before row 1 there
    // is nothing to copy.
    if (const auto it = s.rows.find(row - 1); it != s.rows.end()) {
        above.emplace();
        for (const auto& [k, v] : it->second.attrs)
            if (k == "s" || k == "customFormat" || k == "ht" || k == "customHeight")
                above->attrs.emplace_back(k, v);
        for (const auto& [c, cell] : it->second.cells)
            if (cell.style) above->cells[c].style = cell.style;
    }
    std::map<int, detail::Row> moved;
    // Rows come in ascending order, so the hint at the end is right each time. Rows past keep
    // match neither branch and are dropped; the check above found no data in them.
    for (auto& [r, rw] : s.rows) {
        if (r < row)
            moved.emplace_hint(moved.end(), r, std::move(rw));
        else if (r <= keep)
            moved.emplace_hint(moved.end(), r + count, std::move(rw));
    }
    // The keys from row to row + count - 1 are free by now. Without a format to copy, no rows are
    // stored for the gap.
    if (above && (!above->cells.empty() || !above->attrs.empty()))
        for (int r = row; r < row + count; ++r)
            moved.emplace(r, *above);
    s.rows = std::move(moved);
    followEverywhere(s, [row, count](const Range& a) -> std::optional<Range> {
        // Whole columns have no row to shift. Otherwise each edge at or below the insertion point
        // moves: with 2 rows inserted at row 5, A5:A6 becomes A7:A8 and A3:A7 grows to A3:A9,
        // while A1:A4 ends above the point and stays as it is.
        if (a.wholeColumns()) return a;
        Range to = a;
        if (to.top >= row) {
            // An area whose first row leaves the sheet is gone altogether.
            if (to.top > kMaxRow - count) return std::nullopt;
            to.top += count;
        }
        // An area that reaches past the last row after the shift is cut off there.
        if (to.bottom >= row) to.bottom = std::min(to.bottom + count, kMaxRow);
        return to;
    });
}

void Worksheet::deleteRows(int row, int count) {
    checkRows(row, count, "Deleting");
    SheetData& s = *d;
    s.ensure();
    if (count == 0) return;
    refuseTables(s);
    if (count > kMaxRow - row + 1)
        throw XlsxError(QStringLiteral("The sheet has no %1 rows from row %2 on.").arg(count).arg(row));
    const int top = row, bottom = row + count - 1;
    std::map<int, detail::Row> moved;
    // The deleted rows are simply not carried over. Filling a second map keeps the renumbered keys
    // from clashing with rows that have not been visited yet.
    for (auto& [r, rw] : s.rows) {
        if (r < top)
            moved.emplace_hint(moved.end(), r, std::move(rw));
        else if (r > bottom)
            moved.emplace_hint(moved.end(), r - count, std::move(rw));
    }
    s.rows = std::move(moved);
    followEverywhere(s, [top, bottom, count](const Range& a) -> std::optional<Range> {
        if (a.wholeColumns()) return a;
        // Only an area that lies wholly within the deleted rows is gone; others shrink or shift.
        if (a.top >= top && a.bottom <= bottom) return std::nullopt;
        Range to = a;
        // A deleted edge moves to the nearest surviving row of the area. With rows 5 to 7 deleted,
        // A3:A6 becomes A3:A4, A6:A10 becomes A5:A7 and A3:A10 becomes A3:A7. The test above has
        // ruled out that both edges were deleted, so top cannot end up below bottom.
        auto move = [&](int r, bool isEnd) {
            if (r > bottom) return r - count;
            if (r >= top) return isEnd ? top - 1 : top;
            return r;
        };
        to.top = move(a.top, false);
        to.bottom = move(a.bottom, true);
        return to;
    });
}

void Worksheet::moveRange(const Range& range, CellRef to) {
    SheetData& s = *d;
    s.ensure();
    const bool wholeRows = range.wholeRows(), wholeColumns = range.wholeColumns();
    // Whole columns ignore the row of the target, and whole rows its column, because such a block
    // already spans the sheet that way.
    const int dr = wholeColumns ? 0 : to.row - range.top;
    const int dc = wholeRows ? 0 : to.column - range.left;
    if (range.top + dr < 1 || range.bottom + dr > kMaxRow || range.left + dc < 1 ||
        range.right + dc > kMaxColumn)
        throw XlsxError(QStringLiteral("The cells %1 cannot move to %2: they would run off the sheet.")
                            .arg(range.address(), to.address()));
    if (dr == 0 && dc == 0) return;
    refuseTables(s);
    const Range dest(range.top + dr, range.left + dc, range.bottom + dr, range.right + dc);
    // A merge that touches the block or its destination has to lie wholly inside it; otherwise the
    // move would tear it apart.
    for (const Range& m : s.readMerges())
        for (const Range& area : {range, dest})
            if (m.intersects(area) && !area.contains(m))
                throw XlsxError(
                    QStringLiteral("The cells %1 cannot move to %2: the merged cells %3 lie across "
                                   "them.")
                        .arg(range.address(), dest.address(), m.address()));
    // Block and destination may overlap. A filled cell that belongs to the block is no obstacle,
    // as it leaves its place too.
    for (auto rit = s.rows.lower_bound(dest.top); rit != s.rows.end() && rit->first <= dest.bottom; ++rit)
        for (auto it = rit->second.cells.lower_bound(dest.left);
             it != rit->second.cells.end() && it->first <= dest.right; ++it)
            if (it->second.hasContent() && !range.contains(rit->first, it->first))
                throw XlsxError(
                    QStringLiteral("The cells %1 cannot move to %2: cell %3 there holds data.")
                        .arg(range.address(), dest.address(), CellRef{rit->first, it->first}.address()));
    // Take the block out, clear where it goes, put it down.
    std::vector<std::tuple<int, int, Cell>> cells;
    // Row attributes such as the height apply to the full width, so they travel only when whole
    // rows move.
    std::vector<std::pair<int, std::vector<std::pair<std::string, std::string>>>> rowAttrs;
    // The block is lifted out completely before anything is put down. Moving A1:A3 down by one row
    // would otherwise write A1 over A2 before A2 was read.
    for (auto rit = s.rows.lower_bound(range.top); rit != s.rows.end() && rit->first <= range.bottom; ++rit) {
        auto& rowCells = rit->second.cells;
        if (wholeRows) {
            rowAttrs.emplace_back(rit->first + dr, std::move(rit->second.attrs));
            // A moved-from vector has an unspecified value, so it is emptied explicitly.
            rit->second.attrs.clear();
        }
        for (auto it = rowCells.lower_bound(range.left); it != rowCells.end() && it->first <= range.right;) {
            cells.emplace_back(rit->first + dr, it->first + dc, std::move(it->second));
            it = rowCells.erase(it);
        }
    }
    // Cells with content have either been lifted out with the block or caused the refusal above,
    // so what is erased here holds none.
    for (auto rit = s.rows.lower_bound(dest.top); rit != s.rows.end() && rit->first <= dest.bottom; ++rit) {
        auto& rowCells = rit->second.cells;
        rowCells.erase(rowCells.lower_bound(dest.left), rowCells.upper_bound(dest.right));
        if (wholeRows) rit->second.attrs.clear();
    }
    // The index operator creates destination rows that are not stored yet.
    for (auto& [r, attrs] : rowAttrs)
        s.rows[r].attrs = std::move(attrs);
    for (auto& [r, c, cell] : cells)
        s.rows[r].cells[c] = std::move(cell);
    followEverywhere(s, [range, dest, dr, dc](const Range& a) -> std::optional<Range> {
        // The block is tested before the destination, which matters when they overlap. With A1:A3
        // moved down by one row, a reference to A2 lies in both and follows its cell to A3, while
        // A4 lies only in the destination and becomes #REF!. An area such as A1:A5, only partly
        // inside the block, keeps its place.
        if (range.contains(a)) return Range(a.top + dr, a.left + dc, a.bottom + dr, a.right + dc);
        if (dest.contains(a)) return std::nullopt;
        return a;
    });
}

} // namespace vantor::xlsx
