// The trial balance window's hidden summary page, used by calling its hidden button as nothing in the window
// offers it: the totals of the month, the accounts panel, and the override and adjusting-voucher commands
// behind the lock password.
#include "admin/window/EditPassword.h"
#include "core/Funds.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"
#include "statements/TrialBalanceTable.h"
#include "statements/window/TrialBalance.h"
#include "tests/statements/TrialBalanceBook.h"
#include "tests/support/gui/Screenshot.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace vantor::test {
namespace {

// These tests set no Computation of their own, so the figures come from the form's own computation
// over the books that the base fixture sets up. Commands that ask for the password need their
// answer queued first, as the dialog is modal and the call does not return until it closes.
class TrialBalanceSummaryWindow : public TrialBalanceBook {
protected:
    void SetUp() override {
        TrialBalanceBook::SetUp();
        ini().writeInteger(QStringLiteral("SETTINGS"), QStringLiteral("STARTYEAR"), 2015);
        // Set after the base SetUp, so this fund is the current one when the form is created.
        MakeFundCurrent(kSpecialEducationFund);
        exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('LOCKPASS', 's3cret')"));
    }
    void TearDown() override {
        delete frmTrialBalance;
        delete admin::dlgEditPassword;
        // Cleared by hand so that nothing later finds the address of the deleted dialog.
        admin::dlgEditPassword = nullptr;
        TrialBalanceBook::TearDown();
    }
    // March 2024 of the Special Education Fund computed, then the hidden "Summary" called.
    TfrmTrialBalance& summary() {
        // Each call makes a new form and overwrites the global pointer, so a test that already
        // holds one must delete it first.
        frmTrialBalance = new TfrmTrialBalance;
        frmTrialBalance->resize(1000, 640);
        frmTrialBalance->show();
        QApplication::processEvents();
        frmTrialBalance->ListBox11->selectYear(2024);
        frmTrialBalance->ListBox12->selectIndex(2);
        QTest::mouseClick(frmTrialBalance->Button3, Qt::LeftButton);
        // The handler is called directly because the button is hidden and a simulated click would
        // not be what a user can do.
        frmTrialBalance->Button2Click();
        QApplication::processEvents();
        return *frmTrialBalance;
    }
    // Queues one answer for the next modal dialog and must come before the command that opens it.
    // An empty text stands for Cancel; any other text is typed and confirmed, and the dialog's own
    // result decides whether it was accepted.
    void answerPassword(const QString& typed) {
        prompts.answerModal([typed](QDialog& d) {
            if (typed.isEmpty()) return int(QDialog::Rejected);
            QTest::keyClicks(d.findChild<QLineEdit*>("edtPassword"), typed);
            d.findChild<QPushButton*>("OKBtn")->click();
            return d.result() == QDialog::Accepted ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
    }
    // Each mark comes back as one string, such as "200|2024-03-01|00": the fund, the first day of
    // the month and the economic unit.
    QStringList marks() {
        return rows(QStringLiteral("SELECT FUNDCODE, STARTDATE, ECONUNIT FROM TBOVERRIDE"));
    }
    QStringList adjusting() {
        return rows(QStringLiteral("SELECT JEVNUM FROM JEVH WHERE JEVNUM LIKE '%-ADJ%'"));
    }
};

TEST_F(TrialBalanceSummaryWindow, TheHiddenSummaryShowsTheMonthsTotals) {
    frmTrialBalance = new TfrmTrialBalance;
    // isHidden() reports the button's own state. isVisible() would be false here for every
    // control, as the form has not been shown.
    EXPECT_TRUE(frmTrialBalance->Button2->isHidden());
    EXPECT_EQ(frmTrialBalance->Label5->text(), QStringLiteral("999,999,999.99"));
    // summary() creates its own form, so this one has to go first.
    delete frmTrialBalance;
    TfrmTrialBalance& w = summary();
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsSummary);
    const auto amount = [](QLabel* l) { return l->text().trimmed(); };
    // The figures must agree with each other: 700.00 less 450.00 is 250.00, and 2,000.00 plus that
    // 250.00 is 2,250.00, the same as the assets amount.
    EXPECT_EQ(amount(w.Label5), QStringLiteral("2,250.00"));
    EXPECT_EQ(amount(w.Label6), QStringLiteral("0.00"));
    EXPECT_EQ(amount(w.Label16), QStringLiteral("2,000.00"));
    EXPECT_EQ(amount(w.Label8), QStringLiteral("700.00"));
    EXPECT_EQ(amount(w.Label7), QStringLiteral("450.00"));
    EXPECT_EQ(amount(w.Label10), QStringLiteral("250.00"));
    EXPECT_TRUE(w.Label9->text().isEmpty());
    EXPECT_EQ(amount(w.Label13), QStringLiteral("2,250.00"));
    EXPECT_EQ(amount(w.Label14), QStringLiteral("2,250.00"));
    QStringList items;
    for (QAction* a : w.Label12->actions())
        items << a->text();
    EXPECT_EQ(items, (QStringList{"Save as Override", "Remove Override"}));

    // A click on the assets amount lists every account; a click on the panel closes it.
    EXPECT_FALSE(w.Panel1->isVisible());
    QTest::mouseClick(w.Label5, Qt::LeftButton);
    EXPECT_TRUE(w.Panel1->isVisible());
    EXPECT_EQ(w.Panel1->x(), 192);
    // The panel must list as many accounts as the result table holds, in the records and in the
    // grid's model alike.
    EXPECT_EQ(w.T.recordCount(), w.TrialBalance.recordCount());
    EXPECT_EQ(w.AssetsGrid->model()->rowCount(), w.TrialBalance.recordCount());
    // Without a position the click would land in the panel's centre; the point near the corner
    // aims at the panel itself.
    QTest::mouseClick(w.Panel1, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_FALSE(w.Panel1->isVisible());

    // From the summary the way back is the result page, not the selection page.
    QTest::mouseClick(w.ToolButton2, Qt::LeftButton); // "Back"
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsTB);
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(u'\n').toStdString();
}

TEST_F(TrialBalanceSummaryWindow, TheCommandsAskTheLockPasswordFirst) {
    TfrmTrialBalance& w = summary();
    // Cancel, then a wrong password: nothing written.
    answerPassword({});
    w.SaveasOverride1->trigger();
    answerPassword(QStringLiteral("wrong"));
    // The voucher button gets the wrong password and the override command the cancelled one, so
    // both ways of failing are covered, each on one command.
    QTest::mouseClick(w.Button4, Qt::LeftButton);
    EXPECT_TRUE(marks().isEmpty());
    EXPECT_TRUE(adjusting().isEmpty());

    // Drops the messages of the refused attempts, so the error checks below count only what
    // follows.
    prompts.clearShown();
    answerPassword(QStringLiteral("s3cret"));
    w.SaveasOverride1->trigger();
    EXPECT_EQ(marks(), QStringList{"200|2024-03-01|00"});
    // One accepted password serves one command, so every command here has its own queued answer.
    answerPassword(QStringLiteral("s3cret"));
    QTest::mouseClick(w.Button4, Qt::LeftButton);
    // The voucher number is built from fund, year and month: 200, 2024 and 03 give
    // "200-2024-03-ADJ".
    EXPECT_EQ(adjusting(), QStringList{"200-2024-03-ADJ"});
    answerPassword(QStringLiteral("s3cret"));
    w.RemoveOverride1->trigger();
    EXPECT_TRUE(marks().isEmpty());
    answerPassword(QStringLiteral("s3cret"));
    w.RemoveOverride1->trigger(); // no mark: nothing, and no message
    EXPECT_TRUE(prompts.texts(ui::PromptKind::Error).isEmpty()) << prompts.texts().join(u'\n').toStdString();

    // A lock through the month's end: refused with one error box.
    exec(QStringLiteral(
        "INSERT INTO EDITLOCKS (FUNDCODE, ECONUNIT, LOCKDATE) VALUES ('200', '00', '2024-03-31')"));
    answerPassword(QStringLiteral("s3cret"));
    w.SaveasOverride1->trigger();
    // The list of errors was empty just before the lock was added, so the single box belongs to
    // this command.
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error).size(), 1);
    EXPECT_TRUE(marks().isEmpty());
}

TEST_F(TrialBalanceSummaryWindow, AConsolidatedScopeIsRefusedWithoutAskingThePassword) {
    // summary() is not used here because the fund and the scope must be chosen before the
    // computation: the commands judge the scope that was computed.
    frmTrialBalance = new TfrmTrialBalance;
    frmTrialBalance->show();
    QApplication::processEvents();
    TfrmTrialBalance& w = *frmTrialBalance;
    w.ListBox11->selectYear(2024);
    w.ListBox12->selectIndex(2);
    // The fixture starts in the Special Education Fund, and the consolidated scope belongs to the
    // General Fund.
    w.Button11->click(); // "General Fund"
    w.rbConsolidated->click();
    QTest::mouseClick(w.Button3, Qt::LeftButton);
    w.Button2Click();
    prompts.clearShown();
    w.SaveasOverride1->trigger();
    QTest::mouseClick(w.Button4, Qt::LeftButton);
    // One refusal for each of the two commands. The empty list of modal dialogs then proves that
    // the refusal came before the password question.
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error).size(), 2);
    EXPECT_TRUE(prompts.texts(ui::PromptKind::Modal).isEmpty());
    EXPECT_TRUE(marks().isEmpty());
    EXPECT_TRUE(adjusting().isEmpty());
}

TEST_F(TrialBalanceSummaryWindow, TheAccountsPanelListsEveryAccount) {
    TfrmTrialBalance& w = summary();
    // The computed rows are replaced after the summary was called, so the panel can pass only by
    // reading the table at the moment of the click.
    w.TrialBalance.emptyTable();
    // The number is padded to seven digits after the 5, so 42 gives "50000042" and every code is
    // unique and eight characters long.
    for (int i = 0; i < 400; ++i)
        statements::AppendTrialBalanceAccount(w.TrialBalance,
                                              QStringLiteral("5%1").arg(i, 7, 10, QLatin1Char('0')),
                                              QStringLiteral("Account %1").arg(i), QStringLiteral("D"));
    QTest::mouseClick(w.Label5, Qt::LeftButton);
    EXPECT_EQ(w.T.recordCount(), 400);
    EXPECT_EQ(w.AssetsGrid->model()->rowCount(), 400);
}

class TrialBalanceSummaryScreenshot : public TrialBalanceSummaryWindow {
protected:
    void SetUp() override {
        // Stands before the base SetUp so that a skipped run does not prepare books for nothing.
        VANTOR_SKIP_WITHOUT_SCREENSHOTS();
        TrialBalanceSummaryWindow::SetUp();
    }
};

TEST_F(TrialBalanceSummaryScreenshot, Screenshot) {
    TfrmTrialBalance& w = summary();
    saveScreenshot(w, QStringLiteral("trial-balance-summary"));
    // Opens the accounts panel over the summary, so the second picture shows both.
    QTest::mouseClick(w.Label5, Qt::LeftButton);
    saveScreenshot(w, QStringLiteral("trial-balance-summary-accounts"));
}

} // namespace
} // namespace vantor::test
