#pragma once
// "Supplemental": supplemental budgets and realignments, searched by reference number, added, changed
// (renamed when the reference is changed) and deleted whole (budget/Supplemental.h does the work). Created
// at start-up; the Transactions menu's "Supplemental" shows it.
#include "platform/data/MemTable.h"

#include <QWidget>

class QDateEdit;
class QKeyEvent;
class QLineEdit;
class QTabWidget;
class QTableView;
class QToolButton;

namespace vantor {

class TfrmSupplemental : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSupplemental(QWidget* parent = nullptr);
    ~TfrmSupplemental() override;

    QToolButton* ToolButton1 = nullptr; // "Close"
    QToolButton* btnSave = nullptr;
    QToolButton* btnBack = nullptr;
    QToolButton* btnNew = nullptr; // "Add"
    QToolButton* btnDelete = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* tsSelect = nullptr;
    QWidget* tsRecord = nullptr;
    QLineEdit* sRefNum = nullptr;
    QToolButton* SpeedButton1 = nullptr; // search
    QLineEdit* edtRefNum = nullptr;
    QDateEdit* dpDate = nullptr;
    QTableView* DBGrid2 = nullptr;

    data::MemTable D; // From, To, AcctCode, Amount, BudgetCode

    void SpeedButton1Click();
    void btnNewClick();
    void btnSaveClick();
    void btnDeleteClick();
    void btnBackClick();

    QString mode() const { return mode_; }

private:
    void showPage(QWidget* page);
    bool handleGridKey(QKeyEvent& key);

    QString mode_;      // "ADD" or "UPDATE"; empty before the first Add or search
    QString loadedRef_; // the reference of the loaded document
    int loadedLines_ = 0;
};

inline TfrmSupplemental* frmSupplemental = nullptr;

} // namespace vantor
