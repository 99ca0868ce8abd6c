#pragma once
// "Transactions for the Day": the current fund's voucher lines of a period, voucher by voucher with their
// totals and the subsidiary mark (journals/Trans.h does the work), its print and the drill-down into a
// voucher. Created on first use by Reports > "Transactions".
#include "journals/Trans.h"
#include "platform/data/MemTable.h"

#include <QWidget>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;

namespace vantor::data {
class TableModel;
}

namespace vantor {

class TfrmTrans : public QWidget {
    Q_OBJECT
public:
    explicit TfrmTrans(QWidget* parent = nullptr);
    ~TfrmTrans() override;

    QToolButton* ToolButton1 = nullptr; // "Close"
    QToolButton* ToolButton2 = nullptr; // "Back"
    QToolButton* ToolButton3 = nullptr; // "Print"
    QTabWidget* PageControl1 = nullptr;
    QWidget* tsGrid = nullptr;
    QWidget* tsRecord = nullptr;
    QDateEdit* dFrom = nullptr;
    QDateEdit* dTo = nullptr;
    QLineEdit* edtAcctCode = nullptr;
    QPushButton* Button1 = nullptr; // "Retrieve"
    QLabel* lblDate = nullptr;
    QTableView* DBGrid1 = nullptr;
    QLabel* Label3 = nullptr; // the debit total
    QLabel* Label4 = nullptr; // the credit total

    data::MemTable T;

    void FormShow();
    void Button1Click();
    void tsRecordShow();
    void DBGrid1DblClick();
    void ToolButton2Click();
    void ToolButton3Click();
    void FormClose();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showPage(QWidget* page);

    data::TableModel* model_ = nullptr;
};

inline TfrmTrans* frmTrans = nullptr;

} // namespace vantor
