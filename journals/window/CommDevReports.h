#pragma once
// "CommDev Reports": the books of the 20% development fund kept inside the current fund as the subsidiary
// "62" of the older three-digit chart: the month's cash receipts, check and cash disbursement and general
// journals (grids and workbooks), and two actions the window keeps off screen, the development-fund trial
// balance and "Post to Ledgers". Nothing in the main window opens it; CommDevReports1Click creates and shows
// it.
#include "journals/CommDevBooks.h"
#include "journals/CommDevJournals.h"
#include "journals/Recap.h"
#include "platform/data/MemTable.h"
#include "platform/db/Transaction.h"

#include <QWidget>

class QCheckBox;
class QPixmap;
class QLabel;
class QListWidget;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTableView;
class QToolButton;

namespace vantor::ui {
class MonthList;
}

namespace vantor {

class TfrmCommDevReports : public QWidget {
    Q_OBJECT
public:
    explicit TfrmCommDevReports(QWidget* parent = nullptr);
    ~TfrmCommDevReports() override;

    QToolButton* ToolButton1 = nullptr; // "Close"
    QToolButton* ToolButton2 = nullptr; // "Back"
    QToolButton* ToolButton3 = nullptr; // "Print"
    QToolButton* ToolButton4 = nullptr; // "Export" (hidden)
    QTabWidget* PageControl1 = nullptr;
    QWidget* tsGrid = nullptr;
    QWidget* tsTrialBalance = nullptr;
    QWidget* tsCheckDisbursement = nullptr;
    QWidget* tsCashDis = nullptr;
    QWidget* tsCOL = nullptr;
    QWidget* tsGEN = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    // tsGrid
    QListWidget* ListBox11 = nullptr; // "2001" to "2009"
    ui::MonthList* ListBox12 = nullptr;
    QLabel* Label28 = nullptr;       // the fund label
    QPushButton* BitBtn5 = nullptr;  // "Trial Balance" (hidden)
    QPushButton* Button23 = nullptr; // "Post to Ledgers" (hidden)
    QPushButton* BitBtn10 = nullptr; // "Cash Receipts Journal"
    QPushButton* BitBtn11 = nullptr; // "Check Disbursement Journal"
    QPushButton* BitBtn12 = nullptr; // "Cash Disbursement Journal"
    QPushButton* BitBtn14 = nullptr; // "General Journal"
    // tsTrialBalance
    QLabel* Label25 = nullptr; // the month
    QLabel* Label26 = nullptr; // credit total
    QLabel* Label27 = nullptr; // debit total
    QTableView* DBGrid7 = nullptr;
    QPushButton* Button15 = nullptr; // "Edit Template"
    // tsCheckDisbursement
    QPushButton* Button9 = nullptr;  // "Retrieve"
    QCheckBox* CheckBox1 = nullptr;  // "No Excel"
    QPushButton* Button3 = nullptr;  // the grid fill (hidden)
    QPushButton* Button13 = nullptr; // "Edit Template"
    QTableView* DBGrid4 = nullptr;
    // tsCashDis
    QPushButton* Button1 = nullptr; // "Retrieve"
    QCheckBox* CheckBox2 = nullptr; // "No Excel"
    QPushButton* Button2 = nullptr; // the grid fill (hidden)
    QPushButton* Button4 = nullptr; // "Edit Template"
    QTableView* DBGrid1 = nullptr;
    // tsCOL
    QPushButton* Button6 = nullptr; // "Retrieve"
    QCheckBox* CheckBox3 = nullptr; // "No Excel"
    QPushButton* Button7 = nullptr; // the grid fill (hidden)
    QPushButton* Button5 = nullptr; // "Edit Template"
    QTableView* DBGrid2 = nullptr;
    // tsGEN
    QPushButton* Button8 = nullptr;  // "Retrieve"
    QPushButton* Button10 = nullptr; // the grid fill (hidden)
    QCheckBox* CheckBox4 = nullptr;  // "No Excel"
    QTableView* DBGrid3 = nullptr;
    QPushButton* Button11 = nullptr; // "Edit Template"
    QPushButton* Button12 = nullptr; // "Test Old"
    QPushButton* Button14 = nullptr; // "Test New" (no action)

    db::Transaction IBTransaction1;
    journals::CommDevTrialBalance TrialBalance;
    data::MemTable CheckDis;
    data::MemTable CashDis;
    data::MemTable CashReceipts;
    data::MemTable General;
    journals::CommDevRecap Recap; // the last journal's recapitulation
    QString LastOutput;           // the workbook written last

    void FormShow();
    void FormClose();
    void ToolButton2Click();
    void ToolButton3Click();
    void BitBtn5Click();
    void Button23Click();
    void BitBtn10Click();
    void BitBtn11Click();
    void BitBtn12Click();
    void BitBtn14Click();
    void Button9Click();
    void Button3Click();
    void Button1Click();
    void Button2Click();
    void Button15Click();
    void Button13Click();
    void Button4Click();
    void Button6Click();
    void Button7Click();
    void Button5Click();
    void Button8Click();
    void Button10Click();
    void Button11Click();
    void Button12Click();
    // The shared background picture on the tool bar and the pages.
    void applyBrush(const QPixmap& picture);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showPage(QWidget* page);
    // The chosen year and month; false after a message when either is not chosen.
    bool chosenMonth(int& year, int& month);
    journals::JournalSelection selection(const QString& fundTitle);
    void retrieve(journals::CommDevJournal kind);
    bool fill(journals::CommDevJournal kind);
    void showJournal(journals::CommDevJournal kind);
    void editTemplate(const QString& name);
    // A journal page's "No Excel", hidden fill button, grid and table.
    struct JournalPage {
        QCheckBox* NoExcel;
        QPushButton* Fill;
        QTableView* Grid;
        data::MemTable* Rows;
    };
    JournalPage journalPage(journals::CommDevJournal kind);

    journals::JournalSelection fillSelection_;
    journals::JournalColumns fillColumns_;
    journals::JournalSelection generalSelection_;
    bool fillSucceeded_ = false;
};

inline TfrmCommDevReports* frmCommDevReports = nullptr;

// Creates the window when there is none and shows it, not modally.
void CommDevReports1Click();

} // namespace vantor
