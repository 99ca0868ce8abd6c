#pragma once
// "Schedules": the schedules of accounts. The selection page picks the fund, the year, the month and (for the
// General Fund) the economic unit; "Receivables", "Payables" and "All" build a schedule (statements/
// ScheduleBuilders.h) into the table Acct that the schedule page's grid shows, marking an account whose
// balance differs from its subsidiaries' total. A double click on the code opens the ledger there; on the
// unit column, the second grid. "Print" previews rptSchedule (statements/SchedulePrint.h), "Export" writes
// the subsidiary schedules workbook or the receivables and payables workbook
// (statements/ScheduleWorkbooks.h).
//
// One instance, frmSchedules2, created at start-up; closing hides it and keeps the last schedule.
#include "platform/data/MemTable.h"
#include "platform/db/Transaction.h"
#include "statements/ScheduleBuilders.h"

#include <QDate>
#include <QWidget>

class QComboBox;
class QLabel;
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

class TfrmSchedules2 : public QWidget {
    Q_OBJECT
public:
    // On DataModule1's connection.
    explicit TfrmSchedules2(QWidget* parent = nullptr);
    explicit TfrmSchedules2(db::Database& database, QWidget* parent = nullptr);
    ~TfrmSchedules2() override;

    QToolBar* ToolBar1 = nullptr;
    QToolButton* ToolButton1 = nullptr; // "Close"
    QToolButton* ToolButton4 = nullptr; // "Back"
    QToolButton* ToolButton5 = nullptr; // "Print"
    QToolButton* ToolButton2 = nullptr; // "Export"
    QLabel* StatusPanel0 = nullptr;     // the fund caption

    QStackedWidget* PageControl1 = nullptr; // pages switched in code, no tab headers
    QWidget* tsMain = nullptr;
    QWidget* tsReport = nullptr;
    QWidget* tsSubs = nullptr;
    QWidget* tsReports = nullptr; // the print's place; the print is laid out in code

    // ---- Selection page
    QLabel* Label28 = nullptr; // the fund caption
    QLabel* Label44 = nullptr; // the trust code, shown after "Trust Fund"
    ui::YearList* ListBox11 = nullptr;
    ui::MonthList* ListBox12 = nullptr;
    QComboBox* cbEconUnit = nullptr; // "CONSOLIDATED", "PROPER" and the enterprises (General Fund only)
    QPushButton* Button11 = nullptr; // "General Fund"
    QPushButton* Button33 = nullptr; // "SEF"
    QPushButton* Button34 = nullptr; // "Trust Fund"
    QPushButton* Button4 = nullptr;  // "SHF"
    QPushButton* Button2 = nullptr;  // "Receivables"
    QPushButton* Button1 = nullptr;  // "Payables"
    QPushButton* Button3 = nullptr;  // "All"

    // ---- Schedule pages
    QLabel* lblTitle = nullptr;
    QLabel* Label1 = nullptr; // the fund line
    QTableView* DBGrid2 = nullptr;
    QTableView* DBGrid1 = nullptr;

    // The last schedule built.
    data::MemTable Acct;
    QDate ScheduleYearStart;
    QDate ScheduleAsOfDate;
    db::Transaction IBTransaction1;

    // Handlers.
    void FormShow();
    void Button11Click();
    void Button33Click();
    void Button34Click();
    void Button4Click();
    void Button2Click();
    void Button1Click();
    void Button3Click();
    void ListBox11Click();
    void ListBox12Click();
    void cbEconUnitCloseUp();
    void ToolButton1Click();
    void ToolButton4Click();
    void ToolButton5Click();
    void ToolButton2Click();
    // A double click in a grid on `column` of DBGrid2's columns (Code 0, EconUnit 1, ...).
    void DBGrid2DblClick(int column);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildMainPage();
    QWidget* buildReportPage();
    QWidget* buildSubsPage();
    void pageShown(QWidget* page);
    void setFundCaption(const QString& caption);
    void useFund(bool general, bool trust);
    void runBuild(statements::ScheduleKind kind);
    QString fundCaption() const;

    data::TableModel* model2_ = nullptr;
    data::TableModel* model1_ = nullptr;
};

inline TfrmSchedules2* frmSchedules2 = nullptr;

} // namespace vantor
