#pragma once
// "Supplier Ledger": the suppliers of the PAYEE master and, for the one opened, its details and every
// disbursement voucher paid to it (ledgers/SupplierLedger.h does the work); print, export and the drill-down
// into a voucher. Created on first use by Ledgers > "Supplier" and Reports > "Supplier Ledger".
#include "ledgers/SupplierLedger.h"
#include "platform/data/MemTable.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QTabWidget;
class QTableView;
class QToolButton;

namespace vantor::data {
class TableModel;
}
namespace vantor::ui {
class YearList;
}

namespace vantor::ledgers {

class TfrmSupplierLedger : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSupplierLedger(QWidget* parent = nullptr);
    ~TfrmSupplierLedger() override;

    QToolButton* ToolButton1 = nullptr; // "Close"
    QToolButton* ToolButton2 = nullptr; // "Back"
    QToolButton* ToolButton3 = nullptr; // "Print"
    QToolButton* ToolButton4 = nullptr; // "Export"
    QTabWidget* PageControl1 = nullptr;
    QWidget* tsGrid = nullptr;
    QWidget* tsRecord = nullptr;
    ui::YearList* ListBox11 = nullptr;
    QLineEdit* sSub = nullptr;
    QToolButton* SpeedButton1 = nullptr; // "..."
    QTableView* DBGrid1 = nullptr;       // the suppliers
    QLabel* Label3 = nullptr;
    QLabel* lblSupplier = nullptr;
    QLabel* lblAddress = nullptr;
    QLabel* lblContactNum = nullptr;
    QLabel* lblVATCode = nullptr;
    QLabel* lblTIN = nullptr;
    QTableView* DBGrid2 = nullptr; // the ledger

    data::MemTable Supplier;
    data::MemTable Ledger;

    void FormShow();
    void DBGrid1DblClick();
    void DBGrid2DblClick();
    void ListBox11Click();
    void ListBox11DblClick(int row);
    void SpeedButton1Click();
    void ToolButton2Click();
    void ToolButton3Click();
    void ToolButton4Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showPage(QWidget* page);
    // Loads the supplier's details and ledger and shows the record page; false after an error box.
    bool LoadSupplierLedger(const QString& name);

    data::TableModel* suppliers_ = nullptr;
    data::TableModel* ledger_ = nullptr;
};

inline TfrmSupplierLedger* frmSupplierLedger = nullptr;

} // namespace vantor::ledgers
