#pragma once
// "Muliple Checks": the several checks and payees of a check-disbursement voucher, edited in a grid straight
// in the voucher's own list (JEVRecord::Multi), so "OK" and "Cancel" both close it and keep every change.
// The voucher's save stores the list and its retrieve reads it back. Shown modally by a click on the
// caption "Payee" of the voucher window's check-disbursement page.
//
// Enter walks the row: the check number, the payee, the amount; Enter in the amount of the last row adds a
// row and goes to its check number. Amounts are kept to the centavo.
#include <QDialog>

class QPushButton;
class QTableView;

namespace vantor {

namespace data {
class MemTable;
class TableModel;
} // namespace data

// The grid's columns: check number, payee, amount.
enum MultiChecksColumn { MultiCheckNum = 0, MultiPayeeName = 1, MultiAmount = 2 };

// Enter in a column of the list's current row (its edit posted first): the column to go to on the current
// row (-1: the cursor stays). In the amount of the last row a row is appended and made current.
int MultiChecksEnter(data::MemTable& multi, int column);

// Rows with neither a check number, a payee nor an amount are dropped (a row added by Enter and left
// empty).
void DropBlankChecks(data::MemTable& multi);

class TfrmMulti : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMulti(QWidget* parent = nullptr);
    ~TfrmMulti() override;

    // The list shown and edited: the voucher's own.
    void setList(data::MemTable* multi);

    QTableView* DBGrid1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel

    bool DBGrid1KeyDown(int key); // Enter; true when it was handled
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool finishCellEdit();

    data::MemTable* multi_ = nullptr;
    data::TableModel* model_ = nullptr;
};

inline TfrmMulti* frmMulti = nullptr;

} // namespace vantor
