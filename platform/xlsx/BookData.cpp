/*
 * Keeps an opened workbook as zip parts plus parsed XML and writes edits back into those parts.
 * fromPackage parses the content types, the workbook and its relationships at once, while the
 * styles and the shared strings are read on first use. Edits work on the documents in memory and
 * raise flags such as wbChanged, relsChanged and typesChanged. prepareSave turns what is flagged
 * into part text, so it has to run before the package is written out. Targets in relationships may
 * be relative to the part that owns them, so they pass through resolveTarget when read and
 * relativeTarget when added.
 */
#include "platform/xlsx/BookData.h"

#include "platform/xlsx/FormulaRefs.h"
#include "platform/xlsx/XmlUtil.h"

#include <string_view>
#include <unordered_set>
#include <algorithm>

namespace vantor::xlsx::detail {

namespace {
const std::string kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
const char* kSstType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml";

bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// The relationship id attribute of a <sheet> ("r:id" whatever the prefix).
pugi::xml_attribute relIdAttr(const pugi::xml_node& sheet) {
    for (pugi::xml_attribute a = sheet.first_attribute(); a; a = a.next_attribute())
        if (endsWith(a.name(), ":id")) return a;
    return {};
}

} // namespace

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels"; a part without a folder gives "_rels/"
// plus its name.
std::string relsPartOf(const std::string& part) {
    const size_t slash = part.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
    const std::string file = slash == std::string::npos ? part : part.substr(slash + 1);
    return dir + "_rels/" + file + ".rels";
}

// A leading slash means the target already counts from the package root, so only the slash goes,
// as part names here carry none. Otherwise the joined path is rebuilt segment by segment: empty
// and "." segments vanish, ".." drops the segment before it, and a ".." beyond the root is
// ignored.
std::string resolveTarget(const std::string& fromPart, const std::string& target) {
    if (!target.empty() && target[0] == '/') return target.substr(1);
    const size_t slash = fromPart.rfind('/');
    std::string path = (slash == std::string::npos ? std::string() : fromPart.substr(0, slash + 1)) + target;
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string seg = path.substr(start, end - start);
        if (seg == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!seg.empty() && seg != ".") {
            parts.push_back(seg);
        }
        start = end + 1;
    }
    std::string out;
    for (const std::string& p : parts)
        out += (out.empty() ? "" : "/") + p;
    return out;
}

// Gives a form that resolveTarget turns back into `toPart`. From "xl/workbook.xml",
// "xl/styles.xml" becomes "styles.xml"; a part outside that folder gets an absolute target such as
// "/docProps/app.xml" instead of a path with "..".
std::string relativeTarget(const std::string& fromPart, const std::string& toPart) {
    const size_t slash = fromPart.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : fromPart.substr(0, slash + 1);
    if (toPart.compare(0, dir.size(), dir) == 0) return toPart.substr(dir.size());
    return "/" + toPart;
}

std::unique_ptr<BookData> BookData::fromPackage(Package pkg) {
    auto d = std::make_unique<BookData>();
    d->pkg = std::move(pkg);
    parseXml(d->types, d->pkg.part("[Content_Types].xml"), "[Content_Types].xml");
    pugi::xml_document root;
    parseXml(root, d->pkg.part("_rels/.rels"), "_rels/.rels");
    d->wbPart = "xl/workbook.xml";
    // Only the end of the type is compared, because the strict and the transitional variants of
    // the format use different namespaces with the same last segment. Without a match the usual
    // "xl/workbook.xml" stands.
    for (pugi::xml_node r : root.document_element().children())
        if (endsWith(r.attribute("Type").value(), "/officeDocument"))
            d->wbPart = resolveTarget("", r.attribute("Target").value());
    d->wbRelsPart = relsPartOf(d->wbPart);
    parseXml(d->wb, d->pkg.part(d->wbPart), d->wbPart);
    parseXml(d->rels, d->pkg.part(d->wbRelsPart), d->wbRelsPart);
    std::map<std::string, std::string> targets;
    for (pugi::xml_node r : d->rels.document_element().children()) {
        const std::string type = r.attribute("Type").value();
        const std::string target = resolveTarget(d->wbPart, r.attribute("Target").value());
        targets[r.attribute("Id").value()] = target;
        if (endsWith(type, "/styles")) d->stylesPart = target;
        if (endsWith(type, "/sharedStrings")) d->sstPart = target;
    }
    const pugi::xml_node wbRoot = d->wb.document_element();
    d->date1904 = child(wbRoot, "workbookPr").attribute("date1904").as_bool();
    for (pugi::xml_node s : child(wbRoot, "sheets").children()) {
        if (localName(s) != "sheet") continue;
        auto data = std::make_unique<SheetData>();
        data->book = d.get();
        data->entry = s;
        data->part = targets[relIdAttr(s).value()];
        d->sheets.push_back(std::unique_ptr<Worksheet>(new Worksheet(std::move(data))));
        // The SheetData was moved into its Worksheet, so the way back can be set only now that the
        // Worksheet exists.
        d->sheets.back()->d->self = d->sheets.back().get();
    }
    if (d->sheets.empty()) throw XlsxError(QStringLiteral("The workbook has no sheets."));
    const int activeTab = child(child(wbRoot, "bookViews"), "workbookView").attribute("activeTab").as_int(0);
    // With three sheets an activeTab of 7 ends at index 2. A negative value becomes huge as size_t
    // and so picks the last sheet too. The check for an empty list above has to come first, as
    // size() - 1 would wrap around.
    d->active = d->sheets[std::clamp<size_t>(activeTab, 0, d->sheets.size() - 1)]->d.get();
    return d;
}

// Created on first use. A workbook without a style part gets the default one, together with the
// relationship and the content type that make it a valid part; these go in before the Styles
// object is built from the part's text.
Styles& BookData::stylesheet() {
    if (!styles) {
        if (stylesPart.empty()) {
            stylesPart = resolveTarget(wbPart, "styles.xml");
            pkg.set(stylesPart, Styles::defaultXml());
            addRelationship(rels, kRelNs + "styles", relativeTarget(wbPart, stylesPart));
            setOverride(stylesPart, "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml");
        }
        styles = std::make_unique<Styles>(pkg.part(stylesPart));
    }
    return *styles;
}

// sstXml and sstText grow in step, and a position in them is the index that cells store, so items
// are never reordered or merged here. The flag is set before the early return, so a workbook
// without the part is not looked up again.
void BookData::loadSharedStrings() {
    if (sstLoaded) return;
    sstLoaded = true;
    if (sstPart.empty() || !pkg.has(sstPart)) return;
    pugi::xml_document doc;
    parseXml(doc, pkg.part(sstPart), sstPart);
    for (pugi::xml_node si : doc.document_element().children()) {
        if (localName(si) != "si") continue;
        const int i = static_cast<int>(sstText.size());
        sstXml.push_back(printNode(si));
        sstText.push_back(richText(si));
        pugi::xml_node only = si.first_child();
        // Only an item made of a single <t> may be reused for plain text; reusing a rich one would
        // give the cell its formatting. emplace keeps the first index when a text occurs twice.
        if (only && !only.next_sibling() && localName(only) == "t") sstIndex.emplace(sstText.back(), i);
    }
}

// Returns the index of a plain item with this text, appending one when there is none. The existing
// items must be loaded first, or a new index would collide with a stored one.
int BookData::sharedString(const std::string& text) {
    loadSharedStrings();
    if (const auto it = sstIndex.find(text); it != sstIndex.end()) return it->second;
    const int i = static_cast<int>(sstText.size());
    std::string xml = "<si><t";
    const std::string enc = encodeCellText(text);
    // XML readers may drop blanks at the ends of the text unless xml:space says to keep them.
    if (!enc.empty() && (std::isspace(static_cast<unsigned char>(enc.front())) ||
                         std::isspace(static_cast<unsigned char>(enc.back()))))
        xml += " xml:space=\"preserve\"";
    xml += '>';
    appendEscaped(xml, enc);
    xml += "</t></si>";
    sstXml.push_back(std::move(xml));
    sstText.push_back(text);
    sstIndex.emplace(text, i);
    sstChanged = true;
    return i;
}

// An index out of range gives an empty text. The reference points into sstText, so it must not be
// kept across a sharedString call, which may append and move the strings.
const std::string& BookData::sharedText(int index) {
    loadSharedStrings();
    static const std::string none;
    return index >= 0 && index < static_cast<int>(sstText.size()) ? sstText[index] : none;
}

SheetData& BookData::data(Worksheet& s) const {
    return *s.d;
}

int BookData::indexOf(const SheetData* s) const {
    for (size_t i = 0; i < sheets.size(); ++i)
        if (sheets[i]->d.get() == s) return static_cast<int>(i);
    return -1;
}

// With `create` false the result may be a null node, which pugixml lets callers iterate as empty.
// With `create` true the workbook counts as changed even if the node was already there.
pugi::xml_node BookData::definedNames(bool create) {
    if (!create) return child(wb.document_element(), "definedNames");
    wbChanged = true;
    return childInOrder(wb.document_element(), "definedNames", kWorkbookOrder);
}

// Takes the lowest free id: with rId1 and rId3 in use the new one is rId2. Only the workbook's own
// relationships are flagged for saving; for another document the caller has to store the part
// itself.
std::string BookData::addRelationship(pugi::xml_document& relsDoc, const std::string& type,
                                      const std::string& target) {
    pugi::xml_node root = relsDoc.document_element();
    std::set<std::string> used;
    for (pugi::xml_node r : root.children())
        used.insert(r.attribute("Id").value());
    int n = 1;
    while (used.count("rId" + std::to_string(n)))
        ++n;
    const std::string id = "rId" + std::to_string(n);
    pugi::xml_node r = root.append_child(qualified(root, "Relationship").c_str());
    r.append_attribute("Id") = id.c_str();
    r.append_attribute("Type") = type.c_str();
    r.append_attribute("Target") = target.c_str();
    if (&relsDoc == &rels) relsChanged = true;
    return id;
}

// Content types name parts with a leading slash, unlike the package, hence the prefix. An existing
// entry is updated in place, so a part does not get two.
void BookData::setOverride(const std::string& part, const std::string& contentType) {
    const std::string name = "/" + part;
    pugi::xml_node root = types.document_element();
    for (pugi::xml_node o : root.children())
        if (name == o.attribute("PartName").value()) {
            o.attribute("ContentType").set_value(contentType.c_str());
            typesChanged = true;
            return;
        }
    pugi::xml_node o = root.append_child(qualified(root, "Override").c_str());
    o.append_attribute("PartName") = name.c_str();
    o.append_attribute("ContentType") = contentType.c_str();
    typesChanged = true;
}

std::string BookData::overrideType(const std::string& part) {
    const std::string name = "/" + part;
    for (pugi::xml_node o : types.document_element().children())
        if (name == o.attribute("PartName").value()) return o.attribute("ContentType").value();
    return {};
}

void BookData::removeOverride(const std::string& part) {
    const std::string name = "/" + part;
    pugi::xml_node root = types.document_element();
    for (pugi::xml_node o : root.children())
        if (name == o.attribute("PartName").value()) {
            root.remove_child(o);
            typesChanged = true;
            return;
        }
}

// Tries numbers from 1 up until neither the package nor a sheet uses the name. The sheets are
// asked as well because a sheet's part name may be reserved before its text is in the package.
std::string BookData::freePartName(const std::string& folder, const std::string& stem,
                                   const std::string& ext) const {
    // The sheets' parts gathered once: a workbook of many sheets would otherwise compare every candidate name
    // with every sheet, for every sheet it adds.
    std::unordered_set<std::string_view> planned;
    planned.reserve(sheets.size());
    for (const auto& s : sheets)
        planned.insert(s->d->part);
    for (int n = 1;; ++n) {
        std::string name = folder + stem + std::to_string(n) + ext;
        if (!pkg.has(name) && !planned.contains(name)) return name;
    }
}

// localSheetId is a position, which `change` may shift. So each name is tied to its sheet's
// address first and gets that sheet's new position afterwards: if sheet 0 is removed, a name of
// sheet 2 ends with 1.
void BookData::keepLocalNames(const std::function<void()>& change) {
    std::vector<std::pair<pugi::xml_node, SheetData*>> owned;
    for (pugi::xml_node n : definedNames(false).children()) {
        if (!n.attribute("localSheetId")) continue;
        const int i = n.attribute("localSheetId").as_int();
        owned.emplace_back(n, i >= 0 && i < static_cast<int>(sheets.size()) ? sheets[i]->d.get() : nullptr);
    }
    change();
    for (auto& [node, sheet] : owned) {
        // The pointer is only compared, never followed, since `change` may have destroyed the
        // sheet. Names whose localSheetId was out of range hold nullptr, are not found either, and
        // are removed.
        const int i = indexOf(sheet);
        if (i < 0)
            node.parent().remove_child(node);
        else
            node.attribute("localSheetId").set_value(i);
        wbChanged = true;
    }
    // The element goes once its last name is gone, because the schema does not allow an empty
    // definedNames.
    pugi::xml_node dn = definedNames(false);
    if (dn && !dn.first_child()) wb.document_element().remove_child(dn);
}

void BookData::editFormulasNaming(const std::string& sheetName,
                                  const std::function<void(std::string&, SheetData&)>& edit) {
    for (const auto& s : sheets) {
        SheetData& sd = *s->d;
        // an untouched sheet that never spells the name holds no formula naming it
        if (!sd.loaded && sd.name() != sheetName &&
            sd.book->pkg.part(sd.part).find(sheetName) == std::string::npos &&
            sd.book->pkg.part(sd.part).find(quoteSheetName(sheetName)) == std::string::npos)
            continue;
        bool any = false;
        sd.forEachFormula([&](std::string& f) {
            const std::string before = f;
            edit(f, sd);
            any = any || f != before;
        });
        // Comparing the text before and after keeps sheets whose formulas stayed the same from
        // being marked as changed.
        if (any) sd.contentChanged();
    }
}

// The calculation chain lists the cells with formulas, so after edits it could name cells that
// hold none. It is removed with its relationship and content type, and fullCalcOnLoad makes Excel
// compute everything on opening.
void BookData::dropCalcChain() {
    pugi::xml_node root = rels.document_element();
    for (pugi::xml_node r = root.first_child(); r;) {
        // Fetched before the removal below, which would leave `r` without a valid sibling.
        pugi::xml_node next = r.next_sibling();
        if (endsWith(r.attribute("Type").value(), "/calcChain")) {
            const std::string part = resolveTarget(wbPart, r.attribute("Target").value());
            pkg.remove(part);
            removeOverride(part);
            root.remove_child(r);
            relsChanged = true;
        }
        r = next;
    }
    pugi::xml_node calcPr = childInOrder(wb.document_element(), "calcPr", kWorkbookOrder);
    setAttr(calcPr, "fullCalcOnLoad", "1");
    wbChanged = true;
}

// Writes flagged changes into the package. The order matters: the earlier steps can still change
// the workbook, its relationships and the content types, so those three are printed last.
void BookData::prepareSave() {
    if (contentChanged) dropCalcChain();
    if (activeChanged) {
        pugi::xml_node views = childInOrder(wb.document_element(), "bookViews", kWorkbookOrder);
        pugi::xml_node view = childInOrder(views, "workbookView", {"workbookView"});
        const int tab = indexOf(active);
        setAttr(view, "activeTab", std::to_string(tab));
        // firstSheet is the leftmost tab shown; with firstSheet 4 and active tab 2 it becomes 2,
        // so that the active tab is in view.
        if (view.attribute("firstSheet").as_int() > tab) setAttr(view, "firstSheet", std::to_string(tab));
        wbChanged = true;
        for (const auto& s : sheets) {
            SheetData& sd = *s->d;
            const bool want = &sd == active;
            bool has = false;
            if (sd.loaded) {
                has = child(child(sd.root(), "sheetViews"), "sheetView").attribute("tabSelected").as_bool();
            } else {
                // Searching the raw text spares parsing a sheet that was never loaded; only sheets
                // whose selection has to change are opened below.
                const std::string& raw = pkg.part(sd.part);
                has = raw.find("tabSelected=\"1\"") != std::string::npos ||
                      raw.find("tabSelected=\"true\"") != std::string::npos;
            }
            if (want == has) continue;
            pugi::xml_node views2 = sd.node("sheetViews");
            pugi::xml_node v = childInOrder(views2, "sheetView", {"sheetView"});
            if (!v.attribute("workbookViewId")) v.append_attribute("workbookViewId") = 0;
            if (want)
                setAttr(v, "tabSelected", "1");
            else
                v.remove_attribute("tabSelected");
        }
    }
    // This follows the tab selection above, whose edits to the sheets have to be in their
    // serialized text.
    for (const auto& s : sheets)
        if (s->d->loaded && s->d->changed) pkg.set(s->d->part, s->d->serialize());
    if (styles && styles->changed()) pkg.set(stylesPart, styles->xml());
    if (sstChanged) {
        if (sstPart.empty()) {
            sstPart = resolveTarget(wbPart, "sharedStrings.xml");
            addRelationship(rels, kRelNs + "sharedStrings", relativeTarget(wbPart, sstPart));
            setOverride(sstPart, kSstType);
        }
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                          "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"";
        xml += std::to_string(sstXml.size()) + "\" uniqueCount=\"" + std::to_string(sstXml.size()) + "\">";
        for (const std::string& si : sstXml)
            xml += si;
        xml += "</sst>";
        pkg.set(sstPart, std::move(xml));
    }
    if (wbChanged) pkg.set(wbPart, printXml(wb));
    if (relsChanged) pkg.set(wbRelsPart, printXml(rels));
    if (typesChanged) pkg.set("[Content_Types].xml", printXml(types));
}

} // namespace vantor::xlsx::detail
