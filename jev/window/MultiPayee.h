#pragma once
// "Multiple Payees": a list of checks, payees and amounts pasted from a spreadsheet, to look at and clear.
// It stores nothing; the list stays as it was left between showings. Opened from the main window's menu
// item "Multi", not modal.
//
// The paste (the grid's menu item "Paste") replaces the list with the clipboard's rows "check number, name,
// amount"; a row without a tab is an amount only. A row whose amount is not a number stops the paste with a
// message naming the row, and the list stays as it was.
#include "platform/data/MemTable.h"

#include <QString>
#include <QWidget>
#include <optional>

class QAction;
class QDateEdit;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QToolBar;
class QToolButton;

namespace vantor {

namespace data {
class TableModel;
}

// Rows of the paste into a list with the fields CheckNum, Name and Amount: the list is replaced. Blank lines
// are skipped; amounts are rounded to the centavo. The text of the refusal when a row's amount is not a
// number (the list is then left as it was); nothing when the rows were pasted.
std::optional<QString> PasteMultiPayees(data::MemTable& list, const QString& text);

class TfrmMultiPayee : public QWidget {
    Q_OBJECT
public:
    explicit TfrmMultiPayee(QWidget* parent = nullptr);
    ~TfrmMultiPayee() override;

    data::MemTable L; // CheckNum, Name, Amount

    QToolBar* ToolBar1 = nullptr;
    QToolButton* ToolButton1 = nullptr; // Close
    QToolButton* ToolButton2 = nullptr; // Save (disabled)
    QToolButton* ToolButton3 = nullptr; // Add (does nothing)
    QToolButton* ToolButton4 = nullptr; // Back (disabled)
    QToolButton* ToolButton5 = nullptr; // Delete (hidden)
    QLineEdit* edtJEVNum = nullptr;
    QDateEdit* dpJEVDate = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPushButton* btnClear = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Paste1 = nullptr;

    void ToolButton1Click(); // Close
    void btnClearClick();
    void Paste1Click(); // the clipboard replaces the list

private:
    data::TableModel* model_ = nullptr;
};

inline TfrmMultiPayee* frmMultiPayee = nullptr;

} // namespace vantor
