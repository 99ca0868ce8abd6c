/*
 * Checks where windows and boxes are put: FitInside, a calculation on rectangles that needs no
 * window, and promptOwner, which picks the window a box opens over. The first runs through a table
 * of cases; the second shows real widgets and reads the owner that a scripted prompt recorded.
 */
#include "platform/ui/WindowPlacement.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "platform/ui/QtPrompts.h"

#include <QApplication>
#include <QDialog>
#include <QProgressDialog>
#include <QWidget>
#include <gtest/gtest.h>

using vantor::ui::FitInside;

namespace {

// Where a window goes on a laptop's screen of 1366×768 less a task bar of 40 pixels (frames include the title
// bar and borders).
TEST(WindowPlacement, WindowsFitInsideTheAvailableAreaKeepingSizeAndPlaceWhenTheyFit) {
    const QRect laptop(0, 0, 1366, 728);
    struct Case {
        const char* what;
        QRect frame;
        // The size the window cannot go below, even in a smaller area: a minimum height of 800
        // wins over the 728 available.
        QSize minimum;
        // When false, the position in frame is ignored and the window is centred.
        bool placed;
        QRect available;
        QRect expected;
    };
    // Centring gives (1366 - 800) / 2 = 283 and (728 - 600) / 2 = 64. Moving in gives 1366 - 800 =
    // 566 and 728 - 600 = 128. On the second screen x 1400 already fits, but 700 + 600 passes
    // 1040, so y becomes 1040 - 600 = 440.
    const QList<Case> cases = {
        {"fits where the user left it", {100, 50, 800, 600}, {200, 100}, true, laptop, {100, 50, 800, 600}},
        {"fits, never placed: centred", {0, 0, 800, 600}, {200, 100}, false, laptop, {283, 64, 800, 600}},
        {"left partly off: moved in, size kept",
         {1000, 500, 800, 600},
         {200, 100},
         true,
         laptop,
         {566, 128, 800, 600}},
        {"taller than the area (the voucher window)",
         {0, 0, 1108, 756},
         {600, 640},
         false,
         laptop,
         {129, 0, 1108, 728}},
        {"larger both ways, above and left of it",
         {-50, -20, 1500, 900},
         {300, 200},
         true,
         laptop,
         {0, 0, 1366, 728}},
        {"cannot shrink that far: top left, title bar on screen",
         {300, 200, 900, 900},
         {900, 800},
         true,
         laptop,
         {300, 0, 900, 800}},
        {"on a second screen to the right",
         {1400, 700, 800, 600},
         {200, 100},
         true,
         {1366, 0, 1920, 1040},
         {1400, 440, 800, 600}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitInside(c.frame, c.available, c.minimum, c.placed), c.expected) << c.what;
}

// A box raised while a window-modal progress dialog runs opens over that dialog, not over the window
// behind it, where it could not be answered.
TEST(PromptOwner, ABoxOpensOverTheModalDialogOpenThen) {
    QWidget window;
    window.show();
    EXPECT_EQ(vantor::ui::promptOwner(&window), &window) << "no modal dialog: the parent given";

    QProgressDialog progress(QStringLiteral("Printing..."), QStringLiteral("Cancel"), 0, 10, &window);
    progress.setWindowModality(Qt::WindowModal);
    progress.show();
    vantor::ui::ScriptedPrompts script;
    // The script keeps the box from really opening, but its owner is still worked out: window is
    // passed, and progress is recorded.
    vantor::ui::prompts().error(&window, QStringLiteral("No printer is installed."));
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown().front().owner.data(), static_cast<QWidget*>(&progress));
    // Once hidden, the progress dialog no longer counts as modal and the given parent is used
    // again.
    progress.hide();
    EXPECT_EQ(vantor::ui::promptOwner(&window), &window);
}

} // namespace
