#pragma once
// "Trial Balance": the trial balance window. The selection page picks the year, the month, the fund and the
// scope; "Open Trial Balance" takes that selection once (statements/TrialBalanceSelection.h), shows the
// result page and hands the selection to the computation, which fills the memory table TrialBalance
// (statements/TrialBalanceTable.h) that the grid shows. The result page finds accounts (search box and
// "Old Acct Code"), copies the table to the clipboard (pop-up "Copy"), moves a row per wheel notch and opens
// an account's general ledger on a double click.
//
// One instance, frmTrialBalance, created on first use by the main window's "Trial Balance" button; closing
// hides it and keeps its state.
#include "platform/data/MemTable.h"
#include "platform/db/Transaction.h"
#include "statements/TrialBalanceCompute.h"
#include "statements/TrialBalanceOverride.h"
#include "statements/TrialBalanceSelection.h"

#include <QWidget>
#include <functional>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableView;
class QToolBar;
class QToolButton;

namespace vantor {

namespace db {
class Database;
class Query;
} // namespace db
namespace data {
class TableModel;
}
namespace ui {
class MonthList;
class YearList;
} // namespace ui

class TfrmTrialBalance : public QWidget {
    Q_OBJECT
public:
    // On DataModule1's connection.
    explicit TfrmTrialBalance(QWidget* parent = nullptr);
    explicit TfrmTrialBalance(db::Database& database, QWidget* parent = nullptr);
    ~TfrmTrialBalance() override;

    QToolBar* ToolBar1 = nullptr;
    QToolButton* ToolButton1 = nullptr; // "Close"
    QToolButton* ToolButton2 = nullptr; // "Back"
    QToolButton* ToolButton3 = nullptr; // "Print" (the workbook)
    QLabel* StatusPanel0 = nullptr;     // the fund caption (200 pixels)
    QLabel* StatusPanel1 = nullptr;

    QStackedWidget* PageControl1 = nullptr; // pages switched in code, no tab headers
    QWidget* tsSelect = nullptr;
    QWidget* tsTB = nullptr;
    QWidget* tsSummary = nullptr; // reached only through the hidden "Summary"

    // ---- Selection page
    ui::YearList* ListBox11 = nullptr; // a double-click on its first or last year scrolls it
    ui::MonthList* ListBox12 = nullptr;
    QLabel* Label28 = nullptr;       // the fund caption
    QLabel* Label44 = nullptr;       // the trust code, shown after "Trust Fund"
    QPushButton* Button11 = nullptr; // "General Fund"
    QPushButton* Button33 = nullptr; // "SEF"
    QPushButton* Button34 = nullptr; // "Trust Fund"
    QPushButton* Button8 = nullptr;  // "SHF"
    QPushButton* Button1 = nullptr;  // "Provident Fund", hidden
    QRadioButton* rbConsolidated = nullptr;
    QRadioButton* rbProper = nullptr;
    QRadioButton* rbEnterprise = nullptr;
    QComboBox* cbEconUnit = nullptr;    // enterprise names (drop-down list)
    QRadioButton* rbAllFunds = nullptr; // "Consolidated ALL FUNDS"
    QButtonGroup* ScopeGroup = nullptr; // the four radios: one marked at most
    QCheckBox* cbAsOf = nullptr;        // "As of"
    QDateEdit* dAsOf = nullptr;
    QCheckBox* CheckBox3 = nullptr;  // "Post Closing"
    QPushButton* Button3 = nullptr;  // "Open Trial Balance"
    QPushButton* Button5 = nullptr;  // "Lock"
    QPushButton* Button7 = nullptr;  // "Consolidated" (workbook of all funds)
    QPushButton* BitBtn5 = nullptr;  // "Trial Balance", hidden
    QPushButton* BitBtn15 = nullptr; // "Post", hidden
    QPushButton* Button29 = nullptr; // "Close Period and Forward Balances", hidden

    // ---- Result page
    QLabel* Label24 = nullptr; // "TRIAL BALANCE"
    QLabel* Label25 = nullptr; // the period ("March, 2024"), set by the computation
    QTableView* DBGrid7 = nullptr;
    QAction* cOPY1 = nullptr;        // pop-up "Copy"
    QLabel* Label27 = nullptr;       // debit total
    QLabel* Label26 = nullptr;       // credit total
    QLineEdit* Edit1 = nullptr;      // account search
    QPushButton* BitBtn2 = nullptr;  // "Old Acct Code"
    QCheckBox* CheckBox6 = nullptr;  // "Auto"
    QCheckBox* CheckBox2 = nullptr;  // "Hide Zero Balances"
    QCheckBox* CheckBox1 = nullptr;  // "Depreciation"
    QPushButton* Button15 = nullptr; // "Edit Template"
    QFrame* Panel22 = nullptr;       // hidden: "Pre-Closing" / "Post-Closing"
    QRadioButton* rbPre = nullptr;
    QRadioButton* rbPost = nullptr;
    QPushButton* Button2 = nullptr; // "Summary", hidden
    QPushButton* Button6 = nullptr; // "RRR", hidden

    // ---- Summary page (reached only through the hidden "Summary")
    QLabel* Label5 = nullptr;  // Assets (debit); a click lists the accounts in Panel1
    QLabel* Label6 = nullptr;  // Liabilities (credit)
    QLabel* Label16 = nullptr; // Equity (credit)
    QLabel* Label8 = nullptr;  // Revenue (credit)
    QLabel* Label7 = nullptr;  // Expenses (debit)
    QLabel* Label9 = nullptr;  // Income Stmt Amt, debit: the deficit
    QLabel* Label10 = nullptr; // Income Stmt Amt, credit: the surplus
    QLabel* Label13 = nullptr; // Balance Sheet Amt, debit
    QLabel* Label14 = nullptr; // Balance Sheet Amt, credit
    QLabel* Label12 = nullptr; // "Balance Sheet Amt", with its pop-up menu
    QMenu* PopupMenu2 = nullptr;
    QAction* SaveasOverride1 = nullptr;
    QAction* RemoveOverride1 = nullptr;
    QPushButton* Button4 = nullptr;   // "Save" (the adjusting voucher)
    QFrame* Panel1 = nullptr;         // the accounts panel, hidden until Label5 is clicked
    QTableView* AssetsGrid = nullptr; // over T
    // The accounts panel's rows: AcctCode, AcctName, Debit, Credit, in AcctCode order.
    data::MemTable T;

    // The rows of the last computation.
    data::MemTable TrialBalance;
    db::Transaction IBTransaction1;
    // The economic unit of the last computed scope ("00", "01" or an enterprise's code).
    QString ScopeEconUnit = QStringLiteral("00");

    // The selection the shown rows were computed for (Year 0 before the first "Open Trial Balance").
    const statements::TrialBalanceSelection& ShownSelection() const { return shown_; }
    // The selection as the selection page shows it now, with the current fund read once.
    statements::TrialBalanceSelection CurrentSelection() const;
    // What "Open Trial Balance" runs once the result page shows: fills TrialBalance for the selection. By
    // default ComputeTrialBalance with the closing vouchers left out.
    std::function<void(TfrmTrialBalance&, const statements::TrialBalanceSelection&)> Computation;
    // Computes the selection (statements/TrialBalanceCompute.h) and shows it: the table, the period caption,
    // the totals (red when they differ) and ScopeEconUnit. A selection that cannot be computed gets a message
    // and the selection page again; a database failure one error box. Either way the table, the captions
    // and the stored rows stay as they were. Answers whether the rows were replaced.
    bool ComputeTrialBalance(const statements::TrialBalanceSelection& s, bool leaveOutClosing);

    // Handlers.
    void FormShow();
    void FormClose();
    void Button11Click();
    void Button33Click();
    void Button34Click();
    void Button8Click();
    void Button1Click();
    void rbConsolidatedClick();
    void rbProperClick();
    void rbEnterpriseClick();
    void rbAllFundsClick();
    void cbEconUnitSelect();
    void Button3Click();
    void Button5Click();      // "Lock"
    void Button7Click();      // "Consolidated": the workbook of all funds for the selected month
    void ToolButton3Click();  // "Print": the shown rows into the fund's workbook
    void Button15Click();     // "Edit Template"
    // Hidden, behind the lock password: the stored-balance commands (statements/TrialBalancePosting.h).
    void BitBtn15Click(); // "Post"
    void Button29Click(); // "Close Period and Forward Balances"
    void BitBtn5Click();  // "Trial Balance": the month from the stored rows
    void rbPreClick();   // hidden: the shown period again, closing vouchers left out
    void rbPostClick();  // hidden: the shown period again, closing vouchers taken in
    void Button2Click();
    void tsSummaryShow();
    void Label5Click();
    void Panel1Click();
    void SaveasOverride1Click();
    void RemoveOverride1Click();
    void Button4Click();
    void ToolButton1Click();
    void ToolButton2Click();
    void Edit1KeyPress(QChar key);
    void BitBtn2Click();
    void cOPY1Click();
    void DBGrid7DblClick();
    // Hidden "RRR": the computed rows' EndCredit into a copy of the revenues and receipts template.
    void Button6Click();
    // The grid's wheel: `delta` in eighths of a degree (120 a notch); moves minus delta / 120 rows.
    void GridWheel(int delta);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildSelectPage();
    QWidget* buildResultPage();
    QWidget* buildSummaryPage();
    void pageShown(QWidget* page);
    void showTotals(const statements::TrialBalanceResult& r, bool colour);
    // Runs a stored-balance command after the lock password; false when it did not run or failed (shown).
    bool runPosting(const std::function<void(const statements::TrialBalanceSelection&)>& command);
    bool overrideCommand(const std::function<void(const statements::OverrideTarget&)>& command);
    void setFundCaption(const QString& caption);
    void showFund();
    void useFund(bool general, bool trust);
    void markScope(statements::TrialBalanceScope scope);
    void writeSetting(const QString& key, const QString& value);
    void goToAccount(const QString& code);
    void lookUpAccount(const std::function<void(db::Query&)>& prepare, const QString& field);

    statements::TrialBalanceSelection shown_;
    statements::TrialBalanceSelection computed_; // what the table holds after the last successful computation
    data::TableModel* model_ = nullptr;
    QWidget* previousPage_ = nullptr;
};

inline TfrmTrialBalance* frmTrialBalance = nullptr;

} // namespace vantor
