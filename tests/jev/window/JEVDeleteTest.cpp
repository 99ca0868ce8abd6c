/*
 * Calls DeleteJEV on vouchers in different states and checks its result, the prompts it showed and
 * the rows left in the database. Each test brings a voucher to the state it needs, queues the
 * answers to the confirmation and the password dialog, and then makes the call, since the prompts
 * are scripted and nobody is there to answer. Rows are compared as snapshots taken before the
 * delete or counted per table, so a delete that takes too much fails as surely as one that takes
 * too little.
 */
#include "jev/window/JEVDelete.h"
#include "jev/JEVApprove.h"
#include "jev/JEVRetrieve.h"
#include "jev/JEVTables.h"
#include "jev/window/JEVSaveAction.h"
#include "platform/db/Database.h"
#include "tests/jev/window/JEVSaveFixture.h"

#include <QDialog>
#include <functional>

using namespace vantor;
using ui::PromptKind;

namespace {

class JEVDelete : public test::JEVSaveTest {
protected:
    // The voucher is saved from one record and loaded into another, because a record that was only
    // filled in is refused by DeleteJEV. A failing ASSERT here returns from this helper alone; the
    // calling test still runs on.
    void savedAndRetrieved(JEVRecord& loaded, const QString& number) {
        JEVRecord v;
        fullVoucher(v, kJournalCKD, number);
        saveNew(v);
        loaded.EconUnitNames = {QStringLiteral("PROPER")};
        ASSERT_EQ(RetrieveJEV(db(), loaded, number, context()).Result, JEVRetrieveResult::Loaded);
    }
};

} // namespace

// Three attempts use the same record: the question declined, the password cancelled, then both
// accepted. The first two must leave the record fit for the third.
TEST_F(JEVDelete, DeleteRemovesTheVoucherFromEveryTableAfterTheQuestionAndThePassword) {
    JEVRecord v;
    savedAndRetrieved(v, QStringLiteral("DEL-1"));
    JEVRecord other;
    fullVoucher(other, kJournalOTH, QStringLiteral("KEEP-1"));
    saveNew(other);
    // Taken before any attempt, so the comparison at the end shows whether deleting DEL-1 touched
    // a neighbour.
    const QStringList kept = stored(QStringLiteral("KEEP-1"));
    const QString lastCheck =
        scalar(QStringLiteral("SELECT CHECKNUM FROM LASTCHECKNUM WHERE SUBACCTCODE = '001'"));

    // Only one answer is queued, as declining the question must end the delete before the password
    // dialog opens.
    prompts.answerConfirm(false);
    EXPECT_EQ(DeleteJEV(db(), v, context()), JEVDeleteResult::Refused);
    prompts.answerConfirm(true);
    prompts.answerModal(QDialog::Rejected); // the password prompt cancelled
    EXPECT_EQ(DeleteJEV(db(), v, context()), JEVDeleteResult::Refused);
    EXPECT_FALSE(stored(QStringLiteral("DEL-1")).isEmpty());

    prompts.clearShown();
    prompts.answerConfirm(true);
    prompts.answerModal(QDialog::Accepted);
    EXPECT_EQ(DeleteJEV(db(), v, context()), JEVDeleteResult::Deleted);
    // ASSERT rather than EXPECT, because the next lines index both entries. Their order shows that
    // the question comes before the password.
    ASSERT_EQ(prompts.shown().size(), 2u);
    EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("Are you sure you want to delete this record?"));
    EXPECT_EQ(prompts.shown()[1].text, QStringLiteral("dlgEditPassword"));
    EXPECT_TRUE(stored(QStringLiteral("DEL-1")).isEmpty()); // header and all twelve detail tables
    EXPECT_EQ(stored(QStringLiteral("KEEP-1")), kept);
    // Deleting gives no number back: the last check number is unchanged, and the voucher counter
    // still reads 2 after the two saves although one voucher is gone.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CHECKNUM FROM LASTCHECKNUM WHERE SUBACCTCODE = '001'")),
              lastCheck);
    EXPECT_EQ(scalar(QStringLiteral("SELECT PARAMVALUE FROM CONFIG WHERE PARAMNAME = 'LASTJEVNUM'")),
              QStringLiteral("2"));
}

TEST_F(JEVDelete, DeletingAPendingVoucherLeavesAnApprovedOneOfTheSameNumber) {
    addVoucher(QStringLiteral("TWICE-1"), QDate(2024, 3, 1), kJournalCOL, QStringLiteral("100"));
    // The approved voucher's lines, which the number shares with the pending header.
    for (const char* line : {"INSERT INTO JEVD (JEVNUM, LINENUM, ACCTCODE, DEBIT, CREDIT)"
                             " VALUES ('TWICE-1', 1, '10101010', 500, 0)",
                             "INSERT INTO JEVD (JEVNUM, LINENUM, ACCTCODE, DEBIT, CREDIT)"
                             " VALUES ('TWICE-1', 2, '40101010', 0, 500)",
                             "INSERT INTO JEVSUBS (JEVNUM, LINENUM, ACCTCODE, SUBACCTCODE, DEBIT, CREDIT)"
                             " VALUES ('TWICE-1', 1, '10101010', '001', 500, 0)"})
        exec(QString::fromLatin1(line));
    // This adds a pending header under the number the approved voucher already has. The detail
    // rows above carry the number but nothing to tell which of the two headers they belong to.
    execAsOldData(QStringLiteral("INSERT INTO TMPJEVH (JEVNUM, JEVDATE, JEVTYPE, FUNDCODE, USERID) VALUES"
                                 " ('TWICE-1', '2024-03-01', 'COL', '100', 'SYSDBA')"));
    JEVRecord v;
    ASSERT_EQ(RetrieveJEV(db(), v, QStringLiteral("TWICE-1"), context()).Result, JEVRetrieveResult::Loaded);
    v.JEVStatus = QStringLiteral("PENDING"); // picked from the pending list
    v.Header.UserID = QStringLiteral("SYSDBA");
    prompts.answerConfirm(true);
    prompts.answerModal(QDialog::Accepted);
    EXPECT_EQ(DeleteJEV(db(), v, context()), JEVDeleteResult::Deleted);
    // Just the pending header may go. A delete of detail rows by number alone would also take the
    // approved voucher's two lines and its subsidiary row.
    EXPECT_EQ(count(QStringLiteral("TMPJEVH"), QStringLiteral("TWICE-1")), 0);
    EXPECT_EQ(count(QStringLiteral("JEVH"), QStringLiteral("TWICE-1")), 1);
    EXPECT_EQ(count(QStringLiteral("JEVD"), QStringLiteral("TWICE-1")), 2);
    EXPECT_EQ(count(QStringLiteral("JEVSUBS"), QStringLiteral("TWICE-1")), 1);
}

// Workstation A retrieved a pending voucher; before A presses Delete, workstation B approves, re-saves or
// deletes it on a connection of its own. A's delete removes nothing and says why in plain words; the voucher
// B left keeps every row.
TEST_F(JEVDelete, AVoucherApprovedResavedOrDeletedElsewhereSinceItWasRetrievedIsNotDeleted) {
    exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('ACCTUSERID', 'SYSDBA')"));
    db::Database other;
    other.setDatabaseName(db().databaseName());
    other.setLogin(QStringLiteral("SYSDBA"), QString());
    other.connect();
    JEVActionContext controlled = context();
    // With control mode "Y" a new voucher is saved as PENDING, which the loop asserts after
    // retrieving it; the approval case needs a voucher in that state.
    controlled.ControlMode = QStringLiteral("Y");
    struct Case {
        const char* number;
        // An ASSERT inside one of these functions leaves that function only, so the loop goes on
        // to A's delete even if B's step failed.
        std::function<void(JEVRecord&)> elsewhere; // what B does with its own retrieved copy
        const char* message;
    } cases[] = {
        {"AP-1", [&](JEVRecord& b) { ASSERT_TRUE(ApproveJEV(other, b, controlled)); },
         "This JEV was approved on another workstation since you retrieved it. Nothing was deleted."},
        {"RS-1",
         [&](JEVRecord& b) {
             b.Header.Particulars = QStringLiteral("changed on B");
             ASSERT_EQ(SaveJEV(other, b, controlled).Result, JEVSaveResult::Saved);
         },
         "This JEV was changed on another workstation since you retrieved it. Nothing was deleted; retrieve "
         "it again to see the changes."},
        {"DL-1",
         [&](JEVRecord& b) {
             // B's delete draws on the same scripted prompts as A's, so it needs a pair of answers
             // of its own; the loop queues another pair for A.
             prompts.answerConfirm(true);
             prompts.answerModal(QDialog::Accepted);
             ASSERT_EQ(DeleteJEV(other, b, controlled), JEVDeleteResult::Deleted);
         },
         "This JEV was deleted on another workstation since you retrieved it."},
    };
    for (const Case& c : cases) {
        const QString number = QString::fromLatin1(c.number);
        SCOPED_TRACE(c.number);
        JEVRecord v;
        fullVoucher(v, kJournalCOL, number);
        ASSERT_EQ(SaveJEV(db(), v, controlled).Result, JEVSaveResult::Saved);
        JEVRecord a, b;
        a.EconUnitNames = b.EconUnitNames = {QStringLiteral("PROPER")};
        // Both copies are loaded before B acts, which leaves A holding the state from before the
        // change.
        ASSERT_EQ(RetrieveJEV(db(), a, number, controlled).Result, JEVRetrieveResult::Loaded);
        ASSERT_EQ(RetrieveJEV(other, b, number, controlled).Result, JEVRetrieveResult::Loaded);
        ASSERT_EQ(a.JEVStatus, QStringLiteral("PENDING"));
        c.elsewhere(b);
        // The snapshot is taken after B's step and not before it, since what A must preserve is
        // B's result.
        const QStringList left = stored(number);

        prompts.clearShown();
        // Both answers are acceptances, so the refusal cannot come from a declined question or a
        // cancelled password.
        prompts.answerConfirm(true);
        prompts.answerModal(QDialog::Accepted);
        EXPECT_EQ(DeleteJEV(db(), a, controlled), JEVDeleteResult::Refused);
        EXPECT_EQ(prompts.texts(PromptKind::Error), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(stored(number), left);
    }
    // The loop compares only before and after A's delete, and two empty lists would match as well.
    // This count shows that the approved voucher really has its lines.
    EXPECT_EQ(count(QStringLiteral("JEVD"), QStringLiteral("AP-1")), 2); // the approved voucher's lines
}

TEST_F(JEVDelete, TheLockDateRefusesTheDeleteBeforeAnyQuestion) {
    JEVRecord v;
    savedAndRetrieved(v, QStringLiteral("LOCKED-1"));
    exec(QStringLiteral(
        "INSERT INTO EDITLOCKS (FUNDCODE, ECONUNIT, LOCKDATE) VALUES ('100', '01', '2024-03-15')"));
    // No answers are queued, and the lock message must be the only text shown. A question asked
    // first would appear in the list and fail the comparison.
    prompts.clearShown();
    EXPECT_EQ(DeleteJEV(db(), v, context()), JEVDeleteResult::Refused);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Already closed up to 03/15/2024.")});
    EXPECT_FALSE(stored(QStringLiteral("LOCKED-1")).isEmpty());

    // The day after the lock is open.
    exec(QStringLiteral("UPDATE EDITLOCKS SET LOCKDATE = '2024-03-14'"));
    // The same record is refused under a lock of 15 March and deleted under one of 14 March, which
    // pins the limit to a single day.
    prompts.answerConfirm(true);
    prompts.answerModal(QDialog::Accepted);
    EXPECT_EQ(DeleteJEV(db(), v, context()), JEVDeleteResult::Deleted);
}

TEST_F(JEVDelete, OnlyARetrievedVoucherIsDeletedWhoeverWroteIt) {
    // This record is filled in but never saved or retrieved, so the refusal must come without any
    // question.
    JEVRecord fresh;
    fullVoucher(fresh, kJournalCOL, QStringLiteral("NEW-1"));
    EXPECT_EQ(DeleteJEV(db(), fresh, context()), JEVDeleteResult::Refused);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Only a saved JEV can be deleted.")});

    exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('ACCTUSERID', 'ACCT')"));
    JEVRecord v;
    savedAndRetrieved(v, QStringLiteral("MINE-1"));
    prompts.clearShown();
    // Neither the author nor the accountant: the lock password is the guard, and the clerk who knows it may
    // delete. The number on the screen does not matter: the voucher retrieved is the one deleted.
    v.Header.JEVNum = QStringLiteral("SOMETHING-ELSE");
    // Only the user differs from the context that saved the voucher, so a refusal here would point
    // to a check on who is deleting.
    JEVActionContext clerk = context();
    clerk.UserID = QStringLiteral("CLERK2");
    prompts.answerConfirm(true);
    prompts.answerModal(QDialog::Accepted);
    EXPECT_EQ(DeleteJEV(db(), v, clerk), JEVDeleteResult::Deleted);
    // The rows are looked up under the number the voucher was retrieved by, because the header now
    // holds another one.
    EXPECT_TRUE(stored(QStringLiteral("MINE-1")).isEmpty());
}
