/*
 * Puts Qt's dialogs behind the Prompts interface and connects them to the rest of the program.
 * useQtPrompts() hands over the shared QtPrompts object, the status bar function, the long-work
 * runner and the hooks with which ScriptedPrompts runs a real dialog. A cancelled text, file,
 * folder or color dialog comes back as an empty optional. promptOwner() picks the owner for the Qt
 * prompts and, through a hook, for the scripted ones.
 */
#include "platform/ui/QtPrompts.h"

#include "platform/prompts/ScriptedPrompts.h"
#include "platform/ui/LongWorkDialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QStatusBar>

namespace vantor::ui {
namespace {

QWidget* ownerOf(QWidget* parent) {
    return promptOwner(parent);
}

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
        // The flags cross over by number, so each Button must have the same value as the
        // QMessageBox button of that name; the casts below rely on it too.
        QMessageBox box(iconOf(kind), captionOf(kind, title), text,
                        QMessageBox::StandardButtons(static_cast<int>(buttons.toInt())), ownerOf(parent));
        // The first button offered is the default one, as in the message boxes users know (Yes of Yes/No).
        for (Button b : {Button::Yes, Button::Ok, Button::No, Button::Cancel}) {
            if (buttons.testFlag(b)) {
                box.setDefaultButton(static_cast<QMessageBox::StandardButton>(b));
                break;
            }
        }
        const auto r = static_cast<Button>(box.exec());
        // A result outside the offered set becomes Cancel if that was offered, else No, else Ok.
        // For Yes|No|Cancel that is Cancel, for Yes|No it is No.
        if (buttons.testFlag(r)) return r;
        return buttons.testFlag(Button::Cancel) ? Button::Cancel
               : buttons.testFlag(Button::No)   ? Button::No
                                                : Button::Ok;
    }

    std::optional<QString> askText(QWidget* parent, const QString& title, const QString& prompt,
                                   const QString& defaultText, bool masked) override {
        bool ok = false;
        QString text =
            QInputDialog::getText(ownerOf(parent), title, prompt,
                                  masked ? QLineEdit::Password : QLineEdit::Normal, defaultText, &ok);
        // An accepted empty text is still an answer and comes back as an empty string; nullopt
        // means cancelled.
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
        // A cancelled color dialog returns an invalid color.
        if (!c.isValid()) return std::nullopt;
        return c;
    }

    int exec(QDialog& dialog) override { return dialog.exec(); }

private:
    // Qt's file dialogs signal a cancel with an empty path.
    static std::optional<QString> nonEmpty(const QString& path) {
        if (path.isEmpty()) return std::nullopt;
        return path;
    }
};

// A function-local static, so the pointer given to setDefaultPrompts() stays valid until the
// program exits.
QtPrompts& qtPrompts() {
    static QtPrompts p;
    return p;
}

// The status bar of the main window that owns `parent`, else of the program's main window.
void showOnStatusBar(QWidget* parent, const QString& text) {
    // A parent inside a dialog has that dialog as its window(), so the cast gives null and the
    // search below takes the first main window among the top-level widgets.
    QMainWindow* main = parent ? qobject_cast<QMainWindow*>(parent->window()) : nullptr;
    if (!main)
        for (QWidget* w : QApplication::topLevelWidgets())
            if ((main = qobject_cast<QMainWindow*>(w))) break;
    // Without a timeout the text stays until another message replaces it or it is cleared. With no
    // main window it is dropped.
    if (main) main->statusBar()->showMessage(text);
}

// A scripted modal run: the dialog is shown, driven by the test, and closed with the code the test gave.
ScriptedPrompts::ModalHooks scriptedModalHooks() {
    ScriptedPrompts::ModalHooks hooks;
    hooks.describe = [](QDialog& dialog) {
        return ScriptedPrompts::Shown{PromptKind::Modal, dialog.windowTitle(), dialog.objectName(),
                                      QString::fromLatin1(dialog.metaObject()->className())};
    };
    hooks.run = [](QDialog& dialog, const std::function<int(QDialog&)>& drive) {
        // Clears the code of an earlier run, so a dialog that `drive` merely hides reports 0
        // rather than an old result.
        dialog.setResult(0);
        // Modal while it runs, as exec() would show it: prompts it raises open over it.
        const bool wasModal = dialog.testAttribute(Qt::WA_ShowModal);
        // Has to precede show(), because Qt applies modality when a window is shown.
        dialog.setAttribute(Qt::WA_ShowModal, true);
        dialog.show();
        const int code = drive(dialog);
        // If `drive` already closed the dialog, the dialog's own result stands: with accept()
        // called and 0 returned, the run still yields 1.
        if (dialog.isVisible()) dialog.done(code);
        dialog.setAttribute(Qt::WA_ShowModal, wasModal);
        return dialog.result();
    };
    hooks.owner = [](QWidget* parent) -> QObject* { return promptOwner(parent); };
    return hooks;
}

} // namespace

QWidget* promptOwner(QWidget* parent) {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return parent ? parent : QApplication::activeWindow();
}

void useQtPrompts() {
    setDefaultPrompts(&qtPrompts());
    setStatusShower(showOnStatusBar);
    setLongWorkRunner(runLongWorkWithDialog);
    ScriptedPrompts::setModalHooks(scriptedModalHooks());
}

} // namespace vantor::ui
