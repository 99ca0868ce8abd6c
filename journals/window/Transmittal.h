#pragma once
// "Transmittal": one month's vouchers of the current fund listed by journal, with a count per journal, for
// sending the month's vouchers on (TransmittalList.h does the work). The list copies into a new workbook and
// each voucher opens from it. Created at start-up, shown by Reports > "Transmittal".
#include "platform/data/MemTable.h"
#include "platform/db/Transaction.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableView;
class QToolButton;

namespace vantor {

namespace db {
class Database;
}
namespace ui {
class MonthList;
class YearList;
} // namespace ui

class TfrmTransmittal : public QWidget {
    Q_OBJECT
public:
    // On DataModule1's connection.
    explicit TfrmTransmittal(QWidget* parent = nullptr);
    explicit TfrmTransmittal(db::Database& database, QWidget* parent = nullptr);
    ~TfrmTransmittal() override;

    QToolButton* ToolButton1 = nullptr; // "Close"
    QToolButton* ToolButton2 = nullptr; // "Back", on the list page only
    QToolButton* ToolButton3 = nullptr; // "Export", on the list page only
    QLabel* StatusPanel0 = nullptr;     // the fund's name

    QStackedWidget* PageControl1 = nullptr;
    QWidget* tsSelect = nullptr;
    QWidget* tsList = nullptr;

    QPushButton* Button11 = nullptr; // "General Fund"
    QPushButton* Button33 = nullptr; // "SEF"
    QPushButton* Button34 = nullptr; // "Trust Fund"
    QLabel* Label28 = nullptr;       // the fund's name
    QLabel* Label44 = nullptr;       // the trust-fund code
    QComboBox* cbEconUnit = nullptr; // General Fund only
    ui::YearList* ListBox11 = nullptr;
    ui::MonthList* ListBox12 = nullptr;
    QPushButton* Button2 = nullptr; // "Retrieve"

    QLabel* lblMonth = nullptr; // "March 2024"
    QTableView* DBGrid1 = nullptr;

    data::MemTable List;
    db::Transaction IBTransaction1;

    void FormShow();
    void Button11Click();
    void Button33Click();
    void Button34Click();
    void Button2Click();
    void ToolButton2Click();
    void ToolButton3Click();
    void DBGrid1DblClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showPage(QWidget* page);
    void showFund(const QString& name, bool trust);
    void writeSetting(const QString& key, int value);

    int year_ = 0;
    int month_ = 0;
};

inline TfrmTransmittal* frmTransmittal = nullptr;

} // namespace vantor
