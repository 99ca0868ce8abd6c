// A session's windows as a user meets them across Logout and Login: logout asks for unsaved work and closes
// the windows, a login reads nothing before it is connected and its boxes come over its dialog, and a voucher
// thrown away does not come back.
#include "app/Main.h"
#include "core/Funds.h"
#include "core/window/Login.h"
#include "jev/window/JEV.h"
#include "platform/ui/UnsavedChanges.h"
#include "tests/app/AppFixture.h"

#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

using namespace vantor;
using namespace vantor::test;
using ui::PromptKind;

namespace {

class SessionWindowsTest : public WindowTest {
protected:
    // Logs in, opens the voucher window and starts a new voucher with its particulars typed.
    void keyVoucher() {
        frmMain->ToolButton2->click();
        ASSERT_NE(frmJEV, nullptr);
        frmJEV->ToolButton4->click();
        ASSERT_EQ(frmJEV->PageControl1->currentWidget(), frmJEV->tsRecord);
        QTest::keyClicks(frmJEV->Memo1, QStringLiteral("To record the collection"));
    }
    void logout() {
        ASSERT_EQ(frmMain->ToolButton7->text(), QStringLiteral("Logout"));
        frmMain->ToolButton7->click();
    }
    // The voucher window as the "JEV" button shows it: its page and whether Save and Delete work.
    void expectFreshVoucherWindow() {
        frmMain->ToolButton2->click();
        ASSERT_TRUE(frmJEV->isVisible());
        EXPECT_EQ(frmJEV->PageControl1->currentWidget(), frmJEV->tsGrid);
        EXPECT_FALSE(frmJEV->ToolButton3->isEnabled()) << "Save";
        EXPECT_FALSE(frmJEV->ToolButton5->isEnabled()) << "Delete";
    }
};

TEST_F(SessionWindowsTest, LogoutAsksForAnUnsavedVoucherAndClosesTheWindowsBeforeItDisconnects) {
    login();
    keyVoucher();

    // No: the voucher stays on screen and the session stays open.
    prompts.answerConfirm(false);
    logout();
    EXPECT_EQ(prompts.texts(PromptKind::Confirm), QStringList{ui::DiscardChangesQuestion()});
    EXPECT_TRUE(frmJEV->isVisible());
    EXPECT_EQ(frmJEV->Memo1->toPlainText(), QStringLiteral("To record the collection"));
    EXPECT_TRUE(module->IBDatabase1.connected());
    EXPECT_EQ(frmMain->ToolButton7->text(), QStringLiteral("Logout"));

    // Yes: the window closes, then the connection.
    prompts.clearShown();
    prompts.answerConfirm(true);
    logout();
    EXPECT_FALSE(frmJEV->isVisible());
    EXPECT_FALSE(module->IBDatabase1.connected());
    EXPECT_EQ(frmMain->activeMenu(), frmMain->MainMenu2);
    EXPECT_TRUE(prompts.texts(PromptKind::Error).isEmpty()) << prompts.texts().join('\n').toStdString();
}

TEST_F(SessionWindowsTest, ALoginReadsNothingBeforeItConnectsAndItsBoxesComeOverItsDialog) {
    login();
    frmMain->ToolButton2->click();
    frmJEV->Button6->click(); // the month's vouchers listed
    ASSERT_TRUE(prompts.texts(PromptKind::Error).isEmpty()) << prompts.texts().join('\n').toStdString();
    logout();

    // A window that tells the user something while the login runs (here at each change of the fund, which the
    // login makes before and after it connects): its box opens over the login dialog, never behind it.
    const auto probe = QObject::connect(&FundEvents::instance(), &FundEvents::currentFundChanged, frmMain,
                                        [] { ui::prompts().information(frmMain, QStringLiteral("probe")); });
    prompts.clearShown();
    login();
    QObject::disconnect(probe);
    ASSERT_TRUE(module->IBDatabase1.connected());
    EXPECT_TRUE(prompts.texts(PromptKind::Error).isEmpty())
        << "the voucher window listed its month again on the closed connection: "
        << prompts.texts(PromptKind::Error).join('\n').toStdString();
    ASSERT_FALSE(prompts.texts(PromptKind::Information).isEmpty());
    for (const auto& shown : prompts.shown()) {
        if (shown.kind == PromptKind::Information) {
            EXPECT_EQ(shown.owner.data(), static_cast<QWidget*>(dlgLogin)) << "the box's window";
        }
    }
}

TEST_F(SessionWindowsTest, AVoucherThrownAwayDoesNotComeBackAndANewSessionStartsOnTheBrowsePage) {
    login();
    keyVoucher();
    // Close, "Discard them?" Yes: opened again, the window shows no trace of it.
    prompts.answerConfirm(true);
    frmJEV->ToolButton1->click();
    EXPECT_FALSE(frmJEV->isVisible());
    expectFreshVoucherWindow();
    prompts.clearShown();

    // A voucher left on its record page without changes: the next session starts on the browse page too.
    frmJEV->ToolButton4->click();
    ASSERT_EQ(frmJEV->PageControl1->currentWidget(), frmJEV->tsRecord);
    logout();
    EXPECT_FALSE(frmJEV->isVisible());
    login();
    expectFreshVoucherWindow();
    EXPECT_TRUE(frmJEV->JEVList.isEmpty());
    EXPECT_TRUE(prompts.texts(PromptKind::Confirm).isEmpty()) << "nothing unsaved was left to ask about";
}

} // namespace
