#pragma once
// The main window: the hub of the program. Its menus and tool bar open the other windows, its Login button
// logs in and out, its status bar shows the connection, the user, the date, the fund and the version, and its
// close installs a newer build of the program stored in the database (ProgramUpdate.h).
//
// Two menus: MainMenu2 while logged out (File > "Exit", Help > "About") and MainMenu1 while logged in. The
// windows behind the menu items and tool buttons are wired by their class name with setOpener; an item whose
// window is not wired is disabled, a tool button whose window is not wired does nothing:
//
//     frmMain->setOpener("TfrmChartAcct", showOnFirstUse(frmChartAcct));   // WindowOpeners.h
#include "app/ProgramUpdate.h"
#include "core/MainWindowLink.h"
#include "platform/db/Transaction.h"

#include <QHash>
#include <QMainWindow>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QToolBar;
class QToolButton;

namespace vantor {

class ConnectionPanel;

class TfrmMain : public QMainWindow, public MainWindowLink {
    Q_OBJECT
public:
    // DataModule1 must exist: the window's own transaction lives on its connection.
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    // --- wiring the windows
    // Makes `open` what the menu items and tool buttons of that window (by its class name: "TfrmChartAcct",
    // "TfrmJEV", "TfrmTrustFundList", "TdlgChangeTreasPass", ...) do, and enables its menu items.
    void setOpener(const QString& windowName, std::function<void()> open);
    // What a login runs when it found that the last session on a local database ended uncleanly (the books
    // check).
    void setUncleanEndCheck(std::function<void()> check) { uncleanEndCheck_ = std::move(check); }
    bool hasOpener(const QString& windowName) const;
    // The window a menu item opens, by the item's objectName ("ChartofAccounts1" gives "TfrmChartAcct");
    // empty for items that open none.
    static QString windowOfItem(const QString& itemName);

    // --- controls
    QMenuBar* MainMenu1 = nullptr;                  // logged in
    QMenuBar* MainMenu2 = nullptr;                  // logged out
    QMenuBar* activeMenu() const;                   // the one showing
    QAction* item(const QString& objectName) const; // a menu item of either menu

    QToolBar* ToolBar1 = nullptr;
    QToolButton* ToolButton1 = nullptr; // "E&xit"
    QToolButton* ToolButton7 = nullptr; // "Login" / "Logout"
    QToolButton* ToolButton2 = nullptr; // "JEV"
    QToolButton* ToolButton4 = nullptr; // "Journals"
    QToolButton* ToolButton9 = nullptr; // "GL/SL"
    QToolButton* ToolButton8 = nullptr; // "Trial Balance"
    QToolButton* ToolButton3 = nullptr; // "FS"
    QToolButton* ToolButton6 = nullptr; // "Reports" (hidden)
    QToolButton* ToolButton5 = nullptr; // "Bank Recon"
    QMenu* PopupMenu1 = nullptr;        // the tool bar's "Color" and "Bitmap"
    QLabel* Image3 = nullptr;           // the background picture, centred

    // The text of a status panel: 0 "Connected to " and the database, 1 "User : ", 2 the date, 3 "FUND: ",
    // 4 version and build.
    QString StatusPanelText(int index) const;
    bool ConnectedMarkShown() const; // panel 0 shows the connected mark

    db::Transaction IBTransaction1; // the chart-of-accounts rule and the update step

    // The report-of-revenues window's fund code, kept here until that window exists: read from [SAVE]
    // FUNDCODE at the first show, written back there at close.
    QString RRRFundCode = QStringLiteral("100");
    // The picture settings ([Picture] FileName and Orientation): read at the first show, written at close.
    QString PictureFileName;
    int PictureOrientation = 0;
    // The program file the update step replaces (tests point it at a file of their own).
    ProgramFile Program;

    // --- handlers
    void FormShow();         // once, at the first show
    void FormClose();        // at close: the INI keys, the update step, the disconnect
    void ToolButton1Click(); // Exit
    void ToolButton7Click(); // Login / Logout
    void ToolButton2Click(); // JEV
    void ToolButton4Click(); // Journals
    void ToolButton9Click(); // GL/SL
    void ToolButton8Click(); // Trial Balance
    void ToolButton3Click(); // FS
    void ToolButton5Click(); // Bank Recon
    void Color1Click();
    void Bitmap1Click();
    // Shows or hides File > "Chart of Accounts" for the current user (ChartRule.h).
    void ApplyChartRule();
    // The update step of the close; nothing happens while not connected.
    void RunUpdateStep();

    // MainWindowLink
    void showConnected(const QString& databaseName, const QString& userId, const QString& fundCode) override;
    void showDisconnected() override;

public slots:
    // File
    void ChartofAccounts1Click();
    void Budget1Click();
    void ResponsibilityCenters1Click();
    void Suppliers1Click();
    void Customers1Click();
    void Personnel1Click();
    void TrustFunds1Click();
    void EnterpriseUnits1Click();
    void Banks1Click();
    void ResetJEVNumberGenerator1Click();
    void ResetAdviceNumberGenerator1Click();
    void ChangeLockPassword1Click();
    void UserAdmin1Click();
    void Configuration1Click();
    void DatabaseBackup1Click();
    void DatabaseRestore1Click();
    void Exit1Click();
    // Transactions
    void JEV1Click();
    void Supplemental1Click();
    void Setup1Click();
    void Multi1Click();
    // Ledgers
    void Supplier1Click();
    void AccountLedgers1Click();
    // Reports
    void ResponsibilityCenterBalances1Click();
    void BudgetBalances1Click();
    void CashInBank1Click();
    void CommDevReports1Click(); // bound to no menu item or tool button
    void Schedules1Click();
    void Transactions2Click();
    void Transmittal1Click();
    void AdHocQueries1Click();
    void ToolButton6Click(); // Reports (the button is hidden and disabled)
    void ReportofChecksIssued1Click();
    void SupplierLedger1Click();
    void ReportofRevenuesandReceipts1Click();
    void UnliquidatedAdvances1Click();
    void Test1Click();
    void Checker1Click();
    void Forward1Click();
    void AssetsReport1Click();
    void DisbursementsReport1Click();
    void AccountantsAdvice1Click();
    void BudgetvsActual1Click();
    void BudgetChecker1Click();
    void SORD1Click();
    // The property register: no menu item or button calls it.
    void Assets1Click();
    // Tools
    void TemplatesManagement1Click();
    void CheckBooks1Click();
    // Help (both menus)
    void About1Click();

signals:
    // The window closed: the program ends.
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();
    void setLoggedIn(bool loggedIn);
    void openWindow(const QString& windowName);
    void applyToolBarLook();
    void saveToolBarLook(const QString& background, const QString& key, const QString& value);
    QLabel* panel(int index) const { return panels_[index - 1]; } // status panels 1 to 4

    QHash<QString, std::function<void()>> openers_;
    std::function<void()> uncleanEndCheck_;
    QHash<QString, QAction*> items_;
    // Enables the working tool buttons whose window is built (has an opener) while logged in.
    void enableWorkButtons();
    // The six working tool buttons and the window each opens.
    QList<std::pair<QToolButton*, QString>> workButtons_;
    bool loggedIn_ = false;
    QAction* reportsButtonAction_ = nullptr;
    ConnectionPanel* panel0_ = nullptr;
    QList<QLabel*> panels_; // status panels 1 to 4
    bool shown_ = false;
};

inline TfrmMain* frmMain = nullptr;

} // namespace vantor
