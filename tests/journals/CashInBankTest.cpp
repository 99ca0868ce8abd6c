// The cash-in-bank register: the current fund's check lines on the bank account, grouped by mode, and its
// print.
#include "journals/CashInBank.h"
#include "platform/data/MemTable.h"
#include "platform/report/ReportOutput.h"
#include "tests/journals/RegisterFixture.h"
#include "tests/support/report/ReportTestSupport.h"

using namespace vantor;
using namespace vantor::journals;
using namespace vantor::test;

namespace {

// Joins a row as mode, number, debit, credit, payee and order number. Total rows have an empty
// mode and carry their label in the number's place, which is why they start with a bar.
QStringList shown(const CashInBankRegister& reg) {
    QStringList out;
    for (const CashInBankRow& r : reg.Rows)
        out << QStringList{r.JevType, r.JEVNUM, Shown(r.Debit), Shown(r.Credit), r.Payee, r.PONum}.join('|');
    return out;
}

const QDate kMarch1(2024, 3, 1);
const QDate kMarch31(2024, 3, 31);

} // namespace

using CashInBankTest = CashInBankBook;

// The fund total adds the three modes, 1000 + 2100 + 5000 = 8100, and the last total adds TF: 8100
// + 300 = 8400. The voucher without a mode (40.00), the one without check data (50.00), the cash
// disbursement (60.00) and the April one (80.00) must stay out. The TF voucher is dated 31 March
// at 23:30, so the whole last day counts.
TEST_F(CashInBankTest, GroupsTheFundsCheckLinesByMode) {
    const CashInBankRegister reg = RetrieveCashInBank(database(), "100", kMarch1, kMarch31);
    EXPECT_EQ(reg.BankAcctCode, "10102010");
    EXPECT_EQ(shown(reg), (QStringList{
                              "PS|100-2024-03-0001|-|1000|ANA REYES|PO-1",
                              "|PS TOTAL|0|1000||",
                              "MOOE|100-2024-03-0002|-|2000||",
                              "MOOE|100-2024-03-0002|-|100||",
                              "|MOOE TOTAL|0|2100||",
                              "CO|100-2024-03-0003|-|5000||",
                              "|CO TOTAL|0|5000||",
                              "|GF GRAND TOTAL|0|8100||",
                              "TF|100-2024-03-0004|-|300||",
                              "|TF TOTAL|0|300||",
                              "|GRAND TOTAL|0|8400||",
                          }));
}

TEST_F(CashInBankTest, AnotherFundListsOnlyItsOwnVouchers) {
    const CashInBankRegister reg = RetrieveCashInBank(database(), "200", kMarch1, kMarch31);
    // Modes without vouchers still get their total row at zero, and the fund total's label follows
    // the fund.
    EXPECT_EQ(shown(reg), (QStringList{
                              "PS|200-2024-03-0001|-|700||",
                              "|PS TOTAL|0|700||",
                              "|MOOE TOTAL|0|0||",
                              "|CO TOTAL|0|0||",
                              "|SEF GRAND TOTAL|0|700||",
                              "|TF TOTAL|0|0||",
                              "|GRAND TOTAL|0|700||",
                          }));
}

TEST_F(CashInBankTest, EmptyPeriodGivesTheSixTotalsAtZero) {
    const CashInBankRegister reg =
        RetrieveCashInBank(database(), "100", QDate(2024, 2, 1), QDate(2024, 2, 29));
    EXPECT_EQ(shown(reg), (QStringList{"|PS TOTAL|0|0||", "|MOOE TOTAL|0|0||", "|CO TOTAL|0|0||",
                                       "|GF GRAND TOTAL|0|0||", "|TF TOTAL|0|0||", "|GRAND TOTAL|0|0||"}));
}

TEST_F(CashInBankTest, BankAccountSetting) {
    struct Case {
        const char* name;
        std::optional<QString> value; // nullopt: no row
        QString account;
    };
    // A missing setting falls back to account 110, while an empty one is taken as it stands.
    for (const Case& c : {Case{"missing row", std::nullopt, "110"}, Case{"empty value", QString(), ""}}) {
        SCOPED_TRACE(c.name);
        // The fixture has already stored this setting, so it is removed first; otherwise the empty
        // value would be added as a second row.
        exec("DELETE FROM CONFIG WHERE PARAMNAME = 'BANKACCTCODE'");
        if (c.value) config("BANKACCTCODE", *c.value);
        const CashInBankRegister reg = RetrieveCashInBank(database(), "100", kMarch1, kMarch31);
        EXPECT_EQ(reg.BankAcctCode, c.account);
        // The vouchers post to 10102010, which neither account matches, so no check lines are
        // listed.
        EXPECT_EQ(reg.Rows.size(), 6); // the totals only
    }
}

TEST_F(CashInBankTest, FundGrandTotalLabels) {
    EXPECT_EQ(FundGrandTotalLabel("100"), "GF GRAND TOTAL");
    EXPECT_EQ(FundGrandTotalLabel("200"), "SEF GRAND TOTAL");
    EXPECT_EQ(FundGrandTotalLabel("400"), "SHF GRAND TOTAL");
    EXPECT_EQ(FundGrandTotalLabel("30001"), "TF GRAND TOTAL");
}

TEST_F(CashInBankTest, PrintOnFolioWithThePeriodAndTotals) {
    data::MemTable JEV;
    // The fields must be defined before the table can be filled, and the layout then reads from
    // the table rather than from the register.
    DefineCashInBankFields(JEV);
    FillCashInBankTable(JEV, RetrieveCashInBank(database(), "100", kMarch1, kMarch31));
    // Record 0 is the PS check line, which has only a credit.
    EXPECT_TRUE(JEV.record(0).isNull("Debit")); // a NULL amount stays empty
    const QString pdf = dir.file("cash.pdf");
    // The print time is passed in, not read from the clock, so the text 08:05:09 can be checked
    // exactly.
    ASSERT_TRUE(report::writePdf(
        LayoutCashInBank(JEV, {"PROVINCE OF TEST", kMarch1, kMarch31, QDateTime(kMarch31, QTime(8, 5, 9))}),
        pdf));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("CASH IN BANK"));
    EXPECT_TRUE(text.contains("For the Period 03/01/2024 - 03/31/2024"));
    EXPECT_TRUE(text.contains("8,400.00"));
    EXPECT_TRUE(text.contains("03/31/2024 08:05:09"));
    const PdfLayout layout = pdfWords(pdf);
    // Stops the test here if no page came out, as the next lines read the first one.
    ASSERT_FALSE(layout.pages.isEmpty());
    // PDF sizes are in points, 72 to the inch: 8.5 x 72 = 612 and 13 x 72 = 936.
    EXPECT_NEAR(layout.pages[0].width(), 612, 1);  // 8.5 in
    EXPECT_NEAR(layout.pages[0].height(), 936, 1); // 13 in
}
