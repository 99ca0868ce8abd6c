// The level-2 accounts of subsidiary B03 (unit 03) of cash in bank: the list netted to the normal side, the
// ledger with its running balance, and what neither counts (pending vouchers, lines outside the period).
#include "ledgers/Level2Ledger.h"
#include "tests/ledgers/window/Level2Fixture.h"

#include "platform/db/PlanCheck.h"
#include "platform/db/Transaction.h"

using namespace vantor;

namespace {

class Level2LedgerTest : public test::Level2Fixture {
protected:
    Level2List list(const Level2Selection& sel) {
        db::Work w(database(), db::Transaction::Mode::ReadOnly);
        Level2List l = LoadLevel2List(database(), w.tr(), sel);
        w.commit();
        return l;
    }
    Level2Ledger ledger(const Level2Selection& sel, const QString& code) {
        db::Work w(database(), db::Transaction::Mode::ReadOnly);
        Level2Ledger l = LoadLevel2Ledger(database(), w.tr(), sel, code);
        w.commit();
        return l;
    }
};

QStringList shown(const Level2List& l) {
    QStringList out;
    for (const Level2Account& a : l.Rows)
        out << QStringList{a.Code, a.Name, a.Debit.toPlainString(), a.Credit.toPlainString()}.join(
            QLatin1Char('|'));
    return out;
}

QStringList shown(const Level2Ledger& l) {
    QStringList out;
    for (const Level2LedgerRow& r : l.Rows)
        out << QStringList{r.Date.toString(QStringLiteral("MM/dd")),
                           r.JEVNum,
                           r.Particulars,
                           test::ShownAmount(r.Debit),
                           test::ShownAmount(r.Credit),
                           r.Balance.toPlainString()}
                   .join(QLatin1Char('|'));
    return out;
}

TEST_F(Level2LedgerTest, ListNetsEachAccountToTheNormalSide) {
    const Level2List l = list(selection());
    // X1: 100 opening + 70 - 20 (dated on the last day); X2: credits above debits, a negative debit.
    EXPECT_EQ(shown(l), (QStringList{"X1|Stall fees|150|0", "X2|Rentals|-75|0"}));
    EXPECT_EQ(l.TotalDebit, Currency::fromPesos(75));
    EXPECT_EQ(l.TotalCredit, Currency());

    // Credit-normal as the caller says: the same sums on the credit side.
    Level2Selection credit = selection();
    credit.NormalBalance = QStringLiteral("C");
    EXPECT_EQ(shown(list(credit)), (QStringList{"X1|Stall fees|0|-150", "X2|Rentals|0|75"}));

    // A unit without level-2 accounts, and the consolidated code used as a filter like any other.
    Level2Selection other = selection();
    other.EconUnit = QStringLiteral("00");
    EXPECT_TRUE(list(other).Rows.isEmpty());
    other.EconUnit = QStringLiteral("01");
    EXPECT_EQ(shown(list(other)), QStringList{"X3|Other unit|0|0"});
}

TEST_F(Level2LedgerTest, LedgerRunsTheBalanceOnTheAccountsSide) {
    const Level2Ledger x1 = ledger(selection(), QStringLiteral("X1"));
    EXPECT_TRUE(x1.DebitNormal);
    EXPECT_EQ(shown(x1), (QStringList{
                             "01/01||Beginning Balance|100||100",
                             "03/02|V06|Market fees|70||170",
                             "03/31|V21|Last day||20|150",
                         }));
    EXPECT_EQ(x1.TotalDebit, Currency::fromPesos(170));
    EXPECT_EQ(x1.TotalCredit, Currency::fromPesos(20));

    // An opening with a credit only; the balance goes negative on the debit side.
    EXPECT_EQ(shown(ledger(selection(), QStringLiteral("X2"))), (QStringList{
                                                                    "01/01||Beginning Balance||30|-30",
                                                                    "02/10|V20|Refund||50|-80",
                                                                    "02/12|V22|Rent|5||-75",
                                                                }));

    // Up to February only: March's lines are outside.
    Level2Selection feb = selection();
    feb.EndDate = QDate(2026, 2, 28);
    EXPECT_EQ(shown(ledger(feb, QStringLiteral("X1"))), QStringList{"01/01||Beginning Balance|100||100"});

    // No opening row and no lines: an empty ledger.
    const Level2Ledger x3 = ledger(selection(), QStringLiteral("X9"));
    EXPECT_TRUE(x3.Rows.isEmpty());
    EXPECT_EQ(x3.TotalDebit, Currency());
}

TEST_F(Level2LedgerTest, AnAccountWithoutNormalBalanceIsRefused) {
    exec(QStringLiteral("UPDATE CHART SET DC = NULL WHERE ACCTCODE = '10102010'"));
    try {
        ledger(selection(), QStringLiteral("X1"));
        FAIL() << "no error";
    } catch (const MissingNormalBalance& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Account 10102010 normal balance is not set."));
    }
}

TEST_F(Level2LedgerTest, PostingsDriveFromTheLevel2AccountAndDateIndex) {
    for (bool grouped : {true, false}) {
        db::Work w(database(), db::Transaction::Mode::ReadOnly);
        db::Query q(database(), w.tr());
        q.setSql(Level2PostingsSql(selection(), grouped));
        const QString plan = q.plan();
        w.commit();
        EXPECT_TRUE(db::AndedInnerStreams(plan).isEmpty()) << plan.toStdString();
        // The subsidiary's level-2 postings of the period, each header by number.
        EXPECT_TRUE(plan.contains(QStringLiteral("INDEX (JEVSUBS2_ACCT_SUB_DATE), H INDEX (JEVH_JEVNUM)")))
            << plan.toStdString();
    }
}

} // namespace
