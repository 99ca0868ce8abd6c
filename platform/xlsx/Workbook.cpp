// Workbook: opening, creating and saving, and the sheets' list (add, copy, move, rename, delete).
#include "platform/xlsx/BookData.h"
#include "platform/xlsx/FormulaRefs.h"
#include "platform/xlsx/XmlUtil.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace vantor::xlsx {

using detail::BookData;
using detail::SheetData;

namespace {

// A worksheet part is registered twice: as a relationship of the workbook with this type, and in
// [Content_Types].xml with the content type below. create(), addSheet() and copySheet() each write
// both, and deleteSheet() takes both away.
const char* kWorksheetType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
const char* kWorksheetContent = "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";
const char* kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char* kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// `selected` marks the sheet's tab as selected. create() passes true for its only sheet and
// addSheet() false, so that an added sheet is not selected together with the one already shown.
std::string emptySheetXml(bool selected) {
    return std::string(
               "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<worksheet xmlns=\"") +
           kMainNs + "\" xmlns:r=\"" + kRelNs + "\"><dimension ref=\"A1\"/><sheetViews><sheetView " +
           (selected ? "tabSelected=\"1\" " : "") +
           "workbookViewId=\"0\"/></sheetViews><sheetFormatPr defaultRowHeight=\"15\"/><sheetData/>"
           "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
           "footer=\"0.3\"/>"
           "</worksheet>";
}

// Matches by the tail ":id" because the prefix of the relationships namespace is the file's own
// choice ("r:id" in one, "rel:id" in another). "sheetId" has no colon and does not match.
pugi::xml_attribute relIdAttr(const pugi::xml_node& sheet) {
    for (pugi::xml_attribute a = sheet.first_attribute(); a; a = a.next_attribute()) {
        const std::string_view n = a.name();
        if (n.size() >= 3 && n.substr(n.size() - 3) == ":id") return a;
    }
    // With no match the null attribute reads as an empty string and ignores set_value.
    return {};
}

// Goes one above the highest id rather than by the number of sheets, as deletions leave gaps: ids
// 1 and 5 give 6. An entry just added without a value counts as 0, and one copied from another
// sheet repeats an id already there, so neither disturbs the result.
int nextSheetId(BookData& b) {
    int maxId = 0;
    for (pugi::xml_node s : b.sheetsNode().children())
        maxId = std::max(maxId, s.attribute("sheetId").as_int());
    return maxId + 1;
}

// The size is compared first, since the subtraction would wrap around for a `tail` longer than
// `s`.
bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// A copy of `part` under a free name in the same folder ("drawing1.xml" gives "drawing2.xml").
std::string copyName(const BookData& b, const std::string& part) {
    // Without a slash rfind gives npos, and npos + 1 is 0: the folder is then empty and the whole
    // text is the file name.
    const size_t slash = part.rfind('/');
    const std::string folder = part.substr(0, slash + 1);
    std::string file = part.substr(slash + 1);
    const size_t dot = file.rfind('.');
    const std::string ext = dot == std::string::npos ? std::string() : file.substr(dot);
    std::string stem = file.substr(0, dot);
    // All trailing digits go, so "drawing12.xml" is numbered from "drawing" and not from
    // "drawing12". The cast keeps isdigit defined for bytes above 127.
    while (!stem.empty() && std::isdigit(static_cast<unsigned char>(stem.back())))
        stem.pop_back();
    return b.freePartName(folder, stem, ext);
}

// Gives `to` its own copies of what `from`'s relationships point at that a sheet cannot share (drawings,
// comments, printer settings, charts); pictures and links are shared. Tables and pivot tables are not taken
// along (their names must be unique in a workbook); their relationship ids are returned.
std::vector<std::string> copyRelationships(BookData& b, const std::string& from, const std::string& to) {
    // Targets that stay shared keep their relative text, so `to` has to lie in the same folder as
    // `from` for them to resolve to the same parts.
    std::vector<std::string> dropped;
    const std::string relsFrom = detail::relsPartOf(from);
    if (!b.pkg.has(relsFrom)) return dropped;
    pugi::xml_document doc;
    detail::parseXml(doc, b.pkg.part(relsFrom), relsFrom);
    pugi::xml_node root = doc.document_element();
    for (pugi::xml_node r = root.first_child(); r;) {
        // The next sibling is taken before the body runs, because a dropped relationship is
        // removed from the tree and could not be stepped on from.
        pugi::xml_node next = r.next_sibling();
        const std::string type = r.attribute("Type").value();
        if (std::string_view(r.attribute("TargetMode").value()) == "External") {
            r = next;
            continue;
        }
        if (endsWith(type, "/table") || endsWith(type, "/pivotTable")) {
            dropped.push_back(r.attribute("Id").value());
            root.remove_child(r);
        } else if (endsWith(type, "/drawing") || endsWith(type, "/vmlDrawing") ||
                   endsWith(type, "/comments") || endsWith(type, "/printerSettings") ||
                   endsWith(type, "/chart") || endsWith(type, "/chartUserShapes")) {
            const std::string target = detail::resolveTarget(from, r.attribute("Target").value());
            if (b.pkg.has(target)) {
                const std::string copy = copyName(b, target);
                b.pkg.set(copy, b.pkg.part(target));
                if (const std::string ct = b.overrideType(target); !ct.empty()) b.setOverride(copy, ct);
                // A copied part may have relationships of its own, such as a drawing with its
                // charts, so the same work is done one level down. Ids dropped there are ignored:
                // the caller only asks about the sheet's own.
                copyRelationships(b, target, copy);
                std::string t = r.attribute("Target").value();
                // Only the file name changes and the path keeps its form:
                // "../drawings/drawing1.xml" with the copy "xl/drawings/drawing2.xml" becomes
                // "../drawings/drawing2.xml". A target without a slash is replaced whole.
                t = t.substr(0, t.rfind('/') + 1) + copy.substr(copy.rfind('/') + 1);
                r.attribute("Target").set_value(t.c_str());
            }
        }
        r = next;
    }
    b.pkg.set(detail::relsPartOf(to), detail::printXml(doc));
    return dropped;
}

// The formula text with references to sheet `from` naming sheet `to` instead.
std::string renameRefs(const std::string& f, const QString& from, const std::string& to) {
    // A sheet name in a reference is followed by "!", so most formulas are done here without being
    // parsed.
    if (f.find('!') == std::string::npos) return f; // names no sheet
    return rewriteRefs(f, [&](const FormulaRef& r) -> std::optional<std::string> {
        // A reference without a sheet name means the formula's own sheet and needs no change.
        // Names are compared without regard to case, as findSheet() does.
        if (r.sheet.empty() || QString::fromStdString(r.sheetName()).compare(from, Qt::CaseInsensitive) != 0)
            return std::nullopt;
        FormulaRef m = r;
        m.sheet = quoteSheetName(to);
        return m.text();
    });
}

} // namespace

// Defined here rather than in the header, where BookData is only declared: unique_ptr needs the
// complete type to destroy it.
Workbook::Workbook() = default;
// The book data stays at its address when a workbook moves, so references to worksheets hold; only
// its pointer back to the Workbook has to be set again. The workbook moved from is left without
// data.
Workbook::Workbook(Workbook&& o) noexcept : d(std::move(o.d)) {
    if (d) d->owner = this;
}
Workbook& Workbook::operator=(Workbook&& o) noexcept {
    d = std::move(o.d);
    if (d) d->owner = this;
    return *this;
}
Workbook::~Workbook() = default;

Workbook Workbook::open(const QString& path) {
    Workbook wb;
    wb.d = BookData::fromPackage(Package::read(path));
    // `wb` is a local object. If returning it moves it, the move constructor points `owner` at the
    // new place.
    wb.d->owner = &wb;
    return wb;
}

// Builds the smallest set of parts in memory and passes it through fromPackage(), the same way an
// opened file takes. The parts refer to each other by name and id, so a change in one has to be
// repeated in the others.
Workbook Workbook::create() {
    Package p;
    p.set("[Content_Types].xml",
          "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
          "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
          "<Default Extension=\"rels\" "
          "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
          "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
          "<Override PartName=\"/xl/workbook.xml\" "
          "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
          "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"" +
              std::string(kWorksheetContent) +
              "\"/>"
              "<Override PartName=\"/xl/styles.xml\" "
              "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/></"
              "Types>");
    p.set("_rels/.rels",
          "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
          "<Relationship Id=\"rId1\" "
          "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
          "Target=\"xl/workbook.xml\"/></Relationships>");
    // The sheet entry's r:id "rId1" is looked up in workbook.xml.rels below, which leads to
    // worksheets/sheet1.xml.
    p.set("xl/workbook.xml",
          std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<workbook xmlns=\"") +
              kMainNs + "\" xmlns:r=\"" + kRelNs +
              "\"><bookViews><workbookView activeTab=\"0\"/></bookViews><sheets>"
              "<sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets>"
              "<calcPr calcId=\"191029\"/></workbook>");
    p.set("xl/_rels/workbook.xml.rels",
          std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                      "<Relationship Id=\"rId1\" Type=\"") +
              kWorksheetType +
              "\" Target=\"worksheets/sheet1.xml\"/>"
              "<Relationship Id=\"rId2\" "
              "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
              "Target=\"styles.xml\"/></Relationships>");
    p.set("xl/styles.xml", detail::Styles::defaultXml());
    p.set("xl/worksheets/sheet1.xml", emptySheetXml(true));
    Workbook wb;
    wb.d = BookData::fromPackage(std::move(p));
    wb.d->owner = &wb;
    return wb;
}

void Workbook::save(const QString& path) {
    // The zip is made from the package's parts, so pending changes have to be brought into them
    // first.
    d->prepareSave();
    writeFileAtomically(path, d->pkg.toZip());
}

bool Workbook::hasMacros() const {
    for (const std::string& name : d->pkg.names())
        if (name.ends_with("vbaProject.bin")) return true;
    return false;
}

int Workbook::sheetCount() const {
    return static_cast<int>(d->sheets.size());
}

Worksheet& Workbook::sheet(int index) {
    if (index < 1 || index > sheetCount())
        throw XlsxError(QStringLiteral("The workbook has no sheet number %1.").arg(index));
    // Numbers start at 1 and the list at 0: sheet(1) is sheets[0], and 0 is refused above.
    return *d->sheets[index - 1];
}

// The list holds pointers, so the returned address stays good when sheets are inserted or moved.
Worksheet* Workbook::findSheet(const QString& name) {
    for (const auto& s : d->sheets)
        if (s->name().compare(name, Qt::CaseInsensitive) == 0) return s.get();
    return nullptr;
}

Worksheet& Workbook::sheet(const QString& name) {
    if (Worksheet* s = findSheet(name)) return *s;
    throw XlsxError(QStringLiteral("The workbook has no sheet named \"%1\".").arg(name));
}

QStringList Workbook::sheetNames() const {
    QStringList out;
    for (const auto& s : d->sheets)
        out << s->name();
    return out;
}

Worksheet& Workbook::activeSheet() {
    // `active` points at the sheet's data, and `self` leads from there back to the Worksheet. Code
    // that creates a sheet therefore has to set `self`.
    return *d->active->self;
}

void Workbook::setActiveSheet(Worksheet& sheet) {
    // Choosing the sheet already active leaves activeChanged as it was, so this alone marks no
    // change.
    if (d->active == sheet.d.get()) return;
    d->active = sheet.d.get();
    d->activeChanged = true;
}

// The checks run in order and the first one that fails gives the message. Lengths are counted in
// UTF-16 units, so a character outside the basic plane takes two of the 31.
QString Workbook::sheetNameProblem(const QString& name, const Worksheet* renamed) const {
    if (name.trimmed().isEmpty()) return QStringLiteral("A sheet name cannot be empty.");
    if (name.size() > 31) return QStringLiteral("A sheet name holds at most 31 characters.");
    for (QChar c : name)
        if (QStringLiteral("[]:*?/\\").contains(c))
            return QStringLiteral("A sheet name cannot hold any of [ ] : * ? / \\.");
    if (name.startsWith(u'\'') || name.endsWith(u'\''))
        return QStringLiteral("A sheet name cannot begin or end with an apostrophe.");
    // `renamed` is passed over, which lets a sheet change only the case of its own name ("data" to
    // "Data").
    for (const auto& s : d->sheets)
        if (s.get() != renamed && s->name().compare(name, Qt::CaseInsensitive) == 0)
            return QStringLiteral("There is already a sheet named \"%1\".").arg(s->name());
    return {};
}

void Worksheet::setName(const QString& name) {
    if (name == this->name()) return;
    const QString problem = workbook().sheetNameProblem(name, this);
    // Thrown before anything is edited, so a refused name leaves formulas and defined names
    // untouched.
    if (!problem.isEmpty()) throw XlsxError(problem);
    const QString old = this->name();
    const std::string oldName = old.toStdString();
    const std::string newName = name.toStdString();
    BookData& b = *d->book;
    // References are rewritten across the whole book, not only in this sheet, because any sheet
    // may name this one.
    b.editFormulasNaming(oldName, [&](std::string& f, SheetData&) { f = renameRefs(f, old, newName); });
    for (pugi::xml_node n : b.definedNames(false).children()) {
        const std::string t = renameRefs(n.text().get(), old, newName);
        if (t != n.text().get()) n.text().set(t.c_str());
    }
    d->entry.attribute("name").set_value(newName.c_str());
    b.wbChanged = true;
}

Worksheet& Workbook::addSheet(const QString& name, Worksheet* after) {
    QString n = name;
    // Numbering starts after the sheet count and skips names in use: with two sheets, one of them
    // called "Sheet3", the result is "Sheet4".
    if (n.isEmpty())
        for (int i = sheetCount() + 1;; ++i)
            if (!findSheet(n = QStringLiteral("Sheet%1").arg(i))) break;
    const QString problem = sheetNameProblem(n);
    if (!problem.isEmpty()) throw XlsxError(problem);
    BookData& b = *d;
    auto data = std::make_unique<SheetData>();
    data->book = &b;
    data->part = b.freePartName("xl/worksheets/", "sheet", ".xml");
    b.pkg.set(data->part, emptySheetXml(false));
    const std::string rid =
        b.addRelationship(b.rels, kWorksheetType, detail::relativeTarget(b.wbPart, data->part));
    b.setOverride(data->part, kWorksheetContent);
    pugi::xml_node sheets = b.sheetsNode();
    // Relies on the list not being empty, which deleteSheet() keeps true by refusing the last
    // sheet.
    Worksheet* anchor = after ? after : b.sheets.back().get();
    pugi::xml_node entry =
        sheets.insert_child_after(detail::qualified(sheets, "sheet").c_str(), anchor->d->entry);
    entry.append_attribute("name") = n.toStdString().c_str();
    entry.append_attribute("sheetId") = nextSheetId(b);
    entry.append_attribute("r:id") = rid.c_str();
    data->entry = entry;
    // The constructor is private and Workbook is a friend, so make_unique could not call it. The
    // list takes ownership below.
    auto* ws = new Worksheet(std::move(data));
    ws->d->self = ws;
    // Print titles and print areas name their sheet by position (localSheetId, from 0), which an
    // insertion shifts. Changes to the list's order are therefore made inside keepLocalNames().
    // The new place matches that of the entry in the XML.
    b.keepLocalNames([&] {
        const int at = b.indexOf(anchor->d.get()) + 1;
        b.sheets.insert(b.sheets.begin() + at, std::unique_ptr<Worksheet>(ws));
    });
    b.wbChanged = true;
    b.activeChanged = true; // positions moved
    return *ws;
}

Worksheet& Workbook::copySheet(Worksheet& source, Worksheet& after) {
    BookData& b = *d;
    SheetData& src = *source.d;
    // The sheet has to be loaded before its document and row data are copied below.
    src.ensure();
    // "Sheet1 (2)", as the spreadsheet program names a copy
    QString base = source.name();
    static const QRegularExpression suffix(QStringLiteral(" \\(\\d+\\)$"));
    // Dropping an existing number makes a copy of "Sheet1 (2)" come out as "Sheet1 (3)" instead of
    // "Sheet1 (2) (2)".
    base.remove(suffix);
    QSet<QString> taken;
    for (const auto& s : b.sheets)
        taken.insert(s->name().toCaseFolded());
    QString name;
    for (int i = 2;; ++i) {
        const QString tail = QStringLiteral(" (%1)").arg(i);
        // The base is cut so that the whole name fits in 31 characters: " (2)" leaves 27 for it, "
        // (10)" leaves 26.
        name = base.left(31 - tail.size()) + tail;
        if (!taken.contains(name.toCaseFolded())) break;
    }
    auto data = std::make_unique<SheetData>();
    data->book = &b;
    data->part = b.freePartName("xl/worksheets/", "sheet", ".xml");
    data->doc.reset(src.doc);
    data->rows = src.rows;
    data->formulaCells = src.formulaCells;
    data->formulaIndexStale = src.formulaIndexStale;
    data->loaded = true;
    // Unlike addSheet(), no text is put into the package for the new part here; the content is in
    // `doc`, and the flag marks it as still to be written.
    data->changed = true;
    if (pugi::xml_node v = detail::child(detail::child(data->root(), "sheetViews"), "sheetView"))
        v.remove_attribute("tabSelected");
    const std::vector<std::string> dropped = copyRelationships(b, src.part, data->part);
    // The tableParts element refers to tables by relationship id. Those relationships were just
    // dropped, so the element would point at nothing.
    if (!dropped.empty())
        if (pugi::xml_node tp = detail::child(data->root(), "tableParts")) data->root().remove_child(tp);
    const std::string rid =
        b.addRelationship(b.rels, kWorksheetType, detail::relativeTarget(b.wbPart, data->part));
    b.setOverride(data->part, kWorksheetContent);
    // The copied entry brings along the source's other attributes; name, sheetId and relationship
    // id must be its own and are replaced at once.
    pugi::xml_node entry = b.sheetsNode().insert_copy_after(src.entry, after.d->entry);
    entry.attribute("name").set_value(name.toStdString().c_str());
    entry.attribute("sheetId").set_value(nextSheetId(b));
    relIdAttr(entry).set_value(rid.c_str());
    data->entry = entry;
    auto* ws = new Worksheet(std::move(data));
    ws->d->self = ws;
    const int srcIndex = b.indexOf(&src);
    b.keepLocalNames([&] {
        const int at = b.indexOf(after.d.get()) + 1;
        b.sheets.insert(b.sheets.begin() + at, std::unique_ptr<Worksheet>(ws));
    });
    // The copy gets its own print titles and print area.
    if (pugi::xml_node names = b.definedNames(false)) {
        // Positions are read again after the insertion, since it may have moved the source:
        // copying the sheet at 3 to behind the one at 0 puts the copy at 1 and the source at 4.
        const int oldIndex = b.indexOf(&src);
        const int newIndex = b.indexOf(ws->d.get());
        std::vector<pugi::xml_node> own;
        // The attribute's presence is tested as well, because a missing one reads as 0 and names
        // of the whole workbook would pass for the first sheet's.
        for (pugi::xml_node n : names.children())
            if (n.attribute("localSheetId") && n.attribute("localSheetId").as_int() == oldIndex)
                own.push_back(n);
        for (pugi::xml_node n : own) {
            pugi::xml_node c = names.append_copy(n);
            c.attribute("localSheetId").set_value(newIndex);
            c.text().set(renameRefs(n.text().get(), source.name(), name.toStdString()).c_str());
        }
    }
    (void)srcIndex;
    b.wbChanged = true;
    b.active = ws->d.get();
    b.activeChanged = true;
    return *ws;
}

void Workbook::moveSheet(Worksheet& sheet, Worksheet& after) {
    // A sheet cannot be placed after itself: once taken out of the list it could not be found as
    // the anchor.
    if (&sheet == &after) return;
    BookData& b = *d;
    b.keepLocalNames([&] {
        const int from = b.indexOf(sheet.d.get());
        std::unique_ptr<Worksheet> held = std::move(b.sheets[from]);
        b.sheets.erase(b.sheets.begin() + from);
        // The anchor is looked up after the removal, which may have shifted it. Moving A behind C
        // in A, B, C leaves B, C with C at 1, so A goes in at 2.
        const int at = b.indexOf(after.d.get()) + 1;
        b.sheets.insert(b.sheets.begin() + at, std::move(held));
    });
    b.sheetsNode().insert_move_after(sheet.d->entry, after.d->entry);
    b.wbChanged = true;
    b.activeChanged = true;
}

void Workbook::deleteSheet(Worksheet& sheet) {
    BookData& b = *d;
    if (sheetCount() == 1) throw XlsxError(QStringLiteral("A workbook keeps at least one sheet."));
    SheetData* gone = sheet.d.get();
    const int index = b.indexOf(gone);
    const std::string part = gone->part;
    pugi::xml_node rels = b.rels.document_element();
    // Read while the entry still exists; it is the only link from the sheet to its relationship.
    const std::string rid = relIdAttr(gone->entry).value();
    for (pugi::xml_node r : rels.children())
        if (rid == r.attribute("Id").value()) {
            rels.remove_child(r);
            // The loop has to end here, as its iterator stands on the node just removed.
            break;
        }
    b.relsChanged = true;
    b.sheetsNode().remove_child(gone->entry);
    b.pkg.remove(part);
    b.pkg.remove(detail::relsPartOf(part));
    b.removeOverride(part);
    // Keeps the sheet alive until the function returns, so `gone` can still be compared below. The
    // caller's reference ends with it.
    std::unique_ptr<Worksheet> held;
    b.keepLocalNames([&] {
        held = std::move(b.sheets[index]);
        b.sheets.erase(b.sheets.begin() + index);
    });
    // The sheet that moved into the gap becomes active, or the new last one: deleting the third of
    // three has index 2, and min(2, 1) picks the second.
    if (b.active == gone) b.active = b.sheets[std::min<size_t>(index, b.sheets.size() - 1)]->d.get();
    b.wbChanged = true;
    b.activeChanged = true;
}

} // namespace vantor::xlsx
