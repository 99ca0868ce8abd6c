#pragma once
// "Bank Reconciliation" summary dialog: the outstanding checks, the ledger adjustments (kept per account and
// month, carried from the month before while the month has none) and the six-line summary. The
// reconciliation page fills its public fields and shows it modally; bank/BankRecon.h does the work.
#include "bank/BankRecon.h"
#include "platform/data/MemTable.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;

namespace vantor::data {
class TableModel;
}

namespace vantor {

class TdlgBankRecon : public QDialog {
    Q_OBJECT
public:
    explicit TdlgBankRecon(QWidget* parent = nullptr);
    ~TdlgBankRecon() override;

    // Filled by the caller before showing.
    QString FundCode;
    QString EconUnit;
    QString SubAcctCode;
    QString yyyy;
    QString mm; // 1 to 12
    Currency BankBalance;
    Currency BookBalance;
    QList<bank::Adjustment> RJ;              // the book adjustments of the reconciliation page
    QList<bank::OutstandingRow> Outstanding; // what B is filled from

    QLabel* lblFundCode = nullptr;
    QLabel* lblEconUnit = nullptr;
    QLabel* lblSubAcctCode = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* tsBank = nullptr;
    QWidget* tsLedger = nullptr;
    QWidget* tsSummary = nullptr;
    QTableView* DBGrid8 = nullptr; // B
    QTableView* DBGrid1 = nullptr; // L
    QLabel* lblBankTotal = nullptr;
    QLabel* lblLedgerTotal = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblSummary[6] = {};        // the six amounts, in order
    QLabel* lblSummaryCaption[6] = {}; // their captions
    QPushButton* Button1 = nullptr;    // "Save"

    data::MemTable B; // Payee, CheckNum, CheckDate, Amount
    data::MemTable L; // Explanation, Amount

    void FormShow();
    void Button1Click();

    bank::ReconMonth month() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    int storedRows_ = 0;
};

inline TdlgBankRecon* dlgBankRecon = nullptr;

} // namespace vantor
