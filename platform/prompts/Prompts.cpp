/*
 * Passes each request for the user to whichever implementation is in force: the installed one,
 * else the default, which starts out headless. The message and input helpers come down to ask()
 * and askText(), so an implementation supplies only the primitives. Status notes and long work go
 * through replaceable functions in the same way. These settings are function-local statics shared
 * by the whole program, and the Prompts pointers are not owned, so an object must outlive its time
 * in force.
 */
#include "platform/prompts/Prompts.h"

#include <QDebug>

namespace vantor::ui {
namespace {

// Without windows: each message is printed and answered as Escape would answer it; nothing is chosen.
class HeadlessPrompts final : public Prompts {
public:
    Button ask(QWidget*, PromptKind kind, const QString& text, Buttons buttons,
               const QString& title) override {
        qWarning().noquote() << (title.isEmpty() ? promptKindName(kind) : title) + QStringLiteral(": ") +
                                    text;
        // Cancel comes before No, so without windows confirm() gives false and
        // confirmYesNoCancel() gives Cancel.
        return buttons.testFlag(Button::Cancel) ? Button::Cancel
               : buttons.testFlag(Button::No)   ? Button::No
                                                : Button::Ok;
    }
    std::optional<QString> askText(QWidget*, const QString&, const QString&, const QString&, bool) override {
        return std::nullopt;
    }
    std::optional<QString> openFile(QWidget*, const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> saveFile(QWidget*, const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> chooseFolder(QWidget*, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<QColor> chooseColor(QWidget*, const QColor&, const QString&) override {
        return std::nullopt;
    }
    int exec(QDialog&) override { return 0; } // QDialog::Rejected
};

// Returns the pointer by reference, so that setDefaultPrompts() can replace it. It is never null,
// which prompts() relies on when it dereferences it.
Prompts*& defaultPrompts() {
    static HeadlessPrompts headless;
    static Prompts* p = &headless;
    return p;
}

StatusShower& statusShower() {
    static StatusShower shower;
    return shower;
}

// Null means that nothing is installed and the default applies.
Prompts*& current() {
    static Prompts* p = nullptr;
    return p;
}

} // namespace

QString promptKindName(PromptKind kind) {
    switch (kind) {
    case PromptKind::Information:
        return QStringLiteral("Information");
    case PromptKind::Warning:
        return QStringLiteral("Warning");
    case PromptKind::Error:
        return QStringLiteral("Error");
    case PromptKind::Confirm:
        return QStringLiteral("Confirm");
    case PromptKind::Input:
        return QStringLiteral("Input");
    case PromptKind::Password:
        return QStringLiteral("Password");
    case PromptKind::OpenFile:
        return QStringLiteral("Open file");
    case PromptKind::SaveFile:
        return QStringLiteral("Save file");
    case PromptKind::Folder:
        return QStringLiteral("Choose folder");
    case PromptKind::Color:
        return QStringLiteral("Color");
    case PromptKind::Modal:
        return QStringLiteral("Dialog");
    }
    // Reached only with a value outside the enumeration. The switch has no default branch, so
    // compilers can warn when a new kind lacks a name.
    return {};
}

void Prompts::information(QWidget* parent, const QString& text, const QString& title) {
    ask(parent, PromptKind::Information, text, Button::Ok, title);
}

void Prompts::warning(QWidget* parent, const QString& text, const QString& title) {
    ask(parent, PromptKind::Warning, text, Button::Ok, title);
}

void Prompts::error(QWidget* parent, const QString& text, const QString& title) {
    ask(parent, PromptKind::Error, text, Button::Ok, title);
}

bool Prompts::confirm(QWidget* parent, const QString& text, const QString& title) {
    // Any answer but Yes counts as a refusal.
    return ask(parent, PromptKind::Confirm, text, Button::Yes | Button::No, title) == Button::Yes;
}

Button Prompts::confirmYesNoCancel(QWidget* parent, const QString& text, const QString& title) {
    return ask(parent, PromptKind::Confirm, text, Button::Yes | Button::No | Button::Cancel, title);
}

std::optional<QString> Prompts::input(QWidget* parent, const QString& title, const QString& prompt,
                                      const QString& defaultText) {
    return askText(parent, title, prompt, defaultText, false);
}

std::optional<QString> Prompts::password(QWidget* parent, const QString& title, const QString& prompt) {
    return askText(parent, title, prompt, {}, true);
}

// Looked up on every call, so callers should not keep the reference across an installPrompts().
Prompts& prompts() {
    Prompts* p = current();
    return p ? *p : *defaultPrompts();
}

// The caller hands the returned pointer back later to restore the previous state; nested
// installations must therefore be undone in reverse order.
Prompts* installPrompts(Prompts* p) {
    Prompts* before = current();
    current() = p;
    return before;
}

void setDefaultPrompts(Prompts* p) {
    // A separate object from the one in defaultPrompts(). HeadlessPrompts has no state, so the two
    // behave alike.
    static HeadlessPrompts headless;
    defaultPrompts() = p ? p : &headless;
}

void showStatus(QWidget* parent, const QString& text) {
    // Until a shower is set, the std::function is empty and calling it would throw, so the note is
    // dropped.
    if (statusShower()) statusShower()(parent, text);
}

void setStatusShower(StatusShower shower) {
    statusShower() = std::move(shower);
}

namespace {
LongWorkRunner& longWorkRunner() {
    static LongWorkRunner runner;
    return runner;
}
} // namespace

// With a runner set, the work is handed over whole, and how it runs is the runner's concern.
void runLongWork(const QString& title, const LongWork& work, int showAfterMs) {
    if (longWorkRunner()) {
        longWorkRunner()(title, work, showAfterMs);
        return;
    }
    // Without a runner the work is done when this returns. Step names go to a callback that
    // ignores them, the title and delay have no use, and an exception passes straight to the
    // caller.
    work([](const QString&) {});
}

// An empty function brings back the direct call on the caller's thread.
void setLongWorkRunner(LongWorkRunner runner) {
    longWorkRunner() = std::move(runner);
}

} // namespace vantor::ui
