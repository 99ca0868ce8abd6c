#pragma once
// "Budget": a fund's appropriations per responsibility center and its revenue estimates for a year, typed,
// looked up or pasted into a grid and saved as a whole set (budget/BudgetStore.h does the work). The fund
// chosen here gives the budget fund key ("10001", "200"); it stays in the window and the program's current
// fund is left as it is. Created at start-up; the File menu's "Budget" shows it.
#include "core/FundItems.h"
#include "platform/data/MemTable.h"
#include "platform/ui/UnsavedChanges.h"

#include <QWidget>
#include <optional>

class QAction;
class QComboBox;
class QKeyEvent;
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

class TfrmBudget2 : public QWidget {
    Q_OBJECT
public:
    explicit TfrmBudget2(QWidget* parent = nullptr);
    ~TfrmBudget2() override;

    QToolButton* ToolButton1 = nullptr; // "Close"
    QToolButton* ToolButton2 = nullptr; // "Back"
    QToolButton* ToolButton3 = nullptr; // "Save"
    QTabWidget* PageControl1 = nullptr;
    QWidget* tsGrid = nullptr;
    QWidget* tsRecord = nullptr;  // expenses
    QWidget* tsRevenue = nullptr; // revenue
    ui::YearList* ListBox11 = nullptr;
    QComboBox* cbFund = nullptr;
    QTableView* DBGrid1 = nullptr;  // centers
    QPushButton* Button1 = nullptr; // "Expenses Budget"
    QPushButton* Button2 = nullptr; // "Revenue Budget"
    QLabel* lblFund = nullptr;
    QLabel* lblYear = nullptr;
    QLabel* lblRespCenter = nullptr;
    QTableView* DBGrid2 = nullptr; // expenses over B
    QLabel* lblTotalOrig = nullptr;
    QLabel* lblTotalFinal = nullptr;
    QLabel* Label7 = nullptr;      // revenue page: fund
    QLabel* Label9 = nullptr;      // revenue page: year
    QTableView* DBGrid3 = nullptr; // revenue over B
    QLabel* lblRevenueTotalOrig = nullptr;
    QLabel* lblRevenueTotalFinal = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Copy1 = nullptr;
    QAction* Paste2 = nullptr;

    data::MemTable B;          // Code, Name, Original, Final, LineNum
    data::MemTable CostCenter; // Code, Name

    void FormShow();
    void Button1Click(); // the center's appropriations
    void Button2Click(); // the fund's estimates
    void ToolButton2Click();
    void ToolButton3Click();
    void Paste2Click();

    // The budget fund key of the page shown ("10001", "200"); empty on the list page.
    QString budgetKey() const { return key_; }
    bool hasUnsavedLines() const { return changes_.changed(); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showPage(QWidget* page);
    bool openPage(QWidget* page);
    bool handleGridKey(QTableView* grid, QKeyEvent& key);
    void showTotals();

    QList<FundItem> funds_;
    QString key_;
    int year_ = 0;
    QString center_;
    int loadedRows_ = 0;
    ui::ChangeTracker changes_;
};

inline TfrmBudget2* frmBudget2 = nullptr;

} // namespace vantor
