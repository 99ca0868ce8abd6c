#pragma once
// "Bank Reconciliation": one bank account's month at a time. The list page picks the fund, year, month and
// account; the statement page shows the bank's lines (pasted, typed or stored) beside the book's cash-in-bank
// lines of the same account and month, matches them and stores the statement. The work is done by the
// engine in bank/ (StatementText, StatementStore, BookLines, Matching); this window reads its controls,
// calls it and shows the result. Created on first use by the main tool bar's "Bank Recon".
#include "bank/BookLines.h"
#include "bank/Matching.h"
#include "bank/Reconcile.h"
#include "bank/RecordRoad.h"
#include "bank/StatementText.h"
#include "core/FundItems.h"
#include "platform/data/MemTable.h"
#include "platform/db/Transaction.h"
#include "platform/ui/UnsavedChanges.h"

#include <QWidget>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;

namespace vantor::data {
class TableModel;
}
namespace vantor::ui {
class CurrencyEdit;
class MonthList;
class YearList;
} // namespace vantor::ui

namespace vantor {

// Opening or saving a month with no fund chosen.
inline const QString kChooseAFund = QStringLiteral("Choose a fund.");

class TfrmBankStatement : public QWidget {
    Q_OBJECT
public:
    explicit TfrmBankStatement(QWidget* parent = nullptr);
    ~TfrmBankStatement() override;

    // Tool bar
    QToolButton* ToolButton1 = nullptr; // "Close"
    QToolButton* ToolButton3 = nullptr; // "Save" (encashed checks)
    QToolButton* ToolButton2 = nullptr; // "Back"

    QTabWidget* PageControl1 = nullptr;
    QWidget* tsGrid = nullptr;
    QWidget* tsReport = nullptr;
    QWidget* tsReconcile = nullptr;
    QWidget* tsRecord = nullptr;
    QWidget* tsVerify = nullptr;
    QWidget* tsOutstanding = nullptr;

    // List page
    ui::YearList* ListBox11 = nullptr;
    ui::MonthList* ListBox12 = nullptr;
    QComboBox* cbFund = nullptr;
    QTableView* DBGrid4 = nullptr;
    QPushButton* Button11 = nullptr; // the import of outstanding checks
    // Kept hidden: the fund buttons, the unit list and the fund captions of the record road.
    QPushButton* Button3 = nullptr; // "General Fund"
    QPushButton* Button4 = nullptr; // "SEF"
    QPushButton* Button5 = nullptr; // "Trust Fund"
    QPushButton* Button2 = nullptr; // "Provident Fund"
    QComboBox* cbEconUnit = nullptr;
    QLabel* lblEconUnit = nullptr;
    QLabel* lblFund = nullptr; // the fund caption the outstanding-checks workbook prints
    QLabel* lblTrustCode = nullptr;
    // Under the accounts grid, which covers them.
    QListWidget* ListBox1 = nullptr;
    QListWidget* ListBox2 = nullptr;
    QListWidget* ListBox3 = nullptr;
    QPushButton* BitBtn1 = nullptr; // "Select Bank"
    QPushButton* BitBtn2 = nullptr; // "Outstanding Checks"
    QCheckBox* CheckBox1 = nullptr; // "Monthly"

    // Statement page
    QLabel* lblBankName = nullptr;
    QLabel* lblMonthYear = nullptr;
    ui::CurrencyEdit* edtBankBeginning = nullptr;
    QTableView* DBGrid5 = nullptr; // bank lines
    QMenu* PopupMenu1 = nullptr;
    QAction* Paste1 = nullptr;
    QLabel* lblBankTotalDebit = nullptr;
    QLabel* lblBankTotalCredit = nullptr;
    QLabel* lblBankSelectedDebit = nullptr;
    QLabel* lblBankSelectedCredit = nullptr;
    QLabel* lblBankEnding = nullptr;
    QTableView* DBGrid6 = nullptr; // book lines
    QLabel* lblBookBeginning = nullptr;
    QLabel* lblBookTotalDebit = nullptr;
    QLabel* lblBookTotalCredit = nullptr;
    QLabel* lblBookSelectedDebit = nullptr;
    QLabel* lblBookSelectedCredit = nullptr;
    QLabel* lblBookEnding = nullptr;
    QPushButton* Button8 = nullptr;  // "Save"
    QPushButton* Button12 = nullptr; // "Match"
    QPushButton* Button10 = nullptr; // "Reconcile"
    QPushButton* Button9 = nullptr;  // "Compare"
    QCheckBox* CheckBox2 = nullptr;  // "edit"
    // Record page
    QLabel* lblRecordCode = nullptr;
    QLabel* lblRecordName = nullptr;
    QLabel* lblRecordMonth = nullptr;
    QTableView* DBGrid1 = nullptr; // bank lines as stored
    QTableView* DBGrid3 = nullptr; // book lines
    QLabel* lblRecordBankDebit = nullptr;
    QLabel* lblRecordBankCredit = nullptr;
    QLabel* lblRecordBookDebit = nullptr;
    QLabel* lblRecordBookCredit = nullptr;
    QLabel* lblRecordBeginning = nullptr;
    QLabel* lblRecordEnding = nullptr;
    QPushButton* Button6 = nullptr; // "Save"
    QPushButton* Button7 = nullptr; // "Refresh"
    QPushButton* Button1 = nullptr; // "Verify Checks" (hidden)
    // Verify page
    QPlainTextEdit* memoStray = nullptr;
    QPlainTextEdit* memoDiscrepancy = nullptr;
    // Outstanding-checks page
    QTableView* DBGrid2 = nullptr;  // Checks
    QPushButton* BitBtn3 = nullptr; // "Export"
    QPushButton* BitBtn4 = nullptr; // "Edit Template"

    // Reconcile page
    QLabel* lblReconBankName = nullptr;
    QLabel* lblReconMonthYear = nullptr;
    QTableView* DBGrid7 = nullptr; // RT, the bank adjustments
    QMenu* PopupMenu2 = nullptr;
    QAction* CopyOutstanding1 = nullptr;
    QAction* CopyAll1 = nullptr;
    QTableView* DBGrid8 = nullptr; // RJ, the book adjustments
    QMenu* PopupMenu3 = nullptr;
    QAction* Copy1 = nullptr;
    QLabel* lblRTDebit = nullptr;
    QLabel* lblRTCredit = nullptr;
    QLabel* lblReconBankBalance = nullptr;
    QLabel* lblReconBankLess = nullptr;
    QLabel* lblReconBankAdd = nullptr;
    QLabel* lblAdjustedBank = nullptr;
    QLabel* lblRJDebit = nullptr;
    QLabel* lblRJCredit = nullptr;
    QLabel* lblReconBookBalance = nullptr;
    QLabel* lblReconBookLess = nullptr;
    QLabel* lblReconBookAdd = nullptr;
    QLabel* lblAdjustedBook = nullptr;
    QPushButton* Button13 = nullptr; // "Generate"

    data::MemTable B;      // Code, Name: the fund's bank accounts
    data::MemTable T;      // the bank lines
    data::MemTable J;      // the book lines
    data::MemTable Checks; // the outstanding checks of the record road
    data::MemTable RT;     // the bank adjustments
    data::MemTable RJ;     // the book adjustments

    db::Transaction IBTransaction1;

    void FormShow();
    void cbFundChange();
    void DBGrid4DblClick();
    void Paste1Click();
    void Button8Click();
    void Button11Click();
    void Button12Click();
    void CheckBox2Click();
    void DBGrid3DblClick(); // the book grid's drill-down
    void ToolButton2Click();
    void SumSelectedBankLines();
    void SumSelectedBookLines();
    void Button10Click(); // Reconcile
    // The record road
    void Button3Click(); // General Fund
    void Button4Click(); // SEF
    void Button5Click(); // Trust Fund
    void Button2Click(); // Provident Fund
    void cbEconUnitCloseUp();
    void BitBtn1Click(); // Select Bank
    void ListBox1DblClick();
    void BitBtn2Click();     // Outstanding Checks
    void Button6Click();     // record save
    void Button7Click();     // Refresh
    void Button1Click();     // Verify Checks
    void ToolButton3Click(); // encashed checks
    void BitBtn3Click();     // Export
    void BitBtn4Click();     // Edit Template
    // The record month loaded (none before the first).
    const std::optional<bank::RecordScope>& recordScope() const { return record_; }
    void Button13Click(); // Generate
    void Copy1Click();
    void CopyAll1Click();
    void CopyOutstanding1Click();
    // The reconciliation as the page shows it (the adjustments as edited there).
    bank::Reconciliation reconciliation() const;

    // What the window holds for the opened month (none before the first opening).
    const std::optional<bank::BankAccountMonth>& openedMonth() const { return opened_; }
    Currency bankEnding() const;
    Currency bookEnding() const { return bookEnding_; }
    bool hasUnsavedLines() const { return changes_.changed(); }
    // The fund item chosen in the list, if any.
    std::optional<FundItem> chosenFund() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildListPage();
    void buildStatementPage();
    void buildReconcilePage();
    void buildRecordPages();
    void LoadBankAccounts();
    bool LoadStatementRecord();
    void LoadOutstandingChecks();
    bool saveRecord();
    void afterFundButton(bool changed);
    QString fundCaption() const;
    QString selectedAccountName() const;
    QString selectedAccountCode() const;
    QList<bank::ListedCheck> listedChecks() const;
    void showReconcileTotals();
    void defineTables();
    void showPage(QWidget* page);
    bool handleBankGridKey(QKeyEvent& key);
    void appendBankLine(const bank::StatementLine& line, bool stray);
    QList<bank::StatementLine> bankLines() const;
    void fillBookLines(const bank::BookSide& side);
    void runMatching();
    void showBalances();
    void setBankSelecting(bool selecting);

    QList<FundItem> funds_;
    QString bankAcctCode_ = bank::kCashInBank;
    std::optional<bank::BankAccountMonth> opened_;
    std::optional<bank::RecordScope> record_; // the month the record page loaded
    QString recordName_;                      // its account's name
    int recordLines_ = 0;                     // the bank lines it held as loaded
    QString accountsFund_;                    // the fund and unit the account list was filled for
    QString accountsUnit_ = QStringLiteral("00");
    std::optional<bank::RecordScope> checksScope_; // the month the outstanding list was read for
    QString checksAccountName_;
    std::optional<QString> storedText_;
    Currency bookBeginning_;
    Currency bookEnding_;
    bool loaded_ = false; // the statement and the book side were read whole
    ui::ChangeTracker changes_;
    data::TableModel* bModel_ = nullptr;
    data::TableModel* tModel_ = nullptr;
    data::TableModel* jModel_ = nullptr;
};

inline TfrmBankStatement* frmBankStatement = nullptr;

} // namespace vantor
