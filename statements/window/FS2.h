#pragma once
// "Financial Statements": the accountant chooses the fund, the General Fund's scope, the year and month, the
// cash-flow method and "In thousands", and starts the outputs from here. "Setup" edits each account's
// statement line numbers; "Generate" writes the statements workbook (statements/FSGenerate.h) and shows the
// balances it used on the review page; "Template" opens the workbook's template; "Notes" writes the notes
// workbook (statements/NotesWorkbook.h).
//
// One instance, frmFS2, made at start-up and shown by the main window's "FS"; closing hides it and keeps its
// choices and the last balances loaded.
#include "platform/data/MemTable.h"
#include "statements/CashFlowCommon.h"
#include "statements/StatementBalances.h"
#include "statements/StatementRun.h"

#include <QWidget>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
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
namespace data {
class TableModel;
}
namespace ui {
class MonthList;
class YearList;
} // namespace ui

class TfrmFS2 : public QWidget {
    Q_OBJECT
public:
    // On DataModule1's connection.
    explicit TfrmFS2(QWidget* parent = nullptr);
    explicit TfrmFS2(db::Database& database, QWidget* parent = nullptr);
    ~TfrmFS2() override;

    QToolBar* ToolBar1 = nullptr;
    QToolButton* ToolButton1 = nullptr; // "Close"
    QToolButton* ToolButton2 = nullptr; // "Back"
    QLabel* StatusPanel0 = nullptr;     // the status bar's first panel: the fund caption

    QStackedWidget* PageControl1 = nullptr; // pages switched in code, no tabs
    QWidget* TabSheet1 = nullptr;           // main
    QWidget* tsSetup = nullptr;
    QWidget* TabSheet2 = nullptr; // review

    // ---- Main page
    QLabel* Label28 = nullptr; // the fund caption
    QLabel* Label44 = nullptr; // the trust fund's code
    QPushButton* Button11 = nullptr; // "General Fund"
    QPushButton* Button33 = nullptr; // "SEF"
    QPushButton* Button34 = nullptr; // "Trust Fund"
    QPushButton* Button9 = nullptr;  // "SHF"
    QPushButton* Button1 = nullptr;  // "Provident Fund", created hidden
    ui::YearList* ListBox11 = nullptr;
    ui::MonthList* ListBox12 = nullptr;
    QRadioButton* rbConsolidated = nullptr;
    QRadioButton* rbProper = nullptr;
    QRadioButton* rbEnterprise = nullptr;
    QComboBox* cbEconUnit = nullptr;
    QCheckBox* CheckBox1 = nullptr; // "Comparative Balance Sheet"
    QCheckBox* CheckBox2 = nullptr; // "T-Accounts Approach"
    QCheckBox* CheckBox3 = nullptr; // "In thousands"
    QPushButton* BitBtn16 = nullptr;     // "Generate"
    QToolButton* SpeedButton21 = nullptr; // "Template"
    QMenu* TemplateMenu = nullptr;
    QAction* UploadTemplates = nullptr;   // no action: shown disabled
    QAction* DownloadTemplates = nullptr; // no action: shown disabled
    QPushButton* Button7 = nullptr;       // "Notes"
    QPushButton* Button3 = nullptr;       // "Setup"
    QPlainTextEdit* Memo4 = nullptr;      // trace boxes of the statement rows
    QPlainTextEdit* Memo5 = nullptr;
    QPushButton* Button6 = nullptr; // hidden: comparative balance sheets
    QPushButton* Button5 = nullptr; // hidden: T-accounts approach
    QPushButton* Button2 = nullptr; // hidden
    QCheckBox* cbCondensed = nullptr; // "Include Condensed", hidden
    QCheckBox* cbPayables = nullptr;  // "Ignore Payables"
    QPushButton* Button8 = nullptr;   // "Consolidated ALL FUNDS": no action, shown disabled

    // ---- Setup page
    QTableView* DBGrid1 = nullptr; // T
    QPushButton* Button4 = nullptr; // "Save"
    QMenu* SetupMenu = nullptr;
    QAction* Copy1 = nullptr;
    QAction* Paste1 = nullptr;

    // ---- Review page
    QTableView* DBGrid2 = nullptr; // TB
    QTableView* DBGrid3 = nullptr; // SL of the current TB row
    QTableView* DBGrid4 = nullptr; // SL2 of the current SL row

    data::MemTable T;
    data::MemTable TB;
    data::MemTable SL;
    data::MemTable SL2;
    // The last balances loaded; the review grids show them.
    statements::StatementBalances Balances;
    // The cut-off, unit and accountant of the last Generate, for the hidden cash-flow builder.
    std::optional<statements::CashFlowSettings> LastCashFlowSettings;

    // The window's choices as one run; nullopt (after a message) when no year or month is chosen.
    std::optional<statements::StatementRun> ChosenRun(bool tell = true);

    // Handlers.
    void FormShow();
    void FormClose();
    void ToolButton1Click();
    void ToolButton2Click();
    void TabSheet1Show();
    void TabSheet2Show();
    void tsSetupShow();
    void Button11Click();
    void Button33Click();
    void Button34Click();
    void Button9Click();
    void Button1Click();
    void rbConsolidatedClick();
    void rbProperClick();
    void rbEnterpriseClick();
    void cbEconUnitSelect();
    void CheckBox1Click();
    void CheckBox2Click();
    void ListBox11Click();
    void ListBox11DblClick();
    void ListBox12Click();
    void Button3Click();
    void Button4Click();
    void DBGrid1DblClick();
    void Copy1Click();
    void Paste1Click();
    void BitBtn16Click();
    void SpeedButton21Click();
    void Button7Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildMainPage();
    QWidget* buildSetupPage();
    QWidget* buildReviewPage();
    void pageShown(QWidget* page);
    void setFundCaption(const QString& caption, bool toStatus = true);
    void useFund(bool general, bool trust);
    void writeSetting(const QString& key, const QString& value);
    void showSubs();
    void showSub2();

    db::Database& db_;
    data::TableModel* setup_ = nullptr;
    data::TableModel* tb_ = nullptr;
    data::TableModel* sl_ = nullptr;
    data::TableModel* sl2_ = nullptr;
};

inline TfrmFS2* frmFS2 = nullptr;

} // namespace vantor
