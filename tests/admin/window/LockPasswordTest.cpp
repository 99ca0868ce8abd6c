/*
 * Exercises the lock password in three layers: the comparison rule on its own, the value stored
 * under LOCKPASS and its change, and the two dialogs that ask for the password or change it. The
 * dialog fixtures derive from the database fixture, so a test can plant a stored value with
 * setConfig, drive a dialog and read the outcome back through config(). The user's part in a modal
 * dialog is queued before the call that shows the dialog, because that call returns only once the
 * dialog has closed.
 */
#include "admin/LockPassword.h"
#include "admin/window/ChangetreasPass.h"
#include "admin/window/EditPassword.h"
#include "platform/crypto/PasswordHash.h"
#include "tests/admin/AdminFixture.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace vantor::admin {
namespace {

using crypto::PasswordHash;
using ui::PromptKind;

// A cheap hash for the rule table; stored passwords made by the program use the default strength.
QString quickHash(const QString& password) {
    return PasswordHash::hash(password, PasswordHash::kMinIterations);
}

TEST(LockPasswordRule, HashedClearAndMissingValues) {
    struct Case {
        const char* what;
        std::optional<QString> stored;
        QString typed;
        bool matches;
    };
    const QString hash = quickHash("Tr3as!");
    // Blanks are forgiven on the stored clear value only, not on the typed text: stored "  legacy
    // " accepts "legacy", while stored "legacy" refuses " legacy".
    const QList<Case> cases = {
        {"hash, right password", hash, "Tr3as!", true},
        {"hash, other case", hash, "TR3AS!", false},
        {"hash, typed with a blank", hash, "Tr3as! ", false},
        {"hash, empty entry", hash, "", false},
        {"clear value from an earlier version", QString("  legacy  "), "legacy", true},
        {"clear value, typed with blanks", QString("legacy"), " legacy", false},
        {"clear value, wrong password", QString("legacy"), "legacz", false},
        {"no row counts as empty: empty entry", std::nullopt, "", true},
        {"no row counts as empty: any text", std::nullopt, "x", false},
        {"empty row", QString(""), "", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LockPassword::matches(c.typed, c.stored), c.matches) << c.what;
}

class LockPasswordTest : public test::AdminFixture {
protected:
    // Builds a new object for each call, so nothing kept in one LockPassword can carry over into
    // the next check; what the calls share is the database and its transaction.
    LockPassword lockPassword() { return LockPassword(*SharedSQL.xIBTransaction1); }
    std::optional<QString> stored() { return lockPassword().stored(); }
};

TEST_F(LockPasswordTest, EmptyEntryOpensTheConfigurationButNeverThePromptWhenNoneIsStored) {
    EXPECT_FALSE(stored().has_value());
    EXPECT_TRUE(lockPassword().check(""));
    // Here the two checks part: with no row stored, check takes the empty entry and checkForPrompt
    // refuses it, so a password that was never set cannot be used to get past a prompt.
    EXPECT_FALSE(lockPassword().checkForPrompt(""));
    EXPECT_FALSE(lockPassword().check("anything"));
    EXPECT_FALSE(SharedSQL.xIBTransaction1->active()); // every check ends its transaction
}

TEST_F(LockPasswordTest, AClearValueFromAnEarlierVersionMatchesUntilTheNextChangeHashesIt) {
    setConfig("LOCKPASS", "oldclear");
    EXPECT_TRUE(lockPassword().check("oldclear"));
    EXPECT_TRUE(lockPassword().checkForPrompt("oldclear"));

    // The new password is typed with blanks around it and its confirmation without, and they still
    // count as equal, so trimming has to come before the comparison.
    EXPECT_EQ(lockPassword().change("oldclear", "  N3w-pass ", "N3w-pass"), LockPasswordChange::Done);
    const QString value = config().value("LOCKPASS");
    EXPECT_TRUE(PasswordHash::isHash(value)) << value.toStdString();
    EXPECT_FALSE(value.contains("N3w-pass"));
    EXPECT_TRUE(lockPassword().checkForPrompt("N3w-pass")); // the trimmed password was hashed
    EXPECT_FALSE(lockPassword().check("oldclear"));
    // The row was updated, not doubled; beside it only the key the backup password is sealed to.
    EXPECT_EQ(config().keys(), (QStringList{"BACKUPLOCKKEY", "LOCKPASS"}));
    EXPECT_FALSE(config().value("BACKUPLOCKKEY").contains("N3w-pass"));
}

TEST_F(LockPasswordTest, ChangeRefusesAndKeepsTheStoredPassword) {
    setConfig("LOCKPASS", quickHash("current"));
    const QString before = config().value("LOCKPASS");
    struct Case {
        QString oldPassword, newPassword, confirm;
        LockPasswordChange outcome;
    };
    // The rows follow the order of the checks: old password, blank new password, confirmation.
    // Three blanks count as blank, and "next" against "nexT" shows that the confirmation is
    // case-sensitive.
    const QList<Case> cases = {
        {"wrong", "next", "next", LockPasswordChange::InvalidOld},
        {"wrong", "", "", LockPasswordChange::InvalidOld}, // the old password is checked first
        {"current", "   ", "   ", LockPasswordChange::BlankNew},
        {"current", "next", "nexT", LockPasswordChange::Mismatch},
        {"current", "next", "", LockPasswordChange::Mismatch},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lockPassword().change(c.oldPassword, c.newPassword, c.confirm), c.outcome)
            << c.oldPassword.toStdString() << " / " << c.newPassword.toStdString();
        // Compares the stored text after every case, so a refusal that wrote something anyway is
        // reported next to the case that caused it.
        EXPECT_EQ(config().value("LOCKPASS"), before);
    }
}

TEST_F(LockPasswordTest, TheFirstPasswordIsSetFromAnEmptyOne) {
    // With no row stored the old password counts as empty, so "" passes the first check. Once
    // "first" is stored, the empty entry stops working for check as well.
    EXPECT_EQ(lockPassword().change("", "first", "first"), LockPasswordChange::Done);
    EXPECT_TRUE(lockPassword().check("first"));
    EXPECT_FALSE(lockPassword().check(""));
}

TEST_F(LockPasswordTest, TheMasterLockPasswordOpensTheChangeOnlyWhenTheDeploymentSetsIt) {
    setConfig("LOCKPASS", quickHash("forgotten"));
    EXPECT_EQ(lockPassword().change("master-from-settings", "fresh", "fresh"),
              LockPasswordChange::InvalidOld);

    ini().writeString("DEPLOYMENT", "MasterLockPassword", "master-from-settings");
    // The trailing blank makes this entry wrong: the master password is compared as typed, without
    // trimming.
    EXPECT_EQ(lockPassword().change("master-from-settings ", "fresh", "fresh"),
              LockPasswordChange::InvalidOld);
    EXPECT_EQ(lockPassword().change("master-from-settings", "fresh", "fresh"), LockPasswordChange::Done);
    EXPECT_TRUE(lockPassword().check("fresh"));
    // It stays a way into the change dialog only: neither the prompt nor the configuration take it.
    EXPECT_FALSE(lockPassword().checkForPrompt("master-from-settings"));
    EXPECT_FALSE(lockPassword().check("master-from-settings"));
    // The setting may hold the master password's hash instead of the password.
    ini().writeString("DEPLOYMENT", "MasterLockPassword", quickHash("hashed-master"));
    // The setting has been replaced, so the former clear master password must stop working at
    // once.
    EXPECT_EQ(lockPassword().change("master-from-settings", "x", "x"), LockPasswordChange::InvalidOld);
    EXPECT_EQ(lockPassword().change("hashed-master", "newer", "newer"), LockPasswordChange::Done);
    EXPECT_TRUE(lockPassword().check("newer"));
    // An empty setting is no master password.
    ini().writeString("DEPLOYMENT", "MasterLockPassword", "");
    // At this point "newer" is stored, so an empty old password matches neither the stored value
    // nor the empty setting.
    EXPECT_EQ(lockPassword().change("", "again", "again"), LockPasswordChange::InvalidOld);
}

// --- the prompt

class EditPasswordTest : public LockPasswordTest {
protected:
    void SetUp() override {
        LockPasswordTest::SetUp();
        dialog = std::make_unique<TdlgEditPassword>();
        // Points the global at the fixture's own dialog, so a test can prepare and inspect the
        // same dialog that AskLockPassword shows.
        dlgEditPassword = dialog.get();
    }
    void TearDown() override {
        // The dialog is destroyed before the base fixture is taken down, in the reverse order of
        // SetUp.
        dialog.reset();
        LockPasswordTest::TearDown();
    }
    // Queues a user who types each entry in turn and clicks OK after each.
    void answerWith(QStringList entries, QString* label = nullptr) {
        // The lambda runs later, inside the modal call, so it keeps its own copy of the entries.
        // The label is written through a pointer, and the caller's string must live until that
        // call returns.
        prompts.answerModal([entries, label](QDialog& d) {
            if (label) *label = d.findChild<QLabel*>("Label1")->text();
            for (const QString& entry : entries) {
                // An accepted entry closes the dialog, and the entries left over must not be typed
                // into a closed one.
                if (d.isHidden()) break;
                auto* box = d.findChild<QLineEdit*>("edtPassword");
                // keyClicks adds to the text in the box, so a refused entry has to be cleared
                // first.
                box->clear();
                QTest::keyClicks(box, entry);
                d.findChild<QPushButton*>("OKBtn")->click();
            }
            return QDialog::Rejected; // reached only when no entry was accepted
        });
    }
    std::unique_ptr<TdlgEditPassword> dialog;
};

TEST_F(EditPasswordTest, OnlyTheRightPasswordLetsTheCallerProceed) {
    setConfig("LOCKPASS", quickHash("s3cret"));
    QString label;
    // The wrong entry leaves the dialog open for the second one, which gives a single error
    // message followed by success.
    answerWith({"wrong", "s3cret"}, &label);
    EXPECT_TRUE(AskLockPassword(nullptr, "Accountant's Password"));
    EXPECT_EQ(label, "Accountant's Password");
    EXPECT_EQ(prompts.texts(PromptKind::Error), QStringList{"Invalid password."});
    EXPECT_EQ(dialog->windowTitle(), "Enter Password");

    // Drops the messages of the first round, so the next check counts only the two refusals that
    // follow it.
    prompts.clearShown();
    answerWith({"wrong", "S3CRET"});
    EXPECT_FALSE(AskLockPassword(nullptr, "Lock Password"));
    EXPECT_EQ(prompts.texts(PromptKind::Error), (QStringList{"Invalid password.", "Invalid password."}));
}

TEST_F(EditPasswordTest, AnEmptyEntryIsRefusedEvenWithoutAStoredPassword) {
    answerWith({""});
    EXPECT_FALSE(AskLockPassword(nullptr, "Override Password"));
    EXPECT_EQ(prompts.texts(PromptKind::Error), QStringList{"Invalid password."});
}

TEST_F(EditPasswordTest, EachShowStartsWithAnEmptyBoxAndCancelRefuses) {
    setConfig("LOCKPASS", "clear-legacy");
    // Planted while the dialog is hidden, to prove that showing it clears the box.
    dialog->edtPassword->setText("left over");
    prompts.answerModal([](QDialog& d) {
        EXPECT_TRUE(d.findChild<QLineEdit*>("edtPassword")->text().isEmpty());
        EXPECT_EQ(d.findChild<QLineEdit*>("edtPassword")->echoMode(), QLineEdit::Password);
        d.findChild<QPushButton*>("CancelBtn")->click();
        return QDialog::Accepted; // not used: Cancel closed the dialog
    });
    EXPECT_FALSE(AskLockPassword(nullptr, "Lock Password"));
    // The same dialog must work again after a cancelled round.
    answerWith({"clear-legacy"});
    EXPECT_TRUE(AskLockPassword(nullptr, "Lock Password"));
}

TEST_F(EditPasswordTest, ADatabaseErrorIsShownAndTheDialogStaysOpen) {
    // With the connection gone the stored password cannot be read, so the check fails instead of
    // giving an answer.
    module->IBDatabase1.disconnect();
    answerWith({"anything"});
    EXPECT_FALSE(AskLockPassword(nullptr, "Lock Password"));
    const QStringList errors = prompts.texts(PromptKind::Error);
    ASSERT_EQ(errors.size(), 1);
    // The message must differ from the one for a wrong password, or the user would go on retyping
    // a correct one.
    EXPECT_NE(errors[0], "Invalid password.");
}

TEST_F(EditPasswordTest, WorksWithoutTheStartUpInstance) {
    // Destroying the dialog also sets the global back to null, so AskLockPassword has to manage
    // without a ready-made one.
    dialog.reset();
    ASSERT_EQ(dlgEditPassword, nullptr);
    setConfig("LOCKPASS", quickHash("s3cret"));
    answerWith({"s3cret"});
    EXPECT_TRUE(AskLockPassword(nullptr, "Lock Password"));
}

// --- the change dialog

class ChangeTreasPassTest : public LockPasswordTest {
protected:
    // Queues a user who fills the three boxes and clicks OK once.
    void answerWith(const QString& oldPassword, const QString& newPassword, const QString& confirm) {
        prompts.answerModal([=](QDialog& d) {
            // The boxes are not cleared before typing, so the helper relies on the dialog emptying
            // them at each show; otherwise a second call to change would append to the first one's
            // text.
            QTest::keyClicks(d.findChild<QLineEdit*>("edtOldPassword"), oldPassword);
            QTest::keyClicks(d.findChild<QLineEdit*>("edtNewPassword"), newPassword);
            QTest::keyClicks(d.findChild<QLineEdit*>("edtConfirm"), confirm);
            d.findChild<QPushButton*>("OKBtn")->click();
            return QDialog::Rejected; // the dialog stayed open
        });
    }
    // Gives Accepted only when the OK click itself closed the dialog; after a refusal the queued
    // answer ends it with Rejected.
    int change(const QString& oldPassword, const QString& newPassword, const QString& confirm) {
        answerWith(oldPassword, newPassword, confirm);
        return prompts.exec(dialog);
    }
    TdlgChangeTreasPass dialog;
};

TEST_F(ChangeTreasPassTest, RefusalsKeepTheDialogOpenAndTheStoredPassword) {
    setConfig("LOCKPASS", quickHash("current"));
    const QString before = config().value("LOCKPASS");
    EXPECT_EQ(dialog.windowTitle(), "Change Lock Password");
    // The three calls reuse one dialog and fail at the old password, the blank new password and
    // the confirmation in turn, which fixes the order of the messages expected below.
    EXPECT_EQ(change("wrong", "next", "next"), QDialog::Rejected);
    EXPECT_EQ(change("current", " ", " "), QDialog::Rejected);
    EXPECT_EQ(change("current", "next", "other"), QDialog::Rejected);
    EXPECT_EQ(prompts.texts(PromptKind::Error),
              (QStringList{"Invalid old password.", "New password cannot be blank.",
                           "New password and confirm password do not match."}));
    EXPECT_EQ(config().value("LOCKPASS"), before);
}

TEST_F(ChangeTreasPassTest, ASuccessfulChangeStoresTheHashSaysDoneAndCloses) {
    setConfig("LOCKPASS", "clear-legacy");
    EXPECT_EQ(change("clear-legacy", "next", "next"), QDialog::Accepted);
    EXPECT_EQ(prompts.texts(PromptKind::Information), QStringList{"Done."});
    EXPECT_TRUE(PasswordHash::isHash(config().value("LOCKPASS")));
    EXPECT_TRUE(lockPassword().check("next"));

    // The boxes start empty at the next show.
    prompts.answerModal([](QDialog& d) {
        for (const char* name : {"edtOldPassword", "edtNewPassword", "edtConfirm"})
            EXPECT_TRUE(d.findChild<QLineEdit*>(name)->text().isEmpty()) << name;
        return QDialog::Rejected;
    });
    EXPECT_EQ(prompts.exec(dialog), QDialog::Rejected);
}

} // namespace
} // namespace vantor::admin
