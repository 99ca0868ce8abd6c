// The main of the engine test programs: a QGuiApplication for the whole run (fonts, pictures and PDF need
// one), headless, without Qt Widgets; scripted prompts report an unexpected prompt as a test failure.
#include "platform/prompts/ScriptedPrompts.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Headless, also when the build lists the tests without ctest's environment.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    vantor::ui::ScriptedPrompts::setFailureHandler(
        [](const QString& m) { ADD_FAILURE() << m.toStdString(); });
    return RUN_ALL_TESTS();
}
