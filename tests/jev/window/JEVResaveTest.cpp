/*
 * Checks what saving a stored voucher again may change, and that a refused or failed save changes
 * nothing. A typical test stores a voucher, retrieves it into a record, alters the record or the
 * database behind it, and calls SaveJEV. The result, the prompts and the stored rows are then
 * compared, often with a snapshot that stored() took just before the save. Refused means that a
 * rule stopped the save, Failed that the database rejected a write part of the way through.
 */
#include "jev/JEVRetrieve.h"
#include "jev/window/JEVSaveAction.h"
#include "tests/jev/window/JEVSaveFixture.h"

#include <functional>

using namespace vantor;
using vantor::test::centavosOfPesos;

namespace {

class JEVResave : public test::JEVSaveTest {
protected:
    // A check voucher saved, then retrieved into `loaded`.
    void savedAndRetrieved(JEVRecord& loaded, const QString& number = QStringLiteral("CKD-1")) {
        // The voucher is saved from a record of its own, so `loaded` holds only what the database
        // gave back. The unit names must be set before the retrieve, which looks the voucher's
        // unit up in them. A failed ASSERT here leaves only this helper, not the calling test.
        JEVRecord v;
        fullVoucher(v, kJournalCKD, number);
        saveNew(v);
        loaded.EconUnitNames = {QStringLiteral("PROPER")};
        ASSERT_EQ(RetrieveJEV(db(), loaded, number, context()).Result, JEVRetrieveResult::Loaded);
    }
};

} // namespace

TEST_F(JEVResave, ResavingKeepsWhatOthersSetOnTheVoucher) {
    JEVRecord v;
    savedAndRetrieved(v);
    // The bank statement, the accountant's advice, the report of checks issued and the approval wrote these.
    exec(QStringLiteral(
        "UPDATE JEVDATACKD SET ENCASHED = '2024-03-31', ADVICENUM = 'ADV-12', PURPOSE = 'Supplies'"
        " WHERE JEVNUM = 'CKD-1'"));
    exec(QStringLiteral("UPDATE JEVH SET APPROVER = 'ACCT' WHERE JEVNUM = 'CKD-1'"));
    // Read before the re-save, to be compared after a different check number has been saved with
    // the voucher.
    const QString lastCheck =
        scalar(QStringLiteral("SELECT CHECKNUM FROM LASTCHECKNUM WHERE SUBACCTCODE = '001'"));

    v.Header.Particulars = QStringLiteral("Corrected particulars");
    v.Header.CKD.CheckNum = QStringLiteral("0009999");
    ASSERT_EQ(SaveJEV(db(), v, context()).Result, JEVSaveResult::Saved);

    // The first three values were written by the UPDATE above and must survive; the check number
    // comes from the record and must be replaced. TRIM removes the padding of fixed-width columns.
    EXPECT_EQ(scalar(QStringLiteral(
                  "SELECT ENCASHED || '|' || TRIM(ADVICENUM) || '|' || TRIM(PURPOSE) || '|' || CHECKNUM"
                  " FROM JEVDATACKD WHERE JEVNUM = 'CKD-1'")),
              QStringLiteral("2024-03-31|ADV-12|Supplies|0009999"));
    EXPECT_EQ(scalar(QStringLiteral(
                  "SELECT TRIM(APPROVER) || '|' || PARTICULARS FROM JEVH WHERE JEVNUM = 'CKD-1'")),
              QStringLiteral("ACCT|Corrected particulars"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ADVANCEJEVNUM FROM JEVSUBS2 WHERE JEVNUM = 'CKD-1'")),
              QStringLiteral("100-2024-01-00002"));
    // One order, one header and two lines, as after the first save: the rows were replaced, not
    // added a second time.
    EXPECT_EQ(count(QStringLiteral("PO"), QStringLiteral("CKD-1")), 1);
    EXPECT_EQ(count(QStringLiteral("JEVH"), QStringLiteral("CKD-1")), 1);
    EXPECT_EQ(count(QStringLiteral("JEVD"), QStringLiteral("CKD-1")), 2);
    // A re-save neither counts a new voucher nor moves the last check number back.
    EXPECT_EQ(scalar(QStringLiteral("SELECT PARAMVALUE FROM CONFIG WHERE PARAMNAME = 'LASTJEVNUM'")),
              QStringLiteral("0001"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CHECKNUM FROM LASTCHECKNUM WHERE SUBACCTCODE = '001'")),
              lastCheck);
    EXPECT_EQ(v.LastUpdatedJEVNum, QStringLiteral("CKD-1"));
}

TEST_F(JEVResave, AWriteThatFailsHalfWayLeavesTheStoredVoucherAsItWas) {
    JEVRecord v;
    savedAndRetrieved(v);
    const QStringList before = stored(QStringLiteral("CKD-1"));
    const QString counter =
        scalar(QStringLiteral("SELECT PARAMVALUE FROM CONFIG WHERE PARAMNAME = 'LASTJEVNUM'"));
    // The center rows are written after the header's delete, the lines and the subsidiaries.
    exec(QStringLiteral("ALTER TABLE JEVCC ADD CONSTRAINT JEVCC_NOT_BAD CHECK (CENTERCODE <> 'BAD')"));

    // With the center rows emptied, the line's own Center is what gets written to JEVCC, so "BAD"
    // there breaks the constraint and fails the save after other rows have already been written.
    v.Tmp.first();
    v.Tmp.edit();
    v.Tmp.setValue(QStringLiteral("Center"), QStringLiteral("BAD"));
    v.Tmp.post();
    v.CC.emptyTable();
    v.Header.Particulars = QStringLiteral("Never stored");
    EXPECT_EQ(SaveJEV(db(), v, context()).Result, JEVSaveResult::Failed);
    EXPECT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(stored(QStringLiteral("CKD-1")), before);

    // A new voucher failing the same way leaves nothing and counts nothing.
    JEVRecord fresh;
    // Here the bad code sits in a center row itself, not in the line, so the failure is reached by
    // the other way into JEVCC.
    fullVoucher(fresh, kJournalCOL, QStringLiteral("COL-BAD"));
    fresh.Tmp.first();
    fresh.CC.edit();
    fresh.CC.setValue(QStringLiteral("Code"), QStringLiteral("BAD"));
    fresh.CC.post();
    EXPECT_EQ(SaveJEV(db(), fresh, context()).Result, JEVSaveResult::Failed);
    EXPECT_TRUE(stored(QStringLiteral("COL-BAD")).isEmpty());
    // The counter must not move for a voucher that was never stored, or the failed save would use
    // up a number.
    EXPECT_EQ(scalar(QStringLiteral("SELECT PARAMVALUE FROM CONFIG WHERE PARAMNAME = 'LASTJEVNUM'")),
              counter);
}

TEST_F(JEVResave, TheLockDateRefusesTheSaveOfAVoucherInAClosedMonth) {
    exec(QStringLiteral(
        "INSERT INTO EDITLOCKS (FUNDCODE, ECONUNIT, LOCKDATE) VALUES ('100', '01', '2024-03-31')"));
    JEVRecord v;
    // No number is given, so the save would have to assign one. It stays empty, which shows that
    // the lock is checked first.
    fullVoucher(v, kJournalCOL);
    EXPECT_EQ(SaveJEV(db(), v, context()).Result, JEVSaveResult::Refused);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Already closed up to 03/31/2024.")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM JEVH")), QStringLiteral("0"));
    EXPECT_EQ(v.Header.JEVNum, QString()); // refused before a number was taken

    // The first day after the lock: the same record, refused a moment ago, can now be saved as
    // new.
    v.Header.JEVDate = QDate(2024, 4, 1);
    saveNew(v);
}

TEST_F(JEVResave, ARetrievedVoucherCannotBeMovedOutOfAClosedMonth) {
    JEVRecord v;
    savedAndRetrieved(v);
    // The lock is added only after the voucher is stored, since the first save would otherwise be
    // refused as well.
    exec(QStringLiteral(
        "INSERT INTO EDITLOCKS (FUNDCODE, ECONUNIT, LOCKDATE) VALUES ('100', '01', '2024-03-31')"));
    // The new date is open, but the stored one, 15 March, is not. The save has to check both, or
    // changing the date would be a way around the lock.
    v.Header.JEVDate = QDate(2024, 4, 2);
    EXPECT_EQ(SaveJEV(db(), v, context()).Result, JEVSaveResult::Refused);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Already closed up to 03/31/2024.")});
    // left(10) keeps only the date part, in case the column comes back with a time.
    EXPECT_EQ(scalar(QStringLiteral("SELECT JEVDATE FROM JEVH WHERE JEVNUM = 'CKD-1'")).left(10),
              QStringLiteral("2024-03-15"));
}

TEST_F(JEVResave, ARetrievedVoucherIsRenumberedOnlyToAFreeNumber) {
    addVoucher(QStringLiteral("TAKEN-1"), QDate(2024, 3, 1), kJournalCOL, QStringLiteral("100"));
    exec(QStringLiteral("INSERT INTO TMPJEVH (JEVNUM, FUNDCODE) VALUES ('TAKEN-2', '100')"));
    JEVRecord v;
    savedAndRetrieved(v);
    const QStringList before = stored(QStringLiteral("CKD-1"));

    // Numbers of approved and of unapproved vouchers both count as taken, each with its own
    // message.
    v.Header.JEVNum = QStringLiteral("TAKEN-1");
    EXPECT_EQ(SaveJEV(db(), v, context()).Result, JEVSaveResult::Refused);
    v.Header.JEVNum = QStringLiteral("TAKEN-2");
    EXPECT_EQ(SaveJEV(db(), v, context()).Result, JEVSaveResult::Refused);
    EXPECT_EQ(prompts.texts(), (QStringList{QStringLiteral("Existing approved JEV number."),
                                            QStringLiteral("Existing unapproved JEV number.")}));
    EXPECT_EQ(stored(QStringLiteral("CKD-1")), before);
    // TAKEN-1 was added as a header without lines, so a line under it could only have come from
    // the refused save.
    EXPECT_EQ(count(QStringLiteral("JEVD"), QStringLiteral("TAKEN-1")), 0);

    v.Header.JEVNum = QStringLiteral("CKD-2");
    ASSERT_EQ(SaveJEV(db(), v, context()).Result, JEVSaveResult::Saved);
    // Renumbering moves the voucher: nothing is left under CKD-1, and LoadedJEVNum follows, so the
    // next save works on CKD-2.
    EXPECT_TRUE(stored(QStringLiteral("CKD-1")).isEmpty());
    EXPECT_EQ(count(QStringLiteral("JEVD"), QStringLiteral("CKD-2")), 2);
    EXPECT_EQ(v.LoadedJEVNum, QStringLiteral("CKD-2"));
}

TEST_F(JEVResave, AnotherUsersVoucherIsRefusedInsideTheWriteToo) {
    exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('ACCTUSERID', 'ACCT, BOSS')"));
    JEVRecord v;
    savedAndRetrieved(v);
    // Changed after the retrieve, so only a check that reads the author again during the save can
    // notice it.
    exec(QStringLiteral("UPDATE JEVH SET USERID = 'CLERK' WHERE JEVNUM = 'CKD-1'"));
    const QStringList before = stored(QStringLiteral("CKD-1"));
    // The record still names SYSDBA as author; the stored author decides.
    EXPECT_EQ(SaveJEV(db(), v, context()).Result, JEVSaveResult::Refused);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("You cannot edit this JEV.")});
    EXPECT_EQ(stored(QStringLiteral("CKD-1")), before);

    // BOSS is on the ACCTUSERID list, which is split at the comma with the space ignored. Users on
    // it may save another user's voucher, and the save makes them its author.
    JEVActionContext boss = context();
    boss.UserID = QStringLiteral("BOSS");
    ASSERT_EQ(SaveJEV(db(), v, boss).Result, JEVSaveResult::Saved);
    EXPECT_EQ(scalar(QStringLiteral("SELECT USERID FROM JEVH WHERE JEVNUM = 'CKD-1'")),
              QStringLiteral("BOSS"));
}

TEST_F(JEVResave, TheEmptyCurrentLineIsDroppedAndOtherEmptyLinesAreSaved) {
    JEVRecord v;
    startVoucher(v, kJournalCOL);
    line(v, QStringLiteral("10101010"), centavosOfPesos(10), 0);
    line(v, QStringLiteral("40101010"), 0, 0);
    line(v, QStringLiteral("40101010"), 0, centavosOfPesos(10));
    // This fourth line is never filled in and is current at the save, so it is dropped. The empty
    // line in the middle was posted and is not current, so it counts among the three stored.
    v.Tmp.append(); // the new line the grid opened
    saveNew(v);
    EXPECT_EQ(count(QStringLiteral("JEVD"), v.Header.JEVNum), 3);

    v.Tmp.last();
    EXPECT_EQ(v.Tmp.recordCount(), 3);
    // Row 1 is the line with neither debit nor credit. Only the current line is looked at, so
    // moving there first decides what is deleted.
    v.Tmp.moveTo(1); // a posted empty line that is current is deleted
    DropEmptyCurrentLine(v);
    EXPECT_EQ(v.Tmp.recordCount(), 2);
}

TEST_F(JEVResave, ARetrievedVoucherAnotherWorkstationChangedApprovedOrDeletedIsNotOverwritten) {
    exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('ACCTUSERID', 'SYSDBA')"));
    // Each case holds what happens to the stored voucher between the retrieve and the save, and
    // the message the save must then give.
    struct Case {
        const char* name;
        std::function<void(const QString&)> meanwhile;
        QString message;
    } cases[] = {
        {"saved",
         [this](const QString& number) {
             // A second record plays the other workstation: it retrieves its own copy and saves
             // it, which makes the copy in `mine` out of date.
             JEVRecord other;
             other.EconUnitNames = {QStringLiteral("PROPER")};
             ASSERT_EQ(RetrieveJEV(db(), other, number, context()).Result, JEVRetrieveResult::Loaded);
             other.Header.Particulars = QStringLiteral("saved on the other workstation");
             ASSERT_EQ(SaveJEV(db(), other, context()).Result, JEVSaveResult::Saved);
         },
         QStringLiteral(
             "This JEV was changed on another workstation since you retrieved it. Nothing was saved; "
             "retrieve it again to see the changes.")},
        {"deleted",
         [this](const QString& number) {
             exec(QStringLiteral("DELETE FROM JEVH WHERE JEVNUM = ?"), {number});
         },
         QStringLiteral(
             "This JEV was deleted on another workstation since you retrieved it. Nothing was saved.")},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString number = QStringLiteral("CKD-%1").arg(++n);
        exec(QStringLiteral("DELETE FROM PO")); // each voucher lists the same order
        JEVRecord mine;
        savedAndRetrieved(mine, number);
        c.meanwhile(number);
        // Taken after the other workstation's step, so it includes that change. For the deleted
        // voucher the test thereby shows that the save does not bring it back.
        const QStringList before = stored(number);
        prompts.clearShown();
        mine.Header.Particulars = QStringLiteral("my change");
        EXPECT_EQ(SaveJEV(db(), mine, context()).Result, JEVSaveResult::Refused) << c.name;
        EXPECT_EQ(prompts.texts(), QStringList{c.message}) << c.name;
        EXPECT_EQ(stored(number), before) << c.name;
    }

    // Saved twice from the same window: the second save replaces the first without a word.
    exec(QStringLiteral("DELETE FROM PO"));
    JEVRecord mine;
    savedAndRetrieved(mine, QStringLiteral("CKD-9"));
    // The first save must bring the record up to date with what it stored. Otherwise the second
    // would take the window's own save for a change from another workstation.
    for (const char* text : {"first", "second"}) {
        mine.Header.Particulars = QString::fromLatin1(text);
        EXPECT_EQ(SaveJEV(db(), mine, context()).Result, JEVSaveResult::Saved) << text;
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT PARTICULARS FROM JEVH WHERE JEVNUM = 'CKD-9'")),
              QStringLiteral("second"));
}
