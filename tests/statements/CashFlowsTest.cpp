// The cash-flow statements of the statements workbook: the comparative balance sheets and the T-accounts
// approach written by Generate for the ticked box, their edge cases on small books, and failures that leave
// no file.
#include "platform/xlsx/Workbook.h"
#include "statements/CashFlowWriter.h"
#include "statements/CashFlowsCompBS.h"
#include "statements/CashFlowsTAccounts.h"
#include "statements/FSGenerate.h"
#include "statements/StatementBalances.h"
#include "tests/statements/CashFlowBook.h"
#include "tests/statements/FSBook.h"

#include <QFile>
#include <gtest/gtest.h>
#include <tuple>
#include <utility>

namespace vantor::test {
namespace {

using namespace statements;

// Ticks exactly one of the two boxes, since T-accounts is always the opposite of the comparative
// sheets; a test that wants neither has to clear the ticked one afterwards. Fund "200" is the
// default because the shared vouchers of these tests carry that fund in their numbers.
StatementRun march(bool compBS, const char* fund = "200") {
    StatementRun r;
    r.Year = 2024;
    r.Month = 3;
    r.FundCode = QString::fromLatin1(fund);
    r.ComparativeBalanceSheet = compBS;
    r.TAccounts = !compBS;
    return r;
}

// The first heading line is the one the tests vary. It lands in A1, and it also decides whether
// the T-accounts approach nets an account's two sides, so the default has to be an office that
// nets.
StatementHeadings headings(const char* line1 = "PROVINCE OF SAMPLE") {
    return {QStringLiteral("SPECIAL EDUCATION FUND"), QString::fromLatin1(line1),
            QStringLiteral("CITY OF SAMPLE")};
}

// A cell's expected content: a number when `value` reads as one, else the text; nullptr for an empty cell.
using Expected = std::vector<std::pair<const char*, const char*>>;

// Compares as amounts only when the expected text parses and the cell itself is numeric, so "5000"
// matches however many decimals are stored. An account code such as "10301010" also parses, but in
// a text cell it is compared as text. The checks are non-fatal, so one run reports every cell that
// differs, each with `where` in front.
void expectCells(xlsx::Worksheet& s, const Expected& cells, const std::string& where) {
    for (const auto& [cell, value] : cells) {
        const xlsx::CellValue v = s.value(xlsx::CellRef::parse(QString::fromLatin1(cell)));
        // Has to come before the parse, because a nullptr is the mark for an empty cell and not a
        // text to read.
        if (!value) {
            EXPECT_TRUE(v.isEmpty()) << where << " " << cell << " holds " << v.text.toStdString();
            continue;
        }
        const std::optional<Currency> number = Currency::parse(QString::fromLatin1(value));
        if (number && v.type == xlsx::CellValue::Type::Number)
            EXPECT_EQ(v.currency(), number) << where << " " << cell;
        else
            EXPECT_EQ(v.text, QString::fromLatin1(value)) << where << " " << cell;
    }
}

// Runs the whole path from template file to report file. A test fills the book, writes the
// template, calls generate() and only then opens output(), which reads back the saved workbook
// rather than one kept in memory.
class CashFlowsTest : public CashFlowBook {
protected:
    void SetUp() override {
        CashFlowBook::SetUp();
        useProgramFolder();
    }
    bool generate(const StatementRun& run, const StatementHeadings& h = headings()) {
        return GenerateStatements(nullptr, database(), run, h);
    }
    xlsx::Workbook output() { return xlsx::Workbook::open(reportFile()); }

    xlsx::ScopedDesktopOpener desktop;
};

// The detail sections have no fixed rows below 60; each starts two rows after the last entry of
// the one before. Four accounts fill rows 60 to 63, so the flows by line start at 66; their four
// entries end at 69, so the non-cash heading is at 72. One more account with a flow moves
// everything beneath it. Columns G and H name the statement rows that took the inflow and the
// outflow, so F61's 2,000 with H61 at 35 is the amount in E35.
TEST_F(CashFlowsTest, ComparativeBalanceSheetsByGenerate) {
    firstQuarter();
    WriteStatementsTemplate(templateFile());
    ASSERT_TRUE(generate(march(true))) << prompts.texts().join("; ").toStdString();
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join("; ").toStdString();
    xlsx::Workbook wb = output();
    xlsx::Worksheet& s = wb.sheet(QStringLiteral("Cash Flows"));
    expectCells(s,
                {{"A1", "PROVINCE OF SAMPLE"},
                 {"C5", "For the Period Ended March 31, 2024"},
                 {"E8", "2024"},
                 {"E13", "5000"},
                 {"E16", "250"},
                 {"E19", "700"}, // 300 in and 1,000 out, netted
                 {"E23", nullptr},
                 {"E35", "2000"},
                 {"E56", "30000"}, // the cut-off account's 500 is not cash
                 {"E59", "INFLOW"},
                 {"F59", "OUTFLOW"},
                 // the accounts
                 {"C60", "Accounts Receivable"},
                 {"D60", "10301010"},
                 {"E60", "250"},
                 {"G60", nullptr},
                 {"D61", "10601010"},
                 {"F61", "2000"},
                 {"G61", "28"},
                 {"H61", "35"},
                 {"D62", "40201010"},
                 {"E62", "5000"},
                 {"G62", "13"},
                 {"D63", "50201010"},
                 {"E63", nullptr},
                 {"F63", "700"},
                 {"H63", "19"},
                 {"D64", nullptr},
                 // the flows by line, with the non-cash vouchers that touched each account
                 {"B66", "13"},
                 {"D66", "40201010"},
                 {"E66", "5000"},
                 {"F66", "5000"},
                 {"H66", "200-2024-03-00007"},
                 {"B67", "19"},
                 {"D67", "50201010"},
                 {"F67", "700"},
                 {"B68", "28"},
                 {"D68", "10601010"},
                 {"E68", "0"},
                 {"B69", "35"},
                 {"E69", "2000"},
                 {"F69", "2000"},
                 {"H69", nullptr},
                 // the non-cash vouchers with their lines, amounts as numbers
                 {"C72", "Non-Cash Transactions"},
                 {"B73", "200-2024-03-00005"},
                 {"C73", "Accrued expenses"},
                 {"D74", "50212010"},
                 {"E74", "400"},
                 {"F74", "0"},
                 {"D75", "20101010"},
                 {"F75", "400"},
                 {"B76", "200-2024-03-00007"},
                 {"C76", "To close the revenue accounts"},
                 {"D77", "40201010"},
                 {"E77", "5000"},
                 {"D78", "30101010"},
                 {"F78", "5000"},
                 {"B79", nullptr}},
                "Cash Flows");
    // Accounts Receivable has no inflow row of its own, which is why G60 is empty: its 250 goes to
    // row 16 and is named here instead. The total follows the last entry, in D11 after one
    // account. Other Expenses has no entry, so its zero total moves up to D13, directly under the
    // heading.
    expectCells(wb.sheet(QStringLiteral("Schedule")),
                {{"B9", "Other Receipts"},
                 {"C10", "Accounts Receivable"},
                 {"D10", "250"},
                 {"D11", "250"},
                 {"B12", "Other Expenses"},
                 {"C13", nullptr},
                 {"D13", "0"}},
                "Schedule");
}

// Same book and same statement amounts as the comparative sheets, but a shorter layout. There is
// no section of flows by line, so the non-cash heading comes two rows after the four accounts, at
// 66, and each voucher takes a single row without its debit and credit lines.
TEST_F(CashFlowsTest, TAccountsByGenerate) {
    firstQuarter();
    WriteStatementsTemplate(templateFile());
    StatementRun run = march(false);
    // With scaling applied, E13 would read 5 instead of 5000.
    run.InThousands = true; // the T-accounts sheet stays in pesos
    ASSERT_TRUE(generate(run)) << prompts.texts().join("; ").toStdString();
    xlsx::Workbook wb = output();
    expectCells(wb.sheet(QStringLiteral("Cash Flows")),
                {{"E13", "5000"},
                 {"E16", "250"},
                 {"E19", "700"},
                 {"E35", "2000"},
                 {"E56", "30000"},
                 {"D60", "10301010"},
                 {"D61", "10601010"},
                 {"D62", "40201010"},
                 {"D63", "50201010"},
                 {"D64", nullptr}, // the transfer between the cash accounts gives no flow
                 {"C66", "Non-Cash Transactions"},
                 {"B67", "200-2024-03-00005"},
                 {"C67", "Accrued expenses"},
                 {"B68", "200-2024-03-00007"},
                 {"B69", nullptr}},
                "Cash Flows");
    expectCells(wb.sheet(QStringLiteral("Schedule")), {{"C10", "Accounts Receivable"}, {"D10", "250"}},
                "Schedule");
}

// The office is recognized here in mixed case, while the edge cases write it in capitals. For it
// the 300 received on 50201010 is not set off against the 1,000 paid: E19 shows 1000 instead of
// 700, and the 300 joins the receivable's 250 in row 16 to make 550.
TEST_F(CashFlowsTest, TAccountsKeepBothSidesForTheOfficeNamedInTheHeading) {
    firstQuarter();
    WriteStatementsTemplate(templateFile());
    ASSERT_TRUE(generate(march(false), headings("Municipality of Vespon")));
    xlsx::Workbook wb = output();
    expectCells(wb.sheet(QStringLiteral("Cash Flows")),
                {{"E16", "550"}, {"E19", "1000"}, {"E63", "300"}, {"F63", "1000"}}, "Cash Flows");
}

// With neither approach chosen CashFlowWriterFor gives back an empty function, which has to be
// tested before it is called. Generate still succeeds and leaves the template's sheet as it was,
// seen here in E13.
TEST_F(CashFlowsTest, NoBoxTickedWritesNoCashFlows) {
    firstQuarter();
    WriteStatementsTemplate(templateFile());
    // march(true) already leaves the T-accounts box clear, so clearing the other one leaves both
    // unticked.
    StatementRun run = march(true);
    run.ComparativeBalanceSheet = false;
    EXPECT_FALSE(CashFlowWriterFor(run));
    ASSERT_TRUE(generate(run));
    xlsx::Workbook wb = output();
    EXPECT_TRUE(wb.sheet(QStringLiteral("Cash Flows")).value({13, 5}).isEmpty());
}

// A failing read of the vouchers and a template without "Cash Flows" are one error box each, and no file.
TEST_F(CashFlowsTest, FailureIsOneErrorBoxAndNoFile) {
    firstQuarter();
    // The second argument names the sheet to leave out of the template.
    WriteStatementsTemplate(templateFile(), QStringLiteral("Cash Flows"));
    EXPECT_FALSE(generate(march(true)));
    // Fatal on purpose: the next check takes the first text, which an empty list does not have.
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts().first().contains(QLatin1String("Cash Flows")))
        << prompts.texts().first().toStdString();
    EXPECT_FALSE(QFile::exists(reportFile()));

    // The box of the first half would otherwise still be counted, and the size check below would
    // find two.
    prompts.clearShown();
    WriteStatementsTemplate(templateFile());
    // Makes the read of the voucher lines fail while tables and rows stay in place. The template
    // is whole again by now, so the error can only come from the database, and the text is
    // expected to name the index.
    exec(QStringLiteral("ALTER INDEX JEVD_JEVNUM INACTIVE"));
    EXPECT_FALSE(generate(march(false)));
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts().first().contains(QLatin1String("JEVD_JEVNUM")))
        << prompts.texts().first().toStdString();
    EXPECT_FALSE(QFile::exists(reportFile()));
}

// An account that thousands of non-cash vouchers touched: its list of numbers stops short of a cell's 32,767
// characters, so the workbook is still written.
TEST_F(CashFlowsTest, LongListOfVoucherNumbersStopsAtTheCellsRoom) {
    // One cash payment on 50201010 is needed first. Voucher numbers are listed beside an account
    // in the flows by line, and an account without a cash flow has no row there.
    voucher("200-2024-03-00001", "200", "00", QDate(2024, 3, 1), "Travel paid",
            {{"50201010", "1000", "0"}, {"10101010", "0", "1000"}});
    db::Work w(database());
    db::Query block(database(), w.tr());
    block.setParamCheck(false); // the block's own variables
    // Adds 2,000 vouchers in one statement on the server instead of thousands of separate inserts.
    // None has a cash line, so all are non-cash. A number has 18 characters and its separator 2,
    // so the full list would take 2,000 x 20 - 2 = 39,998 characters, well over what a cell holds.
    // The padded counter keeps the numbers in text order from A00000 to A01999. A smaller count or
    // shorter numbers could fit the cell and leave the cut untested.
    block.setSql(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE N CHAR(30); BEGIN"
        " WHILE (I < 2000) DO BEGIN"
        "  N = '200-2024-03-A' || LPAD(I, 5, '0');"
        "  INSERT INTO JEVH (JEVNUM, JEVDATE, JEVTYPE, FUNDCODE, ECONUNIT, PARTICULARS)"
        "   VALUES (:N, '2024-03-02', 'OTH', '200', '00', 'Accrual');"
        "  INSERT INTO JEVD (JEVNUM, LINENUM, ACCTCODE, DEBIT, CREDIT) VALUES (:N, 1, '50201010', 1, 0);"
        "  INSERT INTO JEVD (JEVNUM, LINENUM, ACCTCODE, DEBIT, CREDIT) VALUES (:N, 2, '20101010', 0, 1);"
        "  I = I + 1;"
        " END END"));
    block.exec();
    // The rows must be committed before Generate runs, since it is handed the database and not
    // this transaction.
    w.commit();
    WriteStatementsTemplate(templateFile());
    ASSERT_TRUE(generate(march(true))) << prompts.texts().join("; ").toStdString();
    xlsx::Workbook wb = output();
    xlsx::Worksheet& s = wb.sheet(QStringLiteral("Cash Flows"));
    // Only one account had a cash flow, so it fills row 60 and the flows by line start at 63;
    // column 8 is H, the list of numbers.
    EXPECT_EQ(s.text({63, 4}), "50201010");
    const QString numbers = s.text({63, 8});
    EXPECT_TRUE(numbers.startsWith(QLatin1String("200-2024-03-A00000, 200-2024-03-A00001, ")));
    // The closing dots show that the list was cut, and they count toward the limit checked next.
    EXPECT_TRUE(numbers.endsWith(QLatin1String(", ..."))) << numbers.right(40).toStdString();
    EXPECT_LE(numbers.size(), 32767);
    EXPECT_EQ(s.text({66, 3}), "Non-Cash Transactions");
}

// The General Fund reads the units of its scope: every unit above "00" when consolidated, the proper's alone
// otherwise, for the beginning cash and the flows alike.
TEST_F(CashFlowsTest, GeneralFundScope) {
    // The amounts differ by unit so that a wrong scope shows in the sums. Consolidated gives 1,000
    // + 2,000 = 3,000 of beginning cash and 100 + 200 = 300 of fees; the proper alone gives 1,000
    // and 100.
    opening("100", "01", "10101010", "1000.00");
    opening("100", "03", "10101010", "2000.00");
    voucher("100-2024-03-00001", "100", "01", QDate(2024, 3, 1), "Fees",
            {{"10101010", "100", "0"}, {"40201010", "0", "100"}});
    voucher("100-2024-03-00002", "100", "03", QDate(2024, 3, 2), "Fees",
            {{"10101010", "200", "0"}, {"40201010", "0", "200"}});
    for (const bool compBS : {true, false}) {
        for (const auto& [scope, fees, cash] : {std::tuple{StatementScope::Consolidated, "300", "3000"},
                                                std::tuple{StatementScope::Proper, "100", "1000"}}) {
            StatementRun run = march(compBS, "100");
            run.Scope = scope;
            // A new workbook for each of the four passes, so that no amount of an earlier pass can
            // satisfy a later check. Its first sheet only needs the right name; no template is
            // involved.
            xlsx::Workbook wb = xlsx::Workbook::create();
            wb.sheet(1).setName(QStringLiteral("Cash Flows"));
            db::Work w(database(), db::Transaction::Mode::ReadOnly);
            CashFlowSettings settings;
            // The writer takes its units from the settings, so a direct call has to fill in the
            // scope code from the run first.
            settings.EconScopeCode = EconScopeCodeOf(w.tr(), run);
            CashFlowWriterFor(run)(w.tr(), run, settings, wb);
            w.commit();
            expectCells(wb.sheet(QStringLiteral("Cash Flows")), {{"E13", fees}, {"E56", cash}},
                        std::string(compBS ? "comparative " : "T-accounts ") + fees);
        }
    }
}

// All trust funds together read the trust funds' vouchers and openings, neither fund 400's nor the rows kept
// for all trust funds together.
TEST_F(CashFlowsTest, AllTrustFunds) {
    // The two trust funds make 1,000 + 2,000 = 3,000 of beginning cash. Adding the 3,000 kept
    // under 30000 would give 6,000, and fund 400's opening would bring it to 10,000.
    opening("30001", "00", "10101010", "1000.00");
    opening("30002", "00", "10101010", "2000.00");
    opening("30000", "00", "10101010", "3000.00");
    opening("400", "00", "10101010", "4000.00");
    const char* funds[] = {"30001", "30002", "400"};
    int n = 0;
    for (const char* fund : funds) {
        // The counter runs on across the funds, and the fixed zeros give five digits only while it
        // stays below ten. The bytes need a named variable because voucher() receives a bare
        // pointer into them.
        const QByteArray number =
            QStringLiteral("%1-2024-03-0000%2").arg(QLatin1String(fund)).arg(++n).toLatin1();
        voucher(number.constData(), fund, "00", QDate(2024, 3, 1), "Fees",
                {{"10101010", "100", "0"}, {"40201010", "0", "100"}});
    }
    for (const bool compBS : {true, false}) {
        const StatementRun run = march(compBS, "30000");
        xlsx::Workbook wb = xlsx::Workbook::create();
        wb.sheet(1).setName(QStringLiteral("Cash Flows"));
        db::Work w(database(), db::Transaction::Mode::ReadOnly);
        CashFlowWriterFor(run)(w.tr(), run, CashFlowSettings{}, wb);
        w.commit();
        // Two trust fund vouchers of 100 each make 200; with fund 400's voucher the fees would be
        // 300.
        expectCells(wb.sheet(QStringLiteral("Cash Flows")), {{"E13", "200"}, {"E56", "3000"}},
                    compBS ? "comparative" : "T-accounts");
    }
}

// ---- edge cases, each on its own small book and written straight into a workbook --------------------------

struct EdgeCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores only. It also labels the cells that fail.
    const char* name;
    bool compBS;
    // Goes in as the first heading line, which selects netting or both sides in the T-accounts
    // approach.
    const char* heading;
    bool inThousands;
    // When false the workbook starts without a "Schedule" sheet and the writer has to add it.
    bool withSchedule;
    // One inner list holds the lines of one voucher. Numbers are given in list order, starting at
    // 00001.
    std::vector<std::vector<CashFlowLine>> vouchers; // each dated 2024-03-01
    // Only the cells listed are compared, so an empty list checks no cell.
    Expected cashFlows;
    Expected schedule;
};

// The heading under which the T-accounts approach keeps inflow and outflow apart; the "PROVINCE"
// cases are netted.
const char* const kVespon = "MUNICIPALITY OF VESPON";

// Folding puts a subaccount's flow on its main account's row. For 200 received on 10301010 and 50
// paid on credit-normal 10301011, the row shows 200 - 50 = 150. Debit-normal 10301012 under the
// Vespon heading keeps its side, giving 200 in and 50 out. The seven-digit 4020101 is not folded
// into 40201010 and has a row of its own. Investing account 10701010 keeps both sides even under
// "PROVINCE": 300 in row 29 and 1,000 in row 36.
std::vector<EdgeCase> edgeCases() {
    // A negative receipt changes sides: cash debited by -200 is shown as 200 paid in row 19, with
    // row 16 empty. In thousands a half goes to the even number, so 1,500 and 2,500 both give 2.
    // The cut-off account 10201030 gets no row, and its 100 leaves the beginning cash at 30,000.
    // Where no non-cash voucher exists the heading is still written, with nothing under it.
    return {
        {"CompBSFoldsASubAccountIntoItsDebitNormalMain",
         true,
         "PROVINCE",
         false,
         true,
         {{{"10101010", "200", "0"}, {"10301010", "0", "200"}},
          {{"10301011", "50", "0"}, {"10101010", "0", "50"}}},
         {{"D60", "10301010"},
          {"E60", "150"},
          {"F60", nullptr},
          {"D61", nullptr},
          {"E16", "150"},
          {"E23", nullptr}},
         {}},
        {"TAccountsFoldACreditNormalSubAccount",
         false,
         kVespon,
         false,
         true,
         {{{"10101010", "200", "0"}, {"10301010", "0", "200"}},
          {{"10301011", "50", "0"}, {"10101010", "0", "50"}}},
         {{"D60", "10301010"}, {"E60", "150"}, {"F60", nullptr}, {"D61", nullptr}, {"E16", "150"}},
         {}},
        {"TAccountsFoldADebitNormalSubAccount",
         false,
         kVespon,
         false,
         true,
         {{{"10101010", "200", "0"}, {"10301010", "0", "200"}},
          {{"10301012", "50", "0"}, {"10101010", "0", "50"}}},
         {{"D60", "10301010"},
          {"E60", "200"},
          {"F60", "50"},
          {"D61", nullptr},
          {"E16", "200"},
          {"E23", "50"}},
         {}},
        {"TAccountsShortCodeNettedButNotFolded",
         false,
         "PROVINCE",
         false,
         true,
         {{{"10101010", "5000", "0"}, {"40201010", "0", "5000"}},
          {{"10101010", "100", "0"}, {"4020101", "0", "100"}}},
         {{"D60", "4020101"},
          {"E60", "100"},
          {"D61", "40201010"},
          {"E61", "5000"},
          {"E13", "5000"},
          {"E16", "100"}},
         {}},
        {"CompBSInvestingAccountKeepsBothSides",
         true,
         "PROVINCE",
         false,
         true,
         {{{"10101010", "300", "0"}, {"10701010", "0", "300"}},
          {{"10701010", "1000", "0"}, {"10101010", "0", "1000"}}},
         {{"E29", "300"}, {"E36", "1000"}, {"E60", "300"}, {"F60", "1000"}},
         {}},
        {"TAccountsInvestingAccountKeepsBothSides",
         false,
         "PROVINCE",
         false,
         true,
         {{{"10101010", "300", "0"}, {"10701010", "0", "300"}},
          {{"10701010", "1000", "0"}, {"10101010", "0", "1000"}}},
         {{"E29", "300"}, {"E36", "1000"}},
         {}},
        {"CompBSNegativeInflowBecomesAnOutflow",
         true,
         "PROVINCE",
         false,
         true,
         {{{"10101010", "-200", "0"}, {"50201010", "0", "-200"}}},
         {{"E19", "200"}, {"E16", nullptr}, {"E60", nullptr}, {"F60", "200"}},
         {}},
        {"TAccountsNegativeInflowBecomesAnOutflowEvenForVespon",
         false,
         kVespon,
         false,
         true,
         {{{"10101010", "-200", "0"}, {"50201010", "0", "-200"}}},
         {{"E19", "200"}, {"E16", nullptr}},
         {}},
        {"CompBSCutoffAccountReadButNotListed",
         true,
         "PROVINCE",
         false,
         true,
         {{{"10101010", "100", "0"}, {"10201030", "0", "100"}}},
         {{"D60", nullptr}, {"E31", nullptr}, {"E56", "30000"}},
         {}},
        {"CompBSInThousands",
         true,
         "PROVINCE",
         true,
         true,
         {{{"10101010", "1500", "0"}, {"40201010", "0", "1500"}},
          {{"10101010", "2500", "0"}, {"10601010", "0", "2500"}}},
         {{"E13", "2"}, {"E28", "2"}, {"E56", "30"}, {"E61", "2"}},
         {}},
        {"CompBSNoNonCashVoucher",
         true,
         "PROVINCE",
         false,
         true,
         {{{"10101010", "5000", "0"}, {"40201010", "0", "5000"}}},
         {{"D60", "40201010"},
          {"B63", "13"},
          {"C66", "Non-Cash Transactions"},
          {"B67", nullptr},
          {"D67", nullptr}},
         {}},
        {"TAccountsNoNonCashVoucher",
         false,
         "PROVINCE",
         false,
         true,
         {{{"10101010", "5000", "0"}, {"40201010", "0", "5000"}}},
         {{"D60", "40201010"}, {"C63", "Non-Cash Transactions"}, {"B64", nullptr}},
         {}},
        {"CompBSTemplateWithoutSchedule",
         true,
         "PROVINCE",
         false,
         false,
         {{{"10101010", "250", "0"}, {"10301010", "0", "250"}}},
         {{"E16", "250"}},
         {{"B9", "Other Receipts"},
          {"C10", "Accounts Receivable"},
          {"D10", "250"},
          {"D11", "250"},
          {"B12", "Other Expenses"}}},
        {"TAccountsTemplateWithoutSchedule",
         false,
         "PROVINCE",
         false,
         false,
         {{{"10101010", "250", "0"}, {"10301010", "0", "250"}}},
         {{"E16", "250"}},
         {{"B9", "Other Receipts"}, {"D10", "250"}, {"D11", "250"}, {"B12", "Other Expenses"}}},
    };
}

// Takes the book without the template and report files of CashFlowsTest, as these cases never go
// through Generate.
class CashFlowEdgeTest : public CashFlowBook, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(CashFlowEdgeTest, Writes) {
    const EdgeCase& c = GetParam();
    // The debit-normal subaccount that one of the folding cases posts to. It is added for every
    // case and has no effect where no voucher uses it.
    exec(QStringLiteral(
        "INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL) VALUES ('10301012', 'AR - Others', 'D', '8')"));
    int n = 0;
    for (const auto& lines : c.vouchers) {
        const QByteArray number =
            QStringLiteral("200-2024-03-%1").arg(++n, 5, 10, QLatin1Char('0')).toLatin1();
        voucher(number.constData(), "200", "00", QDate(2024, 3, 1), "edge", lines);
    }
    xlsx::Workbook wb = xlsx::Workbook::create();
    wb.sheet(1).setName(QStringLiteral("Cash Flows"));
    // Added after "Cash Flows", so in these cases it stands second.
    if (c.withSchedule) wb.addSheet(QStringLiteral("Schedule"));

    StatementRun run = march(c.compBS);
    run.InThousands = c.inThousands;
    // The scope code stays unset, as fund 200 is not read by unit.
    CashFlowSettings settings;
    settings.HeadingLine1 = QString::fromLatin1(c.heading);
    // Read-only is enough because the writer's results go into the workbook, not into the
    // database.
    db::Work w(database(), db::Transaction::Mode::ReadOnly);
    CashFlowWriterFor(run)(w.tr(), run, settings, wb);
    w.commit();

    expectCells(wb.sheet(QStringLiteral("Cash Flows")), c.cashFlows, c.name);
    if (!c.withSchedule) {
        // Checked before the cells, and in order: a sheet that the writer adds itself goes in
        // front of "Cash Flows".
        EXPECT_EQ(wb.sheetNames(), QStringList({"Schedule", "Cash Flows"}));
    }
    expectCells(wb.sheet(QStringLiteral("Schedule")), c.schedule, c.name);
}

INSTANTIATE_TEST_SUITE_P(Cases, CashFlowEdgeTest, ::testing::ValuesIn(edgeCases()),
                         [](const ::testing::TestParamInfo<EdgeCase>& i) {
                             // Names each test after its case instead of its position, so
                             // inserting a case does not rename the ones after it.
                             return std::string(i.param.name);
                         });

} // namespace
} // namespace vantor::test
