/*
 * Tests how a stored voucher is loaded into a record, and what state the record and the shared
 * fund settings are left in. Vouchers are stored through the normal save, or inserted by SQL where
 * a test needs rows in a particular state, and then read with RetrieveJEV. A load replaces the
 * record and makes the voucher's fund current. A number that is not on file leaves the earlier
 * voucher in place, whereas a load that fails empties the record so that SaveJEV refuses it.
 */
#include "jev/JEVRetrieve.h"
#include "core/SharedState.h"
#include "jev/window/JEVSaveAction.h"
#include "tests/jev/window/JEVSaveFixture.h"

using namespace vantor;
using vantor::test::centavosOfPesos;

namespace {

class JEVRetrieve : public test::JEVSaveTest {
protected:
    // Leaves the last argument of RetrieveJEV at its default, so unapproved vouchers are found
    // too. The test of the search box passes it itself.
    JEVRetrieveOutcome retrieve(JEVRecord& v, const QString& number) {
        return RetrieveJEV(db(), v, number, context());
    }
};

} // namespace

TEST_F(JEVRetrieve, SaveThenRetrieveGivesBackTheSameVoucherForEveryJournalType) {
    // The type is part of the number, as in "RT-COL", so the four vouchers can be stored side by
    // side.
    for (const QString& type : {kJournalCOL, kJournalCKD, kJournalCSD, kJournalOTH}) {
        JEVRecord saved;
        fullVoucher(saved, type, QStringLiteral("RT-") + type);
        saveNew(saved);

        // A new record for each type, so that nothing left from the previous journal can make the
        // comparison succeed.
        JEVRecord loaded;
        loaded.EconUnitNames = {QStringLiteral("PROPER")};
        ASSERT_EQ(retrieve(loaded, saved.Header.JEVNum).Result, JEVRetrieveResult::Loaded)
            << type.toStdString();
        // Compares the two records through their text description, so a difference shows up as
        // readable text in the failure.
        EXPECT_EQ(describe(loaded), describe(saved)) << type.toStdString();
        EXPECT_EQ(loaded.JEVEditMode, QStringLiteral("UPDATE"));
        EXPECT_EQ(loaded.LoadedJEVNum, saved.Header.JEVNum);
        EXPECT_EQ(loaded.JEVStatus, QString());
        EXPECT_EQ(loaded.Header.UserID, QStringLiteral("SYSDBA"));
        EXPECT_TRUE(loaded.Header.LastSavedText.startsWith(QStringLiteral(" (")));
    }
}

TEST_F(JEVRetrieve, ACreditLineIsIndentedAndALineWithoutCenterShowsItsFirstCenterRow) {
    exec(QStringLiteral("INSERT INTO JEVH (JEVNUM, JEVDATE, JEVTYPE, FUNDCODE, ECONUNIT) VALUES"
                        " ('X-1', '2024-03-01', 'COL', '100', '01')"));
    exec(QStringLiteral(
        "INSERT INTO JEVD (JEVNUM, LINENUM, RESPCENTER, ACCOUNT, ACCTCODE, DEBIT, CREDIT) VALUES"
        " ('X-1', 1, '', 'Office Supplies Expenses', '50201010', 500, 0)"));
    exec(QStringLiteral(
        "INSERT INTO JEVD (JEVNUM, LINENUM, RESPCENTER, ACCOUNT, ACCTCODE, DEBIT, CREDIT) VALUES"
        " ('X-1', 2, '', 'Cash - Local Treasury', '10101010', 0, 500)"));
    // 0201 goes in before 0101 and is the one the line shows, so "first" does not mean the lowest
    // code. The two rows of 250 make up the debit of 500.
    for (const char* center : {"0201", "0101"})
        exec(QStringLiteral("INSERT INTO JEVCC (JEVNUM, LINENUM, ACCTCODE, CENTERCODE, DEBIT) VALUES"
                            " ('X-1', 1, '50201010', ?, 250)"),
             {QString::fromLatin1(center)});
    // A subsidiary the chart lacks is kept, without a name.
    exec(QStringLiteral("INSERT INTO JEVSUBS (JEVNUM, LINENUM, ACCTCODE, SUBACCTCODE, DEBIT, CREDIT) VALUES"
                        " ('X-1', 2, '10101010', '999', 0, 500)"));

    JEVRecord v;
    ASSERT_EQ(retrieve(v, QStringLiteral("X-1")).Result, JEVRetrieveResult::Loaded);
    v.Tmp.first();
    EXPECT_EQ(v.Tmp.asString(QStringLiteral("Center")), QStringLiteral("0201"));
    EXPECT_EQ(v.CC.recordCount(), 2);
    v.Tmp.next();
    // The account name is stored without the two leading spaces; the retrieve adds them because
    // the line has a credit.
    EXPECT_EQ(v.Tmp.asString(QStringLiteral("Acct")), QStringLiteral("  Cash - Local Treasury"));
    ASSERT_EQ(v.Subs.recordCount(), 1);
    EXPECT_EQ(v.Subs.asString(QStringLiteral("SubAcctCode")), QStringLiteral("999"));
    EXPECT_EQ(v.Subs.asString(QStringLiteral("AcctName")), QString());
}

TEST_F(JEVRetrieve, ARetrieveLooksInJEVHFirstThenInTMPJEVHAndSaysWhenTheNumberIsNowhere) {
    // The number stands in both tables with different dates, so the loaded date tells which one
    // was read: 1 March is JEVH, 2 March would be TMPJEVH.
    addVoucher(QStringLiteral("BOTH-1"), QDate(2024, 3, 1), kJournalCOL, QStringLiteral("100"));
    execAsOldData(QStringLiteral("INSERT INTO TMPJEVH (JEVNUM, JEVDATE, JEVTYPE, FUNDCODE) VALUES"
                                 " ('BOTH-1', '2024-03-02', 'COL', '100')"));
    exec(QStringLiteral("INSERT INTO TMPJEVH (JEVNUM, JEVDATE, JEVTYPE, FUNDCODE) VALUES"
                        " ('PEND-1', '2024-03-02', 'COL', '100')"));
    // The same record is used throughout, to show that the status changes with each load and that
    // a number not on file leaves everything as it was.
    JEVRecord v;
    ASSERT_EQ(retrieve(v, QStringLiteral("BOTH-1")).Result, JEVRetrieveResult::Loaded);
    EXPECT_EQ(v.JEVStatus, QString());
    EXPECT_EQ(v.Header.JEVDate, QDate(2024, 3, 1));
    ASSERT_EQ(retrieve(v, QStringLiteral("PEND-1")).Result, JEVRetrieveResult::Loaded);
    EXPECT_EQ(v.JEVStatus, QStringLiteral("PENDING"));

    EXPECT_EQ(retrieve(v, QStringLiteral("NONE-1")).Result, JEVRetrieveResult::NotOnFile);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("The JEV number you entered is not on file.")});
    EXPECT_EQ(v.LoadedJEVNum, QStringLiteral("PEND-1")); // the previous voucher stays
    EXPECT_EQ(v.JEVStatus, QStringLiteral("PENDING"));

    // Enter in the search box opens approved vouchers only, without a message.
    prompts.clearShown();
    // PEND-1 exists only in TMPJEVH and was found a moment ago; with the last argument true that
    // table is not searched.
    EXPECT_EQ(RetrieveJEV(db(), v, QStringLiteral("PEND-1"), context(), true).Result,
              JEVRetrieveResult::NotOnFile);
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(JEVRetrieve, ARetrieveMakesTheVouchersFundCurrent) {
    // Each fund has a subsidiary table named after its code, and the project's name is read from
    // the table of the voucher's own fund, so it must exist before the retrieve.
    exec(QStringLiteral(
        "CREATE TABLE CHARTSUB30001 (ACCTCODE CHAR(20) NOT NULL, SUBACCTCODE CHAR(10) NOT NULL,"
        " ACCTNAME CHAR(50), CONTROL CHAR(1), PRIMARY KEY (ACCTCODE, SUBACCTCODE))"));
    exec(QStringLiteral("INSERT INTO TRUSTFUNDLIST (CODE, NAME) VALUES ('01', 'DEVELOPMENT FUND')"));
    exec(QStringLiteral("INSERT INTO CHARTSUB30001 (ACCTCODE, SUBACCTCODE, ACCTNAME) VALUES"
                        " ('20201050', '0007', 'Farm-to-market road')"));
    // The project code 500007 matches the row above: account 20201050 ends in 50 and the
    // subsidiary code is 0007.
    exec(QStringLiteral("INSERT INTO JEVH (JEVNUM, JEVDATE, JEVTYPE, FUNDCODE, TFPROJ) VALUES"
                        " ('TF-1', '2024-03-01', 'OTH', '30001', '500007')"));
    JEVRecord v;
    const JEVRetrieveOutcome out = retrieve(v, QStringLiteral("TF-1"));
    ASSERT_EQ(out.Result, JEVRetrieveResult::Loaded);
    EXPECT_EQ(CurrentFundCode, QStringLiteral("30001"));
    EXPECT_EQ(SubsidiaryTable, QStringLiteral("CHARTSUB30001"));
    EXPECT_EQ(CurrentFundName, QStringLiteral("DEVELOPMENT FUND"));
    EXPECT_EQ(out.Info.TrustFundName, QStringLiteral("DEVELOPMENT FUND"));
    EXPECT_TRUE(out.Info.SidePanel);
    EXPECT_EQ(v.Header.ProjCode, QStringLiteral("500007"));
    EXPECT_EQ(v.Header.ProjName, QStringLiteral("Farm-to-market road"));

    // Loaded after the trust fund voucher, so all three fund globals have to change back and none
    // may keep its trust fund value.
    JEVRecord general;
    general.EconUnitNames = {QStringLiteral("PROPER")};
    addVoucher(QStringLiteral("GF-1"), QDate(2024, 3, 1), kJournalCOL, QStringLiteral("100"));
    exec(QStringLiteral("UPDATE JEVH SET ECONUNIT = '01' WHERE JEVNUM = 'GF-1'"));
    ASSERT_EQ(retrieve(general, QStringLiteral("GF-1")).Result, JEVRetrieveResult::Loaded);
    EXPECT_EQ(CurrentFundCode, QStringLiteral("100"));
    EXPECT_EQ(SubsidiaryTable, QStringLiteral("CHARTSUB100"));
    EXPECT_EQ(CurrentFundName, QStringLiteral("GENERAL FUND"));
    EXPECT_EQ(general.Header.EconUnitName, QStringLiteral("PROPER"));
    // The index is the unit's position in EconUnitNames, where PROPER is the only entry and
    // therefore 0. The stored code '01' is turned into that name first.
    EXPECT_EQ(general.Header.EconUnitIndex, 0);
}

TEST_F(JEVRetrieve, AFailedLoadLeavesNoVoucherThatSaveCouldWriteBack) {
    JEVRecord v;
    fullVoucher(v, kJournalCOL, QStringLiteral("GOOD-1"));
    saveNew(v);
    // The journal type XYZ is not a known one, which makes the load fail although the header and
    // its line are there.
    exec(QStringLiteral("INSERT INTO JEVH (JEVNUM, JEVDATE, JEVTYPE, FUNDCODE) VALUES"
                        " ('BAD-1', '2024-03-01', 'XYZ', '100')"));
    exec(QStringLiteral("INSERT INTO JEVD (JEVNUM, LINENUM, ACCTCODE, DEBIT, CREDIT) VALUES"
                        " ('BAD-1', 1, '10101010', 5, 0)"));

    JEVRecord loaded;
    // A good voucher is loaded first, so the test can tell whether the failed load really clears
    // it or leaves parts of it behind.
    ASSERT_EQ(retrieve(loaded, QStringLiteral("GOOD-1")).Result, JEVRetrieveResult::Loaded);
    const QString fund = CurrentFundCode;
    prompts.clearShown();
    EXPECT_EQ(retrieve(loaded, QStringLiteral("BAD-1")).Result, JEVRetrieveResult::Failed);
    EXPECT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(loaded.Tmp.isEmpty());
    EXPECT_EQ(loaded.JEVEditMode, QString());
    EXPECT_EQ(loaded.LoadedJEVNum, QString());
    // The fund is as it was before the failed load, even though the voucher in the record is gone.
    EXPECT_EQ(CurrentFundCode, fund);

    prompts.clearShown();
    // With no edit mode and no loaded number there is nothing to save, so the stored line of BAD-1
    // cannot be replaced by the emptied record.
    EXPECT_EQ(SaveJEV(db(), loaded, context()).Result, JEVSaveResult::Refused);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("There is no JEV to save.")});
    EXPECT_EQ(count(QStringLiteral("JEVD"), QStringLiteral("BAD-1")), 1);
}

TEST_F(JEVRetrieve, ACheckVoucherOfAnotherModeShowsNoListsAndKeepsThemStored) {
    JEVRecord v;
    fullVoucher(v, kJournalCKD, QStringLiteral("CKD-PS"));
    saveNew(v);
    // The lists were stored by the save above; only the mode is changed afterwards, so the
    // invoices and the order are still in their tables when the retrieve leaves them out.
    exec(QStringLiteral("UPDATE JEVDATACKD SET MODE = 'PS' WHERE JEVNUM = 'CKD-PS'"));

    JEVRecord loaded;
    loaded.EconUnitNames = {QStringLiteral("PROPER")};
    ASSERT_EQ(retrieve(loaded, QStringLiteral("CKD-PS")).Result, JEVRetrieveResult::Loaded);
    EXPECT_TRUE(loaded.Invoices.isEmpty());
    EXPECT_TRUE(loaded.PO.isEmpty());
    // The Multi rows are loaded in this mode as well; only the invoices and orders are held back.
    EXPECT_EQ(loaded.Multi.recordCount(), 2);

    // Saved again under a new number: the lists it did not show move along with it.
    loaded.Header.JEVNum = QStringLiteral("CKD-PS2");
    ASSERT_EQ(SaveJEV(db(), loaded, context()).Result, JEVSaveResult::Saved);
    EXPECT_EQ(count(QStringLiteral("INVOICE"), QStringLiteral("CKD-PS2")), 2);
    EXPECT_EQ(count(QStringLiteral("PO"), QStringLiteral("CKD-PS2")), 1);
    EXPECT_EQ(count(QStringLiteral("JEVH"), QStringLiteral("CKD-PS")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MODE FROM JEVDATACKD WHERE JEVNUM = 'CKD-PS2'")),
              QStringLiteral("PS"));

    // Back in mode CO the lists are shown again, complete with two invoices and one order, which
    // proves that the renumbering save kept rows the record never held.
    exec(QStringLiteral("UPDATE JEVDATACKD SET MODE = 'CO' WHERE JEVNUM = 'CKD-PS2'"));
    ASSERT_EQ(retrieve(loaded, QStringLiteral("CKD-PS2")).Result, JEVRetrieveResult::Loaded);
    EXPECT_EQ(loaded.Invoices.recordCount(), 2);
    EXPECT_EQ(loaded.PO.recordCount(), 1);
}
