#pragma once
// "Templates": the maintenance dialog of the account templates. The list page shows every template by name;
// a double-click opens one on the record page, where its name and accounts are edited ("Save") or the
// template is deleted ("Delete"). The journal type and particulars of a template are not edited here.
// Shown modally by the voucher window's button beside "Templates".
#include "jev/AccountTemplates.h"
#include "jev/JEVLookup.h"
#include "platform/data/MemTable.h"
#include "platform/ui/UnsavedChanges.h"

#include <QDialog>

class QKeyEvent;
class QLineEdit;
class QStackedWidget;
class QTableView;
class QToolBar;
class QToolButton;

namespace vantor {

namespace data {
class TableModel;
}
namespace db {
class Database;
}

class TdlgTemplateMgmt : public QDialog {
    Q_OBJECT
public:
    explicit TdlgTemplateMgmt(QWidget* parent = nullptr);
    ~TdlgTemplateMgmt() override;

    // The database the dialog works on (the data module's when none was set), and the pick list of accounts.
    void setDatabase(db::Database* database) { database_ = database; }
    void setLookupPicker(LookupPicker picker) { picker_ = std::move(picker); }

    data::MemTable T; // the templates: IDNum, Name
    data::MemTable D; // the accounts of the template on the record page: AcctCode, AcctName

    QToolBar* ToolBar1 = nullptr;
    QToolButton* ToolButton1 = nullptr; // Close
    QToolButton* ToolButton2 = nullptr; // Save
    QToolButton* ToolButton3 = nullptr; // Delete
    QToolButton* ToolButton4 = nullptr; // Back
    QStackedWidget* PageControl1 = nullptr;
    QWidget* tsList = nullptr;
    QWidget* tsRecord = nullptr;
    QTableView* DBGrid1 = nullptr; // T
    QLineEdit* edtName = nullptr;
    QTableView* DBGrid2 = nullptr; // D

    void FormShow();
    void DBGrid1DblClick();  // opens the template selected in the list
    void DBGrid2DblClick();  // reads the same template again, dropping unsaved edits
    void ToolButton2Click(); // Save
    void ToolButton3Click(); // Delete
    void ToolButton4Click(); // Back
    void ToolButton1Click(); // Close
    // Enter in the accounts grid; true when handled.
    bool DBGrid2KeyDown(QKeyEvent& key);

    ui::ChangeTracker Changes;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    db::Database& database();
    void showPage(QWidget* page);
    void openTemplate();
    bool finishEditing();

    db::Database* database_ = nullptr;
    LookupPicker picker_;
    data::TableModel* listModel_ = nullptr;
    data::TableModel* accountsModel_ = nullptr;
    QString openID_;                        // the template on the record page
    QString loadedName_;                    // as read from the database
    QList<TemplateAccount> loadedAccounts_; // as read from the database
};

inline TdlgTemplateMgmt* dlgTemplateMgmt = nullptr;

} // namespace vantor
