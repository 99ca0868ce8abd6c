// The main of the small-screen tests: the headless platform with one screen of 1366×768, whatever platform
// the environment names, and scripted prompts that report an unexpected prompt as a test failure.
#include "platform/prompts/ScriptedPrompts.h"
#include "platform/ui/QtPrompts.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return 2;
    file.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768,
                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    QApplication app(argc, argv);
    vantor::ui::useQtPrompts();
    ::testing::InitGoogleTest(&argc, argv);
    vantor::ui::ScriptedPrompts::setFailureHandler(
        [](const QString& m) { ADD_FAILURE() << m.toStdString(); });
    return RUN_ALL_TESTS();
}
