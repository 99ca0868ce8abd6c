/*
 * Adds, finds, changes and deletes supplemental budget documents, each with a reference number, a
 * date and lines that have a source or a destination. Add or Search fills the record page and sets
 * mode_, which later decides whether Save inserts or updates. The reference and line count seen at
 * loading are kept apart from the edit fields and passed along on update and delete. While a
 * document is open its lines live in the memory table D, and Enter in the grid runs the lookups
 * that fill in centers, accounts and budget codes.
 */
#include "budget/window/SupplementalWindow.h"

#include "budget/BudgetStore.h"
#include "budget/Supplemental.h"
#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/WindowWork.h"
#include "core/window/Lookup.h"
#include "platform/data/TableModel.h"
#include "platform/db/DbError.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridEditing.h"
#include "platform/ui/GridHelpers.h"

#include <QAbstractItemDelegate>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace vantor {

using ui::named;
using namespace budget;

namespace {

// The two values of mode_. Save updates only under kUpdate and otherwise inserts; Delete is
// disabled under kAdd.
const QString kAdd = QStringLiteral("ADD");
const QString kUpdate = QStringLiteral("UPDATE");

} // namespace

TfrmSupplemental::TfrmSupplemental(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmSupplemental"));
    setWindowTitle(QStringLiteral("Supplemental"));
    resize(820, 520);

    // The order of these fields matters: SpeedButton1Click appends each line as a plain list of
    // values in this same order.
    D.addField(QStringLiteral("From"), data::FieldType::Text, 15);
    D.addField(QStringLiteral("To"), data::FieldType::Text, 15);
    D.addField(QStringLiteral("AcctCode"), data::FieldType::Text, 15);
    D.addField(QStringLiteral("Amount"), data::FieldType::Currency);
    D.addField(QStringLiteral("BudgetCode"), data::FieldType::Text, 25);

    auto* bar = named(new QToolBar(this), QStringLiteral("ToolBar1"));
    ToolButton1 = ui::toolBarButton(bar, QStringLiteral("ToolButton1"), QStringLiteral("Close"),
                                    QStyle::SP_DialogCloseButton);
    btnSave = ui::toolBarButton(bar, QStringLiteral("btnSave"), QStringLiteral("Save"),
                                QStyle::SP_DialogSaveButton);
    btnBack = ui::toolBarButton(bar, QStringLiteral("btnBack"), QStringLiteral("Back"), QStyle::SP_ArrowBack);
    btnNew = ui::toolBarButton(bar, QStringLiteral("btnNew"), QStringLiteral("Add"), QStyle::SP_FileIcon);
    btnDelete =
        ui::toolBarButton(bar, QStringLiteral("btnDelete"), QStringLiteral("Delete"), QStyle::SP_TrashIcon);
    connect(ToolButton1, &QToolButton::clicked, this, &QWidget::close);
    connect(btnSave, &QToolButton::clicked, this, &TfrmSupplemental::btnSaveClick);
    connect(btnBack, &QToolButton::clicked, this, &TfrmSupplemental::btnBackClick);
    connect(btnNew, &QToolButton::clicked, this, &TfrmSupplemental::btnNewClick);
    connect(btnDelete, &QToolButton::clicked, this, &TfrmSupplemental::btnDeleteClick);

    PageControl1 = named(new QTabWidget(this), QStringLiteral("PageControl1"));
    PageControl1->tabBar()->hide();
    tsSelect = named(new QWidget, QStringLiteral("tsSelect"));
    tsRecord = named(new QWidget, QStringLiteral("tsRecord"));
    PageControl1->addTab(tsSelect, QString());
    PageControl1->addTab(tsRecord, QString());

    sRefNum = named(new QLineEdit(tsSelect), QStringLiteral("sRefNum"));
    SpeedButton1 = named(new QToolButton(tsSelect), QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("Search"));
    connect(SpeedButton1, &QToolButton::clicked, this, &TfrmSupplemental::SpeedButton1Click);
    // Enter in the reference field does the same as the Search button.
    connect(sRefNum, &QLineEdit::returnPressed, this, &TfrmSupplemental::SpeedButton1Click);
    auto* select = new QGridLayout(tsSelect);
    select->addWidget(new QLabel(QStringLiteral("Reference No."), tsSelect), 0, 0);
    select->addWidget(sRefNum, 0, 1);
    select->addWidget(SpeedButton1, 0, 2);
    select->setRowStretch(1, 1);
    select->setColumnStretch(3, 1);

    edtRefNum = named(new QLineEdit(tsRecord), QStringLiteral("edtRefNum"));
    edtRefNum->setMaxLength(15);
    dpDate = named(new QDateEdit(tsRecord), QStringLiteral("dpDate"));
    dpDate->setCalendarPopup(true);
    dpDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    DBGrid2 = named(new QTableView(tsRecord), QStringLiteral("DBGrid2"));
    auto* model = new data::TableModel(D, this);
    model->addColumn({QStringLiteral("From"), QStringLiteral("From"), 100, {}, {}, true});
    model->addColumn({QStringLiteral("To"), QStringLiteral("To"), 100, {}, {}, true});
    model->addColumn({QStringLiteral("AcctCode"), QStringLiteral("AcctCode"), 110, {}, {}, true});
    model->addColumn(
        {QStringLiteral("Amount"), QStringLiteral("Amount"), 134, {}, QStringLiteral(",0.00"), true});
    model->addColumn({QStringLiteral("BudgetCode"), QStringLiteral("BudgetCode"), 140, {}, {}, true});
    ui::attachTableModel(DBGrid2, model, {.readOnly = false, .showRowIndicator = true});
    connect(model, &data::TableModel::postFailed, this,
            [this](const QString& m) { ui::prompts().error(this, m); });
    // Keys pressed in the grid go to handleGridKey first, which is where the lookups and the
    // source-or-destination rule are applied.
    ui::setGridKeyHandler(DBGrid2, [this](QKeyEvent& k) { return handleGridKey(k); });
    auto* head = new QGridLayout;
    head->addWidget(new QLabel(QStringLiteral("Reference No."), tsRecord), 0, 0);
    head->addWidget(edtRefNum, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("Date"), tsRecord), 1, 0);
    head->addWidget(dpDate, 1, 1);
    head->setColumnStretch(2, 1);
    auto* record = new QVBoxLayout(tsRecord);
    record->addLayout(head);
    record->addWidget(DBGrid2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(PageControl1, 1);
    showPage(tsSelect);
}

TfrmSupplemental::~TfrmSupplemental() {
    if (frmSupplemental == this) frmSupplemental = nullptr;
}

// Sets the toolbar for the page. Delete also depends on mode_, so callers must set mode_ before
// they show the record page.
void TfrmSupplemental::showPage(QWidget* page) {
    PageControl1->setCurrentWidget(page);
    const bool record = page == tsRecord;
    btnSave->setEnabled(record);
    btnBack->setEnabled(record);
    btnNew->setEnabled(!record);
    btnDelete->setEnabled(record && mode_ != kAdd);
}

// Starts an empty document dated today. The loaded reference and line count are reset so nothing
// of an earlier document carries over.
void TfrmSupplemental::btnNewClick() {
    loadedRef_.clear();
    loadedLines_ = 0;
    D.emptyTable();
    edtRefNum->clear();
    dpDate->setDate(Today());
    mode_ = kAdd;
    showPage(tsRecord);
}

void TfrmSupplemental::SpeedButton1Click() {
    const QString ref = sRefNum->text();
    if (ref.trimmed().isEmpty()) {
        ui::prompts().error(this, QStringLiteral("Please enter reference number."));
        return;
    }
    // Two outcomes are kept apart: a failed read returns at once, while a successful read that
    // found nothing leaves doc empty and gets its own message below.
    std::optional<SuppDocument> doc;
    if (!RunInTransaction(this, DataModule1->xIBTransaction1, [&] {
            doc = LoadSupplemental(DataModule1->IBDatabase1, DataModule1->xIBTransaction1, ref);
        }))
        return;
    if (!doc) {
        ui::prompts().error(this,
                            QStringLiteral("The supplemental reference number you entered is not on file."));
        return;
    }
    // Kept separately from the edit field, where the user may type another number before saving.
    loadedRef_ = doc->RefNum;
    // The count as read, not as edited: after loading 3 lines and adding one, it is still 3 while
    // the saved document has 4.
    loadedLines_ = static_cast<int>(doc->Lines.size());
    edtRefNum->setText(doc->RefNum);
    dpDate->setDate(doc->Date);
    D.disableControls();
    D.emptyTable();
    // A line without an amount is appended with an empty QVariant, so it stays distinct from an
    // amount of zero and is saved without one.
    for (const SuppLine& l : doc->Lines)
        D.appendRecord(
            {l.From, l.To, l.AcctCode, l.Amount ? QVariant::fromValue(*l.Amount) : QVariant(), l.BudgetCode});
    D.enableControls();
    D.first();
    mode_ = kUpdate;
    showPage(tsRecord);
}

void TfrmSupplemental::btnSaveClick() {
    // A cell still being edited isn't in D yet and would be missing from the document, so the edit
    // is completed first. If that fails, nothing is saved.
    if (!ui::FinishGridEditing(DBGrid2, D, this)) return;
    SuppDocument doc;
    doc.RefNum = edtRefNum->text();
    doc.Date = dpDate->date();
    for (int i = 0; i < D.recordCount(); ++i) {
        const data::Record r = D.record(i);
        SuppLine l;
        l.From = r.asString(QStringLiteral("From")).trimmed();
        l.To = r.asString(QStringLiteral("To")).trimmed();
        l.AcctCode = r.asString(QStringLiteral("AcctCode")).trimmed();
        // Amounts are rounded to two decimals, so 10.456 is saved as 10.46. A null amount leaves
        // l.Amount unset.
        if (!r.isNull(QStringLiteral("Amount"))) l.Amount = r.asCurrency(QStringLiteral("Amount")).rounded(2);
        l.BudgetCode = r.asString(QStringLiteral("BudgetCode")).trimmed();
        doc.Lines << l;
    }
    try {
        // An update gets the loaded reference along with the new document, so the number itself
        // can be changed: loaded as A-1 and retyped as A-2, the stored document is still named by
        // A-1.
        if (mode_ == kUpdate)
            UpdateSupplemental(DataModule1->IBDatabase1, loadedRef_, loadedLines_, doc);
        else
            InsertSupplemental(DataModule1->IBDatabase1, doc);
    } catch (const BudgetError& e) {
        ui::prompts().error(this, e.message());
        return;
    } catch (const db::DbError& e) {
        // The record page and its lines stay, so the user can correct the reference and save again.
        ui::prompts().error(this, e.message());
        return;
    }
    // Reached only after a successful save; either exception returns earlier and keeps the record
    // page open with its lines.
    showPage(tsSelect);
}

void TfrmSupplemental::btnDeleteClick() {
    // A document that was never loaded has no stored counterpart to delete, so add mode stops here
    // as well as at the disabled button.
    if (mode_ != kUpdate) return;
    if (!ui::prompts().confirm(this, QStringLiteral("Are you sure you want to delete this record?"))) return;
    try {
        // The loaded reference names the document, not the text in the edit field, so an unsaved
        // change to the number can't turn the deletion to another document.
        DeleteSupplemental(DataModule1->IBDatabase1, loadedRef_, loadedLines_);
    } catch (const BudgetError& e) {
        ui::prompts().error(this, e.message());
        return;
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
        return;
    }
    showPage(tsSelect);
}

// Leaves without saving or asking. The edited lines remain in D until the next Add or successful
// Search empties it.
void TfrmSupplemental::btnBackClick() {
    showPage(tsSelect);
}

// Works in three steps: keys on the blocked side of a line are swallowed, keys other than Enter go
// to the shared row handling, and Enter acts according to its column.
bool TfrmSupplemental::handleGridKey(QKeyEvent& key) {
    auto* model = static_cast<data::TableModel*>(DBGrid2->model());
    const QModelIndex at = DBGrid2->currentIndex();
    if (!at.isValid()) return ui::HandleGridRowKey(key, DBGrid2, D, this);
    const int fromCol = model->columnOfField(QStringLiteral("From"));
    const int toCol = model->columnOfField(QStringLiteral("To"));
    const int acctCol = model->columnOfField(QStringLiteral("AcctCode"));
    const int amountCol = model->columnOfField(QStringLiteral("Amount"));
    const int row = at.row();
    // A line has a source or a destination, never both.
    if (row < D.recordCount()) {
        // With To filled, a key on From is taken without effect, and the reverse. This comes
        // before the Enter handling so the lookup can't fill the second side either; the filled
        // cell has to be cleared first.
        const data::Record current = D.record(row);
        if (at.column() == fromCol && !current.asString(QStringLiteral("To")).trimmed().isEmpty())
            return true;
        if (at.column() == toCol && !current.asString(QStringLiteral("From")).trimmed().isEmpty())
            return true;
    }
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter)
        return ui::HandleGridRowKey(key, DBGrid2, D, this);
    // The open editor's text must reach D before it is read below, for instance as the typed
    // account code. NoHint stops the view from moving to another cell itself, as the code below
    // does that.
    if (QWidget* editor = DBGrid2->indexWidget(at)) {
        emit DBGrid2->itemDelegate()->commitData(editor);
        emit DBGrid2->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    if (D.isEmpty()) return true;
    // Completes a pending edit of the row. Errors are shown here because an exception must not
    // escape from a Qt event handler.
    auto post = [&] {
        try {
            D.checkBrowseMode();
        } catch (const std::exception& e) {
            ui::prompts().error(this, QString::fromUtf8(e.what()));
        }
    };
    // Shows the lookup dialog for the given SQL and returns the chosen value, or nullopt if the
    // user cancels. SearchString works both ways: it goes in as the column to search and comes
    // back as the value picked.
    auto lookup = [&](const QString& sql, const QString& search, const QString& ret,
                      const QString& code) -> std::optional<QString> {
        std::unique_ptr<TfrmLookup> own;
        TfrmLookup& dialog = ui::sharedOrOwn(frmLookup, own, this);
        dialog.IBQuery1.close();
        dialog.IBQuery1.setSql(sql);
        // A null code means the statement has no CODE parameter, as with the two center lookups.
        // The account lookup passes the text typed in the cell.
        if (!code.isNull()) dialog.IBQuery1.bind(QStringLiteral("CODE"), code);
        dialog.SearchString = search;
        dialog.ReturnField = ret;
        if (ui::prompts().exec(dialog) != QDialog::Accepted) return std::nullopt;
        return dialog.SearchString.trimmed();
    };
    // The edits below act on the table's current record, so it is first set to the grid's row.
    D.moveTo(row);
    if (at.column() == fromCol || at.column() == toCol) {
        const bool from = at.column() == fromCol;
        const auto chosen = lookup(from ? SourceLookupSql() : DestinationLookupSql(),
                                   QStringLiteral("CENTERCODE"), QStringLiteral("CENTERCODE"), QString());
        if (chosen) {
            D.edit();
            D.setValue(from ? QStringLiteral("From") : QStringLiteral("To"), *chosen);
            post();
            DBGrid2->setCurrentIndex(model->index(row, from ? toCol : acctCol));
        }
    } else if (at.column() == acctCol) {
        const QString typed = D.record(row).asString(QStringLiteral("AcctCode")).trimmed();
        const auto chosen =
            lookup(ConversionLookupSql(), QStringLiteral("RCACODE"), QStringLiteral("RCACODE"), typed);
        if (chosen) {
            D.edit();
            D.setValue(QStringLiteral("AcctCode"), *chosen);
            // The budget code is worked out from the line's source, destination and the account
            // just chosen, so it is computed anew with each account picked. If the computation
            // fails, the field keeps its value and the account is still posted.
            SuppLine line;
            line.From = D.asString(QStringLiteral("From"));
            line.To = D.asString(QStringLiteral("To"));
            line.AcctCode = *chosen;
            QString code;
            if (RunInTransaction(this, DataModule1->xIBTransaction1, [&] {
                    code = ComputeBudgetCode(DataModule1->IBDatabase1, DataModule1->xIBTransaction1, line);
                }))
                D.setValue(QStringLiteral("BudgetCode"), code);
            post();
            DBGrid2->setCurrentIndex(model->index(row, amountCol));
        }
    } else if (at.column() + 1 < model->columnCount()) {
        // Enter moves one cell to the right, from Amount at column 3 to BudgetCode at column 4. In
        // that last column, 4 + 1 is not below 5 and the cell stays.
        DBGrid2->setCurrentIndex(model->index(row, at.column() + 1));
    }
    // Covers the paths that haven't posted yet, such as a typed amount or a cancelled lookup.
    post();
    return true;
}

} // namespace vantor
