/*
 * Checks how a voucher waits for approval and is approved, calling the save, retrieve and approve
 * functions directly, without a voucher window. In control mode SaveJEV stores a new voucher in
 * TMPJEVH, RetrieveJEV loads it with the status PENDING, and ApproveJEV moves it to JEVH with the
 * approver's name. The tests share one database set up by the fixture, where the ACCTUSERID row of
 * CONFIG names who may approve. Refusals are read from the recorded prompts, and the tables are
 * queried to show that nothing moved. The pending list and the date, fund and unit copied to lines
 * and postings are covered too.
 */
#include "jev/JEVApprove.h"
#include "jev/JEVRetrieve.h"
#include "jev/window/JEVPending.h"
#include "jev/window/JEVSaveAction.h"
#include "platform/db/Database.h"
#include "tests/jev/window/JEVSaveFixture.h"

using namespace vantor;

namespace {

// Adds the two things approval needs to the save fixture: a context with the control mode on, and
// a quick way to place a waiting voucher.
class JEVApproval : public test::JEVSaveTest {
protected:
    // Works on a copy of the plain context, so a test can switch between context() and
    // controlled() to save or retrieve with the control mode off or on.
    JEVActionContext controlled(const QString& user = QStringLiteral("SYSDBA")) const {
        JEVActionContext c = context();
        c.UserID = user;
        c.ControlMode = QStringLiteral("Y");
        return c;
    }
    // Writes the header alone, past SaveJEV and without lines, for tests that look only at who may
    // see or approve a voucher. The user given here is its owner, by which the pending list is
    // filtered.
    void pending(const QString& number, const QString& fund, const QString& user) {
        exec(QStringLiteral("INSERT INTO TMPJEVH (JEVNUM, JEVDATE, JEVTYPE, FUNDCODE, USERID, PARTICULARS)"
                            " VALUES (?, '2024-03-01', 'COL', ?, ?, 'p')"),
             {number, fund, user});
    }
};

} // namespace

TEST_F(JEVApproval, InControlModeANewVoucherWaitsUntilTheAccountantApprovesIt) {
    exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('ACCTUSERID', 'SYSDBA')"));
    exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('CONTROLMODE', 'Y')"));
    JEVRecord v;
    fullVoucher(v, kJournalCOL, QStringLiteral("CM-1"));
    ASSERT_EQ(SaveJEV(db(), v, controlled()).Result, JEVSaveResult::Saved);
    EXPECT_EQ(count(QStringLiteral("TMPJEVH"), QStringLiteral("CM-1")), 1);
    EXPECT_EQ(count(QStringLiteral("JEVH"), QStringLiteral("CM-1")), 0);

    JEVRecord loaded;
    // There is no window here to supply the unit names, so they are given to the record before it
    // is retrieved.
    loaded.EconUnitNames = {QStringLiteral("PROPER")};
    const JEVRetrieveOutcome out = RetrieveJEV(db(), loaded, QStringLiteral("CM-1"), controlled());
    ASSERT_EQ(out.Result, JEVRetrieveResult::Loaded);
    EXPECT_EQ(loaded.JEVStatus, QStringLiteral("PENDING"));
    EXPECT_TRUE(out.Info.ApproveEnabled);
    EXPECT_EQ(out.Info.ControlMode, QStringLiteral("Y"));

    // Re-saving a pending voucher keeps it pending, also with the control mode switched off.
    loaded.Header.Particulars = QStringLiteral("edited while pending");
    // This context has no control mode, so what sends the voucher back to TMPJEVH is the PENDING
    // status the record got when it was retrieved.
    ASSERT_EQ(SaveJEV(db(), loaded, context()).Result, JEVSaveResult::Saved);
    EXPECT_EQ(count(QStringLiteral("TMPJEVH"), QStringLiteral("CM-1")), 1);
    EXPECT_EQ(count(QStringLiteral("JEVH"), QStringLiteral("CM-1")), 0);

    ASSERT_TRUE(ApproveJEV(db(), loaded, controlled()));
    EXPECT_EQ(count(QStringLiteral("TMPJEVH"), QStringLiteral("CM-1")), 0);
    // The edited text in JEVH shows that approval moves the row as last saved, not the one first
    // stored.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT TRIM(APPROVER) || '|' || PARTICULARS FROM JEVH WHERE JEVNUM = 'CM-1'")),
        QStringLiteral("SYSDBA|edited while pending"));
    EXPECT_EQ(count(QStringLiteral("JEVD"), QStringLiteral("CM-1")), 2);
    // The status is cleared in the record too, so a later save of the same record is not taken for
    // one of a pending voucher.
    EXPECT_EQ(loaded.JEVStatus, QString());
    EXPECT_EQ(loaded.Header.Approver, QStringLiteral("SYSDBA"));
}

TEST_F(JEVApproval, OnlyAnAccountantNamedInFullMayApprove) {
    // No blank follows the comma here; the list test below uses one. Both forms have to work.
    exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('ACCTUSERID', 'ACCT,BOSS')"));
    pending(QStringLiteral("P-1"), QStringLiteral("100"), QStringLiteral("CLERK"));
    JEVRecord v;
    // ACC may retrieve the voucher, as being allowed to look at it is separate from being allowed
    // to approve it.
    ASSERT_EQ(RetrieveJEV(db(), v, QStringLiteral("P-1"), controlled(QStringLiteral("ACC"))).Result,
              JEVRetrieveResult::Loaded);
    // ACC is the beginning of ACCT, and BOSS2 begins with BOSS. A plain text search in either
    // direction would let one of them through, so names have to be compared whole.
    EXPECT_FALSE(ApproveJEV(db(), v, controlled(QStringLiteral("ACC"))));
    EXPECT_FALSE(ApproveJEV(db(), v, controlled(QStringLiteral("BOSS2"))));
    EXPECT_EQ(prompts.texts(), (QStringList{QStringLiteral("You cannot approve this JEV."),
                                            QStringLiteral("You cannot approve this JEV.")}));
    EXPECT_EQ(count(QStringLiteral("TMPJEVH"), QStringLiteral("P-1")), 1);

    // Typed in lower case and still accepted, so the comparison ignores case.
    EXPECT_TRUE(ApproveJEV(db(), v, controlled(QStringLiteral("boss"))));
    EXPECT_EQ(count(QStringLiteral("JEVH"), QStringLiteral("P-1")), 1);

    // Approving it again (as another workstation would have) finds nothing waiting.
    prompts.clearShown();
    // Approval cleared the status, so it is put back by hand to get a record as stale as another
    // workstation's would be.
    v.JEVStatus = QStringLiteral("PENDING");
    // ACCT is entitled to approve, so this refusal can only come from the missing row and not from
    // the user check.
    EXPECT_FALSE(ApproveJEV(db(), v, controlled(QStringLiteral("ACCT"))));
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("This JEV is not waiting for approval.")});
}

TEST_F(JEVApproval, ThePendingListShowsTheAccountantEveryVoucherOfTheFundAndOthersTheirOwn) {
    // Inserted in the order 3, 1, 2, so a correct order in the results has to come from sorting.
    // The fourth voucher belongs to fund 200 and must not appear for anyone asking for fund 100.
    pending(QStringLiteral("100-2024-03-00003"), QStringLiteral("100"), QStringLiteral("CLERK"));
    pending(QStringLiteral("100-2024-03-00001"), QStringLiteral("100"), QStringLiteral("CLERK2"));
    pending(QStringLiteral("100-2024-03-00002"), QStringLiteral("100"), QStringLiteral("CLERK"));
    pending(QStringLiteral("200-2024-03-00004"), QStringLiteral("200"), QStringLiteral("CLERK"));
    const QString fund = QStringLiteral("100");

    // Without ACCTUSERID everyone sees only his own.
    EXPECT_EQ(LoadPendingList(db(), fund, QStringLiteral("ACCT")), QStringList{});
    // CLERK sees 3 and 2 but not 1, which belongs to CLERK2. The match on the owner is exact,
    // although one name begins with the other.
    EXPECT_EQ(LoadPendingList(db(), fund, QStringLiteral("CLERK")),
              (QStringList{QStringLiteral("100-2024-03-00003"), QStringLiteral("100-2024-03-00002")}));

    // The blank after the comma must not become part of the name, or AUDITOR would see nothing.
    exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('ACCTUSERID', 'ACCT, AUDITOR')"));
    const QStringList all{QStringLiteral("100-2024-03-00003"), QStringLiteral("100-2024-03-00002"),
                          QStringLiteral("100-2024-03-00001")};
    EXPECT_EQ(LoadPendingList(db(), fund, QStringLiteral("ACCT")), all);
    EXPECT_EQ(LoadPendingList(db(), fund, QStringLiteral("AUDITOR")), all);
    // ACC is neither a listed accountant nor the owner of a voucher, so its list is empty rather
    // than an error.
    EXPECT_EQ(LoadPendingList(db(), fund, QStringLiteral("ACC")), QStringList{});
    // "Ascending" orders the pick list; lbPending stays highest first.
    EXPECT_EQ(PendingJEVNumbers(db(), fund, QStringLiteral("ACCT"), true),
              (QStringList{all[2], all[1], all[0]}));

    // The pick refills lbPending and answers the chosen number.
    QStringList lbPending;
    LookupRequest shown;
    // The picker answers the middle number, so the result cannot come from simply taking either
    // end of the list. The true asks for ascending order in the SQL, while lbPending is refilled
    // highest first.
    const auto chosen = PickPendingJEV(nullptr, db(), fund, QStringLiteral("ACCT"), true, lbPending,
                                       [&](QWidget*, const LookupRequest& r) -> std::optional<LookupRow> {
                                           shown = r;
                                           return LookupRow{{QStringLiteral("JEVNUM"), all[1]}};
                                       });
    EXPECT_EQ(chosen, all[1]);
    EXPECT_EQ(lbPending, all);
    EXPECT_TRUE(shown.Sql.contains(QStringLiteral("ORDER BY JEVNUM ASC")));

    // "Next" walks the list and wraps around.
    EXPECT_EQ(NextPendingJEV(lbPending, all[0]), all[1]);
    // From the last entry the walk returns to the first: after 00001 comes 00003.
    EXPECT_EQ(NextPendingJEV(lbPending, all[2]), all[0]);
    // A number that is not in the list, like an empty list, has no next one, and the caller gets
    // nullopt rather than some other voucher.
    EXPECT_EQ(NextPendingJEV(lbPending, QStringLiteral("OTHER")), std::nullopt);
    EXPECT_EQ(NextPendingJEV({}, all[0]), std::nullopt);
}

TEST_F(JEVApproval, ANumberJEVHAlreadyHoldsIsNotApprovedASecondTime) {
    exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('ACCTUSERID', 'SYSDBA')"));
    addVoucher(QStringLiteral("OLD-1"), QDate(2024, 3, 1), kJournalCOL, QStringLiteral("100"));
    // Old or imported data: the same number waits in TMPJEVH too.
    execAsOldData(
        QStringLiteral("INSERT INTO TMPJEVH (JEVNUM, JEVDATE, JEVTYPE, FUNDCODE, USERID, PARTICULARS)"
                       " VALUES ('OLD-1', '2024-03-02', 'COL', '100', 'CLERK', 'waiting')"));
    JEVRecord v;
    v.EconUnitNames = {QStringLiteral("PROPER")};
    // The number is in both tables, so LoadJEV is called directly for the waiting copy; the
    // PENDING status checked at the end shows which one was loaded.
    ASSERT_TRUE(LoadJEV(db(), v, QStringLiteral("OLD-1"), true, QStringLiteral("SYSDBA")));
    EXPECT_FALSE(ApproveJEV(db(), v, controlled()));
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Existing approved JEV number.")});
    // The refusal leaves both rows where they were: the approved voucher is not overwritten and
    // the waiting one is not lost.
    EXPECT_EQ(count(QStringLiteral("JEVH"), QStringLiteral("OLD-1")), 1);
    EXPECT_EQ(count(QStringLiteral("TMPJEVH"), QStringLiteral("OLD-1")), 1);
    EXPECT_EQ(v.JEVStatus, QStringLiteral("PENDING"));
}

// The accountant retrieved a pending voucher; another workstation re-saved it since. Approve moves nothing,
// says so, and asks the window to show the voucher as it is stored now.
TEST_F(JEVApproval, AVoucherResavedElsewhereSinceItWasRetrievedIsNotApproved) {
    exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('ACCTUSERID', 'SYSDBA')"));
    JEVRecord v;
    fullVoucher(v, kJournalCOL, QStringLiteral("RS-1"));
    ASSERT_EQ(SaveJEV(db(), v, controlled()).Result, JEVSaveResult::Saved);
    // A second connection to the same database plays the other workstation, so its save is a
    // separate transaction, as it would be in use.
    db::Database other;
    other.setDatabaseName(db().databaseName());
    other.setLogin(QStringLiteral("SYSDBA"), QString());
    other.connect();
    JEVRecord a, b;
    a.EconUnitNames = b.EconUnitNames = {QStringLiteral("PROPER")};
    // Both sides retrieve before either saves, so a and b start from the same stored state, and
    // the save of b makes a out of date.
    ASSERT_EQ(RetrieveJEV(db(), a, QStringLiteral("RS-1"), controlled()).Result, JEVRetrieveResult::Loaded);
    ASSERT_EQ(RetrieveJEV(other, b, QStringLiteral("RS-1"), controlled()).Result, JEVRetrieveResult::Loaded);
    b.Header.Particulars = QStringLiteral("never on the accountant's screen");
    ASSERT_EQ(SaveJEV(other, b, controlled()).Result, JEVSaveResult::Saved);

    prompts.clearShown();
    bool changed = false;
    // The flag tells the caller why nothing was approved: true means the voucher has changed and
    // has to be loaded again, which a plain false could not say.
    EXPECT_FALSE(ApproveJEV(db(), a, controlled(), &changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(prompts.texts(),
              QStringList{QStringLiteral("This JEV was changed on another workstation since "
                                         "you retrieved it. Nothing was approved; it is shown "
                                         "again as saved now.")});
    EXPECT_EQ(count(QStringLiteral("JEVH"), QStringLiteral("RS-1")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT PARTICULARS FROM TMPJEVH WHERE JEVNUM = 'RS-1'")),
              QStringLiteral("never on the accountant's screen"));
    EXPECT_EQ(a.JEVStatus, QStringLiteral("PENDING"));

    // Retrieved again, it is approved as shown.
    ASSERT_EQ(RetrieveJEV(db(), a, QStringLiteral("RS-1"), controlled()).Result, JEVRetrieveResult::Loaded);
    // changed still holds true from the refused call, so the check that follows also shows that
    // ApproveJEV resets it.
    EXPECT_TRUE(ApproveJEV(db(), a, controlled(), &changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(count(QStringLiteral("JEVH"), QStringLiteral("RS-1")), 1);
}

// The lines and postings of a voucher carry its approved header's date, fund and unit (what the ledgers and
// the overdraft check read without the header): none while it waits, the header's once approved, the new
// date once the approved voucher is edited.
TEST_F(JEVApproval, LinesAndPostingsFollowTheApprovalAndTheEditOfTheirVoucher) {
    exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('ACCTUSERID', 'SYSDBA')"));
    exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('CONTROLMODE', 'Y')"));
    JEVRecord v;
    fullVoucher(v, kJournalCOL, QStringLiteral("CP-1"));
    ASSERT_EQ(SaveJEV(db(), v, controlled()).Result, JEVSaveResult::Saved);
    // Rows whose copies differ from the approved header's values (none when no header is approved).
    const auto differing = [this] {
        return scalar(QStringLiteral(
                          "SELECT (SELECT COUNT(*) FROM JEVD D LEFT JOIN JEVH H ON H.JEVNUM = D.JEVNUM"
                          "  WHERE D.JEVNUM = 'CP-1' AND (D.JEVDATE IS DISTINCT FROM H.JEVDATE"
                          "  OR D.FUNDCODE IS DISTINCT FROM H.FUNDCODE))"
                          " + (SELECT COUNT(*) FROM JEVSUBS S LEFT JOIN JEVH H ON H.JEVNUM = S.JEVNUM"
                          "  WHERE S.JEVNUM = 'CP-1' AND (S.JEVDATE IS DISTINCT FROM H.JEVDATE"
                          "  OR S.FUNDCODE IS DISTINCT FROM H.FUNDCODE OR S.ECONUNIT IS DISTINCT FROM "
                          "H.ECONUNIT))"
                          " + (SELECT COUNT(*) FROM JEVSUBS2 S LEFT JOIN JEVH H ON H.JEVNUM = S.JEVNUM"
                          "  WHERE S.JEVNUM = 'CP-1' AND S.JEVDATE IS DISTINCT FROM H.JEVDATE)"
                          " FROM RDB$DATABASE"))
            .toInt();
    };
    // A table name cannot be a bound parameter, so it is put into the text of the statement; the
    // names come from literals in this test.
    const auto dated = [this](const char* table) {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE JEVNUM = 'CP-1' AND JEVDATE IS NOT NULL")
                          .arg(QLatin1String(table)))
            .toInt();
    };
    EXPECT_EQ(differing(), 0);
    for (const char* table : {"JEVD", "JEVSUBS", "JEVSUBS2"})
        EXPECT_EQ(dated(table), 0) << table; // pending: no ledger reads it

    JEVRecord loaded;
    loaded.EconUnitNames = {QStringLiteral("PROPER")};
    ASSERT_EQ(RetrieveJEV(db(), loaded, QStringLiteral("CP-1"), controlled()).Result,
              JEVRetrieveResult::Loaded);
    ASSERT_TRUE(ApproveJEV(db(), loaded, controlled()));
    EXPECT_EQ(differing(), 0);
    // Comparing with the full number of rows shows that approval dated every line and not just
    // some of them.
    EXPECT_EQ(dated("JEVD"), count(QStringLiteral("JEVD"), QStringLiteral("CP-1")));
    EXPECT_EQ(dated("JEVSUBS"), count(QStringLiteral("JEVSUBS"), QStringLiteral("CP-1")));
    // JEVSUBS2 must really hold rows for this voucher, or the comparison of its dates above would
    // pass with nothing to compare.
    EXPECT_GT(dated("JEVSUBS2"), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MIN(FUNDCODE) FROM JEVSUBS WHERE JEVNUM = 'CP-1'")),
              QStringLiteral("100"));

    // The approved voucher moved to another date by its edit.
    JEVRecord edited;
    edited.EconUnitNames = {QStringLiteral("PROPER")};
    // Retrieved and saved without the control mode, as an ordinary edit of an approved voucher, so
    // the new date has to reach the lines straight from the save.
    ASSERT_EQ(RetrieveJEV(db(), edited, QStringLiteral("CP-1"), context()).Result, JEVRetrieveResult::Loaded);
    edited.Header.JEVDate = QDate(2024, 4, 2);
    ASSERT_EQ(SaveJEV(db(), edited, context()).Result, JEVSaveResult::Saved);
    EXPECT_EQ(differing(), 0);
    // A half-open range takes in the whole of April 2, so the rows count even if the column also
    // holds a time of day.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM JEVD WHERE JEVNUM = 'CP-1'"
                                    " AND JEVDATE >= '2024-04-02' AND JEVDATE < '2024-04-03'"))
                  .toInt(),
              count(QStringLiteral("JEVD"), QStringLiteral("CP-1")));
}
