// What the layer does not change stays byte for byte; a template made by another program keeps its theme,
// comments, defined names and page setup through a change and a sheet copy.
#include "XlsxTestSupport.h"

#include "platform/xlsx/Package.h"

using namespace vantor::xlsx;
using namespace vantor::test;

// The template is opened, read and saved with no write in between, then both files are compared as
// packages. The comparison is of part names and part bytes, so differences in the zip container
// itself, such as compression, do not count.
TEST(XlsxRoundTrip, UntouchedTemplateIsIdenticalPartByPart) {
    TempDir dir;
    const QString path = dir.file(QStringLiteral("untouched.xlsx"));
    {
        Workbook wb = Workbook::open(sampleTemplate());
        // reading changes nothing
        EXPECT_EQ(wb.sheet(1).text(at("A1")), QStringLiteral("LAYER SAMPLE JOURNAL"));
        // Reading a border goes through the styles as well as the sheet, so this checks that a
        // style lookup leaves nothing behind in the saved file either.
        EXPECT_EQ(wb.sheet(1).border(at("B10"), Side::Left), QStringLiteral("medium"));
        wb.save(path);
    }
    const Package before = Package::read(sampleTemplate());
    const Package after = Package::read(path);
    EXPECT_EQ(after.names(), before.names());
    for (const std::string& name : before.names())
        EXPECT_EQ(after.part(name), before.part(name)) << name;
    // The template holds two sheets, Sheet1 and Recap, so LibreOffice must deliver two tables from
    // the saved file.
    EXPECT_EQ(libreOfficeCsv(path).size(), 2);
}

// The fixture is written by a Python script, so its parts do not have the form this layer would
// give them. One cell is changed and one sheet copied, then the result is checked three ways: part
// bytes, our own reader, and the outside readers openpyxl and LibreOffice.
TEST(XlsxRoundTrip, AnotherProgramsPartsSurviveAChangeAndACopy) {
    TempDir dir;
    const QString source = dir.file(QStringLiteral("fixture.xlsx"));
    // Everything below needs this file, so a failed script ends the test here.
    ASSERT_TRUE(runPython(QStringLiteral("make_fixture.py"), {source}));
    const QString path = dir.file(QStringLiteral("changed.xlsx"));
    {
        Workbook wb = Workbook::open(source);
        Worksheet& s1 = wb.sheet(QStringLiteral("Sheet1"));
        // The test writes only this input. The 22.5 in B4 and the 45 in Other!A1 expected below
        // must come from formulas recalculated with it.
        s1.setNumber(at("B3"), 10.0);
        // The second argument is the sheet the copy is placed after. Both s1 and the copy are used
        // after this call, so adding a sheet must not invalidate references to sheets already
        // handed out.
        Worksheet& copy = wb.copySheet(s1, wb.sheet(QStringLiteral("Other")));
        copy.setName(QStringLiteral("Copy"));
        // Copying leaves the copy active, so the first sheet is made active again before saving.
        wb.setActiveSheet(s1);
        wb.save(path);
    }
    const Package before = Package::read(source);
    const Package after = Package::read(path);
    // Only the changed sheet, the workbook (recalculation on opening), its relationships and content types
    // differ.
    for (const std::string& name : before.names()) {
        // These four parts may differ. The copy's own sheet part is new and so not among the names
        // in the source, which means this loop does not look at it.
        if (name == "xl/worksheets/sheet1.xml" || name == "xl/workbook.xml" ||
            name == "xl/_rels/workbook.xml.rels" || name == "[Content_Types].xml")
            continue;
        // A lost part ends the test here, before its bytes are asked for.
        ASSERT_TRUE(after.has(name)) << name;
        EXPECT_EQ(after.part(name), before.part(name)) << name;
    }
    EXPECT_TRUE(after.has("xl/theme/theme1.xml"));

    Workbook wb = Workbook::open(path);
    // Print titles are kept as a defined name in the workbook part, not in the sheet part, so a
    // copy has them only if that name is made again for the new sheet.
    EXPECT_EQ(wb.sheet(QStringLiteral("Copy")).printTitleRows(), Range::rows(1, 2));
    EXPECT_EQ(wb.sheet(QStringLiteral("Copy")).merges(), std::vector<Range>{range("A6:C6")});
    const QJsonObject py = openpyxlRead(path);
    EXPECT_EQ(py[QStringLiteral("sheets")].toArray().size(), 3);
    EXPECT_EQ(pySheet(py, QStringLiteral("Copy"))[u"page"][u"orientation"].toString(),
              QStringLiteral("landscape"));
    EXPECT_EQ(pySheet(py, QStringLiteral("Copy"))[u"widths"][u"A"].toDouble(), 30.0);
    const auto csv = libreOfficeCsv(path);
    // Sheet1 and Copy must give the same 22.5, because the copy was taken after B3 had been set to
    // 10.
    EXPECT_EQ(csvCell(csv.value(QStringLiteral("Sheet1")), QStringLiteral("B4")), QStringLiteral("22.5"));
    EXPECT_EQ(csvCell(csv.value(QStringLiteral("Other")), QStringLiteral("A1")), QStringLiteral("45"));
    EXPECT_EQ(csvCell(csv.value(QStringLiteral("Copy")), QStringLiteral("B4")), QStringLiteral("22.5"));
}

// A chained workbook is built by hand, changed through the layer and saved. The chain must then be
// gone from all three places that mention it, and the formula must still give a fresh result.
TEST(XlsxRoundTrip, AChangedWorkbookDropsItsCalculationChainAndRecalculatesOnOpening) {
    // A workbook as Excel leaves it: a calculation chain listing its formula cells.
    TempDir dir;
    const QString source = dir.file(QStringLiteral("chained.xlsx"));
    {
        Workbook wb = Workbook::create();
        wb.sheet(1).setNumber(at("A1"), 2.0);
        wb.sheet(1).setFormula(at("A2"), QStringLiteral("=A1*3"));
        wb.save(source);
        // The file just saved is reopened as a bare package, because a part such as the chain is
        // added below the level of Workbook.
        Package p = Package::read(source);
        p.set("xl/calcChain.xml",
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<calcChain "
              "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><c r=\"A2\" "
              "i=\"1\"/></calcChain>");
        std::string rels = p.part("xl/_rels/workbook.xml.rels");
        // The new element goes directly before the closing tag, so the relationships already there
        // stay as they are. Its Id must not be in use in this file.
        rels.insert(rels.find("</Relationships>"),
                    "<Relationship Id=\"rId9\" "
                    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain\" "
                    "Target=\"calcChain.xml\"/>");
        p.set("xl/_rels/workbook.xml.rels", rels);
        std::string types = p.part("[Content_Types].xml");
        // A part needs a content type as well as a relationship. With both in place the chain is a
        // regular part of the workbook and not a stray file.
        types.insert(types.find("</Types>"),
                     "<Override PartName=\"/xl/calcChain.xml\" ContentType=\"application/"
                     "vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml\"/>");
        p.set("[Content_Types].xml", types);
        writeFileAtomically(source, p.toZip());
    }
    const QString path = dir.file(QStringLiteral("changed.xlsx"));
    {
        Workbook wb = Workbook::open(source);
        wb.sheet(1).setNumber(at("A1"), 5.0);
        // B1 is in another column than the formula, so A2 stays where it is and can still be
        // checked at the same address below.
        wb.sheet(1).deleteShiftUp(range("B1")); // cells moved: the chain would point at wrong cells
        wb.save(path);
    }
    const Package after = Package::read(path);
    EXPECT_FALSE(after.has("xl/calcChain.xml"));
    // A relationship or content type left behind would point at a part that no longer exists, so
    // the removal has to cover both along with the part.
    EXPECT_EQ(after.part("xl/_rels/workbook.xml.rels").find("calcChain"), std::string::npos);
    EXPECT_EQ(after.part("[Content_Types].xml").find("calcChain"), std::string::npos);
    EXPECT_NE(after.part("xl/workbook.xml").find("fullCalcOnLoad=\"1\""), std::string::npos);
    EXPECT_EQ(openpyxlRead(path)[u"sheets"].toArray().size(), 1);
    // A1 is now 5, so A2 must show 5*3 = 15. A result of 6 would be the old 2*3, kept without
    // recalculating.
    EXPECT_EQ(csvCell(libreOfficeCsv(path).value(QStringLiteral("Sheet1")), QStringLiteral("A2")),
              QStringLiteral("15"));
}
