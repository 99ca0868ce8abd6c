// The subsidiary summary of the fixture year: the opening, the lines month by month and the cumulative month
// totals, on the account's normal side throughout and for the unit of the last load.
#include "ledgers/SubsidiarySummary.h"
#include "tests/ledgers/LedgerFixture.h"

#include "platform/db/Transaction.h"

using namespace vantor;

namespace {

// Checks the rows and the closing balance of a loaded subsidiary summary against the fixture's
// vouchers. The load helper starts the state's load, reads inside a read-only transaction, commits
// and returns the summary, which the tests compare as text rows. Such a row holds date, voucher,
// text, debit, credit, an empty field and balance. Voucher lines show "-" for the balance, while
// the opening and the month totals show a figure. The fourth argument of state() sets the last
// month the rows reach.
class SubsidiarySummaryTest : public test::LedgerFixture {
protected:
    SubsidiarySummary load(LedgerState s, const QString& acct = QStringLiteral("10102010")) {
        s.beginLoad(); // as the general-ledger load before it leaves the state
        // The loader reads through w.tr(), so w has to outlive the call; the commit then ends the
        // transaction before the summary goes back to the test.
        db::Work w(database(), db::Transaction::Mode::ReadOnly);
        SubsidiarySummary sum = LoadSubsidiarySummary(database(), w.tr(), s, acct);
        w.commit();
        return sum;
    }
};

// The totals carry the opening and all earlier months. January: 1000 + 300 + 200 + 10 = 1510
// debit, less 150 credit, gives 1360. March adds 5 + 40 + 25 to the debits (1580) and 40 to the
// credits (190), so the year closes at 1390.
TEST_F(SubsidiarySummaryTest, ProperLinesAndMonthTotalsCloseToTheGeneralLedger) {
    const SubsidiarySummary s = load(state(EconUnitChoice::Proper));
    EXPECT_TRUE(s.DebitNormal);
    EXPECT_EQ(test::ShownRows(s.Rows, true), (QStringList{
                                                 "01/01||Beginning Balance|1000|||1000",
                                                 "01/05|V01|Fund transfer|300|||-",
                                                 "01/10|V02|Collections|200|||-",
                                                 "01/15|V03|Payment||150||-",
                                                 "01/31|V05|Late entry|10|||-",
                                                 "01/31||Total this month|1510|150||1360",
                                                 // a month without lines keeps the cumulative amounts
                                                 "02/28||Total this month|1510|150||1360",
                                                 "03/05|V07|Odd type|5|||-",
                                                 "03/10|V08|Collections march|40|||-",
                                                 "03/10|V08|Collections march||40||-",
                                                 "03/15|V13|Unlisted sub|25|||-",
                                                 "03/31||Total this month|1580|190||1390",
                                             }));
    EXPECT_EQ(s.Balance, Currency::fromPesos(1390));
}

// The opening of 200 repeats through January and February, and V06 lifts it to 200 + 70 = 270 in
// March.
TEST_F(SubsidiarySummaryTest, LinesFollowTheUnitOfTheOpening) {
    // Unit 03 only: its opening and its one voucher; unit 02's V04 stays out.
    const SubsidiarySummary s =
        load(state(EconUnitChoice::Enterprise, QStringLiteral("03"), QStringLiteral("100"), 3));
    EXPECT_EQ(test::ShownRows(s.Rows, true), (QStringList{
                                                 "01/01||Beginning Balance|200|||200",
                                                 "01/31||Total this month|200|||200",
                                                 "02/28||Total this month|200|||200",
                                                 "03/02|V06|Market fees|70|||-",
                                                 "03/31||Total this month|270|||270",
                                             }));
}

TEST_F(SubsidiarySummaryTest, CreditNormalAccountShowsOpeningAndTotalsWithOneSign) {
    // Both sides of the opening are filled on purpose: it must show as one net credit, 520 - 20 =
    // 500, not as two amounts. V01 then brings January to 500 + 300 = 800.
    exec(QStringLiteral(
        "INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT, BEGINCREDIT)"
        " VALUES ('100', '2026-01-01', '20101010', '01', 20, 520)"));
    const SubsidiarySummary s =
        load(state(EconUnitChoice::Proper, {}, QStringLiteral("100"), 2), QStringLiteral("20101010"));
    EXPECT_FALSE(s.DebitNormal);
    EXPECT_EQ(test::ShownRows(s.Rows, true), (QStringList{
                                                 "01/01||Beginning Balance||500||500",
                                                 "01/05|V01|Fund transfer||300||-",
                                                 "01/31||Total this month||800||800",
                                                 "02/28||Total this month||800||800",
                                             }));
    EXPECT_EQ(s.Balance, Currency::fromPesos(800));

    // Without an opening row the summary starts from zero.
    exec(QStringLiteral("DELETE FROM GLSUMMARY WHERE ACCTCODE = '20101010'"));
    const SubsidiarySummary none =
        load(state(EconUnitChoice::Proper, {}, QStringLiteral("100"), 1), QStringLiteral("20101010"));
    // A zero opening leaves the debit and credit blank but writes the balance as 0. The row is
    // still there, so the first row is the opening even when no GLSUMMARY record exists.
    EXPECT_EQ(test::ShownRows(none.Rows, true).first(), QStringLiteral("01/01||Beginning Balance||||0"));
    // One month is loaded here, so the balance is V01's credit of 300 alone.
    EXPECT_EQ(none.Balance, Currency::fromPesos(300));
}

} // namespace
