#pragma once
// The trust-fund dialog: a list of the trust funds ("code name", by code) from which the trust-fund buttons
// of the windows pick the fund to make current, through ChooseTrustFund (core/window/FundButtons.h).
#include "core/Funds.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace vantor {

namespace db {
class Database;
}

class TdlgTrustFund : public QDialog {
    Q_OBJECT
public:
    // On DataModule1's connection.
    explicit TdlgTrustFund(QWidget* parent = nullptr);
    explicit TdlgTrustFund(db::Database& database, QWidget* parent = nullptr);
    ~TdlgTrustFund() override;

    QListWidget* ListBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel

    db::Transaction IBTransaction1;
    db::Query IBSQL1;

    // The selected line, empty when none is selected.
    QString SelectedLine() const;

    // Handlers.
    void FormShow();     // fills the list afresh
    void BitBtn1Click(); // OK; without a selected line it answers as Cancel
    void ListBox1DblClick();

protected:
    void showEvent(QShowEvent* event) override;
};

inline TdlgTrustFund* dlgTrustFund = nullptr;

} // namespace vantor
