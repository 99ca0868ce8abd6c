// The bank reconciliation window driven as a user would: the fund list and accounts, opening a month,
// pasting and typing bank lines, saving, matching, the drill-down and the import of outstanding checks.
#include "tests/bank/window/BankWindowFixture.h"

#include "platform/ui/UnsavedChanges.h"

namespace vantor::test {

// Adds nothing to the fixture but a suite name, and serves as the base of the screenshot suite
// below.
class BankStatementTest : public BankWindowFixture {};

TEST_F(BankStatementTest, TheFundListKeepsItsUnitsAndLeavesTheCurrentFundAlone) {
    // Inserted before open() so that the new window finds the fund when it fills its list.
    exec("INSERT INTO TRUSTFUNDLIST (CODE, NAME) VALUES ('07', 'Library')");
    open();
    EXPECT_EQ(w->windowTitle(), "Bank Reconciliation");
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsGrid);
    // With no month opened there is no statement page to switch to, so the buttons start disabled.
    EXPECT_FALSE(w->ToolButton2->isEnabled());
    EXPECT_FALSE(w->ToolButton3->isEnabled());
    EXPECT_FALSE(w->Button3->isVisible());
    EXPECT_FALSE(w->cbEconUnit->isVisible());
    EXPECT_GE(w->cbFund->findText("GENERAL FUND PROPER"), 0);
    EXPECT_EQ(w->cbFund->findText("GENERAL FUND CONSOLIDATED"), -1);
    // The trust fund comes last, under a prefix and with its stored name "Library" in capitals.
    EXPECT_EQ(w->cbFund->itemText(w->cbFund->count() - 1), "TRUST FUND LIBRARY");

    chooseFund("GENERAL FUND MARKET");
    EXPECT_EQ(accounts(), QStringList{"005"});
    chooseFund("GENERAL FUND PROPER");
    EXPECT_EQ(accounts(), (QStringList{"001", "002"}));
    // The fixture made fund 200 current. Choosing a fund in this window must not change that,
    // because the setting is shared with the rest of the program.
    EXPECT_EQ(CurrentFundCode, "200");
    // The choice is remembered as a list position. The default of -1 could not equal a chosen
    // index, so a missing entry fails the test.
    EXPECT_EQ(ini().readInteger("SAVE", "bankreconfund", -1), w->cbFund->currentIndex());

    // The next showing comes back to the same fund.
    w->close();
    // Builds a new window, so the fund can only come from the saved setting.
    open();
    EXPECT_EQ(w->cbFund->currentText(), "GENERAL FUND PROPER");
    EXPECT_EQ(accounts(), (QStringList{"001", "002"}));
}

TEST_F(BankStatementTest, OpeningAMonthShowsTheBookSideAndItsBalances) {
    open();
    openMonth("GENERAL FUND PROPER", "001", 2024, 3);
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsReport);
    EXPECT_TRUE(w->ToolButton2->isEnabled());
    EXPECT_EQ(w->lblBankName->text(), "LBP CURRENT 001");
    EXPECT_EQ(w->lblMonthYear->text(), "March 2024");
    EXPECT_EQ(w->lblBookBeginning->text(), "11,500.00");
    // 11,500 + 3,000 - 1,200 - 750 = 12,550. The carried check 1001 is shown but not subtracted
    // again, as it is already part of the beginning.
    EXPECT_EQ(w->lblBookEnding->text(), "12,550.00");
    // Row 0 is the check carried from an earlier month, and the blank is the deposit, which has no
    // check number.
    EXPECT_EQ(bookColumn("CheckNum"), (QStringList{"1001", "1002", "", "1003"}));
    EXPECT_EQ(cell(w->DBGrid6, 2, "J"), "CRJ");
    EXPECT_EQ(cell(w->DBGrid6, 2, "Debit"), "3,000.00");
    // A check has no debit on the book side; the zero is displayed as a blank, hence the trim.
    EXPECT_EQ(cell(w->DBGrid6, 1, "Debit").trimmed(), "");
    // Nothing stored for March or February: the bank starts at zero.
    EXPECT_EQ(w->edtBankBeginning->value(), Currency());
    EXPECT_EQ(w->T.recordCount(), 0);

    QTest::mouseClick(w->ToolButton2, Qt::LeftButton);
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsGrid);
}

TEST_F(BankStatementTest, APastedStatementIsSavedAndReopensMatched) {
    open();
    openMarchAndSave();
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join("; ").toStdString();
    // 12,000 + 3,000 + 12.50 - 1,750 = 13,262.50, where 1,750 is 500 + 1,200 + 50.
    EXPECT_EQ(w->lblBankEnding->text(), "13,262.50");
    EXPECT_EQ(w->lblBankTotalDebit->text(), "1,750.00");
    // A paste matches nothing.
    EXPECT_EQ(bankColumn("Matched"), (QStringList{"", "", "", "", ""}));
    EXPECT_FALSE(w->hasUnsavedLines());
    const QStringList stored = rows("SELECT FUNDCODE, SUBACCTCODE, YYYY, MM, CONTENTS FROM BANKSTATEMENT");
    ASSERT_EQ(stored.size(), 1);
    // BANKSTATEMENT keeps fund 100 and unit 01 joined as 10001, while BANKTRANS below has them in
    // two columns. A query must use the form that belongs to its table.
    EXPECT_TRUE(stored[0].startsWith(
        "10001|001|2024|3|03/01/2024\tBB\t\t12000\t0\r\n03/06/2024\tCHK\t1001\t500\t0\r\n"));
    EXPECT_TRUE(stored[0].contains("12.5"));
    EXPECT_EQ(
        rows("SELECT LINENUM FROM BANKTRANS WHERE FUNDCODE = '100' AND ECONUNIT = '01' AND ACCTNUM = '001'"
             " AND YY = 2024 AND MM = 3 ORDER BY LINENUM"),
        (QStringList{"1", "2", "3", "4", "5"}));

    QTest::mouseClick(w->ToolButton2, Qt::LeftButton);
    // Year and month are still selected on the list page, so row 0 reopens March of account 001
    // from the stored data.
    doubleClick(w->DBGrid4, 0);
    EXPECT_EQ(w->edtBankBeginning->value(), Currency::fromPesos(12000));
    EXPECT_EQ(bankColumn("CheckNum"), (QStringList{"1001", "1002", "", "", ""}));
    EXPECT_EQ(w->lblBankEnding->text(), "13,262.50");
    // Opening a stored statement runs the matching that a paste leaves out. Both checks and the
    // deposit find a book line; the service charge and the interest do not.
    EXPECT_EQ(bankColumn("Matched"), (QStringList{"Y", "Y", "Y", "", ""}));
    // In this window a line without a check number counts as stray, even the matched deposit. The
    // record page treats such lines as not stray.
    EXPECT_EQ(bankColumn("Stray"), (QStringList{"", "", "Y", "Y", "Y"}));
    EXPECT_EQ(bookColumn("Reconciled"), (QStringList{"Y", "Y", "Y", ""}));
    // TNum holds the number of the matching bank line, counted from 1; the unmatched check 1003
    // has none.
    EXPECT_EQ(bookColumn("TNum"), (QStringList{"1", "2", "3", ""}));
    EXPECT_EQ(textColor(w->DBGrid5, 0), QColor(Qt::blue));
    EXPECT_EQ(textColor(w->DBGrid5, 2), QColor(Qt::blue)); // matched wins over stray
    EXPECT_EQ(textColor(w->DBGrid5, 3), QColor(Qt::red));
    EXPECT_EQ(textColor(w->DBGrid6, 1), QColor(Qt::blue));
    // An invalid colour means the model gives none, so the grid's default applies.
    EXPECT_FALSE(textColor(w->DBGrid6, 3).isValid());
    EXPECT_EQ(cell(w->DBGrid5, 3, "Credit").trimmed(), ""); // zero shows as a blank
}

TEST_F(BankStatementTest, PastedDatesMustLieInTheOpenedMonth) {
    open();
    openMonth("GENERAL FUND PROPER", "001", 2024, 3);
    // The last day of the month is accepted, which leaves one line for the refused paste to
    // preserve.
    paste("03/31/2024\tINT\t\t\t1");
    EXPECT_EQ(w->T.recordCount(), 1);
    paste("03/30/2024\tCHK\t1\t5\t\n04/01/2024\tCHK\t2\t5\t");
    EXPECT_EQ(prompts.texts(), QStringList{"Line 2: Date is not within the month."});
    // The March 30 line was good but is not added either.
    EXPECT_EQ(w->T.recordCount(), 1);
}

TEST_F(BankStatementTest, TypingALineCompletesTheDayAndMovesOn) {
    open();
    openMonth("GENERAL FUND PROPER", "001", 2024, 3);
    paste("03/02/2024\tdep\t\t\t100");
    // A pasted code keeps its case; the typed "sc" further down is turned into capitals.
    EXPECT_EQ(bankColumn("TranCode"), QStringList{"dep"});
    // The box starts ticked over a selecting grid; each click sets the mode of its new state.
    QTest::mouseClick(w->CheckBox2, Qt::LeftButton);
    ASSERT_FALSE(w->CheckBox2->isChecked());
    QTest::mouseClick(w->CheckBox2, Qt::LeftButton);
    ASSERT_TRUE(w->CheckBox2->isChecked());
    // Grid columns are found by title, records by field name, and the two differ: the title Code
    // belongs to the field TranCode.
    const int date = ui::columnNamed(w->DBGrid5->model(), "Date");
    const int code = ui::columnNamed(w->DBGrid5->model(), "Code");
    const int credit = ui::columnNamed(w->DBGrid5->model(), "Credit");
    typeCell(w->DBGrid5, 0, credit, "250");
    ASSERT_EQ(w->T.recordCount(), 2); // Enter in the last line's credit adds a line
    EXPECT_EQ(w->DBGrid5->currentIndex().row(), 1);
    EXPECT_EQ(w->DBGrid5->currentIndex().column(), date);
    // A bare day is completed with the opened month and year, 15 becoming 03/15/2024, and the
    // cursor goes on to the code.
    typeCell(w->DBGrid5, 1, date, "15");
    EXPECT_EQ(w->T.record(1).asString("Date"), "03/15/2024");
    EXPECT_EQ(w->DBGrid5->currentIndex().column(), code);
    typeCell(w->DBGrid5, 1, code, "sc");
    EXPECT_EQ(w->T.record(1).asString("TranCode"), "SC");
    typeCell(w->DBGrid5, 1, date, "04/01/2024");
    EXPECT_EQ(prompts.texts(), QStringList{"Date is not within the month."});
    // The edited first line supplies the 250, over a beginning of zero; the added line has no
    // amount yet.
    EXPECT_EQ(w->lblBankEnding->text(), "250.00");
    EXPECT_TRUE(w->hasUnsavedLines());
}

TEST_F(BankStatementTest, NoFundChosenOpensNothing) {
    open();
    w->cbFund->setCurrentIndex(-1);
    // Qt sends activated for a user's choice, not for setCurrentIndex, so the test sends it
    // itself.
    emit w->cbFund->activated(-1);
    EXPECT_EQ(w->B.recordCount(), 0);
    // Called directly because the account list is empty and has no row to double-click.
    w->DBGrid4DblClick();
    EXPECT_EQ(prompts.texts(), QStringList{"Choose a fund."});
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsGrid);
}

TEST_F(BankStatementTest, OpeningAnotherMonthAsksBeforeUnsavedLinesAreDropped) {
    open();
    openMonth("GENERAL FUND PROPER", "001", 2024, 3);
    paste(marchPaste());
    ASSERT_TRUE(w->hasUnsavedLines());
    // Going back to the list page keeps the unsaved lines; the question comes when another month
    // is opened.
    QTest::mouseClick(w->ToolButton2, Qt::LeftButton);
    // The answer has to be set first, since the question is asked while the double-click is being
    // handled.
    prompts.answerConfirm(false);
    doubleClick(w->DBGrid4, 1);
    EXPECT_EQ(prompts.texts(), QStringList{ui::DiscardChangesQuestion()});
    // After a "no" the lines and the account shown are still those of the month that was open.
    EXPECT_EQ(w->T.recordCount(), 5);
    EXPECT_EQ(w->lblBankName->text(), "LBP CURRENT 001");
    prompts.answerConfirm(true);
    doubleClick(w->DBGrid4, 1);
    EXPECT_EQ(w->T.recordCount(), 0);
    EXPECT_EQ(w->lblBankName->text(), "LBP SAVINGS 002");
    // Agreeing to discard must drop the lines without storing them.
    EXPECT_TRUE(rows("SELECT * FROM BANKSTATEMENT").isEmpty());
}

TEST_F(BankStatementTest, ASaveThatFailsShowsOneErrorAndStoresNothing) {
    exec("CREATE EXCEPTION BANKTRANS_REFUSED 'The third line is refused.'");
    exec("CREATE TRIGGER BANKTRANS_THIRD FOR BANKTRANS BEFORE INSERT AS BEGIN"
         " IF (NEW.LINENUM = 3) THEN EXCEPTION BANKTRANS_REFUSED; END");
    open();
    openMarchAndSave();
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts()[0].contains("The third line is refused."))
        << prompts.texts()[0].toStdString();
    EXPECT_TRUE(rows("SELECT * FROM BANKSTATEMENT").isEmpty());
    EXPECT_TRUE(rows("SELECT * FROM BANKTRANS").isEmpty());
    // The lines stay on screen and still count as unsaved, so the user can try again.
    EXPECT_TRUE(w->hasUnsavedLines());
    EXPECT_EQ(w->T.recordCount(), 5);
}

TEST_F(BankStatementTest, ManualMatchMarksTheSelectedLines) {
    open();
    openMarchAndSave();
    QTest::mouseClick(w->ToolButton2, Qt::LeftButton);
    // Reopening runs the automatic matching, which takes the first three lines and leaves the
    // fourth free for the user.
    doubleClick(w->DBGrid4, 0);
    // The service charge against the check 1003: a user's own match.
    ui::selectRow(w->DBGrid6, 3);
    ui::selectRow(w->DBGrid5, 3);
    // Called directly to bring the totals up to date with the selection made by the helper.
    w->SumSelectedBankLines();
    EXPECT_EQ(w->lblBankSelectedDebit->text(), "50.00");
    QTest::mouseClick(w->Button12, Qt::LeftButton);
    // The amounts need not agree for a manual match: the bank line is 50 and check 1003 is 750.
    EXPECT_EQ(w->T.record(3).asString("Matched"), "Y");
    EXPECT_EQ(w->T.record(3).asString("JevNum"), "100-2024-03-0003");
    EXPECT_EQ(w->J.record(3).asString("Reconciled"), "Y");
    EXPECT_EQ(w->J.record(3).asInt("TNum"), 4);
}

TEST_F(BankStatementTest, DoubleClickOnABookLineOpensItsVoucherButNotOnACarriedCheck) {
    open();
    openMonth("GENERAL FUND PROPER", "001", 2024, 3);
    doubleClick(w->DBGrid6, 0); // the carried 1001
    // The voucher window is created when first needed, so it may not exist at all at this point.
    EXPECT_TRUE(frmJEV == nullptr || !frmJEV->isVisible());
    doubleClick(w->DBGrid6, 1);
    ASSERT_NE(frmJEV, nullptr);
    EXPECT_TRUE(frmJEV->isVisible());
    EXPECT_EQ(frmJEV->sJEVNum->text(), "100-2024-03-0001");
}

TEST_F(BankStatementTest, ImportStoresTheChecksOfTheChosenAccountAndMonth) {
    open();
    chooseFund("GENERAL FUND PROPER");
    w->ListBox11->selectYear(2024);
    // The month list counts from 0, so index 1 is February.
    w->ListBox12->selectIndex(1);
    ui::selectRow(w->DBGrid4, 0);

    // The second line is valid, yet the bad date in the first stops the import before any
    // confirmation is asked. Unlike the statement paste, this one takes amounts with a thousands
    // separator.
    QApplication::clipboard()->setText("ACME\t1001\tnext week\t1,500.00\nBETA\t1002\t02/11/2024\t1");
    QTest::mouseClick(w->Button11, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), QStringList{"Line 1: 'next week' is not a valid date."});

    QApplication::clipboard()->setText("ACME\t1001\t02/10/2024\t1,500.00");
    prompts.answerConfirm(true);
    QTest::mouseClick(w->Button11, Qt::LeftButton);
    // One text is the earlier error and the other is the confirmation, which names the target of
    // the import.
    ASSERT_EQ(prompts.texts().size(), 2);
    EXPECT_TRUE(prompts.texts()[1].contains("fund 100, unit 01, account 001 for February 2024"))
        << prompts.texts()[1].toStdString();
    // Exactly one row: nothing was stored by the refused import.
    EXPECT_EQ(rows("SELECT FUNDCODE, ECONUNIT, SUBACCTCODE, YYYY, MM, CHECKNUM, CHECKDATE, AMOUNT"
                   " FROM OUTSTANDINGCHECKS ORDER BY YYYY, MM"),
              QStringList{"100|01|001|2024|2|1001|2024-02-10|1500.00"});
}

class BankStatementScreenshot : public BankStatementTest {
protected:
    void SetUp() override {
        // Stands before the base SetUp so that the decision to skip is made before the bank book
        // is built.
        VANTOR_SKIP_WITHOUT_SCREENSHOTS();
        BankStatementTest::SetUp();
    }
};

TEST_F(BankStatementScreenshot, ListAndStatementPages) {
    open();
    chooseFund("GENERAL FUND PROPER");
    w->ListBox11->selectYear(2024);
    w->ListBox12->selectIndex(2);
    saveScreenshot(*w, "bank-reconciliation-list");
    openMarchAndSave();
    // Leaves and reopens the month so that the picture shows matched and stray lines in colour;
    // right after a paste nothing is matched.
    QTest::mouseClick(w->ToolButton2, Qt::LeftButton);
    doubleClick(w->DBGrid4, 0);
    ui::selectRow(w->DBGrid6, 3);
    saveScreenshot(*w, "bank-reconciliation-statement");
}

} // namespace vantor::test
