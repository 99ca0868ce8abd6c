/*
 * Answers prompts from a queue filled beforehand instead of showing dialogs, and records each
 * prompt for reading back. The constructor installs the object as the current prompts; the
 * destructor puts the previous one back and then reports leftover answers. The answer methods
 * append to answers_, and a prompt call builds a Shown record, lets take() match the front of the
 * queue against the prompt's kind, and stores what was given. The failure handler and the modal
 * hooks are static, so all scripts share them and they outlive any one script.
 */
#include "platform/prompts/ScriptedPrompts.h"

#include <cstdio>
#include <cstdlib>

namespace vantor::ui {
namespace {

// A function-local static is built on first use, so hooks set while other globals are still being
// initialised find it ready.
ScriptedPrompts::ModalHooks& modalHooks() {
    static ScriptedPrompts::ModalHooks hooks;
    return hooks;
}

ScriptedPrompts::FailureHandler& failureHandler() {
    static ScriptedPrompts::FailureHandler handler;
    return handler;
}

QString buttonName(Button b) {
    switch (b) {
    case Button::Ok:
        return QStringLiteral("OK");
    case Button::Cancel:
        return QStringLiteral("Cancel");
    case Button::Yes:
        return QStringLiteral("Yes");
    case Button::No:
        return QStringLiteral("No");
    // Other values, NoButton included, print as their number, so a failure message still tells
    // which value was queued.
    default:
        return QStringLiteral("button %1").arg(static_cast<int>(b));
    }
}

// The button Escape presses: Cancel when offered, else No, else the only button.
Button escapeButton(Buttons buttons) {
    if (buttons.testFlag(Button::Cancel)) return Button::Cancel;
    if (buttons.testFlag(Button::No)) return Button::No;
    return Button::Ok;
}

// Null until the owner hook is installed; the record then has no owner, and the prompt is answered
// all the same.
QObject* ownerOf(QWidget* parent) {
    return modalHooks().owner ? modalHooks().owner(parent) : nullptr;
}

bool isMessageKind(PromptKind kind) {
    return kind == PromptKind::Information || kind == PromptKind::Warning || kind == PromptKind::Error ||
           kind == PromptKind::Confirm;
}

// The quotes set a real text apart from a cancelled prompt: a typed Cancel is shown in quotes,
// nullopt without them.
QString textOrCancel(const std::optional<QString>& text) {
    return text ? QStringLiteral("\"%1\"").arg(*text) : QStringLiteral("Cancel");
}

} // namespace

// The predecessor is kept so that scripts can nest; they must be destroyed in reverse order of
// creation, or the wrong object ends up installed.
ScriptedPrompts::ScriptedPrompts() : previous_(installPrompts(this)) {}

ScriptedPrompts::~ScriptedPrompts() {
    // Comes first, so a handler run by fail() below already finds the previous prompts in place.
    installPrompts(previous_);
    if (answers_.empty()) return;
    QStringList unused;
    for (const Answer& a : answers_)
        unused << a.describe();
    fail(QStringLiteral("%1 scripted answer(s) were never asked for: %2")
             .arg(answers_.size())
             .arg(unused.join(QStringLiteral("; "))));
}

void ScriptedPrompts::setFailureHandler(FailureHandler handler) {
    failureHandler() = std::move(handler);
}

void ScriptedPrompts::fail(const QString& message) const {
    const QString full = QStringLiteral("ScriptedPrompts: ") + message;
    // With a handler set, fail() returns and the prompt goes on with Escape's answer; without one
    // the program ends here.
    if (failureHandler()) {
        failureHandler()(full);
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(full));
    std::abort();
}

QString ScriptedPrompts::Answer::describe() const {
    switch (kind) {
    case PromptKind::Confirm:
        return QStringLiteral("question answered %1").arg(buttonName(button));
    case PromptKind::Color:
        return QStringLiteral("colour %1").arg(color ? color->name() : QStringLiteral("Cancel"));
    case PromptKind::Modal:
        return QStringLiteral("modal dialog");
    default:
        return QStringLiteral("%1 answered %2").arg(promptKindName(kind), textOrCancel(text));
    }
}

void ScriptedPrompts::answerConfirm(bool yes) {
    answerButton(yes ? Button::Yes : Button::No);
}

// Whether the box offers this button is not known yet; ask() checks it when the answer is used.
void ScriptedPrompts::answerButton(Button button) {
    Answer a(PromptKind::Confirm);
    a.button = button;
    queue(std::move(a));
}

void ScriptedPrompts::answerInput(std::optional<QString> text) {
    Answer a(PromptKind::Input);
    a.text = std::move(text);
    queue(std::move(a));
}

void ScriptedPrompts::answerPassword(std::optional<QString> text) {
    Answer a(PromptKind::Password);
    a.text = std::move(text);
    queue(std::move(a));
}

void ScriptedPrompts::answerOpenFile(std::optional<QString> path) {
    Answer a(PromptKind::OpenFile);
    a.text = std::move(path);
    queue(std::move(a));
}

void ScriptedPrompts::answerSaveFile(std::optional<QString> path) {
    Answer a(PromptKind::SaveFile);
    a.text = std::move(path);
    queue(std::move(a));
}

void ScriptedPrompts::answerFolder(std::optional<QString> path) {
    Answer a(PromptKind::Folder);
    a.text = std::move(path);
    queue(std::move(a));
}

void ScriptedPrompts::answerColor(std::optional<QColor> color) {
    Answer a(PromptKind::Color);
    a.color = color;
    queue(std::move(a));
}

void ScriptedPrompts::answerModal(std::function<int(QDialog&)> drive) {
    Answer a(PromptKind::Modal);
    a.drive = std::move(drive);
    queue(std::move(a));
}

// Wraps the code in a drive function that ignores the dialog, so both forms of modal answer take
// the same path in exec().
void ScriptedPrompts::answerModal(int code) {
    answerModal([code](QDialog&) { return code; });
}

QStringList ScriptedPrompts::texts() const {
    QStringList out;
    for (const Shown& s : shown_)
        out << s.text;
    return out;
}

QStringList ScriptedPrompts::texts(PromptKind kind) const {
    QStringList out;
    for (const Shown& s : shown_)
        if (s.kind == kind) out << s.text;
    return out;
}

std::optional<ScriptedPrompts::Answer> ScriptedPrompts::take(PromptKind kind, Shown& shown) {
    // Any question takes a button answer, whatever its icon.
    const PromptKind wanted = isMessageKind(kind) ? PromptKind::Confirm : kind;
    // Only the front is looked at. With an input answer queued before a Yes, a question finds no
    // match, and the input answer stays at the front for the next prompt.
    if (!answers_.empty() && answers_.front().kind == wanted) {
        Answer a = std::move(answers_.front());
        answers_.pop_front();
        return a;
    }
    // Set even when unanswered prompts are allowed, so a test can still find them in shown().
    shown.answered = false;
    if (!allowUnanswered_) {
        const QString next = answers_.empty()
                                 ? QStringLiteral("none is queued")
                                 : QStringLiteral("the next one is a ") + answers_.front().describe();
        fail(QStringLiteral("no answer for %1 \"%2\" (title \"%3\"): %4")
                 .arg(promptKindName(kind), shown.text, shown.title, next));
    }
    return std::nullopt;
}

Button ScriptedPrompts::ask(QWidget* parent, PromptKind kind, const QString& text, Buttons buttons,
                            const QString& title) {
    Shown s(kind, title.isEmpty() ? promptKindName(kind) : title, text);
    s.owner = ownerOf(parent);
    // Escape's answer stands when take() finds nothing or the answer names a button the box lacks.
    Button result = escapeButton(buttons);
    // A box with an OK button only needs no answer.
    if (buttons != Buttons(Button::Ok)) {
        if (auto a = take(kind, s)) {
            // The answer is used up even when it does not fit. answerConfirm(false) against a box
            // with OK and Cancel supplies No, which is not offered: a failure is reported whatever
            // allowUnanswered() says, and the box returns Cancel.
            if (buttons.testFlag(a->button)) {
                result = a->button;
            } else {
                s.answered = false;
                fail(QStringLiteral("the scripted answer %1 is not a button of \"%2\"")
                         .arg(buttonName(a->button), text));
            }
        }
    }
    s.answer = buttonName(result);
    shown_.push_back(std::move(s));
    return result;
}

std::optional<QString> ScriptedPrompts::askText(QWidget* parent, const QString& title, const QString& prompt,
                                                const QString& defaultText, bool masked) {
    const PromptKind kind = masked ? PromptKind::Password : PromptKind::Input;
    Shown s(kind, title, prompt, defaultText);
    s.owner = ownerOf(parent);
    std::optional<QString> result;
    // A missing answer and a queued nullopt both return nullopt; only Shown::answered tells them
    // apart.
    if (auto a = take(kind, s)) result = a->text;
    // The record gets a placeholder for an entered password, while the caller gets the real text.
    s.answer = masked && result ? QStringLiteral("(password)") : textOrCancel(result);
    shown_.push_back(std::move(s));
    return result;
}

std::optional<QString> ScriptedPrompts::openFile(QWidget* parent, const QString& title, const QString& filter,
                                                 const QString& start) {
    Shown s(PromptKind::OpenFile, title, filter, start);
    s.owner = ownerOf(parent);
    std::optional<QString> result;
    if (auto a = take(PromptKind::OpenFile, s)) result = a->text;
    s.answer = textOrCancel(result);
    shown_.push_back(std::move(s));
    return result;
}

std::optional<QString> ScriptedPrompts::saveFile(QWidget* parent, const QString& title, const QString& filter,
                                                 const QString& start) {
    Shown s(PromptKind::SaveFile, title, filter, start);
    s.owner = ownerOf(parent);
    std::optional<QString> result;
    if (auto a = take(PromptKind::SaveFile, s)) result = a->text;
    s.answer = textOrCancel(result);
    shown_.push_back(std::move(s));
    return result;
}

std::optional<QString> ScriptedPrompts::chooseFolder(QWidget* parent, const QString& title,
                                                     const QString& start) {
    // There is no filter here, so texts() returns an empty entry for a folder prompt.
    Shown s(PromptKind::Folder, title, QString(), start);
    s.owner = ownerOf(parent);
    std::optional<QString> result;
    if (auto a = take(PromptKind::Folder, s)) result = a->text;
    s.answer = textOrCancel(result);
    shown_.push_back(std::move(s));
    return result;
}

std::optional<QColor> ScriptedPrompts::chooseColor(QWidget* parent, const QColor& initial,
                                                   const QString& title) {
    // name() gives #rrggbb, so a red start colour is recorded as #ff0000 and its alpha is not
    // kept.
    Shown s(PromptKind::Color, title, QString(), initial.name());
    s.owner = ownerOf(parent);
    std::optional<QColor> result;
    if (auto a = take(PromptKind::Color, s)) result = a->color;
    s.answer = result ? result->name() : QStringLiteral("Cancel");
    shown_.push_back(std::move(s));
    return result;
}

void ScriptedPrompts::setModalHooks(ModalHooks hooks) {
    // Replaces all three hooks together; one left empty in the new set is off, even if it was set
    // before.
    modalHooks() = std::move(hooks);
}

int ScriptedPrompts::exec(QDialog& dialog) {
    constexpr int rejected = 0; // QDialog::Rejected
    // Recorded before it runs, so prompts the dialog itself shows come after it in the record.
    const size_t index = shown_.size();
    // The entry is reached by index from here on: prompts shown while the dialog runs append to
    // shown_, and a reallocation would leave a reference dangling.
    shown_.push_back(modalHooks().describe ? modalHooks().describe(dialog)
                                           : Shown{PromptKind::Modal, {}, {}});
    // Taken off the queue before the dialog runs, so prompts shown from inside it get the answers
    // queued after this one.
    std::optional<Answer> a = take(PromptKind::Modal, shown_[index]);
    if (!a || !modalHooks().run) {
        shown_[index].answer = QString::number(rejected);
        return rejected;
    }
    const int result = modalHooks().run(dialog, a->drive);
    shown_[index].answer = QString::number(result);
    return result;
}

} // namespace vantor::ui
