#pragma once
// The long-lived windows: created at start-up, each into its global, after the data module (which must
// exist), and freed at exit in the reverse order. The program and the window tests both go through here, so
// a new window is added in one place: CreateForms creates it, and when a menu item or tool button of the main
// window opens it, WireWindows gives the main window its opener (TfrmMain::setOpener, WindowOpeners.h).
namespace vantor {

// Installs the placement of every window on its screen (WindowPlacement.h), then creates frmMain, frmBrushes,
// dlgLogin, dlgTrustFund, frmTrustFundList, frmEconUnits, frmBanks, frmLookup and the voucher dialogs, in the
// order of start-up, then wires them to the main window.
void CreateForms();
// Gives the main window the windows its menu items and tool buttons open.
void WireWindows();
// Frees every window CreateForms created, and those created on first use, newest first; the globals become
// null. The data module is the caller's.
void FreeForms();

} // namespace vantor
