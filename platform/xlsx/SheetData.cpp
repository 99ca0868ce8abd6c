/*
 * Reads one worksheet's XML into a map of rows and cells, edits it there and writes it back as
 * XML. Loading moves the cells out of the parsed document and leaves a marker in their place, so
 * everything else in the sheet stays in the document tree, and serializing puts freshly written
 * cells where the marker stands. Parsing waits for the first access through ensure(), and edits go
 * through touch() or contentChanged(), which load first and then set the changed flags. Styles of
 * cells that do not exist come from their row, then from a cached list of column spans, which must
 * be dropped whenever the spans change.
 */
#include "platform/xlsx/BookData.h"

#include "platform/xlsx/FormulaRefs.h"
#include "platform/xlsx/XmlUtil.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace vantor::xlsx::detail {

namespace {
// Stands in for the cells inside sheetData between load() and serialize(). It holds no character
// that XML escaping would alter, so it can be found again unchanged in the printed text.
constexpr const char* kCellsToken = "@@VANTOR-CELLS@@";

// Base 26 without a zero digit, hence the c - 1 in both steps. Letters come out last first and are
// reversed at the end: 28 gives 'B' (27 % 26 = 1), then c = 27 / 26 = 1 gives 'A', so "AB". The
// buffer holds four letters; a column of 0 gives an empty string.
std::string colName(int c) {
    char buf[4];
    int n = 0;
    for (; c > 0; c = (c - 1) / 26)
        buf[n++] = static_cast<char>('A' + (c - 1) % 26);
    return std::string(std::reverse_iterator(buf + n), std::reverse_iterator(buf));
}

// "B7" into row and column; false when it is no cell address.
bool parseAddress(std::string_view a, int& row, int& col) {
    // Letters must come first and digits after, with nothing left over, so "$B$7" and "B7:C9"
    // fail. row and col are overwritten even when the result is false.
    size_t i = 0;
    col = 0;
    while (i < a.size() && std::isalpha(static_cast<unsigned char>(a[i])))
        col = col * 26 + (std::toupper(static_cast<unsigned char>(a[i++])) - 'A' + 1);
    row = 0;
    while (i < a.size() && std::isdigit(static_cast<unsigned char>(a[i])))
        row = row * 10 + (a[i++] - '0');
    return i == a.size() && row > 0 && col > 0;
}

} // namespace

// Points into the row's own attribute list, so the pointer must not be used after setAttr() or
// removeAttr() has changed that list.
const std::string* Row::attr(const std::string& name) const {
    for (const auto& [k, v] : attrs)
        if (k == name) return &v;
    return nullptr;
}

// An existing attribute keeps its place in the list and a new one goes to the end, so the
// attributes are written back in the order they were read.
void Row::setAttr(const std::string& name, const std::string& value) {
    for (auto& [k, v] : attrs)
        if (k == name) {
            v = value;
            return;
        }
    attrs.emplace_back(name, value);
}

void Row::removeAttr(const std::string& name) {
    std::erase_if(attrs, [&](const auto& p) { return p.first == name; });
}

// Const because reading a sheet may be what triggers its parsing; the cast lets the first reader
// fill the object. Later calls cost only the flag test.
void SheetData::ensure() const {
    if (!loaded) const_cast<SheetData*>(this)->load();
}

void SheetData::load() {
    parseXml(doc, book->pkg.part(part), part);
    // Checked before any row is stored: a sheet without cells throws with rows still empty and
    // loaded still false, so the next access tries again.
    pugi::xml_node sd = child(root(), "sheetData");
    if (localName(root()) != "worksheet" || !sd)
        throw XlsxError(QStringLiteral("The sheet %1 holds no cells (a chart sheet?).")
                            .arg(QString::fromStdString(name())));
    struct Master {
        std::string formula;
        int row, col;
    };
    // Formulas that define a shared group, by group id, with the cell they were written for. The
    // cells that only refer to a group are gathered apart and resolved after the walk, when every
    // master is known.
    std::map<std::string, Master> masters;
    std::vector<std::tuple<int, int, std::string>> sharedUsers;
    int lastRow = 0;
    for (pugi::xml_node rn = sd.first_child(); rn; rn = rn.next_sibling()) {
        if (localName(rn) != "row") continue;
        // The row number is optional in the file: a row without one follows the previous row, so
        // an unnumbered row after row 5 is row 6. Cells without an address count on from lastCol
        // in the same way.
        const int r = rn.attribute("r") ? rn.attribute("r").as_int() : lastRow + 1;
        lastRow = r;
        Row& row = rows[r];
        for (pugi::xml_attribute a = rn.first_attribute(); a; a = a.next_attribute()) {
            const std::string_view n = a.name();
            // The number is the map key and is written from there. The spans hint is dropped
            // because it would no longer fit once cells are added or removed.
            if (n != "r" && n != "spans") row.attrs.emplace_back(a.name(), a.value());
        }
        int lastCol = 0;
        for (pugi::xml_node cn = rn.first_child(); cn; cn = cn.next_sibling()) {
            if (localName(cn) != "c") continue;
            int rr = r, cc = lastCol + 1;
            if (cn.attribute("r")) parseAddress(cn.attribute("r").value(), rr, cc);
            lastCol = cc;
            Cell& c = row.cells[cc];
            const std::string_view t = cn.attribute("t").value();
            for (pugi::xml_attribute a = cn.first_attribute(); a; a = a.next_attribute()) {
                const std::string_view n = a.name();
                if (n == "s")
                    c.style = a.as_int();
                else if (n != "r" && n != "t") {
                    // Attributes not modelled here are kept as ready-made, already escaped text,
                    // which serialize() appends as it stands. Escaping it again there would double
                    // the entities.
                    c.extra += ' ';
                    c.extra += a.name();
                    c.extra += "=\"";
                    appendEscaped(c.extra, a.value(), true);
                    c.extra += '"';
                }
            }
            const pugi::xml_node v = child(cn, "v");
            const pugi::xml_node f = child(cn, "f");
            if (f) {
                c.formula = f.text().get();
                const std::string_view ft = f.attribute("t").value();
                // Attributes of a shared formula are not kept: master and users are all written
                // back as plain formulas. Other kinds, such as array formulas, keep theirs in
                // fAttrs.
                if (ft == "shared") {
                    const std::string si = f.attribute("si").value();
                    if (!c.formula.empty())
                        masters[si] = {c.formula, r, cc};
                    else
                        sharedUsers.emplace_back(r, cc, si);
                } else {
                    for (pugi::xml_attribute a = f.first_attribute(); a; a = a.next_attribute()) {
                        c.fAttrs += ' ';
                        c.fAttrs += a.name();
                        c.fAttrs += "=\"";
                        appendEscaped(c.fAttrs, a.value(), true);
                        c.fAttrs += '"';
                    }
                }
            }
            // The type decides where the value lies: an index into the shared strings, an inline
            // string element, or the text of v. A cell with no value element keeps its default
            // kind unless it is inline.
            if (t == "s") {
                if (v) {
                    c.kind = Cell::Kind::Shared;
                    c.sst = v.text().as_int(-1);
                }
            } else if (t == "inlineStr") {
                c.kind = Cell::Kind::Inline;
                c.value = richText(child(cn, "is"));
            } else if (v) {
                c.value = v.text().get();
                c.kind = t == "str" ? Cell::Kind::Str
                         : t == "b" ? Cell::Kind::Bool
                         : t == "e" ? Cell::Kind::Error
                                    : Cell::Kind::Number;
            }
        }
    }
    // A shared formula is written once and reused down or across: each user gets its own text.
    for (const auto& [r, c, si] : sharedUsers) {
        const auto it = masters.find(si);
        // With no master the cell keeps its empty formula and whatever value was read for it.
        // Otherwise the offset is user minus master: a master in B2 used from B5 is shifted by 3
        // rows and 0 columns.
        if (it == masters.end()) continue;
        rows[r].cells[c].formula = shiftRelative(it->second.formula, r - it->second.row, c - it->second.col);
    }
    // From here the cells live only in rows; the tree keeps an empty sheetData with the marker as
    // its single text.
    sd.remove_children();
    sd.append_child(pugi::node_pcdata).set_value(kCellsToken);
    loaded = true;
}

void SheetData::touch() {
    ensure();
    changed = true;
}

// Sets the flag of the whole book as well as that of the sheet. writeMerges() and node() use
// touch() alone and leave the book's flag as it is.
void SheetData::contentChanged() {
    touch();
    book->contentChanged = true;
}

// The caller gets a node it can write to, so the sheet counts as changed even if nothing is then
// edited. Code that only reads uses child(root(), ...) instead, as columnStyle() and readMerges()
// do.
pugi::xml_node SheetData::node(std::string_view local) {
    touch();
    return childInOrder(root(), local, kWorksheetOrder);
}

// Expects a loaded sheet, since it does not call ensure() itself. Although const, it updates the
// dimension element in the document tree.
std::string SheetData::serialize() const {
    std::string cells;
    cells.reserve(rows.size() * 256);
    // Bounds of the cells actually written; 0 means none yet, which works because rows and columns
    // count from 1.
    int minR = 0, minC = 0, maxR = 0, maxC = 0;
    for (const auto& [r, row] : rows) {
        // Rows can be created just by being looked up for writing; one with neither cells nor
        // attributes says nothing and is left out. A row with attributes alone is written as an
        // empty element, so its height or style survives.
        if (row.cells.empty() && row.attrs.empty()) continue;
        cells += "<row r=\"";
        cells += std::to_string(r);
        cells += '"';
        for (const auto& [k, v] : row.attrs) {
            cells += ' ';
            cells += k;
            cells += "=\"";
            appendEscaped(cells, v, true);
            cells += '"';
        }
        if (row.cells.empty()) {
            cells += "/>";
            continue;
        }
        cells += '>';
        for (const auto& [c, cell] : row.cells) {
            // A cell without content, style or further attributes is left out and does not widen
            // the dimension. An empty cell with a style is written and does count.
            if (!cell.hasContent() && cell.style == 0 && cell.extra.empty()) continue;
            if (!minR || r < minR) minR = r;
            maxR = std::max(maxR, r);
            if (!minC || c < minC) minC = c;
            maxC = std::max(maxC, c);
            cells += "<c r=\"";
            cells += colName(c);
            cells += std::to_string(r);
            cells += '"';
            if (cell.style) {
                cells += " s=\"";
                cells += std::to_string(cell.style);
                cells += '"';
            }
            switch (cell.kind) {
            case Cell::Kind::Shared:
                cells += " t=\"s\"";
                break;
            case Cell::Kind::Inline:
                cells += " t=\"inlineStr\"";
                break;
            case Cell::Kind::Str:
                cells += " t=\"str\"";
                break;
            case Cell::Kind::Bool:
                cells += " t=\"b\"";
                break;
            case Cell::Kind::Error:
                cells += " t=\"e\"";
                break;
            // Numbers need no type attribute, as a cell without one is read as a number.
            default:
                break;
            }
            cells += cell.extra;
            if (!cell.hasContent()) {
                cells += "/>";
                continue;
            }
            cells += '>';
            if (!cell.formula.empty()) {
                cells += "<f";
                cells += cell.fAttrs;
                cells += '>';
                appendEscaped(cells, cell.formula);
                cells += "</f>";
            }
            // The value follows the formula, so a formula cell also carries its last result. A
            // Blank cell that gets this far has no result and is written without v.
            switch (cell.kind) {
            case Cell::Kind::Blank:
                break;
            case Cell::Kind::Shared:
                cells += "<v>";
                cells += std::to_string(cell.sst);
                cells += "</v>";
                break;
            case Cell::Kind::Inline: {
                const std::string enc = encodeCellText(cell.value);
                // Without xml:space="preserve" a reader may drop blanks at either end of the text.
                // Blanks inside it do not need the attribute.
                const bool keepBlanks =
                    !enc.empty() && (std::isspace(static_cast<unsigned char>(enc.front())) ||
                                     std::isspace(static_cast<unsigned char>(enc.back())));
                cells += keepBlanks ? "<is><t xml:space=\"preserve\">" : "<is><t>";
                appendEscaped(cells, enc);
                cells += "</t></is>";
                break;
            }
            default:
                cells += "<v>";
                appendEscaped(cells, cell.value);
                cells += "</v>";
            }
            cells += "</c>";
        }
        cells += "</row>";
    }
    if (pugi::xml_node dim = child(root(), "dimension")) {
        // An existing dimension element is brought in line with the written cells, or set to A1
        // when there are none; a missing one is not added.
        const std::string ref =
            maxR ? Range(minR, minC, maxR, maxC).address().toStdString() : std::string("A1");
        dim.attribute("ref") ? dim.attribute("ref").set_value(ref.c_str())
                             : dim.append_attribute("ref").set_value(ref.c_str());
    }
    std::string xml = printXml(doc);
    // The angle brackets make sure the marker is matched only as the whole text of an element.
    // They stay in place: the replacement starts one character in and is two shorter than the
    // search string. The marker must therefore be printed with no whitespace around it.
    const std::string token = std::string(">") + kCellsToken + "<";
    const size_t at = xml.find(token);
    if (at != std::string::npos) xml.replace(at + 1, token.size() - 2, cells);
    return xml;
}

// Never creates anything: null means that the row or the cell does not exist. Use cell() to get
// one that can be filled.
Cell* SheetData::find(int r, int c) {
    ensure();
    const auto rit = rows.find(r);
    if (rit == rows.end()) return nullptr;
    const auto cit = rit->second.cells.find(c);
    return cit == rit->second.cells.end() ? nullptr : &cit->second;
}

const Cell* SheetData::find(int r, int c) const {
    return const_cast<SheetData*>(this)->find(r, c);
}

// Spans are read from the tree once and then kept, so code that edits cols must reset columnStyles
// or old styles are returned. The first span containing the column wins; 0 is the default style.
// The sheet must already be loaded.
int SheetData::columnStyle(int c) const {
    if (!columnStyles) {
        columnStyles.emplace();
        for (pugi::xml_node col : child(root(), "cols").children())
            columnStyles->emplace_back(col.attribute("min").as_int(), col.attribute("max").as_int(),
                                       col.attribute("style").as_int());
    }
    for (const auto& [mn, mx, style] : *columnStyles)
        if (c >= mn && c <= mx) return style;
    return 0;
}

// A row's style counts only when its customFormat flag is set, and then it outranks the column's.
// With s="7" and the flag on row 4 and style 3 on column C, C4 starts with 7; without the flag,
// with 3.
int SheetData::baseStyle(int r, int c) const {
    const auto rit = rows.find(r);
    if (rit != rows.end()) {
        const std::string* cf = rit->second.attr("customFormat");
        const std::string* s = rit->second.attr("s");
        if (cf && s && (*cf == "1" || *cf == "true")) return std::atoi(s->c_str());
    }
    return columnStyle(c);
}

// Creates the row and cell if needed. A new cell takes the style it showed while absent, so
// filling it does not change its look. It does not mark the sheet as changed; that is left to the
// caller.
Cell& SheetData::cell(int r, int c) {
    ensure();
    Row& row = rows[r];
    auto it = row.cells.find(c);
    if (it != row.cells.end()) return it->second;
    Cell& cell = row.cells[c];
    cell.style = baseStyle(r, c);
    return cell;
}

// Returns span elements that together cover exactly first..last, in order, so that a caller can
// set attributes on them without touching neighbouring columns.
std::vector<pugi::xml_node> SheetData::columnSpans(int first, int last) {
    pugi::xml_node cols = node("cols");
    columnStyles.reset();
    std::vector<pugi::xml_node> out;
    // split spans that straddle first or last
    for (pugi::xml_node col = cols.first_child(); col; col = col.next_sibling()) {
        const int mn = col.attribute("min").as_int(), mx = col.attribute("max").as_int();
        // At most one cut per pass, since mx is out of date after it; the tail is the next sibling
        // and gets the second cut. For 4..6, a span 2-8 becomes 2-3 and 4-8, then 4-8 becomes 4-6
        // and 7-8.
        for (int cut : {first - 1, last}) {
            if (cut >= mn && cut < mx) {
                pugi::xml_node tail = cols.insert_copy_after(col, col);
                col.attribute("max").set_value(cut);
                tail.attribute("min").set_value(cut + 1);
                break;
            }
        }
    }
    // fill gaps in first..last, keep order by min
    int next = first;
    pugi::xml_node col = cols.first_child();
    const std::string colName = qualified(cols, "col");
    auto makeSpan = [&](int a, int b, pugi::xml_node before) {
        pugi::xml_node n =
            before ? cols.insert_child_before(colName.c_str(), before) : cols.append_child(colName.c_str());
        n.append_attribute("min") = a;
        n.append_attribute("max") = b;
        n.append_attribute("width") = 9.140625; // the default width of the default font
        return n;
    };
    for (; col && next <= last; col = col.next_sibling()) {
        const int mn = col.attribute("min").as_int(), mx = col.attribute("max").as_int();
        if (mx < next) continue;
        if (mn > last) break;
        if (mn > next) out.push_back(makeSpan(next, mn - 1, col));
        out.push_back(col);
        next = mx + 1;
    }
    // col is now either the first span beyond last or null, so the new span goes before that one
    // or at the end.
    if (next <= last) out.push_back(makeSpan(next, last, col));
    return out;
}

void SheetData::applyStyle(const Range& range, const std::function<int(int)>& derive) {
    contentChanged();
    // Most cells of a range share a few formats: derive each once.
    std::unordered_map<int, int> derived;
    // No style index is negative, so -1 cannot match on the first call. For styles 5, 5, 8, 5
    // derive runs twice: the second 5 is caught here, the last one in the map.
    int lastFrom = -1, lastTo = -1; // neighbouring cells mostly share one
    auto change = [&](int xf) {
        if (xf == lastFrom) return lastTo;
        const auto it = derived.find(xf);
        lastTo = it != derived.end() ? it->second : derived.emplace(xf, derive(xf)).first->second;
        lastFrom = xf;
        return lastTo;
    };
    if (range.wholeRows()) {
        for (int r = range.top; r <= range.bottom; ++r) {
            // The row's own style serves cells that do not exist yet; existing cells carry their
            // own style and have to be changed one by one.
            Row& row = rows[r];
            const std::string* s = row.attr("s");
            row.setAttr("s", std::to_string(change(s ? std::atoi(s->c_str()) : 0)));
            row.setAttr("customFormat", "1");
            for (auto& [c, cell] : row.cells)
                cell.style = change(cell.style);
        }
        return;
    }
    if (range.wholeColumns()) {
        for (pugi::xml_node span : columnSpans(range.left, range.right))
            setAttr(span, "style", std::to_string(change(span.attribute("style").as_int())));
        // columnSpans() dropped the cache before the new styles were set; dropping it again makes
        // sure that later reads see them.
        columnStyles.reset();
        for (auto& [r, row] : rows)
            for (auto it = row.cells.lower_bound(range.left);
                 it != row.cells.end() && it->first <= range.right; ++it)
                it->second.style = change(it->second.style);
        return;
    }
    ensure();
    // A row that does not exist takes its columns' styles: what the change makes of them is worked out once,
    // so clearing the borders of a long empty stretch touches nothing.
    // (worked out at the first absent row only: deriving a style adds it to the stylesheet).
    const int width = range.right - range.left + 1;
    std::vector<int> absentBase, absentStyled;
    bool absentUnchanged = true;
    for (int r = range.top; r <= range.bottom; ++r) {
        if (rows.find(r) == rows.end()) {
            if (absentBase.empty()) {
                absentBase.resize(width);
                absentStyled.resize(width);
                for (int i = 0; i < width; ++i) {
                    absentBase[i] = columnStyle(range.left + i);
                    absentStyled[i] = change(absentBase[i]);
                    absentUnchanged = absentUnchanged && absentStyled[i] == absentBase[i];
                }
            }
            if (absentUnchanged) continue;
            // Only cells whose style really changes are created. With column styles 0, 4, 0 and a
            // change that maps 0 to 9 and leaves 4 alone, the first and third cells are added and
            // the middle one is not.
            for (int i = 0; i < width; ++i)
                if (absentStyled[i] != absentBase[i]) cell(r, range.left + i).style = absentStyled[i];
            continue;
        }
        // An existing row: its cells in one walk; a missing cell takes the row's style or its column's.
        Row& row = rows.find(r)->second;
        const std::string* custom = row.attr("customFormat");
        const std::string* rowStyle = row.attr("s");
        // The same rule as in baseStyle(), worked out once per row instead of once per missing
        // cell.
        const bool styledRow = custom && rowStyle && (*custom == "1" || *custom == "true");
        const int rowBase = styledRow ? std::atoi(rowStyle->c_str()) : 0;
        auto it = row.cells.lower_bound(range.left);
        for (int c = range.left; c <= range.right; ++c) {
            if (it != row.cells.end() && it->first == c) {
                it->second.style = change(it->second.style);
                ++it;
                continue;
            }
            const int base = styledRow ? rowBase : columnStyle(c);
            const int styled = change(base);
            if (styled != base) row.cells[c].style = styled; // `it` stays on the next existing cell
        }
    }
}

// Hands each formula to edit by reference, to be changed in place. It sets no changed flag, so a
// caller that alters formulas must do that.
void SheetData::forEachFormula(const std::function<void(std::string&)>& edit) {
    ensure();
    // The index holds addresses, not cells. Code that gives a formula to a cell must add its
    // address or set the stale flag, or the cell is passed over here. Addresses whose cell or
    // formula has since gone do no harm: they are skipped below.
    if (formulaIndexStale) {
        formulaCells.clear();
        for (const auto& [r, row] : rows)
            for (const auto& [c, cell] : row.cells)
                if (!cell.formula.empty()) formulaCells.emplace(r, c);
        formulaIndexStale = false;
    }
    for (const auto& [r, c] : formulaCells)
        if (Cell* cell = find(r, c); cell && !cell->formula.empty()) edit(cell->formula);
}

std::vector<Range> SheetData::readMerges() const {
    ensure();
    std::vector<Range> out;
    for (pugi::xml_node m : child(root(), "mergeCells").children())
        if (localName(m) == "mergeCell")
            out.push_back(Range::parse(QString::fromUtf8(m.attribute("ref").value())));
    return out;
}

// Replaces the whole list. An empty one removes the element, as the format does not allow
// mergeCells without entries.
void SheetData::writeMerges(const std::vector<Range>& merges) {
    touch();
    pugi::xml_node mc = child(root(), "mergeCells");
    if (merges.empty()) {
        if (mc) root().remove_child(mc);
        return;
    }
    mc = node("mergeCells");
    mc.remove_children();
    const std::string name = qualified(mc, "mergeCell");
    for (const Range& m : merges)
        mc.append_child(name.c_str()).append_attribute("ref") = m.address().toStdString().c_str();
    // The count attribute is rewritten along with the entries, so the two always agree.
    setAttr(mc, "count", std::to_string(merges.size()));
}

} // namespace vantor::xlsx::detail
