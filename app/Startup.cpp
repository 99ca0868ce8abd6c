#include "app/Startup.h"

#include "admin/ChangetreasPass.h"
#include "admin/Config.h"
#include "admin/EditPassword.h"
#include "app/About.h"
#include "app/Brushes.h"
#include "app/Main.h"
#include "app/WindowOpeners.h"
#include "core/Login.h"
#include "core/Lookup.h"
#include "core/TrustFund.h"
#include "jev/Invoices.h"
#include "jev/JEV.h"
#include "jev/JEVSubs.h"
#include "jev/POs.h"
#include "jev/RespCenter.h"
#include "jev/RespCenterMessage.h"
#include "jev/SelectFromAdvance.h"
#include "masters/ChartAcct.h"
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
    admin::dlgEditPassword = new admin::TdlgEditPassword;
    admin::dlgChangeTreasPass = new admin::TdlgChangeTreasPass;
    frmLookup = new TfrmLookup;
    frmJEVSubs = new TfrmJEVSubs;
    frmSelectFromAdvance = new TfrmSelectFromAdvance;
    dlgInvoices = new TdlgInvoices;
    dlgPOs = new TdlgPOs;
    dlgRespCenter = new TdlgRespCenter;
    dlgRespCenterMessage = new TdlgRespCenterMessage;
    WireWindows();
}

void WireWindows() {
    frmMain->setOpener(QStringLiteral("TfrmChartAcct"), [] { masters::ShowChartAcct(); });
    frmMain->setOpener(QStringLiteral("TfrmJEV"), [] { ShowJEV(); });
    frmMain->setOpener(QStringLiteral("TfrmTrustFundList"), showExisting(masters::frmTrustFundList));
    frmMain->setOpener(QStringLiteral("TfrmConfig"), showOnFirstUse(admin::frmConfig));
    frmMain->setOpener(QStringLiteral("TdlgChangeTreasPass"), showModal(admin::dlgChangeTreasPass));
}

void FreeForms() {
    freeForm(frmAbout);
    freeForm(frmJEV);
    freeForm(masters::frmChartAcct);
    freeForm(admin::frmConfig);
    freeForm(dlgRespCenterMessage);
    freeForm(dlgRespCenter);
    freeForm(dlgPOs);
    freeForm(dlgInvoices);
    freeForm(frmSelectFromAdvance);
    freeForm(frmJEVSubs);
    freeForm(frmLookup);
    freeForm(admin::dlgChangeTreasPass);
    freeForm(admin::dlgEditPassword);
    freeForm(masters::frmTrustFundList);
    freeForm(dlgTrustFund);
    freeForm(dlgLogin);
    freeForm(frmBrushes);
    freeForm(frmMain);
}

} // namespace vantor
