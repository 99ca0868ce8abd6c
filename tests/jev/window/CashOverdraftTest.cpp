#include "jev/CashOverdraft.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "tests/jev/window/JEVSubsFixture.h"

#include <chrono>
#include <future>

using namespace vantor;
using test::pesos;

namespace {

class CashOverdraftTest : public test::JEVSubsFixture {
protected:
    void SetUp() override {
        JEVSubsFixture::SetUp();
        book();
    }
    void opening(const QString& sub, Currency debit, const QString& unit = QStringLiteral("01"),
                 int year = 2024) {
        exec(QStringLiteral("INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT,"
                            " BEGINDEBIT, BEGINCREDIT) VALUES ('100', ?, '10102010', ?, ?, ?, 999999)"),
             {QDate(year, 1, 1), sub, unit, QVariant::fromValue(debit)});
    }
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

    EXPECT_EQ(balance(QDate(2024, 3, 15)), pesos(7500));
    EXPECT_EQ(balance(QDate(2024, 1, 31)), pesos(10000));
    // A voucher dated later in the day of the test counts.
    exec(QStringLiteral("UPDATE JEVH SET JEVDATE = '2024-03-15 16:30:00' WHERE JEVNUM = 'C-2'"));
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
    for (const Case& c : cases)
        EXPECT_EQ(FindCashOverdraft(database(), scope(day), c.credits), c.overdrawn) << c.name;

    // Overdrawn already: the balance counts as zero, not below.
    bankPosting(QStringLiteral("C-9"), QDate(2024, 4, 1), {}, pesos(3000));
    EXPECT_EQ(balance(day), Currency());
}

namespace {

// Groups (account, subsidiary, fund, unit, month) whose kept month totals differ from the sums of the dated
// postings, either way.
constexpr const char* kMonthTotalsDiffer =
    "SELECT COUNT(*) FROM"
    " (SELECT S.ACCTCODE, S.SUBACCTCODE, S.FUNDCODE, S.ECONUNIT,"
    "   DATEADD(1 - EXTRACT(DAY FROM S.JEVDATE) DAY TO CAST(S.JEVDATE AS DATE)) AS MONTHSTART,"
    "   SUM(S.DEBIT) AS D, SUM(S.CREDIT) AS C FROM JEVSUBS S"
    "   WHERE S.JEVDATE IS NOT NULL AND S.FUNDCODE IS NOT NULL GROUP BY 1, 2, 3, 4, 5) P"
    " FULL JOIN"
    " (SELECT M.ACCTCODE, M.SUBACCTCODE, M.FUNDCODE, M.ECONUNIT, M.MONTHSTART, SUM(M.DEBIT) AS D,"
    "   SUM(M.CREDIT) AS C FROM JEVSUBS_MONTHS M GROUP BY 1, 2, 3, 4, 5) T"
    " ON T.ACCTCODE = P.ACCTCODE AND T.SUBACCTCODE = P.SUBACCTCODE AND T.FUNDCODE = P.FUNDCODE"
    "  AND T.ECONUNIT IS NOT DISTINCT FROM P.ECONUNIT AND T.MONTHSTART = P.MONTHSTART"
    " WHERE COALESCE(P.D, 0) <> COALESCE(T.D, 0) OR COALESCE(P.C, 0) <> COALESCE(T.C, 0)";

} // namespace

// The month totals the check reads follow every change of the postings, their voucher's approval, edit and
// delete, in the transaction of the change.
TEST_F(CashOverdraftTest, MonthTotalsFollowThePostingsThroughEveryChange) {
    opening(QStringLiteral("LBP1"), pesos(10000));
    bankPosting(QStringLiteral("C-1"), QDate(2024, 1, 5), pesos(2000), {});
    bankPosting(QStringLiteral("C-2"), QDate(2024, 2, 10), {}, pesos(700));
    bankPosting(QStringLiteral("C-3"), QDate(2024, 3, 3), {}, pesos(50));
    const struct Step {
        const char* name;
        const char* sql;
        Currency balanceOn20March;
    } steps[] = {
        {"as posted", "SELECT 1 FROM RDB$DATABASE", pesos(11250)},
        {"pending voucher posted", "INSERT INTO JEVSUBS (JEVNUM, ACCTCODE, SUBACCTCODE, DEBIT, CREDIT, LINENUM)"
                                   " VALUES ('P-1', '10102010', 'LBP1', 0, 400, 1)",
         pesos(11250)},
        {"pending voucher approved", "INSERT INTO JEVH (JEVNUM, JEVDATE, FUNDCODE, ECONUNIT)"
                                     " VALUES ('P-1', '2024-02-20', '100', '01')",
         pesos(10850)},
        {"voucher moved to another month", "UPDATE JEVH SET JEVDATE = '2024-04-01' WHERE JEVNUM = 'C-1'",
         pesos(8850)},
        {"voucher moved back", "UPDATE JEVH SET JEVDATE = '2024-01-31' WHERE JEVNUM = 'C-1'", pesos(10850)},
        {"voucher moved to another unit", "UPDATE JEVH SET ECONUNIT = '10' WHERE JEVNUM = 'C-2'", pesos(11550)},
        {"amount edited", "UPDATE JEVSUBS SET CREDIT = 80 WHERE JEVNUM = 'C-3'", pesos(11520)},
        {"posting moved to another subsidiary",
         "UPDATE JEVSUBS SET SUBACCTCODE = 'LBP2' WHERE JEVNUM = 'P-1'", pesos(11920)},
        {"voucher renumbered", "UPDATE JEVH SET JEVNUM = 'C-9' WHERE JEVNUM = 'C-1'", pesos(9920)},
        {"header deleted", "DELETE FROM JEVH WHERE JEVNUM = 'C-3'", pesos(10000)},
        {"postings deleted", "DELETE FROM JEVSUBS WHERE JEVNUM = 'C-2'", pesos(10000)},
    };
    for (const Step& s : steps) {
        exec(QString::fromLatin1(s.sql));
        EXPECT_EQ(scalar(QString::fromLatin1(kMonthTotalsDiffer)), QStringLiteral("0")) << s.name;
        EXPECT_EQ(balance(QDate(2024, 3, 20)), s.balanceOn20March) << s.name;
    }
}

// Two workstations posting to one subsidiary and month at once: neither waits for the other, both count once,
// and the rows of many saves are folded into few while the totals stay exact.
TEST_F(CashOverdraftTest, ConcurrentSavesNeverWaitOnTheMonthTotalsAndManySavesAreFolded) {
    opening(QStringLiteral("LBP1"), pesos(100000));
    bankPosting(QStringLiteral("C-0"), QDate(2024, 2, 1), pesos(1), {});
    db::Database other;
    other.setDatabaseName(dbPath);
    other.setLogin(QStringLiteral("SYSDBA"), QString());
    other.connect();
    db::Transaction pending(other);
    pending.start();
    {
        db::Query q(other, pending);
        q.setSql(QStringLiteral("INSERT INTO JEVSUBS (JEVNUM, ACCTCODE, SUBACCTCODE, DEBIT, CREDIT, LINENUM)"
                                " VALUES ('C-0', '10102010', 'LBP1', 0, 30, 2)"));
        q.exec();
    }
    // Saved and committed here while the other workstation's posting of the same month is not.
    auto saved = std::async(std::launch::async,
                            [&] { bankPosting(QStringLiteral("C-1"), QDate(2024, 2, 2), {}, pesos(5)); });
    ASSERT_EQ(saved.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    saved.get();
    EXPECT_EQ(balance(QDate(2024, 3, 1)), pesos(99996));
    pending.commit();
    EXPECT_EQ(balance(QDate(2024, 3, 1)), pesos(99966));
    EXPECT_EQ(scalar(QString::fromLatin1(kMonthTotalsDiffer)), QStringLiteral("0"));

    for (int i = 0; i < 70; ++i)
        bankPosting(QStringLiteral("F-%1").arg(i), QDate(2024, 2, 3 + i % 20), {}, pesos(1));
    EXPECT_EQ(scalar(QString::fromLatin1(kMonthTotalsDiffer)), QStringLiteral("0"));
    EXPECT_LE(scalar(QStringLiteral("SELECT COUNT(*) FROM JEVSUBS_MONTHS WHERE SUBACCTCODE = 'LBP1'"
                                    " AND MONTHSTART = '2024-02-01'"))
                  .toInt(),
              32);
    EXPECT_EQ(balance(QDate(2024, 3, 1)), pesos(99896));
    EXPECT_FALSE(FindCashOverdraft(database(), scope(QDate(2024, 3, 1)),
                                   {{QStringLiteral("LBP1"), pesos(99896)}}));
    EXPECT_EQ(FindCashOverdraft(database(), scope(QDate(2024, 3, 1)),
                                {{QStringLiteral("LBP1"), pesos(99897)}}),
              QStringLiteral("LBP1"));
}
