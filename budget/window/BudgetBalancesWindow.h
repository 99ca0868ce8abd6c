#pragma once
// "Budget Balances": a responsibility center's budget ledger for a year (budget/BudgetBalances.h): the
// appropriations, the charged lines of the budget's fund and the balances, one column per account met;
// a column filter, a TAB copy, the drill-down into a voucher and the workbook. The fund chosen here stays in
// the window. Created at start-up; the Reports menu's "Budget Balances" shows it.
#include "budget/BudgetBalances.h"
#include "core/FundItems.h"
#include "platform/data/MemTable.h"

#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;

namespace vantor::data {
class TableModel;
}
namespace vantor::ui {
class YearList;
}

namespace vantor {

class TfrmBudgetBalances : public QWidget {
    Q_OBJECT
public:
    explicit TfrmBudgetBalances(QWidget* parent = nullptr);
    ~TfrmBudgetBalances() override;

    QToolButton* ToolButton1 = nullptr; // "Close"
    QToolButton* ToolButton2 = nullptr; // "Back"
    QToolButton* ToolButton3 = nullptr; // "Save" (never enabled)
    QToolButton* ToolButton4 = nullptr; // "Export"
    QTabWidget* PageControl1 = nullptr;
    QWidget* tsSelect = nullptr;
    QWidget* tsRecord = nullptr;
    ui::YearList* ListBox11 = nullptr;
    QComboBox* cbFund = nullptr;
    QTableView* DBGrid1 = nullptr;  // centers
    QPushButton* Button1 = nullptr; // "Expenses Budget" (no action here)
    QPushButton* Button2 = nullptr; // "Revenue Budget" (no action here)
    QLabel* lblFund = nullptr;
    QLabel* lblYear = nullptr;
    QLabel* lblRespCenter = nullptr;
    QTableView* DBGrid3 = nullptr; // the ledger
    QMenu* PopupMenu1 = nullptr;
    QAction* Copy1 = nullptr;
    QPushButton* Button3 = nullptr; // "Clear Filter"

    data::MemTable J;          // Date, RefNum, Particulars, Appropriation, ACCT1 ...
    data::MemTable CostCenter; // Code, Name

    void FormShow();
    void DBGrid1DblClick(); // the center's ledger
    void DBGrid3TitleClick(int column);
    void Button3Click();
    void DBGrid3DblClick();
    void Copy1Click();
    void ToolButton4Click(); // Export

    const budget::BudgetLedger& ledger() const { return ledger_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showPage(QWidget* page);
    void fillLedger();

    QList<FundItem> funds_;
    budget::BudgetLedger ledger_;
    budget::BudgetLedgerScope scope_;
    QString centerName_;
    QString fundText_;
    data::TableModel* model_ = nullptr;
};

inline TfrmBudgetBalances* frmBudgetBalances = nullptr;

} // namespace vantor
