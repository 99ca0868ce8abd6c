/*
 * Drives the voucher window as a user would, with clicks, keys and scripted dialogs, and checks
 * its controls, its in-memory tables and the INI file. A test first puts settings and rows in
 * place, because the window reads them when it opens or when Add is pressed; then it opens the
 * window and works on either the browse page or the record page. Lines live in Tmp, and most
 * checks read its current record, so moving the cursor changes what they see.
 */
#include "core/SharedState.h"
#include "core/window/Lookup.h"
#include "core/window/TrustFund.h"
#include "jev/JEVLineDialogs.h"
#include "jev/window/JEV.h"
#include "platform/data/TableModel.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"
#include "tests/jev/window/JEVTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace vantor;
using ini::IniFile;
using test::enterCell;

namespace {

const QString kSave = QStringLiteral("SAVE");

// Opens the window with line dialogs that answer Cancel, so what a test types stays in the line.
// The window is reached through the global frmJEV and is deleted in TearDown.
class JEVWindowTest : public test::JEVTest {
protected:
    TfrmJEV& open() { return test::showJEVWithoutLineDialogs(); }
    static IniFile ini() { return IniFile::program(); }

    // Starts a voucher of a journal type (the browse page's choice) on the record page.
    TfrmJEV& startVoucher(int journalChoice) {
        TfrmJEV& w = open();
        // The choice has to be made before Add, which takes the journal from it. The tests use 0
        // for "ALL", 2 for check disbursements, 3 for cash disbursements and 4 for the general
        // journal.
        w.RadioGroup1Items->button(journalChoice)->click();
        w.ToolButton4->click();
        return w;
    }

    int gridColumn(TfrmJEV& w) { return w.DBGrid2->currentIndex().column(); }
    // Reads the current record of Tmp, so after Enter has added a line it answers for the new one.
    QString line(TfrmJEV& w, const QString& field) { return w.Tmp.asString(field); }

    // The lookup's rows, one text per row: the values of `fields` joined by "|".
    static QStringList lookupRows(TfrmLookup& lookup, const QStringList& fields) {
        // Values are trimmed because fixed-width columns come back padded with blanks. A missing
        // value leaves an empty place between the bars.
        QStringList rows;
        for (int r = 0; r < lookup.rows().recordCount(); ++r) {
            QStringList values;
            for (const QString& f : fields)
                values << lookup.rows().record(r).asString(f).trimmed();
            rows << values.join(QLatin1Char('|'));
        }
        return rows;
    }

    void chart() {
        addEconUnit(QStringLiteral("01"), QStringLiteral("Proper"));
        // Remembers the first unit, index 0, so that Add selects Proper by itself. It has to be
        // written before Add is pressed, so chart() is called ahead of opening the window.
        ini().writeInteger(kSave, QStringLiteral("JEVEconUnit"), 0);
        addAccount(QStringLiteral("10101010"), QStringLiteral("Cash in Local Treasury"));
        addAccount(QStringLiteral("10102010"),
                   QStringLiteral("Cash in Bank - Local Currency, Current Account"));
        addAccount(QStringLiteral("50201010"), QStringLiteral("Traveling Expenses - Local"),
                   QStringLiteral("Y"));
        addAccount(QStringLiteral("50203010"), QStringLiteral("Office Supplies Expenses"),
                   QStringLiteral("Y"));
        // The only subsidiary, which makes 10102010 the one account that gets the WithSubs flag.
        // It belongs to unit 01, the unit selected in these tests.
        addSubsidiary(QStringLiteral("CHARTSUB100"), QStringLiteral("10102010"), QStringLiteral("001"),
                      QStringLiteral("LBP Main"), QStringLiteral("01"));
    }
};

} // namespace

// ---- Add
// -----------------------------------------------------------------------------------------------------

TEST_F(JEVWindowTest, AddGivesANewVoucherWithItsDefaults) {
    // Written before the window opens; the names and positions are expected on the record page
    // after Add.
    ini().writeString(QStringLiteral("Personnel"), QStringLiteral("PreparedBy"), QStringLiteral("ANA CRUZ"));
    ini().writeString(QStringLiteral("Personnel"), QStringLiteral("ApprovedBy"), QStringLiteral("BEN REYES"));
    ini().writeString(QStringLiteral("Personnel"), QStringLiteral("PreparedPosition"),
                      QStringLiteral("Clerk"));
    ini().writeString(QStringLiteral("Personnel"), QStringLiteral("ApprovedPosition"),
                      QStringLiteral("Accountant"));
    TfrmJEV& w = open();
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsGrid);
    // On the browse page Add is on, while Save and Back are off; after Add these three are the
    // other way round.
    EXPECT_TRUE(w.ToolButton4->isEnabled());
    EXPECT_FALSE(w.ToolButton3->isEnabled());
    EXPECT_FALSE(w.ToolButton2->isEnabled());

    w.RadioGroup1Items->button(4)->click(); // GENERAL JOURNAL
    w.ToolButton4->click();

    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsRecord);
    EXPECT_TRUE(w.cbOthers->isChecked());
    EXPECT_EQ(w.PageControl2->currentWidget(), w.tsGen);
    EXPECT_EQ(w.dpJEVDate->date(), QDate::currentDate());
    EXPECT_EQ(w.edtPreparedBy->text(), QStringLiteral("ANA CRUZ"));
    EXPECT_EQ(w.edtApprovedBy->text(), QStringLiteral("BEN REYES"));
    EXPECT_EQ(w.Edit14->text(), QStringLiteral("Clerk"));
    EXPECT_EQ(w.Edit15->text(), QStringLiteral("Accountant"));
    EXPECT_EQ(w.lblUser->text(), QStringLiteral("SYSDBA"));
    EXPECT_TRUE(w.edtJEVNum->text().isEmpty());
    EXPECT_EQ(w.lblDebit->text(), QStringLiteral("0.00"));
    EXPECT_EQ(w.cbEconUnit->currentIndex(), -1); // no unit remembered
    EXPECT_EQ(w.Voucher.JEVEditMode, QStringLiteral("ADD"));
    // SetUp left this date invalid, so the value shows that Add itself sets it. With no lock row
    // to read, it falls back to a date long before any voucher.
    EXPECT_EQ(EditLockDate, QDate(1900, 12, 31));
    EXPECT_TRUE(w.ToolButton3->isEnabled());
    EXPECT_TRUE(w.ToolButton2->isEnabled());
    EXPECT_TRUE(w.ToolButton6->isEnabled());
    EXPECT_FALSE(w.ToolButton4->isEnabled());
    EXPECT_FALSE(w.BitBtn5->isEnabled());
    EXPECT_TRUE(w.Tmp.isEmpty());

    // After a new voucher was saved its date is proposed; "ALL" starts a cash-receipts voucher.
    w.Voucher.LastNewJEVDate = QDate(2024, 3, 31);
    // Nothing was keyed into the new voucher, so Back asks nothing and no answer is queued for it.
    w.ToolButton2->click();
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsGrid);
    w.RadioGroup1Items->button(0)->click();
    w.ToolButton4->click();
    EXPECT_EQ(w.dpJEVDate->date(), QDate(2024, 3, 31));
    EXPECT_TRUE(w.cbCollection->isChecked());
    EXPECT_EQ(w.PageControl2->currentWidget(), w.tsCOL);
}

TEST_F(JEVWindowTest, AddSelectsTheRememberedUnitAndReadsItsLock) {
    addEconUnit(QStringLiteral("01"), QStringLiteral("Proper"));
    addEconUnit(QStringLiteral("10"), QStringLiteral("Market"));
    exec(QStringLiteral("INSERT INTO EDITLOCKS (FUNDCODE, ECONUNIT, LOCKDATE) VALUES ('100', '10', ?)"),
         {QDate(2024, 4, 30)});
    // The setting is a position in the list counted from zero, not a unit code: 0 is Proper and 1
    // is Market, whose code is 10.
    ini().writeInteger(kSave, QStringLiteral("JEVEconUnit"), 1);
    TfrmJEV& w = startVoucher(0);
    EXPECT_EQ(w.cbEconUnit->currentText(), QStringLiteral("MARKET"));
    EXPECT_TRUE(w.cbEconUnit->isVisible());
    // The lock belongs to fund 100 and unit 10 together, so finding it shows that the remembered
    // unit was already selected when the lock was read.
    EXPECT_EQ(EditLockDate, QDate(2024, 4, 30));
}

TEST_F(JEVWindowTest, AuditModeLeavesSaveAndDeleteOff) {
    // Has to be in the INI before the window opens. Back stays on, so an auditor can still leave
    // the record page.
    ini().writeString(QStringLiteral("SETTINGS"), QStringLiteral("AUDITMODE"), QStringLiteral("Y"));
    TfrmJEV& w = startVoucher(0);
    EXPECT_FALSE(w.ToolButton3->isEnabled());
    EXPECT_FALSE(w.ToolButton5->isEnabled());
    EXPECT_TRUE(w.ToolButton2->isEnabled());
}

TEST_F(JEVWindowTest, AnotherWindowOpensAVoucherPreFilledWithLines) {
    chart();
    // This path opens the window by itself, without the helper that swaps the line dialogs; hence
    // the check of frmJEV before it is used. The two totals are handed over as text.
    NewJEVWithLines(
        {{QStringLiteral("10102010"), QStringLiteral("Cash in Bank"), Currency::fromPesos(750), {}},
         {QStringLiteral("10101010"), QStringLiteral("Cash"), {}, Currency::fromPesos(750)}},
        QStringLiteral("750.00"), QStringLiteral("750.00"));
    ASSERT_NE(frmJEV, nullptr);
    TfrmJEV& w = *frmJEV;
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsRecord);
    EXPECT_EQ(w.Voucher.JEVEditMode, QStringLiteral("ADD"));
    ASSERT_EQ(w.Tmp.recordCount(), 2);
    // The debit line's account has a subsidiary in CHARTSUB100, so it is flagged although the line
    // came from outside and was never typed.
    EXPECT_TRUE(w.Tmp.record(0).asBool(QStringLiteral("WithSubs")));
    // A line with a credit has its title indented by two blanks.
    EXPECT_EQ(w.Tmp.record(1).asString(QStringLiteral("Acct")), QStringLiteral("  Cash"));
    EXPECT_EQ(w.lblDebit->text(), QStringLiteral("750.00"));
    EXPECT_EQ(w.DBText1->text(), QStringLiteral("750.00"));
    EXPECT_EQ(w.DBText2->text(), QStringLiteral("750.00"));
}

// ---- Funds
// ---------------------------------------------------------------------------------------------------

TEST_F(JEVWindowTest, FundButtonsSwitchTheCurrentFundAsAWhole) {
    TfrmJEV& w = open();
    // Fund 100 is current at the start and so comes last in the table; every click is then a real
    // change.
    const struct {
        QPushButton* button;
        const char* code;
        const char* name;
    } cases[] = {{w.Button4, "200", "SPECIAL EDUCATION FUND"},
                 {w.Button15, "400", "SPECIAL HEALTH FUND"},
                 {w.Button3, "100", "GENERAL FUND"}};
    for (const auto& c : cases) {
        c.button->click();
        EXPECT_EQ(CurrentFundCode, QString::fromLatin1(c.code));
        EXPECT_EQ(CurrentFundName, QString::fromLatin1(c.name));
        EXPECT_EQ(SubsidiaryTable, QStringLiteral("CHARTSUB") + QString::fromLatin1(c.code));
        EXPECT_EQ(w.Label7->text(), QString::fromLatin1(c.name));
        // The choice is saved at once, not only when the window closes.
        EXPECT_EQ(ini().readString(kSave, QStringLiteral("JEVFUNDCODE")), QString::fromLatin1(c.code));
        EXPECT_EQ(ini().readString(kSave, QStringLiteral("JEVFUNDNAME")), QString::fromLatin1(c.name));
    }
}

TEST_F(JEVWindowTest, TrustFundButtonTakesTheChosenTrustFund) {
    exec(QStringLiteral("INSERT INTO TRUSTFUNDLIST (CODE, NAME) VALUES ('01', 'Calamity Fund')"));
    exec(QStringLiteral("INSERT INTO TRUSTFUNDLIST (CODE, NAME) VALUES ('02', 'Gender and Development')"));
    TfrmJEV& w = open();

    // Cancelling the list must leave the fund and its label as they were.
    prompts.answerModal(QDialog::Rejected);
    w.Button5->click();
    EXPECT_EQ(CurrentFundCode, QStringLiteral("100"));
    EXPECT_EQ(w.Label7->text(), QStringLiteral("GENERAL FUND"));

    prompts.answerModal([](QDialog& d) {
        auto* list = d.findChild<QListWidget*>(QStringLiteral("ListBox1"));
        EXPECT_EQ(list->count(), 2);
        // Row 1 is the second fund, code 02. The full fund code is 300 followed by that code,
        // giving 30002, and the subsidiary table takes its name from it.
        list->setCurrentRow(1);
        d.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
        return QDialog::Accepted;
    });
    w.Button5->click();
    EXPECT_EQ(CurrentFundCode, QStringLiteral("30002"));
    EXPECT_EQ(CurrentFundName, QStringLiteral("Gender and Development"));
    EXPECT_EQ(SubsidiaryTable, QStringLiteral("CHARTSUB30002"));
    EXPECT_EQ(w.Label7->text(), QStringLiteral("TRUST FUND - Gender and Development"));
    EXPECT_EQ(w.Label40->text(), QStringLiteral("02"));
    EXPECT_EQ(ini().readString(kSave, QStringLiteral("JEVFUNDCODE")), QStringLiteral("30002"));

    // A general-journal voucher of a trust fund has a side.
    w.RadioGroup1Items->button(4)->click();
    w.ToolButton4->click();
    EXPECT_TRUE(w.Panel2->isVisible());
    EXPECT_FALSE(w.cbEconUnit->isVisible());
    EXPECT_TRUE(w.SpeedButton23->isVisible());
    w.ToolButton2->click();
    // Back to the general fund with the journal choice untouched, so the only difference from the
    // voucher before is the fund. That alone has to hide the side panel.
    w.Button3->click();
    w.ToolButton4->click();
    EXPECT_FALSE(w.Panel2->isVisible());
}

// ---- Browse page
// ---------------------------------------------------------------------------------------------

TEST_F(JEVWindowTest, YearListComesFromTheIniAndScrollsByDoubleClick) {
    // The list holds twelve years, so a start of 2019 ends at 2030. The remembered year and month
    // are positions: 3 gives 2019 + 3 = 2022, and month 11 counted from zero is December.
    ini().writeInteger(QStringLiteral("SETTINGS"), QStringLiteral("STARTYEAR"), 2019);
    ini().writeInteger(kSave, QStringLiteral("JEVYear"), 3);
    ini().writeInteger(kSave, QStringLiteral("JEVMM"), 11);
    TfrmJEV& w = open();
    EXPECT_EQ(w.ListBox11->firstYear(), 2019);
    EXPECT_EQ(w.ListBox11->years().last(), 2030);
    EXPECT_EQ(w.ListBox11->selectedYear(), 2022);
    EXPECT_EQ(w.ListBox12->currentItem()->text(), QStringLiteral("December"));

    // The signal is emitted directly instead of sending mouse events, so the row has to be
    // selected first, as the first click of a real double click would do.
    const auto doubleClick = [&](int row) {
        w.ListBox11->setCurrentRow(row); // the first click selects, the second one scrolls
        emit w.ListBox11->itemDoubleClicked(w.ListBox11->item(row));
    };
    doubleClick(5); // a middle year: nothing moves
    EXPECT_EQ(w.ListBox11->firstYear(), 2019);
    // A double click on the first row moves the list back a year to 2018-2029, and one on the last
    // row moves it forward again to 2019-2030. The clicked end stays the selected row, and the new
    // start year goes into the INI at once.
    doubleClick(0);
    EXPECT_EQ(w.ListBox11->firstYear(), 2018);
    EXPECT_EQ(w.ListBox11->selectedYear(), 2018);
    EXPECT_EQ(ini().readInteger(QStringLiteral("SETTINGS"), QStringLiteral("STARTYEAR"), 0), 2018);
    doubleClick(11);
    EXPECT_EQ(w.ListBox11->firstYear(), 2019);
    EXPECT_EQ(w.ListBox11->selectedYear(), 2030);

    w.ListBox12->selectIndex(2);
    // Closing stores positions, not years: 2030 is row 11 of a list starting at 2019, and the
    // month picked just before is row 2.
    w.close();
    EXPECT_EQ(ini().readInteger(kSave, QStringLiteral("JEVYear"), -1), 11);
    EXPECT_EQ(ini().readInteger(kSave, QStringLiteral("JEVMM"), -1), 2);
    EXPECT_EQ(ini().readInteger(kSave, QStringLiteral("JEVOtherData"), -1), 0);
}

TEST_F(JEVWindowTest, MonthListShowsTheFundsVouchersOfTheMonthNewestFirst) {
    // Three of the five vouchers belong to fund 100 and March 2024. The one of fund 200 and the
    // one dated April 1 must stay out of the list; the COL voucher drops out once a journal is
    // chosen.
    addVoucher(QStringLiteral("100-2024-03-00002"), QDate(2024, 3, 4), QStringLiteral("CKD"),
               QStringLiteral("100"));
    addVoucher(QStringLiteral("100-2024-03-00007"), QDate(2024, 3, 29), QStringLiteral("CKD"),
               QStringLiteral("100"));
    addVoucher(QStringLiteral("100-2024-03-00004"), QDate(2024, 3, 9), QStringLiteral("COL"),
               QStringLiteral("100"));
    addVoucher(QStringLiteral("200-2024-03-00005"), QDate(2024, 3, 9), QStringLiteral("CKD"),
               QStringLiteral("200"));
    addVoucher(QStringLiteral("100-2024-04-00008"), QDate(2024, 4, 1), QStringLiteral("CKD"),
               QStringLiteral("100"));
    // Only one of the two check vouchers gets check data, so the lookup can show that a voucher
    // without such a row is still listed, with blank fields.
    exec(QStringLiteral(
             "INSERT INTO JEVDATACKD (JEVNUM, CHECKNUM, PAYEE) VALUES (?, '000123', 'ACME TRADING')"),
         {QStringLiteral("100-2024-03-00007")});
    // 2020 + 4 selects 2024, and month 2 counted from zero is March.
    ini().writeInteger(QStringLiteral("SETTINGS"), QStringLiteral("STARTYEAR"), 2020);
    ini().writeInteger(kSave, QStringLiteral("JEVYear"), 4);
    ini().writeInteger(kSave, QStringLiteral("JEVMM"), 2);
    TfrmJEV& w = open();

    w.Button6->click();
    QStringList listed;
    for (int r = 0; r < w.JEVList.recordCount(); ++r)
        listed << w.JEVList.record(r).asString(QStringLiteral("JevNum"));
    // Dates and numbers fall together in this data, so the order here fits newest first by either
    // of them.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("100-2024-03-00007"), QStringLiteral("100-2024-03-00004"),
                                   QStringLiteral("100-2024-03-00002")}));
    EXPECT_EQ(w.DBGrid3->model()->rowCount(), 3);

    w.RadioGroup1Items->button(2)->click(); // CHECK DISBURSEMENTS
    // The handler runs inside the click on SpeedButton7, so it is queued before that click. It
    // takes the lookup's first row, which is the newest voucher.
    prompts.answerModal([](QDialog& d) {
        auto& lookup = static_cast<TfrmLookup&>(d);
        EXPECT_EQ(lookupRows(lookup,
                             {QStringLiteral("JEVNUM"), QStringLiteral("CHECKNUM"), QStringLiteral("PAYEE")}),
                  (QStringList{QStringLiteral("100-2024-03-00007|000123|ACME TRADING"),
                               QStringLiteral("100-2024-03-00002||")}));
        lookup.BitBtn1->click();
        return QDialog::Accepted;
    });
    w.SpeedButton7->click();
    EXPECT_EQ(w.sJEVNum->text(), QStringLiteral("100-2024-03-00007"));

    w.Button6->click();
    EXPECT_EQ(w.JEVList.recordCount(), 2);
    // The last row is the oldest voucher, 00002, so the label shows that Button8 takes the current
    // row and not the first.
    w.JEVList.last();
    w.Button8->click();
    EXPECT_EQ(w.Label42->text(), QStringLiteral("100-2024-03-00002"));

    w.Button4->click(); // the Special Education Fund
    // The list has to be asked for again after the fund changes. The journal choice still stands,
    // and one check voucher of fund 200 is left.
    w.Button6->click();
    ASSERT_EQ(w.JEVList.recordCount(), 1);
    EXPECT_EQ(w.JEVList.asString(QStringLiteral("JevNum")), QStringLiteral("200-2024-03-00005"));
}

TEST_F(JEVWindowTest, SavedLabelShowsForAMoment) {
    TfrmJEV& w = open();
    w.ShowSaved();
    EXPECT_TRUE(w.Label8->isVisible());
    EXPECT_TRUE(w.Timer1->isActive());
    EXPECT_EQ(w.Timer1->interval(), 1000);
    // The timer's handler is called directly, so the test needn't wait for the second to pass. It
    // hides the label and also stops the timer, which would otherwise fire again.
    w.Timer1Timer();
    EXPECT_FALSE(w.Label8->isVisible());
    EXPECT_FALSE(w.Timer1->isActive());
}

// ---- Line grid
// -----------------------------------------------------------------------------------------------

TEST_F(JEVWindowTest, CheckVoucherLinesKeyedWithEnterTakeNamesAndFlagsFromTheChart) {
    chart();
    TfrmJEV& w = startVoucher(2); // CHECK DISBURSEMENTS
    ASSERT_TRUE(w.cbCheckDisbursement->isChecked());
    ASSERT_EQ(w.cbEconUnit->currentText(), QStringLiteral("PROPER"));
    w.Voucher.AppendLine({}, {}, {}, {}); // the first line, as entering the grid gives it
    w.Tmp.first();

    // Enter looks the code up in the chart, fills in the title and the RC flag from RCREQUIRED,
    // and moves on to the debit, skipping the title column.
    enterCell(w, ColAcctCode, QStringLiteral("50201010"));
    EXPECT_EQ(line(w, QStringLiteral("Acct")), QStringLiteral("Traveling Expenses - Local"));
    EXPECT_EQ(line(w, QStringLiteral("RC")), QStringLiteral("Y"));
    EXPECT_FALSE(w.Tmp.asBool(QStringLiteral("WithSubs")));
    EXPECT_EQ(gridColumn(w), ColDebit);
    enterCell(w, ColDebit, QStringLiteral("1000"));
    EXPECT_EQ(gridColumn(w), ColCredit);
    // Nothing is typed here; Enter alone leaves the credit empty. The line already has its debit
    // of 1,000, which is enough for a new line to follow.
    enterCell(w, ColCredit);
    ASSERT_EQ(w.Tmp.recordCount(), 2); // an amount on the last line: a new line
    EXPECT_EQ(w.Tmp.currentRow(), 1);
    EXPECT_EQ(gridColumn(w), ColAcctCode);

    enterCell(w, ColAcctCode, QStringLiteral("10102010"));
    EXPECT_EQ(line(w, QStringLiteral("Acct")),
              QStringLiteral("Cash in Bank - Local Currency, Current Account"));
    EXPECT_EQ(line(w, QStringLiteral("RC")), QStringLiteral("N"));
    EXPECT_TRUE(w.Tmp.asBool(QStringLiteral("WithSubs"))); // LBP Main under the Proper
    EXPECT_EQ(w.Tmp.state(), data::TableState::Browse); // the subsidiaries' stand-in keeps the line as typed
    EXPECT_EQ(gridColumn(w), ColDebit);

    // Its amounts come from the subsidiary dialog: typing is refused.
    QTest::keyClick(w.DBGrid2, Qt::Key_5);
    // No editor widget in the cell means the key didn't start an edit.
    EXPECT_EQ(w.DBGrid2->indexWidget(w.DBGrid2->currentIndex()), nullptr);
    EXPECT_TRUE(w.Tmp.asCurrency(QStringLiteral("Debit")).isZero());
    // Its credit, set as the dialog would, ends the voucher's second line.
    w.Tmp.edit();
    // Posting a credit is what indents the title, as the next check shows; while the line had no
    // amount the title stood without the blanks.
    w.Tmp.setValue(QStringLiteral("Credit"), Currency::fromPesos(1000));
    w.Tmp.post();
    EXPECT_EQ(line(w, QStringLiteral("Acct")),
              QStringLiteral("  Cash in Bank - Local Currency, Current Account"));
    enterCell(w, ColCredit);
    ASSERT_EQ(w.Tmp.recordCount(), 3);

    // A line without amounts gets no line after it.
    enterCell(w, ColAcctCode, QStringLiteral("10101010"));
    enterCell(w, ColDebit);
    enterCell(w, ColCredit);
    EXPECT_EQ(w.Tmp.recordCount(), 3);
    EXPECT_EQ(w.DBText1->text(), QStringLiteral("1,000.00"));
    EXPECT_EQ(w.DBText2->text(), QStringLiteral("1,000.00"));
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(JEVWindowTest, ThreeDigitOldCodeOffersItsMappedCodes) {
    chart();
    // The two codes for 100 are inserted in descending order and expected in ascending order, so
    // the lookup does the sorting. The code mapped from 755 must not appear.
    exec(QStringLiteral("INSERT INTO CONVERSIONMAP (NGASCODE, RCACODE) VALUES ('100', '10102010')"));
    exec(QStringLiteral("INSERT INTO CONVERSIONMAP (NGASCODE, RCACODE) VALUES ('100', '10101010')"));
    exec(QStringLiteral("INSERT INTO CONVERSIONMAP (NGASCODE, RCACODE) VALUES ('755', '50203010')"));
    TfrmJEV& w = startVoucher(2);
    w.Voucher.AppendLine({}, {}, {}, {});

    prompts.answerModal([](QDialog& d) {
        auto& lookup = static_cast<TfrmLookup&>(d);
        EXPECT_EQ(lookupRows(lookup, {QStringLiteral("RCACODE"), QStringLiteral("ACCTNAME")}),
                  (QStringList{QStringLiteral("10101010|Cash in Local Treasury"),
                               QStringLiteral("10102010|Cash in Bank - Local Currency, Current Account")}));
        // Takes the second row, so that accepting a default first row would give the wrong
        // account.
        ui::selectRow(lookup.DBGrid1, 1);
        lookup.BitBtn1->click();
        return QDialog::Accepted;
    });
    enterCell(w, ColAcctCode, QStringLiteral("100"));
    // The chosen code replaces the old one and then goes through the same lookup as a typed code,
    // which brings the title, the RC flag and the subsidiary flag.
    EXPECT_EQ(line(w, QStringLiteral("AcctCode")), QStringLiteral("10102010"));
    EXPECT_EQ(line(w, QStringLiteral("Acct")),
              QStringLiteral("Cash in Bank - Local Currency, Current Account"));
    EXPECT_EQ(line(w, QStringLiteral("RC")), QStringLiteral("N"));
    EXPECT_TRUE(w.Tmp.asBool(QStringLiteral("WithSubs")));
    EXPECT_EQ(w.Tmp.state(), data::TableState::Browse);

    // An old code nothing maps: an empty list; Cancel keeps the code as typed.
    prompts.answerModal([](QDialog& d) {
        EXPECT_EQ(static_cast<TfrmLookup&>(d).rows().recordCount(), 0);
        return QDialog::Rejected;
    });
    enterCell(w, ColAcctCode, QStringLiteral("502"));
    EXPECT_EQ(line(w, QStringLiteral("AcctCode")), QStringLiteral("502"));
    EXPECT_EQ(w.Tmp.state(), data::TableState::Browse);
}

TEST_F(JEVWindowTest, CodesAndTitlesNotFoundExactlyAreListed) {
    chart();
    addAccount(QStringLiteral("50200000"), QStringLiteral("Maintenance Group"));
    // addAccount makes level-8 accounts only, so the group is lowered afterwards. Its code also
    // begins with 5020, so it would turn up in the list below if the level weren't looked at.
    exec(QStringLiteral("UPDATE CHART SET LVL = 2 WHERE ACCTCODE = '50200000'"));
    TfrmJEV& w = startVoucher(4);
    w.Voucher.AppendLine({}, {}, {}, {});

    // A code prefix: the level-8 accounts it begins.
    prompts.answerModal([](QDialog& d) {
        auto& lookup = static_cast<TfrmLookup&>(d);
        EXPECT_EQ(lookupRows(lookup, {QStringLiteral("ACCTCODE")}),
                  (QStringList{QStringLiteral("50201010"), QStringLiteral("50203010")}));
        ui::selectRow(lookup.DBGrid1, 1);
        lookup.BitBtn1->click();
        return QDialog::Accepted;
    });
    enterCell(w, ColAcctCode, QStringLiteral("5020"));
    EXPECT_EQ(line(w, QStringLiteral("AcctCode")), QStringLiteral("50203010"));
    EXPECT_EQ(line(w, QStringLiteral("Acct")), QStringLiteral("Office Supplies Expenses"));
    EXPECT_EQ(gridColumn(w), ColDebit);

    // A title: its first letter upper-cased, the accounts whose name holds it; the code is checked at once.
    prompts.answerModal([](QDialog& d) {
        auto& lookup = static_cast<TfrmLookup&>(d);
        // "office" becomes "Office" and matches only Office Supplies Expenses. The list is shown
        // even for a single match.
        EXPECT_EQ(lookupRows(lookup, {QStringLiteral("ACCTCODE")}), QStringList{QStringLiteral("50203010")});
        lookup.BitBtn1->click();
        return QDialog::Accepted;
    });
    w.Tmp.edit();
    // The code found before is blanked first, so seeing 50203010 again shows that it came from the
    // title.
    w.Tmp.setValue(QStringLiteral("AcctCode"), QString());
    w.Tmp.post();
    enterCell(w, ColAcct, QStringLiteral("office"));
    EXPECT_EQ(line(w, QStringLiteral("AcctCode")), QStringLiteral("50203010"));
    EXPECT_EQ(line(w, QStringLiteral("Acct")), QStringLiteral("Office Supplies Expenses"));
    EXPECT_EQ(line(w, QStringLiteral("RC")), QStringLiteral("Y"));
    EXPECT_EQ(gridColumn(w), ColDebit);

    // An explanation (a leading blank) is kept as typed.
    enterCell(w, ColAcct, QStringLiteral(" for the seminar"));
    EXPECT_EQ(line(w, QStringLiteral("Acct")), QStringLiteral(" for the seminar"));
    EXPECT_EQ(gridColumn(w), ColAcctCode);
    // The line is still being edited after the explanation, unlike after a code that was looked up
    // and posted.
    EXPECT_NE(w.Tmp.state(), data::TableState::Browse);
}

TEST_F(JEVWindowTest, GeneralFundCodeNeedsAnEconomicUnit) {
    addAccount(QStringLiteral("10101010"), QStringLiteral("Cash in Local Treasury"));
    TfrmJEV& w = startVoucher(0);
    w.Voucher.AppendLine({}, {}, {}, {});
    // The message about the unit has no answer queued, so unanswered prompts are allowed for this
    // step. No unit was added to the database, so none can be selected.
    prompts.allowUnanswered();
    enterCell(w, ColAcctCode, QStringLiteral("10101010"));
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Please select Proper/Economic Unit first.")});
    // The code isn't looked up without a unit: the account exists in the chart, yet no title is
    // filled in.
    EXPECT_TRUE(line(w, QStringLiteral("Acct")).isEmpty());

    // Other funds have no units.
    prompts.answerConfirm(true); // the voucher keyed so far may go
    w.ToolButton2->click();
    // Fund 200 uses the same chart and the same code, so the only thing that changes is whether a
    // unit is needed.
    w.Button4->click();
    w.ToolButton4->click();
    prompts.clearShown();
    w.Voucher.AppendLine({}, {}, {}, {});
    enterCell(w, ColAcctCode, QStringLiteral("10101010"));
    EXPECT_EQ(line(w, QStringLiteral("Acct")), QStringLiteral("Cash in Local Treasury"));
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(JEVWindowTest, UpArrowDropsANewLineWithNothingTyped) {
    chart();
    TfrmJEV& w = startVoucher(2);
    w.Voucher.AppendLine(QStringLiteral("10101010"), QStringLiteral("Cash in Local Treasury"),
                         Currency::fromPesos(10), {});
    // The first line is complete; this one is appended and never given a value, which is the state
    // the Up key has to recognise.
    w.Tmp.append();
    ASSERT_EQ(w.Tmp.recordCount(), 2);
    // The grid's own cursor is set to the new row, because the key press goes to the grid and acts
    // from there.
    w.DBGrid2->setCurrentIndex(w.TmpModel->index(1, ColAcctCode));
    QTest::keyClick(w.DBGrid2, Qt::Key_Up);
    EXPECT_EQ(w.Tmp.recordCount(), 1);
    EXPECT_EQ(w.Tmp.state(), data::TableState::Browse);
}

TEST_F(JEVWindowTest, LinesWithSubsidiariesAreDrawnInMaroon) {
    chart();
    TfrmJEV& w = startVoucher(2);
    w.Voucher.AppendLine(QStringLiteral("10102010"), QStringLiteral("Cash in Bank"), Currency::fromPesos(10),
                         {});
    // Brings the WithSubs flag of the line just appended up to date from the chart. Without it the
    // colours would be read from a flag nobody has set, since AppendLine is called directly and no
    // code is typed.
    w.UpdateWithSubs();
    w.Voucher.AppendLine(QStringLiteral("10101010"), QStringLiteral("Cash"), {}, Currency::fromPesos(10));
    w.UpdateWithSubs();
    const auto colour = [&](int row, int column) {
        // Asks the model for the text colour, so nothing has to be painted. Only the code and
        // title columns turn maroon; the amounts stay black.
        return w.TmpModel->index(row, column).data(Qt::ForegroundRole).value<QBrush>().color();
    };
    EXPECT_EQ(colour(0, ColAcct), QColor(128, 0, 0));
    EXPECT_EQ(colour(0, ColAcctCode), QColor(128, 0, 0));
    EXPECT_EQ(colour(0, ColDebit), QColor(Qt::black));
    EXPECT_EQ(colour(1, ColAcct), QColor(Qt::black));
}

// ---- Keys of the window and the record page
// -------------------------------------------------------------------

TEST_F(JEVWindowTest, InsertAddsOnTheBrowsePageAndEnterWalksTheHeaderIntoTheGrid) {
    chart();
    TfrmJEV& w = open();
    // A widget has keyboard focus only in an active window, so the focus checks below would fail
    // without waiting for activation.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_Insert);
    ASSERT_EQ(w.PageControl1->currentWidget(), w.tsRecord);
    EXPECT_TRUE(w.edtJEVNum->hasFocus());

    QTest::keyClicks(w.edtJEVNum, QStringLiteral("abc"));
    EXPECT_EQ(w.edtJEVNum->text(), QStringLiteral("ABC")); // typed in upper case
    QTest::keyClick(w.edtJEVNum, Qt::Key_Return);
    EXPECT_TRUE(w.edtJEVNum->hasFocus()); // a short number: not yet
    // Continues the text already in the field, making ABC-2024-03. With that length Enter moves on
    // to the date.
    QTest::keyClicks(w.edtJEVNum, QStringLiteral("-2024-03"));
    QTest::keyClick(w.edtJEVNum, Qt::Key_Return);
    EXPECT_TRUE(w.dpJEVDate->hasFocus());

    QTest::keyClick(w.dpJEVDate, Qt::Key_Return);
    EXPECT_TRUE(w.DBGrid2->hasFocus());
    ASSERT_EQ(w.Tmp.recordCount(), 1); // a first line to type into
    EXPECT_EQ(w.DBGrid2->currentIndex().column(), ColCenter);

    // Leaving the grid drops the untouched line, and posts a typed one.
    w.Memo1->setFocus();
    // The appended line held nothing, so leaving the grid has to take it away; otherwise an empty
    // line would stay in the voucher.
    EXPECT_TRUE(w.Tmp.isEmpty());
    w.DBGrid2->setFocus();
    enterCell(w, ColAcctCode, QStringLiteral("10101010"));
    enterCell(w, ColDebit, QStringLiteral("25"));
    EXPECT_EQ(w.Tmp.state(), data::TableState::Browse);
    // Leaves the line in the middle of an edit, so that the move of focus is what has to post it.
    w.Tmp.edit();
    w.Tmp.setValue(QStringLiteral("Credit"), Currency::fromPesos(1));
    w.Memo1->setFocus();
    EXPECT_EQ(w.Tmp.state(), data::TableState::Browse);
    EXPECT_EQ(w.Tmp.asCurrency(QStringLiteral("Credit")), Currency::fromPesos(1));

    // Ctrl+R in the particulars; a click on their caption counts them as stored.
    QTest::keyClick(w.Memo1, Qt::Key_R, Qt::ControlModifier);
    QTest::keyClicks(w.Memo1, QStringLiteral("x"));
    EXPECT_EQ(w.Memo1->toPlainText(), QStringLiteral("To record x"));
    prompts.allowUnanswered();
    QTest::mouseClick(w.lblParticulars, Qt::LeftButton);
    // The text on screen has 11 characters while the count shown is 13, so the count can't be
    // replaced by the length of the visible text.
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("13")});

    // F12 is the record page's Save; Back returns to the browse page once the unsaved changes may go.
    prompts.answerConfirm(true);
    // A line was entered and the particulars were typed, so Back asks first and goes only after
    // Yes.
    w.ToolButton2->click();
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsGrid);
    EXPECT_FALSE(w.ToolButton2->isEnabled());
    EXPECT_FALSE(w.ToolButton6->isEnabled());
}

TEST_F(JEVWindowTest, CashDisbursementKindPSGreysTheCheckPagesInvoiceAndPO) {
    TfrmJEV& w = startVoucher(3);
    EXPECT_EQ(w.PageControl2->currentWidget(), w.tsCSD);
    // Choosing PS switches off the two fields and choosing the other kind switches them back on,
    // so the state follows each change and isn't decided once.
    w.cbCSDPS->setChecked(true);
    EXPECT_FALSE(w.Edit9->isEnabled());
    EXPECT_FALSE(w.DPicker2->isEnabled());
    w.cbCSDMOOE->setChecked(true);
    EXPECT_TRUE(w.Edit9->isEnabled());
    // Sets the mode in the record instead of the control, then passes it through the window in
    // both directions.
    w.Voucher.Header.CSD.Mode = QStringLiteral("PS");
    w.ShowHeader();
    w.ReadHeader();
    EXPECT_EQ(w.Voucher.Header.CSD.Mode, QStringLiteral("PS"));

    // Add clears the kind.
    w.ToolButton2->click();
    // The kind was PS when the page was left. Add has to clear both choices and also switch the
    // greyed fields on again.
    w.ToolButton4->click();
    EXPECT_FALSE(w.cbCSDPS->isChecked());
    EXPECT_FALSE(w.cbCSDMOOE->isChecked());
    EXPECT_TRUE(w.Edit9->isEnabled());
}

TEST_F(JEVWindowTest, HeaderGoesToTheControlsAndBack) {
    TfrmJEV& w = startVoucher(0);
    // A reference to the window's own header, so assignments here are what ShowHeader displays and
    // what ReadHeader fills.
    JEVHeader& h = w.Voucher.Header;
    h.JEVNum = QStringLiteral("100-2024-03-00017");
    h.JEVDate = QDate(2024, 3, 15);
    h.JEVType = kJournalCKD;
    h.Closing = true;
    h.Particulars = QStringLiteral("line one\nline two");
    h.AdvanceJEVNum = QStringLiteral("100-2024-01-00002");
    h.Side = QStringLiteral("C");
    // The values follow the member order of the check data, so a change of that order has to be
    // repeated here. The invoice date is left invalid on purpose, to follow a missing date through
    // the control.
    h.CKD = {QStringLiteral("ACME"),
             QStringLiteral("0001"),
             QDate(2024, 3, 16),
             QStringLiteral("INV-1"),
             QDate(),
             QStringLiteral("PO-1"),
             QDate(2024, 3, 1),
             QStringLiteral("OR-1"),
             QDate(2024, 3, 2),
             QStringLiteral("RCI-1"),
             QStringLiteral("DV-1")};
    // These belong to pages that a check voucher doesn't show. They are filled to prove that every
    // page is carried over, not just the visible one.
    h.GEN.Payee = QStringLiteral("GEN PAYEE");
    h.COL.RefNum = QStringLiteral("REF");
    // A copy, since h is about to be overwritten.
    const JEVHeader before = h;
    w.ShowHeader();
    EXPECT_EQ(w.PageControl2->currentWidget(), w.tsCKD);
    EXPECT_EQ(w.Edit6->text(), QStringLiteral("ACME"));
    EXPECT_EQ(w.DPicker1->text().trimmed(), QString()); // no invoice date shows blank

    // Emptying the header means that whatever is found in it afterwards was read from the
    // controls.
    h = JEVHeader();
    w.ReadHeader();
    EXPECT_EQ(h.JEVNum, before.JEVNum);
    EXPECT_EQ(h.JEVDate, before.JEVDate);
    EXPECT_EQ(h.JEVType, kJournalCKD);
    EXPECT_TRUE(h.Closing);
    EXPECT_EQ(h.Particulars, before.Particulars);
    EXPECT_EQ(h.AdvanceJEVNum, before.AdvanceJEVNum);
    EXPECT_EQ(h.Side, QStringLiteral("C"));
    EXPECT_EQ(h.CKD.Payee, QStringLiteral("ACME"));
    EXPECT_EQ(h.CKD.CheckDate, QDate(2024, 3, 16));
    // The blank date field has to come back as an invalid date and not as today or some default.
    EXPECT_FALSE(h.CKD.InvoiceDate.isValid());
    EXPECT_EQ(h.CKD.PODate, QDate(2024, 3, 1));
    EXPECT_EQ(h.CKD.DVNum, QStringLiteral("DV-1"));
    EXPECT_EQ(h.GEN.Payee, QStringLiteral("GEN PAYEE"));
    EXPECT_EQ(h.COL.RefNum, QStringLiteral("REF"));
    // The test never sets the user. After the reset the name has to be filled in again by
    // ReadHeader, and it is the user SetUp made current.
    EXPECT_EQ(h.UserID, QStringLiteral("SYSDBA"));
}
