// The subsidiary ledger against tables written by hand, and the one unit rule that makes it agree with the
// general ledger's subsidiary list whatever unit is chosen.
#include "ledgers/SubsidiaryLedger.h"
#include "ledgers/GeneralLedger.h"
#include "ledgers/LedgerUnits.h"
#include "tests/ledgers/LedgerFixture.h"

#include "platform/db/Transaction.h"

using namespace vantor;

namespace {

// Each row reads date, voucher, particulars, debit, credit, type, balance. A "-" at the end marks
// a row that carries no running balance, such as the opening or a check detail.
QStringList shown(const SubsidiaryLedger& l) {
    return test::ShownRows(l.Rows, true);
}

class SubsidiaryLedgerTest : public test::LedgerFixture {
protected:
    // Loads inside a read-only transaction and returns the ledger after the commit, so the rows
    // must not depend on that transaction. The state is taken by value, which keeps a change made
    // while loading away from the caller.
    SubsidiaryLedger load(LedgerState s, const QString& sub,
                          const QString& acct = QStringLiteral("10102010")) {
        db::Work w(database(), db::Transaction::Mode::ReadOnly);
        SubsidiaryLedger sl = LoadSubsidiaryLedger(database(), w.tr(), s, acct, sub);
        w.commit();
        return sl;
    }
    GeneralLedger loadGeneral(LedgerState s, const QString& acct = QStringLiteral("10102010")) {
        db::Work w(database(), db::Transaction::Mode::ReadOnly);
        GeneralLedger gl = LoadGeneralLedger(database(), w.tr(), s, acct);
        w.commit();
        return gl;
    }
};

TEST_F(SubsidiaryLedgerTest, ProperSubsidiaryOfThreeMonths) {
    const SubsidiaryLedger sl = load(state(EconUnitChoice::Proper), QStringLiteral("B01"));
    // Monthly totals are cumulative and include the opening: January's debit is 1000 + 300 + 200 +
    // 10 = 1510, less 150 credit, which leaves 1360. February has no postings yet still gets a
    // total line, with the same figures. March adds 45 debit and 40 credit, giving 1555, 190 and
    // 1365. The check payment takes three extra lines that move no amount.
    EXPECT_EQ(shown(sl), (QStringList{
                             "01/01||Beginning Balance|1000|||-",
                             "01/05|V01|Fund transfer|300||OTH|1300",
                             "01/10|V02|Collections|200||COL|1500",
                             // V14's zero posting is left out
                             "01/15|V03|Payment||150|CKD|1350",
                             "||PAYEE     : JUAN||||-",
                             "||CHECK NO. : CK-77||||-",
                             "||DV NO     : DV-3||||-",
                             "01/31|V05|Late entry|10||OTH|1360",
                             "01/31||Total this month|1510|150||1360",
                             "02/28||Total this month|1510|150||1360",
                             "03/05|V07|Odd type|5||XXX|1365",
                             "03/10|V08|Collections march|40||COL|1405",
                             "03/10|V08|Collections march||40|COL|1365",
                             "03/31||Total this month|1555|190||1365",
                         }));
    // Row 0 is the opening, so index 3 is voucher V03. Its check number, payee and voucher number
    // are kept as fields besides being printed as detail lines.
    const SubsidiaryLedgerRow& check = sl.Rows[3];
    EXPECT_EQ(check.CheckNum, QStringLiteral("CK-77"));
    EXPECT_EQ(check.Payee, QStringLiteral("JUAN"));
    EXPECT_EQ(check.DVNum, QStringLiteral("DV-3"));
    EXPECT_EQ(sl.Balance, Currency::fromPesos(1365));
}

TEST_F(SubsidiaryLedgerTest, EveryEnterpriseNetsTheOpeningAndNamesTheOfficer) {
    // Enterprise code 02 stands for all units above 01 and not for one unit. The last argument is
    // the month, so the ledger stops at January: 400 less 50 is 350.
    const SubsidiaryLedger sl =
        load(state(EconUnitChoice::Enterprise, QStringLiteral("02"), QStringLiteral("100"), 1),
             QStringLiteral("B02"));
    EXPECT_EQ(shown(sl), (QStringList{
                             "01/01||Beginning Balance|400|||-",
                             "01/20|V04|Cash advance PEDRO||50|CSD|350",
                             "01/31||Total this month|400|50||350",
                         }));
}

TEST_F(SubsidiaryLedgerTest, CreditNormalNoOpeningAndTheCheckInPlaceOfParticulars) {
    SubsidiaryLedger sl = load(state(EconUnitChoice::Proper, {}, QStringLiteral("100"), 1),
                               QStringLiteral("S01"), QStringLiteral("20101010"));
    // On a credit-normal account a credit raises the balance, so 300 credit shows as 300 and not
    // -300. The opening line appears even without an opening row, with its amounts blank.
    EXPECT_EQ(shown(sl), (QStringList{
                             "01/01||Beginning Balance||||-",
                             "01/05|V01|Fund transfer||300|OTH|300",
                             "01/31||Total this month||300||300",
                         }));

    // The row is added between two loads, so the loader has to look the setting up again and not
    // keep an earlier answer. Row 3, which read "Payment" before, then carries the check number
    // and payee.
    exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('CORMANTELIS', '')"));
    sl = load(state(EconUnitChoice::Proper, {}, QStringLiteral("100"), 1), QStringLiteral("B01"));
    EXPECT_EQ(sl.Rows[3].Particulars, QStringLiteral("CK-77 JUAN"));
}

// The unit rule, as SQL: the same for every ledger query but the subsidiary chart under Consolidated.
TEST(LedgerUnitsTest, ConditionOfEveryChoice) {
    // The fields postings and value are the SQL and parameter expected for ledger queries; chart
    // and chartValue are those for the subsidiary chart.
    struct Case {
        EconUnitChoice choice;
        const char* enterprise;
        const char* fund;
        const char* postings;
        const char* chart;
        const char* value;
        const char* chartValue;
    };
    // Enterprise 03 asks for that unit alone, while 02 becomes "greater than 01" and so takes in
    // 03 as well. Enterprise without a code falls back to unit 00. Consolidated leaves postings
    // unfiltered but limits the chart to units above 00. With fund 200 or 30001 the choice is
    // ignored and no condition is added. Where there is no condition the parameter is empty too.
    const Case cases[] = {
        {EconUnitChoice::Proper, "", "100", " AND H.ECONUNIT = :ECONUNIT", " AND H.ECONUNIT = :ECONUNIT",
         "01", "01"},
        {EconUnitChoice::Enterprise, "03", "100", " AND H.ECONUNIT = :ECONUNIT",
         " AND H.ECONUNIT = :ECONUNIT", "03", "03"},
        {EconUnitChoice::Enterprise, "02", "100", " AND H.ECONUNIT > :ECONUNIT",
         " AND H.ECONUNIT > :ECONUNIT", "01", "01"},
        {EconUnitChoice::Enterprise, "", "100", " AND H.ECONUNIT = :ECONUNIT", " AND H.ECONUNIT = :ECONUNIT",
         "00", "00"},
        {EconUnitChoice::Consolidated, "", "100", "", " AND H.ECONUNIT > :ECONUNIT", "", "00"},
        {EconUnitChoice::None, "", "100", "", "", "", ""},
        {EconUnitChoice::Proper, "", "200", "", "", "", ""},
        {EconUnitChoice::Enterprise, "02", "30001", "", "", "", ""},
    };
    for (const Case& c : cases) {
        LedgerState s;
        s.FundCode = QString::fromLatin1(c.fund);
        s.Year = 2026;
        s.Choice = c.choice;
        s.EnterpriseCode = QString::fromLatin1(c.enterprise);
        s.beginLoad();
        const UnitCondition postings = LedgerUnitCondition(s, QStringLiteral("H.ECONUNIT"));
        const UnitCondition chart =
            LedgerUnitCondition(s, QStringLiteral("H.ECONUNIT"), UnitScope::SubsidiaryChart);
        // Every case fails on the same source lines, so the message names the choice, enterprise
        // and fund.
        const QString what = QStringLiteral("%1 %2 %3").arg(int(c.choice)).arg(c.enterprise, c.fund);
        EXPECT_EQ(postings.sql, QString::fromLatin1(c.postings)) << what.toStdString();
        EXPECT_EQ(postings.value, QString::fromLatin1(c.value)) << what.toStdString();
        EXPECT_EQ(chart.sql, QString::fromLatin1(c.chart)) << what.toStdString();
        EXPECT_EQ(chart.value, QString::fromLatin1(c.chartValue)) << what.toStdString();
    }
}

// Whatever the choice, each listed subsidiary's ledger ends at the list's end balance, and the general ledger
// differs from the list by the posting to the subsidiary the chart lacks (unit 01) and by nothing else.
TEST_F(SubsidiaryLedgerTest, BothLedgersCoverTheSameUnitsForEveryChoice) {
    struct Case {
        EconUnitChoice choice;
        const char* enterprise;
        int balance;
        int outsideChart;
    };
    // Enterprise 02 includes 03, so 270 is part of 620 and the rest, 350, belongs to other
    // enterprises. Proper and Enterprise together give 1390 + 620 = 2010; the remaining 50 of the
    // consolidated 2060 lies under a unit that neither condition matches.
    const Case cases[] = {{EconUnitChoice::Proper, "", 1390, 25},
                          {EconUnitChoice::Enterprise, "02", 620, 0},
                          {EconUnitChoice::Enterprise, "03", 270, 0},
                          {EconUnitChoice::Consolidated, "", 2060, 25},
                          {EconUnitChoice::None, "", 2060, 25}};
    for (const Case& c : cases) {
        const QString enterprise = QString::fromLatin1(c.enterprise);
        const std::string what = std::to_string(int(c.choice)) + " " + c.enterprise;
        const GeneralLedger gl = loadGeneral(state(c.choice, enterprise));
        EXPECT_EQ(gl.Balance, Currency::fromPesos(c.balance)) << what;
        // For Proper the list nets to 1365, the balance of B01, and 1390 - 1365 leaves the 25 that
        // no listed subsidiary carries.
        EXPECT_EQ(gl.Balance - gl.SubsNet, Currency::fromPesos(c.outsideChart)) << what;
        EXPECT_EQ(gl.Marker, c.outsideChart ? Agreement::Differs : Agreement::Agrees) << what;
        for (const SubsidiaryRow& sub : gl.Subs) {
            const SubsidiaryLedger sl = load(state(c.choice, enterprise), sub.SubAcctCode);
            // Debit less credit equals the ledger's balance because this account is debit-normal.
            // On a credit-normal account the ledger counts the other way round.
            EXPECT_EQ(sl.Balance, sub.EndDebit - sub.EndCredit)
                << what << " " << sub.SubAcctCode.toStdString();
            // The first row is the opening. Comparing it as well catches two ledgers that reach
            // the same end from different openings.
            EXPECT_EQ(sl.Rows.first().Debit, sub.BeginDebit) << what << " " << sub.SubAcctCode.toStdString();
        }
    }
}

} // namespace
