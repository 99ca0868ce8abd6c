#pragma once
// The depository banks (BANKS), keyed by a code that can be changed; the record page also shows, read-only,
// the account numbers held at the bank (BANKACCOUNTS, kept outside the program, so a changed code leaves
// them under the old one). Created at start-up, shown from File > "Banks".
#include "masters/window/MasterFileWindow.h"

namespace vantor::masters {

class TfrmBanks : public TMasterFileWindow {
    Q_OBJECT
public:
    explicit TfrmBanks(QWidget* parent = nullptr);
    ~TfrmBanks() override;

    data::MemTable Accts; // AcctNum: the bank's account numbers
    QTableView* DBGrid2 = nullptr;

protected:
    void recordShown(const MasterRecord* opened) override;

private:
    data::TableModel* acctsModel_ = nullptr;
};

inline TfrmBanks* frmBanks = nullptr;

// The account numbers BANKACCOUNTS holds under a bank code, in order. Throws db::DbError.
QStringList BankAccountNumbers(db::Database& db, const QString& bankCode);

} // namespace vantor::masters
