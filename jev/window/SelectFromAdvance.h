#pragma once
// The advance and payable picker: the open postings of one subsidiary account (or of one level-2 subsidiary)
// from which the user chooses the earlier voucher that a posting settles — the cash advance a liquidation
// credits, or the payable a payment debits. One long-lived instance, `frmSelectFromAdvance`, created at
// start-up.
//
//     frmSelectFromAdvance->AcctCode = "10305010";
//     frmSelectFromAdvance->SubAcctCode = "EMP01";
//     frmSelectFromAdvance->lblSub2AcctCode->clear();       // or a level-2 code: its postings are listed
//     if (ui::prompts().exec(*frmSelectFromAdvance) == QDialog::Accepted)
//         number = frmSelectFromAdvance->JevNum;            // and ->Amount
//
// "No JEV" closes with mrNo and an empty number; closing the window otherwise gives Rejected and leaves
// JevNum as it was.
#include "platform/data/MemTable.h"
#include "platform/db/Currency.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;

namespace vantor {

namespace data {
class TableModel;
}
namespace db {
class Database;
}

class TfrmSelectFromAdvance : public QDialog {
    Q_OBJECT
public:
    // The result of "No JEV".
    static constexpr int mrNo = 7;

    // On DataModule1's connection.
    explicit TfrmSelectFromAdvance(QWidget* parent = nullptr);
    explicit TfrmSelectFromAdvance(db::Database& database, QWidget* parent = nullptr);
    ~TfrmSelectFromAdvance() override;

    // Inputs, set before the show.
    QString AcctCode;
    QString SubAcctCode;
    QString Sub2AcctCode; // set by the level-2 caller; the label decides what is listed
    QLabel* lblSub2AcctCode = nullptr;
    // Results.
    QString JevNum;
    Currency Amount;

    // The list: JevNum, JEVDate, Particulars, Amount.
    data::MemTable S;

    QLabel* lblAcctCode = nullptr;
    QLabel* lblSubAcctCode = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* btnNoJEV = nullptr;

    // Sets the inputs and shows the dialog modally: the dialog's result.
    int Execute(const QString& acctCode, const QString& subAcctCode, const QString& sub2Code);

    // Handlers.
    void FormShow(); // reads the list afresh
    void OKBtnClick();
    void btnNoJEVClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    db::Database& db_;
    data::TableModel* model_ = nullptr;
};

inline TfrmSelectFromAdvance* frmSelectFromAdvance = nullptr;

} // namespace vantor
