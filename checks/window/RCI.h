#pragma once
// "Report of Checks Issued": the selection page picks the fund and a month (or two dates); the report page
// lists the period's checks (checks/ChecksIssued.h) with their count and total, filters them by payee and
// nature, sorts them by a column title, keeps a typed or chosen purpose with each check, scans for missing
// check numbers, opens a check's voucher, prints and exports the list. "Button9" loads the opening payables
// from the clipboard (checks/PayablesImport.h).
//
// One instance, frmRCI, created on first use by the main window; closing hides it and keeps the list.
#include "platform/data/MemTable.h"

#include <QDate>
#include <QWidget>

class QAction;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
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

class TfrmRCI : public QWidget {
    Q_OBJECT
public:
    explicit TfrmRCI(QWidget* parent = nullptr);
    explicit TfrmRCI(db::Database& database, QWidget* parent = nullptr);
    ~TfrmRCI() override;

    QToolBar* ToolBar1 = nullptr;
    QToolButton* ToolButton1 = nullptr; // "Close"
    QToolButton* ToolButton2 = nullptr; // "Back"
    QToolButton* ToolButton3 = nullptr; // "Print"
    QToolButton* ToolButton4 = nullptr; // "Export"

    QStackedWidget* PageControl1 = nullptr;
    QWidget* tsSelect = nullptr;
    QWidget* tsReport = nullptr;

    // ---- Selection page
    QLabel* Label1 = nullptr;        // the fund
    QPushButton* Button11 = nullptr; // "General Fund"
    QPushButton* Button33 = nullptr; // "SEF"
    QPushButton* Button34 = nullptr; // "Trust Fund"
    ui::YearList* ListBox11 = nullptr;
    ui::MonthList* ListBox12 = nullptr;
    QPushButton* Button1 = nullptr; // "Generate" (the month)
    QDateEdit* dFrom = nullptr;
    QDateEdit* dTo = nullptr;
    QPushButton* Button4 = nullptr; // "Generate" (the dates)
    QPushButton* Button9 = nullptr; // the opening payables import

    // ---- Report page
    QLabel* lblFrom = nullptr;
    QLabel* lblTo = nullptr;
    QTableView* DBGrid1 = nullptr;
    QMenu* PopupMenu1 = nullptr; // the known purposes
    QLabel* lblCount = nullptr;
    QLabel* lblTotal = nullptr;
    QLineEdit* Edit2 = nullptr;     // payee
    QLineEdit* Edit1 = nullptr;     // nature
    QPushButton* Button3 = nullptr; // "Generate" (the filter)
    QPushButton* Button7 = nullptr; // "Scan Missing"
    QFrame* Panel1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button8 = nullptr; // "Close" (the panel)

    data::MemTable Chk;
    QDate PeriodFirst, PeriodLast;

    void FormShow();
    void FormClose();
    void Button11Click();
    void Button33Click();
    void Button34Click();
    void Button1Click();
    void Button4Click();
    void Button3Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton3Click();
    void ToolButton4Click();
    void DBGrid1DblClick();
    void DBGrid1TitleClick(int column);
    // Keeps the current row's purpose (typed, then Enter) with its check.
    void SetCheckPurpose();
    void PurposeChosen(const QString& caption);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildSelectPage();
    QWidget* buildReportPage();
    void showFund();
    void generate(const QDate& first, const QDate& last);
    void load(bool filtered);
    void applySort();
    void rebuildPurposeMenu();

    db::Database& db_;
    data::TableModel* model_ = nullptr;
    QString sortField_;
    bool sortDescending_ = false;
    bool loading_ = false;
};

inline TfrmRCI* frmRCI = nullptr;

} // namespace vantor
