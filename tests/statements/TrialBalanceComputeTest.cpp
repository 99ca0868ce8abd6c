// The live trial balance: figures of each scope, the month-end rows it keeps, the screen-only views, bad
// selections, failures that leave the stored rows whole, and two workstations computing at once.
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "statements/PeriodLock.h"
#include "tests/statements/TrialBalanceBook.h"

#include <gtest/gtest.h>
#include <atomic>
#include <thread>

namespace vantor::test {
namespace {

using statements::TrialBalanceScope;

// Inside the tests the bare name means this fixture, so the class under test has to be written
// statements::TrialBalanceCompute.
class TrialBalanceCompute : public TrialBalanceBook {};

// Checks the base case on screen and in the table. Movements run from January to the end of March,
// so Cash in Vault goes 800 + 300 - 50 = 1050.
TEST_F(TrialBalanceCompute, SpecialEducationFundMarchShowsEveryAccountAndStoresItsMonthEnd) {
    const statements::TrialBalanceResult r = compute(march("200"));
    QStringList codes;
    for (const auto& x : r.Rows)
        codes << x.AcctCode;
    EXPECT_EQ(codes, (QStringList{"101", "10101010", "10102010", "10301010", "20101010", "30101010", "30101020",
                                  "40201010", "50201010"}));
    // Begin debit, begin credit, total debit, total credit, end debit, end credit ("-": empty).
    EXPECT_EQ(amounts(r, "10101010"), "800 - 300 50 1050 0");
    // An account without vouchers has empty totals, not zeros, and its opening carries straight to
    // the end balance.
    EXPECT_EQ(amounts(r, "10102010"), "1200 - - - 1200 0");
    // No opening and no voucher still gives a row, with end balances of 0.
    EXPECT_EQ(amounts(r, "10301010"), "- - - - 0 0");
    // One line is enough to fill both totals: the untouched debit side reads 0 here. The balance
    // of an account with DC "C" ends on the credit side.
    EXPECT_EQ(amounts(r, "20101010"), "- - 0 400 0 400");
    EXPECT_EQ(amounts(r, "30101010"), "- 2000 - - 0 2000");
    EXPECT_EQ(amounts(r, "40201010"), "- - 0 300 0 300");
    // 50 from February and 400 from March; the closing voucher's 450 credit is left out.
    EXPECT_EQ(amounts(r, "50201010"), "- - 450 0 450 0");
    // Debits are 1050 + 1200 + 450 and credits 400 + 2000 + 300, both 2700.
    EXPECT_EQ(r.DebitTotal, Currency::fromPesos(2700));
    EXPECT_EQ(r.CreditTotal, Currency::fromPesos(2700));
    EXPECT_TRUE(r.balanced());
    EXPECT_EQ(r.ScopeEconUnit, "00");
    EXPECT_EQ(r.StoredFund, "200");
    EXPECT_EQ(r.StoredRows, 9);

    const QStringList stored = monthEnd("200");
    EXPECT_EQ(stored.size(), 9); // every chart code
    EXPECT_TRUE(stored.contains("10101010|00|1050.00|0.00")) << stored.join(u'\n').toStdString();
    EXPECT_TRUE(stored.contains("20101010|00|0.00|400.00"));
    // The summary code is stored with zeros, not with the sum of the cash accounts under it.
    EXPECT_TRUE(stored.contains("101|00|0.00|0.00"));
    // The opening rows of January keep their figures; only March's rows were written.
    EXPECT_EQ(monthEnd("200", QDate(2024, 1, 1)),
              (QStringList{"10101010|00||", "10102010|00||", "30101010|00||"}));

    // The snapshot takes in every fund and date, so a duplicated row or a stray change elsewhere
    // would show too.
    const QStringList before = allGlSummary();
    compute(march("200"));
    EXPECT_EQ(allGlSummary(), before); // a second run writes the same rows
}

// There are two ways to see a closed book: PostClosing folds the result into equity for display,
// while run(false) counts the closing voucher itself. Both must reach equity of 1850, and only the
// second changes what is stored.
TEST_F(TrialBalanceCompute, PostClosingRollsTheClassesIntoEquityOnScreenOnly) {
    statements::TrialBalanceSelection s = march("200");
    s.PostClosing = true;
    const statements::TrialBalanceResult view = compute(s);
    // The roll-up drops 30101020, 40201010 and 50201010 from the view, which leaves equity as the
    // last row.
    EXPECT_EQ(view.Rows.back().AcctCode, "30101010"); // nothing after it
    // Fees of 300 less expenses of 450 give -150, so equity goes from 2000 to 1850 while its
    // opening and totals stay as they were.
    EXPECT_EQ(amounts(view, "30101010"), "- 2000 - - 0 1850");
    // The rows left in view add up to 1050 + 1200 = 2250, so these totals cannot be had by summing
    // them.
    EXPECT_EQ(view.DebitTotal, Currency::fromPesos(2700)); // the totals before the roll-up
    EXPECT_EQ(view.CreditTotal, Currency::fromPesos(2700));
    EXPECT_TRUE(monthEnd("200").contains("40201010|00|0.00|300.00")); // the stored rows stay pre-closing

    // The hidden "Post-Closing": the closing voucher counted.
    const statements::TrialBalanceResult closed = compute(march("200"), /*leaveOutClosing=*/false);
    // The closing debit of 300 meets the 300 of fees, so the account ends at zero on both sides
    // but keeps its totals.
    EXPECT_EQ(amounts(closed, "40201010"), "- - 300 300 0 0");
    EXPECT_EQ(amounts(closed, "50201010"), "- - 450 450 0 0");
    EXPECT_EQ(amounts(closed, "30101010"), "- 2000 150 0 0 1850");
    // With fees and expenses at zero, 1050 + 1200 on the debit side meets 400 + 1850 on the credit
    // side.
    EXPECT_EQ(closed.DebitTotal, Currency::fromPesos(2250));
    EXPECT_EQ(closed.CreditTotal, Currency::fromPesos(2250));
}

TEST_F(TrialBalanceCompute, AsOfDateEndsThePeriodAndMustLieInTheMonth) {
    statements::TrialBalanceSelection s = march("200");
    // The 15th falls before the voucher of 20 March, so its 400 drops out and expenses stay at
    // February's 50.
    s.AsOf = QDate(2024, 3, 15);
    const statements::TrialBalanceResult r = compute(s);
    EXPECT_EQ(amounts(r, "50201010"), "- - 50 0 50 0");
    // 1050 + 1200 + 50 in debits against 2000 + 300 in credits.
    EXPECT_EQ(r.DebitTotal, Currency::fromPesos(2300));
    EXPECT_EQ(r.CreditTotal, Currency::fromPesos(2300));
    EXPECT_TRUE(monthEnd("200").contains("50201010|00|50.00|0.00")); // under the month's first day

    const QStringList before = allGlSummary();
    // The days just outside the month on either side; 2024 is a leap year, so February ends on the
    // 29th.
    for (const QDate& outside : {QDate(2024, 4, 1), QDate(2024, 2, 29)}) {
        s.AsOf = outside;
        try {
            compute(s);
            ADD_FAILURE() << "accepted " << outside.toString().toStdString();
        } catch (const statements::TrialBalanceInputError& e) {
            EXPECT_EQ(e.message(), "The \"As of\" date must lie in March, 2024.");
        }
    }
    // The refusal comes before any write, so the rows of the good run above are still there
    // unchanged.
    EXPECT_EQ(allGlSummary(), before);
}

// The steps build on each other: each added opening, voucher and setting stays in place for the
// runs after it.
TEST_F(TrialBalanceCompute, OpeningsMovementsAndStaleRowsEdgeCases) {
    // An opening off by a centavo unbalances the totals.
    opening("200", "00", "10301010", "0.01", "0");
    statements::TrialBalanceResult r = compute(march("200"));
    EXPECT_FALSE(r.balanced());
    // The extra 0.01 makes debits 2700.01 against credits of 2700.00, so a difference of a single
    // centavo must be seen.
    EXPECT_EQ(r.DebitTotal - r.CreditTotal, Currency::fromCentavos(1));

    // Payables overdrawn: the stored credit goes negative; the screen moves it with the transfer on.
    voucher("200-OVER", "200", "00", QDate(2024, 3, 25), {}, {{"20101010", "500", "0"}, {"10102010", "0", "500"}});
    r = compute(march("200"));
    // Payables of 400 less 500 paid leave -100, kept on the credit side because the account's DC
    // is "C".
    EXPECT_EQ(amounts(r, "20101010"), "- - 500 400 0 -100");
    EXPECT_TRUE(monthEnd("200").contains("20101010|00|0.00|-100.00"));
    // The setting is picked up by the next run on the same connection; no reconnect is needed.
    exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('TRANSFER_NEGATIVE', 'TRUE')"));
    r = compute(march("200"));
    // Minus 100 credit becomes 100 debit; the totals of 500 and 400 are not touched.
    EXPECT_EQ(amounts(r, "20101010"), "- - 500 400 100 0");
    EXPECT_TRUE(monthEnd("200").contains("20101010|00|0.00|-100.00")); // stored before the transfer
    exec(QStringLiteral("UPDATE CONFIG SET PARAMVALUE = 'true' WHERE PARAMNAME = 'TRANSFER_NEGATIVE'"));
    EXPECT_EQ(amounts(compute(march("200")), "20101010"), "- - 500 400 0 -100"); // exactly "TRUE" only

    // With the transfer off, 30101020 still moves to the other side.
    voucher("200-PPA", "200", "00", QDate(2024, 3, 26), {}, {{"30101020", "5", "0"}, {"10102010", "0", "5"}});
    EXPECT_EQ(amounts(compute(march("200")), "30101020"), "- - 5 0 5 0");
}

// A null side counts as nothing beside a filled one, but two null sides count as no opening at
// all.
TEST_F(TrialBalanceCompute, AnOpeningWithOneSideEmptyCountsAndAStaleRowIsZeroed) {
    opening("200", "00", "10301010", "25.00", nullptr);
    opening("200", "00", "20101010", nullptr, nullptr);
    // A month-end row of an account the chart no longer has.
    exec(QStringLiteral("INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, ENDDEBIT, ENDCREDIT) "
                        "VALUES ('200', '2024-03-01', '19999999', '00', 123.45, 0)"));
    // The stale row is found although its account is not in CHART. It is set to zero rather than
    // deleted, so the old 123.45 cannot linger under the month.
    const statements::TrialBalanceResult r = compute(march("200"));
    EXPECT_EQ(amounts(r, "10301010"), "25 - - - 25 0");
    EXPECT_EQ(amounts(r, "20101010"), "- - 0 400 0 400"); // both sides empty: no opening
    EXPECT_TRUE(monthEnd("200").contains("19999999|00|0.00|0.00"));
}

// Fund 100 keeps books by unit: Proper reads unit 01, Enterprise finds its unit by name, and
// Consolidated adds them up without storing.
TEST_F(TrialBalanceCompute, GeneralFundScopesTakeTheirUnits) {
    const statements::TrialBalanceResult proper = compute(march("100", TrialBalanceScope::Proper));
    // The 20 of unit 03's voucher does not show here, so the totals stay empty.
    EXPECT_EQ(amounts(proper, "10101010"), "500 - - - 500 0");
    EXPECT_EQ(proper.ScopeEconUnit, "01");
    EXPECT_TRUE(monthEnd("100").contains("10101010|01|500.00|0.00"));

    const statements::TrialBalanceResult market =
        compute(march("100", TrialBalanceScope::Enterprise, "MARKET"));
    // MARKET resolves to unit 03: 100 opening plus 20 received makes 120.
    EXPECT_EQ(amounts(market, "10101010"), "100 - 20 0 120 0");
    EXPECT_EQ(market.ScopeEconUnit, "03");
    EXPECT_TRUE(monthEnd("100").contains("10101010|03|120.00|0.00"));
    EXPECT_TRUE(monthEnd("100").contains("10101010|01|500.00|0.00")); // the proper's rows untouched

    const QStringList before = allGlSummary();
    const statements::TrialBalanceResult all = compute(march("100", TrialBalanceScope::Consolidated));
    // 500 + 100 in openings and the one movement of 20 give 620.
    EXPECT_EQ(amounts(all, "10101010"), "600 - 20 0 620 0");
    EXPECT_EQ(all.StoredFund, "");
    // Compared over the whole table, since a consolidated run must not write under any fund or
    // unit.
    EXPECT_EQ(allGlSummary(), before);

    // The General Fund needs a scope.
    EXPECT_THROW(compute(march("100")), statements::TrialBalanceInputError);
}

// Code 30000 stands for the trust funds together and has no books in the seed. Its result is
// stored under that code, whereas the view of all funds is not stored.
TEST_F(TrialBalanceCompute, TrustFundsTogetherAndAllFunds) {
    const statements::TrialBalanceResult trust = compute(march("30000"));
    EXPECT_EQ(amounts(trust, "10101010"), "140 - - - 140 0"); // 30001 and 30002, not fund 400
    // One row for the account, under unit 00: the sum is stored once, not per fund.
    EXPECT_EQ(monthEnd("30000").filter("10101010"), QStringList{"10101010|00|140.00|0.00"});
    // Run again: the stored all-trust-funds rows never count as a fund of their own.
    EXPECT_EQ(amounts(compute(march("30000")), "10101010"), "140 - - - 140 0");

    const QStringList before = allGlSummary();
    // The scope outweighs the fund code 200. The rows stored for 30000 are in the table by now,
    // yet the opening of 1549 is 800 + 600 + 140 + 9, with the trust money in it once.
    const statements::TrialBalanceResult all = compute(march("200", TrialBalanceScope::AllFunds));
    // 200: 800 + 300 - 50; General Fund 600 + 20; trust funds 140; fund 400: 9.
    EXPECT_EQ(amounts(all, "10101010"), "1549 - 320 50 1819 0");
    EXPECT_EQ(all.StoredFund, "");
    EXPECT_EQ(allGlSummary(), before);
}

// Proves that a run's writes stand or fall together. Codes that sort before 20101010 have new
// figures too, such as 1051 for 10101010, and must not keep them when the later write is refused.
TEST_F(TrialBalanceCompute, AFailingWriteLeavesEveryMonthEndRowAsItWas) {
    compute(march("200"));
    const QStringList before = allGlSummary();
    // A later voucher would change the rows, and the fifth account's write fails.
    voucher("200-LATE", "200", "00", QDate(2024, 3, 28), {}, {{"10101010", "1", "0"}, {"20101010", "0", "1"}});
    // The trigger names this exception, so it has to exist first.
    exec(QStringLiteral(
        "CREATE EXCEPTION TB_REFUSED 'refused by the test'"));
    {
        db::Work w(database());
        db::Query q(database(), w.tr());
        // Turns parameter handling off, so that the trigger's text goes to the server as it is
        // written.
        q.setParamCheck(false);
        // Only a nonzero credit in March is refused: the new run brings 401 for payables, while a
        // write of zeros would pass.
        q.setSql(QStringLiteral(
            "CREATE TRIGGER TB_FAIL FOR GLSUMMARY BEFORE UPDATE OR INSERT AS BEGIN "
            "IF (NEW.STARTDATE = '2024-03-01' AND NEW.ACCTCODE = '20101010' AND NEW.ENDCREDIT <> 0) THEN "
            "EXCEPTION TB_REFUSED; END"));
        q.exec();
        w.commit();
    }
    try {
        compute(march("200"));
        ADD_FAILURE() << "the refused write was not reported";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().contains("refused by the test")) << e.message().toStdString();
    }
    // Equal snapshots mean that the rows written before the refusal were rolled back as well.
    EXPECT_EQ(allGlSummary(), before);
}

// Two threads run the same fund and month with different closing rules. Runs may overtake each
// other, but the rows left behind must come from one run and not be a mixture.
TEST_F(TrialBalanceCompute, TwoWorkstationsComputingOneScopeStoreOneRunsRows) {
    const QString path = database().databaseName();
    // Read before the threads start and checked to be empty at the end, so the two also compete to
    // create the month's first rows.
    const QStringList before = monthEnd("200");
    QStringList results[2];
    // Atomic, because both threads may count a failure at the same moment.
    std::atomic<int> failures{0};
    auto workstation = [&](int index) {
        // Each thread opens a connection of its own to the same database, as two workstations
        // would, and does not share the fixture's.
        db::Database conn;
        conn.setDatabaseName(path);
        conn.setLogin(QStringLiteral("SYSDBA"), QString());
        conn.connect();
        try {
            // Five runs each make an overlap likelier. Thread 0 leaves closing vouchers out and
            // thread 1 counts them, so the writer can be told from the rows.
            for (int i = 0; i < 5; ++i)
                statements::TrialBalanceCompute(conn, march("200")).run(/*leaveOutClosing=*/index == 0);
        } catch (const std::exception&) {
            // An exception that leaves a std::thread's function ends the whole program, so a
            // failed run is counted here and reported after the join.
            ++failures;
        }
        conn.disconnect();
    };
    std::thread a(workstation, 0), b(workstation, 1);
    a.join();
    b.join();
    EXPECT_EQ(failures.load(), 0);
    // Pre-closing and post-closing runs differ in 40201010: the stored rows are wholly one or the other.
    const QStringList stored = monthEnd("200");
    // Two runs with no competition give the reference rows: 40201010 holds a credit of 300 before
    // closing and 0 after it.
    compute(march("200"), true);
    const QStringList pre = monthEnd("200");
    compute(march("200"), false);
    const QStringList post = monthEnd("200");
    // If the two references were equal, the check on the next line could not detect a mixture.
    EXPECT_NE(pre, post);
    EXPECT_TRUE(stored == pre || stored == post) << stored.join(u'\n').toStdString();
    EXPECT_TRUE(before.isEmpty());
}

// Each step cures the problem just named, which shows the order of the checks: period first, then
// fund, then scope. It needs no database.
TEST(TrialBalanceSelectionProblem, NamesWhatIsMissing) {
    statements::TrialBalanceSelection s;
    EXPECT_EQ(statements::TrialBalanceSelectionProblem(s), "Select a year and a month.");
    s.Year = 2024;
    s.Month = 3;
    EXPECT_EQ(statements::TrialBalanceSelectionProblem(s), "Choose a fund.");
    s.FundCode = "100";
    EXPECT_EQ(statements::TrialBalanceSelectionProblem(s), "Choose Consolidated, Proper or Enterprise.");
    // All funds is a valid scope for fund 100 too, although the message does not offer it.
    s.Scope = TrialBalanceScope::AllFunds;
    EXPECT_EQ(statements::TrialBalanceSelectionProblem(s), "");
    // The last day of the month still lies within it.
    s.AsOf = QDate(2024, 3, 31);
    EXPECT_EQ(statements::TrialBalanceSelectionProblem(s), "");
}

// ---- The period lock

class PeriodLockTest : public TrialBalanceBook {
protected:
    // One line per fund and unit, so a second lock row for the same pair would show up as an extra
    // entry.
    QStringList locks() { return rows(QStringLiteral("SELECT FUNDCODE, ECONUNIT, LOCKDATE FROM EDITLOCKS ORDER BY 1, 2")); }
};

// A fund and unit have one lock date, and each call replaces it, whether the new month is later or
// earlier.
TEST_F(PeriodLockTest, LocksTheMonthEndAndMovesBackForAnEarlierMonth) {
    statements::TrialBalanceSelection s = march("200");
    statements::PeriodLock lock = statements::LockPeriod(database(), s);
    EXPECT_EQ(lock.LockDate, QDate(2024, 3, 31));
    EXPECT_EQ(locks(), QStringList{"200|00|2024-03-31"});
    s.Month = 4;
    statements::LockPeriod(database(), s);
    EXPECT_EQ(locks(), QStringList{"200|00|2024-04-30"}); // updated, not a second row
    s.Month = 2;
    lock = statements::LockPeriod(database(), s);
    EXPECT_EQ(lock.LockDate, QDate(2024, 2, 29)); // March and April open again
    EXPECT_EQ(locks(), QStringList{"200|00|2024-02-29"});
}

// Proper takes unit 01 and disregards the unit name given with it; Enterprise finds its unit by
// name whatever the case, so "market" locks 03.
TEST_F(PeriodLockTest, GeneralFundLocksOneNamedUnitOrNothing) {
    statements::LockPeriod(database(), march("100", TrialBalanceScope::Proper, "MARKET"));
    statements::LockPeriod(database(), march("100", TrialBalanceScope::Enterprise, "market"));
    EXPECT_EQ(locks(), (QStringList{"100|01|2024-03-31", "100|03|2024-03-31"}));

    // The refused choices: two scopes that span several units, a unit name that does not exist,
    // and code 30000, which covers several funds.
    const struct {
        statements::TrialBalanceSelection selection;
        const char* message;
    } refused[] = {
        {march("100", TrialBalanceScope::Consolidated, "MARKET"), "Choose Proper or an enterprise to lock the General Fund."},
        {march("100", TrialBalanceScope::AllFunds), "Choose Proper or an enterprise to lock the General Fund."},
        {march("100", TrialBalanceScope::Enterprise, "NO SUCH UNIT"), "No economic unit is named \"NO SUCH UNIT\"."},
        {march("30000"), "Choose one fund to lock."},
    };
    for (const auto& c : refused) {
        try {
            statements::LockPeriod(database(), c.selection);
            ADD_FAILURE() << "locked " << c.message;
        } catch (const statements::TrialBalanceInputError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
    }
    // Still the two locks made above, so no refused call left a row behind.
    EXPECT_EQ(locks().size(), 2);
}

} // namespace
} // namespace vantor::test
