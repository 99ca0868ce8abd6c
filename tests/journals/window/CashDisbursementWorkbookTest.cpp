// The cash disbursement journal workbook and the wages workbook: the header, the rows, paging with carried
// totals, the grand total, "Recap", protection and the template refusals, read back by our reader, openpyxl
// and LibreOffice.
#include "tests/journals/window/CashDisbursementFixture.h"

#include <QFileInfo>

using namespace vantor;
using namespace vantor::test;
using xlsx::CellRef;

namespace {

// Returns the cell's text as our own reader gives it, so a number comes without format or
// decimals: an amount of 400 reads "400" here and "400.00" through pyValue.
QString text(xlsx::Workbook& wb, const QString& sheet, const char* cell) {
    return wb.sheet(sheet).text(CellRef::parse(QString::fromLatin1(cell)));
}
// Returns the formula with its leading "=". An empty result proves only that the cell has no
// formula; it says nothing about a plain value in it.
QString formula(xlsx::Workbook& wb, const QString& sheet, const char* cell) {
    return wb.sheet(sheet).value(CellRef::parse(QString::fromLatin1(cell))).formula;
}
// Looks a cell up in the JSON made from openpyxl's reading. Numbers are put into two decimals, so
// 2500 compares as "2500.00"; strings, formulas among them, come back as they stand. A missing
// cell, and equally a misspelt sheet name, gives an empty string, so an isEmpty() check means
// something only beside checks that find values on the same sheet.
QString pyValue(const QJsonObject& book, const QString& sheet, const char* cell) {
    const QJsonValue v = book[QStringLiteral("sheet")][sheet][QStringLiteral("cells")][QLatin1String(cell)]
                             [QStringLiteral("value")];
    return v.isDouble() ? QString::number(v.toDouble(), 'f', 2) : v.toString();
}
const QString S1 = QStringLiteral("Sheet1");
const QString S2 = QStringLiteral("Sheet2");
const QString S3 = QStringLiteral("Sheet3");
const QString S4 = QStringLiteral("Sheet4");
const QString RECAP = QStringLiteral("Recap");

// A template of the test's program folder with `cells` written into Sheet1.
void editTemplate(const QString& path, std::initializer_list<std::pair<const char*, const char*>> cells) {
    // Opens, changes and saves the same file, so the path must be writable and must be the test's
    // copy, not the repository's template.
    xlsx::Workbook wb = xlsx::Workbook::open(path);
    // An empty value clears the cell; the "no end marker" case removes its "*" this way.
    for (const auto& [cell, value] : cells)
        wb.sheet(1).setText(CellRef::parse(QString::fromLatin1(cell)), QString::fromLatin1(value));
    wb.save(path);
}

} // namespace

// Checks one month from template to finished file, then exports again with the level-2 setting.
// The voucher rows start at row 9 and the grand total follows directly on the last of them, so one
// more or one fewer grid row moves every address from row 13 down.
TEST_F(CashDisbursementTest, TheMonthsJournalWorkbook) {
    addMarch();
    ASSERT_TRUE(exportCSD());
    EXPECT_EQ(output, program + QStringLiteral("/reports/2024 March journal-csd.xlsx"));
    EXPECT_EQ(desktop.opened(), QStringList{output});
    // A second, unrelated reader shows that the file is sound outside our own library. It gives
    // formulas as text and doesn't calculate them, hence the "=SUM(...)" strings expected below.
    const QJsonObject py = openpyxlRead(output);
    EXPECT_EQ(py[u"sheets"].toArray(), (QJsonArray{S1, RECAP}));
    EXPECT_EQ(pyValue(py, S1, "A3"), QStringLiteral("PROVINCE OF TESTING"));
    EXPECT_EQ(pyValue(py, S1, "A4"), QStringLiteral("March 1-31, 2024"));
    EXPECT_EQ(pyValue(py, S1, "B5"), QStringLiteral("GENERAL FUND"));
    EXPECT_EQ(pyValue(py, S1, "L5"), QStringLiteral("Sheet No. 1"));
    // Rows 9 to 12: C1, C2 on two rows, C3.
    EXPECT_EQ(pyValue(py, S1, "C9"), QStringLiteral("RD-01"));
    EXPECT_EQ(pyValue(py, S1, "D9"), QStringLiteral("C1"));
    EXPECT_EQ(pyValue(py, S1, "E9"), QStringLiteral("OBR-7"));
    EXPECT_EQ(pyValue(py, S1, "F9"), QStringLiteral("ANA REYES"));
    EXPECT_EQ(pyValue(py, S1, "G9"), QStringLiteral("Payment C1")); // G has no code: the particulars
    EXPECT_EQ(pyValue(py, S1, "H9"), QStringLiteral("2500.00"));
    EXPECT_EQ(pyValue(py, S1, "I9"), QStringLiteral("2500.00"));
    // The second row of C2. Only its amount is shown: the voucher number in D stays blank on a
    // continuation row, so that C2 isn't listed twice.
    EXPECT_EQ(pyValue(py, S1, "J11"), QStringLiteral("200.00"));
    EXPECT_TRUE(pyValue(py, S1, "D11").isEmpty()); // a continuation row
    EXPECT_EQ(pyValue(py, S1, "K12"), QStringLiteral("1-03-01-010"));
    EXPECT_EQ(pyValue(py, S1, "L12"), QStringLiteral("400.00"));
    EXPECT_EQ(pyValue(py, S1, "B13"), QStringLiteral("GRAND TOTAL"));
    // The sum covers exactly the data rows, 9 to 12, and stops above its own row 13; including row
    // 13 would make it circular.
    EXPECT_EQ(pyValue(py, S1, "H13"), QStringLiteral("=SUM(H9:H12)"));
    EXPECT_EQ(pyValue(py, S1, "M13"), QStringLiteral("=SUM(M9:M12)"));
    EXPECT_TRUE(pyValue(py, S1, "K13").isEmpty()); // the account-code column is not summed
    // Gives the whole cell object where the format or the borders are needed and not just the
    // value.
    const auto cell = [&](const QString& sheet, const char* c) {
        return py[u"sheet"][sheet][u"cells"][QLatin1String(c)].toObject();
    };
    // The code column is formatted as text so that a spreadsheet keeps 1-03-01-010 as typed; the
    // sums carry the accounting format.
    EXPECT_EQ(cell(S1, "K12")[u"format"].toString(), xlsx::numfmt::Text);
    EXPECT_EQ(cell(S1, "H13")[u"format"].toString(), xlsx::numfmt::Accounting2);
    // The double rule under the grand total in row 13 is stored as the top border of row 14.
    EXPECT_EQ(cell(S1, "C14")[u"borders"][u"top"].toString(), QStringLiteral("double"));
    // Recap: the debit accounts, then the credit one; TOTAL sums from row 4; the subsidiary two rows lower.
    EXPECT_EQ(pyValue(py, RECAP, "A3"), QStringLiteral("March 1-31, 2024"));
    EXPECT_EQ(pyValue(py, RECAP, "B9"), QStringLiteral("1-03-01-010"));
    EXPECT_EQ(pyValue(py, RECAP, "B12"), QStringLiteral("1-01-01-010"));
    EXPECT_EQ(pyValue(py, RECAP, "D12"), QStringLiteral("3900.00"));
    EXPECT_EQ(pyValue(py, RECAP, "B14"), QStringLiteral("TOTAL"));
    // Four accounts fill rows 9 to 12, row 13 stays free and the total stands in row 14. The range
    // starts at row 4, above the first account; text in those cells doesn't count in a SUM.
    EXPECT_EQ(pyValue(py, RECAP, "C14"), QStringLiteral("=SUM(C4:C13)"));
    EXPECT_EQ(pyValue(py, RECAP, "B17"), QStringLiteral("10301010-005"));
    EXPECT_TRUE(pyValue(py, RECAP, "C20").isEmpty()); // no level-2 block

    // LibreOffice calculates the formulas, so this is where the sums themselves are proved: column
    // H and the recapitulation's credit side must both come to 3900.
    const auto csv = libreOfficeCsv(output);
    EXPECT_EQ(csvCell(csv.value(S1), QStringLiteral("H13")), QStringLiteral("3900"));
    EXPECT_EQ(csvCell(csv.value(RECAP), QStringLiteral("D14")), QStringLiteral("3900"));

    // With JOURNAL2LEVEL the recapitulation gets its level-2 block.
    setConfig(QStringLiteral("JOURNAL2LEVEL"), QStringLiteral("Y"));
    // The setting is read anew by the export, so the same book gives a different "Recap" the
    // second time; the file must be opened again to see it.
    ASSERT_TRUE(exportCSD());
    xlsx::Workbook wb = xlsx::Workbook::open(output);
    EXPECT_EQ(text(wb, RECAP, "C20"), QStringLiteral("LEVEL 2"));
    EXPECT_EQ(text(wb, RECAP, "B23"), QStringLiteral("1-03-01-010"));
    // The same 400 appears once per level, each in a column of its own: the account in G, its
    // subsidiary -005 in E and the level-2 entry --0001 in C. The columns must not be added
    // together.
    EXPECT_EQ(text(wb, RECAP, "G23"), QStringLiteral("400"));
    EXPECT_EQ(text(wb, RECAP, "B24"), QStringLiteral("-005"));
    EXPECT_EQ(text(wb, RECAP, "E24"), QStringLiteral("400"));
    EXPECT_EQ(text(wb, RECAP, "B25"), QStringLiteral("--0001"));
    EXPECT_EQ(text(wb, RECAP, "C25"), QStringLiteral("400"));
}

// A sheet has data rows 9 to 33. Sheet1 uses all 25; later sheets give row 9 to the carried total
// and hold 24. So 80 vouchers split into V001-V025, V026-V049, V050-V073 and V074-V080, and the
// last seven take rows 10 to 16 of Sheet4, with the grand total in row 17.
TEST_F(CashDisbursementTest, EightyVouchersRunOverFourSheets) {
    addOneRowVouchers(80);
    ASSERT_TRUE(exportCSD());
    {
        // The block ends the life of this workbook object before the next export runs and the file
        // is opened again.
        xlsx::Workbook wb = xlsx::Workbook::open(output);
        EXPECT_EQ(wb.sheetNames(), (QStringList{S1, S2, S3, S4, RECAP}));
        EXPECT_EQ(text(wb, S1, "D33"), QStringLiteral("V025"));
        EXPECT_EQ(text(wb, S1, "B34"), QStringLiteral("total brought forward"));
        EXPECT_EQ(formula(wb, S1, "H34"), QStringLiteral("=SUM(H9:H33)"));
        EXPECT_EQ(text(wb, S2, "L5"), QStringLiteral("Sheet No. 2"));
        EXPECT_EQ(text(wb, S2, "B9"), QStringLiteral("total carried forward"));
        // The carried total is a link to the previous sheet's row 34, not a copied number. As each
        // sheet's sum includes its own row 9, the totals build up from sheet to sheet.
        EXPECT_EQ(formula(wb, S2, "H9"), QStringLiteral("=Sheet1!H34"));
        EXPECT_TRUE(formula(wb, S2, "G9").isEmpty()); // no code: nothing carried
        EXPECT_EQ(text(wb, S4, "D10"), QStringLiteral("V074"));
        EXPECT_EQ(text(wb, S4, "B17"), QStringLiteral("GRAND TOTAL"));
        EXPECT_EQ(formula(wb, S4, "I17"), QStringLiteral("=SUM(I9:I16)"));
        EXPECT_FALSE(wb.sheet(S1).isProtected());
    }
    const auto csv = libreOfficeCsv(output);
    // Proves the whole chain of links: 73 vouchers of 100.00 carried into Sheet4 make 7300, and
    // its own seven bring it to 8000.
    EXPECT_EQ(csvCell(csv.value(S4), QStringLiteral("H17")), QStringLiteral("8000"));

    // LimitPages: three sheets are written; the fourth takes the carried totals and the grand total.
    // ExcelProtect: every full sheet is protected, the last journal sheet is not.
    journals::JournalExport request;
    request.LimitPages = true;
    request.Protect = true;
    request.Password = QStringLiteral("office-secret");
    ASSERT_TRUE(exportCSD(request));
    xlsx::Workbook wb = xlsx::Workbook::open(output);
    // V073 is the last voucher written, from 25 + 24 + 24 rows. V074 to V080 are left off the
    // pages.
    EXPECT_EQ(text(wb, S3, "D33"), QStringLiteral("V073"));
    EXPECT_EQ(text(wb, S4, "B9"), QStringLiteral("total carried forward"));
    EXPECT_EQ(text(wb, S4, "L5"), QStringLiteral("Sheet No. 4"));
    EXPECT_EQ(text(wb, S4, "B10"), QStringLiteral("GRAND TOTAL"));
    // With no voucher rows on Sheet4 the sum shrinks to the carried row alone, so the grand total
    // covers the 73 written vouchers and not all 80.
    EXPECT_EQ(formula(wb, S4, "H10"), QStringLiteral("=SUM(H9:H9)"));
    for (const QString& s : {S1, S2, S3})
        EXPECT_TRUE(wb.sheet(s).isProtected()) << s.toStdString();
    EXPECT_FALSE(wb.sheet(S4).isProtected());
    EXPECT_FALSE(wb.sheet(RECAP).isProtected());
    // The limit cuts only what is written to the sheets; the grid still holds every voucher.
    EXPECT_EQ(grid.recordCount(), 80);
}

// Three broken code rows must each stop the export with one message and no file, unknown account
// codes must only be reported, and a missing template must stop it again. The steps share one
// path, so each part first puts the template, the prompts or the reports folder back into a known
// state.
TEST_F(CashDisbursementTest, ABadTemplateOrAMissingOneWritesNothing) {
    addMarch();
    const QString path = program + QStringLiteral("/templates 100/journal-csd.xlsx");
    // The cells to change in a good template, and a piece of text that the resulting error must
    // contain.
    struct Case {
        const char* name;
        std::initializer_list<std::pair<const char*, const char*>> cells;
        const char* message;
    };
    // Row 9 is the code row, and "*" ends it. The second case fills N9 and moves the marker to
    // AB9, which makes AA, the 27th column, the last one that could hold a code, one past Z. The
    // third clears N9, so no end is found.
    const Case cases[] = {
        {"a code naming no grid column", {{"K9", "PAYEE"}}, "\"PAYEE\""},
        {"the last code column past Z", {{"N9", "DEBIT"}, {"AB9", "*"}}, "must lie within Z"},
        {"no end marker", {{"N9", ""}}, "*"},
    };
    for (const Case& c : cases) {
        // QFile::copy doesn't overwrite, so the old file has to go first. Starting each case from
        // the repository's template keeps one case's edits out of the next.
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VANTOR_PROGRAM_DIR "/templates 100/journal-csd.xlsx"), path));
        // A copied file takes over the permissions of its source, which may be read-only; saving
        // the edited template needs write access.
        QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        editTemplate(path, c.cells);
        prompts.clearShown();
        EXPECT_FALSE(exportCSD()) << c.name;
        // Fatal, because the next check indexes the list and would read past the end if no error
        // was shown.
        ASSERT_EQ(prompts.texts(ui::PromptKind::Error).size(), 1) << c.name;
        EXPECT_TRUE(prompts.texts(ui::PromptKind::Error)[0].contains(QLatin1String(c.message)))
            << c.name << ": " << prompts.texts(ui::PromptKind::Error)[0].toStdString();
        // The reports folder may have been created, but it must hold nothing.
        EXPECT_FALSE(QDir(program + QStringLiteral("/reports")).exists() &&
                     !QDir(program + QStringLiteral("/reports")).isEmpty())
            << c.name;
    }
    // Codes the charts lack are reported, each once, and the export goes on.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VANTOR_PROGRAM_DIR "/templates 100/journal-csd.xlsx"), path));
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Both codes are well formed, with D or C for the side, but name accounts the charts don't
    // have. The message drops that letter. The subsidiary code is reported first although its
    // column J stands to the right of H.
    editTemplate(path, {{"J9", "D10301010-009"}, {"H9", "C99999999"}});
    prompts.clearShown();
    EXPECT_TRUE(exportCSD());
    const QStringList errors = prompts.texts(ui::PromptKind::Error);
    ASSERT_EQ(errors.size(), 2);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("10301010-009 is not a valid Account Code.")));
    EXPECT_TRUE(errors[1].startsWith(QStringLiteral("99999999 is not a valid Account Code.")));

    // A missing template: its message, nothing written.
    QFile::remove(path);
    prompts.clearShown();
    // The export just above succeeded and left a workbook here; without this the emptiness check
    // below would fail.
    QDir(program + QStringLiteral("/reports")).removeRecursively();
    EXPECT_FALSE(exportCSD());
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error),
              QStringList{QStringLiteral("Template templates 100/journal-csd.xlsx not found")});
    EXPECT_TRUE(QDir(program + QStringLiteral("/reports")).isEmpty());
}

// The folder name joins the fund and the unit, 100 and 01, into "templates 10001". A text in A1
// that only this copy has shows which template was used.
TEST_F(CashDisbursementTest, AUnitsOwnTemplateComesFirst) {
    addMarch();
    const QString unitFolder = program + QStringLiteral("/templates 10001");
    QDir().mkpath(unitFolder);
    ASSERT_TRUE(QFile::copy(program + QStringLiteral("/templates 100/journal-csd.xlsx"),
                            unitFolder + QStringLiteral("/journal-csd.xlsx")));
    editTemplate(unitFolder + QStringLiteral("/journal-csd.xlsx"), {{"A1", "PROPER'S OWN"}});
    journals::JournalExport request;
    request.Selection = march(journals::UnitChoice::Proper, QStringLiteral("01"));
    ASSERT_TRUE(exportCSD(request));
    xlsx::Workbook wb = xlsx::Workbook::open(output);
    EXPECT_EQ(text(wb, S1, "A1"), QStringLiteral("PROPER'S OWN"));
    EXPECT_EQ(text(wb, S1, "D9"), QStringLiteral("C1"));
    // C3 isn't in the unit's selection, so the rows end at 11 and the grand total moves up from
    // row 13, where the consolidated journal has it, to row 12.
    EXPECT_TRUE(text(wb, S1, "D11").isEmpty()); // C1 and C2 (two rows), then the grand total
    EXPECT_EQ(text(wb, S1, "B12"), QStringLiteral("GRAND TOTAL"));
}

// The wages journal lists only C1 of the same March book, while its "Recap" covers the whole
// month. Its template has other columns and headings, so the addresses differ from those of the
// cash disbursement workbook.
TEST_F(CashDisbursementTest, TheWagesWorkbook) {
    addMarch();
    ASSERT_TRUE(exportWages());
    EXPECT_EQ(output, program + QStringLiteral("/reports/2024 March journal-csdW.xlsx"));
    EXPECT_EQ(numbers(), QStringList{"C1"});
    const QJsonObject py = openpyxlRead(output);
    EXPECT_EQ(py[u"sheets"].toArray(), (QJsonArray{S1, RECAP}));
    EXPECT_EQ(pyValue(py, S1, "A4"), QStringLiteral("FOR THE MONTH OF MARCH, 2024"));
    EXPECT_EQ(pyValue(py, S1, "B5"), QStringLiteral("GENERAL FUND"));
    EXPECT_EQ(pyValue(py, S1, "C9"), QStringLiteral("RD-01"));
    EXPECT_EQ(pyValue(py, S1, "D9"), QStringLiteral("C1"));
    EXPECT_EQ(pyValue(py, S1, "E9"), QStringLiteral("ANA REYES"));
    // Eight-digit accounts meet no short column code: two sundry rows.
    EXPECT_EQ(pyValue(py, S1, "H9"), QStringLiteral("10101010"));
    EXPECT_EQ(pyValue(py, S1, "J9"), QStringLiteral("2500.00"));
    EXPECT_EQ(pyValue(py, S1, "H10"), QStringLiteral("50101010"));
    EXPECT_EQ(pyValue(py, S1, "I10"), QStringLiteral("2500.00"));
    EXPECT_EQ(pyValue(py, S1, "B11"), QStringLiteral("GRAND TOTAL"));
    EXPECT_EQ(pyValue(py, S1, "I11"), QStringLiteral("=SUM(I9:I10)"));
    EXPECT_TRUE(pyValue(py, S1, "L5").isEmpty()); // no sheet numbers
    // "Recap" sums the month's cash disbursements, not only the wages.
    EXPECT_EQ(pyValue(py, RECAP, "A7"), QStringLiteral("Recapitulation"));
    EXPECT_EQ(pyValue(py, RECAP, "D9"), QStringLiteral("1-01-01-010"));
    EXPECT_EQ(pyValue(py, RECAP, "F9"), QStringLiteral("3900.00"));
    // The accounts here run in code order, whichever side they are on; the cash disbursement
    // "Recap" puts the debit accounts first.
    EXPECT_EQ(pyValue(py, RECAP, "D10"), QStringLiteral("1-03-01-010"));
    EXPECT_EQ(pyValue(py, RECAP, "D11"), QStringLiteral("5-01-01-010"));
    EXPECT_EQ(pyValue(py, RECAP, "D12"), QStringLiteral("5-02-03-010"));
    EXPECT_EQ(pyValue(py, RECAP, "D14"), QStringLiteral("TOTAL"));
    // This total starts at the first account, row 9, and not at row 4; the free row 13 is
    // included.
    EXPECT_EQ(pyValue(py, RECAP, "E14"), QStringLiteral("=SUM(E9:E13)"));
    EXPECT_TRUE(py[u"sheet"][RECAP][u"cells"][u"E14"][u"bold"].toBool());
    // Widths stored in a workbook include some cell padding, so they are compared with a tolerance
    // and not exactly.
    EXPECT_NEAR(py[u"sheet"][RECAP][u"widths"][u"D"].toDouble(), 10, 0.8);
    EXPECT_NEAR(py[u"sheet"][RECAP][u"widths"][u"E"].toDouble(), 16, 0.8);
    EXPECT_FALSE(py[u"sheet"][S1][u"protection"][u"sheet"].toBool());
    const auto csv = libreOfficeCsv(output);
    EXPECT_EQ(csvCell(csv.value(RECAP), QStringLiteral("F14")), QStringLiteral("3900"));
    // The workbook opens on Sheet1 with D23 selected.
    EXPECT_EQ(py[u"active"].toString(), S1);
    EXPECT_EQ(xlsx::Workbook::open(output).sheet(S1).selectedCell(), CellRef::parse(u"D23"));
    EXPECT_EQ(py[u"sheet"][S1][u"selection"].toString(), QStringLiteral("D23"));
}

// The count is chosen to fill two sheets to the last row: 30 vouchers in rows 9 to 38 of Sheet1,
// then 29 in rows 10 to 38 of Sheet2 below the carried total. Sheet3 is still needed, for the
// carried and grand totals alone.
TEST_F(CashDisbursementTest, FiftyNineWagesVouchersFillThreeSheets) {
    addOneRowVouchers(59, "701", "101", QStringLiteral("W"));
    ASSERT_TRUE(exportWages());
    xlsx::Workbook wb = xlsx::Workbook::open(output);
    EXPECT_EQ(wb.sheetNames(), (QStringList{S1, S2, S3, RECAP}));
    EXPECT_EQ(text(wb, S1, "D38"), QStringLiteral("V030"));
    EXPECT_EQ(text(wb, S1, "F38"), QStringLiteral("100"));
    EXPECT_EQ(text(wb, S1, "B39"), QStringLiteral("total brought forward"));
    EXPECT_EQ(formula(wb, S1, "F39"), QStringLiteral("=SUM(F9:F38)"));
    EXPECT_EQ(formula(wb, S1, "R39"), QStringLiteral("=SUM(R9:R38)"));
    EXPECT_TRUE(formula(wb, S1, "H39").isEmpty());
    EXPECT_EQ(text(wb, S2, "B9"), QStringLiteral("total carried forward"));
    EXPECT_EQ(formula(wb, S2, "G9"), QStringLiteral("=Sheet1!G39"));
    // Row 9, column 8 is H9. The whole value is tested here, so neither a formula nor a plain text
    // may be carried in the code column.
    EXPECT_TRUE(wb.sheet(S2).value({9, 8}).isEmpty());
    EXPECT_EQ(text(wb, S2, "D38"), QStringLiteral("V059"));
    EXPECT_EQ(text(wb, S3, "B10"), QStringLiteral("GRAND TOTAL"));
    EXPECT_EQ(formula(wb, S3, "F10"), QStringLiteral("=SUM(F9:F9)"));
    const auto csv = libreOfficeCsv(output);
    // 30 and 29 vouchers of 100.00 reach Sheet3 only through the links, as 5900.
    EXPECT_EQ(csvCell(csv.value(S3), QStringLiteral("F10")), QStringLiteral("5900"));
}

TEST_F(CashDisbursementTest, WagesCodesThatNameNoColumnAreRefused) {
    addMarch();
    const QString path = program + QStringLiteral("/templates 100/journal-csdW.xlsx");
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The small d and the eight-digit account both make a code that names no column. One message
    // must list the two, so that the user can correct the template in one go.
    editTemplate(path, {{"F9", "d701"}, {"G9", "D10101010"}});
    EXPECT_FALSE(exportWages());
    ASSERT_EQ(prompts.texts(ui::PromptKind::Error).size(), 1);
    const QString message = prompts.texts(ui::PromptKind::Error)[0];
    EXPECT_TRUE(message.contains(QStringLiteral("\"d701\""))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("\"D10101010\""))) << message.toStdString();
    EXPECT_TRUE(QDir(program + QStringLiteral("/reports")).isEmpty());
    // The refusal comes before the grid is filled.
    EXPECT_EQ(grid.recordCount(), 0);

    // A short code the chart lacks is reported and the export goes on.
    editTemplate(path, {{"F9", "D702"}, {"G9", "C101"}});
    prompts.clearShown();
    EXPECT_TRUE(exportWages());
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error),
              QStringList{QStringLiteral("702 is not a valid Account Code.")});

    // Without its template: the message, nothing written.
    QDir(program + QStringLiteral("/reports")).removeRecursively();
    QFile::remove(path);
    prompts.clearShown();
    EXPECT_FALSE(exportWages());
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error),
              QStringList{QStringLiteral("Template templates 100/journal-csdW.xlsx not found")});
    // Stricter than an emptiness check: a missing template must stop the export before the reports
    // folder is even created.
    EXPECT_FALSE(QDir(program + QStringLiteral("/reports")).exists());
}
