#pragma once
// "Budget vs. Actual": the lines charged to a responsibility center in a year, by budget class, with their
// totals; and "Responsibility Center Budgets Checker": a fund's expense lines without a center breakdown.
// Both keep the fund they are given (the program's current fund is left as it is) and open a listed
// voucher on a double-click. Created at start-up; the Reports menu shows them.
#include "platform/data/MemTable.h"

#include <QWidget>
#include <optional>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QToolButton;

namespace vantor::ui {
class YearList;
}

namespace vantor {

class TfrmBudgetvsActual : public QWidget {
    Q_OBJECT
public:
    explicit TfrmBudgetvsActual(QWidget* parent = nullptr);
    ~TfrmBudgetvsActual() override;

    QToolButton* ToolButton1 = nullptr; // "Close"
    QToolButton* ToolButton2 = nullptr; // "Back"
    QTabWidget* PageControl1 = nullptr;
    QWidget* tsSelect = nullptr;
    QWidget* tsReport = nullptr;
    ui::YearList* ListBox11 = nullptr;
    QPushButton* Button11 = nullptr; // "General Fund"
    QPushButton* Button33 = nullptr; // "SEF"
    QLabel* Label28 = nullptr;       // the fund caption
    QRadioButton* rbConsolidated = nullptr;
    QRadioButton* rbProper = nullptr;
    QRadioButton* rbEnterprise = nullptr;
    QComboBox* cbEconUnit = nullptr;
    QTableView* DBGrid3 = nullptr; // office groups
    QTableView* DBGrid1 = nullptr; // centers
    QRadioButton* rbAll = nullptr;
    QRadioButton* rbPS = nullptr;
    QRadioButton* rbFE = nullptr;
    QRadioButton* rbMOOE = nullptr;
    QRadioButton* rbCO = nullptr;
    QTableView* DBGrid2 = nullptr; // the lines
    QLabel* Label4 = nullptr;      // debit total
    QLabel* Label3 = nullptr;      // credit total

    data::MemTable F; // Code, Function
    data::MemTable R; // Code, Name
    data::MemTable J; // JEVNum, Particulars, AcctCode, Debit, Credit

    void FormShow();
    void Button11Click();
    void Button33Click();
    void DBGrid3CellClick();
    void DBGrid1DblClick();
    void LoadBudgetActuals();
    void DBGrid2DblClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showPage(QWidget* page);
    QString fundCode_;
};

class TfrmBudgetChecker : public QWidget {
    Q_OBJECT
public:
    explicit TfrmBudgetChecker(QWidget* parent = nullptr);
    ~TfrmBudgetChecker() override;

    QToolButton* ToolButton1 = nullptr; // "Close"
    QToolButton* ToolButton2 = nullptr; // "Back"
    QTabWidget* PageControl1 = nullptr;
    QWidget* tsSelect = nullptr;
    QWidget* tsReport = nullptr;
    QListWidget* lbYear = nullptr;
    QComboBox* cbFund = nullptr;
    QPushButton* Button1 = nullptr; // "List JEVs with missing Resp Centers"
    QTableView* DBGrid1 = nullptr;

    data::MemTable L; // JEVNum, AcctCode, AcctName, Debit, Credit

    void FormShow();
    void Button1Click();
    void DBGrid1DblClick();

    static constexpr int kFirstYear = 2013;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showPage(QWidget* page);
    QStringList funds_; // the fund code of each list item
};

inline TfrmBudgetvsActual* frmBudgetvsActual = nullptr;
inline TfrmBudgetChecker* frmBudgetChecker = nullptr;

} // namespace vantor
