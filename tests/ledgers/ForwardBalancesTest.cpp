/*
 * Tests carrying one year's closing balances into the next year's opening rows, against a real
 * database. Retrieval nets the openings and the vouchers of a fund and unit into balances; forward
 * takes that result and replaces the general, subsidiary and level-2 rows of the next year's date,
 * and level2 can then rewrite the level-2 rows from the same result. The books are built through
 * the fixture's helpers, and what is stored is compared as text rows. Later tests cover the
 * indexes used, a failure halfway and two runs at once.
 */
#include "ledgers/ForwardBalances.h"
#include "core/TableNames.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "tests/ledgers/ForwardFixture.h"

#include <QRegularExpression>
#include <chrono>
#include <future>
#include <thread>

namespace vantor::test {

using ledgers::ForwardBalances;
using ledgers::RetrievedBalances;

namespace {
Currency pesos(int64_t p) {
    return Currency::fromPesos(p);
}

// Debits less credits of the GLSUMMARY rows of a fund at a date.
Currency difference(const QStringList& glRows) {
    Currency d;
    for (const QString& r : glRows) {
        // The columns are account, unit, debit and credit, so 2 and 3 are the amounts.
        const QStringList c = r.split(QLatin1Char('|'));
        d += *Currency::parse(c[2]) - *Currency::parse(c[3]);
    }
    return d;
}
} // namespace

TEST_F(ForwardTest, RetrievalGivesEachBalanceOnItsNormalSideAndTheYearsResult) {
    buildBook();
    const RetrievedBalances b = retrieve();
    EXPECT_EQ(b.econUnit, QStringLiteral("01"));
    // The year's result is revenue less expense: 1000 on 40201010 less 600 on 50201010. Retrieval
    // only reports it, and 30101010 still shows 7000 below.
    EXPECT_EQ(b.closingAmount, pesos(400));
    QStringList shown;
    for (const auto& r : b.rows)
        shown << (r.isSubsidiary() ? QStringLiteral("  %1 %2").arg(r.SubCode, r.SubBalance.toPlainString())
                                   : QStringLiteral("%1 %2").arg(r.Code, r.Balance.toPlainString()));
    EXPECT_EQ(shown, (QStringList{"10101010 6000", "10102010 1400", "  001 1400", "20101010 0",
                                  "30101010 7000", "40201010 1000", "50201010 600", "  E1 600"}));
}

TEST_F(ForwardTest, ForwardWritesTheNextYearsOpeningsForTheRetrievedFundAndUnit) {
    buildBook();
    forward();
    const QStringList gl = glRows("100", kForward);
    // The result is added to 30101010, 7000 and 400 giving 7400, and the revenue and expense
    // accounts get no opening. Debits of 6000 and 1400 equal that credit.
    EXPECT_EQ(gl, (QStringList{"10101010|01|6000|0", "10102010|01|1400|0", "20101010|01|0|0",
                               "30101010|01|0|7400"}));
    EXPECT_EQ(slRows("100", kForward), QStringList{"10102010|001|01|1400|0"}); // the stale E1 row is gone
    EXPECT_EQ(difference(gl), Currency());

    const QStringList first = allRowsAt(kForward);
    // A second run must replace its own rows and not add to them, so the stored rows stay the
    // same.
    forward();
    EXPECT_EQ(allRowsAt(kForward), first);
}

// Each case builds a small book in emptied tables, forwards it and compares the general and
// subsidiary openings written. The unit is given by name, as on the page, while the expected rows
// hold its code.
TEST_F(ForwardTest, ForwardCases) {
    struct Case {
        const char* name;
        std::function<void(ForwardTest&)> setUp;
        QString fund, unit;
        QStringList gl, sl;
    };
    const std::vector<Case> cases{
        {"a year without vouchers forwards the openings",
         [](ForwardTest& t) { t.buildBook(false); },
         "100",
         "PROPER",
         {"10101010|01|5000|0", "10102010|01|2000|0", "20101010|01|0|0", "30101010|01|0|7000"},
         {"10102010|001|01|2000|0"}},
        {"a debit-normal account ending in credit stays on its side",
         [](ForwardTest& t) {
             t.addUnit("01", "PROPER");
             t.addAccount("10101010", "Cash", "D");
             t.voucher("V", QDateTime(QDate(2023, 2, 1), QTime(0, 0)), "100", "01");
             t.line("V", 1, "10101010", "0", "100");
         },
         "100",
         "PROPER",
         {"10101010|01|-100|0"},
         {}},
        {"without 30101010 the result is written nowhere",
         [](ForwardTest& t) {
             // The year has a result of 1000 but no account to receive it. Only the cash balance
             // is forwarded, and no account is created for the rest.
             t.addUnit("01", "PROPER");
             t.addAccount("10101010", "Cash", "D");
             t.addAccount("40201010", "Fees", "C");
             t.addAccount("50201010", "Travel", "D");
             t.voucher("V", QDateTime(QDate(2023, 2, 1), QTime(0, 0)), "100", "01");
             t.line("V", 1, "10101010", "1000", "0");
             t.line("V", 2, "40201010", "0", "1000");
         },
         "100",
         "PROPER",
         {"10101010|01|1000|0"},
         {}},
        {"fund 200 writes unit 00 after deleting every unit's rows",
         [](ForwardTest& t) {
             t.addAccount("10101010", "Cash", "D");
             // S1 has neither openings nor vouchers, and still gets an opening row of zero because
             // it is in the chart.
             t.addSub("CHARTSUB200", "10101010", "S1", "");
             t.glOpening("200", kStart, "10101010", "00", "300", "0");
             // Rows already standing at the next year's date under another unit; both this one and
             // the subsidiary one below must be gone afterwards.
             t.glOpening("200", kForward, "10101010", "05", "1", "0");
             t.slOpening("200", kForward, "10101010", "S9", "05", "1", "0");
         },
         "200",
         "PROPER",
         {"10101010|00|300|0"},
         {"10101010|S1|00|0|0"}},
        {"an unknown unit name uses 00",
         [](ForwardTest& t) {
             t.addAccount("10101010", "Cash", "D");
             // The 80 belongs to unit 00 and the 5 to unit 01. The expected 80 shows that unit 00
             // is read alone and not as a total of the units.
             t.glOpening("100", kStart, "10101010", "00", "80", "0");
             t.glOpening("100", kStart, "10101010", "01", "5", "0");
         },
         "100",
         "NO SUCH UNIT",
         {"10101010|00|80|0"},
         {}},
        {"openings on both sides, in several rows, are netted",
         [](ForwardTest& t) {
             t.addAccount("10101010", "Cash", "D");
             // Fund 200 takes the rows of all its units together: 100 debit less 150 credit gives
             // -50, kept on the debit side.
             t.glOpening("200", kStart, "10101010", "00", "100", "0");
             t.glOpening("200", kStart, "10101010", "05", "0", "150");
         },
         "200",
         "",
         {"10101010|00|-50|0"},
         {}},
        {"a voucher of 31 December late in the day counts",
         [](ForwardTest& t) {
             t.addUnit("01", "PROPER");
             t.addAccount("10101010", "Cash", "D");
             // A date limit of midnight at the start of 31 December would lose this voucher.
             t.voucher("V", QDateTime(QDate(2023, 12, 31), QTime(17, 30)), "100", "01");
             t.line("V", 1, "10101010", "25.5", "0");
         },
         "100",
         "PROPER",
         {"10101010|01|25.5|0"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All the tables a case can fill are emptied, so that no rows of the case before count in
        // this one.
        for (const char* table : {"CHART", "CHARTSUB100", "CHARTSUB200", "GLSUMMARY", "SLSUMMARY",
                                  "SL2SUMMARY", "JEVH", "JEVD", "JEVSUBS", "TMPJEVH", "ECONUNITS"})
            run(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)), {});
        c.setUp(*this);
        forward(c.fund, c.unit);
        EXPECT_EQ(glRows(c.fund, kForward), c.gl);
        EXPECT_EQ(slRows(c.fund, kForward), c.sl);
    }
}

// Guards the speed of the yearly query by reading the engine's plan. The texts looked for hold the
// query's aliases H and L and the names of the indexes, so renaming any of these means changing
// the test too.
TEST_F(ForwardTest, TheYearsLinesAreReachedFromTheFundAndDateIndexByVoucherNumber) {
    buildBook();
    db::Work w(database(), db::Transaction::Mode::ReadOnly);
    db::Query q(database(), w.tr());
    for (const QString& fund : {QStringLiteral("100"), QStringLiteral("200")}) {
        for (bool subs : {false, true}) {
            q.setSql(ledgers::MovementSql(fund, subs));
            const QString plan = q.plan();
            EXPECT_TRUE(plan.contains(QStringLiteral("H INDEX (JEVH_FUND_DATE)"))) << plan.toStdString();
            EXPECT_TRUE(plan.contains(subs ? QStringLiteral("L INDEX (JEVSUBS_JEVNUM)")
                                           : QStringLiteral("L INDEX (JEVD_JEVNUM)")))
                << plan.toStdString();
        }
    }
}

// The level-2 book: a debit-normal account's level-2 code with 20.00 opening and 30.00 of vouchers, and a
// code that only has vouchers; a second fund's opening.
class ForwardLevel2Test : public ForwardTest {
protected:
    void SetUp() override {
        ForwardTest::SetUp();
        buildBook();
        addAccount("10301010", "Receivables", "D");
        sl2Opening("100", kStart, "10301010", "R1", "A", "01", "20", "0");
        // A credit of 15 on a debit-normal account, so on its normal side this opening is -15.
        sl2Opening("200", kStart, "10301010", "R1", "B", "00", "0", "15");
        voucher("L2-1", QDateTime(QDate(2023, 7, 1), QTime(0, 0)), "100", "01");
        sub2Line("L2-1", 1, "10301010", "R1", "A", "30", "0");
        sub2Line("L2-1", 2, "10301010", "R1", "NEW", "7", "0");
    }
};

TEST_F(ForwardLevel2Test, ForwardKeepsCreditLessDebitAndDropsCodesWithoutOpenings) {
    forward();
    // Code A has debits of 20 and 30 and no credit, so credit less debit puts -50 in the credit
    // column. The row of fund 200 is written too, although fund 100 is being forwarded.
    EXPECT_EQ(sl2Rows(kForward), (QStringList{"100|01|10301010|R1|A|0|-50", "200|00|10301010|R1|B|0|15"}));
}

TEST_F(ForwardLevel2Test, Level2CarriesEveryCodeOnItsAccountsNormalSide) {
    ForwardBalances work(database());
    const RetrievedBalances b = retrieve();
    work.forward(b);
    // Runs after forward and on the same balances, replacing the level-2 rows that forward has
    // just written. The debit of 50 now stands on its own side, and NEW appears with its 7.
    work.level2(b);
    EXPECT_EQ(sl2Rows(kForward), (QStringList{"100|01|10301010|R1|A|50|0", "100|01|10301010|R1|NEW|7|0",
                                              "200|00|10301010|R1|B|-15|0"}));
}

TEST_F(ForwardLevel2Test, ForwardingAnotherFundLeavesTheFirstFundsLevel2RowsAsTheyWere) {
    forward();
    const QStringList fund100 = sl2Rows(kForward).filter(QRegularExpression("^100\\|"));
    forward(QStringLiteral("200"), {});
    EXPECT_EQ(sl2Rows(kForward).filter(QRegularExpression("^100\\|")), fund100);
    // Four accounts from the basic book and 10301010, added by this class.
    EXPECT_EQ(glRows("100", kForward).size(), 5); // fund 100's own openings untouched as well
}

// Makes the run fail at two different points, once while subsidiary rows are written and once at
// the level-2 rows. Both times everything at the next year's date must be as it was, other funds
// included.
TEST_F(ForwardTest, AFailingInsertLeavesEveryRowOfTheDateAsBefore) {
    buildBook();
    // Gives the trigger below a subsidiary to refuse while 001 can still be inserted.
    addSub(QStringLiteral("CHARTSUB100"), "10102010", "002", "01");
    glOpening("200", kForward, "10101010", "00", "1", "0");
    sl2Opening("300AB", kForward, "10101010", "X", "Y", "00", "2", "0");
    // Without a level-2 opening there would be no level-2 insert to refuse in the second round.
    sl2Opening("100", kStart, "10102010", "001", "Z", "01", "5", "0");
    run("CREATE EXCEPTION E_REFUSED 'refused by the test'", {});
    for (const QString& table : {QStringLiteral("SLSUMMARY"), QStringLiteral("SL2SUMMARY")}) {
        SCOPED_TRACE(table.toStdString());
        const QString condition = table == QStringLiteral("SLSUMMARY") ? "NEW.SUBACCTCODE = '002'" : "1 = 1";
        run(QStringLiteral("CREATE OR ALTER TRIGGER T_REFUSE FOR %1 BEFORE INSERT AS BEGIN IF (%2) THEN"
                           " EXCEPTION E_REFUSED; END")
                .arg(table, condition),
            {});
        const QStringList before = allRowsAt(kForward);
        try {
            forward();
            ADD_FAILURE() << "the insert was not refused";
        } catch (const db::DbError& e) {
            // The text shows that the error came from the trigger and not from some other fault.
            EXPECT_TRUE(e.message().contains(QStringLiteral("refused by the test")))
                << e.message().toStdString();
        }
        EXPECT_EQ(allRowsAt(kForward), before);
        // Removed so that in the next round only that round's table refuses.
        run("DROP TRIGGER T_REFUSE", {});
    }
}

TEST_F(ForwardTest, TwoWorkstationsForwardingAtOnceLeaveOneForwardingsRows) {
    buildBook();
    forward();
    // Repeating a run gives the same rows, so whichever workstation wins, a complete result equals
    // this list. A mixture of two runs would not.
    const QStringList once = allRowsAt(kForward);

    // A second workstation forwards the same fund and year and has not committed yet.
    db::Database other;
    other.setDatabaseName(dbPath);
    other.setLogin(QStringLiteral("SYSDBA"), QString());
    other.connect();
    const RetrievedBalances b = ForwardBalances(other).retrieve("100", "PROPER", 2023);
    db::Transaction pending(other);
    pending.start();
    // This form works inside the caller's transaction, so its rows stay uncommitted while the
    // second run starts.
    ForwardBalances(other).forward(pending, b);

    // Runs on a second thread, because it can wait for the pending transaction that this thread
    // has yet to commit.
    auto loser = std::async(std::launch::async, [&] {
        try {
            forward();
            return QString();
        } catch (const db::DbError& e) {
            return e.message();
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    pending.commit();
    const QString message = loser.get();
    // An empty message would mean that the second run went through; it has to end with the
    // database's conflict error instead.
    EXPECT_FALSE(message.isEmpty()) << "the run that waited did not see the conflict";
    EXPECT_EQ(allRowsAt(kForward), once);
}

TEST_F(ForwardTest, AFundWithoutASubsidiaryChartFailsWithTheDatabasesMessage) {
    buildBook();
    // 300ZZ can form a table name, but there is no such table, so the database reports it. The
    // other value cannot form a name and is refused by the name check.
    EXPECT_THROW(retrieve(QStringLiteral("300ZZ"), {}), db::DbError);
    EXPECT_THROW(retrieve(QStringLiteral("1; DROP"), {}), InvalidTableName);
}

} // namespace vantor::test
