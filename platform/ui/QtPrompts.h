#pragma once
// The Qt implementation of the prompts (QMessageBox, QInputDialog, QFileDialog, QColorDialog, QDialog::exec),
// the main window's status bar for status notes, and the widget side of a scripted modal run. The program's
// main and the window tests' main call useQtPrompts() once, after the QApplication is made.
#include "platform/prompts/Prompts.h"

namespace vantor::ui {

void useQtPrompts();

} // namespace vantor::ui
