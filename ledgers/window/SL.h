#pragma once
// "Ledgers": the ledger window. The Accounts page picks the fund, the economic unit, the year, the month and
// an account; the record page shows that account's general ledger ("GL") and its subsidiary list
// ("Subsidiaries"); further pages show a subsidiary ledger, the journal ledger of a month and a subsidiary
// ledger narrowed to one journal. The work is done by the plain loaders of this folder (GeneralLedger.h,
// SubsidiaryLedger.h, JournalLedger.h); the window copies their rows into the memory tables G, Subs and S
// that its grids show.
//
// One instance, frmSL, created on first use by the main window ("Account Ledgers", "GL/SL") or by a
// drill-down (DrillDownLedger below); closing hides it.
//
// Where the other ledger features attach (each from files of its own, connected by one line in the
// constructor, TfrmSL::TfrmSL in SL.cpp):
//   - beginning balances: beginningBalancePage() (tsBegBal, an empty page) and Button1 "Set Beginning
//     Balance"; showPage(tsBegBal) shows it, "Back" returns to the Accounts page;
//   - prints: ToolButton3 "Print", Button18 "Print All", Button17 "Print Schedule", the paper buttons and
//     the "Start at line" boxes; Button8 "Subsidiary Summary" with subsidiarySummaryPage() (empty; "Back"
//     returns to the record page);
//   - exports: ToolButton4 "Export" and BitBtn3 "Export SL" with its two period buttons;
//   - the level-2 ledger: setLevel2Opener();
//   - what is shown: state() (the fund, period, unit choice and LedgerEconUnit of the last load),
//     currentAccount(), currentSubsidiary(), the tables Accts, G, Subs and S, and the signals pageShown()
//     and ledgerLoaded().
// Nothing here prints, exports or edits beginning balances.
#include "ledgers/LedgerState.h"
#include "platform/data/MemTable.h"
#include "platform/db/Currency.h"
#include "platform/db/Transaction.h"

#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QToolBar;
class QToolButton;

namespace vantor {

namespace db {
class Database;
class Query;
} // namespace db
struct FundChoice;
struct GeneralLedger;
namespace data {
class TableModel;
}
namespace ui {
class MonthList;
class YearList;
} // namespace ui

namespace ledgers {

// A subsidiary of the "Subsidiaries" list (the current Subs row).
struct LedgerSubsidiary {
    QString SubAcctCode;
    QString AcctName;
    bool HasLevel2 = false; // Sub "Y"
    bool empty() const { return SubAcctCode.isEmpty(); }
};

// What the level-2 ledger window is filled with when a subsidiary's "Sub" cell is opened.
struct Level2LedgerRequest {
    QString FundCode;
    QString EconUnit;      // LedgerEconUnit ("00" outside the General Fund)
    QString NormalBalance; // the account's DC
    QDate StartDate;       // 1 January of the selected year
    QDate EndDate;         // the last day of the selected month
    QString AcctCode, AcctName, SubCode, SubName;
};

class TfrmSL : public QWidget {
    Q_OBJECT
public:
    // On DataModule1's connection.
    explicit TfrmSL(QWidget* parent = nullptr);
    explicit TfrmSL(db::Database& database, QWidget* parent = nullptr);
    ~TfrmSL() override;

    QToolBar* ToolBar1 = nullptr;
    QToolButton* ToolButton1 = nullptr; // "Close"
    QToolButton* ToolButton2 = nullptr; // "Back"
    QToolButton* ToolButton3 = nullptr; // "Print" (prints)
    QToolButton* ToolButton4 = nullptr; // "Export" (exports)

    QTabWidget* PageControl1 = nullptr; // tabs hidden; pages switched in code
    QWidget* tsGrid = nullptr;          // "Accounts"
    QWidget* tsRecord = nullptr;        // general ledger and subsidiaries
    QWidget* tsSL = nullptr;            // subsidiary ledger
    QWidget* tsGLSub = nullptr;         // journal ledger of a month
    QWidget* tsSLType = nullptr;        // subsidiary ledger of one journal
    QWidget* tsSubsSummary = nullptr;   // subsidiary summary (empty here)
    QWidget* tsBegBal = nullptr;        // beginning balances (empty here)

    // ---- Accounts page
    QPushButton* Button10 = nullptr; // "General Fund"
    QPushButton* Button11 = nullptr; // "SEF"
    QPushButton* Button12 = nullptr; // "Trust Fund"
    QPushButton* Button13 = nullptr; // "Provident Fund"
    QPushButton* Button19 = nullptr; // "SHF"
    QLabel* Label39 = nullptr;       // the fund
    QLabel* Label40 = nullptr;       // the trust code
    QRadioButton* rbProper = nullptr;
    QRadioButton* rbEnterprise = nullptr;
    QRadioButton* rbConsolidated = nullptr;
    QComboBox* cbEconUnit = nullptr; // enterprise names; the item data is the unit's code
    ui::YearList* ListBox11 = nullptr;
    ui::MonthList* ListBox12 = nullptr;
    QTableView* DBGrid1 = nullptr;   // accounts
    QLabel* Label3 = nullptr;        // digits typed into the account grid
    QLineEdit* Edit1 = nullptr;      // account search
    QPushButton* BitBtn2 = nullptr;  // "Old Acct Code"
    QPushButton* Button1 = nullptr;  // "Set Beginning Balance" (beginning balances)
    QPushButton* Button18 = nullptr; // "Print All" (prints)
    QPushButton* Button14 = nullptr; // "Reset"
    QFrame* Panel1 = nullptr;        // progress of a load
    QPlainTextEdit* Memo1 = nullptr;

    // ---- Record page
    QLabel* Label1 = nullptr; // account code and name; its context menu holds "Transfer"
    QMenu* PopupMenu3 = nullptr;
    QTabWidget* PageControl2 = nullptr; // owner-drawn tabs
    QWidget* TabSheet1 = nullptr;       // "GL"
    QWidget* TabSheet2 = nullptr;       // "Subsidiaries"
    QTableView* DBGrid4 = nullptr;      // general ledger
    QLabel* Label7 = nullptr;           // cumulative debit (hidden)
    QLabel* Label8 = nullptr;           // cumulative credit (hidden)
    QLabel* Label14 = nullptr;          // balance at the end of the month
    QFrame* Shape16 = nullptr;          // agreement marker on "GL"
    QRadioButton* rbGLShort = nullptr;  // paper of the GL print (prints)
    QRadioButton* rbGLLong = nullptr;
    QRadioButton* rbGLA4 = nullptr;
    QLineEdit* edtStartLine = nullptr;             // "Start at line" (prints)
    QPushButton* BitBtn3 = nullptr;                // "Export SL" (exports)
    QRadioButton* rbExportFromBeginning = nullptr; // its period: "From beginning"
    QRadioButton* rbExportMonth = nullptr;         // "Month"
    QTableView* DBGrid2 = nullptr;                 // subsidiaries
    QLineEdit* sSub = nullptr;                     // subsidiary search
    QPushButton* SpeedButton1 = nullptr;           // "..."
    QLabel* Label45 = nullptr;                     // total EndDebit
    QLabel* Label46 = nullptr;                     // total EndCredit
    QLabel* Label44 = nullptr;                     // subsidiaries' net balance
    QFrame* Shape15 = nullptr;                     // agreement marker on "Subsidiaries"
    QPushButton* Button8 = nullptr;                // "Subsidiary Summary" (prints)
    QPushButton* Button17 = nullptr;               // "Print Schedule" (prints)
    QCheckBox* CheckBox1 = nullptr;                // "Include with transactions" (prints)
    QLineEdit* edtPreparedBy = nullptr;            // (prints)
    QLineEdit* edtPreparedPosn = nullptr;
    QPushButton* BitBtn1 = nullptr; // "Save" of the two edits (prints)

    // ---- Subsidiary ledger page
    QLabel* Label2 = nullptr; // account
    QLabel* Label4 = nullptr; // account-subsidiary and name
    QTableView* DBGrid3 = nullptr;
    QPushButton* Button4 = nullptr;  // "Cash Receipts"
    QPushButton* Button5 = nullptr;  // "Check Disbursements"
    QPushButton* Button6 = nullptr;  // "Cash Disbursements"
    QPushButton* Button7 = nullptr;  // "General Journal"
    QLabel* Label11 = nullptr;       // cumulative debit
    QLabel* Label12 = nullptr;       // cumulative credit
    QLabel* Label19 = nullptr;       // balance
    QRadioButton* rbShort = nullptr; // paper of the SL print (prints)
    QRadioButton* rbLong = nullptr;
    QRadioButton* rbA4 = nullptr;
    QLineEdit* edtSLStartLine = nullptr; // (prints)
    QCheckBox* CheckBox2 = nullptr;      // "Tavro" layout of the SL export (exports)
    QCheckBox* CheckBox3 = nullptr;      // "Korvanel" (exports)

    // ---- Journal ledger page
    QLabel* Label5 = nullptr; // account
    QLabel* Label6 = nullptr; // title
    QTableView* DBGrid5 = nullptr;
    QLabel* Label9 = nullptr;  // month debit
    QLabel* Label10 = nullptr; // month credit
    QLabel* Label31 = nullptr; // "Beginning"
    QLabel* Label32 = nullptr;
    QLabel* Label33 = nullptr;
    QLabel* Label36 = nullptr; // "Ending"
    QLabel* Label34 = nullptr;
    QLabel* Label35 = nullptr;
    QLabel* Label41 = nullptr; // "Balance"
    QLabel* Label37 = nullptr;
    QLabel* Label38 = nullptr;

    // ---- Journal-type page
    QLabel* Label20 = nullptr;
    QLabel* Label21 = nullptr;
    QTableView* DBGrid8 = nullptr; // shows S only while the page is open
    QMenu* PopupMenu4 = nullptr;   // "Copy"
    QLabel* Label22 = nullptr;     // debit total
    QLabel* Label23 = nullptr;     // credit total

    // ---- Tables
    data::MemTable Accts; // the chart, read once per run
    data::MemTable G;     // general ledger
    data::MemTable Subs;  // subsidiaries of the account
    data::MemTable S;     // subsidiary ledger, journal ledger, journal-type view

    db::Transaction IBTransaction1; // the window's read transaction

    // ---- Attachment points
    QWidget* beginningBalancePage() const { return tsBegBal; }
    QWidget* subsidiarySummaryPage() const { return tsSubsSummary; }
    const LedgerState& state() const { return state_; }
    LedgerState& state() { return state_; }
    // The fund, period and unit the rows of `page` were loaded for: G and Subs (the record page) keep the
    // general ledger's, S (the journal, subsidiary and summary pages) its own. A later load of another view,
    // or a fund made current meanwhile, changes state() but not what a print or export of shown rows names.
    const LedgerState& stateOfShown(const QWidget* page) const;
    // Notes that S now holds rows loaded for state().
    void ledgerRowsLoaded() { shownRowsState_ = state_; }
    LedgerAccount currentAccount() const;
    LedgerSubsidiary currentSubsidiary() const;
    void setLevel2Opener(std::function<void(const Level2LedgerRequest&)> opener) {
        level2Opener_ = std::move(opener);
    }
    // Makes `page` the active page (the show handlers of the pages run).
    void showPage(QWidget* page);
    // The fund, period and unit choice as the controls show them now, into state() (no load).
    void takeChoices();

    // Handlers (the ones tests and drill-downs call).
    void FormShow();
    void FormClose();
    void ToolButton2Click(); // "Back"
    void Button10Click();    // "General Fund"
    void Button11Click();    // "SEF"
    void Button12Click();    // "Trust Fund"
    void Button13Click();    // "Provident Fund"
    void Button19Click();    // "SHF"
    void rbProperClick();
    void rbEnterpriseClick();
    void RadioButton1Click(); // "Consolidated"
    void cbEconUnitSelect();
    void DBGrid1DblClick();          // the general ledger of the account at the current Accts row
    void DBGrid1KeyPress(QChar key); // Enter loads; digits find the account by the start of its code
    void DBGrid1Backspace();
    void Edit1KeyPress();     // Enter in the search box
    void BitBtn2Click();      // "Old Acct Code"
    void LoadGeneralLedger(); // G and Subs for the current account, period, fund and unit
    void DBGrid4DblClick();   // a ledger line: its journal ledger or its voucher
    void DBGrid4KeyPress();   // Enter on a ledger line
    void DBGrid2DblClick();   // the subsidiary at the current Subs row: level 2 or its ledger
    void DBGrid2KeyPress();   // Enter: its ledger
    void DBGrid2TitleClick(int column);
    void SpeedButton1Click();    // subsidiary search
    void LoadSubsidiaryLedger(); // S for the current account and subsidiary
    void LoadJournalLedger();    // S for the current G row (shown with tsGLSub)
    void Button4Click();         // journal-type views: "Cash Receipts"
    void Button5Click();         // "Check Disbursements"
    void Button6Click();         // "Cash Disbursements"
    void Button7Click();         // "General Journal"
    void tsSLTypeShow();
    void Copy2Click(); // the journal-type view as tab-separated text
    // The voucher of the current row of S (DBGrid3, DBGrid5, DBGrid8): its number into the voucher window.
    void OpenVoucherOfS();
    void ransfer1Click(); // "Transfer"
    void Button14Click(); // "Reset"

    QString SearchDigits; // digits typed into the account grid

signals:
    void pageShown(QWidget* page);
    void ledgerLoaded(); // G and Subs hold a new general ledger

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildToolBar();
    QWidget* buildAccountsPage();
    QWidget* buildRecordPage();
    QWidget* buildSubsidiaryLedgerPage();
    QWidget* buildJournalLedgerPage();
    QWidget* buildJournalTypePage();
    void defineTables();
    void pageChanged(int index);
    void connectHandlers();
    // Roll back if active, start, run, commit; an error rolls back, is shown, and answers false.
    bool inTransaction(const std::function<void()>& work);
    void writeSetting(const QString& section, const QString& key, const QString& value);
    void showFundCaption();
    void showUnitControls();
    void useFund(const FundChoice& fund);
    void loadAccounts(db::Query& q);
    void openVoucher(const QString& jevNum);
    void showJournalType(const QString& type);
    void showGeneralLedger(const GeneralLedger& gl);
    void setAmount(QLabel* label, Currency amount, int width = 12);
    std::optional<QString> pickFromLookup(const std::function<void(db::Query&)>& prepare,
                                          const QString& searchField, const QString& returnField);

    LedgerState state_;
    LedgerState shownGeneralLedgerState_; // what G and Subs were loaded for
    LedgerState shownRowsState_;          // what S was loaded for
    std::function<void(const Level2LedgerRequest&)> level2Opener_;
    data::TableModel* acctsModel_ = nullptr;
    data::TableModel* gModel_ = nullptr;
    data::TableModel* subsModel_ = nullptr;
    data::TableModel* slModel_ = nullptr;
    data::TableModel* journalModel_ = nullptr;
    data::TableModel* typeModel_ = nullptr;
};

inline TfrmSL* frmSL = nullptr;

// The ledger window, created into frmSL on first use.
TfrmSL& EnsureSL();

// The ledger drill-down of the trial balance, the schedules and any other window: shows the ledger window
// and opens the general ledger of `acctCode` for `year` up to `month` (1 = January) under the current fund
// and the window's own unit choice; with `subCode`, then that subsidiary's ledger (or its level-2 ledger when
// `level2` and it has level-2 accounts). An account not in the list opens the ledger of the account at the
// current row, as a user's double-click would; a year not in the year list selects none and the load says
// so. Answers whether the account (and the subsidiary) was found.
bool DrillDownLedger(int year, int month, const QString& acctCode, const QString& subCode = {},
                     bool level2 = false);

} // namespace ledgers
} // namespace vantor
