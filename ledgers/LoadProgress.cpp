/*
 * Keeps the progress lines and hands the viewer the whole list after each change, so it can simply
 * redraw.
 */
#include "ledgers/LoadProgress.h"

namespace vantor {

void LoadProgress::step(const QString& line) {
    lines_.append(line);
    show();
}

void LoadProgress::append(const QString& text) {
    // Gives last() a line to extend when no step has begun.
    if (lines_.isEmpty()) lines_.append(QString());
    lines_.last() += text;
    show();
}

void LoadProgress::replace(const QString& line) {
    if (lines_.isEmpty())
        lines_.append(line);
    else
        lines_.last() = line;
    show();
}

void LoadProgress::show() {
    if (viewer_) viewer_(lines_);
}

} // namespace vantor
