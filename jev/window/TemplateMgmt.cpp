/*
 * Lists the account templates on one page and edits a single one on the other. FormShow reads the
 * list into T; openTemplate copies the template under T's cursor into edtName and D and keeps what
 * it read in openID_, loadedName_ and loadedAccounts_. Save and Delete act on openID_, then
 * correct T in place instead of reading the list again. Changes collects the edits of the record
 * page, so it is reset after a load, a save or a delete, and Back and Close consult it before
 * leaving that page.
 */
#include "jev/window/TemplateMgmt.h"

#include "core/ColumnWidths.h"
#include "core/DataModule.h"
#include "core/window/ColumnLimits.h"
#include "jev/ErrorMessage.h"
#include "jev/window/JEVLookupDialog.h"
#include "platform/data/TableModel.h"
#include "platform/db/DbError.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridEditing.h"
#include "platform/ui/GridHelpers.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantor {

using data::FieldType;

namespace {

const QString kIDNum = QStringLiteral("IDNum");
const QString kName = QStringLiteral("Name");
const QString kAcctCode = QStringLiteral("AcctCode");
const QString kAcctName = QStringLiteral("AcctName");

} // namespace

// Builds both pages once and leaves them empty; the data comes with the first show. Accounts are
// picked through PickFromLookup until setLookupPicker puts another picker in its place.
TdlgTemplateMgmt::TdlgTemplateMgmt(QWidget* parent) : QDialog(parent), picker_(PickFromLookup) {
    setObjectName(QStringLiteral("dlgTemplateMgmt"));
    setWindowTitle(QStringLiteral("Templates"));
    T.addField(kIDNum, FieldType::Text, 15);
    T.addField(kName, FieldType::Text, 100);
    // The code's length follows column ACCTCODE of table TMPLD; the other lengths are fixed here.
    D.addField(kAcctCode, FieldType::Text, ColumnWidth(QStringLiteral("TMPLD"), QStringLiteral("ACCTCODE")));
    D.addField(kAcctName, FieldType::Text, 100);
    // A change to D counts as an edit wherever it comes from: typing in the grid, or an account
    // picked in DBGrid2KeyDown, which is posted from code.
    D.afterPost.add([this] { Changes.markChanged(); });
    D.afterDelete.add([this] { Changes.markChanged(); });

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolButton1 = ui::toolBarButton(ToolBar1, QStringLiteral("ToolButton1"), QStringLiteral("Close"),
                                    QStyle::SP_DialogCloseButton);
    ToolButton2 = ui::toolBarButton(ToolBar1, QStringLiteral("ToolButton2"), QStringLiteral("Save"),
                                    QStyle::SP_DialogSaveButton);
    ToolButton3 = ui::toolBarButton(ToolBar1, QStringLiteral("ToolButton3"), QStringLiteral("Delete"),
                                    QStyle::SP_TrashIcon);
    ToolButton4 = ui::toolBarButton(ToolBar1, QStringLiteral("ToolButton4"), QStringLiteral("Back"),
                                    QStyle::SP_ArrowBack);
    connect(ToolButton1, &QToolButton::clicked, this, &TdlgTemplateMgmt::ToolButton1Click);
    connect(ToolButton2, &QToolButton::clicked, this, &TdlgTemplateMgmt::ToolButton2Click);
    connect(ToolButton3, &QToolButton::clicked, this, &TdlgTemplateMgmt::ToolButton3Click);
    connect(ToolButton4, &QToolButton::clicked, this, &TdlgTemplateMgmt::ToolButton4Click);

    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    tsList = new QWidget;
    tsList->setObjectName(QStringLiteral("tsList"));
    DBGrid1 = new QTableView;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    listModel_ = new data::TableModel(T, this);
    listModel_->setColumns(
        {{.field = kIDNum, .title = QStringLiteral("No."), .width = 70, .editable = false},
         {.field = kName, .title = QStringLiteral("Name"), .width = 330, .editable = false}});
    ui::attachTableModel(DBGrid1, listModel_, {.readOnly = true, .rowSelect = true});
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    auto* listLayout = new QVBoxLayout(tsList);
    listLayout->addWidget(DBGrid1);

    tsRecord = new QWidget;
    tsRecord->setObjectName(QStringLiteral("tsRecord"));
    edtName = new QLineEdit;
    edtName->setObjectName(QStringLiteral("edtName"));
    LimitToColumn(edtName, QStringLiteral("TMPLH"), QStringLiteral("NAME"));
    DBGrid2 = new QTableView;
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    accountsModel_ = new data::TableModel(D, this);
    accountsModel_->setColumns(
        {{.field = kAcctCode, .title = QStringLiteral("Code"), .width = 100, .editable = true},
         {.field = kAcctName, .title = QStringLiteral("Account"), .width = 300, .editable = true}});
    ui::attachTableModel(DBGrid2, accountsModel_, {.readOnly = false, .rowSelect = false});
    // Double-click is left out of the edit triggers because DBGrid2DblClick uses it to read the
    // template again.
    DBGrid2->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    connect(DBGrid2, &QTableView::doubleClicked, this, [this] { DBGrid2DblClick(); });
    ui::setGridKeyHandler(DBGrid2, [this](QKeyEvent& key) { return DBGrid2KeyDown(key); });
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("Name")));
    nameRow->addWidget(edtName, 1);
    auto* recordLayout = new QVBoxLayout(tsRecord);
    recordLayout->addLayout(nameRow);
    recordLayout->addWidget(DBGrid2, 1);
    // The layouts above have already made edtName and DBGrid2 children of tsRecord, so the page is
    // complete when it is handed over.
    Changes.watch(tsRecord);

    PageControl1->addWidget(tsList);
    PageControl1->addWidget(tsRecord);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ToolBar1);
    layout->addWidget(PageControl1, 1);
    resize(480, 420);
    // Comes last because showPage needs both pages in PageControl1 and the tool buttons created.
    showPage(tsList);
}

TdlgTemplateMgmt::~TdlgTemplateMgmt() {
    if (dlgTemplateMgmt == this) dlgTemplateMgmt = nullptr;
    // The grids' models go before the tables they show.
    DBGrid1->setModel(nullptr);
    DBGrid2->setModel(nullptr);
    // Both models are children of the dialog, so QObject's destructor would delete them only after
    // the members T and D are gone. Deleting them here also takes them off the child list, so they
    // are not deleted twice.
    delete listModel_;
    delete accountsModel_;
}

// Returns a reference, so having no database has to be an exception. Call it inside a try block,
// as the methods below do, so that the message reaches the user.
db::Database& TdlgTemplateMgmt::database() {
    if (database_) return *database_;
    if (!DataModule1) throw db::DbError(QStringLiteral("Not connected to a database."));
    return DataModule1->IBDatabase1;
}

// Save, Delete and Back make sense only with a template open, so they are enabled on the record
// page alone; Close is left as it is.
void TdlgTemplateMgmt::showPage(QWidget* page) {
    PageControl1->setCurrentWidget(page);
    const bool record = page == tsRecord;
    for (QToolButton* b : {ToolButton2, ToolButton3, ToolButton4})
        b->setEnabled(record);
}

// A spontaneous show comes from the window system, for example when a minimized window is
// restored. Reloading then would jump back to the list and drop the edits of an open template.
void TdlgTemplateMgmt::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

// Each show starts on a freshly read list. ListAccountTemplates returns its whole result before
// the first row is appended, so a failed read leaves T empty, and both paths enable the controls
// again.
void TdlgTemplateMgmt::FormShow() {
    showPage(tsList);
    T.emptyTable();
    Changes.reset();
    try {
        T.disableControls();
        for (const TemplateSummary& t : ListAccountTemplates(database()))
            T.appendRecord({t.IDNum, t.Name});
        T.enableControls();
        T.first();
    } catch (const std::exception& e) {
        T.enableControls();
        ui::prompts().error(this, ErrorMessage(e));
    }
    DBGrid1->setFocus();
}

// Reads the accounts before it touches the record page, so after a failed read the page, openID_
// and the loaded values are as they were. An empty list opens nothing.
void TdlgTemplateMgmt::openTemplate() {
    if (T.isEmpty()) return;
    const QString id = T.asString(kIDNum).trimmed();
    const QString name = T.asString(kName).trimmed();
    QList<TemplateAccount> accounts;
    try {
        accounts = ReadTemplateAccounts(database(), id);
    } catch (const std::exception& e) {
        ui::prompts().error(this, ErrorMessage(e));
        return;
    }
    // Filling edtName and D would otherwise count as the user's edits. The guard lasts until the
    // method returns, so keep it ahead of the first change.
    ui::ChangeTracker::Quiet quiet(Changes);
    openID_ = id;
    loadedName_ = name;
    loadedAccounts_ = accounts;
    edtName->setText(name);
    D.emptyTable();
    D.disableControls();
    for (const TemplateAccount& a : accounts)
        D.appendRecord({a.AcctCode, a.AcctName});
    D.enableControls();
    D.first();
    Changes.reset();
    showPage(tsRecord);
    DBGrid2->setFocus();
}

void TdlgTemplateMgmt::DBGrid1DblClick() {
    openTemplate();
}

// The cursor of T stays on the opened template while the record page covers the list, so the same
// template is read again.
void TdlgTemplateMgmt::DBGrid2DblClick() {
    openTemplate();
}

bool TdlgTemplateMgmt::finishEditing() {
    return ui::FinishGridEditing(DBGrid2, D, this);
}

// Row keys go to HandleGridRowKey first. Of the rest only Enter is handled: it is used up in
// either column, but opens the account lookup only in the Account column.
bool TdlgTemplateMgmt::DBGrid2KeyDown(QKeyEvent& key) {
    if (ui::HandleGridRowKey(key, DBGrid2, D, this)) return true;
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    if (!enter) return false;
    // The cell being edited has to reach D first, because the lookup below searches by the
    // AcctName stored there.
    if (!finishEditing()) return true;
    const QModelIndex at = DBGrid2->currentIndex();
    // Column 1 is AcctName, the second entry given to accountsModel_; changing the order of the
    // columns means changing this number.
    if (!at.isValid() || D.isEmpty() || at.column() != 1) return true;
    const auto row = picker_(this, TemplateAccountLookup(D.asString(kAcctName).trimmed()));
    if (!row) return true;
    // Code and name are replaced together, so the row cannot pair the code of one account with the
    // name of another.
    D.edit();
    D.setValue(kAcctCode, row->value(QStringLiteral("ACCTCODE")).trimmed());
    D.setValue(kAcctName, row->value(QStringLiteral("ACCTNAME")).trimmed());
    D.post();
    return true;
}

// Only the codes are saved, in the order of the grid's rows; the account names in D are for
// display.
void TdlgTemplateMgmt::ToolButton2Click() {
    if (PageControl1->currentWidget() != tsRecord || !finishEditing()) return;
    QStringList codes;
    for (int i = 0; i < D.recordCount(); ++i)
        codes << D.record(i).asString(kAcctCode).trimmed();
    const QString name = edtName->text().trimmed();
    try {
        // The name and accounts as they were read go along with the new ones, so loadedName_ and
        // loadedAccounts_ must still be those of openID_.
        UpdateAccountTemplate(database(), openID_, loadedName_, loadedAccounts_, name, codes);
    } catch (const AccountTemplateRefused& e) {
        // A refusal carries its own text and is shown as it stands, other failures pass through
        // ErrorMessage. Both leave the record page open with its edits.
        ui::prompts().error(this, e.message());
        return;
    } catch (const std::exception& e) {
        ui::prompts().error(this, ErrorMessage(e));
        return;
    }
    // Puts the new name into the list row, since showPage does not read the list again.
    if (T.locate(kIDNum, openID_)) {
        T.edit();
        T.setValue(kName, name);
        T.post();
    }
    Changes.reset();
    showPage(tsList);
}

void TdlgTemplateMgmt::ToolButton3Click() {
    if (PageControl1->currentWidget() != tsRecord) return;
    if (!ui::prompts().confirm(this, QStringLiteral("Are you sure you want to delete this record?"))) return;
    try {
        DeleteAccountTemplate(database(), openID_);
    } catch (const std::exception& e) {
        ui::prompts().error(this, ErrorMessage(e));
        return;
    }
    // Removes the row by its key, so that the list agrees with the database without another read.
    if (T.locate(kIDNum, openID_)) T.remove();
    Changes.reset();
    showPage(tsList);
}

void TdlgTemplateMgmt::ToolButton4Click() {
    // Text still in a cell editor has to be in D before the question, or it would not count as a
    // change.
    finishEditing();
    if (!ui::MayDiscardChanges(this, Changes)) return;
    showPage(tsList);
}

void TdlgTemplateMgmt::ToolButton1Click() {
    reject();
}

// QDialog sends Escape and the window's close button here as well, so they ask the same question
// as Close. Returning without the base call keeps the dialog open.
void TdlgTemplateMgmt::reject() {
    if (PageControl1->currentWidget() == tsRecord) {
        finishEditing();
        if (!ui::MayDiscardChanges(this, Changes)) return;
    }
    QDialog::reject();
}

} // namespace vantor
