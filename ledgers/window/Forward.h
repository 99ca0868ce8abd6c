#pragma once
// "Forward Balances": retrieves one fund's balances at the end of a year and writes them as the next year's
// opening balances (ForwardBalances.h does the work). Created at start-up, shown by Reports > "Forward".
#include "ledgers/ForwardBalances.h"
#include "platform/data/MemTable.h"

#include <QWidget>

class QComboBox;
class QLabel;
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

class TfrmForward : public QWidget {
    Q_OBJECT
public:
    explicit TfrmForward(QWidget* parent = nullptr);
    ~TfrmForward() override;

    QTabWidget* PageControl1 = nullptr;
    QWidget* tsMain = nullptr;
    QWidget* tsReport = nullptr;
    QWidget* tsSubs = nullptr;          // never shown
    QToolButton* ToolButton1 = nullptr; // "Close"
    QToolButton* ToolButton4 = nullptr; // "Back"
    QToolButton* ToolButton5 = nullptr; // "Print", no action: hidden
    QToolButton* ToolButton2 = nullptr; // "Export", no action: hidden
    QPushButton* Button11 = nullptr;    // "General Fund"
    QPushButton* Button33 = nullptr;    // "SEF"
    QPushButton* Button34 = nullptr;    // "Trust Fund"
    QLabel* Label28 = nullptr;          // the fund
    QLabel* Label44 = nullptr;          // the trust code
    QComboBox* cbEconUnit = nullptr;
    ui::YearList* ListBox11 = nullptr;
    ui::MonthList* ListBox12 = nullptr;
    QPushButton* Button2 = nullptr; // "Retrieve Balances"
    QLabel* lblTitle = nullptr;
    QLabel* Label1 = nullptr; // the fund (and unit) of the balances shown
    QTableView* DBGrid2 = nullptr;
    QPushButton* Button1 = nullptr; // "Forward"
    QPushButton* Button3 = nullptr; // "Level 2"

    data::MemTable Acct;

    void FormShow();
    void Button11Click();
    void Button33Click();
    void Button34Click();
    void ListBox11DblClick(int row);
    void Button2Click();
    void Button1Click();
    void Button3Click();
    void ToolButton4Click();

    // The balances last retrieved, with the fund, unit and year they belong to.
    const RetrievedBalances& retrieved() const { return retrieved_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showPage(QWidget* page);
    void showFund(const QString& caption, bool trust);
    bool yearSelected();
    bool confirmWriting(const QString& what);
    void runWrite(const QString& title,
                  const std::function<void(ForwardBalances&, const ForwardProgress&)>& work);
    void fillAcct();

    RetrievedBalances retrieved_;
    QString retrievedCaption_;
    data::TableModel* model_ = nullptr;
};

inline TfrmForward* frmForward = nullptr;

} // namespace vantor::ledgers
