#pragma once
// "Financial Statements" of the old three-character chart: the accountant picks the fund, the year and the
// month and "Generate" fills the fund's "fs.xlsx" into "reports/<year> <Month> Income.xlsx"
// (statements/OldStatements.h), with the cash-flow statement and the monthly summary that follow it.
// "Template" (SpeedButton21) hands the fund's template to the desktop for editing.
//
// Nothing in the main window opens it; EnsureFS() makes the one instance, frmFS, when it is wanted. Closing
// hides it and keeps the year, month and "Detailed" in the INI file. The cash-flow commands are hidden
// buttons (Button2 to Button6), reached by calling their handlers.
#include "platform/db/Transaction.h"
#include "statements/OldStatements.h"

#include <QWidget>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;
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

class TfrmFS : public QWidget {
    Q_OBJECT
public:
    // On DataModule1's connection.
    explicit TfrmFS(QWidget* parent = nullptr);
    explicit TfrmFS(db::Database& database, QWidget* parent = nullptr);
    ~TfrmFS() override;

    QToolBar* ToolBar1 = nullptr;
    QToolButton* ToolButton1 = nullptr; // "Close"
    QStackedWidget* PageControl1 = nullptr;
    QWidget* tsSelect = nullptr;

    QLabel* Label45 = nullptr;         // "Financial Statements"
    QLabel* Label28 = nullptr;         // the fund caption
    QLabel* Label44 = nullptr;         // the trust fund's code
    ui::YearList* ListBox11 = nullptr; // "2006" to "2017"
    ui::MonthList* ListBox12 = nullptr;
    QPushButton* Button11 = nullptr;      // "General Fund"
    QPushButton* Button33 = nullptr;      // "SEF"
    QPushButton* Button34 = nullptr;      // "Trust Fund"
    QPushButton* Button1 = nullptr;       // "Provident Fund"
    QCheckBox* CheckBox1 = nullptr;       // "Detailed"
    QPushButton* BitBtn16 = nullptr;      // "Generate"
    QPushButton* BitBtn1 = nullptr;       // "Template": runs Generate too
    QToolButton* SpeedButton21 = nullptr; // "Template": the fund's template for editing
    // Hidden.
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr; // "Mark Cash Flow JEVs"
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr; // "Setup"
    QPushButton* Button6 = nullptr;
    QLabel* StatusPanel0 = nullptr; // the status bar's two panels
    QLabel* StatusPanel1 = nullptr;

    // The window's transaction: each command rolls it back when active, starts it and ends it.
    db::Transaction IBTransaction1;
    // The accountant's name of the last Generate (CONFIG ACCOUNTANT); the cash-flow statements write it too.
    QString AccountantName;
    // What Generate runs after its five sheets, in its transaction and on its workbook, before it commits:
    // the cash-flow statement from balances and the monthly summary.
    statements::OldStatementsFollowUp GenerateFollowUp;
    // The output of the last Generate that saved one.
    QString LastOutput;

    // The window's choices; nullopt (after a message when `tell`) when no year or month is chosen.
    std::optional<statements::OldStatementChoice> Choice(bool tell = true);

    // Handlers.
    void FormCreate();
    void FormShow();
    void FormClose();
    void ToolButton1Click();
    void Button11Click();
    void Button33Click();
    void Button34Click();
    void Button1Click();
    void ListBox11Click();
    void ListBox12Click();
    void SpeedButton21Click();
    void BitBtn16Click();
    // The hidden cash-flow commands.
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildSelectPage();
    // Sets GenerateFollowUp to the cash-flow steps (beside the hidden commands' handlers).
    void wireCashFlowSteps();
    void saveSelection();

    db::Database& db_;
};

inline TfrmFS* frmFS = nullptr;

// The one instance, made on first use.
TfrmFS& EnsureFS();

} // namespace vantor
