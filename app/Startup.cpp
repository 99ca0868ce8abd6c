#include "app/Startup.h"

#include "admin/ChangetreasPass.h"
#include "admin/Config.h"
#include "admin/DBBackup.h"
#include "admin/DBRestore.h"
#include "admin/EditPassword.h"
#include "admin/TemplatesMgmt.h"
#include "admin/UserAdmin.h"
#include "app/About.h"
#include "app/Brushes.h"
#include "app/Main.h"
#include "app/WindowOpeners.h"
#include "core/Login.h"
#include "core/Lookup.h"
#include "core/TrustFund.h"
#include "jev/BooksCheckWindow.h"
#include "jev/Invoices.h"
#include "jev/JEV.h"
#include "jev/JEV2.h"
#include "jev/JEVSubs.h"
#include "jev/LookupTemplates.h"
#include "jev/MultiChecks.h"
#include "jev/MultiPayee.h"
#include "jev/POs.h"
#include "jev/ResetAdviceNum.h"
#include "jev/ResetJEVNum.h"
#include "jev/RespCenter.h"
#include "jev/RespCenterMessage.h"
#include "jev/SelectFromAdvance.h"
#include "jev/Setup.h"
#include "jev/TemplateMgmt.h"
#include "jev/Test.h"
#include "jev/UpdateJEVData.h"
#include "journals/Journals.h"
#include "ledgers/Forward.h"
#include "ledgers/SL.h"
#include "ledgers/Subs2.h"
#include "masters/Banks.h"
#include "masters/ChartAcct.h"
#include "masters/CostCenters.h"
#include "masters/Customers.h"
#include "masters/EconUnits.h"
#include "masters/Personnel.h"
#include "masters/Suppliers.h"
#include "masters/TrustFundList.h"
#include "platform/ui/Brushes.h"
#include "platform/ui/WindowPlacement.h"

#include <QToolBar>

namespace vantor {
namespace {

// Suppliers, customers, personnel and banks paint their tool bar and pages with the shared background.
void paintWithBrushes(masters::TMasterFileWindow* window) {
    for (QWidget* part : {static_cast<QWidget*>(window->ToolBar1), window->tsGrid, window->tsRecord})
        ui::applyBackgroundBrush(part, frmBrushes->Image1);
}

template <class W> std::function<void()> showBrushedOnFirstUse(W*& global) {
    return [&global] {
        if (!global) {
            global = new W;
            paintWithBrushes(global);
        }
        showModeless(*global);
    };
}

template <class W> void freeForm(W*& global) {
    delete global;
    global = nullptr;
}

} // namespace

void CreateForms() {
    // Every window, from the first, opens whole on the screen it shows on.
    ui::InstallWindowPlacement();
    frmMain = new TfrmMain;
    frmBrushes = new TfrmBrushes;
    dlgLogin = new TdlgLogin;
    dlgTrustFund = new TdlgTrustFund;
    masters::frmTrustFundList = new masters::TfrmTrustFundList;
    masters::frmEconUnits = new masters::TfrmEconUnits;
    masters::frmBanks = new masters::TfrmBanks;
    paintWithBrushes(masters::frmBanks);
    admin::dlgEditPassword = new admin::TdlgEditPassword;
    admin::dlgChangeTreasPass = new admin::TdlgChangeTreasPass;
    frmLookup = new TfrmLookup;
    frmLookupTemplates = new TfrmLookupTemplates;
    dlgTemplateMgmt = new TdlgTemplateMgmt;
    frmMulti = new TfrmMulti;
    frmMultiPayee = new TfrmMultiPayee;
    frmJEVSubs = new TfrmJEVSubs;
    frmSelectFromAdvance = new TfrmSelectFromAdvance;
    dlgInvoices = new TdlgInvoices;
    dlgPOs = new TdlgPOs;
    dlgRespCenter = new TdlgRespCenter;
    dlgRespCenterMessage = new TdlgRespCenterMessage;
    admin::frmTemplatesMgmt = new admin::TfrmTemplatesMgmt;
    ledgers::frmForward = new ledgers::TfrmForward;
    ledgers::frmSubs2 = new ledgers::TfrmSubs2; // the ledger window opens it
    dlgResetJEVNum = new TdlgResetJEVNum;
    dlgResetAdviceNum = new TdlgResetAdviceNum;
    dlgupdateJEVData = new TdlgupdateJEVData; // the accountant's advice shows it
    Form1 = new TForm1;
    frmTest = new TfrmTest;
    frmJEV2 = new TfrmJEV2; // nothing opens it
    WireWindows();
}

void WireWindows() {
    frmMain->setOpener(QStringLiteral("TfrmChartAcct"), [] { masters::ShowChartAcct(); });
    frmMain->setOpener(QStringLiteral("TfrmJEV"), [] { ShowJEV(); });
    frmMain->setOpener(QStringLiteral("TForm1"), showExisting(Form1));
    frmMain->setOpener(QStringLiteral("TfrmTest"), showExisting(frmTest));
    frmMain->setOpener(QStringLiteral("TfrmJournals"), showOnFirstUse(frmJournals));
    frmMain->setOpener(QStringLiteral("TfrmTrustFundList"), showExisting(masters::frmTrustFundList));
    frmMain->setOpener(QStringLiteral("TfrmConfig"), showOnFirstUse(admin::frmConfig));
    frmMain->setOpener(QStringLiteral("TfrmCostCenters"), showOnFirstUse(masters::frmCostCenters));
    frmMain->setOpener(QStringLiteral("TfrmSuppliers"), showBrushedOnFirstUse(masters::frmSuppliers));
    frmMain->setOpener(QStringLiteral("TfrmCustomers"), showBrushedOnFirstUse(masters::frmCustomers));
    frmMain->setOpener(QStringLiteral("TfrmPersonnel"), showBrushedOnFirstUse(masters::frmPersonnel));
    frmMain->setOpener(QStringLiteral("TfrmEconUnits"), showExisting(masters::frmEconUnits));
    frmMain->setOpener(QStringLiteral("TfrmBanks"), showExisting(masters::frmBanks));
    frmMain->setOpener(QStringLiteral("TdlgChangeTreasPass"), showModal(admin::dlgChangeTreasPass));
    frmMain->setOpener(QStringLiteral("TfrmUserAdmin"), showOnFirstUse(admin::frmUserAdmin));
    frmMain->setOpener(QStringLiteral("TfrmBackup"), showOnFirstUse(admin::frmBackup));
    frmMain->setOpener(QStringLiteral("TfrmRestore"), showOnFirstUse(admin::frmRestore));
    frmMain->setOpener(QStringLiteral("TfrmTemplatesMgmt"), showExisting(admin::frmTemplatesMgmt));
    frmMain->setOpener(QStringLiteral("TdlgResetJEVNum"), showModal(dlgResetJEVNum));
    frmMain->setOpener(QStringLiteral("TdlgResetAdviceNum"), showModal(dlgResetAdviceNum));
    frmMain->setOpener(QStringLiteral("TfrmBooksCheck"), [] { ShowBooksCheck(); });
    frmMain->setOpener(QStringLiteral("TfrmForward"), showExisting(ledgers::frmForward));
    frmMain->setOpener(QStringLiteral("TfrmSL"), showOnFirstUse(ledgers::frmSL));
    frmMain->setOpener(QStringLiteral("TfrmMultiPayee"), showExisting(frmMultiPayee));
    frmMain->setUncleanEndCheck([] { CheckBooksAfterUncleanEnd(); });
}

void FreeForms() {
    freeForm(frmJEV2);
    freeForm(frmTest);
    freeForm(Form1);
    freeForm(frmAbout);
    freeForm(frmJEV);
    freeForm(frmJournals);
    freeForm(frmBooksCheck);
    freeForm(masters::frmChartAcct);
    freeForm(admin::frmConfig);
    freeForm(masters::frmPersonnel);
    freeForm(masters::frmCustomers);
    freeForm(masters::frmSuppliers);
    freeForm(masters::frmCostCenters);
    freeForm(admin::frmUserAdmin);
    freeForm(admin::frmBackup);
    freeForm(admin::frmRestore);
    freeForm(admin::frmTemplatesMgmt);
    freeForm(ledgers::frmForward);
    freeForm(ledgers::frmSL);
    freeForm(ledgers::frmSubs2);
    freeForm(dlgupdateJEVData);
    freeForm(dlgResetAdviceNum);
    freeForm(dlgResetJEVNum);
    freeForm(dlgRespCenterMessage);
    freeForm(dlgRespCenter);
    freeForm(dlgPOs);
    freeForm(dlgInvoices);
    freeForm(frmSelectFromAdvance);
    freeForm(frmJEVSubs);
    freeForm(frmMultiPayee);
    freeForm(frmMulti);
    freeForm(dlgTemplateMgmt);
    freeForm(frmLookupTemplates);
    freeForm(frmLookup);
    freeForm(admin::dlgChangeTreasPass);
    freeForm(admin::dlgEditPassword);
    freeForm(masters::frmBanks);
    freeForm(masters::frmEconUnits);
    freeForm(masters::frmTrustFundList);
    freeForm(dlgTrustFund);
    freeForm(dlgLogin);
    freeForm(frmBrushes);
    freeForm(frmMain);
}

} // namespace vantor
