#pragma once
// "Checker": finds, for one month of the current fund, voucher lines without their subsidiary breakdown and
// subsidiary codes the fund's chart does not hold (ledgers/Checker.h does the work); each finding opens its
// voucher. Created at start-up, shown by Reports > "Checker".
#include "ledgers/Checker.h"
#include "platform/data/MemTable.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;

namespace vantor::data {
class TableModel;
}
namespace vantor::ui {
class MonthList;
class YearList;
} // namespace vantor::ui

namespace vantor::ledgers {

class TfrmChecker : public QWidget {
    Q_OBJECT
public:
    explicit TfrmChecker(QWidget* parent = nullptr);
    ~TfrmChecker() override;

    QToolButton* ToolButton1 = nullptr; // "Close"
    QToolButton* ToolButton2 = nullptr; // "Back"
    QTabWidget* PageControl1 = nullptr;
    QWidget* tsGrid = nullptr;
    QWidget* tsRecord = nullptr;
    QPushButton* Button11 = nullptr; // "General Fund"
    QPushButton* Button33 = nullptr; // "SEF"
    QPushButton* Button34 = nullptr; // "Trust Fund"
    QPushButton* Button2 = nullptr;  // "SHF"
    QLabel* Label28 = nullptr;       // the fund
    QLabel* Label44 = nullptr;       // the trust code
    QComboBox* cbEconUnit = nullptr;
    ui::YearList* lbYear = nullptr;
    ui::MonthList* lbMonth = nullptr;
    QLineEdit* edtAcctCode = nullptr;
    QPushButton* Button1 = nullptr; // "Retrieve"
    QLabel* lblMonth = nullptr;     // "mmmm yyyy"
    QLabel* lblCount = nullptr;
    QTableView* DBGrid1 = nullptr;

    data::MemTable Jev;

    void FormShow();
    void Button11Click();
    void Button33Click();
    void Button34Click();
    void Button2Click();
    void lbYearDblClick(int row);
    void Button1Click();
    void DBGrid1DblClick();
    void ToolButton2Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showPage(QWidget* page);
    void showFund();

    data::TableModel* model_ = nullptr;
};

inline TfrmChecker* frmChecker = nullptr;

} // namespace vantor::ledgers
