/*
 * Drives the real ledger window with simulated keys and clicks over a seeded database, then checks
 * its pages, prompts, saved settings and tables. Rows and settings are written before the window
 * opens, because it restores its period and unit and reads the chart when first shown. From there
 * the tests go from the account list to the general ledger, a subsidiary ledger and a journal-type
 * view, and step back with ToolButton2. Answers to dialogs are queued on prompts before the action
 * that asks for them. The fund globals, the lookup form and the voucher form are shared with the
 * window under test, so the order of setup and teardown matters.
 */
#include "core/SharedState.h"
#include "core/window/Lookup.h"
#include "jev/window/JEV.h"
#include "ledgers/window/LedgerWindowPrints.h"
#include "ledgers/window/SL.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"
#include "tests/ledgers/LedgerFixture.h"
#include "tests/support/gui/Screenshot.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <memory>

namespace vantor::test {

using ledgers::TfrmSL;

class LedgerWindowTest : public LedgerFixture {
protected:
    // The base set-up comes first because exec needs its database. Three units are enough to tell
    // a unit's code from its position in the unit box: in these tests index 1 of that box is code
    // 03.
    void SetUp() override {
        LedgerFixture::SetUp();
        exec(QStringLiteral("INSERT INTO ECONUNITS (CODE, NAME) VALUES ('01', 'Proper')"));
        exec(QStringLiteral("INSERT INTO ECONUNITS (CODE, NAME) VALUES ('02', 'Enterprises')"));
        exec(QStringLiteral("INSERT INTO ECONUNITS (CODE, NAME) VALUES ('03', 'Public market')"));
        useLedgerWindowSettings();
    }
    void TearDown() override {
        // The window goes first, while the forms it works with and the database it was built on
        // still exist.
        w.reset();
        delete frmJEV;
        delete frmLookup;
        // open() creates a lookup form when this pointer is null, so clearing it gives the next
        // test a fresh one instead of a deleted object.
        frmLookup = nullptr;
        LedgerFixture::TearDown();
    }
    // Settings the window restores must be written before this call. make_unique builds the new
    // window before the assignment destroys an older one, so a test that reopens the window calls
    // w.reset() first.
    void open() {
        if (!frmLookup) frmLookup = new TfrmLookup(database());
        w = std::make_unique<TfrmSL>(database());
        w->show();
    }
    // Lets a layout that showed or hid controls settle first, as the event loop does between a user's clicks.
    // The window on the record page of an account, as a user opens it: the code typed into the search box,
    // Enter there, then Enter in the account grid.
    void openAccount(const QString& code) {
        // A window that is already open is kept, so a test can open it, change the unit or the
        // period, and then come here without losing that choice.
        if (!w) open();
        QTest::keyClicks(w->Edit1, code);
        QTest::keyClick(w->Edit1, Qt::Key_Return);
        // Typed keys are added to the text already in the box. Without this a second call would
        // search for both codes run together, such as 1010201020101010.
        w->Edit1->clear();
        // This relies on the search having made the account current in the grid; Enter opens
        // whichever row is current.
        QTest::keyClick(w->DBGrid1, Qt::Key_Return);
    }
    // A grid's rows as shown: the cells of each row joined by "|".
    static QStringList shownRows(QTableView* grid) {
        QStringList out;
        // The text comes from the model, not from painted cells, so hidden columns and rows out of
        // view count too. An empty cell still gets its separator: the seven columns of the opening
        // row give "01/01/26||Beginning Balance||1,000.00||1,000.00".
        const QAbstractItemModel* m = grid->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c)
                cells << m->index(r, c).data().toString();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // Moves to `row` of a grid and double-clicks it.
    static void doubleClick(QTableView* grid, int row, int column = 0) {
        QCoreApplication::processEvents(); // the page just shown is laid out
        const QModelIndex index = grid->model()->index(row, column);
        // visualRect gives the cell's place in viewport coordinates, so the row is scrolled into
        // view before it is measured, and the mouse events go to the viewport instead of the grid
        // itself.
        grid->scrollTo(index);
        const QPoint at = grid->visualRect(index).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }
    // Searches from the top and returns the first exact match, or -1 when there is none. A text
    // that repeats from month to month, such as "Total this month", therefore gives its topmost
    // row.
    static int rowOf(QTableView* grid, int column, const QString& text) {
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            if (grid->model()->index(r, column).data().toString() == text) return r;
        return -1;
    }
    // The marker's red or green is held in its palette, so it can be read without rendering the
    // window.
    static QColor fill(const QWidget* marker) { return marker->palette().color(QPalette::Window); }
    static void click(QAbstractButton* b) {
        // Pending layout work is done first, because the click point below depends on the button's
        // current height.
        QCoreApplication::processEvents();
        // A radio button answers on its circle and caption only, not anywhere on its width.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    // Owns the window. Tests reset it to simulate closing the program's window for good, as
    // opposed to close(), which keeps the object and what it has loaded.
    std::unique_ptr<TfrmSL> w;
};

TEST_F(LedgerWindowTest, ShowRestoresThePeriodAndTheUnitAndListsTheChartOnce) {
    ini().writeString("Save", "ENTERPRISE", "ENTERPRISE");
    // The setting is a position in the unit box, not a unit code. The box offers two of the three
    // units, so 1 is its second entry, shown in capitals although the table holds "Public market".
    ini().writeInteger("Save", "EconUnit", 1);
    open();
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsGrid);
    EXPECT_EQ(w->ListBox11->selectedYear(), 2026);
    EXPECT_EQ(w->ListBox12->selectedMonth(), 3);
    EXPECT_EQ(w->Label39->text(), QStringLiteral("GENERAL FUND"));
    EXPECT_TRUE(w->rbEnterprise->isChecked());
    EXPECT_TRUE(w->cbEconUnit->isVisible());
    EXPECT_EQ(w->cbEconUnit->count(), 2);
    EXPECT_EQ(w->cbEconUnit->currentText(), QStringLiteral("PUBLIC MARKET"));
    EXPECT_TRUE(w->Button1->isVisible());
    EXPECT_FALSE(w->Button14->isVisible());
    EXPECT_FALSE(w->ToolButton2->isEnabled());
    // With no row number, asString reads the current record, so the next check also shows that the
    // list starts on its first account.
    ASSERT_EQ(w->Accts.recordCount(), 2);
    EXPECT_EQ(w->Accts.asString("AcctCode"), QStringLiteral("10102010"));

    // Read once per run: an account added later shows after a restart only.
    exec(QStringLiteral(
        "INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL) VALUES ('10101010', 'Cash', 'D', 8)"));
    // The list index counts from 0 while selectedMonth counts from 1: March reads as 3 above, and
    // January is saved as 0. The default of -1 tells a saved January from a setting that was not
    // written.
    w->ListBox12->selectIndex(0);
    w->close();
    EXPECT_EQ(ini().readInteger("Save", "SLMM", -1), 0);
    // The same object is shown again, so the chart it read the first time stays, and the account
    // inserted above is not counted.
    w->show();
    EXPECT_EQ(w->Accts.recordCount(), 2);
}

TEST_F(LedgerWindowTest, FundButtonsAndUnitChoicesKeepTheirSettings) {
    open();
    // One click must set three globals together: the code, the name and the subsidiary chart's
    // table, whose name ends in the fund code (400 gives CHARTSUB400). Queries elsewhere depend on
    // them agreeing.
    click(w->Button19);
    EXPECT_EQ(CurrentFundCode, QStringLiteral("400"));
    EXPECT_EQ(CurrentFundName, QStringLiteral("SPECIAL HEALTH FUND"));
    EXPECT_EQ(SubsidiaryTable, QStringLiteral("CHARTSUB400"));
    EXPECT_EQ(w->Label39->text(), QStringLiteral("SPECIAL HEALTH FUND"));
    EXPECT_FALSE(w->rbProper->isVisible());
    // This fund shares code 400 with the one before it and differs by name alone. A fund's name
    // therefore can't be looked up from its code, and the caption has to follow CurrentFundName.
    click(w->Button13);
    EXPECT_EQ(CurrentFundCode, QStringLiteral("400"));
    EXPECT_EQ(CurrentFundName, QStringLiteral("PROVIDENT FUND"));
    EXPECT_EQ(w->Label39->text(), QStringLiteral("PROVIDENT FUND"));
    click(w->Button11);
    EXPECT_EQ(w->Label39->text(), QStringLiteral("SPECIAL EDUCATION FUND"));
    // The unit choices were hidden for the Special Health Fund and must be back before the clicks
    // below can use them.
    click(w->Button10);
    EXPECT_TRUE(w->rbProper->isVisible());

    click(w->rbEnterprise);
    EXPECT_TRUE(w->cbEconUnit->isVisible());
    EXPECT_EQ(ini().readString("Save", "ENTERPRISE"), QStringLiteral("ENTERPRISE"));
    // Setting the index in code does not raise activated, which Qt sends for a user's choice, so
    // the test emits it to make the window save the unit.
    w->cbEconUnit->setCurrentIndex(1);
    emit w->cbEconUnit->activated(1);
    EXPECT_EQ(ini().readInteger("Save", "EconUnit", -1), 1);
    click(w->rbProper);
    EXPECT_FALSE(w->cbEconUnit->isVisible());
    EXPECT_EQ(ini().readString("Save", "ENTERPRISE"), QStringLiteral("PROPER"));
    // Consolidated writes a key of its own; the window reopens with the last Proper or Enterprise choice.
    click(w->rbConsolidated);
    EXPECT_EQ(ini().readString("Save", "GLFUND"), QStringLiteral("GFCONS"));
    EXPECT_EQ(ini().readString("Save", "ENTERPRISE"), QStringLiteral("PROPER"));
    // Closing, destroying and building the window anew means the choice checked below can come
    // from the saved settings alone, not from the state of the old radio buttons.
    w->close();
    w.reset();
    open();
    EXPECT_TRUE(w->rbProper->isChecked());
}

TEST_F(LedgerWindowTest, TheGeneralLedgerOfAnAccountWithItsSubsidiariesAndTheirMarker) {
    // The Proper choice limits the ledger to unit 01. That is why the subsidiary list below has
    // one row, where the consolidated view of the same account has three.
    ini().writeString("Save", "ENTERPRISE", "PROPER");
    openAccount(QStringLiteral("10102010"));
    ASSERT_EQ(w->PageControl1->currentWidget(), w->tsRecord);
    // The progress panel listed the load's steps, each closed with its "OK.", and is hidden again.
    EXPECT_EQ(w->Memo1->toPlainText().split(QLatin1Char('\n')),
              (QStringList{"Loading subsidiaries...  OK.", "Loading beginning balance ...  OK.",
                           "Loading JEV entries ...  OK.1", "Loading JEV entries ...  OK.2",
                           "Loading JEV entries ...  OK.3"}));
    EXPECT_TRUE(w->Panel1->isHidden());
    EXPECT_EQ(w->Label1->text(), QStringLiteral("10102010 Cash in Bank"));
    EXPECT_EQ(w->state().LedgerEconUnit, QStringLiteral("01"));
    EXPECT_TRUE(w->ToolButton2->isEnabled());
    const QStringList rows = shownRows(w->DBGrid4);
    ASSERT_EQ(rows.size(), 12);
    EXPECT_EQ(rows.first(), QStringLiteral("01/01/26||Beginning Balance||1,000.00||1,000.00"));
    // The account is debit-normal, so a debit raises the balance: 1,000.00 + 300.00 = 1,300.00.
    // The payee row under it has no date or amount and repeats that balance.
    EXPECT_EQ(rows[1], QStringLiteral("01/05/26|V01|Fund transfer|GJ|300.00||1,300.00"));
    EXPECT_EQ(rows[2], QStringLiteral("||PAYEE: ACME||||1,300.00"));
    // The totals run from the opening balance on, not from the first of the month: 1,580.00 debit
    // includes the opening 1,000.00, and 1,580.00 - 190.00 = 1,390.00 is the balance itself.
    EXPECT_EQ(rows.last(), QStringLiteral("03/31/26||Total this month||1,580.00|190.00|1,390.00"));
    // A month total is written in navy.
    EXPECT_EQ(w->DBGrid4->model()->index(11, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 128));
    EXPECT_EQ(w->Label14->text().trimmed(), QStringLiteral("1,390.00"));

    // The posting to ZZZ, a subsidiary the chart lacks, makes the list disagree.
    EXPECT_EQ(shownRows(w->DBGrid2), QStringList{QStringLiteral("01|B01|Proper bank|1,365.00||")});
    // The grids' columns are titled in words.
    for (QTableView* grid : {w->DBGrid2, w->DBGrid4}) {
        QStringList titles;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            titles << grid->model()->headerData(c, Qt::Horizontal).toString();
        // These are field names of the data sets. One of them among the titles means a column was
        // added or renamed without a caption.
        for (const char* raw : {"EconUnit", "SubAcctCode", "AcctName", "EndDebit", "EndCredit", "JEVNum"})
            EXPECT_FALSE(titles.contains(QLatin1String(raw))) << raw;
        if (grid == w->DBGrid2) {
            EXPECT_EQ(titles,
                      (QStringList{"Unit", "Sub Code", "Account Name", "End Debit", "End Credit", "Sub"}));
        }
    }
    // The subsidiaries sum to 1,365.00 against 1,390.00 in the general ledger. The gap of 25.00 is
    // what turns the marker red.
    EXPECT_EQ(w->Label44->text().trimmed(), QStringLiteral("1,365.00"));
    // Two shapes make up the one marker. Its colour is read from Shape16 here and from Shape15
    // after the two sums agree, so both have to be repainted.
    EXPECT_TRUE(!w->Shape16->isHidden() && !w->Shape15->isHidden());
    EXPECT_EQ(fill(w->Shape16), QColor(Qt::red));

    // Without that posting the two agree: green.
    exec(QStringLiteral("DELETE FROM JEVD WHERE JEVNUM = 'V13'"));
    // The shown ledger does not follow changes in the tables. The test goes back to the list and
    // opens the account again, which is still current there, to have both sums computed anew.
    click(w->ToolButton2);
    QTest::keyClick(w->DBGrid1, Qt::Key_Return);
    EXPECT_EQ(fill(w->Shape15), QColor(Qt::green));
    // An account without subsidiaries hides the marker.
    exec(QStringLiteral("DELETE FROM CHARTSUB100 WHERE ACCTCODE = '20101010'"));
    click(w->ToolButton2);
    openAccount(QStringLiteral("20101010"));
    EXPECT_EQ(w->Subs.recordCount(), 0);
    EXPECT_TRUE(w->Shape16->isHidden() && w->Shape15->isHidden());
    // Enter on the empty list opens no subsidiary ledger.
    QTest::keyClick(w->DBGrid2, Qt::Key_Return);
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsRecord);
}

TEST_F(LedgerWindowTest, TransferMovesEveryPostingAndBalanceOfTheAccountAndNothingElse) {
    exec(QStringLiteral(
        "INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL) VALUES ('10102020', 'Cash 2', 'D', 8)"));
    // The odd amount of 7 labels the target's own opening row, so the checks can tell whether that
    // row survived or was replaced by the moved ones.
    exec(QStringLiteral(
        "INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT, BEGINCREDIT)"
        " VALUES ('100', '2026-01-01', '10102020', '01', 7, 0)"));
    exec(QStringLiteral("INSERT INTO JEVSUBS2 (JEVNUM, LINENUM, ACCTCODE, SUBACCTCODE, SUB2CODE, DEBIT)"
                        " VALUES ('V06', 1, '10102010', 'B03', 'X1', 70)"));
    const QString count = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ACCTCODE = '%2'");
    // Gives the row counts of an account in seven tables as one string, in the order listed. "13
    // 13 1 5 4 3 1" means 13 rows in JEVD, 13 in JEVSUBS, 1 in JEVSUBS2, 5 in GLSUMMARY, 4 in
    // SLSUMMARY, 3 in CHARTSUB100 and 1 in CHARTSUB2.
    const auto counts = [&](const QString& code) {
        QStringList out;
        for (const char* table :
             {"JEVD", "JEVSUBS", "JEVSUBS2", "GLSUMMARY", "SLSUMMARY", "CHARTSUB100", "CHARTSUB2"})
            out << rows(count.arg(QLatin1String(table), code)).join(QString());
        return out.join(QLatin1Char(' '));
    };
    const QString before = counts(QStringLiteral("10102010"));
    EXPECT_EQ(before, QStringLiteral("13 13 1 5 4 3 1"));
    openAccount(QStringLiteral("10102010"));
    // The target typed, then (when it is asked) Yes to the question and the lock password right or wrong.
    const auto transfer = [&](const QString& target, std::optional<bool> passwordRight = std::nullopt) {
        prompts.answerInput(target);
        if (passwordRight) {
            prompts.answerConfirm(true);
            prompts.answerModal(*passwordRight ? QDialog::Accepted : QDialog::Rejected);
        }
        w->PopupMenu3->actions().at(0)->trigger();
    };

    // Refused before anything is asked or written: an empty box, the account itself, a code not in the chart.
    transfer(QStringLiteral("  "));
    transfer(QStringLiteral("10102010"));
    transfer(QStringLiteral("99999999"), true);
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error).size(), 3);
    EXPECT_EQ(counts(QStringLiteral("10102010")), before);

    // A failure half-way (a balance table refuses) keeps nothing.
    exec(QStringLiteral("CREATE EXCEPTION LEDGER_TEST_REFUSED 'refused by the test'"));
    exec(QStringLiteral("CREATE TRIGGER LEDGER_TEST_REFUSE FOR SL2SUMMARY BEFORE DELETE AS"
                        " BEGIN EXCEPTION LEDGER_TEST_REFUSED; END"));
    // A Firebird trigger on DELETE fires per deleted row, so the target needs a row here for the
    // transfer to delete. With an empty table the trigger would stay silent and the failure would
    // not happen.
    exec(QStringLiteral(
        "INSERT INTO SL2SUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, SUB2CODE, ECONUNIT)"
        " VALUES ('100', '2026-01-01', '10102020', 'B03', 'X1', '03')"));
    transfer(QStringLiteral("10102020"), true);
    EXPECT_TRUE(prompts.texts(ui::PromptKind::Error).last().contains(QStringLiteral("refused by the test")));
    EXPECT_EQ(counts(QStringLiteral("10102010")), before);
    // The target's opening row has to be back as well: the rollback must cover the rows the
    // transfer deletes, not just those it moves.
    EXPECT_EQ(rows(QStringLiteral("SELECT BEGINDEBIT FROM GLSUMMARY WHERE ACCTCODE = '10102020'")),
              QStringList{QStringLiteral("7.00")});

    // A wrong lock password (the dialog cancelled) writes nothing; then the transfer itself.
    exec(QStringLiteral("DROP TRIGGER LEDGER_TEST_REFUSE"));
    transfer(QStringLiteral("10102020"), false);
    EXPECT_EQ(counts(QStringLiteral("10102010")), before);
    transfer(QStringLiteral("10102020"), true);
    EXPECT_EQ(counts(QStringLiteral("10102010")), QStringLiteral("0 0 0 0 0 3 1")); // the charts keep it
    // The target ends with the 5 opening rows that were moved, not 6, because its own row gave way
    // to them. Its last two counts are 0, since subsidiaries are not added to the charts under the
    // new code.
    EXPECT_EQ(counts(QStringLiteral("10102020")), QStringLiteral("13 13 1 5 4 0 0"));
    // The target's own opening row is gone; the payable's rows are untouched.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT COUNT(*) FROM GLSUMMARY WHERE ACCTCODE = '10102020' AND BEGINDEBIT = 7")),
        QStringList{QStringLiteral("0")});
    EXPECT_EQ(rows(count.arg(QStringLiteral("JEVD"), QStringLiteral("20101010"))),
              QStringList{QStringLiteral("1")});
}

TEST_F(LedgerWindowTest, ResetDeletesEveryVoucherOnlyBehindItsSwitchTheRightAndThePassword) {
    exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('LASTJEVNUM', '17')"));
    exec(QStringLiteral("INSERT INTO JEVSUBS2 (JEVNUM, LINENUM, ACCTCODE, SUBACCTCODE, SUB2CODE, DEBIT)"
                        " VALUES ('V06', 1, '10102010', 'B03', 'X1', 70)"));
    // RDB$DATABASE is Firebird's one-row system table, so the seven counts come back as a single
    // row joined by "|": JEVH, JEVD, JEVSUBS, JEVDATACKD, the LASTJEVNUM setting, JEVSUBS2 and
    // GLSUMMARY.
    const auto left = [&] {
        return rows(QStringLiteral("SELECT (SELECT COUNT(*) FROM JEVH), (SELECT COUNT(*) FROM JEVD),"
                                   " (SELECT COUNT(*) FROM JEVSUBS), (SELECT COUNT(*) FROM JEVDATACKD),"
                                   " (SELECT COUNT(*) FROM CONFIG WHERE PARAMNAME = 'LASTJEVNUM'),"
                                   " (SELECT COUNT(*) FROM JEVSUBS2), (SELECT COUNT(*) FROM GLSUMMARY)"
                                   " FROM RDB$DATABASE"))
            .join(QString());
    };
    const QString before = left();
    open();
    // A hidden button can't be clicked by a user, so the handler is called directly to show that
    // it checks the switch itself and does not rely on being hidden.
    EXPECT_TRUE(w->Button14->isHidden());
    w->Button14Click(); // the switch is off: nothing is asked
    EXPECT_TRUE(prompts.shown().empty());

    ini().writeInteger("Switches", "ResetBtn", 1);
    // The switch is read when the window is shown, so a change to it takes effect after hiding and
    // showing again.
    w->hide();
    w->show();
    ASSERT_FALSE(w->Button14->isHidden());
    CurrentUserID = QStringLiteral("CLERK");
    click(w->Button14);
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error),
              QStringList{QStringLiteral("Only the accountant may delete every voucher.")});
    // The right belongs to the user named in CONFIG. It is looked up at the click, so CLERK gains
    // it without the window being reopened.
    exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('ACCTUSERID', 'CLERK')"));
    // Two ways to back out, both of which must leave the counts as they were: No to the question,
    // and then Yes followed by a cancelled password dialog.
    prompts.answerConfirm(false);
    click(w->Button14);
    prompts.answerConfirm(true);
    prompts.answerModal(QDialog::Rejected);
    click(w->Button14);
    EXPECT_EQ(left(), before);
    prompts.answerConfirm(true);
    prompts.answerModal(QDialog::Accepted);
    click(w->Button14);
    // The vouchers, their lines and the last voucher number are gone. The one JEVSUBS2 row and the
    // five opening balances in GLSUMMARY stay.
    EXPECT_EQ(left(), QStringLiteral("0|0|0|0|0|1|5"));
}

TEST_F(LedgerWindowTest, TypedDigitsFindAnAccountAndOnlyAnEightDigitCodeOpensOnDoubleClick) {
    // Inserted before open(), since the chart is read once. A three-digit heading that is also the
    // start of 20101010 lets the test tell a prefix match from a full code.
    exec(QStringLiteral(
        "INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL) VALUES ('201', 'Liabilities', 'C', 3)"));
    open();
    QTest::keyClicks(w->DBGrid1, QStringLiteral("20"));
    EXPECT_EQ(w->Label3->text(), QStringLiteral("20"));
    EXPECT_EQ(w->currentAccount().AcctCode, QStringLiteral("201"));
    doubleClick(w->DBGrid1, w->Accts.currentRow());
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsGrid); // a heading: nothing opens
    // Digits are added to those typed before, so the search is now for "2010". The heading 201 no
    // longer fits and the current row moves on to 20101010. Backspace shortens it to "201", which
    // finds the heading again.
    QTest::keyClicks(w->DBGrid1, QStringLiteral("10"));
    EXPECT_EQ(w->currentAccount().AcctCode, QStringLiteral("20101010"));
    QTest::keyClick(w->DBGrid1, Qt::Key_Backspace);
    EXPECT_EQ(w->Label3->text(), QStringLiteral("201"));
    EXPECT_EQ(w->currentAccount().AcctCode, QStringLiteral("201"));
    QTest::keyClicks(w->DBGrid1, QStringLiteral("0"));
    doubleClick(w->DBGrid1, w->Accts.currentRow());
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsRecord);
    EXPECT_EQ(w->Label1->text(), QStringLiteral("20101010 Accounts Payable"));

    // A code not in the list; an old code through CONVERSIONMAP (offers both, selects, opens nothing); a
    // word through the chart's names (opens the chosen account).
    click(w->ToolButton2);
    QTest::keyClicks(w->Edit1, QStringLiteral("99999999"));
    QTest::keyClick(w->Edit1, Qt::Key_Return);
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error), QStringList{QStringLiteral("Account Code not found.")});
    // One old code mapped to two accounts forces a choice. The answer below takes the second, so a
    // window that simply used the first match would fail.
    exec(QStringLiteral("INSERT INTO CONVERSIONMAP (NGASCODE, RCACODE) VALUES ('111', '10102010')"));
    exec(QStringLiteral("INSERT INTO CONVERSIONMAP (NGASCODE, RCACODE) VALUES ('111', '20101010')"));
    QStringList offered;
    // This runs while the lookup dialog is open, inside the key press further down. It fills
    // offered by reference, picks row 1 and confirms through the form's own button. The cast holds
    // as long as this search uses TfrmLookup.
    prompts.answerModal([&offered](QDialog& d) {
        auto& lookup = static_cast<TfrmLookup&>(d);
        for (int row = 0; row < lookup.rows().recordCount(); ++row)
            offered << lookup.rows().record(row).asString(QStringLiteral("RCACODE"));
        ui::selectRow(lookup.DBGrid1, 1);
        lookup.BitBtn1->click();
        return QDialog::Accepted;
    });
    w->Edit1->setText(QStringLiteral("111"));
    QTest::keyClick(w->Edit1, Qt::Key_Return);
    EXPECT_EQ(offered, (QStringList{"10102010", "20101010"}));
    EXPECT_EQ(w->currentAccount().AcctCode, QStringLiteral("20101010"));
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsGrid);
    prompts.answerModal([](QDialog& d) {
        static_cast<TfrmLookup&>(d).BitBtn1->click();
        return QDialog::Accepted;
    });
    // The lower-case word has to find "Cash in Bank", so the name search ignores case. setText
    // replaces the old code left in the box, where typed keys would be added to it.
    w->Edit1->setText(QStringLiteral("cash"));
    QTest::keyClick(w->Edit1, Qt::Key_Return);
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsRecord);
    EXPECT_EQ(w->Label1->text(), QStringLiteral("10102010 Cash in Bank"));
}

TEST_F(LedgerWindowTest, LedgerRowsOpenTheJournalLedgerOfTheirMonthOrTheirVoucher) {
    ini().writeString("Save", "ENTERPRISE", "PROPER");
    openAccount(QStringLiteral("10102010"));
    // "CRJ Total" of January: that journal's lines of the month.
    doubleClick(w->DBGrid4, rowOf(w->DBGrid4, 2, QStringLiteral("CRJ Total")));
    ASSERT_EQ(w->PageControl1->currentWidget(), w->tsGLSub);
    EXPECT_EQ(w->Label6->text(), QStringLiteral("Cash Receipts Ledger"));
    EXPECT_EQ(w->Label5->text(), QStringLiteral("10102010 Cash in Bank"));
    EXPECT_EQ(shownRows(w->DBGrid5).first(), QStringLiteral("01/10/26|V02|Collections|200.00|"));
    // Label32 belongs to the view of all journals. It stays hidden for a single journal and
    // appears for a month total.
    EXPECT_TRUE(w->Label32->isHidden());
    click(w->ToolButton2);
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsRecord);
    // A month total: every journal, with the month's beginning and ending.
    doubleClick(w->DBGrid4, rowOf(w->DBGrid4, 2, QStringLiteral("Total this month")));
    EXPECT_EQ(w->Label6->text(), QStringLiteral("All transactions"));
    EXPECT_FALSE(w->Label32->isHidden());
    click(w->ToolButton2);
    // Enter on a month total does nothing.
    ui::selectRow(w->DBGrid4, rowOf(w->DBGrid4, 2, QStringLiteral("Total this month")));
    QTest::keyClick(w->DBGrid4, Qt::Key_Return);
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsRecord);

    // A general-journal line: its voucher, with the way back to the ledgers.
    exec(QStringLiteral("UPDATE JEVH SET APPROVER = 'SYSDBA', USERID = 'SYSDBA'"));
    doubleClick(w->DBGrid4, rowOf(w->DBGrid4, 1, QStringLiteral("V01")));
    // The ledger window creates the voucher form on demand, so the pointer is checked before the
    // form's controls are read.
    ASSERT_NE(frmJEV, nullptr);
    EXPECT_TRUE(frmJEV->isVisible());
    EXPECT_EQ(frmJEV->sJEVNum->text(), QStringLiteral("V01"));
    EXPECT_EQ(frmJEV->PageControl1->currentWidget(), frmJEV->tsRecord)
        << prompts.texts().join("|").toStdString();
    // A toolbar shows and hides a widget through the action that wraps it, so the test looks up
    // the action belonging to ToolButton8 and asks that for its visibility.
    bool returnShown = false;
    for (QAction* a : frmJEV->ToolBar1->actions())
        if (frmJEV->ToolBar1->widgetForAction(a) == frmJEV->ToolButton8) returnShown = a->isVisible();
    EXPECT_TRUE(returnShown);
    EXPECT_EQ(frmJEV->ToolButton8->text(), QStringLiteral("Return to Ledgers"));
    // Hidden first, so that the last check proves the return button brings the ledger window back.
    w->hide();
    frmJEV->ToolButton8->click();
    EXPECT_TRUE(w->isVisible());
}

TEST_F(LedgerWindowTest, SubsidiaryLedgerJournalTypeViewAndItsCopy) {
    ini().writeString("Save", "ENTERPRISE", "PROPER");
    openAccount(QStringLiteral("10102010"));
    w->PageControl2->setCurrentWidget(w->TabSheet2);
    doubleClick(w->DBGrid2, 0, 1);
    ASSERT_EQ(w->PageControl1->currentWidget(), w->tsSL);
    EXPECT_EQ(w->Label4->text(), QStringLiteral("10102010-B01  Proper bank"));
    // The columns are ordered differently from the general ledger's: the debit and credit come
    // before the journal type, and the opening row leaves the balance empty. From here on the name
    // rows means this list and hides the fixture's query helper.
    const QStringList rows = shownRows(w->DBGrid3);
    EXPECT_EQ(rows.first(), QStringLiteral("01/01/26||Beginning Balance|1,000.00|||"));
    // A credit lowers the balance of this debit-normal account: 1,500.00 - 150.00 = 1,350.00.
    EXPECT_EQ(rows[3], QStringLiteral("01/15/26|V03|Payment||150.00|CKD|1,350.00"));
    EXPECT_EQ(rows[4], QStringLiteral("||PAYEE     : JUAN||||"));
    EXPECT_EQ(w->DBGrid3->model()->index(3, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(128, 0, 0));
    EXPECT_EQ(w->Label19->text().trimmed(), QStringLiteral("1,365.00"));

    // "Copy" before any journal-type view copies nothing.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    w->Copy2Click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
    click(w->Button4); // "Cash Receipts"
    ASSERT_EQ(w->PageControl1->currentWidget(), w->tsSLType);
    EXPECT_EQ(w->Label21->text(), w->Label4->text());
    // The sums match the three rows copied below: debits of 200.00 + 40.00 = 240.00, and one
    // credit of 40.00.
    EXPECT_EQ(w->Label22->text().trimmed(), QStringLiteral("240.00"));
    EXPECT_EQ(w->Label23->text().trimmed(), QStringLiteral("40.00"));
    w->PopupMenu4->actions().at(0)->trigger();
    // Cells are parted by tabs and rows by line breaks, with none after the last row. Empty
    // amounts keep their tab, so a credit follows two tabs and lands in its own column when
    // pasted.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("01/10/26\tV02\tCollections\t200.00\t\n"
                                                                "03/10/26\tV08\tCollections march\t40.00\t\n"
                                                                "03/10/26\tV08\tCollections march\t\t40.00"));
    click(w->ToolButton2);
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsSL);
    // Leaving the journal-type page takes the model off its grid, while the subsidiary ledger
    // behind it keeps its rows and needs no reload.
    EXPECT_EQ(w->DBGrid8->model(), nullptr);
    EXPECT_EQ(w->S.recordCount(), rows.size());

    // A title click sorts the list by that column.
    click(w->ToolButton2);
    click(w->rbConsolidated);
    // The unit choice was changed on the ledger page, so the account is opened again to list the
    // subsidiaries of the three units. The space key presses the back button from the keyboard.
    QTest::keyClick(w->ToolButton2, Qt::Key_Space);
    QTest::keyClick(w->DBGrid1, Qt::Key_Return);
    ASSERT_EQ(w->Subs.recordCount(), 3);
    // By name the order is B02, B03, B01, by code it starts with B01. The first row therefore
    // differs between the two sorts, and a click that did nothing would be noticed.
    emit w->DBGrid2->horizontalHeader()->sectionClicked(2); // AcctName
    EXPECT_EQ(w->Subs.record(0).asString("AcctName"), QStringLiteral("Enterprise bank"));
    emit w->DBGrid2->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(w->Subs.record(0).asString("SubAcctCode"), QStringLiteral("B01"));
}

TEST_F(LedgerWindowTest, TheSubsidiarySearchFindsWhatTheListShowsUnderItsUnit) {
    ini().writeString("Save", "ENTERPRISE", "PROPER");
    open();
    // Chosen before the account is opened, because the list is loaded for the unit in force at
    // that moment. openAccount keeps this window and its choice.
    click(w->rbConsolidated);
    openAccount(QStringLiteral("10102010"));
    w->PageControl2->setCurrentWidget(w->TabSheet2);
    ASSERT_EQ(w->Subs.recordCount(), 3);
    QStringList offered;
    prompts.answerModal([&offered](QDialog& d) {
        auto& lookup = static_cast<TfrmLookup&>(d);
        for (int row = 0; row < lookup.rows().recordCount(); ++row)
            offered << lookup.rows().record(row).asString(QStringLiteral("SUBACCTCODE"));
        // Row 1 is the second in name order, B03. The list must then move to that subsidiary,
        // which is neither the first by name nor the first by code.
        ui::selectRow(lookup.DBGrid1, 1);
        lookup.BitBtn1->click();
        return QDialog::Accepted;
    });
    w->sSub->setText(QStringLiteral("BANK"));
    QTest::keyClick(w->sSub, Qt::Key_Return);
    EXPECT_EQ(offered, (QStringList{"B02", "B03", "B01"})); // by name
    EXPECT_EQ(w->currentSubsidiary().SubAcctCode, QStringLiteral("B03"));
}

TEST_F(LedgerWindowTest, TheSubCellOpensTheLevel2LedgerThroughItsOpener) {
    ini().writeString("Save", "ENTERPRISE", "ENTERPRISE");
    ini().writeInteger("Save", "EconUnit", 1); // 03 PUBLIC MARKET
    open();
    std::optional<ledgers::Level2LedgerRequest> asked;
    // The opener stands in for the level 2 window and just records the request. asked stays empty
    // until it is called, which the assertion below checks before the fields are read.
    w->setLevel2Opener([&asked](const ledgers::Level2LedgerRequest& r) { asked = r; });
    openAccount(QStringLiteral("10102010"));
    w->PageControl2->setCurrentWidget(w->TabSheet2);
    ASSERT_EQ(shownRows(w->DBGrid2), QStringList{QStringLiteral("03|B03|Market bank|270.00||Y")});
    // Column 5 is the "Sub" column, with Y for this subsidiary. The column decides what opens:
    // this one asks for the level 2 ledger and leaves the page alone, while column 1 opens the
    // subsidiary ledger.
    doubleClick(w->DBGrid2, 0, 5);
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->FundCode, QStringLiteral("100"));
    EXPECT_EQ(asked->EconUnit, QStringLiteral("03"));
    EXPECT_EQ(asked->NormalBalance, QStringLiteral("D"));
    // The request covers the year from its first day to the end of the selected month, so March
    // gives January 1 to March 31, not March alone.
    EXPECT_EQ(asked->StartDate, QDate(2026, 1, 1));
    EXPECT_EQ(asked->EndDate, QDate(2026, 3, 31));
    EXPECT_EQ(asked->SubCode, QStringLiteral("B03"));
    EXPECT_EQ(asked->SubName, QStringLiteral("Market bank"));
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsRecord);
    // Another column opens its subsidiary ledger.
    doubleClick(w->DBGrid2, 0, 1);
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsSL);
}

TEST_F(LedgerWindowTest, TheDrillDownEntryOpensTheAskedLedger) {
    ini().writeString("Save", "ENTERPRISE", "PROPER");
    if (!frmLookup) frmLookup = new TfrmLookup(database());
    // The drill-down entry works on the global frmSL and shows the window itself, so open() is not
    // used. w takes ownership of the same object, and TearDown destroys it through w.
    ledgers::frmSL = new TfrmSL(database());
    w.reset(ledgers::frmSL);
    EXPECT_TRUE(ledgers::DrillDownLedger(2026, 1, QStringLiteral("10102010")));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsRecord);
    // The asked month replaces the one restored from the settings: with January asked, the last
    // row is dated January 31.
    EXPECT_EQ(w->G.record(w->G.recordCount() - 1).asDate("Date"), QDate(2026, 1, 31));
    // With a subsidiary code the call goes one page further. It starts from a window already
    // showing another month's ledger, so the earlier state must not leak into the result.
    EXPECT_TRUE(ledgers::DrillDownLedger(2026, 3, QStringLiteral("10102010"), QStringLiteral("B01")));
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsSL);
    EXPECT_EQ(w->Label4->text(), QStringLiteral("10102010-B01  Proper bank"));
    EXPECT_EQ(w->Label19->text().trimmed(), QStringLiteral("1,365.00"));
    // An account the chart lacks opens nothing.
    EXPECT_FALSE(ledgers::DrillDownLedger(2026, 3, QStringLiteral("99999999")));
    // A failed call also leaves the earlier ledger and goes back to the account list, so old
    // figures are not taken for the asked account's.
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsGrid);
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error), QStringList{QStringLiteral("Account Code not found.")});
}

} // namespace vantor::test

namespace vantor::test {

// Pictures of the ledger window's pages over the fixture year, for review (scripts/screenshots.sh).
TEST_F(LedgerWindowTest, Screenshot) {
    // Comes first, so a run without screenshots ends here before it builds a window.
    VANTOR_SKIP_WITHOUT_SCREENSHOTS();
    ini().writeString("Save", "ENTERPRISE", "PROPER");
    open();
    w->resize(1100, 680);
    saveScreenshot(*w, QStringLiteral("ledgers-accounts"));
    openAccount(QStringLiteral("10102010"));
    saveScreenshot(*w, QStringLiteral("ledgers-gl"));
    // The accounts page's progress panel as the load left it (it is hidden once the load is done).
    w->showPage(w->tsGrid);
    w->Panel1->show();
    saveScreenshot(*w, QStringLiteral("ledgers-gl-progress"));
    w->Panel1->hide();
    w->showPage(w->tsRecord);
    w->PageControl2->setCurrentWidget(w->TabSheet2);
    saveScreenshot(*w, QStringLiteral("ledgers-subsidiaries"));
    doubleClick(w->DBGrid2, 0, 1);
    saveScreenshot(*w, QStringLiteral("ledgers-subsidiary-ledger"));
    click(w->Button4);
    saveScreenshot(*w, QStringLiteral("ledgers-journal-type"));
    // Two steps back: from the journal-type view to the subsidiary ledger, and from there to the
    // account's record page.
    click(w->ToolButton2);
    click(w->ToolButton2);
    w->PageControl2->setCurrentWidget(w->TabSheet1);
    doubleClick(w->DBGrid4, rowOf(w->DBGrid4, 2, QStringLiteral("Total this month")));
    saveScreenshot(*w, QStringLiteral("ledgers-journal-ledger"));
}

} // namespace vantor::test

namespace vantor::test {
namespace {

// Returns the text of the first item with that name, or an empty string when the page has none, so
// a missing item fails the comparison instead of reading past an empty list.
QString namedText(const report::PageModel& m, const char* name) {
    const auto items = m.named(QString::fromLatin1(name));
    return items.isEmpty() ? QString() : items.first().text;
}

} // namespace

// Another window makes the Special Education Fund current while the General Fund's ledger is shown; opening
// a subsidiary ledger then takes that fund. The general ledger's print still names the fund its rows are of,
// and the subsidiary ledger's print the fund of its own rows.
TEST_F(LedgerWindowTest, APrintNamesTheFundOfTheRowsItPrints) {
    openAccount(QStringLiteral("10102010"));
    ASSERT_EQ(w->PageControl1->currentWidget(), w->tsRecord);
    w->PageControl2->setCurrentWidget(w->TabSheet1);
    // The code and the table name are changed together, as the fund buttons do. The window's own
    // buttons are left alone, so the general ledger already loaded stays that of fund 100.
    CurrentFundCode = QStringLiteral("200");
    SubsidiaryTable = QStringLiteral("CHARTSUB200");
    doubleClick(w->DBGrid2, 0);
    ASSERT_EQ(w->PageControl1->currentWidget(), w->tsSL);
    // The pages are built from the ledger that is shown at the time of the call, so the same
    // function gives the subsidiary ledger here and the general ledger after the page is switched.
    auto subsidiary = ledgers::PagesOfShownLedger(*w);
    ASSERT_TRUE(subsidiary);
    EXPECT_EQ(namedText(*subsidiary, "Fund"), QStringLiteral("FUND: 200"));

    // Going back without a reload keeps the rows of fund 100 while CurrentFundCode is still 200. A
    // print that read the global would name the wrong fund here.
    w->showPage(w->tsRecord);
    w->PageControl2->setCurrentWidget(w->TabSheet1);
    auto general = ledgers::PagesOfShownLedger(*w);
    ASSERT_TRUE(general);
    EXPECT_EQ(namedText(*general, "Fund"), QStringLiteral("FUND: 100"));
    EXPECT_EQ(namedText(*general, "Year"), QStringLiteral("CY: 2026"));
}

} // namespace vantor::test
