#pragma once
// "Subsidiary Beginning Balance": the opening amounts at 1 January of the subsidiary accounts of one account,
// and (in a panel over the grid) of the level-2 accounts of one subsidiary. Opened modally by a double click
// on the beginning-balance page, which sets the public fields first; SubsidiaryOpenings does the work.
//
// "Save" writes the subsidiaries' opening rows and only then hands their debit and credit totals to the
// account's row of the page (Accts); a failed save keeps the dialog open and hands nothing. The panel's "OK"
// writes the level-2 rows at once; "Close" keeps them.
#include "ledgers/SubsidiaryOpenings.h"

#include <QDate>
#include <QDialog>

class QFrame;
class QKeyEvent;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;

namespace vantor {

namespace data {
class TableModel;
}

class TfrmSLBegBal : public QDialog {
    Q_OBJECT
public:
    // On DataModule1's connection.
    explicit TfrmSLBegBal(QWidget* parent = nullptr);
    explicit TfrmSLBegBal(db::Database& database, QWidget* parent = nullptr);
    ~TfrmSLBegBal() override;

    // ---- Set by the caller before the show
    QString AcctCode;
    QDate BegBalDate;                // 1 January of the year: the level-2 amounts are read at it
    QDate StartDate;                 // 1 January of the year: every write and the subsidiary amounts
    data::MemTable* Accts = nullptr; // the page's accounts; the account's row takes the totals
    QString EconUnit;                // the page's unit code
    QString rbProper, rbEnterprise;  // "Y" when chosen on the ledger window, else empty
    QString FundCode;                // the fund the page was loaded for
    QString FundName;                // its caption

    SubsidiaryOpenings Logic;

    QLabel* lblFund = nullptr;
    QLabel* lblEconUnit = nullptr;
    QLabel* Label5 = nullptr; // the month line
    QLabel* lblAcctCode = nullptr;
    QLabel* Label4 = nullptr; // the account name
    QTableView* DBGrid1 = nullptr;
    data::TableModel* SubsModel = nullptr;
    QLabel* lblTotalDebit = nullptr;
    QLabel* lblTotalCredit = nullptr;
    QPushButton* BitBtn1 = nullptr; // "Save"
    QPushButton* BitBtn2 = nullptr; // "Close"
    QMenu* PopupMenu1 = nullptr;    // "Copy" / "Paste" of the subsidiary grid

    QFrame* Panel1 = nullptr; // the level-2 panel
    QLabel* lblSub2 = nullptr;
    QTableView* DBGrid4 = nullptr;
    data::TableModel* Sub2Model = nullptr;
    QLabel* DBText1 = nullptr;      // TotalDebit of the level-2 rows
    QLabel* DBText2 = nullptr;      // TotalCredit
    QPushButton* BitBtn3 = nullptr; // "OK"
    QPushButton* BitBtn4 = nullptr; // "Cancel"
    QMenu* PopupMenu2 = nullptr;    // "Copy" / "Paste" of the level-2 grid

    void FormShow();
    void BitBtn1Click();
    void BitBtn2Click();
    void DBGrid1DblClick();
    void LoadLevel2Balances();
    void BitBtn3Click();
    void BitBtn4Click();
    void SubsAfterPost();
    void Copy1Click();
    void Paste1Click();
    void Copy2Click();
    void Paste2Click();

    // Whether the subsidiary amounts were changed since the show (asked before Close throws them away).
    bool changed() const { return changed_; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    bool DBGrid1KeyPress(QKeyEvent& key);
    bool finishEditing(QTableView* grid, data::MemTable& table);
    void showPaste(const OpeningPaste& paste);
    void Level2AfterPost();

    bool loading_ = false;
    bool changed_ = false;
};

inline TfrmSLBegBal* frmSLBegBal = nullptr;

} // namespace vantor
