#pragma once
// The shared pick list over any query. A caller fills its query, says which field the user searches by
// typing and which one to return, shows it modally and reads the chosen row:
//
//     frmLookup->IBQuery1.setSql("SELECT ACCTCODE, ACCTNAME FROM CHARTACCT WHERE ACCTNAME LIKE :NAME "
//                                "ORDER BY ACCTNAME");
//     frmLookup->IBQuery1.bind("NAME", typed + "%");
//     frmLookup->SearchString = "ACCTNAME";
//     frmLookup->ReturnField = "ACCTCODE";
//     if (ui::prompts().exec(*frmLookup) == QDialog::Accepted) {
//         code = frmLookup->SearchString;                       // the chosen row's ACCTCODE
//         name = frmLookup->currentString("ACCTNAME");          // any other field of that row
//     }
//
// The rows are read when the dialog shows, in a short read-only transaction of its own that ends right away;
// the chosen row stays readable until the next show.
#include "platform/data/MemTable.h"
#include "platform/data/TableModel.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QDialog>
#include <QList>
#include <QVariant>
#include <functional>

class QLabel;
class QPushButton;
class QTableView;

namespace vantor {

namespace db {
class Database;
}

class TfrmLookup : public QDialog {
    Q_OBJECT
public:
    // On DataModule1's connection.
    explicit TfrmLookup(QWidget* parent = nullptr);
    explicit TfrmLookup(db::Database& database, QWidget* parent = nullptr);
    ~TfrmLookup() override;

    // Before the show: the field searched while the user types. After OK: the ReturnField value of the chosen
    // row.
    QString SearchString;
    QString ReturnField;
    QString ExtendedField;  // optional second field to return ...
    QString ExtendedString; // ... into this

    db::Transaction IBTransaction1; // read-only
    db::Query IBQuery1;             // the caller's select, with its parameters bound

    QTableView* DBGrid1 = nullptr;
    QLabel* Label1 = nullptr;       // the characters typed so far
    QPushButton* BitBtn1 = nullptr; // OK (the default button)
    QPushButton* BitBtn2 = nullptr; // Cancel

    // A field of the current (after OK: the chosen) row; empty/null when there are no rows or no such field.
    QVariant currentValue(const QString& field) const;
    QString currentString(const QString& field) const;
    // The rows shown, with the cursor on the current row.
    const data::MemTable& rows() const { return rows_; }
    // The type-ahead buffer.
    QString typedSoFar() const { return typed_; }

    // Handlers.
    void FormShow();
    void BitBtn1Click();
    void DBGrid1DblClick();
    void TypeAhead(const QString& text); // characters typed while the dialog shows
    void Backspace();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool copyReturnValues();
    void fitToColumns();

    data::MemTable rows_;
    data::TableModel* model_ = nullptr;
    QString typed_;
};

inline TfrmLookup* frmLookup = nullptr;

// The grid's columns for a lookup over these fields: dates "mm/dd/yyyy"; AMOUNT, DEBIT and CREDIT
// ",0.00;-0.00; " (zero shows blank); PARTICULARS 500 (any case), JEVNUM 150, USERID 80, PAYEE 400 pixels
// wide; other columns the width naturalWidth gives them; then no column wider than 400.
QList<data::TableModel::Column> LookupColumns(const data::FieldDefs& fields,
                                              const std::function<int(int field)>& naturalWidth);
// The grid's width for these column widths: 9, the widths, one per column and 23 for the scroll bar; at least
// 175.
int LookupGridWidth(const QList<int>& columnWidths);

} // namespace vantor
