// The beginning-balance page and its subsidiary dialog driven as a user would: keys in the grids, the
// buttons, the context menu's Copy and Paste, the prompts answered through the script.
#include "ledgers/window/BeginningBalancePage.h"
#include "ledgers/window/SL.h"
#include "ledgers/window/SLBegBal.h"
#include "platform/data/TableModel.h"
#include "platform/db/Database.h"
#include "tests/ledgers/LedgerFixture.h"
#include "tests/platform/ui/Printers.h"
#include "tests/support/gui/GridTyping.h"
#include "tests/support/gui/Screenshot.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace vantor;

namespace {

// Drives the beginning-balance page against a real database and checks the grids, the prompts and
// the stored rows after each action. The fixture's request provider supplies unit and fund,
// Button1Click loads them, typing changes the page's table, and Button2 writes it. Answers to
// dialogs and confirmations are queued in prompts before the action that raises them, since the
// modal call does not return until it is answered. A second fixture further down reaches the same
// page through the ledger window, with its choices taken from saved settings.
class BeginningBalancePageTest : public test::LedgerFixture {
protected:
    void SetUp() override {
        LedgerFixture::SetUp();
        page = std::make_unique<BeginningBalancePage>(database());
        // The lambda reads the members when the page asks, so a test can change choice, enterprise
        // or fund after SetUp and the next Button1Click uses the new values.
        page->setRequestProvider([this] {
            return BegBalRequest{state(choice, enterprise, fund), QStringLiteral("GENERAL FUND"),
                                 enterpriseName, QStringLiteral("March")};
        });
        page->resize(900, 600);
        // The simulated clicks need a shown page, as they are aimed at real cell positions.
        page->show();
    }
    void TearDown() override {
        // The page is built on the fixture's database, so it has to go before the base class tears
        // down.
        page.reset();
        LedgerFixture::TearDown();
    }
    QString cell(QTableView* grid, int row, int column, int role = Qt::DisplayRole) {
        return grid->model()->index(row, column).data(role).toString();
    }
    // An invalid colour means the cell has no mark; a changed cell returns red.
    QColor foreground(int row, int column) {
        return page->DBGrid6->model()->index(row, column).data(Qt::ForegroundRole).value<QColor>();
    }
    // Types into a cell of a grid and presses Enter.
    QColor textColor(QLabel* l) { return l->palette().color(QPalette::WindowText); }
    // The action is found by its object name, and a name that does not exist would give a null
    // pointer here.
    void runMenu(const QString& action) { page->PopupMenu1->findChild<QAction*>(action)->trigger(); }
    // Collects the error prompts of the whole test so far, so later size checks count the earlier
    // errors too.
    QStringList errors() {
        QStringList out;
        for (const auto& s : prompts.shown())
            if (s.kind == ui::PromptKind::Error) out << s.text;
        return out;
    }

    EconUnitChoice choice = EconUnitChoice::Proper;
    QString enterprise, enterpriseName;
    QString fund = QStringLiteral("100");
    std::unique_ptr<BeginningBalancePage> page;
};

TEST_F(BeginningBalancePageTest, SetBeginningBalanceShowsTheUnitsOpenings) {
    ASSERT_TRUE(page->Button1Click());
    EXPECT_EQ(page->lblFund->text(), QStringLiteral("GENERAL FUND"));
    EXPECT_EQ(page->lblUnit->text(), QStringLiteral("PROPER"));
    EXPECT_EQ(page->lblYear->text(), QStringLiteral("2026"));
    EXPECT_FALSE(page->Button9->isVisible());
    QTableView* g = page->DBGrid6;
    ASSERT_EQ(g->model()->rowCount(), 2);
    EXPECT_EQ(cell(g, 0, 0), QStringLiteral("Cash in Bank *"));
    EXPECT_EQ(cell(g, 0, 1), QStringLiteral("10102010"));
    EXPECT_EQ(cell(g, 0, 2), QStringLiteral("1,000.00"));
    EXPECT_EQ(cell(g, 0, 3), QString()); // zero shows blank
    EXPECT_EQ(page->DBText2->text(), QStringLiteral("1,000.00"));
    // Debits of 1,000.00 stand against no credits, and totals that differ are shown in red.
    EXPECT_EQ(textColor(page->DBText2), QColor(Qt::red));

    // A click on the account lists its subsidiary amounts.
    g->setCurrentIndex(g->model()->index(0, 1));
    // Item views take mouse events on their viewport, so the click goes there at the centre of the
    // cell's rectangle.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 1)).center());
    EXPECT_EQ(page->DBGrid7->model()->rowCount(), 1);
    EXPECT_EQ(page->DBText1->text(), QStringLiteral("1,000.00"));
}

TEST_F(BeginningBalancePageTest, RefusalsLoadNothing) {
    // Fund 30000 is the consolidated one, and the page refuses to set openings for it.
    fund = QStringLiteral("30000");
    EXPECT_FALSE(page->Button1Click());
    EXPECT_EQ(errors(), QStringList{kBegBalConsolidatedRefusal});

    fund = QStringLiteral("100");
    ini().writeInteger(QStringLiteral("Switches"), QStringLiteral("SetBegBalSw"), 0);
    EXPECT_FALSE(page->Button1Click());
    EXPECT_EQ(errors().last(), kBegBalSwitchedOff);
    // The switch has to be back on, or its refusal would come before the password question tested
    // next.
    ini().writeInteger(QStringLiteral("Switches"), QStringLiteral("SetBegBalSw"), 1);

    // Neither SYSDBA nor an accountant: the lock password, and Cancel stops.
    CurrentUserID = QStringLiteral("CLERK");
    prompts.answerModal(QDialog::Rejected);
    EXPECT_FALSE(page->Button1Click());
    // None of the three refused attempts may leave rows in the page's table.
    EXPECT_TRUE(page->Logic.BegBal.isEmpty());
    EXPECT_EQ(prompts.shown().back().kind, ui::PromptKind::Modal);

    // The parameter holds several users separated by commas; CLERK is recognised despite the space
    // before it.
    exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('ACCTUSERID', 'ACCT, CLERK')"));
    const size_t before = prompts.shown().size();
    EXPECT_TRUE(page->Button1Click());
    // The count is compared with the one before the load, so a password dialog of any kind would
    // fail the test.
    EXPECT_EQ(prompts.shown().size(), before); // an accountant is not asked
}

TEST_F(BeginningBalancePageTest, TypedAmountsAreRoundedMarkedRedAndSaved) {
    ASSERT_TRUE(page->Button1Click());
    // The half centavo is rounded up when the cell is committed: 10.005 becomes 10.01.
    test::typeCell(page->DBGrid6, 0, 2, QStringLiteral("10.005"));
    EXPECT_EQ(cell(page->DBGrid6, 0, 2), QStringLiteral("10.01"));
    EXPECT_EQ(foreground(0, 2), QColor(Qt::red));
    // The mark belongs to the single changed cell, not to its row.
    EXPECT_FALSE(foreground(0, 3).isValid());
    test::typeCell(page->DBGrid6, 1, 3, QStringLiteral("10.01"));
    // Debit 10.01 equals credit 10.01, so both totals turn black. The next entry shows that a
    // difference of 0.01 is enough to turn them red again.
    EXPECT_EQ(textColor(page->DBText2), QColor(Qt::black));
    EXPECT_EQ(textColor(page->DBText3), QColor(Qt::black));
    test::typeCell(page->DBGrid6, 1, 3, QStringLiteral("10.02")); // a centavo apart
    EXPECT_EQ(textColor(page->DBText2), QColor(Qt::red));
    EXPECT_EQ(textColor(page->DBText3), QColor(Qt::red));
    EXPECT_TRUE(page->changed());

    // Unequal totals are a warning by colour alone: the page saves 10.01 against 10.02 without an
    // error.
    QTest::mouseClick(page->Button2, Qt::LeftButton);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(
        rows(QStringLiteral("SELECT ACCTCODE, BEGINDEBIT, BEGINCREDIT FROM GLSUMMARY WHERE FUNDCODE = '100'"
                            " AND ECONUNIT = '01' ORDER BY 1")),
        (QStringList{"10102010|10.01|0.00", "20101010|0.00|10.02"}));
    // After a successful save the stored amounts are the new starting point, so the red mark and
    // the changed state are gone.
    EXPECT_FALSE(foreground(0, 2).isValid());
    EXPECT_FALSE(page->changed());
}

TEST_F(BeginningBalancePageTest, ASaveOverAnotherWorkstationsSaveIsRefusedInAnErrorBox) {
    ASSERT_TRUE(page->Button1Click());
    // A second workstation, on a connection of its own, opens the same openings and saves first.
    db::Database second;
    second.setDatabaseName(dbPath);
    second.setLogin(QStringLiteral("SYSDBA"), QString());
    second.connect();
    {
        // The inner block destroys the other page before its connection is closed.
        BeginningBalancePage other(second);
        other.setRequestProvider([this] {
            return BegBalRequest{state(choice, enterprise, fund), QStringLiteral("GENERAL FUND"),
                                 enterpriseName, QStringLiteral("March")};
        });
        other.show();
        ASSERT_TRUE(other.Button1Click());
        test::typeCell(other.DBGrid6, 0, 2, QStringLiteral("777"));
        QTest::mouseClick(other.Button2, Qt::LeftButton);
    }
    second.disconnect();
    // Both pages report to the same prompts, so this shows that the other workstation's save went
    // through before the refusal is tested.
    ASSERT_TRUE(errors().isEmpty()) << errors().join(QLatin1Char('\n')).toStdString();

    // This changes another row than the 777 did. The save is still refused, so the check covers
    // the loaded set of openings and not just the rows typed into.
    test::typeCell(page->DBGrid6, 1, 3, QStringLiteral("5"));
    QTest::mouseClick(page->Button2, Qt::LeftButton);
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors()[0].startsWith(QStringLiteral("Another workstation changed")))
        << errors()[0].toStdString();
    // The refused save wrote nothing: 777.00 is the other workstation's amount, and the typed 5
    // did not reach 20101010.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT ACCTCODE, BEGINDEBIT, BEGINCREDIT FROM GLSUMMARY WHERE FUNDCODE = '100'"
                            " AND ECONUNIT = '01' ORDER BY 1")),
        (QStringList{"10102010|777.00|0.00", "20101010|0.00|0.00"}));
    EXPECT_TRUE(page->changed()); // what was typed stays on the page

    // Loaded again (letting the typed amount go), the page shows the other's amount and saves.
    prompts.answerConfirm(true);
    ASSERT_TRUE(page->Button1Click());
    EXPECT_EQ(cell(page->DBGrid6, 0, 2), QStringLiteral("777.00"));
    test::typeCell(page->DBGrid6, 1, 3, QStringLiteral("5"));
    QTest::mouseClick(page->Button2, Qt::LeftButton);
    // Still the one error from the refused save, so the second save went through.
    EXPECT_EQ(errors().size(), 1);
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT BEGINCREDIT FROM GLSUMMARY WHERE ACCTCODE = '20101010' AND ECONUNIT = '01'")),
              QStringList{"5.00"});
}

TEST_F(BeginningBalancePageTest, CopyPasteAndAnUnknownCode) {
    ASSERT_TRUE(page->Button1Click());
    test::typeCell(page->DBGrid6, 1, 3, QStringLiteral("250"));
    runMenu(QStringLiteral("Copy1"));
    // One line per account with code, debit and credit separated by tabs, and no line break after
    // the last. Amounts have no thousands commas, and zero is written as 0 although the grid shows
    // it blank.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("10102010\t1000\t0\r\n20101010\t0\t250"));

    prompts.answerConfirm(true); // the unsaved amount is let go
    QTest::mouseClick(page->Button9, Qt::LeftButton);
    // The reload brought back the stored zero. The clipboard still holds the 250, so the paste
    // below has a difference to restore.
    EXPECT_EQ(cell(page->DBGrid6, 1, 3), QString());
    runMenu(QStringLiteral("Paste1"));
    EXPECT_EQ(cell(page->DBGrid6, 0, 2), QStringLiteral("1,000.00"));
    EXPECT_EQ(cell(page->DBGrid6, 1, 3), QStringLiteral("250.00"));
    EXPECT_EQ(foreground(1, 3), QColor(Qt::red)); // changed since the load

    // The first line is valid and the second has an unknown code. The dashes are removed before
    // the lookup, so the message names 12345678.
    QApplication::clipboard()->setText(QStringLiteral("10102010\t5\t5\r\n1-23-45-678\t1\t0"));
    runMenu(QStringLiteral("Paste1"));
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors()[0].contains(QStringLiteral("12345678")));
    // One bad line stops the whole paste: the 5 of the valid first line is not applied either.
    EXPECT_EQ(cell(page->DBGrid6, 0, 2), QStringLiteral("1,000.00"));
    // A refused code must not be added to the chart of accounts.
    EXPECT_TRUE(rows(QStringLiteral("SELECT ACCTCODE FROM CHART WHERE ACCTCODE = '12345678'")).isEmpty());
}

TEST_F(BeginningBalancePageTest, SearchByCodeOrName) {
    ASSERT_TRUE(page->Button1Click());
    // Moves the cursor off the first row, so finding 10102010 proves that the search moved it.
    page->Logic.BegBal.last();
    page->sName->setText(QStringLiteral("10102010"));
    QTest::keyClick(page->sName, Qt::Key_Return);
    EXPECT_EQ(page->Logic.BegBal.asString(QStringLiteral("AcctCode")), QStringLiteral("10102010"));
    page->sName->setText(QStringLiteral("19999999")); // not listed: the cursor stays
    QTest::keyClick(page->sName, Qt::Key_Return);
    EXPECT_EQ(page->Logic.BegBal.asString(QStringLiteral("AcctCode")), QStringLiteral("10102010"));

    page->Logic.BegBal.last();
    QStringList listed;
    // Text that is not a code opens a list to choose from. The handler runs while that dialog is
    // open, notes the codes in column 1 and accepts the current row with its button.
    prompts.answerModal([&](QDialog& d) {
        auto* grid = d.findChild<QTableView*>(QStringLiteral("DBGrid1"));
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            listed << grid->model()->index(r, 1).data().toString();
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("BitBtn1")), Qt::LeftButton);
        return QDialog::Accepted;
    });
    page->sName->setText(QStringLiteral("cash"));
    QTest::keyClick(page->sName, Qt::Key_Return);
    // "cash" matches the account name Cash in Bank without regard to case.
    EXPECT_EQ(listed, QStringList{"10102010"});
    EXPECT_EQ(page->Logic.BegBal.asString(QStringLiteral("AcctCode")), QStringLiteral("10102010"));
}

TEST_F(BeginningBalancePageTest, TheDialogHandsItsTotalsOverOnlyAfterASuccessfulSave) {
    ASSERT_TRUE(page->Button1Click());
    exec(QStringLiteral("CREATE EXCEPTION E_REFUSED 'refused by the test'"));
    // The trigger gives the test a save that fails inside the database: a credit of 13 raises the
    // exception, other amounts pass.
    exec(QStringLiteral("CREATE TRIGGER T_SL FOR SLSUMMARY ACTIVE BEFORE UPDATE AS BEGIN"
                        " IF (NEW.BEGINCREDIT = 13) THEN EXCEPTION E_REFUSED; END"));
    bool stayedOpen = false;
    prompts.answerModal([&](QDialog& dialog) {
        auto& d = static_cast<TfrmSLBegBal&>(dialog);
        EXPECT_EQ(d.Label5->text(), QStringLiteral("March 2026"));
        EXPECT_EQ(d.lblAcctCode->text(), QStringLiteral("10102010"));
        EXPECT_EQ(d.lblEconUnit->text(), QString());
        test::typeCell(d.DBGrid1, 0, 2, QStringLiteral("300"));
        test::typeCell(d.DBGrid1, 0, 3, QStringLiteral("13"));
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
        // Has to be noted inside the handler, because the dialog is no longer shown once the modal
        // call ends. A failed save must leave it open with the typed amounts.
        stayedOpen = d.isVisible();
        return QDialog::Rejected;
    });
    page->DBGrid6DblClick();
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors()[0].contains(QStringLiteral("refused by the test")));
    // Neither the typed 300 nor the 13 may reach the page, since the totals are handed over after
    // a successful save and this one failed.
    EXPECT_EQ(cell(page->DBGrid6, 0, 2), QStringLiteral("1,000.00"));
    EXPECT_EQ(cell(page->DBGrid6, 0, 3), QString());

    prompts.answerModal([&](QDialog& dialog) {
        auto& d = static_cast<TfrmSLBegBal&>(dialog);
        EXPECT_EQ(cell(d.DBGrid1, 0, 2),
                  QStringLiteral("1,000.00")); // reloaded: the failed save wrote nothing
        test::typeCell(d.DBGrid1, 0, 2, QStringLiteral("300"));
        test::typeCell(d.DBGrid1, 0, 3, QStringLiteral("100"));
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
        // The save has already closed the dialog by now. The recorded answer checked below is 1,
        // QDialog::Accepted, so this Rejected does not replace the dialog's own result.
        return QDialog::Rejected;
    });
    page->DBGrid6DblClick();
    EXPECT_EQ(prompts.shown().back().answer, QStringLiteral("1")); // the dialog closed itself with OK
    // The page takes over the sums of the saved subsidiary rows, here the single row with 300 and
    // 100.
    EXPECT_EQ(cell(page->DBGrid6, 0, 2), QStringLiteral("300.00"));
    EXPECT_EQ(cell(page->DBGrid6, 0, 3), QStringLiteral("100.00"));
    EXPECT_EQ(rows(QStringLiteral("SELECT BEGINDEBIT, BEGINCREDIT FROM SLSUMMARY WHERE SUBACCTCODE = 'B01'")),
              QStringList{"300.00|100.00"});
}

TEST_F(BeginningBalancePageTest, Level2RowsSavedInThePanelSurviveClose) {
    choice = EconUnitChoice::Enterprise;
    enterprise = QStringLiteral("03");
    enterpriseName = QStringLiteral("MARKET");
    ASSERT_TRUE(page->Button1Click());
    EXPECT_EQ(page->lblUnit->text(), QStringLiteral("MARKET"));
    prompts.answerModal([&](QDialog& dialog) {
        auto& d = static_cast<TfrmSLBegBal&>(dialog);
        d.DBGrid1->setFocus();
        d.DBGrid1->setCurrentIndex(d.DBGrid1->model()->index(0, 2));
        QTest::keyClicks(d.DBGrid1, QStringLiteral("5")); // a subsidiary with level 2: the panel opens
        EXPECT_TRUE(d.Panel1->isVisible());
        // The typed 5 is not entered in the cell: with level 2 present the amount comes from the
        // panel, so the grid still shows 200.00.
        EXPECT_EQ(cell(d.DBGrid1, 0, 2), QStringLiteral("200.00"));
        test::typeCell(d.DBGrid4, 0, 2, QStringLiteral("70"));
        EXPECT_EQ(d.DBText1->text(), QStringLiteral("70.00"));
        // Saves the panel: the level 2 row goes to the database at once, and its sum of 70.00 is
        // put in the subsidiary row, where it is still unsaved.
        QTest::mouseClick(d.BitBtn3, Qt::LeftButton);
        EXPECT_FALSE(d.Panel1->isVisible());
        EXPECT_EQ(cell(d.DBGrid1, 0, 2), QStringLiteral("70.00"));
        prompts.answerConfirm(true); // throw the unsaved subsidiary amounts away
        // BitBtn2 closes the dialog without saving, which raises the confirmation answered just
        // above.
        QTest::mouseClick(d.BitBtn2, Qt::LeftButton);
        return QDialog::Rejected;
    });
    page->DBGrid6DblClick();
    // The two levels are stored by separate saves. The 70.00 of level 2 stays although the dialog
    // was left, while SLSUMMARY and the page keep 200.00.
    EXPECT_EQ(rows(QStringLiteral("SELECT SUB2CODE, ECONUNIT, BEGINDEBIT, BEGINCREDIT FROM SL2SUMMARY")),
              QStringList{"X1|03|70.00|0.00"});
    EXPECT_EQ(rows(QStringLiteral("SELECT BEGINDEBIT FROM SLSUMMARY WHERE SUBACCTCODE = 'B03'")),
              QStringList{"200.00"});
    EXPECT_EQ(cell(page->DBGrid6, 0, 2), QStringLiteral("200.00"));

    // An account without subsidiaries of the unit: Save in the dialog leaves the page's amount alone.
    test::typeCell(page->DBGrid6, 1, 3, QStringLiteral("5"));
    // The dialog opens for the account at the table's cursor, so it is placed on the second row
    // explicitly.
    page->Logic.BegBal.moveTo(1);
    prompts.answerModal([&](QDialog& dialog) {
        auto& d = static_cast<TfrmSLBegBal&>(dialog);
        EXPECT_EQ(d.DBGrid1->model()->rowCount(), 0);
        // With no subsidiary rows there is nothing to add up, and handing over a zero total would
        // wipe out the 5.00 typed on the page.
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
        return QDialog::Rejected;
    });
    page->DBGrid6DblClick();
    EXPECT_EQ(cell(page->DBGrid6, 1, 3), QStringLiteral("5.00"));
}

} // namespace

namespace {

class LedgerWindowBegBalTest : public test::LedgerFixture {
protected:
    // The window restores its choices from these settings, so they and the current fund must be in
    // place before a test creates it. The saved year is an offset from STARTYEAR, 2020 + 6 = 2026,
    // and the month counts from zero.
    void SetUp() override {
        LedgerFixture::SetUp();
        exec(QStringLiteral("INSERT INTO ECONUNITS (CODE, NAME) VALUES ('01', 'Proper')"));
        exec(QStringLiteral("INSERT INTO ECONUNITS (CODE, NAME) VALUES ('03', 'Public market')"));
        ini().writeInteger("SETTINGS", "STARTYEAR", 2020);
        ini().writeInteger("Save", "SLYear", 6); // 2026
        ini().writeInteger("Save", "SLMM", 1);   // February
        ini().writeString("Save", "ENTERPRISE", "ENTERPRISE");
        // Position 0 in the window's list of units. The test finds PUBLIC MARKET there, so unit
        // 01, though entered first, does not take that place.
        ini().writeInteger("Save", "EconUnit", 0);
        CurrentFundCode = QStringLiteral("100");
        CurrentFundName = QStringLiteral("GENERAL FUND");
        SubsidiaryTable = QStringLiteral("CHARTSUB100");
    }
};

TEST_F(LedgerWindowBegBalTest, SetBeginningBalanceOpensThePageForTheAccountsPagesChoice) {
    ledgers::TfrmSL w(database());
    w.show();
    ASSERT_TRUE(w.rbEnterprise->isChecked());
    ASSERT_EQ(w.cbEconUnit->currentText(), QStringLiteral("PUBLIC MARKET"));
    // Kept to show that opening the page takes the choice from the window's controls without
    // altering the window's ledger state.
    const EconUnitChoice before = w.state().Choice;
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    ASSERT_EQ(w.PageControl1->currentWidget(), w.tsBegBal);
    BeginningBalancePage* page = BeginningBalancesOf(w);
    ASSERT_NE(page, nullptr);
    // The page works with a scope of its own, fixed when it loads; the fund change below relies on
    // that.
    EXPECT_EQ(page->Logic.scope().EconUnit, QStringLiteral("03"));
    EXPECT_EQ(page->Logic.scope().Year, 2026);
    EXPECT_EQ(page->lblFund->text(), QStringLiteral("GENERAL FUND"));
    EXPECT_EQ(page->lblUnit->text(), QStringLiteral("PUBLIC MARKET"));
    EXPECT_EQ(page->Logic.BegBal.record(0).asCurrency(QStringLiteral("Debit")), Currency::fromPesos(200));
    EXPECT_EQ(w.state().Choice, before); // the window's ledger state is its last load's

    QTest::mouseClick(w.ToolButton2, Qt::LeftButton); // "Back"
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsGrid);
    // Another fund chosen meanwhile does not change what the page saves.
    QTest::mouseClick(w.Button11, Qt::LeftButton);
    EXPECT_EQ(CurrentFundCode, QStringLiteral("200"));
    // The save has to use the scope of the load. If it took the current fund, the amounts of fund
    // 100 would be written under fund 200.
    page->Button2Click();
    EXPECT_EQ(
        rows(QStringLiteral("SELECT FUNDCODE, ECONUNIT, BEGINDEBIT FROM GLSUMMARY WHERE ACCTCODE = '10102010'"
                            " AND ECONUNIT = '03'")),
        QStringList{"100|03|200.00"});
    // Fund 200 holds a single opening row after the save, so none was added for it.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM GLSUMMARY WHERE FUNDCODE = '200'")),
              QStringList{"1"});
}

} // namespace

namespace {

TEST_F(LedgerWindowBegBalTest, Screenshot) {
    // This test makes pictures and checks no values, so it is skipped when screenshots are not
    // asked for.
    VANTOR_SKIP_WITHOUT_SCREENSHOTS();
    ledgers::TfrmSL w(database());
    w.show();
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    BeginningBalancePage* page = BeginningBalancesOf(w);
    // Lists the account's subsidiary amounts first, so that the lower grid is filled in the
    // picture.
    page->DBGrid6CellClick();
    test::saveScreenshot(w, QStringLiteral("beginning-balances"));
    prompts.answerModal([&](QDialog& dialog) {
        auto& d = static_cast<TfrmSLBegBal&>(dialog);
        // Called directly instead of by typing in the grid, so the level 2 balances are loaded
        // before the picture is taken.
        d.LoadLevel2Balances();
        test::saveScreenshot(d, QStringLiteral("subsidiary-beginning-balance"));
        return QDialog::Rejected;
    });
    page->DBGrid6DblClick();
}

} // namespace
