#pragma once
// Prompts for tests: while an instance lives, prompts() is this script instead of real dialogs.
//
//     ScriptedPrompts script;               // installed until the end of the scope
//     script.answerConfirm(true);           // the next question gets Yes
//     script.answerInput("abc");            // the next input box gets "abc"
//     script.answerModal([](QDialog& d) {   // the next modal dialog: driven like a user would
//         QTest::keyClicks(d.findChild<QLineEdit*>("edtUserID"), "SYSDBA");
//         return QDialog::Accepted;
//     });
//     ... click the window's button ...
//     EXPECT_EQ(script.texts(), QStringList{"Are you sure you want to delete this record?"});
//
// Answers are used strictly in the order queued, each by the next prompt of a matching kind: a question takes
// an answerConfirm/answerButton, an input box answerInput, a password box answerPassword, and so on. Boxes
// with an OK button only (information, warning, error) need no answer; they are recorded like everything
// else.
//
// A prompt that needs an answer and finds none (or finds the next answer meant for another kind of prompt) is
// a failure of the test: it is reported through the failure handler at once, gets the answer Escape would
// give (No or Cancel, nullopt, QDialog::Rejected without showing the dialog) and is recorded with answered ==
// false. Tests that expect such prompts call allowUnanswered(). Answers still queued when the script ends are
// reported too: the window did not ask what the test expected.
//
// The failure handler defaults to printing the message and aborting the test program; a GoogleTest main
// installs one that calls ADD_FAILURE() instead, so the test fails with the message and goes on.
#include "platform/prompts/Prompts.h"

#include <QPointer>
#include <QStringList>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace vantor::ui {

class ScriptedPrompts final : public Prompts {
public:
    // One prompt as it was shown, in order.
    struct Shown {
        Shown(PromptKind k, QString t, QString x, QString d = {})
            : kind(k), title(std::move(t)), text(std::move(x)), detail(std::move(d)) {}
        PromptKind kind;
        QString title; // the caption; for the message kinds the default caption when none was given
        QString
            text; // the message, the input box's prompt, the file dialog's filter, the dialog's objectName
        QString detail; // the input box's default text, the file dialog's start path, the dialog's class name
        QString answer; // what the script answered, as text ("Yes", "abc", "Cancel", "1")
        bool answered = true;
        // The window the prompt opened over (ui::promptOwner): the modal dialog open then, else the parent
        // given; none without the widget side (ModalHooks::owner).
        QPointer<QObject> owner;
    };

    ScriptedPrompts();
    ~ScriptedPrompts() override;
    ScriptedPrompts(const ScriptedPrompts&) = delete;
    ScriptedPrompts& operator=(const ScriptedPrompts&) = delete;

    // --- queuing answers
    // --------------------------------------------------------------------------------------
    void answerConfirm(bool yes);                  // a question: Yes or No
    void answerButton(Button button);              // a question: any button it offers (Yes, No, Cancel, Ok)
    void answerInput(std::optional<QString> text); // an input box: the text, or nullopt for Cancel
    void answerPassword(std::optional<QString> text); // a password box
    void answerOpenFile(std::optional<QString> path);
    void answerSaveFile(std::optional<QString> path);
    void answerFolder(std::optional<QString> path);
    void answerColor(std::optional<QColor> color);
    // A modal dialog: it is shown application-modal, as exec() shows it (its show handlers run), then `drive`
    // gets it to act on like a user — fill fields, click buttons. When the dialog closed itself meanwhile
    // (accept(), reject(), done()), its own result is the answer; otherwise the dialog is closed with done()
    // and the code `drive` returned (so no accept() or reject() of the dialog runs: click its buttons for
    // that).
    void answerModal(std::function<int(QDialog&)> drive);
    // A modal dialog closed at once with `code`, after it was shown; none of its buttons is clicked.
    void answerModal(int code);

    // Unanswered prompts are then expected: they get Escape's answer and are recorded, without a failure.
    void allowUnanswered(bool allow = true) { allowUnanswered_ = allow; }
    // Answers not used yet.
    int pendingAnswers() const { return static_cast<int>(answers_.size()); }
    void clearAnswers() { answers_.clear(); }

    // --- reading back
    // -----------------------------------------------------------------------------------------
    const std::vector<Shown>& shown() const { return shown_; }
    // The text of every prompt shown, in order.
    QStringList texts() const;
    // The texts of the prompts of one kind.
    QStringList texts(PromptKind kind) const;
    // Forgets what was shown so far (the queued answers stay).
    void clearShown() { shown_.clear(); }

    // Where failures go: a GoogleTest main installs [](const QString& m) { ADD_FAILURE() << m.toStdString();
    // }.
    using FailureHandler = std::function<void(const QString&)>;
    static void setFailureHandler(FailureHandler handler);

    // --- Prompts
    // ----------------------------------------------------------------------------------------------
    Button ask(QWidget* parent, PromptKind kind, const QString& text, Buttons buttons,
               const QString& title = {}) override;
    std::optional<QString> askText(QWidget* parent, const QString& title, const QString& prompt,
                                   const QString& defaultText, bool masked) override;
    std::optional<QString> openFile(QWidget* parent, const QString& title, const QString& filter,
                                    const QString& start = {}) override;
    std::optional<QString> saveFile(QWidget* parent, const QString& title, const QString& filter,
                                    const QString& start = {}) override;
    std::optional<QString> chooseFolder(QWidget* parent, const QString& title,
                                        const QString& start = {}) override;
    std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial,
                                      const QString& title = {}) override;
    int exec(QDialog& dialog) override;

    // The widget side of a modal run, which platform/ui installs (ui::useQtPrompts()): what the record shows
    // of the dialog, and showing it, driving it and closing it with the code the drive returns; and the
    // window each prompt opens over. Without them a modal dialog is recorded by kind only and answered
    // Rejected.
    struct ModalHooks {
        std::function<Shown(QDialog&)> describe;
        std::function<int(QDialog&, const std::function<int(QDialog&)>& drive)> run;
        std::function<QObject*(QWidget* parent)> owner; // the window a prompt opens over
    };
    static void setModalHooks(ModalHooks hooks);

private:
    struct Answer {
        explicit Answer(PromptKind k) : kind(k) {}
        PromptKind kind; // the kind of prompt this answer is for (Confirm for any question)
        Button button = Button::NoButton;
        std::optional<QString> text; // input text or path; nullopt is Cancel
        std::optional<QColor> color;
        std::function<int(QDialog&)> drive; // modal
        QString describe() const;
    };

    void queue(Answer a) { answers_.push_back(std::move(a)); }
    // The next answer when it fits a prompt of `kind`; else records the miss and returns nothing.
    std::optional<Answer> take(PromptKind kind, Shown& shown);
    void fail(const QString& message) const;

    std::deque<Answer> answers_;
    std::vector<Shown> shown_;
    bool allowUnanswered_ = false;
    Prompts* previous_ = nullptr;
};

} // namespace vantor::ui
