// The cash-flow builder from scratch tables, called directly: the template's ranges in column J summed from
// the scratch tables, the listing with its coverage counts and red fills, the connections kept apart, and
// failures that leave no file.
#include "statements/CashFlowsScratch.h"
#include "platform/db/Database.h"
#include "platform/xlsx/Workbook.h"
#include "statements/FSGenerate.h"
#include "tests/platform/xlsx/IndependentReaders.h"
#include "tests/statements/CashFlowBook.h"

#include <QFile>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace vantor::test {
namespace {

using namespace statements;

// The month is the last one counted, starting from January: march(3) takes in the whole quarter
// and march(1) January alone.
StatementRun march(int month = 3) {
    StatementRun r;
    r.Year = 2024;
    r.Month = month;
    r.FundCode = QStringLiteral("200");
    return r;
}

// Sets no cut-off code, scope or accountant, so the builder works with the defaults and takes the
// name from CONFIG.
CashFlowSettings base() {
    CashFlowSettings s;
    s.HeadingLine1 = QStringLiteral("PROVINCE OF SAMPLE");
    s.FundCaption = QStringLiteral("SPECIAL EDUCATION FUND");
    return s;
}

void put(xlsx::Worksheet& s, const char* cell, const char* text) {
    s.setText(xlsx::CellRef::parse(QString::fromLatin1(cell)), QString::fromLatin1(text));
}

// "Cash Flows" with the labels and markers the builder reads.
void fillScratchTemplate(xlsx::Worksheet& s) {
    // The label in column C gives the direction of the ranges below it: under Cash Inflows they
    // add up credits, under Cash Outflows debits.
    put(s, "C10", "Cash Inflows");
    // This range and the single code in J12 both take in 40201010, so the listing counts two
    // coverages for that account.
    put(s, "J11", "40201010-40201990");
    put(s, "J12", "40201010");
    put(s, "C14", "Cash Outflows");
    put(s, "J15", "50201010-50299999");
    // Begins above 10601010, so the land bought for lease falls in no range and has to turn red in
    // the listing.
    put(s, "J16", "10700000-19999999");
    // This marker and the next are no account ranges: they ask for the listing's total credits and
    // total debits, which go to column H of the same row.
    put(s, "J17", "INFLOW");
    put(s, "J18", "OUTFLOW");
    put(s, "B30", "accountantname");
    put(s, "J30", "AccountantName");
    // Asks for the opening cash, this year's in column E and the year before's in column F.
    put(s, "J56", "BEGINNING");
}

xlsx::Workbook scratchWorkbook() {
    xlsx::Workbook wb = xlsx::Workbook::create();
    wb.sheet(1).setName(QStringLiteral("Cash Flows"));
    fillScratchTemplate(wb.sheet(1));
    return wb;
}

class CashFlowsScratchTest : public CashFlowBook {
protected:
    // The added voucher does not carry the closing flag, so its particulars alone must keep it
    // out; if it counted, 30101010 would enter the listing with a debit of 100. The opening of
    // 2023 gives the column of the year before a balance without any flows.
    void SetUp() override {
        CashFlowBook::SetUp();
        firstQuarter();
        // A closing entry recognised by its particulars, with a cash line: left out of the flows.
        voucher("200-2024-03-00009", "200", "00", QDate(2024, 3, 31), "Closing entries of petty cash",
                {{"30101010", "100", "0"}, {"10102010", "0", "100"}});
        exec(QStringLiteral(
            "INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('ACCOUNTANT', 'JUANA REYES')"));
        opening("200", "00", "10101010", "7000.00", QDate(2023, 1, 1));
    }

    static xlsx::CellValue at(xlsx::Worksheet& s, const char* cell) {
        return s.value(xlsx::CellRef::parse(QString::fromLatin1(cell)));
    }
    // Holds no value when the cell has no amount, so a comparison with money("0") passes for a
    // written zero and fails for a blank cell.
    static std::optional<Currency> amount(xlsx::Worksheet& s, const char* cell) {
        return at(s, cell).currency();
    }
    static Currency money(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }
};

// The flows are the other lines of vouchers that touch cash and are not closing entries. Credits
// are 5000 + 300 + 250 = 5550 and debits 1000 + 2000 = 3000, which leaves 2550. The accrual has no
// cash line, and the transfer has nothing but cash lines, so neither adds anything.
TEST_F(CashFlowsScratchTest, RangesListingAndCoverage) {
    xlsx::Workbook wb = scratchWorkbook();
    BuildCashFlowsFromScratch(database(), march(), base(), nullptr, wb);
    xlsx::Worksheet& s = wb.sheet(QStringLiteral("Cash Flows"));

    EXPECT_EQ(at(s, "A1").text, "PROVINCE OF SAMPLE");
    EXPECT_EQ(at(s, "A6").text, "As of March 31,2024");
    EXPECT_EQ(at(s, "A8").text, "SPECIAL EDUCATION FUND 200");
    EXPECT_EQ(at(s, "E8").text, "2024");
    EXPECT_EQ(at(s, "F8").text, "2023");
    EXPECT_EQ(amount(s, "E11"), money("5000"));
    EXPECT_EQ(amount(s, "E12"), money("5000"));
    // The refund of 300 is not taken off; it appears as a credit of the same account in the
    // listing.
    EXPECT_EQ(amount(s, "E15"), money("1000"));
    EXPECT_EQ(amount(s, "E16"), money("0"));
    EXPECT_EQ(amount(s, "F11"), money("0")); // nothing the year before
    EXPECT_EQ(amount(s, "E56"), money("30000"));
    EXPECT_EQ(amount(s, "F56"), money("7000"));
    EXPECT_EQ(amount(s, "H17"), money("5550")); // the listing's credits
    EXPECT_EQ(amount(s, "H18"), money("3000")); // and debits
    EXPECT_EQ(at(s, "B30").text, "JUANA REYES");
    // Column 10 is J: once the markers have been read, none of them may stay in the report.
    for (int row = 10; row <= 60; ++row)
        EXPECT_TRUE(s.value({row, 10}).isEmpty()) << row;

    // The listing in code order: E outflow coverage, F inflow coverage, G code, H debit, I credit.
    const QString red = QStringLiteral("FF0000");
    EXPECT_EQ(at(s, "G64").text, "10301010");
    EXPECT_TRUE(at(s, "E64").isEmpty());
    EXPECT_TRUE(at(s, "F64").isEmpty());
    EXPECT_EQ(amount(s, "I64"), money("250"));
    // Red shows an amount that no range picks up in its own direction. No inflow range takes in
    // 10301010, so its credit of 250 would be missing from the statement's lines.
    EXPECT_EQ(s.fill(xlsx::CellRef::parse(u"I64")), red);
    EXPECT_EQ(s.fill(xlsx::CellRef::parse(u"H64")), ""); // no debit to miss

    EXPECT_EQ(at(s, "G65").text, "10601010");
    EXPECT_EQ(amount(s, "H65"), money("2000"));
    EXPECT_EQ(s.fill(xlsx::CellRef::parse(u"H65")), red);

    EXPECT_EQ(at(s, "G66").text, "40201010");
    EXPECT_EQ(amount(s, "F66"), money("2"));
    EXPECT_EQ(s.fill(xlsx::CellRef::parse(u"I66")), "");

    EXPECT_EQ(at(s, "G67").text, "50201010");
    EXPECT_EQ(amount(s, "E67"), money("1"));
    EXPECT_EQ(amount(s, "H67"), money("1000"));
    EXPECT_EQ(amount(s, "I67"), money("300"));
    // The range in J15 covers 50201010 as an outflow only, so the debit is accounted for and the
    // refund's credit is not.
    EXPECT_EQ(s.fill(xlsx::CellRef::parse(u"I67")), red);
    EXPECT_EQ(s.fill(xlsx::CellRef::parse(u"H67")), "");

    EXPECT_TRUE(at(s, "G68").isEmpty()); // the closing entry's equity line is not there
    EXPECT_TRUE(at(s, "H68").isEmpty());
    // The totals come two rows below the last code, after a blank row, so their place moves with
    // the number of codes. The net, 5550 less 3000, is in the row after them.
    EXPECT_EQ(amount(s, "H69"), money("3000"));
    EXPECT_EQ(amount(s, "I69"), money("5550"));
    EXPECT_EQ(amount(s, "I70"), money("2550"));
}

TEST_F(CashFlowsScratchTest, SettingsOfTheLastGenerateAreUsed) {
    xlsx::Workbook wb = scratchWorkbook();
    CashFlowSettings last;
    // With this cut-off 10101010 alone is cash. The opening drops from 30000 to 10000, and the
    // replenishment of 800 now has one cash line and one flow line.
    last.CashCutoffCode = QStringLiteral("10102010"); // Petty Cash now counts as a flow
    last.EconScopeCode = QStringLiteral("00");
    last.AccountantName = QStringLiteral("PEDRO CRUZ");
    BuildCashFlowsFromScratch(database(), march(), base(), &last, wb);
    xlsx::Worksheet& s = wb.sheet(QStringLiteral("Cash Flows"));
    // The name from the last settings wins over the one stored in CONFIG.
    EXPECT_EQ(at(s, "B30").text, "PEDRO CRUZ");
    EXPECT_EQ(amount(s, "E56"), money("10000"));
    EXPECT_EQ(at(s, "G64").text, "10102010");
}

// All trust funds together: each trust fund's cash vouchers, not fund 400's.
TEST_F(CashFlowsScratchTest, AllTrustFunds) {
    int n = 0;
    for (const char* fund : {"30001", "30002", "400"}) {
        // A named array keeps the bytes alive for as long as voucher uses the pointer.
        const QByteArray number =
            QStringLiteral("%1-2024-03-0000%2").arg(QLatin1String(fund)).arg(++n).toLatin1();
        voucher(number.constData(), fund, "00", QDate(2024, 3, 1), "Fees",
                {{"10101010", "100", "0"}, {"40201010", "0", "100"}});
    }
    opening("30001", "00", "10101010", "1000.00");
    // 30000 stands for the group and is not one of its funds, so this 3000 must not join the 1000
    // of fund 30001.
    opening("30000", "00", "10101010", "3000.00");
    StatementRun run = march();
    run.FundCode = QStringLiteral("30000");
    xlsx::Workbook wb = scratchWorkbook();
    BuildCashFlowsFromScratch(database(), run, base(), nullptr, wb);
    xlsx::Worksheet& s = wb.sheet(QStringLiteral("Cash Flows"));
    // 100 from each of 30001 and 30002; counting fund 400 as well would give 300.
    EXPECT_EQ(amount(s, "E11"), money("200"));
    EXPECT_EQ(amount(s, "E56"), money("1000"));
    EXPECT_EQ(at(s, "G64").text, "40201010");
    EXPECT_TRUE(at(s, "G65").isEmpty());
}

// Each connection fills and reads its own scratch rows, whatever the other did in between.
TEST_F(CashFlowsScratchTest, TwoConnectionsKeepTheirOwnRows) {
    // Declared before the transactions that run on it, so it is destroyed after them.
    db::Database other;
    other.setDatabaseName(dbPath);
    other.setLogin(QStringLiteral("SYSDBA"), QString());
    other.connect();
    CashFlowSettings settings = base();

    // Both fills finish before either write. If the connections shared their rows, January's fill
    // would disturb those of March before March is written.
    db::Work fillMarch(database());
    FillCashFlowScratchTables(fillMarch.tr(), march(3), settings);
    // The write runs in a later transaction, so the scratch rows have to outlast this commit.
    fillMarch.commit();
    db::Work fillJanuary(other);
    FillCashFlowScratchTables(fillJanuary.tr(), march(1), settings);
    fillJanuary.commit();

    xlsx::Workbook marchBook = scratchWorkbook();
    db::Work writeMarch(database());
    WriteCashFlowsFromScratch(writeMarch.tr(), march(3), settings, marchBook);
    writeMarch.commit();
    xlsx::Workbook januaryBook = scratchWorkbook();
    db::Work writeJanuary(other);
    WriteCashFlowsFromScratch(writeJanuary.tr(), march(1), settings, januaryBook);
    writeJanuary.commit();

    xlsx::Worksheet& m = marchBook.sheet(QStringLiteral("Cash Flows"));
    xlsx::Worksheet& j = januaryBook.sheet(QStringLiteral("Cash Flows"));
    EXPECT_EQ(at(m, "G67").text, "50201010");
    EXPECT_EQ(amount(m, "I69"), money("5550"));
    EXPECT_EQ(at(j, "G64").text, "40201010");
    EXPECT_TRUE(at(j, "G65").isEmpty());
    // January has one code, in row 64, so its totals are in row 66; the four codes of March push
    // them down to row 69.
    EXPECT_EQ(amount(j, "I66"), money("5000"));
    EXPECT_EQ(amount(j, "E15"), money("0"));
}

class CashFlowsScratchFileTest : public CashFlowsScratchTest {
protected:
    void SetUp() override {
        CashFlowsScratchTest::SetUp();
        useProgramFolder();
    }
    // With false the template lacks the sheet the builder needs, which makes the run fail before a
    // report is saved.
    void writeTemplate(bool withCashFlows = true) {
        xlsx::Workbook wb = scratchWorkbook();
        if (!withCashFlows) {
            // Added before the deletion, because a workbook must keep at least one sheet.
            wb.addSheet(QStringLiteral("Sheet1"));
            wb.deleteSheet(wb.sheet(QStringLiteral("Cash Flows")));
        }
        wb.save(templateFile());
    }
    // Records the files handed over for opening while the test runs, so a test can check which
    // report was opened.
    xlsx::ScopedDesktopOpener desktop;
};

TEST_F(CashFlowsScratchFileTest, SavesTheMonthsWorkbook) {
    writeTemplate();
    ASSERT_TRUE(RunCashFlowsFromScratch(nullptr, database(), march(), base(), nullptr))
        << prompts.texts().join("; ").toStdString();
    EXPECT_EQ(desktop.opened(), QStringList{reportFile()});
    xlsx::Workbook wb = xlsx::Workbook::open(reportFile());
    EXPECT_EQ(amount(wb.sheet(QStringLiteral("Cash Flows")), "I70"), money("2550"));
}

TEST_F(CashFlowsScratchFileTest, FailureIsOneErrorBoxAndNoFile) {
    writeTemplate(false);
    EXPECT_FALSE(RunCashFlowsFromScratch(nullptr, database(), march(), base(), nullptr));
    // An assertion that stops the test, since first() may not be called on an empty list.
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts().first().contains(QLatin1String("Cash Flows")))
        << prompts.texts().first().toStdString();
    EXPECT_FALSE(QFile::exists(reportFile()));

    // Without this the count below would still include the box of the first failure.
    prompts.clearShown();
    // The template is complete this time, so the refusal comes from the database, at the first
    // insert into TMPCF.
    writeTemplate();
    exec(QStringLiteral("CREATE EXCEPTION FLOWS_REFUSED 'the flows were refused'"));
    exec(QStringLiteral(
        "CREATE TRIGGER TMPCF_REFUSE FOR TMPCF BEFORE INSERT AS BEGIN EXCEPTION FLOWS_REFUSED; END"));
    EXPECT_FALSE(RunCashFlowsFromScratch(nullptr, database(), march(), base(), nullptr));
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts().first().contains(QLatin1String("the flows were refused")))
        << prompts.texts().first().toStdString();
    EXPECT_FALSE(QFile::exists(reportFile()));
}

// The shipped template: Generate's comparative balance sheets, then the builder on the same workbook from
// the template's own markers (the map's accounts of each line in J, the directions in C).
TEST_F(CashFlowsScratchFileTest, ShippedTemplateCarriesTheMarkers) {
    // QFile::copy does not overwrite, so writeTemplate must not have run before it in this test.
    ASSERT_TRUE(QFile::copy(QStringLiteral(VANTOR_PROGRAM_DIR "/templates/fs.xlsx"), templateFile()));
    StatementRun run = march();
    run.ComparativeBalanceSheet = true;
    ASSERT_TRUE(GenerateStatements(nullptr, database(), run,
                                   {base().FundCaption, base().HeadingLine1, QStringLiteral("CITY")}))
        << prompts.texts().join("; ").toStdString();
    {
        xlsx::Workbook wb = xlsx::Workbook::open(reportFile());
        xlsx::Worksheet& s = wb.sheet(QStringLiteral("Cash Flows"));
        EXPECT_EQ(amount(s, "E13"), money("5000"));
        // Generate nets the refund, 1000 less 300. The builder later puts the gross 1000 in the
        // same cell.
        EXPECT_EQ(amount(s, "E19"), money("700"));
        EXPECT_EQ(at(s, "E17").formula, "=SUM(E11:E16)");
        EXPECT_EQ(at(s, "E59").text, "INFLOW");
    }
    ASSERT_TRUE(RunCashFlowsFromScratch(nullptr, database(), run, base(), nullptr))
        << prompts.texts().join("; ").toStdString();
    xlsx::Workbook wb = xlsx::Workbook::open(reportFile());
    xlsx::Worksheet& s = wb.sheet(QStringLiteral("Cash Flows"));
    EXPECT_EQ(amount(s, "E13"), money("5000"));
    EXPECT_EQ(amount(s, "E19"), money("1000")); // gross debits of the expense
    // This template has a line that takes in 10601010, which the small template leaves uncovered.
    EXPECT_EQ(amount(s, "E35"), money("2000"));
    EXPECT_EQ(amount(s, "E56"), money("30000"));
    EXPECT_EQ(amount(s, "H17"), money("5550"));
    EXPECT_EQ(amount(s, "H24"), money("3000"));
    for (int row = 10; row <= 60; ++row)
        EXPECT_TRUE(s.value({row, 10}).isEmpty()) << row;
    EXPECT_EQ(at(s, "E57").formula, "=E55+E56");
    // The caption on another sheet shows that Generate's work was kept and not replaced by a fresh
    // template.
    EXPECT_EQ(wb.sheet(QStringLiteral("Financial Position")).text({10, 1}), "SPECIAL EDUCATION FUND 200");
}

TEST_F(CashFlowsScratchFileTest, OutsideReadersSeeTheRedFill) {
    if (const QString missing = missingOutsideReaders(); !missing.isEmpty())
        GTEST_SKIP() << qPrintable(missing);
    writeTemplate();
    ASSERT_TRUE(RunCashFlowsFromScratch(nullptr, database(), march(), base(), nullptr));
    const QJsonObject fonts = openpyxlFonts(reportFile())["Cash Flows"].toObject();
    // The colour can carry an alpha part in front, so the last six digits are compared.
    EXPECT_EQ(fonts["I64"].toObject()["fill"].toString().right(6), "FF0000");
    EXPECT_EQ(fonts["H65"].toObject()["fill"].toString().right(6), "FF0000");
    const QJsonObject book = openpyxlRead(reportFile());
    const QJsonObject cells = book["sheet"].toObject()["Cash Flows"].toObject()["cells"].toObject();
    EXPECT_EQ(cells["I70"].toObject()["value"].toDouble(), 2550.0);
    const QMap<QString, Csv> csv = libreOfficeCsv(reportFile());
    ASSERT_TRUE(csv.contains(QStringLiteral("Cash Flows")));
    // The CSV holds the amount as displayed, so thousands separators and padding are removed
    // before it is read as a number.
    EXPECT_EQ(csvCell(csv[QStringLiteral("Cash Flows")], QStringLiteral("I69"))
                  .remove(QLatin1Char(','))
                  .trimmed()
                  .toDouble(),
              5550.0);
}

} // namespace
} // namespace vantor::test
