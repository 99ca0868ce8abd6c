#pragma once
// The trust-fund list window: the sub-funds of fund "300" edited in a grid and saved as a whole. A new fund
// gets its subsidiary chart ("CHARTSUB300" + code) at the save. Created at start-up, shown from File > "Trust
// Funds"; every show reloads the list and drops unsaved edits.
#include "masters/TrustFundListLogic.h"
#include "platform/data/MemTable.h"
#include "platform/ui/UnsavedChanges.h"

#include <QWidget>

class QKeyEvent;
class QPushButton;
class QTableView;

namespace vantor::data {
class TableModel;
}

namespace vantor::masters {

class TfrmTrustFundList : public QWidget {
    Q_OBJECT
public:
    explicit TfrmTrustFundList(QWidget* parent = nullptr);
    ~TfrmTrustFundList() override;

    // The rows of the grid: Code (12 characters) and Name (40).
    data::MemTable T;

    data::TableModel* model = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPushButton* Button1 = nullptr; // Save
    QPushButton* Button2 = nullptr; // Close

    void FormShow();
    void Button1Click();
    void Button2Click();

    // The grid's rows as they stand, the row being typed in included.
    QList<TrustFund> gridRows();

    // The user's changes to the list since it was read or saved.
    ui::ChangeTracker RecordChanges;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The grid edits the table directly: Insert adds a row, moving down from the last row adds one after it,
    // Ctrl+Delete deletes the current row once the user confirms.
    bool DBGrid1KeyDown(QKeyEvent& key);
    void addRow(bool atEnd);
    void deleteRow();
    // Ends the typing in a cell (keeping the text) and posts the row being edited.
    void finishEditing();

    QList<TrustFund> opened_; // the list on file as last read or saved
};

inline TfrmTrustFundList* frmTrustFundList = nullptr;

} // namespace vantor::masters
