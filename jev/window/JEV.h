#pragma once
// The journal entry voucher window: the browse page `tsGrid` (fund choice, the month's vouchers, batch-print
// range) and the record page `tsRecord` (one voucher: header, the per-journal page and the line grid). One
// long-lived instance, `frmJEV`, created on first use by ShowJEV(); closing it hides it.
//
// The voucher itself lives in `Voucher` (JEVRecord), which the record page's controls show and edit; the line
// grid edits `Tmp` through JEVLineEntry. Other windows use it this way:
//
//     ShowJEV();                                           // from the main window's "JEV" button
//     NewJEVWithLines(lines, "1,000.00", "1,000.00");      // a new voucher pre-filled with lines
//     DrillDownJEV("100-2024-03-00017", DrillDownReturn::Ledgers);   // a ledger line opens its voucher
//
// The tool bar and buttons call the voucher actions (SaveJEV, RetrieveJEV, ApproveJEV, DeleteJEV, ...), each
// with the shared state read once when the action starts (actionContext()).
#include "jev/JEVActionContext.h"
#include "jev/JEVBrowse.h"
#include "jev/JEVFunds.h"
#include "jev/JEVLineDialogs.h"
#include "jev/JEVLineEntry.h"
#include "jev/JEVPrintData.h"
#include "jev/JEVRecord.h"
#include "jev/JEVRetrieve.h"
#include "jev/JEVSearch.h"
#include "jev/JEVStartup.h"
#include "platform/data/MemTable.h"
#include "platform/ui/UnsavedChanges.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLayout;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QShortcut;
class QStackedWidget;
class QTableView;
class QTimer;
class QToolBar;
class QToolButton;

namespace vantor::data {
class TableModel;
}
namespace vantor::report {
class PageModel;
}
namespace vantor::ui {
class MonthList;
class YearList;
} // namespace vantor::ui

namespace vantor {

// The tool button a drill-down shows to go back where it came from.
enum class DrillDownReturn { None, Ledgers, Report };

// One line of a voucher another window opens pre-filled.
struct NewJEVLine {
    QString AcctCode;
    QString Acct;
    Currency Debit;
    Currency Credit;
};

class TfrmJEV : public QWidget {
    Q_OBJECT
public:
    explicit TfrmJEV(QWidget* parent = nullptr);
    ~TfrmJEV() override;

    // ---- The voucher -------------------------------------------------------------------------------------
    JEVRecord Voucher;
    data::MemTable& Tmp;    // the lines (Voucher.Tmp)
    QString& JEVStatus;     // "PENDING" while the voucher shown waits for approval
    JEVHeadings Headings;   // CONFIG JEVHEAD1 to JEVHEAD3, read when the window is shown
    QString BatchPrinting;  // "Y" while a batch print runs
    data::MemTable JEVList; // the month's vouchers: JevNum

    // The dialogs of the line grid; the window starts with stand-ins that keep each line as typed.
    void setLineDialogs(std::unique_ptr<JEVLineDialogs> dialogs);
    JEVLineDialogs& lineDialogs() { return *lineDialogs_; }
    // The pick lists (the shared lookup dialog unless replaced).
    void setLookupPicker(LookupPicker picker);

    // ---- Tool bar ----------------------------------------------------------------------------------------
    QToolBar* ToolBar1 = nullptr;
    QToolButton* ToolButton1 = nullptr; // Close
    QToolButton* ToolButton3 = nullptr; // Save
    QToolButton* ToolButton4 = nullptr; // Add
    QToolButton* ToolButton5 = nullptr; // Delete
    QToolButton* ToolButton2 = nullptr; // Back
    QToolButton* ToolButton6 = nullptr; // Cancel
    QToolButton* ToolButton7 = nullptr; // Return to Report (hidden)
    QToolButton* ToolButton8 = nullptr; // Return to Ledgers (hidden)

    QStackedWidget* PageControl1 = nullptr;
    QWidget* tsGrid = nullptr;
    QWidget* tsRecord = nullptr;
    QWidget* tsReports = nullptr;
    QPlainTextEdit* Memo3 = nullptr;

    // ---- Browse page -------------------------------------------------------------------------------------
    QPushButton* Button3 = nullptr;  // General Fund
    QPushButton* Button4 = nullptr;  // SEF
    QPushButton* Button5 = nullptr;  // Trust Fund
    QPushButton* Button15 = nullptr; // SHF
    QLabel* Label7 = nullptr;        // the current fund's caption
    QLabel* Label40 = nullptr;       // the trust code (hidden)
    QLineEdit* sJEVNum = nullptr;
    QPushButton* SpeedButton2 = nullptr; // matching numbers
    QPushButton* SpeedButton3 = nullptr; // Retrieve specific record
    ui::YearList* ListBox11 = nullptr;
    ui::MonthList* ListBox12 = nullptr;
    QPushButton* SpeedButton7 = nullptr; // the month's vouchers in the lookup
    QGroupBox* RadioGroup1 = nullptr;    // Select Type of Journal
    QButtonGroup* RadioGroup1Items = nullptr;
    QPushButton* Button1 = nullptr; // Pending Approval
    QCheckBox* CheckBox4 = nullptr; // Ascending
    QStringList lbPending;          // the fund's pending numbers, highest first, walked by "Next"
    QPushButton* Button6 = nullptr; // List
    QTableView* DBGrid3 = nullptr;  // JEVList
    QPushButton* Button8 = nullptr; // Start
    QLabel* Label42 = nullptr;
    QPushButton* Button9 = nullptr; // End
    QLabel* Label43 = nullptr;
    QPushButton* Button7 = nullptr;       // Print
    QRadioButton* RadioButton2 = nullptr; // Half
    QRadioButton* RadioButton6 = nullptr; // Full
    QCheckBox* CheckBox2 = nullptr;       // Preview
    QLabel* Label8 = nullptr;             // SAVED
    QLabel* Label11 = nullptr;            // [INSERT] = ADD
    QTimer* Timer1 = nullptr;

    // ---- Record page -------------------------------------------------------------------------------------
    QLineEdit* edtJEVNum = nullptr;
    QPushButton* SpeedButton17 = nullptr; // next-number preview
    QDateEdit* dpJEVDate = nullptr;
    QRadioButton* cbCollection = nullptr;
    QRadioButton* cbCheckDisbursement = nullptr;
    QRadioButton* cbCashDisbursement = nullptr;
    QRadioButton* cbOthers = nullptr;
    QCheckBox* cbClosing = nullptr;
    QComboBox* cbEconUnit = nullptr;
    QLabel* lblEconUnit = nullptr;
    QLabel* lblParticulars = nullptr; // "  Particulars": a click shows the text's length
    QPlainTextEdit* Memo1 = nullptr;
    QLineEdit* edtPreparedBy = nullptr;
    QLineEdit* edtApprovedBy = nullptr;
    QLineEdit* Edit14 = nullptr; // preparer's position
    QLineEdit* Edit15 = nullptr; // approver's position
    QLabel* lblUser = nullptr;
    QLabel* Label54 = nullptr;
    QLabel* lblRecordFund = nullptr; // the voucher's own fund
    QLabel* lblPending = nullptr;    // "PENDING" while the voucher waits for approval
    QLabel* lblApprover = nullptr;
    QLineEdit* edtAdvanceJEVNum = nullptr;
    QPushButton* btnAdvancePayable = nullptr; // picks the advance or payable this voucher settles
    QLabel* lblProjCode = nullptr;
    QLabel* lblProjName = nullptr;
    QMenu* PopupMenu2 = nullptr;          // of lblProjName: "Clear"
    QPushButton* SpeedButton23 = nullptr; // project picker
    QWidget* Panel2 = nullptr;            // side of a trust-fund voucher
    QRadioButton* rbDSide = nullptr;
    QRadioButton* rbCSide = nullptr;
    QLabel* lblDebit = nullptr;     // hidden
    QLabel* lblCredit = nullptr;    // hidden
    QCheckBox* CheckBox1 = nullptr; // Other Data
    QPushButton* BitBtn5 = nullptr; // Approve
    QPushButton* BitBtn6 = nullptr; // Next
    QCheckBox* CheckBox3 = nullptr; // Go to Next JEV

    // The prints, beside "Other Data" (JEVPrintButtons.cpp).
    QPushButton* btnHalf = nullptr;        // the half-page voucher
    QPushButton* btnFull = nullptr;        // the full-page voucher
    QPushButton* btnSLBreakdown = nullptr; // the subsidiary breakdown of the last full-page print

    // Account templates, under "Templates" (JEVTemplateButtons.cpp).
    QPushButton* btnTemplateSave = nullptr;     // the lines shown become a new template
    QPushButton* btnTemplateRetrieve = nullptr; // a new voucher from a template
    QPushButton* SpeedButton24 = nullptr;       // the template maintenance dialog

    QStackedWidget* PageControl2 = nullptr;
    QWidget* tsCOL = nullptr;
    QWidget* tsCKD = nullptr;
    QWidget* tsCSD = nullptr;
    QWidget* tsGen = nullptr;
    QLineEdit* Edit1 = nullptr; // Payor/Collector
    QLineEdit* Edit2 = nullptr; // OR No.
    QDateEdit* DPicker5 = nullptr;
    QLineEdit* edtRefNum = nullptr;
    QLabel* Label21 = nullptr;  // the caption "Payee": a click opens the voucher's several checks
    QLineEdit* Edit6 = nullptr; // Payee
    QLineEdit* Edit5 = nullptr; // Check No.
    QDateEdit* DPicker4 = nullptr;
    QLineEdit* Edit9 = nullptr; // Invoice No
    QDateEdit* DPicker1 = nullptr;
    QLineEdit* Edit7 = nullptr; // PO No.
    QDateEdit* DPicker2 = nullptr;
    QLineEdit* Edit8 = nullptr; // OR No.
    QDateEdit* DPicker3 = nullptr;
    QPushButton* sBtnInvoices = nullptr; // the check's invoice list
    QPushButton* SpeedButton1 = nullptr; // the check's PO list
    QLineEdit* edtRCI = nullptr;
    QLineEdit* edtDVNum = nullptr;
    QPushButton* btnUpdateJEVData = nullptr; // the check-data dialog of the saved check voucher shown
    QLineEdit* Edit3 = nullptr;              // Ref/RD No.
    QLineEdit* Edit4 = nullptr;              // Payee
    QLineEdit* Edit16 = nullptr;             // Accountable Officer
    QLineEdit* edtSDO = nullptr;
    QDateEdit* dPaid = nullptr;
    QWidget* pnlCSDKind = nullptr; // hidden
    QRadioButton* cbCSDPS = nullptr;
    QRadioButton* cbCSDMOOE = nullptr;
    QRadioButton* cbCSDCO = nullptr;
    QRadioButton* cbCSDTF = nullptr;
    QLineEdit* edtPayeeGEN = nullptr;
    QLineEdit* edtInvNumGEN = nullptr;
    QDateEdit* dpInvDateGEN = nullptr;
    QLineEdit* edtPONumGEN = nullptr;
    QDateEdit* dpPODateGEN = nullptr;
    QLineEdit* edtCheckNumGEN = nullptr;
    QPushButton* SpeedButton5 = nullptr; // the general journal's invoice list
    QPushButton* SpeedButton6 = nullptr; // the general journal's PO list

    QLineEdit* edtInvNum = nullptr; // hidden
    QDateEdit* dpInvDate = nullptr; // hidden
    QLineEdit* edtPONum = nullptr;  // hidden
    QDateEdit* dpPODate = nullptr;  // hidden

    QTableView* DBGrid2 = nullptr; // the lines
    data::TableModel* TmpModel = nullptr;
    QLabel* DBText1 = nullptr;            // total debit
    QLabel* DBText2 = nullptr;            // total credit
    QPushButton* btnRespCenter = nullptr; // Resp Center

    // ---- Searches, look-ups and the lines' clipboard (JEVSearchActions.cpp) -------------------------------
    // Browse page: a voucher found by one of its numbers, its particulars or its payee.
    QLineEdit* Edit12 = nullptr; // OR No.
    QLineEdit* Edit10 = nullptr; // Invoice No.
    QLineEdit* Edit11 = nullptr; // PO No.
    QLineEdit* Edit13 = nullptr; // Check No.
    QLineEdit* sDVNum = nullptr;
    QLineEdit* sOBRNum = nullptr;
    QLineEdit* sParticulars = nullptr;
    QLineEdit* sPayee = nullptr;
    QRadioButton* rbPayeeCheck = nullptr; // "Check"
    QRadioButton* rbPayeeCash = nullptr;  // "Cash"
    QPushButton* btnParticularsSearch = nullptr;
    QPushButton* btnPayeeSearch = nullptr;
    // Record page.
    QPushButton* SpeedButton12 = nullptr; // personnel for the payor
    QPushButton* SpeedButton13 = nullptr; // earlier payees of checks
    QPushButton* SpeedButton14 = nullptr; // personnel for the general journal's payee
    QPushButton* SpeedButton20 = nullptr; // next check number
    QMenu* PopupMenu1 = nullptr;          // of DBGrid2: "Copy", "Paste"

    // A browse-page search with the text of its box: the voucher picked is retrieved.
    void SearchClick(JEVSearch search, const QString& text);
    void PayeeSearchClick();
    void Edit1Enter();         // payors; "PERSONNEL" opens the personnel list
    void SpeedButton12Click(); // personnel for the payor
    void Edit6Enter();         // earlier payees of the fund's checks (also SpeedButton13)
    void Edit4Enter();         // payees
    void edtPayeeGENEnter();   // payees
    void SpeedButton14Click(); // personnel for the general journal's payee
    void SpeedButton20Click(); // next check number
    void SpeedButton23Click(); // trust-fund project
    void Copy1Click();         // the lines and particulars to the clipboard
    void Paste1Click();        // lines and particulars from the clipboard

    // ---- Handlers ----------------------------------------------------------------------------------------
    void FormShow();
    void FormActivate();
    void FormClose();
    void tsGridShow();
    void tsRecordShow();
    void ToolButton1Click(); // Close
    void ToolButton3Click(); // Save
    void ToolButton4Click(); // Add
    // Add: a new voucher with its defaults on the record page; false when the database could not be read.
    bool StartNewJEV();
    void ToolButton5Click();  // Delete
    void BackClick();         // Back and Cancel
    void ToolButton7Click();  // Return to Report
    void ToolButton8Click();  // Return to Ledgers
    void Button3Click();      // General Fund
    void Button4Click();      // SEF
    void Button5Click();      // Trust Fund
    void Button15Click();     // SHF
    void Button6Click();      // List
    void SpeedButton7Click(); // the month's vouchers in the lookup
    void Button8Click();      // Start
    void Button9Click();      // End
    void Button7Click();      // Print: the batch print of the range
    // The prints (JEVPrintButtons.cpp): previewed, or straight to the printer during a batch print.
    void btnHalfClick();
    void btnFullClick();
    void btnSLBreakdownClick();
    void btnTemplateSaveClick();
    void btnTemplateRetrieveClick();
    void SpeedButton24Click();
    // The voucher's several checks and payees (JEVChecks.cpp).
    void Label21Click();
    // The check number and date of the saved check voucher shown, through the check-data dialog.
    void btnUpdateJEVDataClick();
    void Timer1Timer();
    void Clear1Click();
    void JournalTypeClick();
    void CSDKindClick();
    void lblParticularsClick();
    void btnAdvancePayableClick();
    void btnRespCenterClick();
    // Shows "SAVED" on the browse page for a moment.
    void ShowSaved();
    // Before the voucher shown is replaced or left: true when it holds no unsaved change or the user agrees
    // to throw the changes away.
    bool MayDiscardVoucher();
    // The user's changes to the voucher shown since it was added, retrieved or saved.
    ui::ChangeTracker RecordChanges;

    // Voucher actions (the work is in the jev/ functions they call).
    void SpeedButton2Click();  // matching numbers
    void SpeedButton3Click();  // Retrieve specific record
    void sJEVNumEnter();       // Enter in sJEVNum: an approved voucher, else the matching numbers
    void Button1Click();       // Pending Approval
    void BitBtn5Click();       // Approve
    void BitBtn6Click();       // Next
    void SpeedButton17Click(); // next-number preview
    void edtJEVNumCtrlN();     // Ctrl+N in the number box
    void sBtnInvoicesClick();  // the check's invoice list
    void SpeedButton1Click();  // the check's PO list
    void SpeedButton5Click();  // the general journal's invoice list
    void SpeedButton6Click();  // the general journal's PO list
    // Shows "Return to Ledgers" or "Return to Report" (none: both hidden); `onReturn` runs when it is
    // clicked.
    void SetReturnButton(DrillDownReturn to, std::function<void()> onReturn = {});

    // ---- Record -----------------------------------------------------------------------------------------
    // Sets EditLockDate for the current fund and the record page's economic unit.
    void LoadEditLockDate();
    bool IsAdvanceAcctCode(const QString& acctCode) const { return vantor::IsAdvanceAcctCode(acctCode); }
    bool IsPayableAcctCode(const QString& acctCode) const { return vantor::IsPayableAcctCode(acctCode); }
    void EmptySubs() { Voucher.EmptySubs(); }
    void GetTotal() {}
    // The current line's WithSubs from the current fund's subsidiary chart.
    void UpdateWithSubs();
    // HasSubsidiaries of the current line in a fund.
    bool HasSubsidiaries(const QString& fundCode);
    // The header into the controls, and back.
    void ShowHeader();
    void ReadHeader();
    // The browse page's type choice (0 "ALL" .. 4 "GENERAL JOURNAL").
    int JournalChoice() const;
    // The line grid's entry logic over this window's voucher and database.
    JEVLineEntry LineEntry();
    JEVLineContext LineContext() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildToolBar();
    QWidget* buildBrowsePage();
    QWidget* buildRecordPage();
    QWidget* buildHeaderPanel();
    QWidget* buildJournalPages();
    QWidget* buildLineGrid();
    QLayout* buildPrintButtons();
    QWidget* buildTemplateButtons();
    JEVPrintData printData();
    void showPrint(const report::PageModel& pages, const QString& title);
    void showPage(QWidget* page);
    void pageShown(QWidget* page);
    void setFundCaption();
    void useFund(const FundChoice& fund);
    void rememberFund();
    void currentFundChanged();
    // The session ended (logout, restore): what it left on screen goes, the next one starts on the browse
    // page with no month listed.
    void startAfresh();
    // The month's vouchers into JEVList.
    void fillMonthList(const JEVMonthFilter& filter);
    // The year and month chosen with the current fund and type; none when no month is chosen.
    std::optional<JEVMonthFilter> chosenMonth() const;
    bool DBGrid2KeyDown(QKeyEvent& key);
    void DBGrid2DblClick();
    void gridFocusChanged(QWidget* old, QWidget* now);
    void finishCellEdit();
    int currentGridColumn() const;
    void moveGridTo(int column);
    void refreshTotals();
    bool recordKeyFilter(QObject* watched, QEvent* event);
    bool eventFilter(QObject* watched, QEvent* event) override;
    std::optional<JEVMonthFilter> monthFilter();
    // The shared state an action carries from its start to its end.
    JEVActionContext actionContext();
    // The same with the voucher's own fund, for the actions on the voucher shown.
    JEVActionContext recordContext();
    // The record page's fund caption and "PENDING" mark.
    void showRecordFund();
    JEVRetrieveResult retrieve(bool approvedOnly);
    void showRetrieved(const JEVLoadInfo& info);
    QWidget* buildSearchBoxes();
    void connectRecordLookups();
    void showListMarks();
    void setToolButtonVisible(QToolButton* button, bool visible);
    void returnClick(QToolButton* button);

    std::unique_ptr<JEVLineDialogs> lineDialogs_;
    LookupPicker picker_;
    QShortcut* saveKey_ = nullptr; // F12 on the record page
    QShortcut* addKey_ = nullptr;  // Insert on the browse page
    bool inGridAction_ = false;
    bool monthListed_ = false;       // JEVList holds a month's vouchers, listed again when the fund changes
    std::function<void()> onReturn_; // "Return to Ledgers" / "Return to Report"
    bool printFailed_ = false;       // a print straight to the printer failed: the batch print stops
    QStringList savedPrints_;        // the PDF files a batch wrote for want of a printer
};

inline TfrmJEV* frmJEV = nullptr;

// The main window's "JEV" button: creates frmJEV on first use and shows it.
// The voucher window, created on first use with the real line dialogs: the one place it is made.
TfrmJEV& EnsureJEV();
void ShowJEV();

// A new voucher pre-filled with lines, as another window opens one: the window is shown on its browse page,
// "Add" is clicked, the lines are appended (each with its subsidiary flag) and the hidden totals take the
// caller's texts. Nothing is written before the user saves.
void NewJEVWithLines(const QList<NewJEVLine>& lines, const QString& debitText, const QString& creditText);

// Another window opens a saved voucher: the window is shown (not modal) on its browse page, the trimmed
// number goes into sJEVNum and "Retrieve specific record" is clicked, then "Return to Ledgers" or "Return to
// Report" is shown as asked. Afterwards the voucher is on the record page and its fund is current; a number
// on file nowhere has been answered with "The JEV number you entered is not on file." and the browse page
// stays. `onReturn` runs when the return button is clicked (e.g. the ledger window shows itself again),
// before the voucher window closes.
void DrillDownJEV(const QString& jevNum, DrillDownReturn ret = DrillDownReturn::None,
                  std::function<void()> onReturn = {});

} // namespace vantor
