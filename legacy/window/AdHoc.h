#pragma once
// "AD HOC QUERIES": a typed query's rows in a grid, from which a row with a JEVNUM column opens its voucher.
// Only texts the database prepares as a plain select, and that step no sequence, run; they run in a
// read-only transaction that is rolled back as soon as the rows are copied (legacy/AdHocQuery.h), so nothing
// typed here is kept.
//
// One instance, frmAdHoc, created on first use by the main window's hidden "Ad Hoc Queries" item; closing
// hides it and keeps the text.
#include "platform/data/MemTable.h"
#include "platform/db/Transaction.h"

#include <QWidget>

class QPlainTextEdit;
class QStackedWidget;
class QTableView;
class QToolBar;
class QToolButton;

namespace vantor {

namespace db {
class Database;
}

class TfrmAdHoc : public QWidget {
    Q_OBJECT
public:
    explicit TfrmAdHoc(QWidget* parent = nullptr);
    explicit TfrmAdHoc(db::Database& database, QWidget* parent = nullptr);
    ~TfrmAdHoc() override;

    QToolBar* ToolBar1 = nullptr;
    QToolButton* ToolButton1 = nullptr; // "Close"
    QToolButton* ToolButton3 = nullptr; // "Execute" as a query
    QToolButton* ToolButton2 = nullptr; // "Back"
    QToolButton* ToolButton4 = nullptr; // "Execute" as a statement
    QStackedWidget* PageControl1 = nullptr;
    QWidget* tsGrid = nullptr;   // the text
    QWidget* tsRecord = nullptr; // the rows
    QPlainTextEdit* Memo1 = nullptr;
    QTableView* DBGrid1 = nullptr;

    // The last query's columns and rows.
    data::MemTable Result;
    db::Transaction IBTransaction1;

    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton3Click();
    void ToolButton4Click();
    void DBGrid1DblClick();
    void tsGridShow();
    void tsRecordShow();

private:
    // Runs the text; false after a shown message. `keepRows` copies the rows into Result.
    bool run(bool keepRows);
};

inline TfrmAdHoc* frmAdHoc = nullptr;

} // namespace vantor
