// The subsidiary and level-2 openings of one account: netted loading, both sides written, the level-2 rows
// written at once, and every write all or nothing.
#include "ledgers/SubsidiaryOpenings.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "tests/ledgers/LedgerFixture.h"
#include "tests/platform/ui/Printers.h"

#include <chrono>
#include <future>
#include <thread>

using namespace vantor;

namespace {

// The parse result is dereferenced unchecked, so the text has to be a valid amount.
Currency money(const char* text) {
    return *Currency::parse(QString::fromLatin1(text));
}

// code | debit | credit | Sub2
QStringList shown(const data::MemTable& t, const QString& codeField) {
    QStringList out;
    for (int row = 0; row < t.recordCount(); ++row) {
        const data::Record r = t.record(row);
        // A null amount shows as "-" and a stored zero as "0", so the tests can tell an empty cell
        // from a typed zero.
        QStringList cols{
            r.asString(codeField),
            r.isNull(QStringLiteral("Debit")) ? QStringLiteral("-")
                                              : r.asCurrency(QStringLiteral("Debit")).toPlainString(),
            r.isNull(QStringLiteral("Credit")) ? QStringLiteral("-")
                                               : r.asCurrency(QStringLiteral("Credit")).toPlainString()};
        // The level-2 table has no Sub2 field, so its rows end after the credit. A subsidiary
        // without the flag still gets the separator, as in "B01|200|-|".
        if (t.hasField(QStringLiteral("Sub2"))) cols << r.asString(QStringLiteral("Sub2"));
        out << cols.join(QLatin1Char('|'));
    }
    return out;
}

class SubsidiaryOpeningsTest : public test::LedgerFixture {
protected:
    void SetUp() override {
        LedgerFixture::SetUp();
        s = std::make_unique<SubsidiaryOpenings>(database());
    }
    SubsidiaryOpenings::Loaded load(EconUnitChoice choice, const QString& acct = QStringLiteral("10102010"),
                                    const QString& ent = {}) {
        return s->load(BegBalScopeOf(state(choice, ent)), acct);
    }
    // Types one row the way the grid would: find it, edit, set both sides, post. An empty QVariant
    // clears a side to null. ASSERT_TRUE leaves only this helper, so after an unknown code the
    // test goes on and its later checks run on unchanged rows.
    void set(data::MemTable& t, const QString& codeField, const QString& code, const QVariant& debit,
             const QVariant& credit) {
        ASSERT_TRUE(t.locate(codeField, code));
        t.edit();
        t.setValue(QStringLiteral("Debit"), debit);
        t.setValue(QStringLiteral("Credit"), credit);
        t.post();
    }
    // acct | sub | unit | debit | credit | end debit
    QStringList slRows() {
        // The fixed order lets tests pick a row by position: B01 of unit 01 comes first, and
        // account 20101010 comes last. A null end debit leaves the last column empty.
        return rows(QStringLiteral("SELECT ACCTCODE, SUBACCTCODE, ECONUNIT, BEGINDEBIT, BEGINCREDIT, ENDDEBIT"
                                   " FROM SLSUMMARY WHERE STARTDATE = '2026-01-01' ORDER BY 1, 2, 3"));
    }
    QStringList sl2Rows() {
        return rows(QStringLiteral("SELECT FUNDCODE, ECONUNIT, ACCTCODE, SUBACCTCODE, SUB2CODE, BEGINDEBIT,"
                                   " BEGINCREDIT FROM SL2SUMMARY ORDER BY 1, 2, 3, 4, 5"));
    }
    std::unique_ptr<SubsidiaryOpenings> s;
};

TEST_F(SubsidiaryOpeningsTest, LoadsNettedOnTheNormalSideAndSavesBothSides) {
    exec(QStringLiteral("INSERT INTO ECONUNITS (CODE, NAME) VALUES ('01', 'PROPER')"));
    // 300 debit less 100 credit nets to 200 on the debit side, leaving credit null. The end debit
    // of 9 is there to show whether a save touches a column it does not own.
    exec(QStringLiteral("UPDATE SLSUMMARY SET BEGINDEBIT = 300, BEGINCREDIT = 100, ENDDEBIT = 9"
                        " WHERE SUBACCTCODE = 'B01'"));
    const SubsidiaryOpenings::Loaded loaded = load(EconUnitChoice::Proper);
    EXPECT_TRUE(loaded.NormalBalanceSet);
    EXPECT_EQ(loaded.UnitName, QStringLiteral("PROPER"));
    EXPECT_EQ(shown(s->Subs, QStringLiteral("SubAcctCode")), QStringList{"B01|200|-|"});

    // Nothing was typed, yet the row changes from 300 and 100 to the netted 200 and 0, because
    // save writes what the dialog shows and stores a null side as zero.
    s->save();
    EXPECT_EQ(slRows().value(0), QStringLiteral("10102010|B01|01|200.00|0.00|9.00")); // the end columns stay

    // Typed on both sides, both are written; the totals are the sides' sums, not their net.
    set(s->Subs, QStringLiteral("SubAcctCode"), QStringLiteral("B01"), QStringLiteral("50"),
        QStringLiteral("20.004"));
    s->save();
    // The typed 20.004 is rounded to two decimals, giving 20.00.
    EXPECT_EQ(slRows().value(0), QStringLiteral("10102010|B01|01|50.00|20.00|9.00"));
    EXPECT_EQ(s->totalDebit(), money("50"));
    // The total is exactly 20, so it adds up the rounded amount and not the 20.004 that was typed.
    EXPECT_EQ(s->totalCredit(), money("20"));

    // A credit-normal account whose subsidiary has no opening row gets one, zeros included.
    load(EconUnitChoice::Proper, QStringLiteral("20101010"));
    EXPECT_EQ(shown(s->Subs, QStringLiteral("SubAcctCode")), QStringList{"S01|-|-|"});
    s->save();
    EXPECT_EQ(slRows().last(), QStringLiteral("20101010|S01|01|0.00|0.00|"));
}

TEST_F(SubsidiaryOpeningsTest, ASaveAfterAnotherWorkstationsSaveOfTheAccountIsRefused) {
    // A second subsidiary under the same account is needed because the two dialogs change
    // different rows, B09 and B01. The refusal must come from the account as a whole, not from a
    // clash on one row.
    exec(QStringLiteral(
        "INSERT INTO CHARTSUB100 (ACCTCODE, SUBACCTCODE, ACCTNAME, ECONUNIT) VALUES ('10102010',"
        " 'B09', 'Second bank', '01')"));
    // This load has to come before the other dialog's save; that order is what makes it stale.
    load(EconUnitChoice::Proper);
    SubsidiaryOpenings other(database());
    other.load(BegBalScopeOf(state(EconUnitChoice::Proper, {})), QStringLiteral("10102010"));
    set(other.Subs, QStringLiteral("SubAcctCode"), QStringLiteral("B09"), QStringLiteral("700"), QVariant());
    other.save();
    const QStringList afterOther = slRows();

    // This dialog was opened before: writing its B09 (still empty here) would wipe the other's 700.
    set(s->Subs, QStringLiteral("SubAcctCode"), QStringLiteral("B01"), QStringLiteral("5"), QVariant());
    // The whole save is refused, so the typed 5 for B01 must not reach the table either.
    EXPECT_THROW(s->save(), BegBalRefused);
    EXPECT_EQ(slRows(), afterOther);

    // Opened again it saves, twice in a row; then the other dialog is the stale one.
    load(EconUnitChoice::Proper);
    set(s->Subs, QStringLiteral("SubAcctCode"), QStringLiteral("B01"), QStringLiteral("5"), QVariant());
    s->save();
    set(s->Subs, QStringLiteral("SubAcctCode"), QStringLiteral("B01"), QStringLiteral("6"), QVariant());
    // A save changes the stored rows itself, so the dialog must take its own result as the new
    // starting point. Otherwise this second save would be refused as if another workstation had
    // written.
    s->save();
    // B09 keeps its 700 because the fresh load read it, and the save wrote it back unchanged.
    EXPECT_EQ(rows(QStringLiteral("SELECT SUBACCTCODE, BEGINDEBIT FROM SLSUMMARY WHERE ACCTCODE = '10102010'"
                                  " AND ECONUNIT = '01' AND STARTDATE = '2026-01-01' ORDER BY 1")),
              (QStringList{"B01|6.00", "B09|700.00"}));
    EXPECT_THROW(other.save(), BegBalRefused);

    // The level-2 rows of a subsidiary likewise.
    load(EconUnitChoice::Enterprise, QStringLiteral("10102010"), QStringLiteral("03"));
    // Level-2 rows belong to the subsidiary the list stands on. Unit 03 lists just B03 under this
    // account, so no row has to be chosen first.
    s->loadLevel2();
    SubsidiaryOpenings level2(database());
    level2.load(BegBalScopeOf(state(EconUnitChoice::Enterprise, QStringLiteral("03"))),
                QStringLiteral("10102010"));
    level2.loadLevel2();
    set(level2.Sub2, QStringLiteral("Code"), QStringLiteral("X1"), QStringLiteral("70"), QVariant());
    level2.saveLevel2();
    set(s->Sub2, QStringLiteral("Code"), QStringLiteral("X1"), QStringLiteral("1"), QVariant());
    EXPECT_THROW(s->saveLevel2(), BegBalRefused);
    EXPECT_EQ(sl2Rows(), QStringList{"100|03|10102010|B03|X1|70.00|0.00"});
    // Reloading the level-2 rows is enough to clear the refusal; the subsidiary list need not be
    // loaded again.
    s->loadLevel2();
    set(s->Sub2, QStringLiteral("Code"), QStringLiteral("X1"), QStringLiteral("1"), QVariant());
    s->saveLevel2();
    set(s->Sub2, QStringLiteral("Code"), QStringLiteral("X1"), QStringLiteral("2"), QVariant());
    s->saveLevel2();
    EXPECT_EQ(sl2Rows(), QStringList{"100|03|10102010|B03|X1|2.00|0.00"});
}

TEST_F(SubsidiaryOpeningsTest, ANullSideReadsAsZeroAndAMissingAccountIsCreditNormal) {
    // In SQL, 300 minus NULL is NULL, so the missing credit has to be turned into zero before
    // netting or the opening would show empty.
    exec(QStringLiteral(
        "UPDATE SLSUMMARY SET BEGINDEBIT = 300, BEGINCREDIT = NULL WHERE SUBACCTCODE = 'B01'"));
    load(EconUnitChoice::Proper);
    EXPECT_EQ(shown(s->Subs, QStringLiteral("SubAcctCode")), QStringList{"B01|300|-|"});

    exec(QStringLiteral(
        "INSERT INTO CHARTSUB100 (ACCTCODE, SUBACCTCODE, ACCTNAME, ECONUNIT) VALUES ('55555555',"
        " 'Q1', 'Orphan', '01')"));
    // The chart has no account 55555555, so no normal side can be read and credit is assumed: 40
    // less 10 gives 30 on the credit side.
    exec(QStringLiteral(
        "INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT, BEGINDEBIT,"
        " BEGINCREDIT) VALUES ('100', '2026-01-01', '55555555', 'Q1', '01', 10, 40)"));
    const SubsidiaryOpenings::Loaded loaded = load(EconUnitChoice::Proper, QStringLiteral("55555555"));
    EXPECT_FALSE(loaded.NormalBalanceSet);
    EXPECT_EQ(shown(s->Subs, QStringLiteral("SubAcctCode")), QStringList{"Q1|-|30|"});

    // Consolidated: the subsidiaries of unit "00" and their rows of unit "00".
    load(EconUnitChoice::Consolidated);
    // No subsidiary of this account has unit 00, so the list is empty. The ledgers treat the same
    // choice differently: their subsidiary chart takes units above 00.
    EXPECT_TRUE(s->Subs.isEmpty());
}

TEST_F(SubsidiaryOpeningsTest, Level2RowsAreWrittenAtOnceAndTheSubsidiaryTakesTheirTotals) {
    load(EconUnitChoice::Enterprise, QStringLiteral("10102010"), QStringLiteral("03"));
    EXPECT_EQ(shown(s->Subs, QStringLiteral("SubAcctCode")), QStringList{"B03|200|-|Y"});
    s->loadLevel2();
    EXPECT_EQ(s->level2Subsidiary(), QStringLiteral("B03"));
    EXPECT_EQ(shown(s->Sub2, QStringLiteral("Code")), QStringList{"X1|-|-"});

    set(s->Sub2, QStringLiteral("Code"), QStringLiteral("X1"), QStringLiteral("70.005"), QStringLiteral("5"));
    // Half a centavo rounds up here, so 70.005 is stored as 70.01.
    s->saveLevel2();
    EXPECT_EQ(sl2Rows(), QStringList{"100|03|10102010|B03|X1|70.01|5.00"});
    // The subsidiary's 200 gives way to the level-2 sums, each side on its own: 70.01 and 5 stay
    // apart instead of being netted to 65.01.
    EXPECT_EQ(shown(s->Subs, QStringLiteral("SubAcctCode")), QStringList{"B03|70.01|5|Y"});
    // The subsidiary's own row waits for Save.
    EXPECT_TRUE(slRows().contains(QStringLiteral("10102010|B03|03|200.00|0.00|")));

    // Stored amounts come back as they are; OK again replaces the row.
    s->loadLevel2();
    // Unlike the subsidiary list, the level-2 rows are not netted on loading, so both sides come
    // back.
    EXPECT_EQ(shown(s->Sub2, QStringLiteral("Code")), QStringList{"X1|70.01|5"});
    set(s->Sub2, QStringLiteral("Code"), QStringLiteral("X1"), QVariant(), QStringLiteral("1"));
    s->saveLevel2();
    EXPECT_EQ(sl2Rows(), QStringList{"100|03|10102010|B03|X1|0.00|1.00"});
}

TEST_F(SubsidiaryOpeningsTest, AFailedWriteLeavesTheDatabaseAsItWas) {
    // This row must go in before the trigger exists, since the trigger refuses inserts into the
    // table. It gives the failed save an old amount of 4 that could be lost.
    exec(QStringLiteral(
        "INSERT INTO SL2SUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, SUB2CODE, ECONUNIT,"
        " BEGINDEBIT, BEGINCREDIT) VALUES ('100', '2026-01-01', '10102010', 'B03', 'X1', '03', 4, 0)"));
    // The exception is created first because both triggers name it.
    exec(QStringLiteral("CREATE EXCEPTION E_REFUSED 'refused by the test'"));
    // Saving level-2 rows inserts them, so this trigger stops the write partway. If the old row
    // had been removed by then, only a rollback brings it back.
    exec(QStringLiteral(
        "CREATE TRIGGER T_SL2 FOR SL2SUMMARY BEFORE INSERT AS BEGIN EXCEPTION E_REFUSED; END"));
    exec(QStringLiteral("CREATE TRIGGER T_SL FOR SLSUMMARY BEFORE UPDATE AS BEGIN EXCEPTION E_REFUSED; END"));
    load(EconUnitChoice::Enterprise, QStringLiteral("10102010"), QStringLiteral("03"));
    s->loadLevel2();
    set(s->Sub2, QStringLiteral("Code"), QStringLiteral("X1"), QStringLiteral("9"), QVariant());
    const QStringList level2 = sl2Rows();
    EXPECT_THROW(s->saveLevel2(), std::exception);
    EXPECT_EQ(sl2Rows(), level2);
    // B03 still shows 200 and not 9, so the totals are passed to the subsidiary only after the
    // write has succeeded.
    EXPECT_EQ(shown(s->Subs, QStringLiteral("SubAcctCode")), QStringList{"B03|200|-|Y"});
    EXPECT_EQ(shown(s->Sub2, QStringLiteral("Code")), QStringList{"X1|9|-"}); // the panel keeps its rows

    const QStringList sl = slRows();
    set(s->Subs, QStringLiteral("SubAcctCode"), QStringLiteral("B03"), QStringLiteral("1"), QVariant());
    // B03 already has an opening row, so this save updates it and meets the update trigger.
    EXPECT_THROW(s->save(), std::exception);
    EXPECT_EQ(slRows(), sl);
}

TEST_F(SubsidiaryOpeningsTest, PastesSetTheListedRowsOrNothing) {
    load(EconUnitChoice::Enterprise, QStringLiteral("10102010"), QStringLiteral("03"));
    const QString line = QStringLiteral("B03\t\t25.50\r\nNOPE\t1\t1\r\n");
    // The pasted columns are code, debit and credit. Line ends may be CR LF and a trailing one
    // adds no row. NOPE is not listed and is skipped without refusing the paste, which is why one
    // row counts as applied.
    OpeningPaste p = s->pasteSubs(line);
    EXPECT_TRUE(p.Refusal.isEmpty());
    EXPECT_EQ(p.Applied, 1);
    // In the subsidiary list an empty pasted cell leaves the amount alone, so the debit stays 200.
    // The level-2 paste below clears it instead.
    EXPECT_EQ(shown(s->Subs, QStringLiteral("SubAcctCode")), QStringList{"B03|200|25.5|Y"});
    EXPECT_EQ(s->copySubs(), QStringLiteral("B03\t200\t25.5"));

    // The first line is valid and the second is not. B03 keeps 200 and not 1, so the text has to
    // be checked in full before a row is set. The refusal quotes the unreadable amount.
    p = s->pasteSubs(QStringLiteral("B03\t1\t\nB03\tabc\t"));
    EXPECT_TRUE(p.Refusal.contains(QStringLiteral("abc")));
    EXPECT_EQ(shown(s->Subs, QStringLiteral("SubAcctCode")), QStringList{"B03|200|25.5|Y"});

    s->loadLevel2();
    set(s->Sub2, QStringLiteral("Code"), QStringLiteral("X1"), QStringLiteral("8"), QVariant());
    p = s->pasteSub2(QStringLiteral("X1\t\t25.50"));
    EXPECT_EQ(shown(s->Sub2, QStringLiteral("Code")), QStringList{"X1|-|25.5"}); // the empty debit clears
    // A null side is copied as 0, although the table itself still holds null.
    EXPECT_EQ(s->copySub2(), QStringLiteral("X1\t0\t25.5"));
}

} // namespace

// An older database repeated a subsidiary's opening (no key then): the dialog shows the rows' sum, and an
// unchanged Save leaves one row holding that sum, not the sum written into each row.
TEST_F(SubsidiaryOpeningsTest, AnUnchangedSaveLeavesOneRowPerKeyHoldingTheAmountShown) {
    exec(QStringLiteral("INSERT INTO ECONUNITS (CODE, NAME) VALUES ('01', 'PROPER')"));
    // The unique key has to be dropped first, or the second row for B01 would be rejected.
    // Together the rows hold 1000 + 10 = 1010.
    exec(QStringLiteral("ALTER TABLE SLSUMMARY DROP CONSTRAINT UQ_SLSUMMARY"));
    exec(QStringLiteral(
        "INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT, BEGINDEBIT,"
        " BEGINCREDIT) VALUES ('100', '2026-01-01', '10102010', 'B01', '01', 10, 0)"));
    load(EconUnitChoice::Proper);
    EXPECT_EQ(shown(s->Subs, QStringLiteral("SubAcctCode")), QStringList{"B01|1010|-|"});
    s->save();
    // The second save guards against two mistakes: adding the sum up again, and taking the
    // dialog's own merging of the rows for another workstation's change.
    s->save();
    // The query has no limit, so a single expected entry also proves that a single row is left.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT BEGINDEBIT, BEGINCREDIT FROM SLSUMMARY WHERE STARTDATE = '2026-01-01'"
                            " AND SUBACCTCODE = 'B01'")),
        QStringList{"1010.00|0.00"});
}

// Two workstations save the opening of a subsidiary that has none yet, at the same moment: the later one,
// loaded before the other saved, is refused in plain words and the first one's row stays whole.
TEST_F(SubsidiaryOpeningsTest, TwoWorkstationsSavingANewOpeningAtOnceRefuseTheLaterInPlainWords) {
    exec(QStringLiteral("INSERT INTO ECONUNITS (CODE, NAME) VALUES ('01', 'PROPER')"));
    // With no row stored, the save has nothing to update or lock and must insert. The clash is
    // then over a new key and not over an existing row.
    exec(QStringLiteral("DELETE FROM SLSUMMARY WHERE SUBACCTCODE = 'B01'"));
    load(EconUnitChoice::Proper);
    set(s->Subs, QStringLiteral("SubAcctCode"), QStringLiteral("B01"), QStringLiteral("2"), QVariant());

    // A connection of its own plays the second workstation. Its insert stays uncommitted for now,
    // so the dialog's transaction cannot see the row.
    db::Database other;
    other.setDatabaseName(dbPath);
    other.setLogin(QStringLiteral("SYSDBA"), QString());
    other.connect();
    db::Transaction pending(other);
    pending.start();
    {
        // The inner block ends the query before its transaction is committed further down.
        db::Query q(other, pending);
        q.setSql(
            QStringLiteral("INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT,"
                           " BEGINDEBIT, BEGINCREDIT) VALUES ('100', '2026-01-01', '10102010', 'B01', '01',"
                           " 1, 0)"));
        q.exec();
    }
    // The save may have to wait for the pending insert to be settled, so it runs on its own
    // thread; called here directly, it could block before the commit is reached. The async policy
    // matters, because a deferred call would start only at get(), after the commit. An empty
    // string means the save went through, which fails the check below.
    auto waiting = std::async(std::launch::async, [&] {
        try {
            s->save();
            return QString();
        } catch (const BegBalRefused& e) {
            return e.message();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
    });
    // Gives the save time to run into the uncommitted row. Should it start later than that, it
    // finds the committed row and still has to be refused.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    pending.commit();
    // get() waits for the thread to finish, so the table is read after the save has ended.
    // Comparing the message, and not just the fact of a failure, tells the refusal from a raw
    // database error.
    EXPECT_TRUE(waiting.get().startsWith(QStringLiteral("Another workstation changed")));
    // The amount is the other workstation's 1, not the 2 typed here, and there is one row.
    EXPECT_EQ(rows(QStringLiteral("SELECT BEGINDEBIT FROM SLSUMMARY WHERE SUBACCTCODE = 'B01'")),
              QStringList{"1.00"});
}
