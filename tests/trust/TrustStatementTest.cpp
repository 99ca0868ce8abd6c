// The trust-fund project statement: projects, search, the classification and the running balance.
#include "tests/trust/TrustFixture.h"
#include "trust/TrustStatement.h"

namespace vantor::test {
namespace {

using namespace vantor::trust;

// Turns a statement into plain lines of text, so a test compares all rows, their order and their
// formatting in one expectation.
class TrustStatementTest : public TrustFixture {
protected:
    // Fields are joined by a bar and empty ones are kept: a row without a check number ends in a
    // bar, and the opening row, having no voucher number, begins with one.
    static QStringList show(const TrustStatement& s) {
        QStringList out;
        for (const TrustStatementRow& r : s.Rows)
            out << QStringList{r.JEVNum, r.Date.toString(Qt::ISODate), r.Particulars, r.Debit.format(),
                               r.Credit.format(), r.Balance.format(), r.CheckNum}
                       .join('|');
        return out;
    }
};

// The balance runs 5,000 + 2,000 = 7,000, then - 1,500 = 5,500, - 150 = 5,350 and - 300 = 5,050.
// The cash lines of the same vouchers must not appear, nor the voucher without a side.
TEST_F(TrustStatementTest, MarchCountsTheProjectsReceiptsAndDisbursementsWithARunningBalance) {
    const TrustStatement s = ComputeTrustStatement(database(), ProjectKind::LGU, "003", 2024, 3);
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(show(s), (QStringList{
                           "|2024-01-01|Beginning Balance|0.00|5,000.00|5,000.00|",
                           "30001-2024-01-0001|2024-01-15|Grant received|0.00|2,000.00|7,000.00|",
                           "30001-2024-02-0001|2024-02-10|Materials|1,500.00|0.00|5,500.00|7001",
                           "30001-2024-02-0001|2024-02-10|Materials|150.00|0.00|5,350.00|7001",
                           "30001-2024-03-0001|2024-03-05|Adjustment paid|300.00|0.00|5,050.00|",
                       }));
    // The opening amount stands in the credit column of its row but is kept apart from the
    // receipts, which stay at 2,000.
    EXPECT_EQ(s.Beginning, Currency::fromPesos(5000));
    EXPECT_EQ(s.Receipts, Currency::fromPesos(2000));
    EXPECT_EQ(s.Disbursements, Currency::fromPesos(1950));
    EXPECT_EQ(s.Balance(), Currency::fromPesos(5050));
}

// The period runs from the start of the year through the given month: January gives the opening
// row and one receipt, and December also takes in the April grant.
TEST_F(TrustStatementTest, TheMonthBoundsThePeriodAndAProjectWithoutOpeningStartsAtZero) {
    EXPECT_EQ(ComputeTrustStatement(database(), ProjectKind::LGU, "003", 2024, 1).Rows.size(), 2);
    EXPECT_EQ(ComputeTrustStatement(database(), ProjectKind::LGU, "003", 2024, 12).Receipts,
              Currency::fromPesos(2700));
    const TrustStatement other = ComputeTrustStatement(database(), ProjectKind::LGU, "004", 2024, 3);
    // Without an opening record there is no "Beginning Balance" row either, so the first row is
    // the receipt and its balance equals its amount.
    EXPECT_EQ(other.Beginning, Currency());
    EXPECT_EQ(show(other), QStringList{"30001-2024-03-0003|2024-03-07|Other project|0.00|444.00|444.00|"});
}

// Needs no database: each case passes a single line with one amount and no opening, so the result
// can hold at most one row.
TEST(ClassifyTrustStatement, EachLineCountsOnceByItsTypeAndSide) {
    const Currency amt = Currency::fromPesos(10);
    // COL counts credits only, CKD and CSD debits only. OTH follows its side, D for debits and C
    // for credits, and counts nothing without one; an unknown type counts nothing.
    const struct {
        const char* type;
        const char* side;
        bool debit;
        const char* counted; // "R" receipt, "D" disbursement, "" none
    } cases[] = {
        {"COL", "", false, "R"}, {"COL", "", true, ""},  {"CKD", "", true, "D"},  {"CKD", "", false, ""},
        {"CSD", "", true, "D"},  {"OTH", "D", true, "D"}, {"OTH", "D", false, ""}, {"OTH", "C", false, "R"},
        {"OTH", "C", true, ""},  {"OTH", "", true, ""},   {"OTH", "", false, ""},  {"XYZ", "", true, ""},
    };
    for (const auto& c : cases) {
        TrustVoucherLine l;
        l.JEVType = c.type;
        l.Side = c.side;
        (c.debit ? l.Debit : l.Credit) = amt;
        const TrustStatement s = ClassifyTrustStatement(std::nullopt, QDate(2024, 1, 1), {l});
        // The amount is not zero, so a total that was left empty can't be mistaken for a counted
        // line.
        const QString counted = s.Receipts == amt ? "R" : s.Disbursements == amt ? "D" : "";
        EXPECT_EQ(counted, QString::fromLatin1(c.counted)) << c.type << "/" << c.side << "/" << c.debit;
        EXPECT_EQ(s.Rows.size(), counted.isEmpty() ? 0 : 1);
    }
}

// The expected positions rely on the list being in code order: 003 at 0, 004 at 1 and 005 at 2.
TEST_F(TrustStatementTest, ProjectsOfAKindAndTheSearchByName) {
    const QList<TrustProject> p = TrustProjects(database(), ProjectKind::LGU);
    ASSERT_EQ(p.size(), 3);
    EXPECT_EQ(p[0].Code, "003");
    EXPECT_EQ(TrustProjects(database(), ProjectKind::NGA).size(), 1);
    EXPECT_TRUE(TrustProjects(database(), ProjectKind::OtherFunds).isEmpty());
    EXPECT_EQ(FindProject(p, "day care"), 0);
    // The third argument is the first position looked at. From 1 the search passes 004 and stops
    // at 2; from 3 it starts behind the last project and finds nothing.
    EXPECT_EQ(FindProject(p, "DAY CARE", 1), 2); // F3: on from the one after the current
    EXPECT_EQ(FindProject(p, "day care", 3), -1);
    EXPECT_EQ(FindProject(p, "road'; DROP TABLE JEVH; --"), -1); // only a text to look for
    // An empty text is contained in every name, so it needs its own answer of -1 rather than the
    // first project.
    EXPECT_EQ(FindProject(p, ""), -1);
    // Each expected tag is the code behind a two-digit prefix for the kind: 70, 50 or 10.
    EXPECT_EQ(ProjectTag(ProjectKind::LGU, "003"), "70003");
    EXPECT_EQ(ProjectTag(ProjectKind::NGA, "001"), "50001");
    EXPECT_EQ(ProjectTag(ProjectKind::OtherFunds, "9"), "109");
}

} // namespace
} // namespace vantor::test

namespace vantor::test {
namespace {

// Guards the speed of the statement's query through its plan, which needs only the SQL text and no
// parameter values.
TEST_F(TrustStatementTest, TheLinesComeByTheFundAndDateIndexAndEachVouchersLinesByNumber) {
    db::Work w(database(), db::Transaction::Mode::ReadOnly);
    db::Query q(database(), w.tr());
    q.setSql(trust::TrustStatementLinesSql());
    // simplified turns line breaks and runs of blanks into single blanks, so the fragments looked
    // for below match however the plan is laid out.
    const QString plan = q.plan().simplified();
    w.commit();
    EXPECT_TRUE(plan.contains("H INDEX (JEVH_FUND_DATE)")) << plan.toStdString();
    EXPECT_TRUE(plan.contains("D INDEX (JEVD_JEVNUM)")) << plan.toStdString();
    // NATURAL in a plan means reading a whole table without an index.
    EXPECT_FALSE(plan.contains("NATURAL")) << plan.toStdString();
}

} // namespace
} // namespace vantor::test
