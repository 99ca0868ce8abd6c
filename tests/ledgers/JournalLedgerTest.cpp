// The journal ledger of a month behind a general-ledger row, against tables written by hand.
#include "ledgers/JournalLedger.h"
#include "tests/ledgers/LedgerFixture.h"

#include "platform/db/Transaction.h"

using namespace vantor;

namespace {

QStringList shown(const JournalLedger& l) {
    return test::ShownRows(l.Rows, false);
}

class JournalLedgerTest : public test::LedgerFixture {
protected:
    JournalLedger load(const QDate& date, const QString& ref, bool all = false) {
        LedgerState s = state(EconUnitChoice::Proper);
        db::Work w(database(), db::Transaction::Mode::ReadOnly);
        JournalLedger jl =
            LoadJournalLedger(database(), w.tr(), s, QStringLiteral("10102010"), date, ref, all);
        w.commit();
        return jl;
    }
};

TEST_F(JournalLedgerTest, OneJournalOfAMonthWithItsDocuments) {
    exec(QStringLiteral(
        "INSERT INTO JEVDATACOL (JEVNUM, PAYOR, ORNUM, ORDATE) VALUES ('V02', 'ANA', 'OR-5', '2026-01-10')"));
    JournalLedger jl = load(QDate(2026, 1, 31), QStringLiteral("CRJ"));
    EXPECT_EQ(jl.Title, QStringLiteral("Cash Receipts Ledger"));
    EXPECT_EQ(shown(jl), (QStringList{"01/10|V02|Collections|200||COL", "||PAYOR: ANA|||",
                                      "||OR No.: OR-5     OR DATE: 01/10/2026|||"}));
    EXPECT_EQ(jl.MonthDebit, Currency::fromPesos(200));

    jl = load(QDate(2026, 1, 31), QStringLiteral("CkDJ"));
    EXPECT_EQ(shown(jl), (QStringList{"01/15|V03|Payment||150|CKD", "||PAYEE: JUAN|||",
                                      "||Check No.: CK-77     CHECK DATE: |||"}));

    // March's collection: a line of each side, neither dropped.
    jl = load(QDate(2026, 3, 31), QStringLiteral("CRJ"));
    EXPECT_EQ(shown(jl),
              (QStringList{"03/10|V08|Collections march|40||COL", "03/10|V08|Collections march||40|COL"}));

    EXPECT_TRUE(load(QDate(2026, 1, 31), QString()).Title.isEmpty()); // an opening row opens nothing
}

TEST_F(JournalLedgerTest, AllTransactionsWithBeginningAndEnding) {
    JournalLedger jl = load(QDate(2026, 1, 31), {}, true);
    EXPECT_EQ(jl.Title, QStringLiteral("All transactions"));
    EXPECT_EQ(shown(jl), (QStringList{
                             "01/05|V01|Fund transfer|300||OTH",
                             "||PAYEE: ACME|||",
                             "||PO No.: PO-1     PO DATE: 01/04/2026|||",
                             "01/10|V02|Collections|200||COL",
                             "01/15|V03|Payment||150|CKD",
                             "||PAYEE: JUAN|||",
                             "||Check No.: CK-77     CHECK DATE: |||",
                             "01/31|V05|Late entry|10||OTH",
                         }));
    EXPECT_EQ(jl.MonthDebit, Currency::fromPesos(510));
    EXPECT_EQ(jl.MonthCredit, Currency::fromPesos(150));
    EXPECT_EQ(jl.BeginDebit, Currency::fromPesos(1000));
    EXPECT_EQ(jl.endingDebit(), Currency::fromPesos(1510));
    EXPECT_EQ(jl.endingCredit(), Currency::fromPesos(150));
    EXPECT_TRUE(jl.DebitNormal);

    // No beginning row for March: zero. The unknown type has no side data; V13's row has an empty payee.
    jl = load(QDate(2026, 3, 31), {}, true);
    EXPECT_EQ(shown(jl), (QStringList{
                             "03/05|V07|Odd type|5||XXX",
                             "03/10|V08|Collections march|40||COL",
                             "03/10|V08|Collections march||40|COL",
                             "03/15|V13|Unlisted sub|25||OTH",
                             "||PAYEE: |||",
                             "||PO No.: PO-9     PO DATE: |||",
                         }));
    EXPECT_TRUE(jl.BeginDebit.isZero());
}

} // namespace

// The general ledger counts a voucher without a type as general journal (its "GJ" row); the "GJ" journal
// ledger behind that row lists it too, beside the OTH vouchers.
TEST_F(JournalLedgerTest, TheGeneralJournalTakesVouchersWithoutATypeAsTheGeneralLedgerDoes) {
    LedgerState s = state(EconUnitChoice::Enterprise, QStringLiteral("02"));
    db::Work w(database(), db::Transaction::Mode::ReadOnly);
    JournalLedger jl = LoadJournalLedger(database(), w.tr(), s, QStringLiteral("10102010"),
                                         QDate(2026, 3, 31), QStringLiteral("GJ"), false);
    EXPECT_EQ(jl.Title, QStringLiteral("General Ledger"));
    EXPECT_EQ(shown(jl), QStringList{"03/02|V06|Market fees|70||"});

    // The proper's OTH vouchers of March, and no other journal's.
    s = state(EconUnitChoice::Proper);
    jl = LoadJournalLedger(database(), w.tr(), s, QStringLiteral("10102010"), QDate(2026, 3, 31),
                           QStringLiteral("GJ"), false);
    EXPECT_EQ(shown(jl), (QStringList{"03/15|V13|Unlisted sub|25||OTH", "||PAYEE: |||",
                                      "||PO No.: PO-9     PO DATE: |||"}));
}
