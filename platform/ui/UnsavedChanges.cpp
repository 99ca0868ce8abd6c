/*
 * Keeps one flag for whether the user edited a window, and asks before those edits are lost.
 * watch() connects the controls to markChanged(), which sets the flag unless a Quiet guard is
 * alive; MayDiscardChanges() reads it and clears it on Yes. CloseOtherWindows() leaves the asking
 * to each window's own close handling.
 */
#include "platform/ui/UnsavedChanges.h"

#include "platform/prompts/Prompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>

namespace vantor::ui {

ChangeTracker::ChangeTracker(QObject* parent) : QObject(parent) {}

void ChangeTracker::watch(QWidget* root) {
    const auto mark = [this] { markChanged(); };
    for (QLineEdit* e : root->findChildren<QLineEdit*>()) {
        // The line edit inside a combo box or a date edit is watched through its owner.
        if (qobject_cast<QComboBox*>(e->parentWidget()) || qobject_cast<QDateTimeEdit*>(e->parentWidget()))
            continue;
        connect(e, &QLineEdit::textEdited, this, mark);
    }
    // Unlike textEdited above, textChanged also fires when code sets the text, as does
    // dateTimeChanged below, so filling these controls needs a Quiet guard or a later reset().
    for (QPlainTextEdit* e : root->findChildren<QPlainTextEdit*>())
        connect(e, &QPlainTextEdit::textChanged, this, mark);
    for (QComboBox* c : root->findChildren<QComboBox*>())
        connect(c, &QComboBox::activated, this, mark);
    for (QDateTimeEdit* d : root->findChildren<QDateTimeEdit*>())
        connect(d, &QDateTimeEdit::dateTimeChanged, this, mark);
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>())
        if (b->isCheckable()) connect(b, &QAbstractButton::clicked, this, mark);
}

void ChangeTracker::markChanged() {
    // A counter, so guards can nest: with two alive, ending one leaves 1 and edits still do not
    // count.
    if (quiet_ == 0) changed_ = true;
}

QString DiscardChangesQuestion() {
    return QStringLiteral("The changes you made have not been saved. Discard them?");
}

bool CloseOtherWindows(const QWidget* keep) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == keep || !window->isVisible() || qobject_cast<QMainWindow*>(window)) continue;
        if (!window->close()) return false;
    }
    return true;
}

bool MayDiscardChanges(QWidget* parent, ChangeTracker& tracker) {
    if (!tracker.changed()) return true;
    if (!prompts().confirm(parent, DiscardChangesQuestion())) return false;
    tracker.reset();
    return true;
}

} // namespace vantor::ui
