// The budget ledger of a center: appropriations, the charged lines of the budget's fund and unit, balances.
#include "budget/BudgetBalances.h"
#include "tests/budget/BudgetFixture.h"

namespace vantor::test {
namespace {

using namespace budget;

class BudgetBalancesTest : public BudgetFixture {
protected:
    // The ledger is returned by value and the read-only transaction is finished first, so the
    // tests can look at the rows without holding one open.
    BudgetLedger ledger(const BudgetLedgerScope& s) {
        db::Work w(database(), db::Transaction::Mode::ReadOnly);
        BudgetLedger l = LoadBudgetLedger(database(), w.tr(), s);
        w.commit();
        return l;
    }
    static QStringList shown(const BudgetLedger& l) {
        QStringList out;
        for (const BudgetLedgerRow& r : l.Rows) {
            QStringList cols{r.RefNum, r.Particulars};
            // Amounts is keyed by the position in Accounts. A missing key gives an empty part,
            // which keeps "no amount" apart from a zero.
            for (int c = 0; c < l.Accounts.size(); ++c)
                cols << (r.Amounts.contains(c) ? r.Amounts[c].toPlainString() : QString());
            out << cols.join('|');
        }
        return out;
    }
};

// Balances are budget less charges: 1500 - 200 = 1300, 800 - 100 - 100 = 600 and 0 - 50 = -50.
// Account 50101010 has no budget and comes last, although its code is the lowest. The two lines of
// the March voucher stay separate rows.
TEST_F(BudgetBalancesTest, TheProperCentersLedger) {
    chargedVouchers();
    const BudgetLedger l = ledger({"10001", "100", "01", 2024, "1011"});
    EXPECT_EQ(l.Accounts, (QStringList{"50201010", "50203010", "50101010"}));
    EXPECT_EQ(shown(l), (QStringList{"|Annual Budget|1500|800|", "100-2024-02-0001|ACME|200||",
                                     "100-2024-03-0001|||100|", "100-2024-03-0001|||100|",
                                     "100-2024-04-0001|50101010 no budget|||50", "|Balance|1300|600|-50"}));
    EXPECT_EQ(l.Rows[0].Date, QDate(2024, 1, 1));
}

TEST_F(BudgetBalancesTest, ACenterWithNothingHasOnlyItsTwoRows) {
    const BudgetLedger l = ledger({"10001", "100", "01", 2023, "1011"});
    EXPECT_TRUE(l.Accounts.isEmpty());
    EXPECT_EQ(shown(l), (QStringList{"|Annual Budget", "|Balance"}));
}

} // namespace
} // namespace vantor::test
