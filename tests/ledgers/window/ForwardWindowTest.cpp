/*
 * Drives the window that carries account balances forward, from restoring its selections to
 * writing the new rows. Retrieve, on Button2, loads the balances of the chosen fund and unit, and
 * Button1 and Button3 then ask for confirmation before they write. The tests compare the ledger
 * rows at kForward before and after a press to see what was written. The current fund is global
 * state shared with other windows, so one test changes it between retrieving and writing.
 */
#include "core/Funds.h"
#include "core/SharedState.h"
#include "core/window/FundButtons.h"
#include "ledgers/window/Forward.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"
#include "tests/ledgers/ForwardFixture.h"
#include "tests/support/gui/Screenshot.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace vantor::test {

using ledgers::TfrmForward;

// Each test gets a window already shown over a freshly built book, with 2023, the last month and
// unit PROPER selected.
class ForwardWindowTest : public ForwardTest {
protected:
    void SetUp() override {
        ForwardTest::SetUp();
        buildBook();
        // The saved year is an index into a list starting at this year, so 3 restores 2023. The
        // settings must be stored before the window is shown, because showing it restores them.
        ini().writeInteger("SETTINGS", "STARTYEAR", 2020);
        ini().writeInteger("Save", "Sched2YY", 3); // 2023
        ini().writeInteger("Save", "Sched2MM", 11);
        ini().writeInteger("Save", "Schedule2EconUnit", 0); // PROPER
        w = std::make_unique<TfrmForward>();
        w->show();
    }
    void TearDown() override {
        // The window is destroyed before the base fixture is taken down, as it works on that
        // fixture's database and settings.
        w.reset();
        ForwardTest::TearDown();
    }
    void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // Answers the confirmation and the lock password, then presses `button`.
    void write(QPushButton* button, bool yes = true, bool password = true) {
        // The answers are queued before the click because the prompts come up while the click is
        // still being handled. A refusal ends the dialogue, so no password answer is queued for
        // it; one left over could answer a later prompt.
        prompts.answerConfirm(yes);
        if (yes) prompts.answerModal(password ? QDialog::Accepted : QDialog::Rejected);
        click(button);
    }
    std::unique_ptr<TfrmForward> w;
};

TEST_F(ForwardWindowTest, ShowRestoresTheSchedulesSelectionsAndWritesNone) {
    EXPECT_EQ(w->ListBox11->firstYear(), 2020);
    EXPECT_EQ(w->ListBox11->selectedYear(), 2023);
    EXPECT_EQ(w->ListBox12->selectedIndex(), 11);
    EXPECT_EQ(w->cbEconUnit->currentText(), QStringLiteral("PROPER"));
    EXPECT_TRUE(w->cbEconUnit->isVisible());
    EXPECT_EQ(w->Label28->text(), QStringLiteral("GENERAL FUND"));
    EXPECT_FALSE(w->ToolButton4->isEnabled());

    // Picks values that differ from the saved ones in all three controls, so that a write on hide
    // or on the second show would change the settings read back below.
    w->ListBox11->selectIndex(5);
    w->ListBox12->selectIndex(2);
    w->cbEconUnit->setCurrentIndex(2);
    w->hide();
    w->show();
    EXPECT_EQ(ini().readInteger("Save", "Sched2YY", -1), 3);
    EXPECT_EQ(ini().readInteger("Save", "Sched2MM", -1), 11);
    EXPECT_EQ(ini().readInteger("Save", "Schedule2EconUnit", -1), 0);
}

TEST_F(ForwardWindowTest, ToolBarOffersOnlyButtonsThatDoSomething) {
    EXPECT_TRUE(w->ToolButton1->isVisible()) << "Close";
    EXPECT_TRUE(w->ToolButton4->isVisible()) << "Back";
    // isVisible is also false for a child of a hidden window. SetUp has shown this one, so false
    // here means that the button itself is hidden.
    EXPECT_FALSE(w->ToolButton5->isVisible()) << "Print has no action";
    EXPECT_FALSE(w->ToolButton2->isVisible()) << "Export has no action";
}

TEST_F(ForwardWindowTest, Screenshot) {
    VANTOR_SKIP_WITHOUT_SCREENSHOTS();
    saveScreenshot(*w, QStringLiteral("ledgers-forward"));
}

TEST_F(ForwardWindowTest, FundButtonsSetTheFundAndTheUnitList) {
    click(w->Button33);
    EXPECT_EQ(CurrentFundCode, QStringLiteral("200"));
    EXPECT_EQ(SubsidiaryTable, QStringLiteral("CHARTSUB200"));
    EXPECT_EQ(w->Label28->text(), QStringLiteral("SPECIAL EDUCATION FUND"));
    // The unit list is hidden for fund 200 and comes back with fund 100.
    EXPECT_FALSE(w->cbEconUnit->isVisible());
    click(w->Button11);
    EXPECT_EQ(CurrentFundCode, QStringLiteral("100"));
    EXPECT_TRUE(w->cbEconUnit->isVisible());
    EXPECT_FALSE(w->Label44->isVisible());
}

TEST_F(ForwardWindowTest, RetrieveShowsTheBalancesUnderTheFundAndUnit) {
    click(w->Button2);
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsReport);
    EXPECT_EQ(w->Label1->text(), QStringLiteral("GENERAL FUND - PROPER"));
    EXPECT_EQ(w->lblTitle->text(), QStringLiteral("ACCOUNT BALANCES"));
    auto* model = w->DBGrid2->model();
    // Stops the test if the count is wrong, so the cells below are read only from rows that exist.
    ASSERT_EQ(model->rowCount(), 8);
    EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("10101010"));
    // Row 0 is an account with its amount in column 4, while row 2 is a subsidiary with its code
    // in column 1 and its amount in column 3. The trailing space is part of the displayed text.
    EXPECT_EQ(model->index(0, 4).data().toString(), QStringLiteral("6,000.00 "));
    EXPECT_EQ(model->index(2, 1).data().toString(), QStringLiteral("001"));
    EXPECT_EQ(model->index(2, 3).data().toString(), QStringLiteral("1,400.00 "));
    QTest::mouseClick(w->ToolButton4, Qt::LeftButton);
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsMain);
}

TEST_F(ForwardWindowTest, NoYearSelectedStopsBeforeAnyDatabaseWork) {
    w->ListBox11->selectIndex(-1);
    click(w->Button2);
    // Exactly one prompt, an error, and nothing retrieved: the missing year is caught before any
    // balance is loaded.
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].kind, ui::PromptKind::Error);
    EXPECT_TRUE(w->retrieved().empty());
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsMain);
}

TEST_F(ForwardWindowTest, AnotherWindowsFundButtonBetweenRetrieveAndForwardChangesNothingWritten) {
    click(w->Button2);
    // Taken before the fund is switched, so it can prove that fund 200 gains or loses no row.
    const QStringList fund200Before = glRows("200", kForward);
    UseFundButton(nullptr, kSpecialEducationFund); // another window's fund button
    write(w->Button1);
    // The rows still go to fund 100, so the write follows what was retrieved and not the current
    // fund. The debits 6000 + 1400 equal the credit of 7400, and the account with a zero balance
    // gets a row too.
    EXPECT_EQ(glRows("100", kForward), (QStringList{"10101010|01|6000|0", "10102010|01|1400|0",
                                                    "20101010|01|0|0", "30101010|01|0|7400"}));
    EXPECT_EQ(glRows("200", kForward), fund200Before);
    // Retrieve raised no prompt, so the first one shown is the confirmation. It names the
    // retrieved fund and unit, and the day after December 2023.
    const QString question = prompts.shown()[0].text;
    EXPECT_TRUE(question.contains(QStringLiteral("GENERAL FUND - PROPER"))) << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("January 1, 2024"))) << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("every fund"))) << question.toStdString();
}

TEST_F(ForwardWindowTest, NoToTheQuestionOrNoPasswordWritesNothing) {
    click(w->Button2);
    const QStringList before = allRowsAt(kForward);
    // Covers a No to Button1, a Yes with the password refused, and a No to Button3, all against
    // the same snapshot.
    write(w->Button1, false);
    EXPECT_EQ(allRowsAt(kForward), before);
    write(w->Button1, true, false);
    EXPECT_EQ(allRowsAt(kForward), before);
    write(w->Button3, false);
    EXPECT_EQ(allRowsAt(kForward), before);
}

TEST_F(ForwardWindowTest, AFailedForwardShowsTheDatabasesMessageAndKeepsEveryRow) {
    // The exception has to exist before the trigger that raises it. From then on, any insert into
    // SLSUMMARY fails in the database.
    run("CREATE EXCEPTION E_REFUSED 'refused by the test'", {});
    run("CREATE TRIGGER T_REFUSE FOR SLSUMMARY BEFORE INSERT AS BEGIN EXCEPTION E_REFUSED; END", {});
    click(w->Button2);
    const QStringList before = allRowsAt(kForward);
    write(w->Button1);
    // Unchanged rows mean that whatever the forward had done before the failing insert was undone
    // with it.
    EXPECT_EQ(allRowsAt(kForward), before);
    // The confirmation comes earlier in the list, so the error is looked for at the end.
    EXPECT_EQ(prompts.shown().back().kind, ui::PromptKind::Error);
    EXPECT_TRUE(prompts.shown().back().text.contains(QStringLiteral("refused by the test")));
}

} // namespace vantor::test
