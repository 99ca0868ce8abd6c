#pragma once
// Pictures of windows for reviewers, taken by the *Screenshot* tests only when VANTOR_SCREENSHOTS names a
// folder (scripts/screenshots.sh sets it and runs the test programs under Xvfb):
//
//     void SetUp() override {
//         VANTOR_SKIP_WITHOUT_SCREENSHOTS();
//         ...
//     }
//     test::saveScreenshot(*frmMain, QStringLiteral("main")); // <folder>/main.png
#include <QString>
#include <gtest/gtest.h>

class QWidget;

namespace vantor::test {

// The folder named by VANTOR_SCREENSHOTS; empty when no pictures are wanted.
QString screenshotFolder();

// Lets the shown widget be exposed and painted, grabs it and saves it as <folder>/<name>.png, making the
// folder when it is missing. A picture that cannot be saved fails the test.
void saveScreenshot(QWidget& widget, const QString& name);

} // namespace vantor::test

// Ends the test (or the fixture's SetUp) as skipped when VANTOR_SCREENSHOTS is not set.
#define VANTOR_SKIP_WITHOUT_SCREENSHOTS()                                                                    \
    do {                                                                                                     \
        if (::vantor::test::screenshotFolder().isEmpty()) GTEST_SKIP() << "VANTOR_SCREENSHOTS is not set";   \
    } while (false)
