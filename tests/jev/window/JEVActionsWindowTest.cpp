// The voucher window's actions driven through its buttons: Save, Retrieve (by button, by Enter and by
// another window's drill-down), Delete, Approve and Next, the number aids and the invoice and PO lists.
#include "admin/window/EditPassword.h"
#include "core/ColumnWidths.h"
#include "core/SharedState.h"
#include "core/window/Lookup.h"
#include "jev/JEVFunds.h"
#include "jev/window/Invoices.h"
#include "jev/window/JEV.h"
#include "jev/window/JEVSaveAction.h"
#include "jev/window/POs.h"
#include "platform/data/TableModel.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/GridHelpers.h"
#include "tests/jev/window/JEVSaveFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace vantor;
using test::centavosOfPesos;
using test::enterCell;

namespace {

// The exact text the prompts record for an unknown number. Both the Retrieve button and the
// drill-down are compared with it, so a rewording of the message is followed here once.
const QString kNotOnFile = QStringLiteral("The JEV number you entered is not on file.");

// Adds the window's side to the save fixture: the database, the recorded prompts and the voucher
// builders come from JEVSaveTest, the helpers here drive the buttons and read back what the window
// shows.
class JEVActionsWindowTest : public test::JEVSaveTest {
protected:
    // The base set-up comes first. The program's ini lies outside the test database, so a unit
    // remembered by an earlier test could carry over; writing 0 gives each test the same starting
    // point.
    void SetUp() override {
        JEVSaveTest::SetUp();
        ini::IniFile::program().writeInteger(QStringLiteral("SAVE"), QStringLiteral("JEVEconUnit"), 0);
    }

    // ShowJEV leaves the window in the global frmJEV, and waiting for its exposure lets later key
    // events reach a window that is on screen. The check is an EXPECT because GoogleTest's ASSERT
    // macros need a function returning void.
    TfrmJEV& open() {
        ShowJEV();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frmJEV));
        return *frmJEV;
    }

    // "Add" with a journal type chosen on the browse page: a new voucher dated 03/15/2024 on the record page,
    // with a first line to type into (as entering the grid gives it).
    TfrmJEV& addOnWindow(int journalChoice) {
        // The journal type has to be picked before Add, because the choice sits on the browse page
        // that Add leaves. Tmp.first() then puts the cursor on the appended line, so the first
        // keyLine call types there and not past it. The window must be on its browse page when
        // this is called again within a test.
        TfrmJEV& w = open();
        w.RadioGroup1Items->button(journalChoice)->click();
        w.ToolButton4->click();
        w.dpJEVDate->setDate(QDate(2024, 3, 15));
        w.Memo1->setPlainText(QStringLiteral("Collection of real property tax"));
        w.Voucher.AppendLine({}, {}, {}, {});
        w.Tmp.first();
        return w;
    }

    // A line keyed with Enter: its code, then its debit and its credit (empty: Enter alone).
    void keyLine(TfrmJEV& w, const QString& code, const QString& debit, const QString& credit) {
        // The order code, debit, credit matters: Enter in the last credit cell moves on and opens
        // a new empty line, so the next call starts there. Two calls therefore leave three
        // records, the third one blank.
        enterCell(w, ColAcctCode, code);
        enterCell(w, ColDebit, debit);
        enterCell(w, ColCredit, credit);
    }

    // A two-line voucher saved as another workstation would have, in a fund, optionally waiting for approval.
    void savedVoucher(const QString& number, const QString& fund = QStringLiteral("100"),
                      const QString& type = kJournalCOL, bool pending = false) {
        // Stores through SaveJEV directly, without a window, so the test's own window meets the
        // voucher as data already on file. An ASSERT that fails here ends this helper only; the
        // calling test goes on.
        JEVRecord v;
        startVoucher(v, type);
        v.Header.JEVNum = number;
        v.Header.Side = QStringLiteral("C");
        line(v, QStringLiteral("10101010"), centavosOfPesos(500), 0);
        line(v, QStringLiteral("40101010"), 0, centavosOfPesos(500));
        JEVActionContext c = context(fund);
        // With the control mode on, SaveJEV puts the voucher into TMPJEVH, where it waits, and not
        // into JEVH.
        if (pending) c.ControlMode = QStringLiteral("Y");
        ASSERT_EQ(SaveJEV(db(), v, c).Result, JEVSaveResult::Saved)
            << prompts.texts().join(" | ").toStdString();
    }

    // isHidden() looks at the widget's own flag. isVisible() would also be false for a button on a
    // page of the stack that is not the current one, whatever the window had set for the button
    // itself.
    static bool shown(const QWidget* w) { return !w->isHidden(); }
    // A tool bar's button is shown and hidden through its action.
    static bool shown(TfrmJEV& w, QToolButton* button) {
        // A button that is not on ToolBar1 also ends in false, so a check for a hidden button
        // means something only beside one that finds the same button shown.
        for (QAction* a : w.ToolBar1->actions())
            if (w.ToolBar1->widgetForAction(a) == button) return a->isVisible();
        return false;
    }
    // The boxes of a number with a list behind it have the information background.
    static bool listed(const QWidget* box) {
        // This can tell a marked box from a plain one only while the style gives the two palette
        // roles different colours.
        return box->palette().color(QPalette::Base) == box->palette().color(QPalette::ToolTipBase);
    }
    // Reads through the model, so the tests see the text the grid displays. Trimming removes the
    // blanks that fixed-width CHAR columns are padded with.
    QString cell(TfrmJEV& w, int row, int column) {
        return w.TmpModel->data(w.TmpModel->index(row, column)).toString().trimmed();
    }
};

} // namespace

// ---- Save
// ---------------------------------------------------------------------------------------------------

TEST_F(JEVActionsWindowTest, SaveWithABlankNumberStoresTheGeneratedNumberAndShowsTheBrowsePage) {
    // The generator stands at 16, so the next number taken from it is 17, written with five digits
    // as 00017 after the fund, year and month: 100-2024-03-00017.
    setSequence(16);
    TfrmJEV& w = addOnWindow(1); // CASH RECEIPTS
    keyLine(w, QStringLiteral("10101010"), QStringLiteral("1500"), {});
    keyLine(w, QStringLiteral("40101010"), {}, QStringLiteral("1500"));
    ASSERT_EQ(w.Tmp.recordCount(), 3); // the credit opened an empty third line, dropped by the save
    EXPECT_TRUE(w.edtJEVNum->text().isEmpty());

    // The number box is still blank here, which is what makes the save generate a number. The
    // saved number then appears in the search box of the browse page, ready to be retrieved.
    w.ToolButton3->click();
    EXPECT_TRUE(prompts.shown().empty()) << prompts.texts().join(" | ").toStdString();
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsGrid);
    EXPECT_EQ(w.sJEVNum->text(), QStringLiteral("100-2024-03-00017"));
    EXPECT_TRUE(shown(w.Label8)); // "SAVED"
    EXPECT_FALSE(w.ToolButton3->isEnabled());
    const QString number = QStringLiteral("100-2024-03-00017");
    // TRIM is needed because CHAR columns come back padded with blanks; without it the joined text
    // would not equal the expected one.
    EXPECT_EQ(scalar(QStringLiteral("SELECT TRIM(JEVTYPE) || '|' || TRIM(FUNDCODE) || '|' || PARTICULARS"
                                    " FROM JEVH WHERE JEVNUM = ?"),
                     {number}),
              QStringLiteral("COL|100|Collection of real property tax"));
    // Two rows, although the grid held three records: the blank third line never reaches the
    // table.
    EXPECT_EQ(count(QStringLiteral("JEVD"), number), 2);
    EXPECT_EQ(count(QStringLiteral("TMPJEVH"), number), 0);
    // GEN_ID with a step of 0 reads the generator without advancing it, so the check itself uses
    // up no number. 17 means that exactly one number was taken.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GEN_ID(JEVNUM_GENR, 0) FROM RDB$DATABASE")),
              QStringLiteral("17"));
}

TEST_F(JEVActionsWindowTest, ARefusedSaveStaysOnTheRecordPageWithTheFocusOnTheLinesAndItsNumber) {
    setSequence(16);
    TfrmJEV& w = addOnWindow(1);
    keyLine(w, QStringLiteral("10101010"), QStringLiteral("1500"), {});
    // One centavo short of the debit, 149999 against 150000 centavos, so the smallest possible
    // difference must already be refused.
    keyLine(w, QStringLiteral("40101010"), {}, QStringLiteral("1499.99"));

    w.ToolButton3->click();
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Debit not equal to Credit.")});
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsRecord);
    // Asks the window for its focus widget, which it remembers even when the desktop has not made
    // it the active window; hasFocus() would depend on that activation.
    EXPECT_EQ(w.focusWidget(), w.DBGrid2);
    EXPECT_EQ(count(QStringLiteral("JEVH"), QStringLiteral("100-2024-03-00017")), 0);
    // The number box stays as the user left it, and no number was taken.
    EXPECT_TRUE(w.edtJEVNum->text().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT GEN_ID(JEVNUM_GENR, 0) FROM RDB$DATABASE")),
              QStringLiteral("16"));

    prompts.clearShown();
    // The refused save has already dropped the blank third line, so the last record is the credit
    // line, and retyping 1500 there balances the voucher.
    w.Tmp.last();
    enterCell(w, ColCredit, QStringLiteral("1500"));
    // Qt matches shortcuts against the active window, so F12 would be lost if the window were not
    // activated and waited for first.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_F12); // the record page's Save
    EXPECT_TRUE(prompts.shown().empty()) << prompts.texts().join(" | ").toStdString();
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsGrid);
    EXPECT_EQ(count(QStringLiteral("JEVH"), QStringLiteral("100-2024-03-00017")), 1);
    // 17 and not 18: the refused attempt took no number, so the second attempt gets the one the
    // first would have had.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GEN_ID(JEVNUM_GENR, 0) FROM RDB$DATABASE")),
              QStringLiteral("17"));
}

// ---- Retrieve
// -----------------------------------------------------------------------------------------------

TEST_F(JEVActionsWindowTest, RetrieveShowsTheVoucherAndMakesItsFundCurrent) {
    // Each fund reads its subsidiary accounts from a table named CHARTSUB plus the fund code. This
    // test makes fund 30001 current, so its table is created before the voucher is saved and
    // retrieved.
    exec(QStringLiteral(
        "CREATE TABLE CHARTSUB30001 (ACCTCODE CHAR(20) NOT NULL, SUBACCTCODE CHAR(10) NOT NULL,"
        " ACCTNAME CHAR(50), CONTROL CHAR(1), PRIMARY KEY (ACCTCODE, SUBACCTCODE))"));
    // Code 01 is the tail of fund code 30001. The name stored with it is what the fund label has
    // to show after the retrieve.
    exec(QStringLiteral("INSERT INTO TRUSTFUNDLIST (CODE, NAME) VALUES ('01', 'BAYANIHAN TRUST')"));
    savedVoucher(QStringLiteral("TF-2024-001"), QStringLiteral("30001"), kJournalOTH);
    TfrmJEV& w = open();
    EXPECT_EQ(w.Label7->text(), QStringLiteral("GENERAL FUND"));

    // The failed search comes first, while the general fund is current, to show that an unknown
    // number changes neither the page nor the current fund.
    QTest::keyClicks(w.sJEVNum, QStringLiteral("nope"));
    w.SpeedButton3->click();
    EXPECT_EQ(prompts.texts(), QStringList{kNotOnFile});
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsGrid);
    EXPECT_EQ(CurrentFundCode, QStringLiteral("100"));

    prompts.clearShown();
    // keyClicks adds to the text already in the box, so without this the search would run for the
    // old text and the new number joined together.
    w.sJEVNum->clear();
    QTest::keyClicks(w.sJEVNum, QStringLiteral("tf-2024-001")); // typed in upper case
    w.SpeedButton3->click();
    EXPECT_TRUE(prompts.shown().empty()) << prompts.texts().join(" | ").toStdString();
    ASSERT_EQ(w.PageControl1->currentWidget(), w.tsRecord);
    EXPECT_EQ(w.edtJEVNum->text(), QStringLiteral("TF-2024-001"));
    // The journal type saved as kJournalOTH has to come back as the general journal's check box
    // together with its own page of fields.
    EXPECT_TRUE(w.cbOthers->isChecked());
    EXPECT_EQ(w.PageControl2->currentWidget(), w.tsGen);
    ASSERT_EQ(w.TmpModel->rowCount(), 2);
    EXPECT_EQ(cell(w, 0, ColAcctCode), QStringLiteral("10101010"));
    EXPECT_EQ(cell(w, 1, ColAcctCode), QStringLiteral("40101010"));
    EXPECT_EQ(w.DBText1->text(), QStringLiteral("500.00"));
    EXPECT_EQ(w.DBText2->text(), QStringLiteral("500.00"));

    // The fund code, the subsidiary table and the label have to change together. If one stayed at
    // fund 100, the lines would be looked up or labelled under the wrong fund.
    EXPECT_EQ(CurrentFundCode, QStringLiteral("30001"));
    EXPECT_EQ(SubsidiaryTable, QStringLiteral("CHARTSUB30001"));
    EXPECT_EQ(w.Label7->text(), QStringLiteral("TRUST FUND - BAYANIHAN TRUST"));
    EXPECT_TRUE(shown(w.Panel2)); // a trust fund's general-journal voucher has a side
    // savedVoucher stored side C, so this button shows that the side is read back and not just set
    // to a default.
    EXPECT_TRUE(w.rbCSide->isChecked());
    // The button that proposes a number belongs to new vouchers; this one already has its number.
    EXPECT_FALSE(shown(w.SpeedButton17));
    EXPECT_FALSE(shown(w.BitBtn5)); // no approval mode
    EXPECT_TRUE(w.ToolButton3->isEnabled());
    EXPECT_TRUE(w.ToolButton5->isEnabled());
    EXPECT_EQ(w.Voucher.JEVEditMode, QStringLiteral("UPDATE"));
}

TEST_F(JEVActionsWindowTest, EnterInTheSearchBoxRetrievesAnApprovedNumberOrListsTheFundsMatchingOnes) {
    // Four numbers share the prefix 100-A, but only the first two are both approved and in fund
    // 100. The other two each break one condition, so a list that forgot either condition would
    // show an extra row.
    savedVoucher(QStringLiteral("100-A-1"));
    savedVoucher(QStringLiteral("100-A-2"));
    savedVoucher(QStringLiteral("100-A-3"), QStringLiteral("100"), kJournalCOL, true); // pending
    savedVoucher(QStringLiteral("100-A-4"), QStringLiteral("200"));                    // another fund
    TfrmJEV& w = open();

    QTest::keyClicks(w.sJEVNum, QStringLiteral("100-a-2"));
    QTest::keyClick(w.sJEVNum, Qt::Key_Return);
    ASSERT_EQ(w.PageControl1->currentWidget(), w.tsRecord);
    EXPECT_EQ(w.edtJEVNum->text(), QStringLiteral("100-A-2"));
    // Back to the browse page, because the second search has to start from there to prove that it
    // opens the record page again.
    w.ToolButton2->click();

    // Not an approved number: the approved numbers of the fund that begin with the text, highest first.
    w.sJEVNum->setText(QStringLiteral("100-A"));
    // The answer is queued before the key press, since the modal list opens while that key is
    // being handled and the test gets no turn until it closes.
    prompts.answerModal([](QDialog& d) {
        auto& lookup = static_cast<TfrmLookup&>(d);
        QStringList numbers;
        for (int r = 0; r < lookup.rows().recordCount(); ++r)
            numbers << lookup.rows().record(r).asString(QStringLiteral("JEVNUM")).trimmed();
        EXPECT_EQ(numbers, (QStringList{QStringLiteral("100-A-2"), QStringLiteral("100-A-1")}));
        // Rows count from 0, so row 1 is 100-A-1. Picking the second row shows that the chosen
        // number is retrieved and not simply the top one.
        ui::selectRow(lookup.DBGrid1, 1);
        lookup.BitBtn1->click();
        return QDialog::Accepted;
    });
    QTest::keyClick(w.sJEVNum, Qt::Key_Return);
    EXPECT_EQ(w.sJEVNum->text(), QStringLiteral("100-A-1"));
    ASSERT_EQ(w.PageControl1->currentWidget(), w.tsRecord);
    EXPECT_EQ(w.edtJEVNum->text(), QStringLiteral("100-A-1"));
    EXPECT_EQ(prompts.shown().size(), 1u); // the list only; no "not on file"
}

TEST_F(JEVActionsWindowTest, DrillDownOpensTheVoucherAndReturnsToTheCallingWindow) {
    savedVoucher(QStringLiteral("100-A-1"));
    // Starts from a different fund on purpose: the drill-down has to switch to fund 100, the
    // voucher's own, or the later fund checks fail.
    MakeFundCurrent(kSpecialEducationFund);
    ASSERT_EQ(frmJEV, nullptr);
    // The callback holds a reference to this counter, so it has to live in the test body until the
    // return button has been clicked.
    int returned = 0;

    // The blanks around the number are deliberate; the search box must show it trimmed. No window
    // exists yet, so the call also has to create one.
    DrillDownJEV(QStringLiteral("  100-A-1 "), DrillDownReturn::Ledgers, [&returned] { ++returned; });
    ASSERT_NE(frmJEV, nullptr);
    TfrmJEV& w = *frmJEV;
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.isModal());
    EXPECT_TRUE(prompts.shown().empty()) << prompts.texts().join(" | ").toStdString();
    EXPECT_EQ(w.sJEVNum->text(), QStringLiteral("100-A-1"));
    ASSERT_EQ(w.PageControl1->currentWidget(), w.tsRecord);
    EXPECT_EQ(w.edtJEVNum->text(), QStringLiteral("100-A-1"));
    EXPECT_EQ(w.Voucher.JEVEditMode, QStringLiteral("UPDATE"));
    EXPECT_EQ(CurrentFundCode, QStringLiteral("100"));
    EXPECT_EQ(SubsidiaryTable, QStringLiteral("CHARTSUB100"));
    EXPECT_EQ(w.cbEconUnit->currentText(), QStringLiteral("PROPER"));
    // The return target decides which of two tool buttons appears: ToolButton8 for Ledgers,
    // ToolButton7 for Report. The other one stays hidden.
    EXPECT_TRUE(shown(w, w.ToolButton8));
    EXPECT_EQ(w.ToolButton8->text(), QStringLiteral("Return to Ledgers"));
    EXPECT_FALSE(shown(w, w.ToolButton7));

    // Returning runs the callback once and hides the window without destroying it, which is why w
    // can still be used below.
    w.ToolButton8->click();
    EXPECT_EQ(returned, 1);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(shown(w, w.ToolButton8));

    // A number on file nowhere: the message, the browse page, and the way back all the same.
    DrillDownJEV(QStringLiteral("NOPE-1"), DrillDownReturn::Report);
    EXPECT_EQ(prompts.texts(), QStringList{kNotOnFile});
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsGrid);
    EXPECT_TRUE(shown(w, w.ToolButton7));
    EXPECT_FALSE(shown(w, w.ToolButton8));
    w.ToolButton7->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(shown(w, w.ToolButton7));
    // The second drill-down passed no callback, so the count stays at 1. A callback kept from the
    // first call would have made it 2.
    EXPECT_EQ(returned, 1);
}

// ---- Delete
// -------------------------------------------------------------------------------------------------

TEST_F(JEVActionsWindowTest, DeleteOfARetrievedVoucherAsksTheAccountantsPasswordAndRemovesIt) {
    JEVRecord v;
    fullVoucher(v, kJournalCKD, QStringLiteral("DEL-1"));
    saveNew(v);
    TfrmJEV& w = open();
    w.ToolButton4->click();
    EXPECT_FALSE(w.ToolButton5->isEnabled()); // a new voucher has nothing to delete
    // Leaves the unsaved new voucher, so that the retrieve below begins on the browse page.
    w.ToolButton2->click();

    w.sJEVNum->setText(QStringLiteral("DEL-1"));
    w.SpeedButton3->click();
    ASSERT_EQ(w.PageControl1->currentWidget(), w.tsRecord);
    ASSERT_TRUE(w.ToolButton5->isEnabled());

    // Answering no must stop everything: the voucher stays on screen and on file.
    prompts.answerConfirm(false);
    w.ToolButton5->click();
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsRecord);
    EXPECT_FALSE(stored(QStringLiteral("DEL-1")).isEmpty());

    prompts.clearShown();
    prompts.answerConfirm(true);
    // The password dialog is accepted without typing anything. The handler checks the label to see
    // that it is the accountant's password that is asked for.
    prompts.answerModal([](QDialog& d) {
        EXPECT_EQ(static_cast<admin::TdlgEditPassword&>(d).Label1->text(),
                  QStringLiteral("Accountant's Password"));
        return QDialog::Accepted;
    });
    w.ToolButton5->click();
    // The size is asserted because the next lines index the list. The order counts too: first the
    // question, then the password. A modal dialog is recorded under its object name, a question
    // under its text.
    ASSERT_EQ(prompts.shown().size(), 2u);
    EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("Are you sure you want to delete this record?"));
    EXPECT_EQ(prompts.shown()[1].text, QStringLiteral("dlgEditPassword"));
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsGrid);
    EXPECT_TRUE(stored(QStringLiteral("DEL-1")).isEmpty());
}

// ---- Approval
// -----------------------------------------------------------------------------------------------

TEST_F(JEVActionsWindowTest, InControlModeTheAccountantApprovesPendingVouchersOneAfterTheOther) {
    // Both settings are on file before the window opens, since the Pending Approval button is
    // expected as soon as it is shown.
    exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('CONTROLMODE', 'Y')"));
    exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('ACCTUSERID', 'SYSDBA')"));
    savedVoucher(QStringLiteral("P-1"), QStringLiteral("100"), kJournalCOL, true);
    savedVoucher(QStringLiteral("P-2"), QStringLiteral("100"), kJournalCOL, true);
    TfrmJEV& w = open();
    ASSERT_TRUE(shown(w.Button1)); // "Pending Approval"
    QStringList lists;
    // The picker stands in for the lookup dialog. It keeps the SQL it was handed, so the test can
    // see which table is listed, and answers P-2 as if the user had chosen that row.
    w.setLookupPicker([&lists](QWidget*, const LookupRequest& r) -> std::optional<LookupRow> {
        lists << r.Sql;
        return LookupRow{{QStringLiteral("JEVNUM"), QStringLiteral("P-2")}};
    });

    w.Button1->click();
    ASSERT_EQ(lists.size(), 1);
    EXPECT_TRUE(lists[0].contains(QStringLiteral("TMPJEVH")));
    // The list is kept highest first, so the chosen P-2 is at its head and P-1 is the one that
    // follows it.
    EXPECT_EQ(w.lbPending, (QStringList{QStringLiteral("P-2"), QStringLiteral("P-1")}));
    ASSERT_EQ(w.PageControl1->currentWidget(), w.tsRecord);
    EXPECT_EQ(w.edtJEVNum->text(), QStringLiteral("P-2"));
    EXPECT_EQ(w.JEVStatus, QStringLiteral("PENDING"));
    EXPECT_TRUE(shown(w.BitBtn5));
    // Approve is available at once, while Next stays disabled until "Go to Next JEV" is ticked.
    EXPECT_TRUE(w.BitBtn5->isEnabled());
    EXPECT_TRUE(shown(w.BitBtn6));
    EXPECT_FALSE(w.BitBtn6->isEnabled());

    // Approve with "Go to Next JEV": P-2 moves to JEVH, and the next pending voucher is shown.
    w.CheckBox3->click();
    EXPECT_TRUE(w.BitBtn6->isEnabled());
    w.BitBtn5->click();
    EXPECT_EQ(count(QStringLiteral("TMPJEVH"), QStringLiteral("P-2")), 0);
    // The approver is stored with the approved header; a voucher moved without it would not show
    // who approved it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT APPROVER FROM JEVH WHERE JEVNUM = 'P-2'")),
              QStringLiteral("SYSDBA"));
    ASSERT_EQ(w.PageControl1->currentWidget(), w.tsRecord);
    EXPECT_EQ(w.edtJEVNum->text(), QStringLiteral("P-1"));
    EXPECT_EQ(w.JEVStatus, QStringLiteral("PENDING"));

    // Without it: the browse page with "SAVED".
    w.CheckBox3->click();
    // The box is now unticked and P-1 is still on screen, so this approval ends on the browse page
    // without looking for another pending voucher.
    w.BitBtn5->click();
    EXPECT_EQ(count(QStringLiteral("TMPJEVH"), QStringLiteral("P-1")), 0);
    EXPECT_EQ(count(QStringLiteral("JEVH"), QStringLiteral("P-1")), 1);
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsGrid);
    EXPECT_TRUE(shown(w.Label8));
    EXPECT_TRUE(prompts.shown().empty()) << prompts.texts().join(" | ").toStdString();
}

// ---- Number aids and lists
// ----------------------------------------------------------------------------------

TEST_F(JEVActionsWindowTest, PreviewAndCtrlNProposeNumbersWithoutTakingOne) {
    setSequence(16);
    // A voucher numbered 20 is on file while the generator stands at 16, so the two aids have to
    // give different answers: the button 17 from the generator, Ctrl+N 21 from the highest number
    // on file.
    addVoucher(QStringLiteral("100-2024-03-00020"), QDate(2024, 3, 1), kJournalCOL, QStringLiteral("100"));
    TfrmJEV& w = addOnWindow(1);
    ASSERT_TRUE(shown(w.SpeedButton17));
    w.SpeedButton17->click();
    EXPECT_EQ(w.edtJEVNum->text(), QStringLiteral("100-2024-03-00017"));
    QTest::keyClick(w.edtJEVNum, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(w.edtJEVNum->text(), QStringLiteral("100-2024-03-21"));
    // The cursor stands behind the proposed text, so the user can go on typing or correct its end.
    EXPECT_EQ(w.edtJEVNum->cursorPosition(), w.edtJEVNum->text().size());
    // Still 16: neither proposal advanced the generator, so a voucher given up now leaves no gap.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GEN_ID(JEVNUM_GENR, 0) FROM RDB$DATABASE")),
              QStringLiteral("16"));
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(JEVActionsWindowTest, ANumberProposedAndSavedIsNotGeneratedAgainAndARefusalLeavesTheBoxAsTyped) {
    setSequence(16);
    // "#" proposes 100-2024-03-00017 and the voucher is saved under it.
    TfrmJEV& w = addOnWindow(1);
    w.SpeedButton17->click();
    ASSERT_EQ(w.edtJEVNum->text(), QStringLiteral("100-2024-03-00017"));
    keyLine(w, QStringLiteral("10101010"), QStringLiteral("100"), {});
    keyLine(w, QStringLiteral("40101010"), {}, QStringLiteral("100"));
    w.ToolButton3->click();
    ASSERT_TRUE(prompts.shown().empty()) << prompts.texts().join(" | ").toStdString();
    EXPECT_EQ(count(QStringLiteral("JEVH"), QStringLiteral("100-2024-03-00017")), 1);

    // A number typed ahead of the sequence, saved: the sequence follows it.
    addOnWindow(1);
    // addOnWindow returns the same window, so w stays valid and its result can be ignored. The
    // generator stands at 17 after the first save; 19 is typed to run ahead of it.
    QTest::keyClicks(w.edtJEVNum, QStringLiteral("100-2024-03-00019"));
    keyLine(w, QStringLiteral("10101010"), QStringLiteral("100"), {});
    keyLine(w, QStringLiteral("40101010"), {}, QStringLiteral("100"));
    w.ToolButton3->click();
    ASSERT_TRUE(prompts.shown().empty()) << prompts.texts().join(" | ").toStdString();

    // The next blank number does not meet either of them.
    addOnWindow(1);
    keyLine(w, QStringLiteral("10101010"), QStringLiteral("100"), {});
    keyLine(w, QStringLiteral("40101010"), {}, QStringLiteral("100"));
    w.ToolButton3->click();
    EXPECT_TRUE(prompts.shown().empty()) << prompts.texts().join(" | ").toStdString();
    // 20 shows that saving 19 moved the generator up to 19. Had it stayed at 17, this voucher
    // would have got 18 and the one after it would have run into 19.
    EXPECT_EQ(w.sJEVNum->text(), QStringLiteral("100-2024-03-00020"));

    // A typed number on file is refused and stays in the box as typed; a second Save says the same.
    addOnWindow(1);
    QTest::keyClicks(w.edtJEVNum, QStringLiteral("100-2024-03-00019"));
    keyLine(w, QStringLiteral("10101010"), QStringLiteral("100"), {});
    keyLine(w, QStringLiteral("40101010"), {}, QStringLiteral("100"));
    // Two rounds, because the first refusal could have altered the box or the record so that the
    // second Save behaved differently.
    for (int i = 0; i < 2; ++i) {
        prompts.clearShown();
        w.ToolButton3->click();
        EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Existing approved JEV number.")});
        EXPECT_EQ(w.edtJEVNum->text(), QStringLiteral("100-2024-03-00019"));
        EXPECT_EQ(w.PageControl1->currentWidget(), w.tsRecord);
    }
    // Three vouchers are on file, 17, 19 and 20; the refused one added nothing.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM JEVH")), QStringLiteral("3"));
}

TEST_F(JEVActionsWindowTest, AVoucherWithoutLinesIsRefusedBeforeANumberIsTaken) {
    setSequence(16);
    TfrmJEV& w = addOnWindow(1); // its one line is empty and is dropped by the save
    // Both ways to save are tried, the button first and then F12, on the same voucher, so a
    // refusal must also leave it in a state that can be refused again.
    for (const bool byKey : {false, true}) {
        prompts.clearShown();
        if (byKey) {
            w.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            QTest::keyClick(&w, Qt::Key_F12);
        } else {
            w.ToolButton3->click();
        }
        EXPECT_EQ(prompts.texts(), QStringList{NoLinesMessage()});
        EXPECT_EQ(w.PageControl1->currentWidget(), w.tsRecord);
        EXPECT_TRUE(w.edtJEVNum->text().isEmpty());
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM JEVH")), QStringLiteral("0"));
    // The generator still stands at 16, so the check for lines runs before a number is taken.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GEN_ID(JEVNUM_GENR, 0) FROM RDB$DATABASE")),
              QStringLiteral("16"));
}

TEST_F(JEVActionsWindowTest, NumbersPastedIntoTheInvoiceAndPOListsTakeTheColumnsWidthAndSave) {
    TfrmJEV& w = addOnWindow(1);
    w.cbOthers->click(); // the general journal keeps both lists
    // Ties each list's button to the table and column its numbers are stored in, so one loop can
    // cover both lists.
    struct List {
        QPushButton* button;
        const char* table;
        const char* column;
    };
    const List lists[] = {{w.SpeedButton5, "INVOICE", "INVNUM"}, {w.SpeedButton6, "PO", "PONUM"}};
    for (const List& l : lists) {
        SCOPED_TRACE(l.table);
        // The limit is asked of the column itself, so the test follows a change of the schema. A
        // width of 0 would make the comparisons below empty, hence the assert.
        const int width = ColumnWidth(QString::fromLatin1(l.table), QString::fromLatin1(l.column));
        ASSERT_GT(width, 0);
        prompts.answerModal([width](QDialog& d) {
            auto* grid = d.findChild<QTableView*>(QStringLiteral("DBGrid1"));
            QTest::keyClick(grid, Qt::Key_Return); // the empty list gets a row
            grid->setCurrentIndex(grid->model()->index(0, 0));
            // The cell editor exists only while a cell is being edited, so it is opened here and
            // events are processed before it is searched for.
            grid->edit(grid->currentIndex());
            QApplication::processEvents();
            auto* editor = grid->findChild<QLineEdit*>();
            EXPECT_NE(editor, nullptr);
            if (editor) {
                // For a column 20 wide, 32 characters are pasted and 20 remain; the typed ZZ then
                // finds the box full and adds nothing. Pasting and typing are thus held to the
                // same limit.
                QApplication::clipboard()->setText(QStringLiteral("N").repeated(width + 12));
                QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
                QTest::keyClicks(editor, "ZZ");
                EXPECT_EQ(editor->text(), QStringLiteral("N").repeated(width));
                // Enter commits the editor's text to the list before the dialog's button is
                // clicked.
                QTest::keyClick(editor, Qt::Key_Return);
            }
            d.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
            return QDialog::Accepted;
        });
        l.button->click();
    }
    keyLine(w, QStringLiteral("10101010"), QStringLiteral("100"), {});
    keyLine(w, QStringLiteral("40101010"), {}, QStringLiteral("100"));
    w.ToolButton3->click();
    EXPECT_EQ(prompts.texts(), (QStringList{"dlgInvoices", "dlgPOs"})) << "the lists' dialogs only: no error";
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsGrid); // saved
    // The one voucher saved holds one row in each list.
    for (const List& l : lists)
        EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(TRIM(%1)) FROM %2")
                             .arg(QString::fromLatin1(l.column), QString::fromLatin1(l.table))),
                  QStringLiteral("N").repeated(
                      ColumnWidth(QString::fromLatin1(l.table), QString::fromLatin1(l.column))))
            << l.table;
}

TEST_F(JEVActionsWindowTest, InvoiceAndPOButtonsEditTheVouchersListsAndMarkTheirBoxes) {
    TfrmJEV& w = addOnWindow(2); // CHECK DISBURSEMENTS
    // Typed straight into the voucher's boxes before any list exists, so the dialog has to start
    // from them.
    w.Edit9->setText(QStringLiteral("INV-1"));
    w.DPicker1->setDate(QDate(2024, 3, 1));
    prompts.answerModal([](QDialog& d) {
        auto& dialog = static_cast<TdlgInvoices&>(d);
        EXPECT_EQ(dialog.list()->recordCount(), 1); // the typed invoice is the list's first
        return QDialog::Accepted;
    });
    w.sBtnInvoices->click();
    EXPECT_EQ(w.Edit9->text(), QStringLiteral("INV-1"));
    // Both boxes of the invoice are marked, the number and its date, as soon as the list holds a
    // row.
    EXPECT_TRUE(listed(w.Edit9));
    EXPECT_TRUE(listed(w.DPicker1));
    ASSERT_EQ(w.Voucher.Invoices.recordCount(), 1);
    EXPECT_EQ(w.Voucher.Invoices.asDate(QStringLiteral("InvDate")), QDate(2024, 3, 1));

    // The general journal's PO list starts from what it holds: an empty list leaves the typed box unmarked.
    w.cbOthers->click();
    w.edtPONumGEN->setText(QStringLiteral("PO-7"));
    // Cancelling must change nothing: the typed PO-7 stays, the box is not marked and no row is
    // made of it.
    prompts.answerModal(QDialog::Rejected);
    w.SpeedButton6->click();
    EXPECT_EQ(w.edtPONumGEN->text(), QStringLiteral("PO-7"));
    EXPECT_FALSE(listed(w.edtPONumGEN));
    EXPECT_TRUE(w.Voucher.PO.isEmpty());

    prompts.answerModal([](QDialog& d) {
        // The row goes straight into the dialog's own table, as if it had been typed in its grid.
        // On acceptance its first row replaces PO-7 in the box and sets the date beside it.
        data::MemTable& list = *static_cast<TdlgPOs&>(d).list();
        list.appendRecord({QStringLiteral("PO-9"), QDate(2024, 2, 20)});
        return QDialog::Accepted;
    });
    w.SpeedButton6->click();
    EXPECT_EQ(w.edtPONumGEN->text(), QStringLiteral("PO-9"));
    EXPECT_EQ(w.dpPODateGEN->date(), QDate(2024, 2, 20));
    EXPECT_TRUE(listed(w.edtPONumGEN));

    // "PS" greys the check's list buttons with its numbers.
    w.cbCheckDisbursement->click();
    // setChecked emits toggled but not clicked, so this also shows that the greying follows the
    // state of the box and not only a mouse click.
    w.cbCSDPS->setChecked(true);
    EXPECT_FALSE(w.sBtnInvoices->isEnabled());
    EXPECT_FALSE(w.SpeedButton1->isEnabled());
}
