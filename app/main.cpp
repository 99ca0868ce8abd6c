// Vantor: the program block. Creates the data module first, then the windows, and runs the message loop.
#include "core/DataModule.h"
#include "core/DefaultDatabase.h"
#include "core/SharedState.h"
#include "platform/db/DbError.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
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
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--init-default-database") == 0) return initDefaultDatabase(argc, argv);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantor "));

    DataModule1 = new TDataModule1;
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Vantor"));
    auto* label = new QLabel(&window);
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    try {
        DataModule1->IBDatabase1.setLogin(QStringLiteral("SYSDBA"), QString());
        CurrentUserID = QStringLiteral("SYSDBA");
        DataModule1->IBDatabase1.connect();
        label->setText(QStringLiteral("Connected to ") + DataModule1->IBDatabase1.databaseName());
    } catch (const db::DbError& e) {
        label->setText(e.message());
    }
    window.statusBar()->showMessage(DataModule1->AppVersion1.Version() + QLatin1Char(' ') +
                                    QString::number(DataModule1->AppVersion1.Build()));
    window.resize(800, 500);
    window.show();
    const int rc = QApplication::exec();
    delete DataModule1;
    return rc;
}
