// The report window's trial balance from the stored month rows: netting, the negative transfer and its
// exempt accounts, hidden zero accounts, units, and the end balances written back.
#include "legacy/LegacyTrialBalance.h"
#include "tests/legacy/LegacyBook.h"

using namespace vantor;
using namespace vantor::legacy;

namespace {

// Posting and computing are given the same period, so the totals that posting stores for fund 100
// in March 2005 are the ones the trial balance reads.
const LegacyPeriod kMarch{QStringLiteral("100"), 2005, 3};

class LegacyTrialBalanceTest : public test::LegacyBook {
protected:
    // The base fixture fills the book first, then posting turns its vouchers into the month rows'
    // totals. The trial balance works from those totals, so posting has to come before any test
    // computes one.
    void SetUp() override {
        LegacyBook::SetUp();
        LegacyPostToLedgers(database()).run(kMarch);
    }
    // "code Dr|Cr" of the shown rows' end balances.
    static QStringList ends(const LegacyTrialBalance& tb) {
        QStringList out;
        // The rows keep their order here, so comparing the whole list also checks that the
        // accounts come out sorted by code.
        for (const auto& r : tb.Rows)
            out << QStringLiteral("%1 %2|%3").arg(r.AcctCode, r.EndDebit.format(), r.EndCredit.format());
        return out;
    }
};

// With no transfer configured, 110 keeps its 600.00 excess of credits as a negative debit. It
// therefore lowers the debit total: 6,200 - 600 + 10,000 + 600 = 16,200, which equals the credits
// 2,000 + 13,000 + 1,000 + 200.
TEST_F(LegacyTrialBalanceTest, TransferOffShowsNegativesOnTheNaturalSide) {
    const LegacyTrialBalance tb = ComputeLegacyTrialBalance(database(), kMarch);
    EXPECT_EQ(ends(tb), QStringList({"101 6,200.00|0.00", "110 -600.00|0.00", "221 10,000.00|0.00",
                                     "321 0.00|2,000.00", "401 0.00|13,000.00", "431 0.00|1,000.00",
                                     "631 0.00|200.00", "801 600.00|0.00"}));
    // The total is right-aligned in twelve characters, so the three leading spaces belong to the
    // expected text.
    EXPECT_EQ(tb.debitTotalText(), QStringLiteral("   16,200.00"));
    EXPECT_EQ(tb.creditTotalText(), QStringLiteral("   16,200.00"));
    // The end balance of 101 is its beginning plus the month's movement: 5,000.00 + 1,200.00 =
    // 6,200.00.
    EXPECT_EQ(tb.find(QStringLiteral("101"))->BeginDebit.format(), QStringLiteral("5,000.00"));
    EXPECT_EQ(tb.find(QStringLiteral("101"))->TotalDebit.format(), QStringLiteral("1,200.00"));
}

TEST_F(LegacyTrialBalanceTest, TheNegativeTransferAndItsExemptAccounts) {
    struct Case {
        const char* transfer;
        const char* exempt;
        const char* account110;
        const char* total;
    };
    // The switch is trimmed but case-sensitive, so "true" leaves the transfer off. Exempt accounts
    // match as whole codes: "1101" does not exempt 110, while 110 listed after a semicolon or a
    // comma does.
    for (const Case& c : {Case{"TRUE", "", "110 0.00|600.00", "   16,800.00"},
                          Case{" TRUE ", "", "110 0.00|600.00", "   16,800.00"},
                          Case{"true", "", "110 -600.00|0.00", "   16,200.00"},
                          Case{"TRUE", "1101 431", "110 0.00|600.00", "   16,800.00"},
                          Case{"TRUE", "101;110", "110 -600.00|0.00", "   16,200.00"},
                          Case{"TRUE", "431,110", "110 -600.00|0.00", "   16,200.00"}}) {
        // Both settings are written on each pass, so no case inherits a value from the one before
        // it.
        setConfig(QStringLiteral("TRANSFER_NEGATIVE"), QString::fromLatin1(c.transfer));
        setConfig(QStringLiteral("NOTRANSFERACCTS"), QString::fromLatin1(c.exempt));
        // Each call also stores the ends it computed. A later case can still bring 110 back to
        // -600.00, because ends are worked out from beginnings and totals, not from stored ends.
        const LegacyTrialBalance tb = ComputeLegacyTrialBalance(database(), kMarch);
        EXPECT_TRUE(ends(tb).contains(QString::fromLatin1(c.account110)))
            << c.transfer << " / " << c.exempt << ": " << ends(tb).join(", ").toStdString();
        // Moving -600.00 off the debit side and 600.00 onto the credit side raises both totals
        // alike, from 16,200.00 to 16,800.00.
        EXPECT_EQ(tb.creditTotalText(), QString::fromLatin1(c.total)) << c.transfer << " / " << c.exempt;
        EXPECT_EQ(tb.debitTotalText(), QString::fromLatin1(c.total)) << c.transfer << " / " << c.exempt;
    }
}

TEST_F(LegacyTrialBalanceTest, EndBalancesAreWrittenBackZeroAccountsIncluded) {
    // A zero account with stale end columns, not shown, still gets its zeros written.
    exec(QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL) VALUES ('951', 'Interest', 'D', 1)"));
    glRow(QStringLiteral("951"), QStringLiteral("01"), QStringLiteral("0"), QStringLiteral("0"));
    // The values 77 and 5 match no computed balance, so zeros in the later query can come only
    // from the write-back.
    exec(QStringLiteral("UPDATE GLSUMMARY SET ENDDEBIT = 77, ENDCREDIT = 5 WHERE ACCTCODE = '951'"));
    // With the transfer on, 110 must be stored as 0.00|600.00, which shows that the write-back
    // takes the ends after the transfer.
    setConfig(QStringLiteral("TRANSFER_NEGATIVE"), QStringLiteral("TRUE"));
    const LegacyTrialBalance tb = ComputeLegacyTrialBalance(database(), kMarch);
    EXPECT_EQ(tb.find(QStringLiteral("951")), nullptr);
    EXPECT_EQ(tb.find(QStringLiteral("150")), nullptr); // in the chart, no month row
    EXPECT_EQ(rows(QStringLiteral("SELECT ACCTCODE, ENDDEBIT, ENDCREDIT FROM GLSUMMARY"
                                  " WHERE ACCTCODE IN ('951', '110') ORDER BY ACCTCODE")),
              QStringList({"110|0.00|600.00", "951|0.00|0.00"}));

    // TRIAL = 'Y' makes an account appear even when all its amounts are zero, and even when it has
    // no month row.
    exec(QStringLiteral("UPDATE CHART SET TRIAL = 'Y' WHERE ACCTCODE IN ('951', '150')"));
    const LegacyTrialBalance shown = ComputeLegacyTrialBalance(database(), kMarch);
    ASSERT_NE(shown.find(QStringLiteral("951")), nullptr);
    ASSERT_NE(shown.find(QStringLiteral("150")), nullptr);
    EXPECT_TRUE(shown.find(QStringLiteral("150"))->EndDebit.isZero());
    // Showing 150 does not create a month row for it; the write-back updates existing rows and
    // inserts none.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM GLSUMMARY WHERE ACCTCODE = '150'")), QStringList{"0"});
}

TEST_F(LegacyTrialBalanceTest, TheGridSumsTheUnitsAndEachUnitKeepsItsOwnEnd) {
    glRow(QStringLiteral("101"), QStringLiteral("03"), QStringLiteral("100"), QStringLiteral("0"));
    voucher(QStringLiteral("U3"), 12, QStringLiteral("COL"), QStringLiteral("100"), QStringLiteral("03"));
    line(QStringLiteral("U3"), 1, QStringLiteral("101"), QStringLiteral("50"), QStringLiteral("0"));
    line(QStringLiteral("U3"), 2, QStringLiteral("431"), QStringLiteral("0"), QStringLiteral("50"));
    // Posting again picks up the new voucher and rebuilds the totals instead of adding to them:
    // unit 01 stays at 1,200.00 and does not double.
    LegacyPostToLedgers(database()).run(kMarch);
    const LegacyTrialBalance tb = ComputeLegacyTrialBalance(database(), kMarch);
    // The shown row joins both units: 6,200.00 from unit 01 and 100.00 + 50.00 from unit 03.
    EXPECT_EQ(tb.find(QStringLiteral("101"))->EndDebit.format(), QStringLiteral("6,350.00"));
    EXPECT_EQ(tb.find(QStringLiteral("101"))->TotalDebit.format(), QStringLiteral("1,250.00"));
    EXPECT_EQ(rows(QStringLiteral("SELECT ECONUNIT, TOTALDEBIT, ENDDEBIT FROM GLSUMMARY WHERE ACCTCODE = '101'"
                                  " ORDER BY ECONUNIT")),
              QStringList({"01|1200.00|6200.00", "03|50.00|150.00"}));
}

// The account begins at 40.00 and has no movement, so 40.00 is also its end. A write-back keyed on
// the first three characters would look for 101 and miss this row.
TEST_F(LegacyTrialBalanceTest, ACodeLongerThanThreeCharactersIsWrittenBackWhole) {
    exec(QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL) VALUES ('10101010', 'Cash', 'D', 1)"));
    glRow(QStringLiteral("10101010"), QStringLiteral("01"), QStringLiteral("40"), QStringLiteral("0"));
    const LegacyTrialBalance tb = ComputeLegacyTrialBalance(database(), kMarch);
    ASSERT_NE(tb.find(QStringLiteral("10101010")), nullptr);
    EXPECT_EQ(rows(QStringLiteral("SELECT ENDDEBIT FROM GLSUMMARY WHERE ACCTCODE = '10101010'")),
              QStringList{"40.00"});
}

} // namespace
