/*
 * Tests the balance of a bank subsidiary account and the search for the first credit that would
 * overdraw it. The fixture writes opening balances and postings straight to the tables, then asks
 * for the balance on a date through a scope of fund, unit, date and account. The first test shows
 * which rows count towards a balance; the second compares lists of credits with such balances,
 * down to a single centavo.
 */
#include "jev/CashOverdraft.h"
#include "tests/jev/window/JEVSubsFixture.h"

using namespace vantor;
using test::pesos;

namespace {

class CashOverdraftTest : public test::JEVSubsFixture {
protected:
    void SetUp() override {
        JEVSubsFixture::SetUp();
        book();
    }
    // Each opening row carries a credit of 999999, which shows in no expected balance. Only
    // BEGINDEBIT may be read; subtracting BEGINCREDIT would push the results far below zero.
    void opening(const QString& sub, Currency debit, const QString& unit = QStringLiteral("01"),
                 int year = 2024) {
        exec(QStringLiteral("INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT,"
                            " BEGINDEBIT, BEGINCREDIT) VALUES ('100', ?, '10102010', ?, ?, ?, 999999)"),
             {QDate(year, 1, 1), sub, unit, QVariant::fromValue(debit)});
    }
    // Saves a voucher header and one posting to LBP1 under it. The date and unit belong to the
    // header, the amounts to the posting, so a balance has to join the two.
    void bankPosting(const QString& number, const QDate& date, Currency debit, Currency credit,
                     const QString& unit = QStringLiteral("01")) {
        addVoucher(number, date, {}, QStringLiteral("100"), unit);
        addPosting(number, kCashInBankAcctCode, QStringLiteral("LBP1"), debit, credit);
    }
    Currency balance(const QDate& date) {
        db::Work work(database(), db::Transaction::Mode::ReadOnly);
        return BankSubsidiaryBalance(database(), work.tr(), scope(date), QStringLiteral("LBP1"));
    }
    CashOverdraftScope scope(const QDate& date) {
        return {QStringLiteral("100"), QStringLiteral("01"), date, kCashInBankAcctCode};
    }
};

} // namespace

TEST_F(CashOverdraftTest, BalanceIsTheOpeningPlusTheYearsApprovedPostingsOfTheUnit) {
    opening(QStringLiteral("LBP1"), pesos(10000));
    opening(QStringLiteral("LBP1"), pesos(500), QStringLiteral("10"));         // another unit
    opening(QStringLiteral("LBP1"), pesos(70000), QStringLiteral("01"), 2023); // another year
    bankPosting(QStringLiteral("C-1"), QDate(2024, 2, 1), pesos(2000), {});
    bankPosting(QStringLiteral("C-2"), QDate(2024, 3, 15), {}, pesos(4500));
    bankPosting(QStringLiteral("C-3"), QDate(2024, 3, 16), {}, pesos(100));  // after the date
    bankPosting(QStringLiteral("C-4"), QDate(2023, 12, 31), pesos(900), {}); // the year before
    bankPosting(QStringLiteral("C-5"), QDate(2024, 1, 9), {}, pesos(300), QStringLiteral("10")); // other unit
    // A voucher waiting for approval does not count.
    exec(QStringLiteral(
             "INSERT INTO TMPJEVH (JEVNUM, JEVDATE, FUNDCODE, ECONUNIT) VALUES ('P-1', ?, '100', '01')"),
         {QDate(2024, 3, 1)});
    addPosting(QStringLiteral("P-1"), kCashInBankAcctCode, QStringLiteral("LBP1"), {}, pesos(1000));

    // 10,000 opening + 2,000 from C-1 - 4,500 from C-2 = 7,500. C-2 is dated on the day itself, so
    // that day is included.
    EXPECT_EQ(balance(QDate(2024, 3, 15)), pesos(7500));
    // C-1 comes a day later, on February 1, so only the opening is left.
    EXPECT_EQ(balance(QDate(2024, 1, 31)), pesos(10000));
    // A voucher dated later in the day of the test counts.
    exec(QStringLiteral("UPDATE JEVH SET JEVDATE = '2024-03-15 16:30:00' WHERE JEVNUM = 'C-2'"));
    // C-2 now has a time of 16:30. Comparing it with midnight of the same day would drop it and
    // give 12,000.
    EXPECT_EQ(balance(QDate(2024, 3, 15)), pesos(7500));
}

TEST_F(CashOverdraftTest, CreditsBeyondTheBalanceAreFoundInOrderAndANegativeBalanceCountsAsZero) {
    opening(QStringLiteral("LBP1"), pesos(1000));
    const QDate day(2024, 5, 2);
    struct Case {
        const char* name;
        QList<std::pair<QString, Currency>> credits;
        std::optional<QString> overdrawn;
    } cases[] = {
        {"covered exactly", {{QStringLiteral("LBP1"), pesos(1000)}}, std::nullopt},
        {"one centavo over",
         {{QStringLiteral("LBP1"), pesos(1000) + test::centavos(1)}},
         QStringLiteral("LBP1")},
        {"no opening at all", {{QStringLiteral("LBP2"), pesos(1)}}, QStringLiteral("LBP2")},
        {"debits are not tested", {{QStringLiteral("LBP2"), Currency()}}, std::nullopt},
        {"first overdrawn in order",
         {{QStringLiteral("LBP1"), pesos(10)}, {QStringLiteral("LBP2"), pesos(5)}},
         QStringLiteral("LBP2")},
    };
    // A credit equal to the balance passes and one centavo more does not. LBP2 has no opening, so
    // its balance is zero: a credit of 1 overdraws it, a credit of zero does not. In the last case
    // LBP1 is covered, so the search goes on to LBP2.
    for (const Case& c : cases)
        EXPECT_EQ(FindCashOverdraft(database(), scope(day), c.credits), c.overdrawn) << c.name;

    // Overdrawn already: the balance counts as zero, not below.
    bankPosting(QStringLiteral("C-9"), QDate(2024, 4, 1), {}, pesos(3000));
    // 1,000 - 3,000 would be -2,000, which is raised to zero.
    EXPECT_EQ(balance(day), Currency());
}
