/*
 * Reads a workbook's style sheet, answers questions about its cell formats and derives new ones. A
 * format number is the position of an xf element in cellXfs, and the xf points by position into
 * the font, fill and border lists. The getters follow those positions; the with... methods edit a
 * copy of the xf through derive and return the number of an equal or new entry. For these four
 * lists an index maps an element's printed text to its position, and addUnique keeps it current.
 * Existing entries are not moved or removed, so numbers already held by cells stay valid.
 */
#include "platform/xlsx/Styles.h"

#include "platform/xlsx/XlsxError.h"
#include "platform/xlsx/XmlUtil.h"

#include <map>
#include <type_traits>

namespace vantor::xlsx::detail {

namespace {

// The number formats every spreadsheet program knows by number; the file names them without their text.
const std::map<int, const char*>& builtinFormats() {
    static const std::map<int, const char*> m = {{0, "General"},
                                                 {1, "0"},
                                                 {2, "0.00"},
                                                 {3, "#,##0"},
                                                 {4, "#,##0.00"},
                                                 {9, "0%"},
                                                 {10, "0.00%"},
                                                 {11, "0.00E+00"},
                                                 {12, "# ?/?"},
                                                 {13, "# ?\?/??"},
                                                 {14, "mm-dd-yy"},
                                                 {15, "d-mmm-yy"},
                                                 {16, "d-mmm"},
                                                 {17, "mmm-yy"},
                                                 {18, "h:mm AM/PM"},
                                                 {19, "h:mm:ss AM/PM"},
                                                 {20, "h:mm"},
                                                 {21, "h:mm:ss"},
                                                 {22, "m/d/yy h:mm"},
                                                 {37, "#,##0 ;(#,##0)"},
                                                 {38, "#,##0 ;[Red](#,##0)"},
                                                 {39, "#,##0.00;(#,##0.00)"},
                                                 {40, "#,##0.00;[Red](#,##0.00)"},
                                                 {45, "mm:ss"},
                                                 {46, "[h]:mm:ss"},
                                                 {47, "mmss.0"},
                                                 {48, "##0.0E+0"},
                                                 {49, "@"}};
    return m;
}

// Builtin numbers a writer may name by their text (the date ones vary by locale, so they are written out).
int builtinId(const QString& code) {
    static const std::map<QString, int> ids = {{QStringLiteral("General"), 0},  {QStringLiteral("0"), 1},
                                               {QStringLiteral("0.00"), 2},     {QStringLiteral("#,##0"), 3},
                                               {QStringLiteral("#,##0.00"), 4}, {QStringLiteral("0%"), 9},
                                               {QStringLiteral("0.00%"), 10},   {QStringLiteral("@"), 49}};
    // -1 sends numFmtId on to search or extend the file's own formats.
    const auto it = ids.find(code);
    return it == ids.end() ? -1 : it->second;
}

// Both diagonals share one "diagonal" element; the diagonalDown and diagonalUp attributes of the
// border tell which of them is drawn.
const char* sideName(Side s) {
    switch (s) {
    case Side::Left:
        return "left";
    case Side::Right:
        return "right";
    case Side::Top:
        return "top";
    case Side::Bottom:
        return "bottom";
    default:
        return "diagonal";
    }
}

// The schema fixes the sequence of child elements, so these lists go to childInOrder whenever a
// child may have to be added. "start" and "end" stand beside the names they replace.
const std::initializer_list<const char*> kBorderOrder = {"left",   "start",    "right",    "end",       "top",
                                                         "bottom", "diagonal", "vertical", "horizontal"};
const std::initializer_list<const char*> kXfOrder = {"alignment", "protection", "extLst"};
const std::initializer_list<const char*> kFontOrder = {"b",       "i",      "strike", "condense",  "extend",
                                                       "outline", "shadow", "u",      "vertAlign", "sz",
                                                       "color",   "name",   "family", "charset",   "scheme"};

// "RRGGBB" of a <color>'s rgb ("FFRRGGBB"); empty for an automatic, theme or indexed colour.
QString rgbOf(const pugi::xml_node& color) {
    // Takes the last six characters, so "FF1F4E79" gives "1F4E79" and a value without the alpha
    // part works as well. A missing attribute reads as an empty string and falls under the length
    // check.
    const std::string_view rgb = color.attribute("rgb").value();
    return rgb.size() >= 6 ? QString::fromUtf8(rgb.substr(rgb.size() - 6)).toUpper() : QString();
}

void setRgb(pugi::xml_node color, const QString& rgb) {
    // Clears theme, indexed and tint settings too, which would otherwise remain beside the new rgb
    // value.
    color.remove_attributes();
    color.append_attribute("rgb") = ("FF" + rgb.toStdString()).c_str();
}

bool flagOn(const pugi::xml_node& n) {
    // In this format a bare <b/> means on, hence the default of true; <b val="0"/> is off, and so
    // is a missing element.
    return n && n.attribute("val").as_bool(true);
}

int attrInt(const pugi::xml_node& n, const char* name) {
    return n.attribute(name).as_int(0);
}

} // namespace

std::string Styles::defaultXml() {
    // The smallest sheet the rest of the class can work on: format 0 exists and points to font 0,
    // fill 0 and border 0, which exist too. Each count must match the number of elements written
    // beside it.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
           "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
           "<fonts count=\"1\"><font><sz val=\"11\"/><color theme=\"1\"/><name val=\"Calibri\"/>"
           "<family val=\"2\"/><scheme val=\"minor\"/></font></fonts>"
           "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
           "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
           "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
           "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
           "borderId=\"0\"/></cellStyleXfs>"
           "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" "
           "xfId=\"0\"/></cellXfs>"
           "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
           "<dxfs count=\"0\"/><tableStyles count=\"0\" defaultTableStyle=\"TableStyleMedium2\" "
           "defaultPivotStyle=\"PivotStyleLight16\"/></styleSheet>";
}

Styles::Styles(const std::string& xml) {
    parseXml(doc_, xml, "xl/styles.xml");
    pugi::xml_node root = doc_.document_element();
    // May stay null, unlike the lists below: numFmtId creates the element when the first custom
    // format needs it, so a sheet without one gains no empty element.
    numFmts_ = child(root, "numFmts");
    fonts_ = childInOrder(root, "fonts", kStylesOrder);
    fills_ = childInOrder(root, "fills", kStylesOrder);
    if (!fills_.first_child()) { // the two fills every file starts with: none and the gray pattern
        for (const char* pattern : {"none", "gray125"})
            fills_.append_child(qualified(root, "fill").c_str())
                .append_child(qualified(root, "patternFill").c_str())
                .append_attribute("patternType") = pattern;
        setAttr(fills_, "count", "2");
    }
    borders_ = childInOrder(root, "borders", kStylesOrder);
    cellXfs_ = childInOrder(root, "cellXfs", kStylesOrder);
    if (!cellXfs_.first_child()) { // a style sheet without cell formats: the default one
        pugi::xml_node xf = cellXfs_.append_child(qualified(root, "xf").c_str());
        for (const char* a : {"numFmtId", "fontId", "fillId", "borderId", "xfId"})
            xf.append_attribute(a) = 0;
    }
    // Positions count elements only, as in xfNode and nth. For duplicates emplace keeps the first
    // position while i still advances, so if entries 1 and 4 print alike, both lead to 1 and entry
    // 5 is still numbered 5.
    auto indexList = [](pugi::xml_node list, std::unordered_map<std::string, int>& index) {
        int i = 0;
        for (pugi::xml_node n = list.first_child(); n; n = n.next_sibling())
            if (n.type() == pugi::node_element) index.emplace(printNode(n), i++);
    };
    indexList(fonts_, fontIndex_);
    indexList(fills_, fillIndex_);
    indexList(borders_, borderIndex_);
    indexList(cellXfs_, xfIndex_);
}

std::string Styles::xml() const {
    return printXml(doc_);
}

// A number past the end falls back to the first format, so a cell with a bad style number reads as
// default. The walk is linear from the start of the list.
pugi::xml_node Styles::xfNode(int xf) const {
    int i = 0;
    for (pugi::xml_node n = cellXfs_.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        if (i++ == xf) return n;
    }
    return cellXfs_.first_child();
}

namespace {
// Unlike xfNode this gives a null node when the index is out of range; pugixml reads children and
// attributes of a null node as empty, so the getters then return their defaults.
pugi::xml_node nth(pugi::xml_node list, int index) {
    int i = 0;
    for (pugi::xml_node n = list.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        if (i++ == index) return n;
    }
    return {};
}
} // namespace

QString Styles::numberFormat(int xf) const {
    const int id = attrInt(xfNode(xf), "numFmtId");
    // The file's own definitions come before the built-in table, so a file that redefines a
    // built-in number gets its own text. The default of -1 keeps an entry without an id from
    // matching format 0.
    if (numFmts_)
        for (pugi::xml_node n : numFmts_.children())
            if (n.attribute("numFmtId").as_int(-1) == id)
                return QString::fromUtf8(n.attribute("formatCode").value());
    const auto& b = builtinFormats();
    const auto it = b.find(id);
    return it == b.end() ? QStringLiteral("General") : QString::fromUtf8(it->second);
}

bool Styles::isDateFormat(int xf) const {
    const int id = attrInt(xfNode(xf), "numFmtId");
    // Decided by number because these built-ins need no text in the file: 14 to 22 are dates and
    // times, 45 to 47 minute and elapsed times.
    if ((id >= 14 && id <= 22) || (id >= 45 && id <= 47)) return true;
    // Custom formats are numbered from 164, the same limit from which numFmtId counts up.
    if (id < 164) return false;
    // A custom format is a date when it holds d, m or y outside quotes, brackets and escapes.
    const QString code = numberFormat(xf);
    bool quoted = false;
    // With dd/mm/yyyy the first d already answers true. In 0.00" dm" the letters lie inside quotes
    // and are passed over, so the result is false. A backslash, underscore or asterisk takes the
    // next character with it, which is why i moves one further.
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == u'\\' || c == u'_' || c == u'*')
            ++i;
        else if (c == u'[') {
            // Stops on the closing bracket, which the loop's own increment then steps over.
            // Without this the d in [Red] would turn a number format into a date. An unclosed
            // bracket ends the scan at the end of the text.
            while (i < code.size() && code[i] != u']')
                ++i;
        } else if (c == u'd' || c == u'D' || c == u'y' || c == u'Y' || c == u'm' || c == u'M')
            return true;
    }
    return false;
}

bool Styles::bold(int xf) const {
    const pugi::xml_node font = nth(fonts_, attrInt(xfNode(xf), "fontId"));
    const pugi::xml_node b = child(font, "b");
    return b && b.attribute("val").as_bool(true);
}

HAlign Styles::horizontalAlignment(int xf) const {
    // A missing alignment element or attribute gives an empty string, which matches none of the
    // names and ends as General.
    const std::string_view h = child(xfNode(xf), "alignment").attribute("horizontal").value();
    if (h == "left") return HAlign::Left;
    if (h == "center") return HAlign::Center;
    if (h == "right") return HAlign::Right;
    if (h == "fill") return HAlign::Fill;
    if (h == "justify") return HAlign::Justify;
    if (h == "centerContinuous") return HAlign::CenterAcrossSelection;
    if (h == "distributed") return HAlign::Distributed;
    return HAlign::General;
}

QString Styles::border(int xf, Side side) const {
    const pugi::xml_node b = nth(borders_, attrInt(xfNode(xf), "borderId"));
    // The style on the shared "diagonal" element counts only for a direction whose flag is set, so
    // the flag is checked before the style is read.
    if (side == Side::DiagonalDown && !b.attribute("diagonalDown").as_bool()) return {};
    if (side == Side::DiagonalUp && !b.attribute("diagonalUp").as_bool()) return {};
    const char* name = sideName(side);
    pugi::xml_node s = child(b, name);
    // Falls back to the start/end spelling only when the left or right element is absent;
    // withBorder replaces that spelling when it edits such a side.
    if (!s && side == Side::Left) s = child(b, "start");
    if (!s && side == Side::Right) s = child(b, "end");
    return QString::fromUtf8(s.attribute("style").value());
}

Font Styles::font(int xf) const {
    const pugi::xml_node f = nth(fonts_, attrInt(xfNode(xf), "fontId"));
    Font out;
    out.name = QString::fromUtf8(child(f, "name").attribute("val").value());
    // 11 is the size used when the font has none, the same as in defaultXml.
    out.size = child(f, "sz").attribute("val").as_double(11);
    out.color = rgbOf(child(f, "color"));
    out.bold = flagOn(child(f, "b"));
    out.italic = flagOn(child(f, "i"));
    const pugi::xml_node u = child(f, "u");
    // Any value but "none" counts as underlined, including a double line and an element without
    // "val"; the kind of line is not kept.
    out.underline = u && std::string_view(u.attribute("val").value()) != "none";
    return out;
}

QString Styles::fill(int xf) const {
    const pugi::xml_node p = child(nth(fills_, attrInt(xfNode(xf), "fillId")), "patternFill");
    // Only solid fills have a single colour to report; "none", "gray125" and the other patterns
    // give an empty string. For a solid fill the visible colour is fgColor, not bgColor.
    if (std::string_view(p.attribute("patternType").value()) != "solid") return {};
    return rgbOf(child(p, "fgColor"));
}

// The candidate must already be finished and appended at the end of the list. If an equal element
// is indexed, the candidate is removed again and the older position returned, so repeated edits do
// not make the list grow. Equality means identical printed text, so the same attributes in another
// order count as different.
int Styles::addUnique(pugi::xml_node list, pugi::xml_node candidate,
                      std::unordered_map<std::string, int>& index) {
    const std::string key = printNode(candidate);
    const auto it = index.find(key);
    if (it != index.end()) {
        list.remove_child(candidate);
        return it->second;
    }
    // Starting at -1 makes the last element's count its position: with three elements the
    // candidate is number 2, and count is written as 3.
    int id = -1; // the candidate is the list's last element
    for (pugi::xml_node n = list.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element) ++id;
    index.emplace(key, id);
    setAttr(list, "count", std::to_string(id + 1));
    changed_ = true;
    return id;
}

// The common path of the with... methods. The key must spell out everything the edit depends on,
// because a second call with the same xf and key returns the cached number without running the
// edit. The first letter of the key keeps the different kinds of edit apart.
template <class Edit> int Styles::derive(int xf, const std::string& key, Edit edit) {
    const std::string cacheKey = std::to_string(xf) + '|' + key;
    if (const auto it = derived_.find(cacheKey); it != derived_.end()) return it->second;
    // The edit works on a copy because other cells may use the same xf. An unknown number copies
    // the first format, as xfNode falls back to it.
    pugi::xml_node copy = cellXfs_.append_copy(xfNode(xf));
    if constexpr (std::is_same_v<decltype(edit(copy)), bool>) {
        // An edit that changes nothing (a border removed where there is none) keeps the format itself:
        // a cell left as it was must not become a new, equal format that has to be written out.
        if (!edit(copy)) {
            cellXfs_.remove_child(copy);
            derived_.emplace(cacheKey, xf);
            return xf;
        }
    } else {
        // Edits that return nothing still pass through addUnique, which may find that the result
        // equals an existing format and return its number.
        edit(copy);
    }
    const int id = addUnique(cellXfs_, copy, xfIndex_);
    derived_.emplace(cacheKey, id);
    return id;
}

int Styles::numFmtId(const QString& code) {
    const int builtin = builtinId(code);
    if (builtin >= 0) return builtin;
    const std::string text = code.toStdString();
    // Starts one below the first custom number, so the first format added to an empty list gets
    // 164. With 164 and 170 present the next is 171; gaps are not filled.
    int maxId = 163;
    if (numFmts_) {
        for (pugi::xml_node n : numFmts_.children()) {
            // Reuses the number of an equal text, so a format is not defined twice. The comparison
            // is exact, including case.
            if (text == n.attribute("formatCode").value()) return n.attribute("numFmtId").as_int();
            maxId = std::max(maxId, n.attribute("numFmtId").as_int());
        }
    } else {
        numFmts_ = childInOrder(doc_.document_element(), "numFmts", kStylesOrder);
    }
    pugi::xml_node n = numFmts_.append_child(qualified(numFmts_, "numFmt").c_str());
    n.append_attribute("numFmtId") = maxId + 1;
    n.append_attribute("formatCode") = text.c_str();
    int count = 0;
    for (pugi::xml_node c = numFmts_.first_child(); c; c = c.next_sibling())
        ++count;
    setAttr(numFmts_, "count", std::to_string(count));
    changed_ = true;
    return maxId + 1;
}

int Styles::withNumberFormat(int xf, const QString& code) {
    return derive(xf, "n" + code.toStdString(), [&](pugi::xml_node x) {
        // Nested inside the edit so that numFmtId, which may add a definition, runs only when
        // derive has no cached answer.
        setAttr(x, "numFmtId", std::to_string(numFmtId(code)));
        setAttr(x, "applyNumberFormat", "1");
    });
}

int Styles::withBold(int xf, bool bold) {
    return derive(xf, bold ? "b1" : "b0", [&](pugi::xml_node x) {
        // Copies the whole font, so name, size and colour carry over; if the result equals an
        // indexed font, addUnique drops the copy.
        pugi::xml_node font = fonts_.append_copy(nth(fonts_, attrInt(x, "fontId")));
        pugi::xml_node b = child(font, "b");
        // "b" is the first name in kFontOrder, so putting it in front keeps the order.
        if (bold && !b) font.prepend_child(qualified(font, "b").c_str());
        // Turns <b val="0"/> into a plain <b/>, which means on.
        if (bold && b) b.remove_attribute("val");
        if (!bold && b) font.remove_child(b);
        setAttr(x, "fontId", std::to_string(addUnique(fonts_, font, fontIndex_)));
        setAttr(x, "applyFont", "1");
    });
}

int Styles::withFont(int xf, const Font& font) {
    // Only the fields that are set enter the key: size 12 with bold on gives "Fs12", the
    // separator, then "b1". The separator marks where a text value ends, so a font name cannot run
    // into the part after it.
    std::string key = "F";
    auto part = [&](const char* tag, const std::optional<QString>& v) {
        if (v) key += std::string(tag) + v->toStdString() + '\x1f';
    };
    part("n", font.name);
    part("s", font.size ? std::optional<QString>(QString::number(*font.size, 'g', 10)) : std::nullopt);
    part("c", font.color);
    for (const auto& [tag, flag] : {std::pair{"b", font.bold}, {"i", font.italic}, {"u", font.underline}})
        if (flag) key += std::string(tag) + (*flag ? "1" : "0");
    return derive(xf, key, [&](pugi::xml_node x) {
        pugi::xml_node f = fonts_.append_copy(nth(fonts_, attrInt(x, "fontId")));
        // An unset flag leaves the font's own setting alone; false removes the element, which is
        // different from not asking.
        auto flag = [&](const char* tag, const std::optional<bool>& on) {
            if (!on) return;
            if (*on) {
                pugi::xml_node n = childInOrder(f, tag, kFontOrder);
                n.remove_attributes(); // "val" omitted means on (and single for an underline)
            } else if (pugi::xml_node n = child(f, tag)) {
                f.remove_child(n);
            }
        };
        flag("b", font.bold);
        flag("i", font.italic);
        flag("u", font.underline);
        // Formatted the same way as in the key, so sizes that share a key also write the same
        // text, such as "10.5".
        if (font.size)
            setAttr(childInOrder(f, "sz", kFontOrder), "val",
                    QString::number(*font.size, 'g', 10).toStdString());
        if (font.color) setRgb(childInOrder(f, "color", kFontOrder), *font.color);
        if (font.name) {
            setAttr(childInOrder(f, "name", kFontOrder), "val", font.name->toStdString());
            // A theme scheme would make the spreadsheet program show the theme's face instead of the name,
            // and the family and character set belong to the old face.
            for (const char* tag : {"scheme", "family", "charset"})
                if (pugi::xml_node n = child(f, tag)) f.remove_child(n);
        }
        // Runs after all the changes above, since addUnique compares the printed text of the
        // finished font.
        setAttr(x, "fontId", std::to_string(addUnique(fonts_, f, fontIndex_)));
        setAttr(x, "applyFont", "1");
    });
}

int Styles::withFill(int xf, const QString& color) {
    return derive(xf, "P" + color.toStdString(), [&](pugi::xml_node x) {
        // Removing a fill points back to entry 0, the "none" pattern in sheets that follow the
        // usual start of the list; no fill element is added.
        if (color.isEmpty()) {
            setAttr(x, "fillId", "0");
            x.remove_attribute("applyFill");
            return;
        }
        pugi::xml_node f = fills_.append_child(qualified(fills_, "fill").c_str());
        pugi::xml_node p = f.append_child(qualified(fills_, "patternFill").c_str());
        // A new fill is built instead of copying the old one, so nothing of an earlier pattern
        // remains.
        p.append_attribute("patternType") = "solid";
        setRgb(p.append_child(qualified(fills_, "fgColor").c_str()), color);
        p.append_child(qualified(fills_, "bgColor").c_str()).append_attribute("indexed") = 64;
        setAttr(x, "fillId", std::to_string(addUnique(fills_, f, fillIndex_)));
        setAttr(x, "applyFill", "1");
    });
}

int Styles::withHorizontalAlignment(int xf, HAlign align) {
    return derive(xf, "h" + std::to_string(static_cast<int>(align)), [&](pugi::xml_node x) {
        pugi::xml_node a = childInOrder(x, "alignment", kXfOrder);
        const char* value = nullptr;
        switch (align) {
        case HAlign::General:
            break;
        case HAlign::Left:
            value = "left";
            break;
        case HAlign::Center:
            value = "center";
            break;
        case HAlign::Right:
            value = "right";
            break;
        case HAlign::Fill:
            value = "fill";
            break;
        case HAlign::Justify:
            value = "justify";
            break;
        case HAlign::CenterAcrossSelection:
            value = "centerContinuous";
            break;
        case HAlign::Distributed:
            value = "distributed";
            break;
        }
        // General is the absence of the attribute, so it is removed and not written out.
        if (value)
            setAttr(a, "horizontal", value);
        else
            a.remove_attribute("horizontal");
        // Drops the element only when nothing else is left in it; wrap, vertical alignment or
        // indent keep it in place.
        if (!a.first_attribute() && !a.first_child()) x.remove_child(a);
        setAttr(x, "applyAlignment", "1");
    });
}

int Styles::withBorder(int xf, Side side, const QString& style) {
    const std::string st = style.toStdString();
    return derive(xf, "B" + std::to_string(static_cast<int>(side)) + st, [&](pugi::xml_node x) {
        // The old border is kept at hand for the comparison at the end. Working on a copy leaves
        // the other formats that point to it unchanged.
        const pugi::xml_node was = nth(borders_, attrInt(x, "borderId"));
        pugi::xml_node b = borders_.append_copy(was);
        if (side == Side::DiagonalDown || side == Side::DiagonalUp) {
            const char* flag = side == Side::DiagonalDown ? "diagonalDown" : "diagonalUp";
            const char* other = side == Side::DiagonalDown ? "diagonalUp" : "diagonalDown";
            if (st.empty())
                b.remove_attribute(flag);
            else
                setAttr(b, flag, "1");
            // Both directions share this element's style. Removing the down line while diagonalUp
            // is still set keeps the style for the up line; only when neither is left are style
            // and colour cleared. Setting one direction also restyles the other.
            pugi::xml_node d = childInOrder(b, "diagonal", kBorderOrder);
            if (!st.empty())
                setAttr(d, "style", st);
            else if (!b.attribute(other).as_bool()) {
                d.remove_attribute("style");
                d.remove_children();
            }
        } else {
            // Only left and right have a second spelling; for top and bottom the lookup uses "-",
            // which is no element name, so nothing is removed.
            const char* name = sideName(side);
            // the start/end spelling of newer files means left/right
            if (pugi::xml_node alt = child(b, side == Side::Left    ? "start"
                                              : side == Side::Right ? "end"
                                                                    : "-"))
                b.remove_child(alt);
            pugi::xml_node s = childInOrder(b, name, kBorderOrder);
            // The element itself stays, empty, in the form defaultXml uses for a side without a
            // line; its colour goes with the style.
            if (st.empty()) {
                s.remove_attribute("style");
                s.remove_children();
            } else {
                setAttr(s, "style", st);
                // A colour from the template is kept when only the line style changes.
                if (!child(s, "color"))
                    s.append_child(qualified(s, "color").c_str()).append_attribute("indexed") = 64;
            }
        }
        // Removing a line from a side that is already <left/> prints the same text. The copy is
        // then taken out and false makes derive return the original xf. Setting the style a side
        // already has ends here too, if the side has a colour.
        if (printNode(b) == printNode(was)) {
            borders_.remove_child(b);
            return false;
        }
        setAttr(x, "borderId", std::to_string(addUnique(borders_, b, borderIndex_)));
        setAttr(x, "applyBorder", "1");
        return true;
    });
}

} // namespace vantor::xlsx::detail
