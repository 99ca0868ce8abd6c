// Sheets: by name and number, add, copy after another, move, rename, delete, the active sheet, and what a
// copy of a template page keeps.
#include "XlsxTestSupport.h"

using namespace vantor::xlsx;
using namespace vantor::test;

// A template page is copied, the copy is copied again, and the pages are linked by formulas. After
// saving, both copies are compared with the first page through our reader, then the second copy
// through openpyxl, and the linked values through LibreOffice.
TEST(XlsxSheets, CopiedTemplatePageKeepsItsLayout) {
    TempDir dir;
    const QString path = dir.file(QStringLiteral("copied.xlsx"));
    {
        Workbook wb = Workbook::open(sampleTemplate());
        Worksheet& s1 = wb.sheet(QStringLiteral("Sheet1"));
        // The same sheet is the source and the sheet to place the copy after, so the copy lands
        // directly behind it.
        Worksheet& copy = wb.copySheet(s1, s1);
        EXPECT_EQ(copy.name(), QStringLiteral("Sheet1 (2)"));
        // Addresses are compared, so the active sheet must be the very object returned and not an
        // equal one.
        EXPECT_EQ(&wb.activeSheet(), &copy); // as the spreadsheet program leaves a copy
        copy.setName(QStringLiteral("Sheet2"));
        // A copy of a copy takes its name from the present name of its source: "Sheet2" gives
        // "Sheet2 (2)", not "Sheet1 (3)".
        Worksheet& third = wb.copySheet(copy, copy);
        EXPECT_EQ(third.name(), QStringLiteral("Sheet2 (2)"));
        third.setName(QStringLiteral("Sheet3"));
        // This refers to a total that is only written two lines further down, so the order in
        // which formulas are set does not matter. The chain is F11 = 100.25, F34 on Sheet1 sums
        // F10 to F33 = 100.25, and F10 on Sheet2 carries it over.
        copy.setFormula({10, 6}, QStringLiteral("=Sheet1!F34"));
        s1.setNumber({11, 6}, 100.25);
        s1.setFormula({34, 6}, QStringLiteral("=SUM(F10:F33)"));
        wb.setActiveSheet(s1);
        wb.save(path);
    }
    Workbook wb = Workbook::open(path);
    // Recap was second in the template and is now last, because each copy was placed right behind
    // its source.
    EXPECT_EQ(wb.sheetNames(), (QStringList{QStringLiteral("Sheet1"), QStringLiteral("Sheet2"),
                                            QStringLiteral("Sheet3"), QStringLiteral("Recap")}));
    Worksheet& s1 = wb.sheet(1);
    // The second page is a direct copy and the third a copy of that copy, so a property lost on
    // either step shows up here.
    for (int n : {2, 3}) {
        Worksheet& c = wb.sheet(n);
        EXPECT_EQ(c.merges(), s1.merges()) << n;
        for (int col = 1; col <= 12; ++col)
            EXPECT_EQ(c.columnWidth(col), s1.columnWidth(col)) << n << " column " << col;
        // Fixed values are checked beside the comparisons with the first page, so a property lost
        // on all pages alike would not pass unnoticed.
        EXPECT_EQ(c.rowHeight(1), 21.0);
        EXPECT_EQ(c.rowHeight(9), 30.0);
        EXPECT_EQ(c.pageSetup(), s1.pageSetup());
        EXPECT_EQ(c.printTitleRows(), Range::rows(1, 9));
        EXPECT_EQ(c.printArea(), range("A1:K41"));
        EXPECT_EQ(c.text(at("A1")), QStringLiteral("LAYER SAMPLE JOURNAL"));
        EXPECT_EQ(c.numberFormat(at("F20")), numfmt::Accounting2);
        EXPECT_EQ(c.border(at("B34"), Side::Top), QStringLiteral("double"));
    }
    EXPECT_EQ(s1.pageSetup().orientation, PageSetup::Orientation::Landscape);
    EXPECT_EQ(s1.pageSetup().paperSize, 5);
    // The active sheet was set back to the first one before saving, and that choice must survive
    // the file.
    EXPECT_EQ(&wb.activeSheet(), &s1);

    const QJsonObject py = openpyxlRead(path);
    EXPECT_EQ(py[QStringLiteral("active")].toString(), QStringLiteral("Sheet1"));
    // The third page is taken because it is two copies away from the template page.
    const QJsonObject a = pySheet(py, QStringLiteral("Sheet1")), b = pySheet(py, QStringLiteral("Sheet3"));
    for (const char* key : {"merges", "widths", "heights", "page", "printTitleRows"})
        EXPECT_EQ(a[QString::fromLatin1(key)], b[QString::fromLatin1(key)]) << key;
    EXPECT_EQ(b[QStringLiteral("page")][QStringLiteral("orientation")].toString(),
              QStringLiteral("landscape"));
    EXPECT_TRUE(b[QStringLiteral("page")][QStringLiteral("fitToPage")].toBool());
    // Only the end of the reference is matched, so it does not matter whether openpyxl puts a
    // sheet name or a dollar sign in front of it.
    EXPECT_TRUE(b[QStringLiteral("printTitleRows")].toString().contains(QStringLiteral("1:$9")));
    EXPECT_TRUE(b[QStringLiteral("merges")].toArray().contains(QStringLiteral("A1:K1")));

    const auto csv = libreOfficeCsv(path);
    EXPECT_EQ(csv.size(), 4);
    EXPECT_EQ(csvCell(csv.value(QStringLiteral("Sheet1")), QStringLiteral("F34")), QStringLiteral("100.25"));
    // Right only if LibreOffice follows the reference across sheets to a total that itself had to
    // be computed.
    EXPECT_EQ(csvCell(csv.value(QStringLiteral("Sheet2")), QStringLiteral("F10")), QStringLiteral("100.25"));
}

// Covers sheet order, names and the active sheet in one run, with formulas across sheets to show
// that references follow a renamed sheet. The state is checked in memory and again after saving
// and reopening.
TEST(XlsxSheets, AddMoveRenameDeleteAndCount) {
    TempDir dir;
    const QString path = dir.file(QStringLiteral("sheets.xlsx"));
    {
        Workbook wb = Workbook::create();
        Worksheet& s1 = wb.sheet(1);
        Worksheet& recap = wb.addSheet(QStringLiteral("Recap"));
        // An empty name asks for a generated one. With Sheet1 and Recap present it becomes
        // "Sheet3", although the sheet stands second.
        Worksheet& s2 = wb.addSheet({}, &s1); // "Sheet2" after Sheet1
        EXPECT_EQ(s2.name(), QStringLiteral("Sheet3"));
        s2.setName(QStringLiteral("Page 2"));
        EXPECT_EQ(wb.sheetCount(), 3);
        EXPECT_EQ(s2.index(), 2);
        s1.setNumber(at("A1"), 5.0);
        // A formula may be given without the leading equals sign; it reads back with one.
        s2.setFormula(at("A1"), QStringLiteral("Sheet1!A1*2"));
        recap.setFormula(at("A1"), QStringLiteral("'Page 2'!A1+Sheet1!A1"));
        // The new name has a space, so the references to it must gain apostrophes as well:
        // Sheet1!A1 becomes 'First page'!A1.
        s1.setName(QStringLiteral("First page")); // formulas that name it follow
        EXPECT_EQ(s2.value(at("A1")).formula, QStringLiteral("='First page'!A1*2"));
        EXPECT_EQ(recap.value(at("A1")).formula, QStringLiteral("='Page 2'!A1+'First page'!A1"));
        wb.moveSheet(s1, recap); // to the end
        EXPECT_EQ(wb.sheetNames(), (QStringList{QStringLiteral("Page 2"), QStringLiteral("Recap"),
                                                QStringLiteral("First page")}));
        // The order is now Page 2, Scratch, Recap, First page. When Scratch is deleted, Recap to
        // its right becomes active, not Page 2 to its left.
        Worksheet& scratch = wb.addSheet(QStringLiteral("Scratch"), &s2);
        wb.setActiveSheet(scratch);
        wb.deleteSheet(scratch); // the active one: its neighbour becomes active
        EXPECT_EQ(wb.activeSheet().name(), QStringLiteral("Recap"));
        wb.save(path);
    }
    Workbook wb = Workbook::open(path);
    EXPECT_EQ(wb.sheetNames(),
              (QStringList{QStringLiteral("Page 2"), QStringLiteral("Recap"), QStringLiteral("First page")}));
    EXPECT_EQ(wb.activeSheet().name(), QStringLiteral("Recap"));
    // Sheets are found without regard to upper and lower case, and index() counts from 1.
    EXPECT_EQ(wb.sheet(QStringLiteral("page 2")).index(), 1);
    const QJsonObject py = openpyxlRead(path);
    EXPECT_EQ(py[QStringLiteral("sheets")].toArray().size(), 3);
    EXPECT_EQ(py[QStringLiteral("active")].toString(), QStringLiteral("Recap"));
    const auto csv = libreOfficeCsv(path);
    // Sheet1!A1 was 5, so Page 2 gives 5*2 = 10 and Recap 10+5 = 15. Any reference lost in the
    // renaming or the move would change this sum.
    EXPECT_EQ(csvCell(csv.value(QStringLiteral("Recap")), QStringLiteral("A1")), QStringLiteral("15"));
}

// Each bad name must be refused with its exact message, and the sheet must keep the name it had.
TEST(XlsxSheets, SheetNamesAreChecked) {
    Workbook wb = Workbook::create();
    Worksheet& s1 = wb.sheet(1);
    wb.addSheet(QStringLiteral("Recap"));
    struct Case {
        QString name;
        const char* problem;
    };
    // Blanks alone count as empty, 32 characters are one too many, and "RECAP" clashes with
    // "Recap" because case is ignored. That last message quotes the existing sheet's spelling, not
    // the one typed.
    const Case cases[] = {
        {QString(), "A sheet name cannot be empty."},
        {QStringLiteral("   "), "A sheet name cannot be empty."},
        {QString(32, u'x'), "A sheet name holds at most 31 characters."},
        {QStringLiteral("a/b"), "A sheet name cannot hold any of [ ] : * ? / \\."},
        {QStringLiteral("what?"), "A sheet name cannot hold any of [ ] : * ? / \\."},
        {QStringLiteral("[x]"), "A sheet name cannot hold any of [ ] : * ? / \\."},
        {QStringLiteral("'quoted"), "A sheet name cannot begin or end with an apostrophe."},
        {QStringLiteral("RECAP"), "There is already a sheet named \"Recap\"."},
    };
    for (const Case& c : cases) {
        try {
            s1.setName(c.name);
            ADD_FAILURE() << "accepted " << c.name.toStdString();
        } catch (const XlsxError& e) {
            EXPECT_EQ(e.message(), QString::fromLatin1(c.problem)) << c.name.toStdString();
        }
        // Checked after each case, so a refused rename may not leave the sheet half renamed for
        // the next one.
        EXPECT_EQ(s1.name(), QStringLiteral("Sheet1"));
    }
    // Exactly 31 characters is the longest name that passes.
    s1.setName(QString(31, u'x'));
    s1.setName(QStringLiteral("sheet1"));
    EXPECT_EQ(s1.name(), QStringLiteral("sheet1"));
    // Adding a sheet goes by the same rule as renaming: the clash is found whatever the case.
    EXPECT_THROW(wb.addSheet(QStringLiteral("recap")), XlsxError);
    // Once Recap is gone, s1 is the only sheet left, which sets up the refusal below.
    wb.deleteSheet(wb.sheet(QStringLiteral("Recap")));
    EXPECT_THROW(wb.deleteSheet(s1), XlsxError); // a workbook keeps one sheet
}
