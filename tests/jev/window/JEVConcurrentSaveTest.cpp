/*
 * Runs two threads that validate and save vouchers into one database, then compares the stored
 * rows and the number counter with what the loops must have produced. The threads share the
 * database, an atomic failure count and an array in which each fills its own slot. Results are
 * read after both joins, because the lists themselves have no lock.
 */
#include "jev/JEVSave.h"
#include "jev/window/JEVValidate.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "tests/jev/window/JEVSaveFixture.h"

#include <QSet>
#include <atomic>
#include <thread>

using namespace vantor;
using vantor::test::centavosOfPesos;

namespace {

using JEVConcurrentSave = test::JEVSaveTest;

} // namespace

// Two workstations saving new vouchers with blank numbers at the same time, each on its own connection: the
// validation with its generated number, then the write (the Save steps without the window's prompts).
TEST_F(JEVConcurrentSave, TwoConnectionsGetDistinctNumbersAndLoseNothing) {
    {
        // The braces end this record before the threads start; its own row and lines are the "+ 1"
        // and "+ 2" in the counts below.
        JEVRecord first;
        fullVoucher(first, kJournalCOL);
        saveNew(first); // LASTJEVNUM exists from here on
    }
    constexpr int kPerConnection = 15;
    const QString path = db().databaseName();
    std::atomic<int> failures{0};
    QStringList numbers[2];

    // Everything is captured by reference, so both threads must be joined before the locals above
    // go out of scope.
    auto workstation = [&](int index) {
        db::Database conn;
        conn.setDatabaseName(path);
        conn.setLogin(QStringLiteral("SYSDBA"), QString());
        conn.connect();
        const JEVActionContext ctx{nullptr, QStringLiteral("100"), QStringLiteral("SYSDBA"), {}};
        for (int i = 0; i < kPerConnection; ++i) {
            JEVRecord v;
            JEVAddDefaults d;
            d.Today = QDate(2024, 3, 15);
            d.EconUnitName = QStringLiteral("PROPER");
            v.Add(d);
            // Debit and credit use the same amount so that each voucher balances: i = 14 gives 24
            // pesos on both sides.
            v.AppendLine(QStringLiteral("10101010"), QStringLiteral("Cash"), Currency::fromPesos(10 + i), {});
            v.AppendLine(QStringLiteral("40101010"), QStringLiteral("Tax"), {}, Currency::fromPesos(10 + i));
            try {
                JEVValidation state;
                {
                    // The validation's transaction is committed and its scope closed before
                    // SaveNewJEV runs. A refused voucher leaves by continue, without the commit.
                    db::Work work(conn);
                    if (!ValidateJEV(conn, work.tr(), v, ctx, state)) {
                        ++failures;
                        continue;
                    }
                    work.commit();
                }
                SaveNewJEV(conn, v, ctx);
                numbers[index] << v.Header.JEVNum;
            } catch (const std::exception&) {
                // An exception leaving a std::thread function would end the whole program, so it
                // is counted here. There is no retry: one lost conflict fails the test.
                ++failures;
            }
        }
        conn.disconnect();
    };
    std::thread a(workstation, 0);
    std::thread b(workstation, 1);
    a.join();
    b.join();

    EXPECT_EQ(failures.load(), 0);
    const QStringList all = numbers[0] + numbers[1];
    EXPECT_EQ(all.size(), 2 * kPerConnection);
    // The set drops duplicates, so a number given to both threads would make it smaller than the
    // list.
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), all.size());
    // 2 * 15 + 1 = 31 headers, and with two lines for each voucher 4 * 15 + 2 = 62 rows in JEVD.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM JEVH")), QString::number(2 * kPerConnection + 1));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM JEVD")), QString::number(4 * kPerConnection + 2));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT JEVNUM) FROM JEVD")),
              QString::number(2 * kPerConnection + 1));
    // A counter of 31 after 31 saves means that no number was skipped either.
    EXPECT_EQ(scalar(QStringLiteral("SELECT PARAMVALUE FROM CONFIG WHERE PARAMNAME = 'LASTJEVNUM'")),
              QString::number(2 * kPerConnection + 1));
}
