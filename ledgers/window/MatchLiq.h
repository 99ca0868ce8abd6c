#pragma once
// "Match Liquidation": the credit lines of one officer on an advance account, dated on or after the advance,
// whose vouchers link to nothing yet; the user picks the voucher that liquidates the advance. Shown modally
// by the unliquidated-advances window; on OK the caller reads the current row of L.
#include "ledgers/Unliquidated.h"
#include "platform/data/MemTable.h"

#include <QDate>
#include <QDialog>

class QPushButton;
class QTableView;

namespace vantor::db {
class Database;
}
namespace vantor::data {
class TableModel;
}

namespace vantor::ledgers {

class TfrmMatchLiq : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMatchLiq(db::Database* database = nullptr, QWidget* parent = nullptr);

    // Set by the caller before the show.
    QString AcctCode;
    QString SubAcctCode;
    QDate JEVDate;

    data::MemTable L; // JevNum, JevDate, Particulars, Amount
    QTableView* DBGrid1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel

    // The chosen line (the current row of L).
    MatchCandidate chosen() const;

    void FormShow();
    void DBGrid1DblClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    db::Database* database_;
    data::TableModel* model_ = nullptr;
};

} // namespace vantor::ledgers
