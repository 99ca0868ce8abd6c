#pragma once
// "Cash in Bank": the register of the current fund's check lines on the bank account for a period
// (journals/CashInBank.h does the work), its print and the drill-down into a voucher. Created on first use by
// Reports > "Cash In Bank".
#include "journals/CashInBank.h"
#include "platform/data/MemTable.h"

#include <QWidget>

class QDateEdit;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;

namespace vantor::data {
class TableModel;
}

namespace vantor {

class TfrmCashInBank : public QWidget {
    Q_OBJECT
public:
    explicit TfrmCashInBank(QWidget* parent = nullptr);
    ~TfrmCashInBank() override;

    QToolButton* ToolButton1 = nullptr; // "Close"
    QToolButton* ToolButton2 = nullptr; // "Back"
    QToolButton* ToolButton3 = nullptr; // "Print"
    QTabWidget* PageControl1 = nullptr;
    QWidget* tsMain = nullptr;
    QWidget* tsReport = nullptr;
    QDateEdit* dpFrom = nullptr;
    QDateEdit* dpTo = nullptr;
    QPushButton* Button1 = nullptr; // "Retrieve"
    QLabel* lblDateFrom = nullptr;
    QLabel* lblDateTo = nullptr;
    QTableView* DBGrid1 = nullptr;

    data::MemTable JEV;

    void FormShow();
    void Button1Click();
    void DBGrid1DblClick();
    void ToolButton2Click();
    void ToolButton3Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showPage(QWidget* page);

    data::TableModel* model_ = nullptr;
    QDate from_, to_; // the period retrieved
};

inline TfrmCashInBank* frmCashInBank = nullptr;

} // namespace vantor
