// Vantor: the program block. Creates the data module first, then the long-lived windows, and runs the message
// loop until the main window closes; then frees the windows and, last, the data module.
#include "app/Main.h"
#include "app/HashPasswordCommand.h"
#include "app/Startup.h"
#include "core/DataModule.h"
#include "core/DefaultDatabase.h"

#include <QApplication>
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

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantor "));
    // The program ends when the main window closes, whatever other windows are open.
    QApplication::setQuitOnLastWindowClosed(false);

    DataModule1 = new TDataModule1;
    CreateForms();
    QObject::connect(frmMain, &TfrmMain::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    frmMain->showMaximized();
    const int rc = QApplication::exec();

    FreeForms();
    delete DataModule1;
    return rc;
}
