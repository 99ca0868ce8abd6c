// Budget versus actual by class and unit, and the checker's lines without a center breakdown.
#include "budget/BudgetVsActual.h"
#include "tests/budget/BudgetFixture.h"

namespace vantor::test {
namespace {

using namespace budget;

class BudgetVsActualTest : public BudgetFixture {
protected:
    void SetUp() override {
        BudgetFixture::SetUp();
        chargedVouchers();
    }
    // Adds up the debits of the lines in scope, counting a missing debit as zero. The number of
    // lines is passed out only when the caller gives a pointer for it.
    Currency debits(const ActualsScope& s, int* lines = nullptr) {
        db::Work w(database(), db::Transaction::Mode::ReadOnly);
        const QList<ActualLine> l = LoadBudgetActuals(database(), w.tr(), s);
        w.commit();
        Currency total;
        for (const ActualLine& a : l)
            total += a.Debit.value_or(Currency());
        if (lines) *lines = static_cast<int>(l.size());
        return total;
    }
};

TEST_F(BudgetVsActualTest, ClassesAndUnits) {
    struct Case {
        const char* fund;
        // No value means every unit of the fund.
        std::optional<QString> unit;
        const char* cls;
        const char* total;
        int lines;
    };
    // For unit 01, 200 + 100 + 100 + 50 = 450 on four lines, and leaving out the PS line of 50
    // gives 400 on three. Without a unit the 77 of unit 03 joins in, making 527 on five. No
    // account is of class CO, so that case is empty, not an error.
    const Case cases[] = {
        {"100", QStringLiteral("01"), "All", "450", 4}, {"100", QStringLiteral("01"), "MOOE", "400", 3},
        {"100", QStringLiteral("01"), "PS", "50", 1},   {"100", QStringLiteral("01"), "CO", "0", 0},
        {"100", std::nullopt, "All", "527", 5},         {"200", std::nullopt, "All", "999", 1},
    };
    for (const Case& c : cases) {
        int lines = 0;
        EXPECT_EQ(debits({c.fund, c.unit, 2024, "1011", c.cls}, &lines),
                  *Currency::parse(QString::fromLatin1(c.total)))
            << c.fund << " " << c.cls;
        EXPECT_EQ(lines, c.lines) << c.fund << " " << c.cls;
    }
}

TEST_F(BudgetVsActualTest, TheCheckerListsLinesWithoutACenter) {
    exec("INSERT INTO JEVD (JEVNUM, LINENUM, ACCTCODE, DEBIT) VALUES ('100-2024-02-0001', 1, '50201010', "
         "200)");
    exec(
        "INSERT INTO JEVD (JEVNUM, LINENUM, ACCTCODE, DEBIT) VALUES ('100-2024-02-0001', 4, '50201010', 30)");
    exec(
        "INSERT INTO JEVD (JEVNUM, LINENUM, ACCTCODE, DEBIT) VALUES ('100-2024-02-0001', 5, '10101010', 30)");
    charge("30007-2024-05-0001", "2024-05-01", "OTH", "30007", "00", 1, "50201010", "12");
    // Removes the center line that charge wrote and keeps the header, so the JEVD line added next
    // has no breakdown and must be listed for fund 30007.
    exec("DELETE FROM JEVCC WHERE JEVNUM = '30007-2024-05-0001'");
    exec("INSERT INTO JEVD (JEVNUM, LINENUM, ACCTCODE, DEBIT) VALUES ('30007-2024-05-0001', 1, '50203010', "
         "12)");
    db::Work w(database(), db::Transaction::Mode::ReadOnly);
    const QList<CheckerLine> general = LoadCheckerLines(database(), w.tr(), "100", 2024);
    const QList<CheckerLine> trust = LoadCheckerLines(database(), w.tr(), "30007", 2024);
    w.commit();
    ASSERT_EQ(general.size(), 1);
    EXPECT_EQ(general[0].JEVNum, "100-2024-02-0001");
    EXPECT_EQ(general[0].AcctName, "Traveling Expenses - Local");
    EXPECT_EQ(general[0].Debit, Currency::fromPesos(30));
    ASSERT_EQ(trust.size(), 1);
    EXPECT_EQ(trust[0].AcctCode, "50203010");
}

} // namespace
} // namespace vantor::test
