#pragma once
// "Bank Accounts Journal": the month's columnar check journal of one bank sub-account of the current fund
// (journals/BanksJournal.h does the work). The "Accounts" page chooses the year, the month and the
// sub-account (a double-click opens its "Subsidiary" page); "Retrieve" there writes the workbook from the
// sub-account's own template. Nothing in the main window opens it; BankAccountsJournal1Click creates and
// shows it.
#include "journals/BanksJournal.h"
#include "platform/data/MemTable.h"
#include "platform/db/Transaction.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;

namespace vantor::ui {
class MonthList;
}

namespace vantor {

class TfrmBanksJournal : public QWidget {
    Q_OBJECT
public:
    explicit TfrmBanksJournal(QWidget* parent = nullptr);
    ~TfrmBanksJournal() override;

    QToolButton* ToolButton1 = nullptr; // "Close"
    QToolButton* ToolButton2 = nullptr; // "Back"
    QTabWidget* PageControl1 = nullptr;
    QWidget* tsAccounts = nullptr;
    QWidget* tsSubsidiary = nullptr;
    QListWidget* ListBox1 = nullptr; // "2001" to "2009"
    ui::MonthList* ListBox2 = nullptr;
    QTableView* DBGrid1 = nullptr;   // the bank sub-accounts
    QLabel* lblSubsidiary = nullptr; // the chosen sub-account
    QPushButton* Button1 = nullptr;  // "Retrieve"
    QPushButton* Button2 = nullptr;  // the builder (hidden)
    QPushButton* Button3 = nullptr;  // "Edit Template"
    QTableView* DBGrid2 = nullptr;   // the journal

    db::Transaction IBTransaction1;
    data::MemTable Accounts; // SubAcctCode, Title
    data::MemTable Journal;
    journals::CommDevRecap Recap;
    QString LastOutput;

    void FormShow();
    void FormClose();
    void DBGrid1DblClick();
    void ToolButton2Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showPage(QWidget* page);
    void showJournal();

    QString subAcctCode_;
    journals::JournalSelection selection_;
    journals::JournalColumns columns_;
    bool built_ = false;
};

inline TfrmBanksJournal* frmBanksJournal = nullptr;

// Creates the window when there is none and shows it, not modally.
void BankAccountsJournal1Click();

} // namespace vantor
