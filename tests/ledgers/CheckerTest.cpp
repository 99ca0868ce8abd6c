// The subsidiary-entry checker: lines without their breakdown and subsidiary codes the chart does not hold.
#include "ledgers/Checker.h"
#include "core/TableNames.h"
#include "tests/journals/RegisterFixture.h"

using namespace vantor;
using namespace vantor::ledgers;
using namespace vantor::test;

namespace {

// Gives one text per finding, in the order the checker reports them, so the comparisons also check
// that order.
QStringList shown(const CheckerResult& r) {
    QStringList out;
    for (const CheckerFinding& f : r.Findings)
        out << f.JevNum + '|' + f.AcctCode + '|' + f.Particulars;
    return out;
}

// March 2024 of the General Fund. 10301010 has subsidiaries 001 (unit 01) and 002 (unit 03); 50203010 none.
//   A (unit 01): line 1 on 50203010, line 2 on 10301010 without a breakdown;
//   B (unit 01): 10301010-999 on two lines;
//   C (unit 01): two lines on 10301010, one broken down;
//   D (unit 03): a line on 10301010 without a breakdown;
//   decoys: the same fault in April and in the Special Education Fund.
class CheckerTest : public RegisterFixture {
protected:
    void SetUp() override {
        RegisterFixture::SetUp();
        // The unit of a subsidiary is part of fund 100's chart. The chart of fund 200 is a
        // separate table, filled below without a unit.
        exec("INSERT INTO CHARTSUB100 (ACCTCODE, SUBACCTCODE, ACCTNAME, ECONUNIT) VALUES"
             " ('10301010', '001', 'Debtor One', '01')");
        exec("INSERT INTO CHARTSUB100 (ACCTCODE, SUBACCTCODE, ACCTNAME, ECONUNIT) VALUES"
             " ('10301010', '002', 'Debtor Two', '03')");
        exec(
            "INSERT INTO CHARTSUB200 (ACCTCODE, SUBACCTCODE, ACCTNAME) VALUES ('10301010', '001', 'Debtor')");
        voucher("100-2024-03-000A", "2024-03-04", "OTH");
        line("100-2024-03-000A", 1, "50203010", "10.00", {});
        line("100-2024-03-000A", 2, "10301010", {}, "10.00");
        voucher("100-2024-03-000B", "2024-03-05", "OTH");
        line("100-2024-03-000B", 1, "10301010", "5.00", {});
        line("100-2024-03-000B", 2, "10301010", "6.00", {});
        // Both lines carry the same unknown code, to show that it is reported once for the
        // voucher.
        sub("100-2024-03-000B", 1, "10301010", "999", "5.00", {});
        sub("100-2024-03-000B", 2, "10301010", "999", "6.00", {});
        voucher("100-2024-03-000C", "2024-03-31 22:00:00", "OTH");
        line("100-2024-03-000C", 1, "10301010", "5.00", {});
        line("100-2024-03-000C", 2, "10301010", "6.00", {});
        sub("100-2024-03-000C", 1, "10301010", "001", "5.00", {});
        voucher("100-2024-03-000D", "2024-03-06", "OTH", "100", "03");
        line("100-2024-03-000D", 1, "10301010", "7.00", {});
        voucher("100-2024-04-000E", "2024-04-01", "OTH");
        line("100-2024-04-000E", 1, "10301010", "7.00", {});
        voucher("200-2024-03-000F", "2024-03-06", "OTH", "200", "");
        line("200-2024-03-000F", 1, "10301010", "7.00", {});
    }
    // Year and month are fixed to March 2024. An empty unit or account means no limit on it.
    CheckerResult run(const QString& unit, const QString& acct = {}, const QString& fund = "100") {
        return RunChecker(database(), {fund, 2024, 3, unit, acct});
    }
};

} // namespace

TEST_F(CheckerTest, FindsMissingAndUnknownSubsidiariesOfTheUnit) {
    const CheckerResult r = run("01");
    // One text names the line that lacks its breakdown, the other the account and subsidiary code
    // that the chart does not hold.
    EXPECT_EQ(shown(r), (QStringList{"100-2024-03-000A|10301010|SL not encoded. Line = 2",
                                     "100-2024-03-000B|10301010|SL is not in chart: 10301010-999"}));
    // The count is padded on the left, which is why another test trims it before comparing.
    EXPECT_EQ(r.CountText(), "           2");
}

TEST_F(CheckerTest, UnitChoiceDecidesWhichVouchersAreChecked) {
    const QString d = "100-2024-03-000D|10301010|SL not encoded. Line = 1";
    EXPECT_TRUE(shown(run("03")).contains(d));
    EXPECT_EQ(shown(run("03")).size(), 1);
    EXPECT_TRUE(shown(run({})).contains(d)); // no unit: every unit
    // The three are A, B and D. The April voucher and the one of fund 200 have the same fault but
    // lie outside the month or the fund.
    EXPECT_EQ(shown(run({})).size(), 3);
    EXPECT_FALSE(shown(run("01")).contains(d));
}

TEST_F(CheckerTest, AccountCodeLimitsBothChecks) {
    // Voucher A does have a line on this account, but an account without subsidiaries gives no
    // finding.
    EXPECT_EQ(run("01", "50203010").Findings.size(), 0);
    EXPECT_EQ(run("01", "50203010").CountText().trimmed(), "0");
    EXPECT_EQ(run("01", "10301010").Findings.size(), 2);
    // The account is compared as it is typed: with dashes it matches nothing, although the same
    // code without them gives two findings.
    EXPECT_EQ(run("01", "1-03-01-010").Findings.size(), 0);
}

TEST_F(CheckerTest, OtherFundsUseTheirOwnChart) {
    EXPECT_EQ(shown(run({}, {}, "200")), QStringList{"200-2024-03-000F|10301010|SL not encoded. Line = 1"});
    // The fund becomes part of the name of its chart table, so a value that cannot form a name is
    // refused with its own exception.
    EXPECT_THROW(run({}, {}, "100; DROP"), InvalidTableName);
}

TEST_F(CheckerTest, PeriodMustBeChosen) {
    // Zero stands for a choice not made. An empty text means that the period can be used, up to
    // and including month 12.
    EXPECT_EQ(CheckerInputError(0, 3), kCheckerNoYear);
    EXPECT_EQ(CheckerInputError(2024, 0), kCheckerNoMonth);
    EXPECT_EQ(CheckerInputError(2024, 12), QString());
}

TEST_F(CheckerTest, EconUnitList) {
    // The fixture's units are removed, so the list holds only the three below. They are inserted
    // out of code order to make the sorting visible.
    exec("DELETE FROM ECONUNITS");
    exec("INSERT INTO ECONUNITS (CODE, NAME) VALUES ('00', 'Consolidated')");
    exec("INSERT INTO ECONUNITS (CODE, NAME) VALUES ('03', 'Market')");
    exec("INSERT INTO ECONUNITS (CODE, NAME) VALUES ('01', 'Proper')");
    // Sorted by code, not by name or order of entry; names are in capitals, and unit 00 is not
    // offered.
    EXPECT_EQ(CheckerEconUnitNames(database()), (QStringList{"PROPER", "MARKET"}));
    // The lookup takes the capitalised name from the list, although the table holds "Market". An
    // unknown name gives an empty code.
    EXPECT_EQ(CheckerEconUnitCode(database(), "MARKET"), "03");
    EXPECT_EQ(CheckerEconUnitCode(database(), "NOWHERE"), QString());
}
