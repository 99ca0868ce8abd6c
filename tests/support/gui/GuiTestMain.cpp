// The main of every test program that builds widgets: a QApplication for the whole run, headless, and
// scripted prompts that report an unexpected prompt as a test failure.
#include "platform/prompts/ScriptedPrompts.h"
#include "platform/ui/QtPrompts.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Headless, also when the build lists the tests without ctest's environment.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vantor::ui::useQtPrompts();
    ::testing::InitGoogleTest(&argc, argv);
    vantor::ui::ScriptedPrompts::setFailureHandler(
        [](const QString& m) { ADD_FAILURE() << m.toStdString(); });
    return RUN_ALL_TESTS();
}
