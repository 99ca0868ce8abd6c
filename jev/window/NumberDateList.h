#pragma once
// The voucher's invoice and purchase-order lists share one dialog shape: a grid of numbers and dates edited
// in place (so "OK" and "Close" both keep what was typed) over a list the voucher owns, with Enter walking
// from the number to the date and on to the next row. TdlgInvoices and TdlgPOs are this dialog over their
// lists.
//
// The journal pages show the first entry of a list in a number box and a date box beside the button that
// opens it: the box's number goes into the list's first row before the dialog shows (PutFieldIntoList), and
// the list's first entry comes back into the boxes after it closes (TakeFieldFromList), highlighted while
// the list holds an entry.
#include <QDate>
#include <QDialog>
#include <QString>
#include <optional>

class QPushButton;
class QTableView;

namespace vantor {

namespace data {
class MemTable;
class TableModel;
} // namespace data

// Enter in a number-and-date grid. Column 0 is the number, column 1 the date.
class NumberDateListEnter {
public:
    struct Step {
        int Row = -1;   // the row to make current
        int Column = 0; // the column to edit next
    };
    // Posts the row being edited; the number column goes on to the date column; the date column goes to the
    // next row's number, except on the last row, where the first Enter only marks the end of the list and the
    // next one appends a row. An empty list gets its first row.
    Step Enter(data::MemTable& list, int column);

private:
    std::optional<quint64> endMarked_; // the last row, after one Enter in its date column
};

class TNumberDateListDialog : public QDialog {
    Q_OBJECT
public:
    TNumberDateListDialog(const QString& caption, const QString& numberField, const QString& numberTitle,
                          const QString& dateField, QWidget* parent = nullptr);
    ~TNumberDateListDialog() override;

    // The list shown and edited: the voucher's own.
    void setList(data::MemTable* list);
    data::MemTable* list() const { return list_; }

    QTableView* DBGrid1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Close

    bool DBGrid1KeyDown(int key); // Enter; true when it was handled
    void done(int result) override;

private:
    void finishCellEdit();

    QString numberField_, numberTitle_, dateField_;
    data::MemTable* list_ = nullptr;
    data::TableModel* model_ = nullptr;
    NumberDateListEnter enter_;
};

// Before the dialog shows: a number typed in the page's box becomes the list's first entry (a new row in an
// empty list, else the first row overwritten). A blank number changes nothing.
void PutFieldIntoList(data::MemTable& list, const QString& numberField, const QString& dateField,
                      const QString& number, const QDate& date);
// After it closes: the first entry with a number goes back into the page's boxes; answers whether the list
// holds one (the boxes are then highlighted). An empty list leaves the boxes as typed.
bool TakeFieldFromList(data::MemTable& list, const QString& numberField, const QString& dateField,
                       QString& number, QDate& date);

} // namespace vantor
