#pragma once
// "Depreciation Adjustments": one month of the stored depreciation schedules as the lines of a voucher.
// "Generate" sums the month per account, a double click on a line shows the assets behind it, and
// "Create JEV" opens a new voucher in the voucher window with those lines; the user saves it there. The
// dialog itself writes nothing. Created at start-up; the property register's "Depr. Adjustment" shows it.
#include "platform/data/MemTable.h"
#include "property/DepreciationMonth.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace vantor::data {
class TableModel;
}
namespace vantor::db {
class Database;
}

namespace vantor::property {

class TdlgGenDepr : public QDialog {
    Q_OBJECT
public:
    // On DataModule1's connection.
    explicit TdlgGenDepr(QWidget* parent = nullptr);
    explicit TdlgGenDepr(db::Database& database, QWidget* parent = nullptr);
    ~TdlgGenDepr() override;

    data::MemTable J;      // AcctCode, AcctName, Debit, Credit, Seq
    data::MemTable Assets; // Number, Name, Amount
    int PeriodYear = 0;
    int PeriodMonth = 0;

    QStackedWidget* PageControl1 = nullptr;
    QWidget* tsSelect = nullptr;
    QWidget* tsRecord = nullptr;
    QDateEdit* dSelect = nullptr;
    QPushButton* Button1 = nullptr; // "Generate"
    QPushButton* Button2 = nullptr; // "Create JEV"
    QTableView* DBGrid1 = nullptr;  // the lines
    QLabel* Label2 = nullptr;       // debit total
    QLabel* Label3 = nullptr;       // credit total
    QPushButton* BitBtn1 = nullptr; // "Back"
    QLabel* Label4 = nullptr;       // the line's account
    QTableView* DBGrid2 = nullptr;  // the line's assets
    QLabel* Label5 = nullptr;       // their total

    void FormShow();
    void Button1Click();
    void DBGrid1DblClick();
    void BitBtn1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void tsRecordShow();
    db::Database& db_;
    data::TableModel* linesModel_ = nullptr;
    data::TableModel* assetsModel_ = nullptr;
};

inline TdlgGenDepr* dlgGenDepr = nullptr;

} // namespace vantor::property
