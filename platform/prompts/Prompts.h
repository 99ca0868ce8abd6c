#pragma once
// The one place through which windows talk to the user in a modal way: message boxes, questions, input boxes,
// file and folder dialogs, the colour dialog, and running a dialog of their own modally.
//
//     vantor::ui::prompts().error(this, e.what());
//     if (!vantor::ui::prompts().confirm(this, "Are you sure you want to delete this record?")) return;
//     if (vantor::ui::prompts().exec(*dlgLogin) != QDialog::Accepted) return;
//
// The program runs with the Qt implementation (QMessageBox, QInputDialog, QFileDialog, QColorDialog,
// QDialog::exec), which platform/ui installs as the default (ui::useQtPrompts()). Tests install a
// ScriptedPrompts (ScriptedPrompts.h), which answers from a script and records everything that was shown, so
// a window test never blocks on a modal loop.
//
// This seam needs no widget library: the engines report through it, and a program without the Qt
// implementation installed (an engine test) gets a headless one that prints each message and answers as
// Escape would.
#include <QColor>
#include <QFlags>
#include <QString>
#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace vantor::ui {

// What a prompt was; the four message kinds also pick the box's icon and default caption.
enum class PromptKind {
    Information, // an information box ("Information")
    Warning,     // a warning box ("Warning")
    Error,       // an error box ("Error")
    Confirm,     // a question box ("Confirm")
    Input,       // an input box with a text line
    Password,    // an input box whose text is masked
    OpenFile,    // the open-file dialog
    SaveFile,    // the save-file dialog
    Folder,      // the choose-folder dialog
    Color,       // the colour dialog
    Modal,       // a dialog of the program shown modally
};

// "Information", "Warning", "Error", "Confirm", ...: the kind's name, also the default caption of the message
// kinds.
QString promptKindName(PromptKind kind);

// The buttons of a message box; the values are QMessageBox's standard buttons.
enum class Button : unsigned {
    NoButton = 0x00000000,
    Ok = 0x00000400,
    Yes = 0x00004000,
    No = 0x00010000,
    Cancel = 0x00400000,
};
Q_DECLARE_FLAGS(Buttons, Button)
Q_DECLARE_OPERATORS_FOR_FLAGS(Buttons)

class Prompts {
public:
    virtual ~Prompts() = default;

    // --- the primitives each implementation provides
    // ---------------------------------------------------------

    // A message box of one of the four message kinds with the given buttons; returns the button pressed.
    // Closing the box with Escape gives Cancel when offered, else No, else the only button. An empty title
    // gives the kind's default caption.
    virtual Button ask(QWidget* parent, PromptKind kind, const QString& text, Buttons buttons,
                       const QString& title = {}) = 0;
    // An input box: the typed text, or nullopt on Cancel. `masked` hides the typed characters.
    virtual std::optional<QString> askText(QWidget* parent, const QString& title, const QString& prompt,
                                           const QString& defaultText, bool masked) = 0;
    // File dialogs: the chosen path, or nullopt on Cancel. `filter` is Qt's "Name (*.a *.b);;Other (*)" form;
    // `start` is the folder to open in, or a path whose file name is proposed.
    virtual std::optional<QString> openFile(QWidget* parent, const QString& title, const QString& filter,
                                            const QString& start = {}) = 0;
    virtual std::optional<QString> saveFile(QWidget* parent, const QString& title, const QString& filter,
                                            const QString& start = {}) = 0;
    virtual std::optional<QString> chooseFolder(QWidget* parent, const QString& title,
                                                const QString& start = {}) = 0;
    // The colour dialog: the chosen colour, or nullopt on Cancel.
    virtual std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial,
                                              const QString& title = {}) = 0;
    // Shows `dialog` modally and returns its result code (QDialog::Accepted, QDialog::Rejected or what the
    // dialog passed to done()). Every modal dialog of the program is run through here, never with
    // dialog.exec().
    virtual int exec(QDialog& dialog) = 0;

    // --- the shapes windows use
    // ------------------------------------------------------------------------------

    // Boxes with an OK button only.
    void information(QWidget* parent, const QString& text, const QString& title = {});
    void warning(QWidget* parent, const QString& text, const QString& title = {});
    void error(QWidget* parent, const QString& text, const QString& title = {});
    // A question with Yes and No: true on Yes (Escape answers No).
    bool confirm(QWidget* parent, const QString& text, const QString& title = {});
    // A question with Yes, No and Cancel: the button pressed (Escape answers Cancel).
    Button confirmYesNoCancel(QWidget* parent, const QString& text, const QString& title = {});
    // An input box with an unmasked text line.
    std::optional<QString> input(QWidget* parent, const QString& title, const QString& prompt,
                                 const QString& defaultText = {});
    // An input box whose typed text shows as "*"; it starts empty.
    std::optional<QString> password(QWidget* parent, const QString& title, const QString& prompt);
};

// The prompts in force: the innermost ScriptedPrompts a test installed, else the default (the Qt
// implementation once ui::useQtPrompts() ran, else the headless one).
Prompts& prompts();

// Installs `p` (nullptr: the default) and returns what was installed before. ScriptedPrompts does this for
// itself; other code has no reason to call it.
Prompts* installPrompts(Prompts* p);

// The prompts used when nothing is installed (nullptr: the headless ones). ui::useQtPrompts() sets the Qt
// implementation.
void setDefaultPrompts(Prompts* p);

// A passing note on the status bar of the main window that owns `parent` (or the program's main window); a
// program without windows shows it nowhere. platform/ui installs the one that finds the status bar.
void showStatus(QWidget* parent, const QString& text);
using StatusShower = std::function<void(QWidget* parent, const QString& text)>;
void setStatusShower(StatusShower shower);

// Long work that must keep the windows alive: `work` runs and reports each step's name through the callback
// it is given. With windows, platform/ui runs it on a thread of its own under a progress dialog (`title`, the
// step's name after it) that shows once the work lasts longer than `showAfterMs`, while no window takes input;
// a program without windows runs it on this thread. An exception of `work` reaches the caller.
using StepReporter = std::function<void(const QString& step)>;
using LongWork = std::function<void(const StepReporter& step)>;
void runLongWork(const QString& title, const LongWork& work, int showAfterMs = 400);
using LongWorkRunner = std::function<void(const QString& title, const LongWork& work, int showAfterMs)>;
void setLongWorkRunner(LongWorkRunner runner);

} // namespace vantor::ui
