#pragma once
// "Unliquidated Advances": the cash advances of one advance account still open on a date (ledgers/
// Unliquidated.h reads them), with the liquidating vouchers linked to them, the aging of the list by officer
// and by advance, and the current year's advances by month. Created at start-up, shown by Reports >
// "Unliquidated Advances". From the list the user links a liquidating voucher (TfrmMatchLiq), takes an
// advance off the list, repairs NULL links and opens any listed voucher in the voucher window.
#include "ledgers/AdvanceHeading.h"
#include "ledgers/Aging.h"
#include "ledgers/Unliquidated.h"
#include "platform/data/MemTable.h"

#include <QWidget>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;

namespace vantor::db {
class Database;
}
namespace vantor::data {
class TableModel;
}
namespace vantor::report {
class PageModel;
}

namespace vantor::ledgers {

class TfrmMatchLiq;

class TfrmUnliquidated : public QWidget {
    Q_OBJECT
public:
    // On `database`, or DataModule1's connection when null.
    explicit TfrmUnliquidated(db::Database* database = nullptr, QWidget* parent = nullptr);
    ~TfrmUnliquidated() override;

    QTabWidget* PageControl1 = nullptr;
    QWidget* tsSelect = nullptr;
    QWidget* tsRecord = nullptr;
    QWidget* tsList = nullptr;
    QWidget* tsAging = nullptr;
    QWidget* tsIndividual = nullptr;
    QWidget* tsMonthly = nullptr;

    QToolButton* ToolButton1 = nullptr; // "Close"
    QToolButton* ToolButton2 = nullptr; // "Back"
    QToolButton* ToolButton3 = nullptr; // "Print"
    QToolButton* ToolButton4 = nullptr; // "Export"
    QToolButton* ToolButton5 = nullptr; // "FDP Form 12"
    QToolButton* ToolButton6 = nullptr; // "Payroll Fund"
    QAction* EditTemplate1 = nullptr;   // "Edit Template" of "Export"
    QAction* EditTemplate2 = nullptr;   // "Edit Template" of "FDP Form 12"
    QAction* EditTemplates1 = nullptr;  // "Edit Templates" of "Payroll Fund"

    QComboBox* cbFundCode = nullptr;
    QComboBox* cbEconUnit = nullptr;
    QDateEdit* sDate = nullptr;
    QComboBox* cbAcctCode = nullptr;
    QLineEdit* sName = nullptr;
    QToolButton* SpeedButton2 = nullptr; // the name lookup
    QPushButton* Button2 = nullptr;      // "Refresh"
    QPushButton* Button3 = nullptr;      // "Aging (Summarized)"
    QPushButton* Button4 = nullptr;      // "Aging (Individual)"
    QPushButton* Button5 = nullptr;      // "By Month"
    QPushButton* btnAll = nullptr;       // "ALL" (hidden)
    QCheckBox* CheckBox1 = nullptr;      // "Greater than 50,000"
    QTableView* DBGrid1 = nullptr;       // the account's subsidiaries (hidden)
    QTableView* DBGrid2 = nullptr;       // tsRecord
    QTableView* DBGrid3 = nullptr;       // tsList
    QTableView* DBGrid4 = nullptr;       // the list D
    QTableView* DBGrid5 = nullptr;       // summarized aging A
    QTableView* DBGrid6 = nullptr;       // individual aging Ind
    QTableView* DBGrid7 = nullptr;       // monthly M
    QLabel* lblTotal = nullptr;
    QLabel* lblBalance = nullptr;
    QLabel *lblAging30 = nullptr, *lblAging60 = nullptr, *lblAging90 = nullptr, *lblAgingGreater = nullptr,
           *lblAgingTotal = nullptr;
    QLabel *lblInd30 = nullptr, *lblInd60 = nullptr, *lblInd90 = nullptr, *lblIndGreater = nullptr;

    data::MemTable D, A, Ind, M, Subs, R, LST;
    TfrmMatchLiq* MatchLiq = nullptr;

    // The window's own fund code (set by Refresh), the officer chosen in the lookup, what Refresh last read.
    const QString& fundCode() const { return fundCode_; }
    const QString& chosenSubAcctCode() const { return subAcctCode_; }
    const UnliquidatedList& list() const { return list_; }
    QDate asOf() const;

    // Handlers.
    void FormShow();
    void cbFundCodeChange();
    void Button2Click();      // "Refresh"
    void SpeedButton2Click(); // name lookup, then Refresh
    void DBGrid4DblClick();
    void DBGrid4TitleClick(int column);
    void RemovefromList1Click();
    void UpdateNULLs1Click();
    void Button3Click(); // "Aging (Summarized)"
    void Button4Click(); // "Aging (Individual)"
    void Button5Click(); // "By Month"
    void DBGrid5TitleClick(int column);
    void DBGrid6TitleClick(int column);
    void DBGrid6DblClick();
    void DBGrid7DblClick();
    void DBGrid1DblClick();  // hidden subsidiary grid: tsRecord
    void btnAllClick();      // hidden: tsList
    void ToolButton2Click(); // "Back"
    void ToolButton3Click(); // "Print": the print of the page shown
    void ToolButton4Click(); // "Export": the workbook of the page shown
    void ToolButton5Click(); // "FDP Form 12"
    void ToolButton6Click(); // "Payroll Fund"
    void EditTemplate1Click();
    void EditTemplate2Click();
    void EditTemplates1Click();

    // The print "Print" previews on the page shown (nothing on the monthly view and the hidden pages).
    std::optional<report::PageModel> printOfShownPage() const;
    // The headings of the prints and workbooks: what the last Refresh read, as of the date shown.
    AdvanceHeading heading() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    db::Database& db() const;
    void showPage(QWidget* page);
    UnliquidatedQuery query() const;
    void matchCurrentRow();
    void openLiquidation();
    void loadSubsidiaries();
    void buildOutputs(); // the print and export buttons and their menus

    db::Database* database_;
    QString fundCode_, subAcctCode_;
    QStringList unitCodes_;
    UnliquidatedList list_;
    data::TableModel *listModel_ = nullptr, *agingModel_ = nullptr, *indModel_ = nullptr,
                     *monthModel_ = nullptr, *subsModel_ = nullptr, *recordModel_ = nullptr,
                     *allModel_ = nullptr;
};

inline TfrmUnliquidated* frmUnliquidated = nullptr;

} // namespace vantor::ledgers
