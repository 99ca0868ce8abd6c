/*
 * Wraps pugixml for reading and changing the XML parts of a workbook, and holds the text encoding
 * that cell contents need. A part comes in through parseXml, is searched and edited by local
 * element name so that a prefix such as "x:" makes no difference, and goes out again through
 * printXml. childInOrder builds on child, localName and qualified, and uses the order tables to
 * place a new element. Cell text has two separate layers: encodeCellText and decodeCellText deal
 * with the _xHHHH_ form, appendEscaped with XML markup.
 */
#include "platform/xlsx/XmlUtil.h"

#include "platform/xlsx/XlsxError.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace vantor::xlsx::detail {

// Local names, without a prefix, in schema order. childInOrder compares positions in this list, so
// moving a name here changes where new elements are inserted, and Excel can refuse a sheet whose
// elements are out of order.
const std::initializer_list<const char*> kWorksheetOrder = {"sheetPr",
                                                            "dimension",
                                                            "sheetViews",
                                                            "sheetFormatPr",
                                                            "cols",
                                                            "sheetData",
                                                            "sheetCalcPr",
                                                            "sheetProtection",
                                                            "protectedRanges",
                                                            "scenarios",
                                                            "autoFilter",
                                                            "sortState",
                                                            "dataConsolidate",
                                                            "customSheetViews",
                                                            "mergeCells",
                                                            "phoneticPr",
                                                            "conditionalFormatting",
                                                            "dataValidations",
                                                            "hyperlinks",
                                                            "printOptions",
                                                            "pageMargins",
                                                            "pageSetup",
                                                            "headerFooter",
                                                            "rowBreaks",
                                                            "colBreaks",
                                                            "customProperties",
                                                            "cellWatches",
                                                            "ignoredErrors",
                                                            "smartTags",
                                                            "drawing",
                                                            "legacyDrawing",
                                                            "legacyDrawingHF",
                                                            "drawingHF",
                                                            "picture",
                                                            "oleObjects",
                                                            "controls",
                                                            "webPublishItems",
                                                            "tableParts",
                                                            "extLst"};

// Used like kWorksheetOrder: a new "definedNames", for example, goes after "sheets" and before an
// existing "calcPr".
const std::initializer_list<const char*> kWorkbookOrder = {"fileVersion",    "fileSharing",
                                                           "workbookPr",     "workbookProtection",
                                                           "bookViews",      "sheets",
                                                           "functionGroups", "externalReferences",
                                                           "definedNames",   "calcPr",
                                                           "oleSize",        "customWorkbookViews",
                                                           "pivotCaches",    "smartTagPr",
                                                           "smartTagTypes",  "webPublishing",
                                                           "fileRecoveryPr", "webPublishObjects",
                                                           "extLst"};

const std::initializer_list<const char*> kStylesOrder = {"numFmts",      "fonts",   "fills",      "borders",
                                                         "cellStyleXfs", "cellXfs", "cellStyles", "dxfs",
                                                         "tableStyles",  "colors",  "extLst"};

void parseXml(pugi::xml_document& doc, const std::string& data, const std::string& partName) {
    // parse_default alone drops text that is only white space, so a cell text of one blank would
    // be lost; parse_ws_pcdata_single keeps it where it is the element's only content.
    // parse_declaration keeps the <?xml ...?> line as a node, which printXml looks for.
    const auto r =
        doc.load_buffer(data.data(), data.size(),
                        pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_declaration);
    if (!r)
        throw XlsxError(QStringLiteral("The workbook's part %1 is damaged: %2.")
                            .arg(QString::fromStdString(partName), QString::fromUtf8(r.description())));
}

namespace {
// pugixml hands over its output in pieces, so write must append and not assign.
struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};
} // namespace

std::string printXml(const pugi::xml_document& doc) {
    StringWriter w;
    // A declaration that was parsed is the document's first node and is saved with it. Otherwise a
    // standard one is put in front by hand, and format_no_declaration stops pugixml from adding a
    // second.
    const bool hasDecl = doc.first_child().type() == pugi::node_declaration;
    if (!hasDecl) w.out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
    doc.save(w, "", pugi::format_raw | (hasDecl ? 0 : pugi::format_no_declaration), pugi::encoding_utf8);
    if (hasDecl) {
        // pugixml writes the declaration without the line break Excel puts after it; keep Excel's shape.
        const size_t end = w.out.find("?>");
        if (end != std::string::npos && w.out.compare(end + 2, 2, "\r\n") != 0) w.out.insert(end + 2, "\r\n");
    }
    return w.out;
}

std::string printNode(const pugi::xml_node& node) {
    StringWriter w;
    node.print(w, "", pugi::format_raw, pugi::encoding_utf8);
    return w.out;
}

// The result is a view into the node's own name, so it must not outlive the document or a renaming
// of the node.
std::string_view localName(const pugi::xml_node& node) {
    std::string_view n = node.name();
    const size_t colon = n.find(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

// Takes over the prefix of the given element with its colon: "x:worksheet" and "row" give "x:row",
// while "worksheet" and "row" give "row".
std::string qualified(const pugi::xml_node& root, std::string_view local) {
    std::string_view n = root.name();
    const size_t colon = n.find(':');
    std::string out = colon == std::string_view::npos ? std::string() : std::string(n.substr(0, colon + 1));
    return out.append(local);
}

// The type is tested because processing instructions have names too and could match. The empty
// node returned for no match tests as false, and reading from it gives empty values.
pugi::xml_node child(const pugi::xml_node& parent, std::string_view local) {
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && localName(c) == local) return c;
    return {};
}

// An existing child is returned as it is, even if it stands out of order. Example: a worksheet
// holds "sheetData" and "pageMargins" and "mergeCells" is asked for; "sheetData" comes earlier in
// the list and is passed over, "pageMargins" comes later, so the new element goes before it.
pugi::xml_node childInOrder(pugi::xml_node parent, std::string_view local,
                            std::initializer_list<const char*> order) {
    if (pugi::xml_node found = child(parent, local)) return found;
    auto pos = std::find_if(order.begin(), order.end(), [&](const char* n) { return local == n; });
    const std::string name = qualified(parent, local);
    if (pos != order.end()) {
        // before the first existing child that comes later in the schema's order
        for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element) continue;
            // A child the list does not know gives end() and is passed over, so it never decides
            // the position.
            auto cpos =
                std::find_if(order.begin(), order.end(), [&](const char* n) { return localName(c) == n; });
            if (cpos != order.end() && cpos > pos) return parent.insert_child_before(name.c_str(), c);
        }
    }
    // Reached when no known later sibling exists, or when the name itself is not in the list.
    return parent.append_child(name.c_str());
}

void setAttr(pugi::xml_node node, const char* name, std::string_view value) {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) a = node.append_attribute(name);
    // set_value needs a null-terminated string, which a string_view does not promise, hence the
    // temporary copy; pugixml keeps its own copy.
    a.set_value(std::string(value).c_str());
}

// Appends to what `out` already holds. Quotes and line feeds need escaping only inside an
// attribute value; in element text they stay as they are.
void appendEscaped(std::string& out, std::string_view text, bool attribute) {
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            if (attribute)
                out += "&quot;";
            else
                out += c;
            break;
        // A parser turns a raw line feed in an attribute value into a blank; the character
        // reference survives.
        case '\n':
            if (attribute)
                out += "&#10;";
            else
                out += c;
            break;
        // Escaped in text as well, because XML parsers turn a raw carriage return into a line
        // feed.
        case '\r':
            out += "&#13;";
            break;
        default:
            out += c;
        }
    }
}

namespace {
// True when the seven characters from `i` are "_x", four hex digits of either case and "_". The
// length test comes first and keeps the later indexing inside the text.
bool isHexEscape(std::string_view s, size_t i) {
    if (i + 7 > s.size() || s[i] != '_' || s[i + 1] != 'x' || s[i + 6] != '_') return false;
    for (size_t k = i + 2; k < i + 6; ++k)
        if (!std::isxdigit(static_cast<unsigned char>(s[k]))) return false;
    return true;
}
} // namespace

// Tab, line feed and carriage return are legal in XML and pass through; other characters below
// 0x20 are encoded, so 0x0B becomes "_x000B_".
std::string encodeCellText(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
            // Seven characters and the terminating null fill the buffer exactly.
            char buf[8];
            std::snprintf(buf, sizeof buf, "_x%04X_", c);
            out += buf;
        } else if (c == '_' && isHexEscape(s, i)) {
            // Only the leading underscore is replaced and the rest follows unchanged: the literal
            // "_x000B_" is stored as "_x005F_x000B_", which decodeCellText turns back into
            // "_x000B_" and not into a control character.
            out += "_x005F_";
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string decodeCellText(std::string_view s) {
    if (s.find("_x") == std::string_view::npos) return std::string(s);
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (isHexEscape(s, i)) {
            // isHexEscape has already checked the four digits, so stoul cannot fail and the value
            // is at most 0xFFFF.
            const unsigned v = std::stoul(std::string(s.substr(i + 2, 4)), nullptr, 16);
            // The value is written as UTF-8 in one, two or three bytes. Example: "_x00E9_" gives
            // 0xE9, which becomes 0xC3 0xA9.
            if (v < 0x80) {
                out += static_cast<char>(v);
            } else if (v < 0x800) {
                out += static_cast<char>(0xC0 | (v >> 6));
                out += static_cast<char>(0x80 | (v & 0x3F));
            } else {
                out += static_cast<char>(0xE0 | (v >> 12));
                out += static_cast<char>(0x80 | ((v >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (v & 0x3F));
            }
            // Together with the loop's own step this skips the seven characters of the escape. The
            // decoded character is not looked at again, which is what keeps a protected escape
            // literal.
            i += 6;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Looks at direct children only, so the text inside a phonetic run's element is never reached. A
// run without a <t> adds nothing.
std::string richText(const pugi::xml_node& item) {
    std::string out;
    for (pugi::xml_node n = item.first_child(); n; n = n.next_sibling()) {
        const std::string_view name = localName(n);
        if (name == "t")
            out += n.text().get();
        else if (name == "r")
            out += child(n, "t").text().get();
    }
    return decodeCellText(out);
}

} // namespace vantor::xlsx::detail
