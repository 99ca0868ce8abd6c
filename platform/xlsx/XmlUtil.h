#pragma once
// Small helpers over pugixml for the workbook's parts (internal to the layer).
#include <initializer_list>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace vantor::xlsx::detail {

// Parses a part; throws XlsxError naming it when the XML is malformed.
void parseXml(pugi::xml_document& doc, const std::string& data, const std::string& partName);
// The document as the part's text: declaration plus raw (unindented) XML.
std::string printXml(const pugi::xml_document& doc);
// One node as raw XML text.
std::string printNode(const pugi::xml_node& node);

// The name of a child element as this document writes it ("x:row" when the root is "x:worksheet").
std::string qualified(const pugi::xml_node& root, std::string_view local);
// The local part of an element name ("row" for "x:row").
std::string_view localName(const pugi::xml_node& node);
// The first child with this local name, or an empty node.
pugi::xml_node child(const pugi::xml_node& parent, std::string_view local);
// The child with this local name, created when missing at the place the schema's element order gives it
// (`order` lists the parent's children in schema order).
pugi::xml_node childInOrder(pugi::xml_node parent, std::string_view local,
                            std::initializer_list<const char*> order);
void setAttr(pugi::xml_node node, const char* name, std::string_view value);

// XML text escaping for hand-written parts (the sheet data).
void appendEscaped(std::string& out, std::string_view text, bool attribute = false);
// Text as a cell stores it: characters XML cannot hold become _xHHHH_, a literal _xHHHH_ is protected.
std::string encodeCellText(std::string_view utf8);
std::string decodeCellText(std::string_view stored);
// The text of a string item (<si> or <is>): its <t>, or its runs' <t> joined; phonetic runs left out.
std::string richText(const pugi::xml_node& item);

// The element orders of the parts the layer edits.
extern const std::initializer_list<const char*> kWorksheetOrder;
extern const std::initializer_list<const char*> kWorkbookOrder;
extern const std::initializer_list<const char*> kStylesOrder;

} // namespace vantor::xlsx::detail
