// The workbooks of one sheet per account (all accounts, "Export SL") as files, and what a cancel leaves.
#include "ledgers/window/LedgerExportFiles.h"
#include "ledgers/window/SL.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "platform/xlsx/Workbook.h"
#include "tests/ledgers/LedgerExportFixture.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace vantor::test {
namespace {

using xlsx::CellRef;

// Exports account ledgers into a workbook with one sheet per account, then opens the file again to
// check its sheets, headings and rows. One entry point takes a list of accounts and the other a
// single account, but both write the same file name for the same month, so the tests look at one
// path. Successful exports are checked through the saved file; stopped or failed ones through the
// missing file and the messages caught by the scripted prompts. The accounts below serve the list
// tests, and their order is the order of the sheets.
const QList<LedgerAccount> kAccounts{{"10102010", "Cash in Bank", true},
                                     {"20101010", "Accounts Payable", false}};

class LedgerWorkbooksTest : public LedgerExportFixture {};

TEST_F(LedgerWorkbooksTest, AllAccountsWorkbookHasOneSheetPerAccount) {
    ASSERT_TRUE(ExportAccountLedgersWorkbook(nullptr, database(), state(EconUnitChoice::Proper), kAccounts));
    const QString path = report(QStringLiteral("GF SL 2026 March.xlsx"));
    // The finished file is opened on the desktop once, under the very path the test reads next.
    ASSERT_EQ(desktop->opened(), QStringList{path});
    auto book = xlsx::Workbook::open(path);
    EXPECT_EQ(book.sheetNames(), (QStringList{"Template", "10102010", "20101010"}));
    // The sheet written last is the one the user sees first.
    EXPECT_EQ(book.activeSheet().name(), QStringLiteral("20101010"));
    xlsx::Worksheet& cash = book.sheet(QStringLiteral("10102010"));
    EXPECT_EQ(cash.text(at("C6")), QStringLiteral("GENERAL FUND - PROPER"));
    EXPECT_EQ(cash.text(at("C7")), QStringLiteral("Cash in Bank - 10102010"));
    EXPECT_EQ(cash.text(at("A12")), QStringLiteral("Date")); // the template's headings came along
    // Row 14 is the opening row and row 15 the first posting. The balance goes from 1000 here to
    // 1390 eight rows further down.
    EXPECT_EQ(cash.value(at("F14")).currency(), Currency::fromPesos(1000));
    EXPECT_EQ(cash.value(at("F22")).currency(), Currency::fromPesos(1390));
    xlsx::Worksheet& payable = book.sheet(QStringLiteral("20101010"));
    EXPECT_EQ(payable.text(at("C7")), QStringLiteral("Accounts Payable - 20101010"));
    EXPECT_EQ(payable.text(at("B14")), QStringLiteral("Balance as of January 1, 2026"));
    EXPECT_EQ(payable.text(at("C15")), QStringLiteral("V01"));
    EXPECT_EQ(payable.value(at("F15")).currency(), Currency::fromPesos(300));
    // The template sheet itself stays empty.
    EXPECT_TRUE(book.sheet(QStringLiteral("Template")).text(at("C6")).isEmpty());
}

TEST_F(LedgerWorkbooksTest, ExportSlOfTheMonthAloneAndEnterpriseTitle) {
    ASSERT_TRUE(ExportLedgerSheet(nullptr, database(), state(EconUnitChoice::Enterprise, "03"),
                                  {"10102010", "Cash in Bank", true}, false));
    auto book = xlsx::Workbook::open(report(QStringLiteral("GF SL 2026 March.xlsx")));
    EXPECT_EQ(book.sheetNames(), (QStringList{"Template", "10102010"}));
    // Sheets are counted from 1 and the template is the first, so 2 is the account's sheet.
    xlsx::Worksheet& sheet = book.sheet(2);
    EXPECT_EQ(sheet.text(at("C6")), QStringLiteral("GENERAL FUND - PUBLIC MARKET"));
    // With false as the last argument there is no opening in row 14, yet the postings still begin
    // in row 15. V06's balance therefore starts from nothing and is its own 70.
    EXPECT_TRUE(sheet.value(at("A14")).isEmpty());
    EXPECT_EQ(sheet.text(at("C15")), QStringLiteral("V06"));
    EXPECT_EQ(sheet.value(at("F15")).currency(), Currency::fromPesos(70));
    EXPECT_TRUE(sheet.value(at("A16")).isEmpty());

    // Again in the same month: the workbook of that name is written anew.
    ASSERT_TRUE(ExportLedgerSheet(nullptr, database(), state(EconUnitChoice::Proper),
                                  {"20101010", "Accounts Payable", false}, true));
    // The book in memory is the first export's, so the file has to be read again. The sheet
    // reference taken above belongs to the old book and is not used after this.
    book = xlsx::Workbook::open(report(QStringLiteral("GF SL 2026 March.xlsx")));
    // The first export's 10102010 is gone: the second starts from the template and does not add to
    // the existing file.
    EXPECT_EQ(book.sheetNames(), (QStringList{"Template", "20101010"}));
}

TEST_F(LedgerWorkbooksTest, CancelledExportLeavesNoWorkbook) {
    ui::ScriptedPrompts prompts;
    int told = 0;
    const bool written = ExportAccountLedgersWorkbook(nullptr, database(), state(EconUnitChoice::Proper),
                                                      kAccounts, [&](int done, int total) {
                                                          ++told;
                                                          EXPECT_EQ(total, 2);
                                                          // Stops at the first report whose done is 1 or more.
                                                          // As told ends at 1, that first call already counts
                                                          // a finished account; a call with done at 0 would
                                                          // have let the export go on.
                                                          return done < 1;
                                                      });
    EXPECT_FALSE(written);
    EXPECT_EQ(told, 1);
    // One account was already done when the export stopped, and still nothing may be left on disk.
    EXPECT_FALSE(QFileInfo::exists(report(QStringLiteral("GF SL 2026 March.xlsx"))));
    EXPECT_TRUE(desktop->opened().isEmpty());
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(LedgerWorkbooksTest, RefusedSheetNameOrMissingTemplateIsAMessageAndNoWorkbook) {
    ui::ScriptedPrompts prompts;
    // The messages need no scripted answers here, as the test only counts them.
    prompts.allowUnanswered();
    // Two accounts of one code: the second sheet cannot take the name.
    EXPECT_FALSE(ExportAccountLedgersWorkbook(nullptr, database(), state(EconUnitChoice::Proper),
                                              {kAccounts[0], kAccounts[0]}));
    // Exactly one error, which the count of 2 further down builds on.
    ASSERT_EQ(prompts.texts(ui::PromptKind::Error).size(), 1);
    EXPECT_FALSE(QFileInfo::exists(report(QStringLiteral("GF SL 2026 March.xlsx"))));

    // Done last in this test, since an export needs the template to start from.
    QFile::remove(
        xlsx::SpreadsheetApp::templatePath(kLedgerTemplatesFolder, QStringLiteral("SLTemplate.xlsx")));
    EXPECT_FALSE(ExportLedgerSheet(nullptr, database(), state(EconUnitChoice::Proper), kAccounts[0], true));
    // The prompts keep what they have shown: one message from the repeated code and one from the
    // missing template.
    EXPECT_EQ(prompts.shown().size(), 2u);
    EXPECT_FALSE(QFileInfo::exists(report(QStringLiteral("GF SL 2026 March.xlsx"))));
}

TEST_F(LedgerWorkbooksTest, WorkbookNameOfEachMonth) {
    // The name ends in .xls, while the files written by the tests above are found under .xlsx.
    // Code that looks for the saved file must not take this name as it stands.
    EXPECT_EQ(AccountLedgersWorkbookName(2024, 3), QStringLiteral("GF SL 2024 March.xls"));
    EXPECT_EQ(AccountLedgersWorkbookName(2026, 12), QStringLiteral("GF SL 2026 December.xls"));
}

} // namespace
} // namespace vantor::test
