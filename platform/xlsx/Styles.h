#pragma once
// The workbook's style sheet (xl/styles.xml), internal to the layer. Cells carry an index into the cell
// formats (cellXfs); a change of format derives a new index from a cell's current one. Formats, fonts,
// borders and number formats are shared: an identical one is reused, never appended twice, so a workbook of
// many sheets keeps a handful of styles.
#include "platform/xlsx/Formats.h"

#include <QString>
#include <pugixml.hpp>
#include <string>
#include <unordered_map>

namespace vantor::xlsx::detail {

class Styles {
public:
    explicit Styles(const std::string& xml);
    static std::string defaultXml();

    bool changed() const { return changed_; }
    std::string xml() const;

    // --- reading a format
    QString numberFormat(int xf) const;
    bool isDateFormat(int xf) const;
    bool bold(int xf) const;
    HAlign horizontalAlignment(int xf) const;
    QString border(int xf, Side side) const; // the file's style name, empty for none
    Font font(int xf) const;                 // every part filled
    QString fill(int xf) const;              // a solid fill's colour "RRGGBB", empty for none

    // --- deriving a format from another (cached: the same change of the same format is looked up once)
    int withNumberFormat(int xf, const QString& code);
    int withBold(int xf, bool bold);
    int withHorizontalAlignment(int xf, HAlign align);
    // An empty style removes the side.
    int withBorder(int xf, Side side, const QString& style);
    // The parts `font` gives change (its colour already "RRGGBB", see colorFromText).
    int withFont(int xf, const Font& font);
    // A solid fill of the colour ("RRGGBB"); an empty colour removes the fill.
    int withFill(int xf, const QString& color);

private:
    pugi::xml_node xfNode(int xf) const;
    int numFmtId(const QString& code);
    int addUnique(pugi::xml_node list, pugi::xml_node candidate, std::unordered_map<std::string, int>& index);
    template <class Edit> int derive(int xf, const std::string& key, Edit edit);

    pugi::xml_document doc_;
    pugi::xml_node numFmts_, fonts_, fills_, borders_, cellXfs_;
    std::unordered_map<std::string, int> xfIndex_, fontIndex_, fillIndex_, borderIndex_;
    std::unordered_map<std::string, int> derived_;
    bool changed_ = false;
};

} // namespace vantor::xlsx::detail
