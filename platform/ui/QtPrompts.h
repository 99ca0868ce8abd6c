#pragma once
// The Qt implementation of the prompts (QMessageBox, QInputDialog, QFileDialog, QColorDialog, QDialog::exec),
// the main window's status bar for status notes, and the widget side of a scripted modal run. The program's
// main and the window tests' main call useQtPrompts() once, after the QApplication is made.
#include "platform/prompts/Prompts.h"

class QWidget;

namespace vantor::ui {

void useQtPrompts();

// The window a prompt opens over: the innermost modal or window-modal dialog that is open (a login dialog, a
// progress dialog), so that no box opens behind it where it cannot be answered; else `parent`; else the
// active window. Every prompt, the Qt ones and the scripted ones alike, is owned this way.
QWidget* promptOwner(QWidget* parent);

} // namespace vantor::ui
