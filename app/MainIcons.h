#pragma once
// The main window's pictures, drawn in code: the tool-bar images and the status bar's connection marks.
#include <QIcon>
#include <QPixmap>

namespace vantor {

enum class MainIcon {
    Exit,
    Login,
    Logout,
    Voucher,
    Journals,
    Ledgers,
    TrialBalance,
    Statements,
    Reports,
    Bank
};

// A 32-pixel tool-bar image.
QIcon mainIcon(MainIcon which);
// The main window's background when the installation has no picture of its own: a faint emblem and the name.
QPixmap backgroundEmblem();
// The 16-pixel mark of the status bar's first panel: green when connected, grey when not.
QPixmap connectionMark(bool connected);

} // namespace vantor
