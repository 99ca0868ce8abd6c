// The beginning-balance page's work: loading the opening rows netted and transferred, saving them back for
// exactly one fund, date and unit, the subsidiary amounts, and the clipboard.
#include "ledgers/BeginningBalances.h"
#include "ledgers/GeneralLedger.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "tests/ledgers/LedgerFixture.h"
#include "tests/platform/ui/Printers.h"

#include <chrono>
#include <future>
#include <thread>

using namespace vantor;

namespace {

// The parse result is dereferenced without a check, so pass only text that parses as an amount.
Currency money(const char* text) {
    return *Currency::parse(QString::fromLatin1(text));
}

// code | name | debit | credit (blank for zero or empty)
QStringList shown(const data::MemTable& t) {
    // Rows are read by index, which leaves the table's cursor where it was, and the list keeps the
    // table's order, so every comparison with it also checks the order of the rows.
    QStringList out;
    for (int row = 0; row < t.recordCount(); ++row) {
        const data::Record r = t.record(row);
        out << QStringList{r.asString(QStringLiteral("AcctCode")), r.asString(QStringLiteral("AcctName")),
                           test::ShownAmount(r.asCurrency(QStringLiteral("Debit"))),
                           test::ShownAmount(r.asCurrency(QStringLiteral("Credit")))}
                   .join(QLatin1Char('|'));
    }
    return out;
}

// Holds one page object on the fixture's database. It is built but not loaded, so a test calls
// load() before it edits or saves; load() can be called again to switch the same page to another
// fund or unit.
class BeginningBalancesTest : public test::LedgerFixture {
protected:
    void SetUp() override {
        LedgerFixture::SetUp();
        b = std::make_unique<BeginningBalances>(database());
    }
    // The defaults give fund 100 and no enterprise; the tests pass an enterprise code only
    // together with EconUnitChoice::Enterprise.
    void load(EconUnitChoice choice, const QString& fund = QStringLiteral("100"), const QString& ent = {}) {
        b->load(BegBalScopeOf(state(choice, ent, fund)));
    }
    // Types both amounts of one account as the page would: find the row, edit, post. An empty
    // QVariant blanks that side. The cursor stays on the account afterwards, and some tests read
    // the row without locating it again. A failed locate ends this helper only, not the test that
    // called it.
    void setAmounts(const QString& acct, const QVariant& debit, const QVariant& credit) {
        ASSERT_TRUE(b->locate(acct)) << acct.toStdString();
        b->BegBal.edit();
        b->BegBal.setValue(QStringLiteral("Debit"), debit);
        b->BegBal.setValue(QStringLiteral("Credit"), credit);
        b->BegBal.post();
    }
    // fund | unit | acct | debit | credit | month columns, of every 1 January row
    QStringList openings() {
        // The sort makes the list comparable as a whole, before and after a save. Columns that are
        // NULL come out empty, which tells them apart from a stored 0.00.
        return rows(QStringLiteral("SELECT FUNDCODE, ECONUNIT, ACCTCODE, BEGINDEBIT, BEGINCREDIT, TOTALDEBIT,"
                                   " TOTALCREDIT, ENDDEBIT, ENDCREDIT FROM GLSUMMARY"
                                   " WHERE STARTDATE = '2026-01-01' ORDER BY 1, 2, 3"));
    }
    std::unique_ptr<BeginningBalances> b;
};

// Runs the netting rule without a database. The opening is netted on the account's normal side,
// debit less credit for "D" and credit less debit otherwise: 200 and 50 give a debit of 150. If
// the net is negative and the transfer is on, it moves to the other side with its sign turned: 100
// and 150 give -50, shown as a credit of 50.
TEST(NetOpeningTest, NetsToTheNormalSideAndTransfersNegatives) {
    struct Case {
        const char* dc;
        const char* debit;
        const char* credit;
        bool transfer;
        // Text naming the accounts that keep their negative net. The code is searched for within
        // this text as a plain substring, so separators play no part.
        const char* except;
        const char* wantDebit;
        const char* wantCredit;
    };
    // Every case nets account 10101010. For the credit-normal ones 30 less 100 is -70, which stays
    // in the credit column or becomes a debit of 70 when transferred.
    const Case cases[] = {
        {"D", "200", "50", false, "", "150", "0"},
        {"D", "100", "150", false, "", "-50", "0"},
        {"D", "100", "150", true, "", "0", "50"},
        {"D", "100", "150", true, "10101010", "-50", "0"},
        {"D", "100", "150", true, "20101010;X10101010X", "-50", "0"}, // inside a longer code
        {"D", "100", "150", true, "1010101", "0", "50"},              // the list's text inside the code: no
        {"C", "100", "30", false, "", "0", "-70"},
        {"C", "100", "30", true, "", "70", "0"},
        {"", "100", "30", false, "", "0", "-70"}, // no side: credit-normal
        {"X", "0", "30", true, "", "0", "30"},
    };
    for (const Case& c : cases) {
        const NettedOpening n =
            NetOpening(QString::fromLatin1(c.dc), money(c.debit), money(c.credit),
                       TransferRule{c.transfer, QString::fromLatin1(c.except)}, QStringLiteral("10101010"));
        // Both sides are compared, since a transfer has to clear the normal side as well as fill
        // the other one.
        EXPECT_EQ(n.Debit, money(c.wantDebit))
            << c.dc << " " << c.debit << " " << c.credit << " " << c.except;
        EXPECT_EQ(n.Credit, money(c.wantCredit))
            << c.dc << " " << c.debit << " " << c.credit << " " << c.except;
    }
}

// A single opening of 100 debit and 150 credit on a debit-normal account nets to -50. Between the
// cases only the two CONFIG values change, so the side on which the amount appears tells whether
// the transfer was on.
TEST_F(BeginningBalancesTest, TransferNegativeIsOnOnlyForTheTrimmedWordTRUE) {
    exec(QStringLiteral(
        "INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL) VALUES ('10101010', 'Cash', 'D', 8)"));
    exec(QStringLiteral(
        "INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT, BEGINCREDIT)"
        " VALUES ('100', '2026-01-01', '10101010', '01', 100, 150)"));
    struct Case {
        const char* value; // nullptr: no CONFIG row
        const char* except;
        const char* want;
    };
    const Case cases[] = {
        {nullptr, nullptr, "10101010|Cash|-50|"},
        {"true", nullptr, "10101010|Cash|-50|"},
        {"TRUE", nullptr, "10101010|Cash||50"},
        {"  TRUE  ", nullptr, "10101010|Cash||50"},
        {"TRUE", "10101010, 20101010", "10101010|Cash|-50|"},
    };
    for (const Case& c : cases) {
        // Both parameters are removed first, so that no case inherits the setting of the one
        // before it.
        exec(
            QStringLiteral("DELETE FROM CONFIG WHERE PARAMNAME IN ('TRANSFER_NEGATIVE', 'NOTRANSFERACCTS')"));
        if (c.value)
            exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('TRANSFER_NEGATIVE', ?)"),
                 {QString::fromLatin1(c.value)});
        if (c.except)
            exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('NOTRANSFERACCTS', ?)"),
                 {QString::fromLatin1(c.except)});
        // The page object is the same for all the cases, so the changing result also shows that a
        // load picks up the settings as they are at that moment, not as they were when the object
        // was built.
        load(EconUnitChoice::Proper);
        ASSERT_TRUE(b->locate(QStringLiteral("10101010")));
        const data::Record r = b->BegBal.current();
        // The row is picked through the cursor that the locate above has just set.
        EXPECT_EQ(shown(b->BegBal).value(b->BegBal.currentRow()), QString::fromLatin1(c.want))
            << (c.value ? c.value : "(none)");
        // These pairs agree straight after a load. The tests of refused saves rely on this when
        // they expect a pair to differ while an edit is still unsaved.
        EXPECT_EQ(r.asCurrency(QStringLiteral("D")), r.asCurrency(QStringLiteral("Debit")));
        EXPECT_EQ(r.asCurrency(QStringLiteral("C")), r.asCurrency(QStringLiteral("Credit")));
    }
}

// An account is listed if its code has eight characters or if it has an opening in the chosen
// unit. Of the two three-character accounts inserted here, only 102 has an opening, so 101 stays
// off the page until the chart itself is loaded.
TEST_F(BeginningBalancesTest, LoadListsTheUnitsOpeningsAndTheEightCharacterChart) {
    exec(
        QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL) VALUES ('101', 'Old cash', 'D', 3)"));
    exec(
        QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL) VALUES ('102', 'Old bank', 'D', 3)"));
    exec(QStringLiteral(
        "INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL) VALUES ('10101010', 'Cash', 'D', 8)"));
    exec(QStringLiteral(
        "INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT, BEGINCREDIT)"
        " VALUES ('100', '2026-01-01', '102', '01', 5, NULL)"));
    // A row of another date is no opening of 2026.
    exec(QStringLiteral(
        "INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT, BEGINCREDIT)"
        " VALUES ('100', '2026-02-01', '10101010', '01', 7, 0)"));

    load(EconUnitChoice::Proper);
    // 10101010 is listed for its code but without amounts, because its only row is dated February.
    // The NULL credit of 102 counts as zero, leaving a debit of 5.
    EXPECT_EQ(shown(b->BegBal), (QStringList{"10101010|Cash||", "10102010|Cash in Bank *|1000|",
                                             "102|Old bank|5|", "20101010|Accounts Payable||"}));
    EXPECT_EQ(b->scope().EconUnit, QStringLiteral("01"));

    // From here on row 1 is enough to look at: the rows come in code order, and 10102010 follows
    // 10101010.
    load(EconUnitChoice::Enterprise, QStringLiteral("100"), QStringLiteral("02"));
    EXPECT_EQ(shown(b->BegBal).value(1), QStringLiteral("10102010|Cash in Bank *|400|")); // 500 − 100

    load(EconUnitChoice::Consolidated);
    EXPECT_EQ(shown(b->BegBal).value(1), QStringLiteral("10102010|Cash in Bank|50|")); // unit "00" only

    // Fund 200 loads with no unit chosen. The same choice is refused for fund 30000 at the end of
    // this test.
    load(EconUnitChoice::None, QStringLiteral("200"));
    EXPECT_EQ(shown(b->BegBal).value(1), QStringLiteral("10102010|Cash in Bank|9999|"));

    // Replaces the rows with the whole chart, short codes included, and leaves every amount blank,
    // even for accounts that have openings stored.
    b->loadFromChart();
    EXPECT_EQ(shown(b->BegBal), (QStringList{"101|Old cash||", "10101010|Cash||", "10102010|Cash in Bank||",
                                             "102|Old bank||", "20101010|Accounts Payable||"}));

    EXPECT_THROW(BegBalScopeOf(state(EconUnitChoice::None, {}, QStringLiteral("30000"))), BegBalRefused);
}

// Two extra rows mark the limits of what a save deletes: one inside its fund, date and unit that
// has to go, and one that differs only in the year and has to stay. The rows of the other units
// and of fund 200 have to survive as well.
TEST_F(BeginningBalancesTest, SaveRoundsAndReplacesExactlyTheRowsOfItsFundDateAndUnit) {
    exec(QStringLiteral(
        "INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT, BEGINCREDIT)"
        " VALUES ('100', '2026-01-01', '99999999', '01', 1, 0)")); // not listed: it goes
    exec(QStringLiteral(
        "INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT, BEGINCREDIT)"
        " VALUES ('100', '2025-01-01', '10102010', '01', 3, 0)")); // another year stays
    // Loaded after the inserts, so that the added rows are already in place and do not look like a
    // change made by someone else when the page saves.
    load(EconUnitChoice::Proper);
    b->BegBal.locate(QStringLiteral("AcctCode"), QStringLiteral("99999999"));
    // With the account taken off the page, the save has nothing to write for it, and its stored
    // row must disappear with the other replaced ones.
    b->BegBal.remove();
    // Halves are rounded away from zero on both sides of it: 10.005 becomes 10.01 here, and
    // -10.005 becomes -10.01 below.
    setAmounts(QStringLiteral("10102010"), QStringLiteral("10.005"), QVariant());
    setAmounts(QStringLiteral("20101010"), QVariant(), QStringLiteral("-10.005"));
    // Reads the row on which setAmounts left the cursor.
    EXPECT_EQ(b->BegBal.asCurrency(QStringLiteral("Credit")), money("-10.01")); // rounded as it entered
    b->save();

    // The two rows of unit 01 are the ones written: their blank sides are stored as 0.00 and their
    // month columns are set to zero. The empty month columns of the others show that the save did
    // not rewrite them.
    EXPECT_EQ(openings(), (QStringList{
                              "100|00|10102010|50.00|0.00||||",
                              "100|01|10102010|10.01|0.00|0.00|0.00|0.00|0.00",
                              "100|01|20101010|0.00|-10.01|0.00|0.00|0.00|0.00",
                              "100|02|10102010|500.00|100.00||||",
                              "100|03|10102010|200.00|0.00||||",
                              "200|00|10102010|9999.00|0.00||||",
                          }));
    EXPECT_EQ(rows(QStringLiteral("SELECT BEGINDEBIT FROM GLSUMMARY WHERE STARTDATE = '2025-01-01'")),
              QStringList{"3.00"});
    // The rows show what was saved, and nothing is marked changed any more.
    ASSERT_TRUE(b->locate(QStringLiteral("10102010")));
    EXPECT_EQ(b->BegBal.asCurrency(QStringLiteral("Debit")), money("10.01"));
    EXPECT_EQ(b->BegBal.asCurrency(QStringLiteral("D")), money("10.01"));

    // The Special Education Fund's save removes every unit's rows of its date and writes unit "00".
    exec(QStringLiteral(
        "INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT, BEGINCREDIT)"
        " VALUES ('200', '2026-01-01', '10102010', '07', 8, 0)"));
    // Fund 200 gets a stray row of unit 07 before this load, to show that its save is not limited
    // to one unit.
    load(EconUnitChoice::None, QStringLiteral("200"));
    setAmounts(QStringLiteral("20101010"), QVariant(), QStringLiteral("12.5"));
    b->save();
    // Unit 07's row is gone and its 8.00 was not added to unit 00, which keeps 9999.00.
    EXPECT_EQ(rows(QStringLiteral("SELECT ECONUNIT, ACCTCODE, BEGINDEBIT, BEGINCREDIT FROM GLSUMMARY"
                                  " WHERE FUNDCODE = '200' ORDER BY 1, 2")),
              (QStringList{"00|10102010|9999.00|0.00", "00|20101010|0.00|12.50"}));
}

// A save replaces rows by deleting and inserting, so a refusal halfway must undo the whole of it.
// The page has to keep what was typed, so that the user can try again.
TEST_F(BeginningBalancesTest, AFailedSaveLeavesThePreviousOpeningsExactlyAsTheyWere) {
    load(EconUnitChoice::Proper);
    setAmounts(QStringLiteral("10102010"), QStringLiteral("1"), QVariant());
    // Taken after the edit, which so far exists only on the page, and before the save.
    const QStringList before = openings();
    exec(QStringLiteral("CREATE EXCEPTION E_REFUSED 'refused by the test'"));
    // Refuses one account only. The old rows may already be deleted and the row of 10102010
    // inserted when it fires, which is the state that must not be left behind.
    exec(QStringLiteral("CREATE TRIGGER T_REFUSE FOR GLSUMMARY BEFORE INSERT AS BEGIN"
                        " IF (NEW.ACCTCODE = '20101010') THEN EXCEPTION E_REFUSED; END"));
    EXPECT_THROW(b->save(), std::exception);
    EXPECT_EQ(openings(), before);
    ASSERT_TRUE(b->locate(QStringLiteral("10102010")));
    // The typed 1 is still on the page, and still counts as changed against the 1,000 that was
    // loaded.
    EXPECT_NE(b->BegBal.asCurrency(QStringLiteral("Debit")), b->BegBal.asCurrency(QStringLiteral("D")));

    // A page that was never loaded has no fund, date and unit whose rows it could replace, so it
    // refuses to save.
    BeginningBalances notLoaded(database());
    EXPECT_THROW(notLoaded.save(), BegBalRefused);
}

// Follows two pages of the same fund, date and unit. A page may save only while the stored
// openings are still those it last loaded or saved; otherwise its full replacement would wipe out
// the other page's work.
TEST_F(BeginningBalancesTest, ASaveAfterAnotherWorkstationsSaveIsRefusedAndLosesNothing) {
    load(EconUnitChoice::Proper);
    // A second page object plays the other workstation. It loads before either page saves, so both
    // start from the same openings.
    BeginningBalances other(database());
    other.load(BegBalScopeOf(state(EconUnitChoice::Proper, {})));
    ASSERT_TRUE(other.locate(QStringLiteral("10102010")));
    other.BegBal.edit();
    other.BegBal.setValue(QStringLiteral("Debit"), QStringLiteral("777"));
    other.BegBal.post();
    other.save();
    const QStringList afterOther = openings();

    // This page was loaded before: its save would put back the 1,000.00 the other workstation replaced.
    setAmounts(QStringLiteral("20101010"), QVariant(), QStringLiteral("500"));
    EXPECT_THROW(b->save(), BegBalRefused);
    EXPECT_EQ(openings(), afterOther);
    // The refusal leaves the typed 500 on the page as an unsaved change.
    EXPECT_NE(b->BegBal.asCurrency(QStringLiteral("Credit")), b->BegBal.asCurrency(QStringLiteral("C")));

    // Loaded again, it saves, and keeps saving without another load; the other page is now the stale one.
    load(EconUnitChoice::Proper);
    setAmounts(QStringLiteral("20101010"), QVariant(), QStringLiteral("500"));
    b->save();
    // The second save follows the first without a load. It passes only if a successful save also
    // renews what the page takes to be stored; otherwise the page would mistake its own rows for
    // another's.
    setAmounts(QStringLiteral("20101010"), QVariant(), QStringLiteral("600"));
    b->save();
    // Accounts saved with zero on both sides are filtered out. The 777.00 typed on the other page
    // is kept, because this page loaded it before saving.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT ACCTCODE, BEGINDEBIT, BEGINCREDIT FROM GLSUMMARY WHERE FUNDCODE = '100'"
                            " AND ECONUNIT = '01' AND STARTDATE = '2026-01-01' AND (BEGINDEBIT <> 0"
                            " OR BEGINCREDIT <> 0) ORDER BY 1")),
        (QStringList{"10102010|777.00|0.00", "20101010|0.00|600.00"}));
    EXPECT_THROW(other.save(), BegBalRefused);
    // Another unit's save is no conflict, nor the month's balance computation adding a row without an
    // opening.
    exec(QStringLiteral(
        "INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT, BEGINCREDIT,"
        " TOTALDEBIT, TOTALCREDIT) VALUES ('100', '2026-01-01', '50201010', '01', 0, 0, 25, 0)"));
    // Unit 02 of the same fund and date: its save replaces neighbouring rows that are outside the
    // scope of b.
    BeginningBalances enterprise(database());
    enterprise.load(BegBalScopeOf(state(EconUnitChoice::Enterprise, QStringLiteral("02"))));
    enterprise.save();
    // There is no load since b last saved. The save goes through although unit 01 has gained a
    // row, because that row's opening is zero on both sides.
    setAmounts(QStringLiteral("20101010"), QVariant(), QStringLiteral("700"));
    EXPECT_NO_THROW(b->save());
}

// Covers the moment at which both saves overlap: the other's delete and insert are done but not
// committed when this page loads and starts to save.
TEST_F(BeginningBalancesTest, TwoWorkstationsSavingAtOnceLeaveTheLastSavesRowsWhole) {
    // Another workstation saves the same fund, year and unit and has not committed yet.
    db::Database other;
    other.setDatabaseName(dbPath);
    other.setLogin(QStringLiteral("SYSDBA"), QString());
    other.connect();
    db::Transaction pending(other);
    pending.start();
    {
        // The block ends the query's life before the transaction it runs in is committed.
        db::Query q(other, pending);
        q.setSql(QStringLiteral("DELETE FROM GLSUMMARY WHERE FUNDCODE = '100' AND ECONUNIT = '01'"));
        q.exec();
        q.setSql(QStringLiteral("INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT,"
                                " BEGINCREDIT) VALUES ('100', '2026-01-01', '10102010', '01', 1, 0)"));
        q.exec();
    }

    // The uncommitted changes are not visible here, so the page loads the old openings and is out
    // of date as soon as the other side commits.
    load(EconUnitChoice::Proper);
    setAmounts(QStringLiteral("10102010"), QStringLiteral("2"), QVariant());
    // The save runs on its own thread because it can wait for the pending transaction; on this
    // thread the commit below would then never be reached. Whatever it throws is turned into text,
    // so the test can check the wording.
    auto waiting = std::async(std::launch::async, [&] {
        try {
            b->save();
            return QString();
        } catch (const db::DbError& e) {
            // An engine error starts with its codes, so it cannot match the plain wording expected
            // below.
            return QStringLiteral("%1 %2 %3").arg(e.gdsCode()).arg(e.sqlCode()).arg(e.message());
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
    });
    // Gives the save time to run into the rows held by the pending transaction. Should it start
    // later than that, it finds the committed change and has to be refused all the same.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    pending.commit();
    // The other save came first: this one, loaded before it, is refused in plain words and writes nothing.
    EXPECT_TRUE(waiting.get().startsWith(QStringLiteral("Another workstation changed")));
    // The one row left is the other workstation's, with its 1.00. The 2 typed here was not stored,
    // nor was any row for the page's other accounts.
    EXPECT_EQ(rows(QStringLiteral("SELECT ACCTCODE, BEGINDEBIT FROM GLSUMMARY WHERE FUNDCODE = '100'"
                                  " AND ECONUNIT = '01' ORDER BY 1")),
              (QStringList{"10102010|1.00"}));
}

// The same on a year without openings: the later save meets the first one's rows as a key, not as a change,
// and is still refused in plain words, never with the engine's key-violation text.
TEST_F(BeginningBalancesTest, TwoWorkstationsSavingAnEmptyYearAtOnceRefuseTheLaterInPlainWords) {
    // Without stored openings the page loads nothing that a later comparison could find altered,
    // and the other side has nothing to delete. The two meet only when both insert the same
    // account.
    exec(QStringLiteral("DELETE FROM GLSUMMARY WHERE FUNDCODE = '100' AND ECONUNIT = '01'"));
    load(EconUnitChoice::Proper);
    setAmounts(QStringLiteral("10102010"), QStringLiteral("2"), QVariant());

    db::Database other;
    other.setDatabaseName(dbPath);
    other.setLogin(QStringLiteral("SYSDBA"), QString());
    other.connect();
    db::Transaction pending(other);
    pending.start();
    {
        db::Query q(other, pending);
        q.setSql(QStringLiteral("INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT,"
                                " BEGINCREDIT) VALUES ('100', '2026-01-01', '10102010', '01', 1, 0)"));
        q.exec();
    }
    // On its own thread for the same reason as in the test before: the save can wait until the
    // pending insert is committed or rolled back.
    auto waiting = std::async(std::launch::async, [&] {
        try {
            b->save();
            return QString();
        } catch (const BegBalRefused& e) {
            return e.message();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // The commit makes the first insert final, and with it the key that the waiting save also
    // wants to use.
    pending.commit();
    EXPECT_TRUE(waiting.get().startsWith(QStringLiteral("Another workstation changed")));
    EXPECT_EQ(rows(QStringLiteral("SELECT ACCTCODE, BEGINDEBIT FROM GLSUMMARY WHERE FUNDCODE = '100'"
                                  " AND ECONUNIT = '01' ORDER BY 1")),
              (QStringList{"10102010|1.00"}));
}

// The amounts listed are those of one account's subsidiaries within the loaded unit, each netted
// on the account's normal side. S01 has a debit of 5 and a credit of 80 on a credit-normal
// account, so it shows 75.
TEST_F(BeginningBalancesTest, SubsidiaryAmountsOfTheClickedAccount) {
    exec(QStringLiteral(
        "INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT, BEGINDEBIT,"
        " BEGINCREDIT) VALUES ('100', '2026-01-01', '20101010', 'S01', '01', 5, 80)"));
    load(EconUnitChoice::Proper);
    // Reads the table anew at each call, because every loadSubsidiaryAmounts replaces its rows.
    const auto amounts = [&] {
        QStringList out;
        for (int row = 0; row < b->BSL.recordCount(); ++row)
            out << test::ShownAmount(b->BSL.record(row).asCurrency(QStringLiteral("Amount")));
        return out;
    };
    EXPECT_TRUE(b->loadSubsidiaryAmounts(QStringLiteral("10102010")));
    EXPECT_EQ(amounts(), QStringList{"1000"}); // B01 only: the unit's subsidiaries
    EXPECT_TRUE(b->loadSubsidiaryAmounts(QStringLiteral("20101010")));
    EXPECT_EQ(amounts(), QStringList{"75"}); // credit-normal
    EXPECT_EQ(b->BSL.sum(QStringLiteral("Amount")), money("75"));

    // The same account gives another amount once the page is loaded for another unit, so the list
    // follows the scope of the last load.
    load(EconUnitChoice::Enterprise, QStringLiteral("100"), QStringLiteral("02"));
    EXPECT_TRUE(b->loadSubsidiaryAmounts(QStringLiteral("10102010")));
    EXPECT_EQ(amounts(), QStringList{"400"});
    // An unknown account returns false and also empties the list, so the amounts of the account
    // clicked before do not stay on show.
    EXPECT_FALSE(b->loadSubsidiaryAmounts(QStringLiteral("77777777"))); // not in the chart
    EXPECT_TRUE(amounts().isEmpty());
}

// The copied text has to be enough to restore the amounts on a page that has lost them, and
// copying again has to give the same text.
TEST_F(BeginningBalancesTest, CopyThenPasteRoundTripsThePage) {
    load(EconUnitChoice::Proper);
    setAmounts(QStringLiteral("10102010"), QStringLiteral("1234.5"), QStringLiteral("0.25"));
    setAmounts(QStringLiteral("20101010"), QVariant(), QStringLiteral("99"));
    const QString copied = b->copyText();
    // One line per account: code, debit and credit, parted by tabs. A blank side is written as 0
    // when the other has an amount, and there is no line break after the last line.
    EXPECT_EQ(copied, QStringLiteral("10102010\t1234.5\t0.25\r\n20101010\t0\t99"));

    // Clears all the amounts. Accounts without any are left out of a copy, so the text is now
    // empty and the paste has to supply everything.
    b->loadFromChart();
    EXPECT_TRUE(b->copyText().isEmpty());
    const OpeningPaste p = b->paste(copied);
    EXPECT_TRUE(p.Refusal.isEmpty()) << p.Refusal.toStdString();
    EXPECT_EQ(p.Applied, 2);
    // The pasted 0 shows as a blank amount again, as it was before copying.
    EXPECT_EQ(shown(b->BegBal),
              (QStringList{"10102010|Cash in Bank|1234.5|0.25", "20101010|Accounts Payable||99"}));
    EXPECT_EQ(b->copyText(), copied);
}

// Pasting is all or nothing: one line that cannot be taken refuses the whole text, and the refusal
// names the offending value.
TEST_F(BeginningBalancesTest, PasteChecksEveryLineFirst) {
    exec(
        QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL) VALUES ('101', 'Old cash', 'D', 3)"));
    load(EconUnitChoice::Proper);
    // These amounts differ from the stored ones, so the comparisons below also show that a refused
    // paste keeps unsaved edits.
    setAmounts(QStringLiteral("10102010"), QStringLiteral("7"), QStringLiteral("3"));
    const QStringList before = shown(b->BegBal);
    const QStringList chart = rows(QStringLiteral("SELECT ACCTCODE FROM CHART ORDER BY 1"));

    // An unknown code anywhere: nothing changes, the chart gets nothing, and the code is named.
    OpeningPaste p = b->paste(QStringLiteral("1-01-02-010\t500\t\r\n5-99-99-999\t1\t\r\n"));
    EXPECT_TRUE(p.Refusal.contains(QStringLiteral("59999999"))) << p.Refusal.toStdString();
    EXPECT_EQ(shown(b->BegBal), before);
    EXPECT_EQ(rows(QStringLiteral("SELECT ACCTCODE FROM CHART ORDER BY 1")), chart);

    // An amount that is not a number: nothing changes.
    p = b->paste(QStringLiteral("10102010\t500\t\n20101010\t12x\t"));
    EXPECT_TRUE(p.Refusal.contains(QStringLiteral("12x"))) << p.Refusal.toStdString();
    EXPECT_EQ(shown(b->BegBal), before);

    // Dashes and blanks leave the code; an empty column keeps the amount; an empty code is skipped; a chart
    // account the page does not list is added with its name.
    p = b->paste(QStringLiteral("1-01-02-010\t1500.00\t\n\t5\t5\n101\t\t2.345\n"));
    EXPECT_TRUE(p.Refusal.isEmpty()) << p.Refusal.toStdString();
    // The 3 is the credit typed before the pastes, kept because that column was empty. 2.345 is
    // rounded to 2.35 as it enters, and the added account 101 goes to the end, not to its place in
    // code order.
    EXPECT_EQ(shown(b->BegBal), (QStringList{"10102010|Cash in Bank *|1500|3", "20101010|Accounts Payable||",
                                             "101|Old cash||2.35"}));
}

// Joins the two ends: what this page saves is what the general ledger reads as its first line.
TEST_F(BeginningBalancesTest, TheGeneralLedgerOpensWithTheOpeningsSavedHere) {
    load(EconUnitChoice::Proper);
    setAmounts(QStringLiteral("10102010"), QStringLiteral("2500.40"), QVariant());
    b->save();
    load(EconUnitChoice::Proper); // and the page shows them again
    EXPECT_EQ(shown(b->BegBal).value(0), QStringLiteral("10102010|Cash in Bank *|2500.4|"));

    // Month 1 is asked for, so the balance brought forward is the saved opening alone, with no
    // earlier month's entries added.
    LedgerState s = state(EconUnitChoice::Proper, {}, QStringLiteral("100"), 1);
    db::Work w(database(), db::Transaction::Mode::ReadOnly);
    const GeneralLedger gl = LoadGeneralLedger(database(), w.tr(), s, QStringLiteral("10102010"));
    w.commit();
    // Stops the test here if there are no rows, as the lines below index the first one.
    ASSERT_FALSE(gl.Rows.isEmpty());
    EXPECT_EQ(gl.Rows[0].Particulars, kBeginningBalance);
    EXPECT_EQ(gl.Rows[0].Debit, money("2500.40"));
    EXPECT_EQ(gl.Rows[0].Credit, Currency());
}

} // namespace
