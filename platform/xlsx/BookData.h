#pragma once
// The inside of a Workbook and its Worksheets (internal to the layer): the zip's parts, the workbook, its
// relationships and content types as XML documents, the style sheet, the shared strings, and per sheet its
// cells as a row/column map beside the rest of its XML.
#include "platform/xlsx/Package.h"
#include "platform/xlsx/Styles.h"
#include "platform/xlsx/Workbook.h"
#include "platform/xlsx/XmlUtil.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vantor::xlsx::detail {

struct Cell {
    enum class Kind : unsigned char { Blank, Number, Shared, Inline, Str, Bool, Error };
    Kind kind = Kind::Blank;
    int style = 0;
    int sst = -1;        // Shared: the index into the shared strings
    std::string value;   // Number: digits; Inline: the text; Str, Bool, Error: the stored value
    std::string formula; // without "="
    std::string fAttrs;  // other attributes of <f> (array formulas), raw
    std::string extra;   // other attributes of <c>, raw
    bool hasContent() const { return kind != Kind::Blank || !formula.empty(); }
};

struct Row {
    std::map<int, Cell> cells;
    std::vector<std::pair<std::string, std::string>> attrs; // without r and spans
    const std::string* attr(const std::string& name) const;
    void setAttr(const std::string& name, const std::string& value);
    void removeAttr(const std::string& name);
};

struct BookData;

struct SheetData {
    BookData* book = nullptr;
    Worksheet* self = nullptr;
    std::string part;
    pugi::xml_node entry; // <sheet> in the workbook part
    bool loaded = false;
    bool changed = false;
    pugi::xml_document doc; // the sheet without its cells
    std::map<int, Row> rows;
    // Where formulas stand, so that a rename or a shift looks at formulas only. An entry whose formula was
    // cleared since is harmless; after cells moved the index is rebuilt (stale).
    std::set<std::pair<int, int>> formulaCells;
    bool formulaIndexStale = true;
    // The columns' formats (min, max, style), read from <cols> when needed; cleared when <cols> changes.
    mutable std::optional<std::vector<std::tuple<int, int, int>>> columnStyles;

    void ensure() const;
    void load();
    std::string serialize() const;
    void touch(); // the sheet's XML changed
    void contentChanged();

    std::string name() const { return entry.attribute("name").value(); }
    pugi::xml_node root() const { return doc.document_element(); }
    pugi::xml_node node(std::string_view local); // created in schema order when missing

    Cell* find(int r, int c);
    const Cell* find(int r, int c) const;
    Cell& cell(int r, int c); // created with the row's or column's format
    int baseStyle(int r, int c) const;
    int columnStyle(int c) const;
    void applyStyle(const Range& range, const std::function<int(int)>& change);
    // The <col> spans covering first..last, split at the edges and created where missing, in order.
    std::vector<pugi::xml_node> columnSpans(int first, int last);
    void forEachFormula(const std::function<void(std::string&)>& edit);

    std::vector<Range> readMerges() const;
    void writeMerges(const std::vector<Range>& merges);
};

struct BookData {
    Workbook* owner = nullptr;
    Package pkg;
    std::string wbPart, wbRelsPart, stylesPart, sstPart;
    pugi::xml_document wb, rels, types;
    bool wbChanged = false, relsChanged = false, typesChanged = false;
    std::unique_ptr<Styles> styles;
    // shared strings: the stored <si> of each item (rich text kept), its plain text, plain texts by item
    std::vector<std::string> sstXml;
    std::vector<std::string> sstText;
    std::unordered_map<std::string, int> sstIndex;
    bool sstLoaded = false, sstChanged = false;
    std::vector<std::unique_ptr<Worksheet>> sheets;
    SheetData* active = nullptr;
    bool activeChanged = false;
    bool contentChanged = false;
    bool date1904 = false;

    static std::unique_ptr<BookData> fromPackage(Package pkg);

    Styles& stylesheet();
    void loadSharedStrings();
    int sharedString(const std::string& text);
    const std::string& sharedText(int index);

    SheetData& data(Worksheet& s) const;
    int indexOf(const SheetData* s) const; // from 0
    pugi::xml_node sheetsNode() { return child(wb.document_element(), "sheets"); }
    pugi::xml_node definedNames(bool create);

    // relationships and content types
    std::string addRelationship(pugi::xml_document& relsDoc, const std::string& type,
                                const std::string& target);
    void setOverride(const std::string& part, const std::string& contentType);
    std::string overrideType(const std::string& part);
    void removeOverride(const std::string& part);
    std::string freePartName(const std::string& folder, const std::string& stem,
                             const std::string& ext) const;

    // Runs `change` (which reorders, inserts or removes sheets) and keeps the sheet-local names with their
    // sheets, dropping those of a removed sheet.
    void keepLocalNames(const std::function<void()>& change);
    // Applies `edit` to every formula of every sheet and defined name that may name `sheetName`.
    void editFormulasNaming(const std::string& sheetName,
                            const std::function<void(std::string&, SheetData&)>& edit);
    void dropCalcChain();
    void prepareSave();
};

// Joins a relationship target to the folder of the part that holds it ("xl/worksheets/sheet1.xml" and
// "../drawings/drawing1.xml" give "xl/drawings/drawing1.xml").
std::string resolveTarget(const std::string& fromPart, const std::string& target);
std::string relsPartOf(const std::string& part);
std::string relativeTarget(const std::string& fromPart, const std::string& toPart);

} // namespace vantor::xlsx::detail
