#pragma once
// "Schedule of Payables": created at start-up with its pages and controls; nothing opens it and its controls
// have no actions.
#include <QWidget>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace vantor::ledgers {

class TfrmPayableSched : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPayableSched(QWidget* parent = nullptr);
    ~TfrmPayableSched() override;

    QTabWidget* PageControl1 = nullptr;
    QWidget* tsSelect = nullptr;
    QWidget* tsRecord = nullptr;
    QWidget* tsList = nullptr;
    QWidget* tsAging = nullptr;
    QWidget* tsIndividual = nullptr;
    QToolButton* ToolButton1 = nullptr; // "Close"
    QToolButton* ToolButton2 = nullptr; // "Back"
    QToolButton* ToolButton3 = nullptr; // "Print"
    QToolButton* ToolButton4 = nullptr; // "Export"
    QToolButton* ToolButton5 = nullptr; // "FDP Form 12"
    QToolButton* ToolButton6 = nullptr; // "Payroll Fund"
    QLineEdit* edtFilter = nullptr;
    QPushButton* btnAll = nullptr;      // "ALL"
    QPushButton* btnRefresh = nullptr;  // "Refresh"
    QPushButton* btnAgingSum = nullptr; // "Aging (Summarized)"
    QPushButton* btnAgingInd = nullptr; // "Aging (Individual)"
    QDateEdit* dpAsOf = nullptr;
    QListWidget* lbAccounts = nullptr; // the old three-digit codes "103" to "149"
    QComboBox* cbFund = nullptr;
};

inline TfrmPayableSched* frmPayableSched = nullptr;

} // namespace vantor::ledgers
