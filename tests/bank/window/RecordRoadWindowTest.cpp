// The record road of the bank reconciliation window, reached through its hidden controls as the code that
// shows them would: the unit list fills the accounts, "Select Bank" opens the record page, "Outstanding
// Checks" lists the checks, the tool-bar Save records them as encashed, Verify compares them.
#include "tests/bank/window/BankWindowFixture.h"

#include <QListWidget>
#include <QPlainTextEdit>

namespace vantor::test {

class RecordRoadWindowTest : public BankWindowFixture {
protected:
    void SetUp() override {
        BankWindowFixture::SetUp();
        // Check 1001 is on the March bank lines but not in the March book column. This February
        // voucher of the same fund holds it, and the record page is expected to leave its Stray
        // mark empty.
        exec("INSERT INTO JEVH (JEVNUM, JEVDATE, JEVTYPE, FUNDCODE, ECONUNIT)"
             " VALUES ('100-2024-02-0009', '2024-02-20', 'OTH', '100', '01')");
        exec("INSERT INTO JEVDATAGEN (JEVNUM, CHECKNUM) VALUES ('100-2024-02-0009', '1001')");
        // Another fund's check with the same number, 1002. It must stay out of the book column and
        // the outstanding list, and must not be marked as encashed along with the check of fund
        // 100.
        voucher("200-2024-03-0001", "2024-03-05", "CKD", "", "1200", "00", "001", "200");
        check("200-2024-03-0001", "1002", "OTHER FUND", "2024-03-05");
        open();
        openMarchAndSave();
        QTest::mouseClick(w->ToolButton2, Qt::LeftButton);
        // The unit list closed up on "PROPER" fills the account list.
        w->cbEconUnit->setCurrentIndex(w->cbEconUnit->findText("PROPER"));
        // Setting the index from code doesn't make a QComboBox emit activated, which stands for a
        // choice by the user, so the signal is sent by hand.
        emit w->cbEconUnit->activated(w->cbEconUnit->currentIndex());
    }
    void selectAccount(int row) { w->ListBox1->setCurrentRow(row); }
    QStringList checks() const {
        QStringList out;
        for (int r = 0; r < w->Checks.recordCount(); ++r)
            out << w->Checks.record(r).asString("CheckNum");
        return out;
    }
};

TEST_F(RecordRoadWindowTest, TheRecordPageShowsTheStoredLinesBesideTheBook) {
    EXPECT_EQ(w->ListBox1->count(), 2);
    EXPECT_EQ(w->ListBox1->item(0)->text(), "001 LBP CURRENT 001");
    EXPECT_EQ(CurrentFundCode, "100");
    EXPECT_EQ(w->lblFund->text(), "GENERAL FUND");

    // Row -1 clears the selection. Both ways in, the button and the double click, must then prompt
    // and leave the window on the grid page.
    w->ListBox1->setCurrentRow(-1);
    w->BitBtn1->click();
    EXPECT_EQ(prompts.texts(), QStringList{"Please select year, month and account number."});
    w->ListBox1DblClick();
    EXPECT_EQ(prompts.texts().size(), 2);
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsGrid);

    selectAccount(0);
    w->BitBtn1->click();
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsRecord);
    EXPECT_TRUE(w->ToolButton3->isEnabled());
    EXPECT_EQ(w->lblRecordCode->text(), "001");
    EXPECT_EQ(w->lblRecordMonth->text(), "March 2024");
    EXPECT_EQ(bankColumn("CheckNum"), (QStringList{"1001", "1002", "", "", ""}));
    EXPECT_EQ(bankColumn("Stray"), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(bookColumn("CheckNum"), (QStringList{"1002", "", "1003"}));
    // Check 1002 is on both sides and turns blue. Check 1003 is in the book only and gets no color
    // of its own, which shows as an invalid QColor.
    EXPECT_EQ(textColor(w->DBGrid3, 0), QColor(Qt::blue));
    EXPECT_FALSE(textColor(w->DBGrid3, 2).isValid());
    EXPECT_EQ(w->lblRecordBeginning->text(), "11,500.00");
    EXPECT_EQ(w->lblRecordEnding->text(), "12,550.00");

    // Without the summary rows the beginning balance has nothing to show but XXX, while the ending
    // one is still worked out from the rest: 12,550.00 less the 10,000.00 that came from the
    // summary leaves 2,550.00.
    exec("DELETE FROM SLSUMMARY");
    w->BitBtn1->click();
    EXPECT_EQ(w->lblRecordBeginning->text(), "XXX");
    EXPECT_EQ(w->lblRecordEnding->text(), "2,550.00");
}

// Follows one list of checks from the outstanding page to the database: two are offered, one is
// dropped, and only the remaining one may reach BANKSTATEMENTD and get an ENCASHED date.
TEST_F(RecordRoadWindowTest, OutstandingChecksAreRecordedAsEncashedForTheRecordMonth) {
    selectAccount(0);
    w->BitBtn2->click();
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsOutstanding);
    EXPECT_FALSE(w->ToolButton3->isEnabled());
    EXPECT_EQ(checks(), (QStringList{"1002", "1003"}));
    // The user drops 1003 from the list.
    ui::selectRow(w->DBGrid2, 1);
    w->DBGrid2->setFocus();
    // The answer has to be queued before the key press, since the question comes up while the key
    // is being handled.
    prompts.answerConfirm(true);
    QTest::keyClick(w->DBGrid2, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(checks(), QStringList{"1002"});

    // Save is disabled on the outstanding page and enabled on the record page, so the test goes
    // there first. The edited list must survive the change of page, which the count of 1 in the
    // question confirms.
    QTest::mouseClick(w->ToolButton2, Qt::LeftButton);
    w->BitBtn1->click();
    w->ListBox12->selectIndex(3); // the lists move on; the record month stays March
    prompts.answerConfirm(true);
    QTest::mouseClick(w->ToolButton3, Qt::LeftButton);
    EXPECT_EQ(prompts.texts().last(), "Record 1 check as encashed on March 31, 2024?");
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsGrid);
    EXPECT_EQ(rows("SELECT YY, MM, ACCTNUM, CHECKNUM, AMOUNT FROM BANKSTATEMENTD"),
              QStringList{"2024|3|LBP CURRENT 001|1002|1200.00"});
    // The date is the last day of the record month, not the voucher's date. The single row also
    // proves that 200-2024-03-0001, with the same check number, was left alone.
    EXPECT_EQ(rows("SELECT JEVNUM, ENCASHED FROM JEVDATACKD WHERE ENCASHED IS NOT NULL"),
              QStringList{"100-2024-03-0001|2024-03-31"});
}

TEST_F(RecordRoadWindowTest, AFailingRecordChangesNothingAndShowsOneError) {
    exec("CREATE EXCEPTION CHECK_REFUSED 'The second check is refused.'");
    // Only 1003 is refused, so 1002 could be stored by itself. Both tables must still be empty
    // afterwards, which shows that the checks are recorded in one transaction or not at all.
    exec("CREATE TRIGGER JEVDATACKD_SECOND FOR JEVDATACKD BEFORE UPDATE AS BEGIN"
         " IF (NEW.CHECKNUM = '1003') THEN EXCEPTION CHECK_REFUSED; END");
    selectAccount(0);
    w->BitBtn2->click();
    QTest::mouseClick(w->ToolButton2, Qt::LeftButton);
    w->BitBtn1->click();
    prompts.answerConfirm(true);
    QTest::mouseClick(w->ToolButton3, Qt::LeftButton);
    // The question comes first and the error second. The size is asserted because the next lines
    // read index 1.
    ASSERT_EQ(prompts.texts().size(), 2);
    EXPECT_TRUE(prompts.texts()[1].contains("The second check is refused."))
        << prompts.texts()[1].toStdString();
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsRecord);
    EXPECT_TRUE(rows("SELECT * FROM BANKSTATEMENTD").isEmpty());
    EXPECT_TRUE(rows("SELECT JEVNUM FROM JEVDATACKD WHERE ENCASHED IS NOT NULL").isEmpty());
}

TEST_F(RecordRoadWindowTest, VerifyShowsTheDiscrepancyInFixedColumns) {
    selectAccount(0);
    w->BitBtn2->click();
    // The change counts only once it is posted. It makes the listed amount 1,250.00 against the
    // book's 1,200.00, while 1003 still agrees and therefore gets no line in the memo.
    w->Checks.first();
    w->Checks.edit();
    w->Checks.setValue("Amount", Currency::fromPesos(1250));
    w->Checks.post();
    w->Button1->click();
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsVerify);
    EXPECT_EQ(w->memoDiscrepancy->toPlainText(), "1002                   1,200.00        1,250.00");
    EXPECT_TRUE(w->memoStray->toPlainText().isEmpty());
    // The columns are lined up with blanks, which works only in a fixed-pitch font. QFontInfo
    // tells about the font really in use, which may differ from the one asked for.
    EXPECT_TRUE(w->memoDiscrepancy->font().fixedPitch() ||
                QFontInfo(w->memoDiscrepancy->font()).fixedPitch());
    QTest::mouseClick(w->ToolButton2, Qt::LeftButton);
    // Going back from Verify leads to the record page even though this test never opened it
    // before.
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsRecord);
}

TEST_F(RecordRoadWindowTest, RecordSaveAndRefreshKeepTheEditedLines) {
    selectAccount(0);
    w->BitBtn1->click();
    // The last of the five lines has LINENUM 5 and is record 4 counted from zero. After the Save
    // the table must again hold five lines, neither doubled nor lost, with the new credit of 13.00
    // in place.
    w->T.last();
    w->T.edit();
    w->T.setValue("Credit", Currency::fromPesos(13));
    w->T.post();
    QTest::mouseClick(w->Button7, Qt::LeftButton);
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join("; ").toStdString();
    EXPECT_EQ(rows("SELECT CREDIT FROM BANKTRANS WHERE LINENUM = 5"), QStringList{"13.00"});
    EXPECT_EQ(w->T.recordCount(), 5);
    EXPECT_EQ(w->T.record(4).asCurrency("Credit"), Currency::fromPesos(13));
}

} // namespace vantor::test

namespace vantor::test {

class RecordRoadScreenshot : public RecordRoadWindowTest {
protected:
    // Skipping is decided first here too, ahead of the vouchers and the window that the base SetUp
    // prepares.
    void SetUp() override {
        VANTOR_SKIP_WITHOUT_SCREENSHOTS();
        RecordRoadWindowTest::SetUp();
    }
};

TEST_F(RecordRoadScreenshot, RecordPage) {
    selectAccount(0);
    w->BitBtn1->click();
    saveScreenshot(*w, "bank-reconciliation-record");
    w->BitBtn2->click();
    saveScreenshot(*w, "bank-reconciliation-outstanding");
}

} // namespace vantor::test
