#pragma once
// Every window opens inside the screen's available area (the screen less its task bars), whatever size its
// controls ask for and wherever it was last: a small laptop screen (1366×768) shows every window whole, with
// its title bar reachable. A window that fits keeps its size and its place; one too large is made as large as
// the area allows; one placed partly outside is moved in; one never placed is centred.
//
//     InstallWindowPlacement();   // once, at start-up: every window from then on is placed when it shows
//
// A window whose controls cannot shrink that far (its minimum size) keeps that minimum and is placed at the
// area's top left, so that its title bar and its top controls stay on the screen.
#include <QRect>

class QWidget;

namespace vantor::ui {

// Where a window whose frame (title bar and borders included) is `frame` goes inside `available`:
// `minimum` is the smallest frame its controls allow; `placed` is false for a window never placed, which is
// centred. Pure, for the tests.
QRect FitInside(const QRect& frame, const QRect& available, const QSize& minimum, bool placed);

// Places the top-level window inside its screen's available area now (its frame as the window system draws
// it, or a usual title bar and border while the window system has not told it yet).
void PlaceOnScreen(QWidget& window);

// From now on every window and dialog is placed by PlaceOnScreen each time it is shown. Maximised and full-
// screen windows, menus, tool tips and other pop-ups are left to the window system. Installing twice is
// installing once.
void InstallWindowPlacement();

} // namespace vantor::ui
