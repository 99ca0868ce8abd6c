// Vantor: the program block. Creates the data module first, then the long-lived windows, and runs the message
// loop until the main window closes; then frees the windows and, last, the data module.
#include "app/Main.h"
#include "app/Application.h"
#include "app/HashPasswordCommand.h"
#include "app/Startup.h"
#include "core/DataModule.h"
#include "core/DefaultDatabase.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/QtPrompts.h"

#include <cstdio>
#include <cstring>

using namespace vantor;

namespace {

// The run command's first step: needs no display.
int initDefaultDatabase(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        const QString path = InitDefaultDatabase();
        std::printf("Default database: %s\n", qPrintable(path));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Cannot create the default database: %s\n", e.what());
        return 1;
    }
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--init-default-database") == 0) return initDefaultDatabase(argc, argv);
        if (std::strcmp(argv[i], "--hash-password") == 0) return RunHashPasswordCommand();
    }

    VantorApplication app(argc, argv);
    ui::useQtPrompts();
    QApplication::setApplicationName(QStringLiteral("Vantor "));
    // The program ends when the main window closes, whatever other windows are open.
    QApplication::setQuitOnLastWindowClosed(false);

    int rc = 1;
    try {
        DataModule1 = new TDataModule1;
        CreateForms();
        QObject::connect(frmMain, &TfrmMain::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
        frmMain->showMaximized();
        rc = QApplication::exec();
        FreeForms();
        delete DataModule1;
    } catch (const std::exception& e) {
        // Only the start-up and the final clean-up run outside the event loop's safety net.
        std::fprintf(stderr, "Vantor stopped: %s\n", qPrintable(ExceptionText(e)));
        ui::prompts().error(nullptr, ExceptionText(e));
    }
    return rc;
}
