#pragma once
// The ledger window's beginning-balance page (tsBegBal): the opening balances at 1 January of every account
// of one fund, year and economic unit, with the subsidiary amounts of the account clicked, the subsidiary
// dialog on a double click, Copy / Paste of the rows, and "Save" / "Load from Chart". BeginningBalances does
// the work; the page keeps the fund, year and unit it was loaded for, and "Save" writes those.
//
// The ledger window installs it into its page and tells it, through a provider, what is chosen on its
// Accounts page when "Set Beginning Balance" is pressed:
//
//     BeginningBalancePage* page = InstallBeginningBalancePage(container, [this] { return begBalRequest();
//     }); if (page->Button1Click()) showPage(tsBegBal);
//
// Setting the openings rewrites a year's books: the INI switch SetBegBalSw (section Switches, default 1) must
// be on, and the user must be an accountant (CONFIG ACCTUSERID) or SYSDBA, or give the lock password, both
// to load the page and again to save it. The all-trust-funds scope ("30000") is refused.
#include "ledgers/BeginningBalances.h"
#include "ledgers/LedgerState.h"

#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;

namespace vantor {

namespace data {
class TableModel;
}
namespace ledgers {
class TfrmSL;
}
namespace db {
class Database;
}

class TfrmSLBegBal;

// What the ledger window has chosen when "Set Beginning Balance" is pressed.
struct BegBalRequest {
    LedgerState State;   // fund, year, month and unit choice (EnterpriseCode for Enterprise)
    QString FundCaption; // the Accounts page's fund caption ("GENERAL FUND", "TRUST FUND - ...")
    QString UnitCaption; // "PROPER", or the enterprise's name; empty for Consolidated
    QString MonthName;   // the selected month's name
};
using BegBalRequestProvider = std::function<BegBalRequest()>;

// The message when the switch is off.
extern const QString kBegBalSwitchedOff;
// Whether this workstation may set beginning balances: INI [Switches] SetBegBalSw, default 1.
bool BegBalSwitchOn();
// Whether the user may rewrite opening balances: SYSDBA or an accountant of ACCTUSERID, else the lock
// password asked now.
bool MayChangeOpenings(QWidget* parent, db::Database& db);

class BeginningBalancePage : public QWidget {
    Q_OBJECT
public:
    // On DataModule1's connection.
    explicit BeginningBalancePage(QWidget* parent = nullptr);
    explicit BeginningBalancePage(db::Database& database, QWidget* parent = nullptr);
    ~BeginningBalancePage() override;

    void setRequestProvider(BegBalRequestProvider provider) { provider_ = std::move(provider); }

    BeginningBalances Logic;

    QLabel* lblFund = nullptr;  // the fund caption
    QLabel* lblUnit = nullptr;  // the unit (General Fund only)
    QLabel* lblYear = nullptr;  // the year
    QLabel* lblTitle = nullptr; // "Set Beginning Balance"
    QLineEdit* sName = nullptr;
    QTableView* DBGrid6 = nullptr; // BegBal
    data::TableModel* BegBalModel = nullptr;
    QLabel* DBText2 = nullptr;     // TotalDebit
    QLabel* DBText3 = nullptr;     // TotalCredit
    QTableView* DBGrid7 = nullptr; // BSL
    data::TableModel* BSLModel = nullptr;
    QLabel* DBText1 = nullptr;      // the subsidiary amounts' total
    QPushButton* Button2 = nullptr; // "Save"
    QPushButton* Button9 = nullptr; // "Load from Chart"
    QMenu* PopupMenu1 = nullptr;    // "Copy" / "Paste", on both grids

    // "Set Beginning Balance": loads the page for what the provider says is chosen; true when it is loaded
    // and may be shown. Refusals and errors are shown here.
    bool Button1Click();
    void tsBegBalShow();
    void Button2Click();
    void Button9Click();
    void DBGrid6CellClick();
    void DBGrid6DblClick();
    void Copy1Click();
    void Paste1Click();
    void BegBalAfterPost();
    void sNameKeyPress();

    // Whether an amount differs from what was last loaded or saved (the cells drawn red).
    bool changed() const;
    // Before the page is left or its rows replaced: true when nothing is unsaved or the user lets it go.
    bool mayDiscardChanges();

    // The dialog of a double click (created on first use when the program made none).
    TfrmSLBegBal& subsidiaryDialog();

private:
    bool DBGrid6KeyPress(class QKeyEvent& key);
    bool finishEditing();

    db::Database& db_;
    BegBalRequestProvider provider_;
    BegBalRequest request_; // what the page was loaded for
    std::unique_ptr<TfrmSLBegBal> ownDialog_;
};

// Puts a new page into the ledger window's tsBegBal, gives it the window's choices and connects "Set
// Beginning Balance". Returns the page.
BeginningBalancePage* AttachBeginningBalances(ledgers::TfrmSL& window);
// The page attached to the window (null when none is).
BeginningBalancePage* BeginningBalancesOf(const ledgers::TfrmSL& window);

} // namespace vantor
