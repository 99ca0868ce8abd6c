#pragma once
// "Reports": the report window of the older chart. The main page picks the month and the fund; its buttons
// open the journal pages (cash receipts, check disbursement, cash disbursement, general journal), whose grids
// list the month's vouchers in the columns of their templates (legacy/JournalGrids.h); each journal's "Recap"
// shows its recapitulation (legacy/LegacyRecap.h), which prints; the journal lines page lists and prints a
// date range's lines of one journal type.
//
// One instance, frmReports, created on first use by the main window's "Reports" tool button, which is kept
// hidden and disabled; closing hides it.
#include "journals/JournalSelection.h"
#include "journals/Recap.h"
#include "legacy/JournalGrids.h"
#include "legacy/LegacyCodeLists.h"
#include "legacy/LegacyPosting.h"
#include "legacy/LegacyRecap.h"
#include "legacy/LegacyTrialBalance.h"
#include "legacy/StatementWorkbooks.h"
#include "platform/data/MemTable.h"
#include "platform/db/Transaction.h"
#include "platform/report/PageModel.h"

#include <QStringList>
#include <QWidget>
#include <functional>

class QBoxLayout;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableView;
class QToolBar;
class QToolButton;

namespace vantor {

namespace db {
class Database;
}
namespace ui {
class MonthList;
class YearList;
} // namespace ui

class TfrmReports : public QWidget {
    Q_OBJECT
public:
    // On DataModule1's connection.
    explicit TfrmReports(QWidget* parent = nullptr);
    explicit TfrmReports(db::Database& database, QWidget* parent = nullptr);
    ~TfrmReports() override;

    QToolBar* ToolBar1 = nullptr;
    QToolButton* ToolButton1 = nullptr; // "Close"
    QToolButton* ToolButton2 = nullptr; // "Back"
    QToolButton* ToolButton3 = nullptr; // "Print"
    QToolButton* ToolButton4 = nullptr; // "Export", hidden
    QLabel* StatusPanel0 = nullptr;     // the fund heading
    QLabel* StatusPanel1 = nullptr;     // progress texts

    QStackedWidget* PageControl1 = nullptr;
    QWidget* tsGrid = nullptr;
    QWidget* tsRecap = nullptr;
    QWidget* tsJournals = nullptr;
    QWidget* tsCashReceipts = nullptr;
    QWidget* tsCheckDis = nullptr;
    QWidget* tsCashDis = nullptr;
    QWidget* tsGeneral = nullptr;
    QWidget* tsTrialBalance = nullptr;
    QWidget* tsTB20 = nullptr;

    // Main page.
    ui::YearList* ListBox11 = nullptr; // 2001 to the year after this one
    ui::MonthList* ListBox12 = nullptr;
    QPushButton* Button11 = nullptr; // "General Fund"
    QPushButton* Button33 = nullptr; // "SEF"
    QPushButton* Button34 = nullptr; // "Trust Fund"
    QLabel* Label28 = nullptr;       // the fund heading
    QLabel* Label44 = nullptr;       // the trust fund's code, shown by "Trust Fund"
    QPushButton* BitBtn10 = nullptr; // "Cash Receipts Journal"
    QPushButton* BitBtn11 = nullptr; // "Check Disbursement Journal"
    QPushButton* BitBtn12 = nullptr; // "Cash Disbursement Journal"
    QPushButton* BitBtn14 = nullptr; // "General Journal"
    QPushButton* BitBtn2 = nullptr;  // "Journals", hidden
    QPushButton* BitBtn3 = nullptr;  // "Recapitulation", hidden
    QPushButton* BitBtn5 = nullptr;  // "Trial Balance"
    QPushButton* BitBtn1 = nullptr;  // "Trial Balance (20%)"
    // The month operations (legacy/LegacyPosting.h); each asks first and refuses a locked month.
    QPushButton* BitBtn15 = nullptr; // "Post"
    QPushButton* Button23 = nullptr; // "Post to Ledgers", disabled; asks for the lock password too
    QPushButton* Button27 = nullptr; // "Post", hidden; asks for the lock password too
    QPushButton* Button29 = nullptr; // "Forward Balances"
    QPushButton* BitBtn17 = nullptr; // "Perform Post Closing", hidden: the summary into frmDisplay
    QPlainTextEdit* Memo1 = nullptr; // hidden: the width the general journal wraps particulars to

    QPushButton* SpeedButton21 = nullptr; // "Template" of the financial statements
    QPushButton* SpeedButton3 = nullptr;  // hidden template buttons of the statements
    QPushButton* SpeedButton6 = nullptr;
    QPushButton* SpeedButton7 = nullptr;
    QPushButton* SpeedButton19 = nullptr;
    QPushButton* SpeedButton20 = nullptr;

    // Cash receipts page.
    QTableView* DBGrid2 = nullptr;
    QPushButton* Button5 = nullptr;       // "Retrieve": the workbook, filling the grid on its way
    QCheckBox* CheckBox4 = nullptr;       // "No Excel": the grid only
    QPushButton* Button6 = nullptr;       // "Edit Template"
    QLineEdit* edtcollastline = nullptr;  // "Last row"
    QPushButton* SpeedButton23 = nullptr; // saves it
    QPushButton* Button1 = nullptr;       // the grid loader, hidden
    QPushButton* Button26 = nullptr;      // "Recap"
    QRadioButton* rbCOLOrderDate = nullptr;
    QRadioButton* rbCOLOrderNum = nullptr;
    // Check disbursement page.
    QTableView* DBGrid4 = nullptr;
    QPushButton* Button9 = nullptr;  // "Retrieve": the workbook, filling the grid on its way
    QCheckBox* CheckBox1 = nullptr;  // "No Excel"
    QPushButton* Button13 = nullptr; // "Edit Template"
    QLineEdit* edtckdlastline = nullptr;
    QPushButton* SpeedButton24 = nullptr;
    QPushButton* Button3 = nullptr;  // the grid loader, hidden
    QPushButton* Button25 = nullptr; // "Recap"
    QRadioButton* rbCKDOrderDate = nullptr;
    QRadioButton* rbCKDOrderNum = nullptr;
    QCheckBox* cbBank = nullptr; // "Per Bank"
    QLineEdit* edtBankSubCode = nullptr;
    QCheckBox* CheckBox7 = nullptr; // "Select RCI"
    QLineEdit* sRCI = nullptr;
    // Cash disbursement page.
    QTableView* DBGrid3 = nullptr;
    QPushButton* Button8 = nullptr;  // "Retrieve": the workbook, filling the grid on its way
    QCheckBox* CheckBox3 = nullptr;  // "No Excel"
    QPushButton* Button12 = nullptr; // "Edit Template"
    QLineEdit* edtCSDLastline = nullptr;
    QPushButton* SpeedButton22 = nullptr;
    QPushButton* Button2 = nullptr;  // the grid loader for every kind, hidden
    QPushButton* Button24 = nullptr; // "Recap"
    QRadioButton* rbCSDOrderDate = nullptr;
    QRadioButton* rbCSDOrderNum = nullptr;
    QCheckBox* CheckBox5 = nullptr; // "JEV range"
    QLineEdit* Edit1 = nullptr;     // FROM
    QLineEdit* Edit2 = nullptr;     // TO
    QCheckBox* CheckBox8 = nullptr; // "Select SDO"
    QLineEdit* sSDO = nullptr;
    QPushButton* Button19 = nullptr;      // "Wages", shown with SHOWKIND "Y"
    QPushButton* Button20 = nullptr;      // "Salaries"
    QPushButton* Button21 = nullptr;      // "Petty Cash"
    QPushButton* Button22 = nullptr;      // "Liquidation"
    QPushButton* SpeedButton11 = nullptr; // their templates
    QPushButton* SpeedButton12 = nullptr;
    QPushButton* SpeedButton13 = nullptr;
    QPushButton* SpeedButton14 = nullptr;
    // General journal page.
    QTableView* DBGrid5 = nullptr;
    QPushButton* Button7 = nullptr;  // "Retrieve": the workbook, filling the grid on its way
    QCheckBox* CheckBox2 = nullptr;  // "No Excel"
    QPushButton* Button14 = nullptr; // "Edit Template"
    QLineEdit* edtGJlastline = nullptr;
    QPushButton* SpeedButton25 = nullptr;
    QPushButton* Button4 = nullptr;  // the grid loader, hidden
    QPushButton* Button28 = nullptr; // "Recap"
    // Recapitulation page.
    QLabel* Label35 = nullptr;      // the title
    QTableView* DBGrid1 = nullptr;  // RecapDisp
    QTableView* DBGrid10 = nullptr; // SubsRecapDisp
    QLabel* Label33 = nullptr;      // total debit
    QLabel* Label34 = nullptr;      // total credit
    // Journal lines page.
    QDateEdit* dpJFrom = nullptr;
    QDateEdit* dpJTo = nullptr;
    QRadioButton* RadioButton3 = nullptr; // "Collection"
    QRadioButton* RadioButton4 = nullptr; // "Check Disbursement"
    QRadioButton* RadioButton5 = nullptr; // "Cash Disbursement"
    QRadioButton* RadioButton6 = nullptr; // "Others"
    QPushButton* BitBtn13 = nullptr;      // "Retrieve"
    QTableView* DBGrid8 = nullptr;
    // Trial balance pages: their grids.
    QTableView* DBGrid7 = nullptr;
    QPushButton* Button15 = nullptr; // "Edit Template" of the trial balance
    QTableView* DBGrid12 = nullptr;

    // The grid tables.
    data::MemTable CashReceipts;
    data::MemTable CheckDis;
    data::MemTable CashDis;
    data::MemTable General;
    data::MemTable Journal;
    journals::RecapTables Recap;

    // The column codes of each columnar journal's template (none until a template is read: every line then
    // goes to the sundry columns).
    legacy::LegacyCodeLists COLCodes;
    legacy::LegacyCodeLists CKDCodes;
    legacy::LegacyCodeLists CSDCodes;
    // CONFIG BANKACCTCODE as the check disbursement page read it ("110" when missing).
    QString BankAccountCode;
    // The journal page whose "Recap" opened the recapitulation; none before the first.
    QWidget* RecapReturnPage = nullptr;
    // CONFIG HEADING1 to HEADING5, trimmed.
    QStringList ReportHeadings = QStringList(5);
    // How the general journal breaks particulars into lines (Memo1's width and font by default).
    legacy::WrapParticulars WrapGeneralParticulars;

    db::Transaction IBTransaction1;

    // The period and fund of the main page; Year or Month 0 when not chosen.
    journals::JournalSelection Selection() const;
    // The page filters as they stand.
    legacy::CheckDisbursementOptions CKDOptions() const;
    legacy::CashDisbursementOptions CSDOptions(QChar kind) const;
    legacy::LegacyRecapFilters RecapFilters() const;
    // The prints' pages.
    report::PageModel JournalPrintPages();
    report::PageModel RecapPrintPages();

    // Handlers.
    void FormShow();
    void FormActivate();
    void FormClose();
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton3Click();
    void Button11Click();
    void Button33Click();
    void Button34Click();
    void BitBtn10Click();
    void BitBtn11Click();
    void BitBtn12Click();
    void BitBtn14Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn5Click();
    void BitBtn1Click();
    void BitBtn15Click();
    void Button23Click();
    void Button27Click();
    void Button29Click();
    void BitBtn17Click();
    // Development-fund page: computed each time it is shown.
    data::MemTable TB20;
    void tsTB20Show();
    // Trial balance page: the month's stored rows (legacy/LegacyTrialBalance.h) into TrialBalance.
    QLabel* Label24 = nullptr;    // "TRIAL BALANCE"
    QLabel* Label25 = nullptr;    // "March, 2005"
    QLabel* Label27 = nullptr;    // the end debit total, "Debit" before the first computation
    QLabel* Label26 = nullptr;    // the end credit total, "Credit" before the first computation
    QCheckBox* CheckBox6 = nullptr; // "Auto", remembered in the INI file (Save/TBAuto)
    data::MemTable TrialBalance;
    // The last computed trial balance, which the workbook takes; "Print" waits for the first one.
    legacy::LegacyTrialBalance LastTrialBalance;
    bool TrialBalanceComputed = false;
    bool LoadTrialBalanceFromSummary();
    void ExportTrialBalance();
    // Hidden: the keyword workbooks of the month's stored ends, old codes and new-chart codes.
    QPushButton* Button31 = nullptr; // "Print"
    QPushButton* Button32 = nullptr; // "Print New"
    void KeywordTrialBalanceClick(bool newCodes);
    // The financial statements of the main page, each a filled copy of its template under "reports".
    QPushButton* BitBtn16 = nullptr;      // "Generate": income statement, balance sheet, schedule, cash flows
    QPushButton* BitBtn6 = nullptr;       // "Balance Sheet", hidden
    QPushButton* BitBtn7 = nullptr;       // "Income &and Expenses", hidden
    QPushButton* BitBtn8 = nullptr;       // "Cash Flow", hidden
    QPushButton* SpeedButton16 = nullptr; // the balance sheet of the rows under "100P", hidden
    QPushButton* SpeedButton17 = nullptr; // the balance sheet of the rows under "100C", hidden
    void StatementClick(legacy::Statement statement);
    void tsTrialBalanceShow();
    void CheckBox6Click();
    void Button1Click();
    void Button3Click();
    void Button2Click();
    void Button4Click();
    bool LoadCashDisbursements(QChar kind);
    void Button24Click();
    void Button25Click();
    void Button26Click();
    void Button28Click();
    void BitBtn13Click();
    void PrintRecap();
    void PrintJournal();
    void tsCheckDisShow();
    void tsCashReceiptsShow();
    void tsCashDisShow();
    void tsGeneralShow();
    void Button5Click();
    void Button7Click();
    void Button9Click();
    void Button8Click();
    // "Wages", "Salaries", "Petty Cash", "Liquidation": the journal of one kind of cash disbursement.
    void KindJournalClick(QChar kind);
    // The hidden "Export": the month's cash disbursement vouchers listed in a copy of the template.
    void ToolButton4Click();
    void SpeedButton23Click();
    void SpeedButton24Click();
    void SpeedButton22Click();
    void SpeedButton25Click();
    // The "Edit Template" buttons: the template itself, of the fund's "old chart" folder.
    void EditTemplate(const QString& templateName);
    // The path of the last workbook written, empty when the last "Retrieve" wrote none.
    QString LastWorkbook;
    void DBGrid2DblClick();
    void DBGrid3DblClick();
    void DBGrid4DblClick();
    void DBGrid5DblClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildMainPage();
    QWidget* buildJournalPage(const QString& name, QTableView*& grid, const QString& gridName,
                              data::MemTable& rows);
    QWidget* buildRecapPage();
    QWidget* buildJournalsPage();
    void buildCashReceiptsControls();
    void buildCheckDisControls();
    void buildCashDisControls();
    void buildGeneralControls();
    void buildWorkbookControls();
    void buildStatementButtons(QBoxLayout* row);
    void pageShown(QWidget* page);
    void setHeading(bool toStatusBar);
    void showRows(QTableView* grid, const data::MemTable& rows);
    void drillDown(QTableView* grid);
    // The selection into `s`, or an error box and false when the period or the fund is not chosen.
    bool chosen(journals::JournalSelection& s);
    bool recap(legacy::LegacyJournal journal, const journals::JournalSelection& s);
    void showRecap(legacy::LegacyJournal journal, QWidget* returnPage);
    void showRecapTotals();
    bool fillCashReceipts(const journals::JournalSelection& s);
    bool fillGeneralJournal(const journals::JournalSelection& s);
    bool fillCheckDisbursements(const journals::JournalSelection& s);
    void buildLastRow(QWidget* page, QLineEdit*& edit, const QString& editName, QPushButton*& save,
                      const QString& saveName, void (TfrmReports::*slot)());
    void loadLastRow(QLineEdit* edit, const QString& key);
    void saveLastRow(QLineEdit* edit, const QString& key, int firstDataRow);
    QPushButton* templateButton(const QString& name, const QString& caption, const QString& templateName);
    bool inTransaction(const std::function<void()>& work);
    void buildPostingButtons(QWidget* page, QBoxLayout* layout);
    void buildTrialBalancePage();
    // The chosen month into `period`, asked about (and the lock password when `password`) and checked
    // against the lock; false when nothing is chosen, the user stops or the month is closed.
    bool readyToPost(legacy::LegacyPeriod& period, bool password);

    QString officeName_; // CONFIG OFFICENAME as the recapitulation print read it last
};

inline TfrmReports* frmReports = nullptr;

} // namespace vantor
