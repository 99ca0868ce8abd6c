// The prints and workbooks of the unliquidated advances over the tables of AdvanceFixture's book as of
// 2024-03-31 (list A1, A4, A5, A2; the officers ANA REYES with A1 and A4, BEN SANTOS with A5 and A2): the
// page models and their PDF text, the cells our reader reads back, and what openpyxl and LibreOffice see.
#include "ledgers/AdvancePrints.h"
#include "ledgers/AdvanceWorkbooks.h"
#include "ledgers/Aging.h"
#include "platform/data/MemTable.h"
#include "platform/report/ReportOutput.h"
#include "platform/xlsx/Workbook.h"
#include "tests/ledgers/AdvanceFixture.h"
#include "tests/platform/xlsx/IndependentReaders.h"
#include "tests/support/report/ReportTestSupport.h"

#include <QJsonArray>
#include <functional>

using namespace vantor;
using xlsx::CellRef;

namespace {

// Columns count from 1, so "F12" is the same cell as row 12, column 6.
CellRef at(const char* address) {
    return CellRef::parse(QString::fromLatin1(address));
}

// Prepares once per test what the outputs are made from: the list D, the heading h, and the two
// agings A and Ind built from D. The tests then lay out pages or fill templates from these tables
// and compare the results with figures worked out from the book.
class AdvanceOutputsTest : public test::AdvanceFixture {
protected:
    void SetUp() override {
        AdvanceFixture::SetUp();
        for (const auto& [name, value] :
             {std::pair{"SLPREPAREDBY", "CARLA DIAZ"}, std::pair{"SLPREPAREDPOSN", "Bookkeeper"},
              std::pair{"ACCOUNTANT", "DANTE LIM"}, std::pair{"ACCOUNTANTPOSITION", "Municipal Accountant"}})
            exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES (?, ?)"),
                 {QString::fromLatin1(name), QString::fromLatin1(value)});
        // The CONFIG rows go in before this refresh, because the heading with its signatories is
        // made from the list it returns. D has to be filled before the two agings below, which are
        // built from it.
        const UnliquidatedList list = RefreshUnliquidated(database(), query(), D);
        h = AdvanceHeading::of(list, asOf(), QStringLiteral("PROVINCE OF VESTRA"));
        // A has one row per officer with day buckets, and Ind has one row per advance with its
        // prior-year, current-year and aging amounts.
        BuildSummarizedAging(D, asOf(), A);
        BuildIndividualAging(D, asOf(), Ind);
    }

    // The template of "templates" filled on its first sheet and saved in the test's folder; its path.
    QString fill(const QString& templateName, const std::function<void(xlsx::Worksheet&)>& writer) {
        // The template is only read. The filled book is saved under another path, so the program's
        // own copy stays as it was.
        xlsx::Workbook book =
            xlsx::Workbook::open(QStringLiteral(VANTOR_PROGRAM_DIR "/templates/") + templateName);
        writer(book.sheet(1));
        // The file keeps the template's name, so a second fill of the same template in one test
        // overwrites the first. Tests that do so reopen each result before the next fill.
        const QString path = dir.file(templateName);
        book.save(path);
        return path;
    }
    // Reads the saved file again, so that the checks see what reached the disk and not the book in
    // memory.
    static xlsx::Workbook reopen(const QString& path) { return xlsx::Workbook::open(path); }
    // Returns the text found in the written file. It uses EXPECT because a fatal ASSERT is allowed
    // only in functions that return void.
    static QString pdf(const report::PageModel& pages, const QString& path) {
        EXPECT_TRUE(report::writePdf(pages, path));
        return test::pdfText(path);
    }

    data::MemTable D, A, Ind;
    AdvanceHeading h;
};

// Texts of a row's columns, joined by "|".
QString rowText(xlsx::Worksheet& s, int row, int first, int last) {
    // Both ends of the column range are included, and an empty cell leaves an empty field.
    // "Voucher A1||3000" therefore means that the column between the two is blank.
    QStringList out;
    for (int c = first; c <= last; ++c)
        out << s.text(CellRef{row, c});
    return out.join(QLatin1Char('|'));
}

TEST_F(AdvanceOutputsTest, ListPrintShowsTheOpenBalancesWithTheirGrandTotalAndSignatories) {
    const report::PageModel m = LayoutUnliquidatedList(D, h);
    ASSERT_EQ(m.pageCount(), 1);
    QStringList numbers;
    for (const report::PageItem& i : m.named(QStringLiteral("JEVNum")))
        numbers << i.text;
    EXPECT_EQ(numbers, (QStringList{"A1", "A5", "A2"})); // A4's zero balance is not printed
    // 3,000.00 of A1, 700.00 of A5 and 60,000.00 of A2.
    EXPECT_EQ(m.named(QStringLiteral("GrandTotal")).first().text, "63,700.00");
    // The summary sits at the foot of the page.
    EXPECT_GT(m.named(QStringLiteral("PreparedName")).first().rect.top(), m.setup.paperSize().height() * 0.8);
    EXPECT_NEAR(m.setup.paperSize().width(), report::fromInch(8.5), 1);

    // The page model is checked above; this checks that the same texts also arrive in the PDF
    // file.
    const QString text = pdf(m, dir.file("list.pdf"));
    for (const char* expected : {"PROVINCE OF VESTRA", "UNLIQUIDATED CASH ADVANCES",
                                 "Advances to Officers and Employees", "As of March 31, 2024", "Grand Total",
                                 "63,700.00", "3,000.00", "60,000.00", "700.00", "Prepared by:", "CARLA DIAZ",
                                 "Bookkeeper", "Certified Correct:", "DANTE LIM", "Municipal Accountant"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected;

    // An over-liquidated advance is left out of the print and of its total.
    ASSERT_TRUE(D.locate("JEVNum", "A5"));
    // The edit applies to the record that locate() has just made current, and post() stores it.
    // The fixture is built anew for each test, so the changed balance stays in this one.
    D.edit();
    D.setValue("Balance", QVariant::fromValue(Currency::fromPesos(-100)));
    D.post();
    // Only A1 and A2 are left, 3,000 + 60,000. Counting the -100 as well would give 62,900.00.
    EXPECT_EQ(LayoutUnliquidatedList(D, h).named(QStringLiteral("GrandTotal")).first().text, "63,000.00");
}

TEST_F(AdvanceOutputsTest, AgingSchedulePrintsTheOfficersAndTheFiveSums) {
    const report::PageModel m = LayoutAgingSchedule(A, h);
    QStringList codes;
    for (const report::PageItem& i : m.named(QStringLiteral("Code")))
        codes << i.text;
    EXPECT_EQ(codes, (QStringList{"E01", "E02"}));
    // A2 was granted on 10 February, 50 days before 31 March, so its 60,000 falls in the bucket up
    // to 60 days.
    EXPECT_EQ(m.named(QStringLiteral("SumD60")).first().text, "60,000.00");
    EXPECT_TRUE(m.named(QStringLiteral("SumD30")).first().text.trimmed().isEmpty()); // zero prints blank
    EXPECT_EQ(m.named(QStringLiteral("SumTotal")).first().text, "63,700.00");
    const QString text = pdf(m, dir.file("aging.pdf"));
    for (const char* expected : {"UNLIQUIDATED CASH ADVANCES (AGING SCHEDULE)", "< 30", "> 90", "ANA REYES",
                                 "BEN SANTOS", "63,700.00", "DANTE LIM"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected;
}

TEST_F(AdvanceOutputsTest, StatusPrintIsLandscapeWithElevenTotalsOnTwoLines) {
    const report::PageModel m = LayoutCashAdvanceStatus(Ind, h);
    EXPECT_NEAR(m.setup.paperSize().width(), report::fromInch(11), 1);
    EXPECT_NEAR(m.setup.paperSize().height(), report::fromInch(8.5), 1);
    // A1 is the only advance of a prior year: 10,000 less 7,000 leaves 3,000. Granted this year
    // are 2,000 + 1,500 + 60,000 = 63,500, of which 2,000 + 800 is liquidated, leaving 60,700. Of
    // the 63,700 in total, A2 is within two months, and A1 with A5 makes the 3,700 beyond.
    const struct {
        const char* field;
        const char* total;
    } totals[] = {{"PrBegin", "10,000.00"},    {"PrLiqAmt", "7,000.00"},   {"PrEnd", "3,000.00"},
                  {"CurGranted", "63,500.00"}, {"CurLiqAmt", "2,800.00"},  {"CurBalance", "60,700.00"},
                  {"CurTotal", "63,700.00"},   {"A_2Months", "60,000.00"}, {"A_Over2Months", "3,700.00"},
                  {"A_1to5Years", "0.00"},     {"A_Over5Years", "0.00"}};
    // Collects the distinct top positions of the sums. Items on one printed line must share
    // exactly the same top, so eleven sums on two lines leave two values.
    QSet<qreal> lines;
    for (const auto& t : totals) {
        const QList<report::PageItem> items = m.named(QStringLiteral("Sum") + QLatin1String(t.field));
        // Checked before first() is used, which must not be called on an empty list.
        ASSERT_EQ(items.size(), 1) << t.field;
        EXPECT_EQ(items.first().text, QLatin1String(t.total)) << t.field;
        lines.insert(items.first().rect.top());
    }
    EXPECT_EQ(lines.size(), 2);

    const QString text = pdf(m, dir.file("status.pdf"));
    for (const char* expected : {"STATUS OF CASH ADVANCES", "PRIOR YEARS", "CURRENT YEAR", "AGING",
                                 "Accountable Officer", "03/31/24", "10,000.00", "7,000.00", "63,500.00",
                                 "2,800.00", "60,700.00", "63,700.00", "CARLA DIAZ"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected;

    // The Legal layout puts the day buckets in the aging columns.
    const report::PageModel legal = LayoutCashAdvanceStatus(Ind, h, StatusPaper::Legal);
    EXPECT_NEAR(legal.setup.paperSize().width(), report::fromInch(14), 1);
    EXPECT_EQ(legal.named(QStringLiteral("SumD60")).first().text, "60,000.00");
    // A5 is 71 days old on 31 March, so its 700 lies between 60 and 90 days. In the other layout
    // it was part of the amount over two months.
    EXPECT_EQ(legal.named(QStringLiteral("SumD90")).first().text, "700.00");
    // The month columns give way to the day buckets and are not printed beside them.
    EXPECT_TRUE(legal.named(QStringLiteral("SumA_2Months")).isEmpty());
}

TEST_F(AdvanceOutputsTest, ListWorkbookSkipsSettledAdvancesAndSumsUnderTheRows) {
    xlsx::Workbook book =
        reopen(fill(kUnliquidatedListTemplate, [&](xlsx::Worksheet& s) { ExportUnliquidatedList(s, h, D); }));
    xlsx::Worksheet& s = book.sheet(1);
    EXPECT_EQ(s.text(at("A3")), "Advances to Officers and Employees");
    EXPECT_EQ(s.text(at("A4")), "As of March 31, 2024");
    // The rows start at row 9 in order of date. Column E is blank in each of them, and A4 with its
    // zero balance takes no row.
    EXPECT_EQ(rowText(s, 9, 1, 6), "11/15/2023|A1|ANA REYES|Voucher A1||3000");
    EXPECT_EQ(rowText(s, 10, 1, 6), "01/20/2024|A5|BEN SANTOS|Voucher A5||700");
    EXPECT_EQ(rowText(s, 11, 1, 6), "02/10/2024|A2|BEN SANTOS|Voucher A2||60000");
    // The total is a formula over exactly the rows written, so its place and its range both move
    // with the number of advances.
    EXPECT_EQ(s.value(at("F12")).formula, "=SUM(F9:F11)");
    for (const char* cell : {"A12", "C12", "F12"})
        EXPECT_EQ(s.border(at(cell), xlsx::Side::Top), "thin") << cell;
    // The signatories follow two rows under the total, with names in row 14 and positions in row
    // 15.
    EXPECT_EQ(rowText(s, 14, 2, 5), "Prepared by:|CARLA DIAZ|Certified Correct:|DANTE LIM");
    EXPECT_EQ(rowText(s, 15, 3, 5), "Bookkeeper||Municipal Accountant");

    // An over-liquidated advance is exported; an empty list gets its total and signatories at once.
    ASSERT_TRUE(D.locate("JEVNum", "A4"));
    D.edit();
    D.setValue("Balance", QVariant::fromValue(Currency::fromPesos(-50)));
    D.post();
    xlsx::Workbook negative = reopen(
        fill(kUnliquidatedListTemplate, [&](xlsx::Worksheet& s2) { ExportUnliquidatedList(s2, h, D); }));
    // A4 takes its place by date between A1 and A5, and the total moves down to row 13. The print
    // leaves a negative balance out, but the workbook keeps it.
    EXPECT_EQ(negative.sheet(1).text(at("B10")), "A4");
    EXPECT_EQ(negative.sheet(1).text(at("F10")), "-50");
    EXPECT_EQ(negative.sheet(1).value(at("F13")).formula, "=SUM(F9:F12)");

    data::MemTable empty;
    // Gives the table its fields without any record, which is what an empty list looks like to the
    // export.
    DefineAdvanceTable(empty);
    xlsx::Workbook none = reopen(
        fill(kUnliquidatedListTemplate, [&](xlsx::Worksheet& s3) { ExportUnliquidatedList(s3, h, empty); }));
    xlsx::Worksheet& n = none.sheet(1);
    EXPECT_TRUE(n.text(at("A9")).isEmpty());
    EXPECT_EQ(n.text(at("F9")), "0"); // no rows to sum (a sum over its own cell would be circular)
    EXPECT_EQ(n.border(at("A9"), xlsx::Side::Top), "thin");
    // The total stands in row 9, where the first advance would be, and the signatories keep their
    // distance of two rows from it.
    EXPECT_EQ(n.text(at("B11")), "Prepared by:");
    EXPECT_EQ(n.text(at("E12")), "Municipal Accountant");
}

TEST_F(AdvanceOutputsTest, AgingGridWorkbookCopiesTheTableInFieldOrder) {
    // The grid goes into the template of the status workbook, but only the heading and the plain
    // rows are written from it.
    xlsx::Workbook book =
        reopen(fill(kCashAdvanceStatusTemplate, [&](xlsx::Worksheet& s) { ExportGridToExcel(s, h, A); }));
    xlsx::Worksheet& s = book.sheet(1);
    EXPECT_EQ(s.text(at("A4")), "As of March 31, 2024");
    // Code, Name, Total, D30, D60, D90, Greater.
    EXPECT_EQ(rowText(s, 9, 1, 7), "E01|ANA REYES|3000|0|0|0|3000");
    // 60,000 of A2 and 700 of A5 make the 60,700. Zeros are written as 0 here, while the status
    // workbook leaves them blank.
    EXPECT_EQ(rowText(s, 10, 1, 7), "E02|BEN SANTOS|60700|0|60000|700|0");
    EXPECT_TRUE(s.value(at("A11")).isEmpty());
    EXPECT_TRUE(s.value(at("C11")).isEmpty()); // no totals
}

TEST_F(AdvanceOutputsTest, StatusWorkbookSumsTheColumnsAndMovesItsFooterUnderThem) {
    xlsx::Workbook book = reopen(
        fill(kCashAdvanceStatusTemplate, [&](xlsx::Worksheet& s) { ExportCashAdvanceStatus(s, h, Ind); }));
    xlsx::Worksheet& s = book.sheet(1);
    EXPECT_EQ(rowText(s, 9, 1, 4), "11/15/2023|ANA REYES|Voucher A1|A1");
    // Columns E to G hold the prior years, H to J the current year and K the total. A1 was granted
    // in 2023, so H to J stay blank.
    EXPECT_EQ(rowText(s, 9, 5, 11), "10000|7000|3000||||3000");
    // A4 was granted and fully liquidated this year. Both amounts are shown, and the zero balance
    // and total are left blank.
    EXPECT_EQ(rowText(s, 10, 1, 11), "01/05/2024|ANA REYES|Voucher A4|A4||||2000|2000||");
    EXPECT_EQ(rowText(s, 11, 4, 4) + "|" + rowText(s, 12, 4, 4), "A5|A2");
    EXPECT_EQ(s.numberFormat(at("E10")), xlsx::numfmt::Accounting2); // the template's cell, left alone
    // The four advances fill rows 9 to 12, so the totals stand in row 13 and the footer block
    // begins right below them.
    EXPECT_EQ(s.text(at("D13")), "GRAND TOTAL");
    EXPECT_EQ(s.value(at("E13")).formula, "=SUM(E9:E12)");
    EXPECT_EQ(s.value(at("O13")).formula, "=SUM(O9:O12)");
    EXPECT_EQ(s.border(at("H13"), xlsx::Side::Top), "thin");
    // The footer block: at A14, and gone from P1:AD8.
    EXPECT_EQ(s.text(at("B15")), "Prepared by:");
    EXPECT_EQ(s.text(at("H15")), "Certified Correct:");
    // Moving P1 to A14 means 13 rows down and 15 columns to the left, so the text of Q2 is now in
    // B15. The old cells must be emptied, or the footer would appear twice.
    EXPECT_TRUE(s.value(at("Q2")).isEmpty());
    EXPECT_TRUE(s.value(at("W7")).isEmpty());
}

TEST_F(AdvanceOutputsTest, Form12WritesEveryBalanceAndTheSixWayBuckets) {
    xlsx::Workbook book =
        reopen(fill(kForm12Template, [&](xlsx::Worksheet& s) { ExportFDPForm12(s, h, Ind); }));
    xlsx::Worksheet& s = book.sheet(1);
    EXPECT_EQ(s.text(at("A4")), "As of March 31, 2024");
    // Column B has the balance, and E to J spread it by age. A1 is 137 days old and lands in G,
    // while A5 with 71 days and A2 with 50 days both land in F.
    EXPECT_EQ(rowText(s, 11, 1, 10), "ANA REYES|3000|11/15/2023|Voucher A1|||3000|||");
    EXPECT_EQ(rowText(s, 12, 1, 10), "ANA REYES|0|01/05/2024|Voucher A4||||||"); // the balance always
    EXPECT_EQ(rowText(s, 13, 1, 10), "BEN SANTOS|700|01/20/2024|Voucher A5||700||||");
    EXPECT_EQ(rowText(s, 14, 1, 10), "BEN SANTOS|60000|02/10/2024|Voucher A2||60000||||");
    EXPECT_EQ(s.text(at("D15")), "GRAND TOTAL");
    // The range starts at row 9 although the first advance is in row 11. The rows between add
    // nothing: the sum of column F comes out as 60,700 further below.
    EXPECT_EQ(s.value(at("E15")).formula, "=SUM(E9:E14)");
    EXPECT_EQ(s.value(at("J15")).formula, "=SUM(J9:J14)");
    // The list includes cells without an amount, such as J11 and G13, because the number format
    // has to cover the whole block and not only the filled cells.
    for (const char* cell : {"E11", "J11", "G13", "E15", "J15"})
        EXPECT_EQ(s.numberFormat(at(cell)), xlsx::numfmt::Accounting2) << cell;
    for (const xlsx::Side side : {xlsx::Side::Top, xlsx::Side::Bottom})
        EXPECT_EQ(s.border(at("C15"), side), "thin");
    // The outline is closed at its two ends, on the left of column A and on the right of column J.
    EXPECT_EQ(s.border(at("A15"), xlsx::Side::Left), "thin");
    EXPECT_EQ(s.border(at("J15"), xlsx::Side::Right), "thin");
}

TEST_F(AdvanceOutputsTest, PayrollWorkbookSubtotalsEachRunOfAnOfficer) {
    xlsx::Workbook book =
        reopen(fill(kPayrollFormTemplate, [&](xlsx::Worksheet& s) { ExportPayrollFund(s, h, Ind); }));
    xlsx::Worksheet& s = book.sheet(1);
    EXPECT_EQ(s.text(at("A8")), "As of March 31, 2024");
    // Column L has the officer's subtotal and stays blank until the last row of the run. Unlike
    // the status workbook, amounts of zero are written as 0.
    EXPECT_EQ(rowText(s, 13, 1, 12), "11/15/2023|ANA REYES|Voucher A1|A1|10000|7000|3000|0|0|0|3000|");
    // The last row of ANA REYES carries 3,000 of A1 plus 0 of A4.
    EXPECT_EQ(rowText(s, 14, 4, 12), "A4|0|0|0|2000|2000|0|0|3000");
    EXPECT_EQ(rowText(s, 15, 4, 12), "A5|0|0|0|1500|800|700|700|");
    // The last row of BEN SANTOS carries 700 of A5 plus 60,000 of A2.
    EXPECT_EQ(rowText(s, 16, 4, 12), "A2|0|0|0|60000|0|60000|60000|60700");
    EXPECT_EQ(s.text(at("C17")), "Grand Total  ");
    EXPECT_EQ(s.value(at("E17")).formula, "=SUM(E9:E16)");
    // Summing column L counts each run once, because its other rows are blank.
    EXPECT_EQ(s.value(at("L17")).formula, "=SUM(L9:L16)");
    EXPECT_EQ(s.border(at("A17"), xlsx::Side::Top), "double");
    EXPECT_EQ(s.border(at("L17"), xlsx::Side::Bottom), "double");
    EXPECT_EQ(s.border(at("L13"), xlsx::Side::Right), "thin");
    EXPECT_EQ(s.numberFormat(at("K15")), xlsx::numfmt::Accounting2);
    // The cell left selected is the grand total.
    EXPECT_EQ(s.selectedCell(), at("L17"));
    // The footer, three rows under the totals, and nothing left where it was copied to.
    EXPECT_EQ(s.text(at("B20")), "Prepared by:");
    EXPECT_EQ(s.text(at("H20")), "Certified Correct:");
    EXPECT_EQ(s.text(at("B25")), "Position");
    EXPECT_TRUE(s.value(at("B30")).isEmpty());

    // Sorted by number, each officer's rows split in two runs: a subtotal per run.
    Ind.sortBy("JEVNum");
    xlsx::Workbook split =
        reopen(fill(kPayrollFormTemplate, [&](xlsx::Worksheet& s2) { ExportPayrollFund(s2, h, Ind); }));
    xlsx::Worksheet& t = split.sheet(1);
    QStringList subtotals;
    for (int row = 13; row <= 16; ++row)
        subtotals << t.text(CellRef{row, 4}) + "=" + t.text(CellRef{row, 12});
    // The subtotals are split differently but still add up to 63,700, so the grand total does not
    // depend on the order.
    EXPECT_EQ(subtotals, (QStringList{"A1=3000", "A2=60000", "A4=0", "A5=700"}));
}

TEST_F(AdvanceOutputsTest, OpenpyxlAndLibreOfficeReadEveryWorkbook) {
    const QString missing = test::missingOutsideReaders();
    // A machine without the outside programs skips the test and names what is missing, instead of
    // failing.
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    const QString list =
        fill(kUnliquidatedListTemplate, [&](xlsx::Worksheet& s) { ExportUnliquidatedList(s, h, D); });
    const QString status =
        fill(kCashAdvanceStatusTemplate, [&](xlsx::Worksheet& s) { ExportCashAdvanceStatus(s, h, Ind); });
    const QString form12 = fill(kForm12Template, [&](xlsx::Worksheet& s) { ExportFDPForm12(s, h, Ind); });
    const QString payroll =
        fill(kPayrollFormTemplate, [&](xlsx::Worksheet& s) { ExportPayrollFund(s, h, Ind); });

    // A missing sheet or cell gives an empty object, so the comparison fails with an empty value
    // and does not crash.
    const auto cell = [](const QJsonObject& book, const char* address) {
        return book["sheet"]["Sheet1"]["cells"][QLatin1String(address)].toObject();
    };
    const QJsonObject l = test::openpyxlRead(list);
    EXPECT_EQ(cell(l, "B11")["value"].toString(), "A2");
    EXPECT_EQ(cell(l, "F11")["value"].toDouble(), 60000.0);
    // openpyxl gives the formula as text and does not calculate it, so the amounts of the sums are
    // left to LibreOffice below.
    EXPECT_EQ(cell(l, "F12")["value"].toString(), "=SUM(F9:F11)");
    EXPECT_EQ(cell(l, "D12")["borders"].toObject()["top"].toString(), "thin");
    const QJsonObject p = test::openpyxlRead(payroll);
    EXPECT_EQ(cell(p, "L16")["value"].toDouble(), 60700.0);
    EXPECT_EQ(cell(p, "B20")["value"].toString(), "Prepared by:");
    EXPECT_EQ(cell(p, "F17")["borders"].toObject()["bottom"].toString(), "double");
    EXPECT_EQ(cell(test::openpyxlRead(form12), "E15")["format"].toString(), xlsx::numfmt::Accounting2);
    EXPECT_EQ(cell(test::openpyxlRead(status), "D13")["value"].toString(), "GRAND TOTAL");

    // LibreOffice recalculates the sums.
    const auto number = [](QString text) { return text.remove(QLatin1Char(',')).trimmed().toDouble(); };
    const auto csv = [](const QString& path) { return test::libreOfficeCsv(path).value("Sheet1"); };
    const test::Csv lc = csv(list);
    EXPECT_EQ(number(test::csvCell(lc, "F12")), 63700.00);
    const test::Csv sc = csv(status);
    EXPECT_EQ(number(test::csvCell(sc, "E13")), 10000.00);
    // The total column matches the grand total of the list, so the two workbooks agree on the same
    // book.
    EXPECT_EQ(number(test::csvCell(sc, "K13")), 63700.00);
    const test::Csv fc = csv(form12);
    // 700 of A5 and 60,000 of A2, which share this bucket.
    EXPECT_EQ(number(test::csvCell(fc, "F15")), 60700.00);
    const test::Csv pc = csv(payroll);
    EXPECT_EQ(number(test::csvCell(pc, "E17")), 10000.00);
    // The two subtotals 3,000 and 60,700 give the same grand total as the list.
    EXPECT_EQ(number(test::csvCell(pc, "L17")), 63700.00);
}

} // namespace
