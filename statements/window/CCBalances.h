#pragma once
// "Responsibility Center Balances": what has been charged to each office in a month or the year to date. The
// centers page lists the offices and chooses fund entry, year, month and "Monthly" / "To-Date"; a double
// click on an office opens its ledger (the voucher lines whose own center it is, statements/CenterLedger.h),
// "Summary" its charges per account. A double click on a ledger row opens that voucher. "Print" writes the
// ledger workbook, "Accummulated" every office's charges of the period (statements/CCWorkbooks.h).
//
// One instance, frmCCBalances, made on first use by the main window's Reports / "Responsibility Center
// Balances"; closing hides it and keeps its state.
#include "platform/data/MemTable.h"
#include "statements/CenterLedger.h"

#include <QStringList>
#include <QWidget>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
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
namespace data {
class TableModel;
}
namespace ui {
class MonthList;
class YearList;
} // namespace ui

class TfrmCCBalances : public QWidget {
    Q_OBJECT
public:
    // On DataModule1's connection.
    explicit TfrmCCBalances(QWidget* parent = nullptr);
    explicit TfrmCCBalances(db::Database& database, QWidget* parent = nullptr);
    ~TfrmCCBalances() override;

    QToolBar* ToolBar1 = nullptr;
    QToolButton* ToolButton1 = nullptr; // "Close"
    QToolButton* ToolButton2 = nullptr; // "Back"
    QToolButton* ToolButton3 = nullptr; // "Print" (the ledger workbook)

    QStackedWidget* PageControl1 = nullptr; // pages switched in code, no tabs
    QWidget* tsGrid = nullptr;
    QWidget* tsSL = nullptr;
    QWidget* tsSummary = nullptr;

    // ---- Centers page
    QLabel* Label39 = nullptr;       // the fund caption
    QLabel* Label40 = nullptr;       // hidden
    QPushButton* Button10 = nullptr; // "General Fund"
    QPushButton* Button11 = nullptr; // "SEF"
    QComboBox* cbFund = nullptr;     // the fund entries
    ui::YearList* ListBox11 = nullptr;
    ui::MonthList* ListBox12 = nullptr;
    QRadioButton* RadioButton1 = nullptr; // "Monthly"
    QRadioButton* RadioButton2 = nullptr; // "To-Date"
    QTableView* DBGrid1 = nullptr;        // CC
    QPushButton* Button2 = nullptr;       // "Summary"
    QPushButton* Button1 = nullptr;       // "Accummulated"

    // ---- Ledger page
    QLabel* lblFund = nullptr;
    QLabel* Label4 = nullptr;      // center code, two blanks, name
    QTableView* DBGrid2 = nullptr; // Trans
    QLabel* lblSLDebit = nullptr;  // totals of the rows shown
    QLabel* lblSLCredit = nullptr;
    QCheckBox* CheckBox1 = nullptr; // "Acct Code"
    QComboBox* cbCode = nullptr;    // the ledger's accounts
    // Created hidden and never shown: "This Month" and "Accummulated" totals.
    QLabel* Label6 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;

    // ---- Summary page
    QLabel* Label13 = nullptr;     // fund entry
    QLabel* Label14 = nullptr;     // center
    QTableView* DBGrid3 = nullptr; // L
    QLabel* lblSumDebit = nullptr;
    QLabel* lblSumCredit = nullptr;

    data::MemTable CC;
    data::MemTable Trans;
    data::MemTable L;
    // The account codes of the loaded ledger, sorted, once each.
    QStringList AccountCodes;

    // The period the lists choose now; nullopt (after a message) when no year or month is chosen.
    std::optional<statements::CenterPeriod> ChosenPeriod(bool tell = true);

    // Handlers.
    void FormShow();
    void FormClose();
    void ListBox11Click();
    void Button10Click();
    void Button11Click();
    void DBGrid1DblClick();
    void Button2Click();
    void tsGridShow();
    void tsSLShow();
    void tsSummaryShow();
    void CheckBox1Click();
    void cbCodeChange();
    void DBGrid2DblClick();
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton3Click();
    void Button1Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildGridPage();
    QWidget* buildLedgerPage();
    QWidget* buildSummaryPage();
    void pageShown(QWidget* page);
    QString centerLabel() const;
    void showTotals();
    void applyFilter();

    db::Database& db_;
    data::TableModel* centers_ = nullptr;
    data::TableModel* ledger_ = nullptr;
    data::TableModel* summary_ = nullptr;
    // What the shown ledger was loaded for; the ledger workbook heads itself with it.
    bool ledgerLoaded_ = false;
    QString ledgerCenter_;
    statements::CenterPeriod ledgerPeriod_;
};

inline TfrmCCBalances* frmCCBalances = nullptr;

} // namespace vantor
