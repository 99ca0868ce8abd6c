// Fonts and solid fills, written through the layer and through xlsxgen's "font" and "fill" keys: read back by
// the layer and by openpyxl, shared in the style sheet, and understood by LibreOffice (which opens the file
// and saves it again with them).
#include "XlsxTestSupport.h"
#include "platform/xlsx/Package.h"
#include "tools/xlsxgen/TemplateSource.h"

using namespace vantor::xlsx;
using namespace vantor::test;

namespace {

// What a font and fill must read back as, in the layer and in openpyxl.
struct Look {
    const char* cell;
    QString name;
    double size;
    QString color;
    bool bold, italic, underline;
    QString fill;
};

void expectLooks(const QString& path, const QString& sheet, const std::vector<Look>& looks) {
    Workbook wb = Workbook::open(path);
    const QJsonObject py = openpyxlFonts(path)[sheet].toObject();
    for (const Look& l : looks) {
        SCOPED_TRACE(l.cell);
        const Font f = wb.sheet(sheet).font(at(l.cell));
        EXPECT_EQ(f, (Font{l.name, l.size, l.color, l.bold, l.italic, l.underline}));
        EXPECT_EQ(wb.sheet(sheet).fill(at(l.cell)), l.fill);
        const QJsonObject c = py[QString::fromLatin1(l.cell)].toObject();
        EXPECT_EQ(c[u"name"].toString(), l.name);
        EXPECT_EQ(c[u"size"].toDouble(), l.size);
        EXPECT_EQ(c[u"color"].toString(), l.color);
        EXPECT_EQ(c[u"bold"].toBool(), l.bold);
        EXPECT_EQ(c[u"italic"].toBool(), l.italic);
        EXPECT_EQ(c[u"underline"].toString(), l.underline ? QStringLiteral("single") : QString());
        EXPECT_EQ(c[u"fill"].toString(), l.fill);
    }
}

int fontCount(const QString& path) {
    const std::string styles =
        Package::read(path).part("xl/styles.xml"); // a copy: the package is a temporary
    int n = 0;
    for (size_t at = styles.find("<font>"); at != std::string::npos; at = styles.find("<font>", at + 1))
        ++n;
    return n;
}

} // namespace

TEST(XlsxFontsFills, WrittenThroughTheLayerAndXlsxgenReadBackEverywhere) {
    if (const QString missing = missingOutsideReaders(); !missing.isEmpty())
        GTEST_SKIP() << "not installed: " << missing.toStdString();
    TempDir dir;
    const QString layer = dir.file(QStringLiteral("layer.xlsx"));
    {
        Workbook wb = Workbook::create();
        Worksheet& s = wb.sheet(1);
        s.setName(QStringLiteral("Fonts"));
        for (int r = 1; r <= 40; ++r)
            for (int c = 1; c <= 6; ++c)
                s.setNumber({r, c}, double(r * c));
        // every cell of the sheet in Arial Narrow 9, as the schedules workbook asks
        s.setFont(range("A1:F40"), Font{.name = QStringLiteral("Arial Narrow"), .size = 9});
        s.setFont(range("F3:F40"), Font{.color = QStringLiteral("red"), .bold = true});
        s.setFont(range("A2"), Font{.italic = true, .underline = true});
        s.setFill(range("B1:B40"), QStringLiteral("#ffff00"));
        s.setFill(range("B2"), QString()); // removed again
        s.setBold(range("F4"), false);     // the older setter works on the same fonts
        wb.save(layer);
    }
    const std::vector<Look> looks = {
        {"A1", "Arial Narrow", 9, "", false, false, false, ""},
        {"A2", "Arial Narrow", 9, "", false, true, true, ""},
        {"B1", "Arial Narrow", 9, "", false, false, false, "FFFF00"},
        {"B2", "Arial Narrow", 9, "", false, false, false, ""},
        {"F3", "Arial Narrow", 9, "FF0000", true, false, false, ""},
        {"F4", "Arial Narrow", 9, "FF0000", false, false, false, ""},
    };
    expectLooks(layer, QStringLiteral("Fonts"), looks);
    // 240 cells, five fonts: the default, Arial Narrow, its red bold, italic underlined and red plain forms
    EXPECT_EQ(fontCount(layer), 5);

    const QString gen = dir.file(QStringLiteral("xlsxgen.xlsx"));
    vantor::xlsxgen::buildTemplate(R"({"sheets": [{"name": "Gen", "cells": {"A1": "Total", "B1": 12.5},
        "formats": [{"range": "A1:B1", "font": {"name": "Verdana", "size": 14, "color": "0000FF",
                     "bold": true, "italic": true, "underline": true}, "fill": "green"}]}]})")
        .save(gen);
    const std::vector<Look> genLooks = {{"A1", "Verdana", 14, "0000FF", true, true, true, "00FF00"},
                                        {"B1", "Verdana", 14, "0000FF", true, true, true, "00FF00"}};
    expectLooks(gen, QStringLiteral("Gen"), genLooks);

    // LibreOffice opens both and saves them again with the same fonts and fills.
    for (const auto& [file, sheet, want] : {std::tuple{layer, QStringLiteral("Fonts"), looks},
                                            std::tuple{gen, QStringLiteral("Gen"), genLooks}}) {
        SCOPED_TRACE(file.toStdString());
        const QString again = libreOfficeResave(file, dir.file(QStringLiteral("again-") + sheet));
        ASSERT_FALSE(again.isEmpty());
        const QJsonObject py = openpyxlFonts(again)[sheet].toObject();
        for (const Look& l : want) {
            SCOPED_TRACE(l.cell);
            const QJsonObject c = py[QString::fromLatin1(l.cell)].toObject();
            EXPECT_EQ(c[u"name"].toString(), l.name);
            EXPECT_EQ(c[u"size"].toDouble(), l.size);
            EXPECT_EQ(c[u"bold"].toBool(), l.bold);
            EXPECT_EQ(c[u"fill"].toString(), l.fill);
            if (!l.color.isEmpty()) {
                EXPECT_EQ(c[u"color"].toString(), l.color);
            }
        }
    }
}

TEST(XlsxFontsFills, XlsxgenRefusesBadFontsAndFills) {
    const char* bad[] = {
        R"({"sheets": [{"name": "S", "formats": [{"range": "A1", "font": {"color": "reddish"}}]}]})",
        R"({"sheets": [{"name": "S", "formats": [{"range": "A1", "fill": "nope"}]}]})",
        R"({"sheets": [{"name": "S", "formats": [{"range": "A1", "font": {"colour": "red"}}]}]})",
        R"({"sheets": [{"name": "S", "formats": [{"range": "A1", "font": {"size": "big"}}]}]})",
        R"({"sheets": [{"name": "S", "formats": [{"range": "A1", "font": "Arial"}]}]})",
    };
    for (const char* json : bad) {
        SCOPED_TRACE(json);
        EXPECT_THROW(vantor::xlsxgen::buildTemplate(json), XlsxError);
    }
}
