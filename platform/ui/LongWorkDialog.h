#pragma once
// The windowed side of ui::runLongWork: the work runs on a thread of its own under an application-modal
// progress dialog (objectName "LongWorkProgress") that names the current step and shows only when the work
// lasts; meanwhile the windows repaint but take no input, so a second click cannot start the work again from
// inside itself. useQtPrompts() installs it.
#include "platform/prompts/Prompts.h"

namespace vantor::ui {

void runLongWorkWithDialog(const QString& title, const LongWork& work, int showAfterMs);

} // namespace vantor::ui
