#pragma once
// "Accountant's Advice": the checks that no advice has taken yet, by bank account ("Refresh"); a bank
// account's checks on the record page, ticked one by one; "Print" stores the ticked checks as a new advice
// (checks/AdviceStore.h) and previews it, or previews a stored advice again. A stored advice is found by its
// number or a payee; a check's number and date are corrected in the "Update JEV" dialog.
//
// One instance, frmAdvice, created at start-up; closing hides it.
#include "checks/AdviceStore.h"
#include "platform/data/MemTable.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLineEdit;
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

class TfrmAdvice : public QWidget {
    Q_OBJECT
public:
    explicit TfrmAdvice(QWidget* parent = nullptr);
    explicit TfrmAdvice(db::Database& database, QWidget* parent = nullptr);
    ~TfrmAdvice() override;

    QToolBar* ToolBar1 = nullptr;
    QToolButton* ToolButton1 = nullptr; // "Close"
    QToolButton* ToolButton2 = nullptr; // "Back"
    QToolButton* ToolButton3 = nullptr; // "New"
    QToolButton* ToolButton4 = nullptr; // "Print"

    QStackedWidget* PageControl1 = nullptr;
    QWidget* tsSelect = nullptr;
    QWidget* tsRecord = nullptr;

    // ---- Selection page
    QTableView* DBGrid3 = nullptr;  // bank accounts
    QTableView* DBGrid2 = nullptr;  // checks for advice
    QPushButton* Button1 = nullptr; // "Refresh"
    QLineEdit* sAdviceNum = nullptr;
    QPushButton* SpeedButton2 = nullptr; // retrieve an advice
    QLineEdit* sJEVNum = nullptr;
    QPushButton* Button2 = nullptr; // "Retrieve" (check data of a voucher)

    // ---- Record page
    QLineEdit* edtAdviceNum = nullptr;
    QLineEdit* edtBankCode = nullptr;
    QLineEdit* edtAccountNum = nullptr;
    QLineEdit* edtBankName = nullptr;
    QLineEdit* edtBankAddress = nullptr;
    QDateEdit* edtAdviceDate = nullptr;
    QComboBox* cbRepresentative = nullptr;
    QTableView* DBGrid1 = nullptr;

    data::MemTable L;        // the pending checks
    data::MemTable BankAcct; // their bank accounts
    data::MemTable Chk;      // the advice's lines
    QString RecordMode;      // "ADD", "UPDATE" or empty

    void FormShow();
    void Button1Click();
    void DBGrid3DblClick();
    void DBGrid2DblClick();
    void DBGrid1CellClick(int column);
    void SpeedButton2Click();
    void Button2Click();
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton3Click();
    void ToolButton4Click();
    // Enter in "Bank": the bank picked from the banks fills the bank's boxes.
    void edtBankCodeEnter();
    // Enter in the lines: on the first column of a line without an account number, the bank's account numbers
    // are offered first; then the selection moves one column to the right.
    void DBGrid1Enter();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildSelectPage();
    QWidget* buildRecordPage();
    void pageShown();
    void showAdvice(const checks::Advice& advice);
    void preview();
    void openCheckData(const QString& jevNum, const QString& checkNum, const QDate& checkDate);

    db::Database& db_;
    checks::PendingChecks pending_;
    QString accountFund_; // the fund of the bank account whose advice is open
    QString accountant_, designation_;
    data::TableModel* chkModel_ = nullptr;
};

inline TfrmAdvice* frmAdvice = nullptr;

} // namespace vantor
