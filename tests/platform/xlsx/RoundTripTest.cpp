// What the layer does not change stays byte for byte; a template made by another program keeps its theme,
// comments, defined names and page setup through a change and a sheet copy.
#include "XlsxTestSupport.h"

#include "platform/xlsx/Package.h"

using namespace vantor::xlsx;
using namespace vantor::test;

TEST(XlsxRoundTrip, UntouchedTemplateIsIdenticalPartByPart) {
    TempDir dir;
    const QString path = dir.file(QStringLiteral("untouched.xlsx"));
    {
        Workbook wb = Workbook::open(sampleTemplate());
        // reading changes nothing
        EXPECT_EQ(wb.sheet(1).text(at("A1")), QStringLiteral("LAYER SAMPLE JOURNAL"));
        EXPECT_EQ(wb.sheet(1).border(at("B10"), Side::Left), QStringLiteral("medium"));
        wb.save(path);
    }
    const Package before = Package::read(sampleTemplate());
    const Package after = Package::read(path);
    EXPECT_EQ(after.names(), before.names());
    for (const std::string& name : before.names())
        EXPECT_EQ(after.part(name), before.part(name)) << name;
    EXPECT_EQ(libreOfficeCsv(path).size(), 2);
}

TEST(XlsxRoundTrip, AnotherProgramsPartsSurviveAChangeAndACopy) {
    TempDir dir;
    const QString source = dir.file(QStringLiteral("fixture.xlsx"));
    ASSERT_TRUE(runPython(QStringLiteral("make_fixture.py"), {source}));
    const QString path = dir.file(QStringLiteral("changed.xlsx"));
    {
        Workbook wb = Workbook::open(source);
        Worksheet& s1 = wb.sheet(QStringLiteral("Sheet1"));
        s1.setNumber(at("B3"), 10.0);
        Worksheet& copy = wb.copySheet(s1, wb.sheet(QStringLiteral("Other")));
        copy.setName(QStringLiteral("Copy"));
        wb.setActiveSheet(s1);
        wb.save(path);
    }
    const Package before = Package::read(source);
    const Package after = Package::read(path);
    // Only the changed sheet, the workbook (recalculation on opening), its relationships and content types
    // differ.
    for (const std::string& name : before.names()) {
        if (name == "xl/worksheets/sheet1.xml" || name == "xl/workbook.xml" ||
            name == "xl/_rels/workbook.xml.rels" || name == "[Content_Types].xml")
            continue;
        ASSERT_TRUE(after.has(name)) << name;
        EXPECT_EQ(after.part(name), before.part(name)) << name;
    }
    EXPECT_TRUE(after.has("xl/theme/theme1.xml"));

    Workbook wb = Workbook::open(path);
    EXPECT_EQ(wb.sheet(QStringLiteral("Copy")).printTitleRows(), Range::rows(1, 2));
    EXPECT_EQ(wb.sheet(QStringLiteral("Copy")).merges(), std::vector<Range>{range("A6:C6")});
    const QJsonObject py = openpyxlRead(path);
    EXPECT_EQ(py[QStringLiteral("sheets")].toArray().size(), 3);
    EXPECT_EQ(pySheet(py, QStringLiteral("Copy"))[u"page"][u"orientation"].toString(),
              QStringLiteral("landscape"));
    EXPECT_EQ(pySheet(py, QStringLiteral("Copy"))[u"widths"][u"A"].toDouble(), 30.0);
    const auto csv = libreOfficeCsv(path);
    EXPECT_EQ(csvCell(csv.value(QStringLiteral("Sheet1")), QStringLiteral("B4")), QStringLiteral("22.5"));
    EXPECT_EQ(csvCell(csv.value(QStringLiteral("Other")), QStringLiteral("A1")), QStringLiteral("45"));
    EXPECT_EQ(csvCell(csv.value(QStringLiteral("Copy")), QStringLiteral("B4")), QStringLiteral("22.5"));
}
