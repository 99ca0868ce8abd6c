#pragma once
// "Level 2 Subsidiary Ledger": the level-2 accounts of one subsidiary with their balances for the period, and
// the ledger of the one double-clicked, which prints and drills down into its vouchers (Level2Ledger.h reads
// them). Created at start-up; only the ledger window opens it, after filling the public fields and labels.
#include "ledgers/Level2Ledger.h"
#include "platform/data/MemTable.h"

#include <QDate>
#include <QWidget>
#include <functional>

class QLabel;
class QTabWidget;
class QTableView;
class QToolButton;

namespace vantor::data {
class TableModel;
}

namespace vantor::ledgers {

class TfrmSubs2 : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSubs2(QWidget* parent = nullptr);
    ~TfrmSubs2() override;

    // Set by the caller before it shows the window.
    QString FUNDCODE;
    QString NormalBalance; // the main account's DC: nets the list
    QString EconUnit = QStringLiteral("00");
    QDate StartDate, EndDate;
    // "Return to Ledgers" of a voucher opened from here brings back the ledger window: what the opener sets.
    std::function<void()> ReturnToLedgers;

    QTabWidget* PageControl1 = nullptr;
    QWidget* tsList = nullptr;
    QWidget* tsLedger = nullptr;
    QToolButton* ToolButton1 = nullptr; // "Close"
    QToolButton* ToolButton2 = nullptr; // "Back"
    QToolButton* ToolButton3 = nullptr; // "Print"
    QLabel* lblFundCode = nullptr;
    QLabel* lblCode = nullptr;
    QLabel* lblName = nullptr;
    QLabel* lblSubCode = nullptr;
    QLabel* lblSubName = nullptr;
    QLabel* lblEconUnitCode = nullptr;
    QLabel* lblEconUnitName = nullptr;
    QLabel* lblDebit = nullptr; // the list's totals
    QLabel* lblCredit = nullptr;
    QLabel* lblSub2 = nullptr; // the ledger's account: code and name
    QLabel* lblTotalDebit = nullptr;
    QLabel* lblTotalCredit = nullptr;
    QTableView* DBGrid1 = nullptr; // the list (Sub2)
    QTableView* DBGrid2 = nullptr; // the ledger (L)

    data::MemTable Sub2;
    data::MemTable L;

    void FormShow();
    void DBGrid1DblClick();
    void DBGrid2DblClick();
    void ToolButton2Click(); // "Back"
    void ToolButton3Click(); // "Print"

    // The level-2 account the ledger page shows.
    const Level2Ledger& ledger() const { return ledger_; }
    const QString& sub2Code() const { return sub2Code_; }
    const QString& sub2Name() const { return sub2Name_; }
    // The account, unit and period the labels and fields name.
    Level2Selection selection() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showPage(QWidget* page);
    void fillList();
    bool loadLedger();

    Level2Ledger ledger_;
    QString sub2Code_, sub2Name_;
    data::TableModel* listModel_ = nullptr;
    data::TableModel* ledgerModel_ = nullptr;
};

inline TfrmSubs2* frmSubs2 = nullptr;

} // namespace vantor::ledgers
