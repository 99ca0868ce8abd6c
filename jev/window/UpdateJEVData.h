#pragma once
// "Update JEV": changes the check number and check date of one saved check-disbursement voucher without
// opening it, and releases the check from any advice it was listed in (CheckData.h). Created at start-up and
// shown modally by the accountant's advice window, which puts the voucher's number into lblJEVNum (and may
// preset the check number and date) before the show. The fund, date, payee and bank subsidiary are shown for
// reference; "Select" picks another cash-in-bank subsidiary for the display only.
#include "jev/CheckData.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vantor {

namespace db {
class Database;
}

class TdlgupdateJEVData : public QDialog {
    Q_OBJECT
public:
    explicit TdlgupdateJEVData(QWidget* parent = nullptr);
    ~TdlgupdateJEVData() override;

    QLabel* lblFund = nullptr;
    QLabel* lblJEVNum = nullptr; // set by the caller
    QLabel* lblJEVDate = nullptr;
    QLabel* lblPayee = nullptr;
    QLabel* lblBankCode = nullptr;
    QLabel* lblBankName = nullptr;
    QLineEdit* edtCheckNum = nullptr;
    QDateEdit* pCheckDate = nullptr;
    QPushButton* btnSelect = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    // The database the dialog works on; the data module's when none was set.
    void setDatabase(db::Database* database) { database_ = database; }

    void FormShow();
    void btnSelectClick();
    void OKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    db::Database* database();
    void clearShown();

    CheckDataOnFile shown_;
    db::Database* database_ = nullptr;
};

inline TdlgupdateJEVData* dlgupdateJEVData = nullptr;

} // namespace vantor
