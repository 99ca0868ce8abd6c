#pragma once
// What the data module's connect and disconnect handlers change on the main window. The main window
// implements it and registers itself; without one (tests, the command line) the handlers skip these steps.
#include <QString>

namespace vantor {

class MainWindowLink {
public:
    virtual ~MainWindowLink() = default;
    // After a connect: the Login button reads "Logout", the status panels show the connection, user and fund,
    // the window becomes sizeable and maximised, and the caption shows the first heading line.
    virtual void showConnected(const QString& databaseName, const QString& userId,
                               const QString& fundCode) = 0;
    // After a disconnect: the status bar is repainted (its first panel shows the disconnected icon).
    virtual void showDisconnected() = 0;
};

} // namespace vantor
