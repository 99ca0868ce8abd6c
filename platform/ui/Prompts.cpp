/*
 * Asks the user through Qt's modal dialogs and turns the answer into a plain value, with an empty
 * optional when the user backs out of a text, file, folder or color choice. Helpers such as
 * confirm() and input() just choose the kind, buttons and masking, then go through the virtual
 * ask() or askText(). Callers reach the dialogs through prompts(), which gives the object set by
 * installPrompts() or, with none set, the one built on Qt. The dialogs built here open over the
 * widget that promptOwner() picks.
 */
#include "platform/ui/Prompts.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>

namespace vantor::ui {
namespace {

QWidget* ownerOf(QWidget* parent) {
    return promptOwner(parent);
}

// An empty title falls back to the name of the kind, so a warning without a title is captioned
// "Warning".
QString captionOf(PromptKind kind, const QString& title) {
    return title.isEmpty() ? promptKindName(kind) : title;
}

QMessageBox::Icon iconOf(PromptKind kind) {
    switch (kind) {
    case PromptKind::Information:
        return QMessageBox::Information;
    case PromptKind::Warning:
        return QMessageBox::Warning;
    case PromptKind::Error:
        return QMessageBox::Critical;
    case PromptKind::Confirm:
        return QMessageBox::Question;
    default:
        return QMessageBox::NoIcon;
    }
}

// The real dialogs of Qt.
class QtPrompts final : public Prompts {
public:
    Button ask(QWidget* parent, PromptKind kind, const QString& text, Buttons buttons,
               const QString& title) override {
        QMessageBox box(iconOf(kind), captionOf(kind, title), text, buttons, ownerOf(parent));
        // The first button offered is the default one, as in the message boxes users know (Yes of Yes/No).
        for (Button b : {QMessageBox::Yes, QMessageBox::Ok, QMessageBox::No, QMessageBox::Cancel}) {
            if (buttons.testFlag(b)) {
                box.setDefaultButton(b);
                break;
            }
        }
        const int r = box.exec();
        // exec() may return a value that is not among the offered buttons, so such a result is
        // mapped to the most cautious one: Cancel if offered, else No, else Ok. With Yes|No it
        // becomes No, with Ok alone it becomes Ok.
        if (buttons.testFlag(static_cast<Button>(r))) return static_cast<Button>(r);
        return buttons.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel
               : buttons.testFlag(QMessageBox::No)   ? QMessageBox::No
                                                     : QMessageBox::Ok;
    }

    std::optional<QString> askText(QWidget* parent, const QString& title, const QString& prompt,
                                   const QString& defaultText, bool masked) override {
        bool ok = false;
        QString text =
            QInputDialog::getText(ownerOf(parent), title, prompt,
                                  masked ? QLineEdit::Password : QLineEdit::Normal, defaultText, &ok);
        // The flag tells a cancelled dialog from an accepted empty text: the first gives nullopt,
        // the second an empty string.
        if (!ok) return std::nullopt;
        return text;
    }

    std::optional<QString> openFile(QWidget* parent, const QString& title, const QString& filter,
                                    const QString& start) override {
        return nonEmpty(QFileDialog::getOpenFileName(ownerOf(parent), title, start, filter));
    }

    std::optional<QString> saveFile(QWidget* parent, const QString& title, const QString& filter,
                                    const QString& start) override {
        return nonEmpty(QFileDialog::getSaveFileName(ownerOf(parent), title, start, filter));
    }

    std::optional<QString> chooseFolder(QWidget* parent, const QString& title,
                                        const QString& start) override {
        return nonEmpty(QFileDialog::getExistingDirectory(ownerOf(parent), title, start));
    }

    std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial, const QString& title) override {
        const QColor c = QColorDialog::getColor(initial, ownerOf(parent), title);
        // QColorDialog reports a cancel as an invalid color.
        if (!c.isValid()) return std::nullopt;
        return c;
    }

    int exec(QDialog& dialog) override { return dialog.exec(); }

private:
    // The QFileDialog functions return an empty string on cancel; callers get nullopt instead and
    // need not test for an empty path.
    static std::optional<QString> nonEmpty(const QString& path) {
        if (path.isEmpty()) return std::nullopt;
        return path;
    }
};

QtPrompts& qtPrompts() {
    static QtPrompts p;
    return p;
}

// Returns the pointer by reference, so that installPrompts() can assign through it. Null means
// that nothing is installed.
Prompts*& current() {
    static Prompts* p = nullptr;
    return p;
}

} // namespace

// An open modal widget wins even over an explicit parent, because it can block input to the
// windows behind it. The result is null when there is no modal widget, no parent and no active
// window.
QWidget* promptOwner(QWidget* parent) {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return parent ? parent : QApplication::activeWindow();
}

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
    // Reached by a value outside the cases above; the name is then empty.
    return {};
}

void Prompts::information(QWidget* parent, const QString& text, const QString& title) {
    ask(parent, PromptKind::Information, text, QMessageBox::Ok, title);
}

void Prompts::warning(QWidget* parent, const QString& text, const QString& title) {
    ask(parent, PromptKind::Warning, text, QMessageBox::Ok, title);
}

void Prompts::error(QWidget* parent, const QString& text, const QString& title) {
    ask(parent, PromptKind::Error, text, QMessageBox::Ok, title);
}

// True for Yes alone, so No and a box dismissed without a choice both come back as false.
bool Prompts::confirm(QWidget* parent, const QString& text, const QString& title) {
    return ask(parent, PromptKind::Confirm, text, QMessageBox::Yes | QMessageBox::No, title) ==
           QMessageBox::Yes;
}

Button Prompts::confirmYesNoCancel(QWidget* parent, const QString& text, const QString& title) {
    return ask(parent, PromptKind::Confirm, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
               title);
}

std::optional<QString> Prompts::input(QWidget* parent, const QString& title, const QString& prompt,
                                      const QString& defaultText) {
    return askText(parent, title, prompt, defaultText, false);
}

std::optional<QString> Prompts::password(QWidget* parent, const QString& title, const QString& prompt) {
    return askText(parent, title, prompt, {}, true);
}

Prompts& prompts() {
    Prompts* p = current();
    return p ? *p : qtPrompts();
}

// Takes no ownership: `p` must live until it is replaced. The former pointer comes back, possibly
// null, and passing it in again restores the earlier state; null brings back the Qt dialogs.
Prompts* installPrompts(Prompts* p) {
    Prompts* before = current();
    current() = p;
    return before;
}

} // namespace vantor::ui
