// The two schedule workbooks: the subsidiary schedules' blocks and verdicts, the receivables and payables
// layout on its template, the files under "reports", a file that cannot be written, and what outside readers
// make of them.
#include "statements/ScheduleWorkbooks.h"
#include "platform/data/MemTable.h"
#include "platform/prompts/Prompts.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "platform/xlsx/Workbook.h"
#include "statements/ScheduleBuilders.h"
#include "tests/platform/xlsx/IndependentReaders.h"
#include "tests/statements/ScheduleFixture.h"
#include "tests/support/UnwritableFolder.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <gtest/gtest.h>

namespace vantor::test {
namespace {

using xlsx::CellRef;

// Exports the two schedule workbooks into a program folder made for the test and reads them back,
// first with the program's own workbook classes and then with outside readers. The base fixture
// supplies the books; SetUp then defines the fields of `acct`, copies the template and points
// SpreadsheetApp at the folder. A test fills `acct` from a builder or by hand, runs an export, and
// opens what was saved under "reports". The program folder is a setting shared by the whole
// process, so it is cleared again after each test.
class ScheduleWorkbooksTest : public ScheduleFixture {
protected:
    void SetUp() override {
        ScheduleFixture::SetUp();
        statements::DefineScheduleFields(acct);
        program = dir.file(QStringLiteral("program"));
        // QFile::copy does not create missing folders, so the templates folder has to exist before
        // the copy.
        QDir().mkpath(program + QStringLiteral("/templates"));
        QFile::copy(QStringLiteral(VANTOR_PROGRAM_DIR "/templates/Schedule - Payables.xlsx"),
                    program + QStringLiteral("/templates/Schedule - Payables.xlsx"));
        xlsx::SpreadsheetApp::setProgramFolder(program);
    }
    void TearDown() override {
        xlsx::SpreadsheetApp::setProgramFolder({});
        ScheduleFixture::TearDown();
    }

    void fill(const statements::Schedule& s) { statements::FillScheduleTable(acct, s); }
    // The date is the last day of March 2024, matching the year and month the tests pass to the
    // builders; the export takes its "As of" line from here, not from the rows.
    statements::ScheduleWorkbookHeading heading(const QString& title) const {
        return {QStringLiteral("PROVINCE OF CEBU"), QStringLiteral("MUNICIPALITY OF ARGAO"), title,
                QStringLiteral("SPECIAL EDUCATION FUND"), QDate(2024, 3, 31)};
    }
    QString reportFile(const QString& name) const { return program + QStringLiteral("/reports/") + name; }

    data::MemTable acct;
    QString program;
    // Records the files an export asks the desktop to open. A successful export is expected to
    // open exactly its own file, a failed one none.
    xlsx::ScopedDesktopOpener desktop;
};

TEST_F(ScheduleWorkbooksTest, SubsidiarySchedulesBlocksAndVerdicts) {
    // Fund 200 up to the end of March: the payment of April 2 and the voucher of December 31, 2023
    // must leave no trace in the amounts below.
    fill(statements::BuildSubsidiarySchedules(database(), {"200", 2024, 3, {}}));
    ASSERT_TRUE(statements::ExportSchedulesWorkbook(nullptr, acct, heading(statements::kSubsidiaryTitle)));
    const QString path = reportFile(QStringLiteral("Schedule of Accounts.xlsx"));
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(desktop.opened(), QStringList{path});

    xlsx::Workbook wb = xlsx::Workbook::open(path);
    xlsx::Worksheet& s = wb.sheet(1);
    const auto text = [&](const char* cell) { return s.text(CellRef::parse(QString::fromLatin1(cell))); };
    EXPECT_EQ(text("A1"), "LOCAL GOVERNMENT UNIT, PROVINCE OF CEBU, MUNICIPALITY OF ARGAO");
    EXPECT_EQ(text("A2"), "SCHEDULE OF ACCOUNTS");
    EXPECT_EQ(text("A3"), "As of March 31, 2024");
    EXPECT_EQ(text("A5"), "SPECIAL EDUCATION FUND");
    for (const char* merged : {"A1:G1", "A2:G2", "A3:G3", "A5:G5"}) {
        bool found = false;
        for (const xlsx::Range& m : s.merges())
            found = found || m == xlsx::Range::parse(QString::fromLatin1(merged));
        EXPECT_TRUE(found) << merged;
    }

    // Rows follow from the books. Subsidiary 003 opens at 50, is credited 50 and gets no row, so
    // the receivables total 300 + 200 = 500 and agree. Payables come to 1,000 - 400 = 600. Due to
    // BIR stands at 300 - 100 = 200 while its subsidiary has 50, so the verdict names the
    // account's 200.00. One blank row parts the blocks, and the block without an account row takes
    // no schedule number: the payables are still Schedule 2.
    const struct {
        const char* cell;
        const char* value;
    } cells[] = {
        {"A7", "Schedule 1 Accounts Receivable"},
        {"A8", "  Juan Cruz"},
        {"C8", "-001"},
        {"E8", "300"},
        {"A9", "  Pedro Reyes"},
        {"E9", "200"},
        {"A10", "Total"},
        {"E10", "500"},
        {"F10", "ok"},
        // The loans receivable have subsidiaries and no account row: a block of their own.
        {"A12", "  Maria Lim"},
        {"E12", "70"},
        {"A13", "Total"},
        {"F13", "not ok 0.00"},
        {"A15", "Schedule 2 Accounts Payable"},
        {"E16", "600"},
        {"F17", "ok"},
        {"A19", "Schedule 3 Due to BIR"},
        {"E20", "50"},
        {"A21", "Total"},
        {"E21", "50"},
        {"F21", "not ok 200.00"},
    };
    for (const auto& c : cells)
        EXPECT_EQ(text(c.cell), QString::fromLatin1(c.value)) << c.cell;
    EXPECT_TRUE(s.bold(CellRef::parse(u"A7")));
    EXPECT_TRUE(s.bold(CellRef::parse(u"A10")));
    EXPECT_FALSE(s.bold(CellRef::parse(u"A8")));
    EXPECT_EQ(s.font(CellRef::parse(u"F21")).color, "FF0000");
    EXPECT_EQ(s.font(CellRef::parse(u"F13")).color, "FF0000");
    EXPECT_NE(s.font(CellRef::parse(u"F10")).color, "FF0000");
    // H40 lies outside everything written, so the font has to be set for the sheet and not just
    // for the filled cells.
    for (const char* cell : {"A1", "A7", "F21", "E16", "H40"}) {
        const xlsx::Font f = s.font(CellRef::parse(QString::fromLatin1(cell)));
        EXPECT_EQ(f.name, "Arial Narrow") << cell;
        EXPECT_EQ(f.size, 9.0) << cell;
    }
    EXPECT_NEAR(*s.columnWidth(1), 37, 0.01);
    EXPECT_NEAR(*s.columnWidth(5), 17.29, 0.01);
}

TEST_F(ScheduleWorkbooksTest, EmptySubsidiarySchedulesHaveTheHeadingsOnly) {
    xlsx::Workbook wb = xlsx::Workbook::create();
    // The sheet is written directly, with no file saved. `acct` has fields but no rows here, so
    // the last row is the fund's name in row 5 and no lone "Total" follows it.
    statements::WriteSchedulesSheet(wb.sheet(1), acct, heading(statements::kSubsidiaryTitle));
    EXPECT_EQ(wb.sheet(1).lastRow(), 5);
}

TEST_F(ScheduleWorkbooksTest, ReceivablesOnTheTemplate) {
    statements::Schedule s;
    s.Title = statements::kReceivablesTitle;
    statements::ScheduleRow account;
    account.Code = account.BreakCode = "10301010";
    account.Name = "Accounts Receivable";
    account.Balance = account.GLTotal = Currency::fromPesos(150);
    // The copies are taken for their BreakCode, which keeps them in the account's group. Clearing
    // the code and both account amounts makes `a` a subsidiary row, and `b` is copied from it
    // before `a` gets its own code and amount.
    statements::ScheduleRow a = account, b = account;
    a.Code.clear();
    a.Balance.reset();
    a.GLTotal.reset();
    b = a;
    // The leading zeros are deliberate test data: written as a number, "007" would come back as 7.
    // The checks on B10 therefore look at the cell's type as well as its text.
    a.SubCode = "007";
    a.Name = "  Juan Cruz";
    a.SubBalance = Currency::fromPesos(100);
    b.SubCode = "010";
    b.Name = "  Pedro Reyes";
    b.SubBalance = Currency::fromPesos(50);
    s.Rows = {account, a, b};
    fill(s);
    ASSERT_TRUE(statements::ExportReceivablesPayables(nullptr, acct, heading(statements::kReceivablesTitle)));
    const QString path = reportFile(QStringLiteral("Schedule - Payables.xlsx"));
    xlsx::Workbook wb = xlsx::Workbook::open(path);
    xlsx::Worksheet& sheet = wb.activeSheet();
    const auto at = [](const char* cell) { return CellRef::parse(QString::fromLatin1(cell)); };
    EXPECT_EQ(sheet.text(at("A3")), "SCHEDULE OF RECEIVABLES");
    EXPECT_EQ(sheet.text(at("A4")), "As of March 31, 2024");
    EXPECT_EQ(sheet.text(at("A8")), "Acct Code"); // the template's heading stays
    EXPECT_EQ(sheet.text(at("A9")), "10301010");
    EXPECT_EQ(sheet.text(at("E9")), "150");
    // Account amounts go to column E and subsidiary amounts to column D, so the account row leaves
    // D empty.
    EXPECT_TRUE(sheet.value(at("D9")).isEmpty());
    EXPECT_EQ(sheet.value(at("B10")).type, xlsx::CellValue::Type::Text);
    EXPECT_EQ(sheet.text(at("B10")), "007");
    EXPECT_EQ(sheet.text(at("D10")), "100");
    EXPECT_EQ(sheet.text(at("D11")), "50");
    // The range covers the three rows just written, 9 to 11. Since the subsidiaries' 100 and 50
    // stand in D, the sum over E counts the 150 once.
    EXPECT_EQ(sheet.value(at("E12")).formula, "=SUM(E9:E11)");
    for (const char* cell : {"A12", "C12", "F12"})
        EXPECT_EQ(sheet.border(at(cell), xlsx::Side::Top), "thin") << cell;
    // The template's rows 10 to 13 now stand in 13 to 16.
    EXPECT_EQ(sheet.text(at("A13")), "Prepared by:");
    EXPECT_EQ(sheet.text(at("D13")), "Certified correct:");
    EXPECT_EQ(sheet.text(at("A16")), "Accountant");
}

TEST_F(ScheduleWorkbooksTest, EmptyReceivablesAndAMissingTemplate) {
    // With the template gone the export must still succeed and save under the same file name. No
    // rows were filled either, so the total's line moves up to row 9, where the first row would
    // have stood.
    QFile::remove(program + QStringLiteral("/templates/Schedule - Payables.xlsx"));
    ASSERT_TRUE(statements::ExportReceivablesPayables(nullptr, acct, heading(statements::kPayablesTitle)));
    xlsx::Workbook wb = xlsx::Workbook::open(reportFile(QStringLiteral("Schedule - Payables.xlsx")));
    xlsx::Worksheet& sheet = wb.activeSheet();
    EXPECT_EQ(sheet.text(CellRef::parse(u"A3")), "SCHEDULE OF PAYABLES");
    EXPECT_EQ(sheet.value(CellRef::parse(u"E9")).formula, "=SUM(E9:E8)");
    EXPECT_EQ(sheet.border(CellRef::parse(u"A9"), xlsx::Side::Top), "thin");
}

TEST_F(ScheduleWorkbooksTest, OutputThatCannotBeWrittenIsAMessageAndNoFile) {
    fill(statements::BuildSubsidiarySchedules(database(), {"200", 2024, 3, {}}));
    const QString reports = program + QStringLiteral("/reports");
    // The folder is made first, because it has to exist before it can be locked. Otherwise the
    // test would not reach the case of a folder that is there but refuses the file.
    QDir().mkpath(reports);
    UnwritableFolder locked(reports);
    if (!locked.ok()) GTEST_SKIP() << "the folder cannot be made unwritable here";
    // The failed export shows a message for which this test has prepared no answer.
    prompts.allowUnanswered();
    EXPECT_FALSE(statements::ExportSchedulesWorkbook(nullptr, acct, heading(statements::kSubsidiaryTitle)));
    ASSERT_FALSE(prompts.shown().empty());
    EXPECT_TRUE(prompts.shown().back().text.contains(QStringLiteral("Schedule of Accounts.xlsx")))
        << qPrintable(prompts.shown().back().text);
    // A failed export must leave nothing behind, not even a partly written or temporary file, and
    // must not ask the desktop to open anything.
    EXPECT_TRUE(QDir(reports).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(desktop.opened().isEmpty());
}

TEST_F(ScheduleWorkbooksTest, OutsideReadersReadFontsRedAndMerges) {
    // The outside programs may not be installed on the machine; the test is then skipped rather
    // than failed.
    if (const QString missing = missingOutsideReaders(); !missing.isEmpty())
        GTEST_SKIP() << qPrintable(missing);
    fill(statements::BuildSubsidiarySchedules(database(), {"200", 2024, 3, {}}));
    ASSERT_TRUE(statements::ExportSchedulesWorkbook(nullptr, acct, heading(statements::kSubsidiaryTitle)));
    const QString path = reportFile(QStringLiteral("Schedule of Accounts.xlsx"));
    const QJsonObject book = openpyxlRead(path);
    const QJsonObject sheet = book["sheet"].toObject()[book["active"].toString()].toObject();
    EXPECT_TRUE(sheet["merges"].toArray().contains(QStringLiteral("A1:G1")));
    EXPECT_EQ(sheet["cells"].toObject()["F21"].toObject()["value"].toString(), "not ok 200.00");
    const QJsonObject fonts = openpyxlFonts(path)[book["active"].toString()].toObject();
    // openpyxl gives a colour as eight hex digits with the alpha part in front, so only the last
    // six are compared.
    EXPECT_EQ(fonts["F21"].toObject()["color"].toString().right(6), "FF0000");
    EXPECT_EQ(fonts["A7"].toObject()["name"].toString(), "Arial Narrow");
    EXPECT_EQ(fonts["A7"].toObject()["size"].toDouble(), 9.0);
    EXPECT_TRUE(fonts["A7"].toObject()["bold"].toBool());
    const QMap<QString, Csv> csv = libreOfficeCsv(path);
    // The result holds one entry for each sheet; the size is asserted because first() needs an
    // entry to return.
    ASSERT_EQ(csv.size(), 1);
    EXPECT_EQ(csvCell(csv.first(), QStringLiteral("A7")), "Schedule 1 Accounts Receivable");

    // The same table is filled a second time, so the rows of the subsidiary schedules must be
    // gone. Rows left over from them would push the total below row 13.
    statements::FillScheduleTable(acct,
                                  statements::BuildReceivablesSchedule(database(), {"200", 2024, 3, {}}));
    ASSERT_TRUE(statements::ExportReceivablesPayables(nullptr, acct, heading(statements::kReceivablesTitle)));
    const QMap<QString, Csv> receivables =
        libreOfficeCsv(reportFile(QStringLiteral("Schedule - Payables.xlsx")));
    ASSERT_EQ(receivables.size(), 1);
    EXPECT_EQ(csvCell(receivables.first(), QStringLiteral("B10")), "001");
    EXPECT_EQ(
        csvCell(receivables.first(), QStringLiteral("E13")).remove(QLatin1Char(',')).trimmed().toDouble(),
        500.0);
}

} // namespace
} // namespace vantor::test
