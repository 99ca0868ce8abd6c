/*
 * Checks the prompt interface behind prompts() in two ways: with a ScriptedPrompts object in
 * place, which hands queued answers to the prompts as they are raised, and without one, where real
 * Qt boxes open and a zero timer acts on them. A script takes effect for as long as it lives, so
 * the scripted tests construct it before the first prompt and read shown() afterwards. Tests that
 * expect complaints declare a CollectFailures ahead of the script: locals are destroyed in reverse
 * order, so a report made by the script's destructor still lands in messages.
 */
#include "platform/prompts/ScriptedPrompts.h"

#include "tests/platform/ui/Printers.h"
#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace vantor::ui;

namespace {

// Collects the script's failure reports for the duration of a test instead of failing it.
class CollectFailures {
public:
    // The handler captures this, so the object has to outlive every script that may still report
    // to it.
    CollectFailures() {
        ScriptedPrompts::setFailureHandler([this](const QString& m) { messages << m; });
    }
    // Does not put back whatever handler was there before: it installs one that fails the running
    // test. That one captures nothing, so it can stay in place after this object is gone.
    ~CollectFailures() {
        ScriptedPrompts::setFailureHandler([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
    }
    // One entry per report in order of arrival; the tests index it by position.
    QStringList messages;
};

// A dialog with a text line and OK and Cancel, counting how often it was shown.
class NameDialog : public QDialog {
public:
    // The object names matter: findChild looks up edtName and OKBtn, and dlgName is what the
    // record and a failure report show for this dialog. The widgets have the dialog as parent, so
    // Qt deletes them with it.
    NameDialog() {
        setObjectName("dlgName");
        setWindowTitle("Name");
        auto* layout = new QVBoxLayout(this);
        name = new QLineEdit(this);
        name->setObjectName("edtName");
        ok = new QPushButton("OK", this);
        ok->setObjectName("OKBtn");
        auto* cancel = new QPushButton("Cancel", this);
        layout->addWidget(name);
        layout->addWidget(ok);
        layout->addWidget(cancel);
        // Either button closes the dialog by itself, with QDialog::Accepted (1) or
        // QDialog::Rejected (0).
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    }
    QLineEdit* name;
    QPushButton* ok;
    // Stays 0 when a prompt is turned down without opening the dialog, which tells that case from
    // a dialog shown and then rejected.
    int shows = 0;

protected:
    // Clears the line at each show, so text found after exec was typed during that showing, and
    // text set beforehand would be lost.
    void showEvent(QShowEvent* e) override {
        ++shows;
        name->clear();
        QDialog::showEvent(e);
    }
};

// Queues answers in the order the prompts will ask for them. Error and information boxes need
// none, so four answers serve six prompts and nothing is pending at the end.
TEST(ScriptedPrompts, AnswersInOrderAndRecordsEverythingShown) {
    ScriptedPrompts script;
    script.answerConfirm(true);
    script.answerInput(QString("abc"));
    script.answerOpenFile(QString("/data/books.fdb"));
    script.answerConfirm(false);

    // Raised while a confirm answer is already at the front of the queue: a box that merely
    // informs must not use it up.
    prompts().error(nullptr, "Database does not exist.");
    EXPECT_TRUE(prompts().confirm(nullptr, "Are you sure you want to delete this record?"));
    EXPECT_EQ(prompts().input(nullptr, "Password", "Clear Database", "x"), QString("abc"));
    prompts().information(nullptr, "Program uploaded to database.", "Vantor");
    EXPECT_EQ(prompts().openFile(nullptr, "Open", "Firebird database (*.gdb *.fdb)", "/data"),
              QString("/data/books.fdb"));
    EXPECT_FALSE(prompts().confirm(nullptr, "Ovedraft alert! Continue?"));

    // ASSERT rather than EXPECT, since the indexing below would run past the end of a shorter
    // record.
    ASSERT_EQ(script.shown().size(), 6u);
    const auto& s = script.shown();
    EXPECT_EQ(s[0].kind, PromptKind::Error);
    // error and the first confirm were called without a title, so these are the defaults.
    EXPECT_EQ(s[0].title, "Error");
    EXPECT_EQ(s[1].kind, PromptKind::Confirm);
    EXPECT_EQ(s[1].title, "Confirm");
    EXPECT_EQ(s[1].answer, "Yes");
    EXPECT_EQ(s[2].kind, PromptKind::Input);
    EXPECT_EQ(s[2].title, "Password");
    // For an input, detail holds the text the box starts with; for a file prompt it holds the
    // start folder, while text holds the filter.
    EXPECT_EQ(s[2].detail, "x");
    EXPECT_EQ(s[3].title, "Vantor");
    EXPECT_EQ(s[4].kind, PromptKind::OpenFile);
    EXPECT_EQ(s[4].text, "Firebird database (*.gdb *.fdb)");
    EXPECT_EQ(s[4].detail, "/data");
    EXPECT_EQ(s[5].answer, "No");
    // Boxes that offer no choice count as answered too.
    for (const auto& shown : s)
        EXPECT_TRUE(shown.answered);
    EXPECT_EQ(script.texts(PromptKind::Confirm),
              QStringList({"Are you sure you want to delete this record?", "Ovedraft alert! Continue?"}));
    EXPECT_EQ(script.pendingAnswers(), 0);
}

// A queued nullopt is an answer of its own, the one a user gives by cancelling. The prompt returns
// it as nullopt and the record shows it as "Cancel", as the save prompt at index 3 does.
TEST(ScriptedPrompts, CancelAnswersAndOtherButtons) {
    ScriptedPrompts script;
    script.answerButton(Button::Cancel);
    script.answerInput(std::nullopt);
    script.answerPassword(QString("s3cret"));
    script.answerSaveFile(std::nullopt);
    script.answerFolder(QString("/backups"));
    script.answerColor(QColor(Qt::red));

    EXPECT_EQ(prompts().confirmYesNoCancel(nullptr, "Save changes?"), Button::Cancel);
    EXPECT_EQ(prompts().input(nullptr, "Input", "Code"), std::nullopt);
    EXPECT_EQ(prompts().password(nullptr, "Password", "Clear Database"), QString("s3cret"));
    EXPECT_EQ(prompts().saveFile(nullptr, "Save", "Backup (*.fbk)"), std::nullopt);
    EXPECT_EQ(prompts().chooseFolder(nullptr, "Folder"), QString("/backups"));
    EXPECT_EQ(prompts().chooseColor(nullptr, Qt::white), QColor(Qt::red));

    // A password never shows in the record.
    EXPECT_EQ(script.shown()[2].kind, PromptKind::Password);
    EXPECT_EQ(script.shown()[2].answer, "(password)");
    EXPECT_EQ(script.shown()[3].answer, "Cancel");
}

// With nothing queued each prompt returns what Escape would give (false, Cancel, nullopt or
// Rejected), so the calling code can carry on while the report marks the problem.
TEST(ScriptedPrompts, UnansweredPromptIsReportedAndGetsTheEscapeAnswer) {
    CollectFailures failures;
    ScriptedPrompts script;
    EXPECT_FALSE(prompts().confirm(nullptr, "Are you sure you want to delete this Account?"));
    EXPECT_EQ(prompts().confirmYesNoCancel(nullptr, "Save?"), Button::Cancel);
    EXPECT_EQ(prompts().input(nullptr, "Input", "Code"), std::nullopt);
    NameDialog dialog;
    EXPECT_EQ(prompts().exec(dialog), QDialog::Rejected);
    // Without an answer the dialog is not even opened, as nobody would be there to close it.
    EXPECT_EQ(dialog.shows, 0);

    // One report per prompt, so index 3 belongs to the dialog, which is named by its object name.
    ASSERT_EQ(failures.messages.size(), 4);
    EXPECT_TRUE(failures.messages[0].contains("Are you sure you want to delete this Account?"));
    EXPECT_TRUE(failures.messages[0].contains("none is queued"));
    EXPECT_TRUE(failures.messages[3].contains("dlgName"));
    for (const auto& s : script.shown())
        EXPECT_FALSE(s.answered);
}

// An answer is taken from the front of the queue if its kind matches the prompt. Otherwise the
// prompt reports, gives its Escape answer and leaves the queue alone: "100" survives the confirm
// and then serves the input.
TEST(ScriptedPrompts, AnswerForAnotherKindIsNotUsedByTheWrongPrompt) {
    CollectFailures failures;
    ScriptedPrompts script;
    script.answerInput(QString("100"));
    EXPECT_FALSE(prompts().confirm(nullptr, "Continue?"));
    ASSERT_EQ(failures.messages.size(), 1);
    EXPECT_TRUE(failures.messages[0].contains("the next one is a Input answered \"100\""));
    // The answer waits for the prompt it was meant for.
    EXPECT_EQ(prompts().input(nullptr, "Fund", "Code"), QString("100"));
    // A button the question does not offer is no answer.
    script.answerButton(Button::Cancel);
    // A confirm has no Cancel button, so false comes back and a second report is added. The count
    // is taken while the script is still alive, before anything its destructor may report.
    EXPECT_FALSE(prompts().confirm(nullptr, "Delete?"));
    EXPECT_EQ(failures.messages.size(), 2);
}

// The inner block ends the script's life while failures can still be read. The information box
// uses up nothing, so both answers are left over, and a single message covers the two.
TEST(ScriptedPrompts, AnswersLeftOverAreReportedWhenTheScriptEnds) {
    CollectFailures failures;
    {
        ScriptedPrompts script;
        script.answerConfirm(true);
        script.answerOpenFile(QString("/x.fdb"));
        prompts().information(nullptr, "OK.");
    }
    ASSERT_EQ(failures.messages.size(), 1);
    EXPECT_TRUE(failures.messages[0].contains("2 scripted answer(s) were never asked for"));
    EXPECT_TRUE(failures.messages[0].contains("question answered Yes"));
}

// allowUnanswered silences the report and nothing else: the Escape answer is still returned and
// the entry is still recorded with answered false.
TEST(ScriptedPrompts, AllowUnansweredRecordsWithoutFailing) {
    CollectFailures failures;
    ScriptedPrompts script;
    script.allowUnanswered();
    EXPECT_FALSE(prompts().confirm(nullptr, "Continue?"));
    EXPECT_TRUE(failures.messages.isEmpty());
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_FALSE(script.shown()[0].answered);
}

TEST(ScriptedPrompts, ModalDialogIsShownAndDrivenLikeAUser) {
    ScriptedPrompts script;
    NameDialog dialog;
    // Runs inside exec once the dialog is visible. The typing has to come after the show, because
    // showEvent clears the line, and the click on OK comes last because it closes the dialog.
    script.answerModal([](QDialog& d) {
        EXPECT_TRUE(d.isVisible());
        QTest::keyClicks(d.findChild<QLineEdit*>("edtName"), "SYSDBA");
        // A prompt raised from within the callback goes to the same script and is recorded second,
        // after the dialog that was already open.
        prompts().warning(&d, "Inside the dialog");
        QTest::mouseClick(d.findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
        return QDialog::Rejected; // not used: the dialog closed itself with OK
    });
    EXPECT_EQ(prompts().exec(dialog), QDialog::Accepted);
    EXPECT_EQ(dialog.shows, 1);
    EXPECT_FALSE(dialog.isVisible());
    // The text outlives the closing, since the line is cleared on show and not on hide.
    EXPECT_EQ(dialog.name->text(), "SYSDBA");

    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[0].kind, PromptKind::Modal);
    EXPECT_EQ(script.shown()[0].text, "dlgName");
    EXPECT_EQ(script.shown()[0].title, "Name");
    // The result code as text: QDialog::Accepted is 1.
    EXPECT_EQ(script.shown()[0].answer, "1");
    EXPECT_EQ(script.shown()[1].text, "Inside the dialog");
}

// The callback leaves the dialog open, so the script closes it with the returned 7. The second
// answer is a plain code instead of a callback, yet the dialog is shown for it too, hence two
// shows.
TEST(ScriptedPrompts, ModalDialogLeftOpenIsClosedWithTheReturnedCode) {
    ScriptedPrompts script;
    NameDialog dialog;
    script.answerModal([](QDialog&) { return 7; });
    script.answerModal(QDialog::Rejected);
    EXPECT_EQ(prompts().exec(dialog), 7);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(prompts().exec(dialog), QDialog::Rejected);
    EXPECT_EQ(dialog.shows, 2);
}

// The inner script takes over the prompts while it lives and its destructor hands them back. Each
// records what was raised during its own turn, so "inner" must not turn up in outer.texts().
TEST(ScriptedPrompts, NestedScriptsRestoreTheOuterOne) {
    ScriptedPrompts outer;
    {
        ScriptedPrompts inner;
        prompts().information(nullptr, "inner");
        EXPECT_EQ(inner.texts(), QStringList{"inner"});
    }
    prompts().information(nullptr, "outer");
    EXPECT_EQ(outer.texts(), QStringList{"outer"});
}

// The Qt implementation, answered by a user stand-in that acts on the modal box once the event loop runs it.
TEST(QtPrompts, QuestionBoxReturnsTheButtonPressed) {
    // Set up before the call because confirm does not return until the box is closed; a timer
    // started after it would come too late.
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // ASSERT_NE leaves the lambda, not the test, which is enough to keep the null pointer from
        // being used below.
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), "Continue?");
        EXPECT_EQ(box->windowTitle(), "Confirm");
        box->button(QMessageBox::No)->click();
    });
    EXPECT_FALSE(prompts().confirm(nullptr, "Continue?"));
}

TEST(QtPrompts, InputBoxReturnsTextOrNothingOnCancel) {
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // The last argument of input is what the line holds when the box opens.
        EXPECT_EQ(dialog->textValue(), "7");
        dialog->setTextValue("42");
        dialog->accept();
    });
    EXPECT_EQ(prompts().input(nullptr, "Input", "Number", "7"), QString("42"));

    // The first timer was a single shot, so the second box needs its own.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // The password prompt is the same kind of dialog with the typed characters masked.
        // Rejecting it gives nullopt, which callers can tell from an empty password.
        EXPECT_EQ(dialog->textEchoMode(), QLineEdit::Password);
        dialog->reject();
    });
    EXPECT_EQ(prompts().password(nullptr, "Password", "Clear Database"), std::nullopt);
}

TEST(QtPrompts, ExecRunsTheDialogModally) {
    NameDialog dialog;
    // With &dialog as context, Qt drops the call if the dialog is destroyed first. done(5) shows
    // that exec passes on any result code, not just Accepted or Rejected.
    QTimer::singleShot(0, &dialog, [&dialog] {
        EXPECT_TRUE(dialog.isModal() || QApplication::activeModalWidget() == &dialog);
        dialog.done(5);
    });
    EXPECT_EQ(prompts().exec(dialog), 5);
}

} // namespace
