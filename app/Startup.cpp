#include "app/Startup.h"

#include "app/About.h"
#include "app/Brushes.h"
#include "app/Main.h"
#include "app/WindowOpeners.h"
#include "core/Login.h"
#include "core/Lookup.h"
#include "core/TrustFund.h"
#include "masters/TrustFundList.h"

namespace vantor {
namespace {

template <class W> void freeForm(W*& global) {
    delete global;
    global = nullptr;
}

} // namespace

void CreateForms() {
    frmMain = new TfrmMain;
    frmBrushes = new TfrmBrushes;
    dlgLogin = new TdlgLogin;
    dlgTrustFund = new TdlgTrustFund;
    masters::frmTrustFundList = new masters::TfrmTrustFundList;
    frmLookup = new TfrmLookup;
    WireWindows();
}

void WireWindows() {}

void FreeForms() {
    freeForm(frmAbout);
    freeForm(frmLookup);
    freeForm(masters::frmTrustFundList);
    freeForm(dlgTrustFund);
    freeForm(dlgLogin);
    freeForm(frmBrushes);
    freeForm(frmMain);
}

} // namespace vantor
