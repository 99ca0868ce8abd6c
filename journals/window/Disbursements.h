#pragma once
// "Disbursements": the check and cash disbursement vouchers of the current fund dated within a span of days,
// with DV and check numbers, payee and amount paid, their total, the print "DISBURSEMENTS REPORT" and a
// drill-down into each voucher (DisbursementsReport.h does the work). Created at start-up, shown by Reports >
// "Disbursements Report".
#include "platform/data/MemTable.h"
#include "platform/db/Currency.h"
#include "platform/db/Transaction.h"

#include <QDate>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableView;
class QToolButton;

namespace vantor {

namespace db {
class Database;
}

class TfrmDisbursements : public QWidget {
    Q_OBJECT
public:
    // On DataModule1's connection.
    explicit TfrmDisbursements(QWidget* parent = nullptr);
    explicit TfrmDisbursements(db::Database& database, QWidget* parent = nullptr);
    ~TfrmDisbursements() override;

    QToolButton* ToolButton1 = nullptr; // "Close"
    QToolButton* ToolButton2 = nullptr; // "Back"
    QToolButton* ToolButton3 = nullptr; // "Print"

    QStackedWidget* PageControl1 = nullptr;
    QWidget* tsGrid = nullptr;   // "List": the selection
    QWidget* tsRecord = nullptr; // "Record": the result

    QPushButton* Button10 = nullptr; // "General Fund"
    QPushButton* Button11 = nullptr; // "SEF"
    QPushButton* Button12 = nullptr; // "Trust Fund"
    QLabel* Label39 = nullptr;       // the fund's title
    QLabel* Label44 = nullptr;       // the trust-fund code
    QRadioButton* rbConsolidated = nullptr;
    QRadioButton* rbProper = nullptr;
    QRadioButton* rbEnterprise = nullptr; // "Special Account"
    QComboBox* cbEconUnit = nullptr;
    QDateEdit* dFrom = nullptr;
    QDateEdit* dTo = nullptr;
    QPushButton* Button1 = nullptr; // "Retrieve"

    QLabel* lblDate = nullptr;
    QTableView* DBGrid1 = nullptr;
    QLabel* lblTotal = nullptr;

    data::MemTable T;
    db::Transaction IBTransaction1;

    void FormShow();
    void Button10Click();
    void Button11Click();
    void Button12Click();
    void rbProperClick();
    void rbEnterpriseClick();
    void Button1Click();
    void ToolButton2Click();
    void ToolButton3Click();
    void DBGrid1DblClick();

    // The span and total of the list shown.
    QDate From() const { return from_; }
    QDate To() const { return to_; }
    Currency Total() const { return total_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showPage(QWidget* page);
    void showFund(const QString& title, bool trust);

    QDate from_;
    QDate to_;
    Currency total_;
};

inline TfrmDisbursements* frmDisbursements = nullptr;

} // namespace vantor
