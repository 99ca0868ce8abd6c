#pragma once
// What a menu item or tool button of the main window does with its window, for TfrmMain::setOpener:
//
//     frmMain->setOpener("TfrmChartAcct", showOnFirstUse(frmChartAcct));       // created when first opened
//     frmMain->setOpener("TfrmTrustFundList", showExisting(frmTrustFundList)); // created at start-up
//     frmMain->setOpener("TdlgChangeTreasPass", showModal(dlgChangeTreasPass));
//
// The global is captured by reference, so a window created or replaced later is the one shown.
#include "platform/prompts/Prompts.h"

#include <QDialog>
#include <QWidget>
#include <functional>

namespace vantor {

// Shows a window without making it modal and brings it to the front.
inline void showModeless(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

// Creates the window into its global when it is empty, then shows it without making it modal.
template <class W> std::function<void()> showOnFirstUse(W*& global) {
    return [&global] {
        if (!global) global = new W;
        showModeless(*global);
    };
}

// Shows a window that exists from start-up without making it modal; nothing when it does not exist.
template <class W> std::function<void()> showExisting(W*& global) {
    return [&global] {
        if (global) showModeless(*global);
    };
}

// Shows a dialog that exists from start-up modally; nothing when it does not exist.
template <class D> std::function<void()> showModal(D*& global) {
    return [&global] {
        if (global) ui::prompts().exec(*global);
    };
}

} // namespace vantor
