/*
 * Keeps the program's windows in global pointers: CreateForms fills those wanted from the start,
 * WireWindows gives frmMain a callback for each window name it can open, and FreeForms deletes
 * what exists and clears the pointers. A window that CreateForms leaves out is made when it is
 * first wanted, and later openings show the same object again. CreateForms has to run before
 * anything else here, because the wiring goes through frmMain and the painting takes its pictures
 * from frmBrushes. The lambdas written here read the globals when they run, not when they are
 * wired.
 */
#include "app/Startup.h"

#include "admin/window/ChangetreasPass.h"
#include "admin/window/Config.h"
#include "admin/window/DBBackup.h"
#include "admin/window/DBRestore.h"
#include "admin/window/EditPassword.h"
#include "admin/window/TemplatesMgmt.h"
#include "admin/window/UserAdmin.h"
#include "app/About.h"
#include "app/Brushes.h"
#include "app/Main.h"
#include "app/WindowOpeners.h"
#include "bank/window/BankReconDlg.h"
#include "bank/window/BankStatement.h"
#include "budget/window/Budget2.h"
#include "budget/window/BudgetBalancesWindow.h"
#include "budget/window/BudgetVsActualWindow.h"
#include "budget/window/SupplementalWindow.h"
#include "core/window/Login.h"
#include "core/window/Lookup.h"
#include "core/window/TrustFund.h"
#include "jev/window/BooksCheckWindow.h"
#include "jev/window/Invoices.h"
#include "jev/window/JEV.h"
#include "jev/window/JEV2.h"
#include "jev/window/JEVSubs.h"
#include "jev/window/LookupTemplates.h"
#include "jev/window/MultiChecks.h"
#include "jev/window/MultiPayee.h"
#include "jev/window/POs.h"
#include "jev/window/ResetAdviceNum.h"
#include "jev/window/ResetJEVNum.h"
#include "jev/window/RespCenter.h"
#include "jev/window/RespCenterMessage.h"
#include "jev/window/SelectFromAdvance.h"
#include "jev/window/Setup.h"
#include "jev/window/TemplateMgmt.h"
#include "jev/window/Test.h"
#include "jev/window/UpdateJEVData.h"
#include "journals/window/BanksJournal.h"
#include "journals/window/CashInBankWindow.h"
#include "journals/window/CommDevReports.h"
#include "journals/window/Disbursements.h"
#include "journals/window/Journals.h"
#include "legacy/window/AdHoc.h"
#include "legacy/window/Calculator.h"
#include "legacy/window/Reports.h"
#include "journals/window/TransWindow.h"
#include "journals/window/Transmittal.h"
#include "ledgers/window/CheckerWindow.h"
#include "ledgers/window/Forward.h"
#include "ledgers/window/PayableSched.h"
#include "ledgers/window/SL.h"
#include "ledgers/window/Subs2.h"
#include "ledgers/window/SupplierLedgerWindow.h"
#include "ledgers/window/Unliquidated.h"
#include "masters/window/Banks.h"
#include "masters/window/ChartAcct.h"
#include "masters/window/CostCenters.h"
#include "masters/window/Customers.h"
#include "masters/window/EconUnits.h"
#include "masters/window/Personnel.h"
#include "masters/window/Suppliers.h"
#include "masters/window/TrustFundList.h"
#include "platform/ui/Brushes.h"
#include "platform/ui/WindowPlacement.h"
#include "checks/window/Advice.h"
#include "checks/window/RCI.h"
#include "statements/window/CCBalances.h"
#include "statements/window/FS.h"
#include "statements/window/FS2.h"
#include "statements/window/RRR.h"
#include "statements/window/Schedules2.h"
#include "statements/window/TrialBalance.h"
#include "property/window/Assets.h"
#include "property/window/AssetsReport.h"
#include "property/window/GenDepr.h"
#include "trust/window/SORD.h"

#include <QToolBar>

namespace vantor {
namespace {

// Suppliers, customers, personnel and banks paint their tool bar and pages with the shared background.
void paintWithBrushes(masters::TMasterFileWindow* window) {
    // The braced list needs a single element type, so the tool bar is cast to the QWidget pointer
    // type the two pages already have. frmBrushes is used without a check and must exist by the
    // time this runs.
    for (QWidget* part : {static_cast<QWidget*>(window->ToolBar1), window->tsGrid, window->tsRecord})
        ui::applyBackgroundBrush(part, frmBrushes->Image1);
}

// Builds an opener that creates and paints its window on the first call and merely shows it on
// later ones. The lambda refers to the global pointer itself, not to a copy of its value, so it
// stays valid after this function returns and notices when the window has been created or freed by
// other code.
template <class W> std::function<void()> showBrushedOnFirstUse(W*& global) {
    return [&global] {
        if (!global) {
            global = new W;
            // Painting belongs to creation, so it happens once per window object and before the
            // window is first seen.
            paintWithBrushes(global);
        }
        showModeless(*global);
    };
}

// Deleting a null pointer does nothing, so windows that were never opened need no test. Clearing
// the global lets a later first-use opener or CreateForms start afresh. Code elsewhere that
// deletes one of these windows must clear its global too, or it would be deleted twice here. W has
// to be a complete type for its destructor to run, which is one reason the window headers are
// included above.
template <class W> void freeForm(W*& global) {
    delete global;
    global = nullptr;
}

} // namespace

// The windows are made without a parent, so nothing in Qt's object tree deletes them and each one
// added here needs its own line in FreeForms. The order matters where one window uses another:
// frmMain and frmBrushes come first because the wiring and the painting depend on them.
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
    // Banks exists from the start, so it is painted here instead of by showBrushedOnFirstUse as
    // suppliers, customers and personnel are. The line must stay below the creation of frmBrushes.
    paintWithBrushes(masters::frmBanks);
    admin::dlgEditPassword = new admin::TdlgEditPassword;
    admin::dlgChangeTreasPass = new admin::TdlgChangeTreasPass;
    // From here to dlgRespCenterMessage only frmMultiPayee gets an opener in WireWindows. Code
    // that uses the others finds them through their globals, so they have to be created even
    // though no main window entry names them.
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
    // Not the same window as dlgTemplateMgmt above, despite the similar name: this one lives in
    // the admin namespace and has an opener.
    admin::frmTemplatesMgmt = new admin::TfrmTemplatesMgmt;
    ledgers::frmForward = new ledgers::TfrmForward;
    frmTransmittal = new TfrmTransmittal;
    frmDisbursements = new TfrmDisbursements;
    frmRRR = new TfrmRRR;
    ledgers::frmSubs2 = new ledgers::TfrmSubs2; // the ledger window opens it
    ledgers::frmChecker = new ledgers::TfrmChecker;
    ledgers::frmPayableSched = new ledgers::TfrmPayableSched; // nothing opens it
    ledgers::frmUnliquidated = new ledgers::TfrmUnliquidated;
    dlgResetJEVNum = new TdlgResetJEVNum;
    dlgResetAdviceNum = new TdlgResetAdviceNum;
    dlgupdateJEVData = new TdlgupdateJEVData; // the accountant's advice shows it
    Form1 = new TForm1;
    frmTest = new TfrmTest;
    frmJEV2 = new TfrmJEV2; // nothing opens it
    frmSchedules2 = new TfrmSchedules2;
    // Has no opener in WireWindows, unlike frmAssetsReport on the next line.
    property::dlgGenDepr = new property::TdlgGenDepr;
    property::frmAssetsReport = new property::TfrmAssetsReport;
    trust::frmSORD = new trust::TfrmSORD;
    frmFS2 = new TfrmFS2;
    dlgBankRecon = new TdlgBankRecon; // the reconciliation's "Generate" shows it
    frmBudget2 = new TfrmBudget2;
    frmSupplemental = new TfrmSupplemental;
    frmBudgetBalances = new TfrmBudgetBalances;
    frmBudgetvsActual = new TfrmBudgetvsActual;
    frmBudgetChecker = new TfrmBudgetChecker;
    frmAdvice = new TfrmAdvice;
    // Stays last, so that windows passed to showExisting and showModal are already in their
    // globals when their openers are made.
    WireWindows();
}

// Each string is the key under which the main window keeps an opener, and the compiler does not
// compare it with the class, so a misspelt key still builds. The helper has to match how the
// window comes to exist: showExisting and showModal are given windows that CreateForms has made,
// showOnFirstUse those it leaves out. Moving a window in or out of CreateForms therefore means
// changing its line here as well.
void WireWindows() {
    // Windows that have an opening function of their own are wired through a lambda that calls it,
    // here and for TfrmJEV and TfrmBooksCheck.
    frmMain->setOpener(QStringLiteral("TfrmChartAcct"), [] { masters::ShowChartAcct(); });
    frmMain->setOpener(QStringLiteral("TfrmJEV"), [] { ShowJEV(); });
    frmMain->setOpener(QStringLiteral("TForm1"), showExisting(Form1));
    frmMain->setOpener(QStringLiteral("TfrmTest"), showExisting(frmTest));
    frmMain->setOpener(QStringLiteral("TfrmJournals"), showOnFirstUse(frmJournals));
    frmMain->setOpener(QStringLiteral("TfrmReports"), showOnFirstUse(frmReports));
    frmMain->setOpener(QStringLiteral("TfrmAdHoc"), showOnFirstUse(frmAdHoc));
    frmMain->setOpener(QStringLiteral("TfrmCalculator"), showOnFirstUse(frmCalculator));
    frmMain->setOpener(QStringLiteral("TfrmTrustFundList"), showExisting(masters::frmTrustFundList));
    frmMain->setOpener(QStringLiteral("TfrmConfig"), showOnFirstUse(admin::frmConfig));
    frmMain->setOpener(QStringLiteral("TfrmCostCenters"), showOnFirstUse(masters::frmCostCenters));
    // These three are absent from CreateForms and need the shared background, so they use the
    // local helper that creates, paints and shows.
    frmMain->setOpener(QStringLiteral("TfrmSuppliers"), showBrushedOnFirstUse(masters::frmSuppliers));
    frmMain->setOpener(QStringLiteral("TfrmCustomers"), showBrushedOnFirstUse(masters::frmCustomers));
    frmMain->setOpener(QStringLiteral("TfrmPersonnel"), showBrushedOnFirstUse(masters::frmPersonnel));
    frmMain->setOpener(QStringLiteral("TfrmEconUnits"), showExisting(masters::frmEconUnits));
    // Already created and painted in CreateForms, so showing it is enough.
    frmMain->setOpener(QStringLiteral("TfrmBanks"), showExisting(masters::frmBanks));
    // Shown modally, as are the two number-reset dialogs below; the other helper-made openers are
    // not built with showModal.
    frmMain->setOpener(QStringLiteral("TdlgChangeTreasPass"), showModal(admin::dlgChangeTreasPass));
    frmMain->setOpener(QStringLiteral("TfrmUserAdmin"), showOnFirstUse(admin::frmUserAdmin));
    frmMain->setOpener(QStringLiteral("TfrmBackup"), showOnFirstUse(admin::frmBackup));
    frmMain->setOpener(QStringLiteral("TfrmRestore"), showOnFirstUse(admin::frmRestore));
    frmMain->setOpener(QStringLiteral("TfrmTemplatesMgmt"), showExisting(admin::frmTemplatesMgmt));
    frmMain->setOpener(QStringLiteral("TdlgResetJEVNum"), showModal(dlgResetJEVNum));
    frmMain->setOpener(QStringLiteral("TdlgResetAdviceNum"), showModal(dlgResetAdviceNum));
    frmMain->setOpener(QStringLiteral("TfrmBooksCheck"), [] { ShowBooksCheck(); });
    frmMain->setOpener(QStringLiteral("TfrmForward"), showExisting(ledgers::frmForward));
    frmMain->setOpener(QStringLiteral("TfrmTransmittal"), showExisting(frmTransmittal));
    frmMain->setOpener(QStringLiteral("TfrmDisbursements"), showExisting(frmDisbursements));
    frmMain->setOpener(QStringLiteral("TfrmRRR"), showExisting(frmRRR));
    frmMain->setOpener(QStringLiteral("TfrmSL"), showOnFirstUse(ledgers::frmSL));
    frmMain->setOpener(QStringLiteral("TfrmUnliquidated"), showExisting(ledgers::frmUnliquidated));
    frmMain->setOpener(QStringLiteral("TfrmTrialBalance"), showOnFirstUse(frmTrialBalance));
    frmMain->setOpener(QStringLiteral("TfrmCCBalances"), showOnFirstUse(frmCCBalances));
    frmMain->setOpener(QStringLiteral("TfrmSchedules2"), showExisting(frmSchedules2));
    frmMain->setOpener(QStringLiteral("TfrmRCI"), showOnFirstUse(frmRCI));
    frmMain->setOpener(QStringLiteral("TfrmAdvice"), showExisting(frmAdvice));
    frmMain->setOpener(QStringLiteral("TfrmFS2"), showExisting(frmFS2));
    frmMain->setOpener(QStringLiteral("TfrmMultiPayee"), showExisting(frmMultiPayee));
    frmMain->setOpener(QStringLiteral("TfrmCashInBank"), showOnFirstUse(frmCashInBank));
    // The click handler is called first and the global tested afterwards, so the brush is applied
    // only if a window is there. It is applied again at every opening, and it uses Image2 where
    // the other painted windows here use Image1.
    frmMain->setOpener(QStringLiteral("TfrmCommDevReports"), [] {
        CommDevReports1Click();
        if (frmCommDevReports) frmCommDevReports->applyBrush(frmBrushes->Image2);
    });
    frmMain->setOpener(QStringLiteral("TfrmBanksJournal"), [] { BankAccountsJournal1Click(); });
    frmMain->setOpener(QStringLiteral("TfrmTrans"), showOnFirstUse(frmTrans));
    frmMain->setOpener(QStringLiteral("TfrmBudget2"), showExisting(frmBudget2));
    frmMain->setOpener(QStringLiteral("TfrmSupplemental"), showExisting(frmSupplemental));
    frmMain->setOpener(QStringLiteral("TfrmBudgetBalances"), showExisting(frmBudgetBalances));
    frmMain->setOpener(QStringLiteral("TfrmBudgetvsActual"), showExisting(frmBudgetvsActual));
    frmMain->setOpener(QStringLiteral("TfrmBudgetChecker"), showExisting(frmBudgetChecker));
    // Does the work of showBrushedOnFirstUse by hand, because this window has two more pages to
    // paint, tsVerify and tsOutstanding. The first call creates, paints and shows it; a second
    // call finds the global set and goes straight to showModeless.
    frmMain->setOpener(QStringLiteral("TfrmBankStatement"), [] {
        if (!frmBankStatement) {
            frmBankStatement = new TfrmBankStatement;
            for (QWidget* part :
                 {static_cast<QWidget*>(frmBankStatement->findChild<QToolBar*>()), frmBankStatement->tsGrid,
                  frmBankStatement->tsRecord, frmBankStatement->tsVerify, frmBankStatement->tsOutstanding})
                ui::applyBackgroundBrush(part, frmBrushes->Image1);
        }
        showModeless(*frmBankStatement);
    });
    frmMain->setOpener(QStringLiteral("TfrmChecker"), showExisting(ledgers::frmChecker));
    frmMain->setOpener(QStringLiteral("TfrmAssets"), showOnFirstUse(property::frmAssets));
    frmMain->setOpener(QStringLiteral("TfrmAssetsReport"), showExisting(property::frmAssetsReport));
    frmMain->setOpener(QStringLiteral("TfrmSORD"), showExisting(trust::frmSORD));
    // The same pattern as the bank statement, with the tool bar and two pages. The painting stays
    // inside the null test, so reopening the window does not repeat it.
    frmMain->setOpener(QStringLiteral("TfrmSupplierLedger"), [] {
        if (!ledgers::frmSupplierLedger) {
            ledgers::frmSupplierLedger = new ledgers::TfrmSupplierLedger;
            for (QWidget* part : {static_cast<QWidget*>(ledgers::frmSupplierLedger->findChild<QToolBar*>()),
                                  ledgers::frmSupplierLedger->tsGrid, ledgers::frmSupplierLedger->tsRecord})
                ui::applyBackgroundBrush(part, frmBrushes->Image1);
        }
        showModeless(*ledgers::frmSupplierLedger);
    });
    // Not an opener: this hands the main window the books check as a callback, so it is the main
    // window that decides when to call it.
    frmMain->setUncleanEndCheck([] { CheckBooksAfterUncleanEnd(); });
}

// The list is kept by hand and covers windows made at start-up as well as those made on demand;
// the latter may still be null, which freeForm accepts. A new window has to be added here
// whichever way it is created, or it is left undeleted at exit.
void FreeForms() {
    freeForm(property::frmAssets);
    freeForm(property::frmAssetsReport);
    freeForm(property::dlgGenDepr);
    freeForm(trust::frmSORD);
    freeForm(frmJEV2);
    freeForm(frmTest);
    freeForm(Form1);
    // Neither created nor wired in the functions above, so it is non-null only if other code has
    // made it.
    freeForm(frmAbout);
    freeForm(frmJEV);
    freeForm(frmJournals);
    freeForm(frmReports);
    freeForm(frmAdHoc);
    freeForm(frmCalculator);
    freeForm(frmTrialBalance);
    freeForm(frmCCBalances);
    freeForm(frmSchedules2);
    freeForm(frmRCI);
    freeForm(frmAdvice);
    freeForm(frmFS2);
    freeForm(frmFS); // made only when wanted (EnsureFS)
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
    freeForm(frmTransmittal);
    freeForm(frmDisbursements);
    freeForm(frmRRR);
    freeForm(ledgers::frmSL);
    freeForm(ledgers::frmSubs2);
    freeForm(ledgers::frmChecker);
    freeForm(ledgers::frmPayableSched);
    freeForm(ledgers::frmSupplierLedger);
    freeForm(frmCashInBank);
    freeForm(frmCommDevReports);
    freeForm(frmBanksJournal);
    freeForm(frmBankStatement);
    freeForm(dlgBankRecon);
    freeForm(frmBudget2);
    freeForm(frmSupplemental);
    freeForm(frmBudgetBalances);
    freeForm(frmBudgetvsActual);
    freeForm(frmBudgetChecker);
    freeForm(frmTrans);
    freeForm(ledgers::frmUnliquidated);
    // From here down the list is the order of CreateForms backwards; the windows created between
    // dlgRespCenterMessage and dlgResetJEVNum have already been freed above.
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
    // Goes after every window painted with its images, so none of them outlives the form that
    // supplied its background.
    freeForm(frmBrushes);
    // The first window created is the last one freed. The openers it holds go with it, and by then
    // the windows they would show are gone.
    freeForm(frmMain);
}

} // namespace vantor
