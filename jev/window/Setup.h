#pragma once
// "Setup": the list of payees with what is owed to them, and "Run", which turns it into the batch of opening
// check vouchers (BatchSetup.h). The grid is a working copy: "Save" stores it in SETJEV, "Paste" replaces it
// (and SETJEV) with the clipboard's rows, Enter in the Search column looks the row's subsidiary up by name.
// Created at program start, shown modelessly from Transactions > "Setup".
#include "platform/data/MemTable.h"
#include "platform/ui/UnsavedChanges.h"

#include <QWidget>

class QMenu;
class QPushButton;
class QTableView;

namespace vantor {

namespace data {
class TableModel;
}

struct SetupRow;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    data::MemTable D; // Name, Particulars, Payable, DueTo, SubAcctCode, Search
    // Rows typed, pasted over or deleted and not saved: they stay when the window is shown again, and Close
    // asks before throwing them away.
    ui::ChangeTracker Changes;
    QTableView* DBGrid1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnRun = nullptr;

    void FormShow();
    void Paste1Click();
    void SearchSubsidiary(); // Enter in the Search column
    void btnSaveClick();
    void btnRunClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void fill(const QList<SetupRow>& rows);
    QList<SetupRow> gridRows();
    data::TableModel* model_ = nullptr;
};

inline TForm1* Form1 = nullptr;

} // namespace vantor
