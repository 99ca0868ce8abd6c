/*
 * Keeps an editable list of payees and amounts and writes vouchers from it in one batch. Rows come
 * from the database at a show or from the clipboard, pass through fill into the table D behind the
 * grid, and are collected again by gridRows for Save and Run. Posts and deletes in D mark the
 * change tracker, which decides whether a show may reload and whether closing has to ask. Actions
 * on the rows first finish the edit in progress, because a row still being typed is not yet in D.
 * Work that can be refused runs inside showingErrors, and what follows depends on its answer.
 */
#include "jev/window/Setup.h"

#include "admin/window/EditPassword.h"
#include "core/ColumnWidths.h"
#include "core/DataModule.h"
#include "core/SharedState.h"
#include "core/window/Lookup.h"
#include "jev/BatchSetup.h"
#include "jev/JEVSave.h"
#include "platform/data/TableModel.h"
#include "platform/db/DbError.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridEditing.h"
#include "platform/ui/GridHelpers.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace vantor {

using data::FieldType;

namespace {

const QString kName = QStringLiteral("Name");
const QString kParticulars = QStringLiteral("Particulars");
const QString kPayable = QStringLiteral("Payable");
const QString kDueTo = QStringLiteral("DueTo");
const QString kSubAcctCode = QStringLiteral("SubAcctCode");
const QString kSearch = QStringLiteral("Search");
// Zero-based place of Search among the columns given to the model, from Name at 0 to Search at 5.
// Adding or moving a column means changing this too, or Enter starts the search from the wrong
// cell.
constexpr int kSearchColumn = 5;

// Null when there is no data module; the handlers then return without doing anything.
db::Database* database() {
    return DataModule1 ? &DataModule1->IBDatabase1 : nullptr;
}

// Runs the work; a refusal or a database error is shown and answers false.
bool showingErrors(QWidget* parent, const std::function<void()>& work) {
    // True means the work ran to its end. Only these three error types are turned into a message;
    // any other exception passes on to the caller.
    try {
        work();
        return true;
    } catch (const BatchSetupError& e) {
        ui::prompts().error(parent, e.message());
    } catch (const JEVWriteRefused& e) {
        ui::prompts().error(parent, e.message());
    } catch (const db::DbError& e) {
        ui::prompts().error(parent, e.message());
    }
    return false;
}

std::optional<Currency> amount(const data::Record& r, const QString& field) {
    // An empty cell stays "no amount" and is not turned into zero, so the code that takes the rows
    // can tell the two apart.
    if (r.isNull(field)) return std::nullopt;
    return r.asCurrency(field);
}

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Setup"));
    resize(900, 520);
    // Text fields take the width of the SETJEV column they are stored in, so the grid's limits
    // follow the table's.
    const auto width = [](const char* column) {
        return ColumnWidth(QStringLiteral("SETJEV"), QString::fromLatin1(column));
    };
    D.addField(kName, FieldType::Text, width("NAME"));
    D.addField(kParticulars, FieldType::Text, width("PARTICULARS"));
    D.addField(kPayable, FieldType::Currency);
    D.addField(kDueTo, FieldType::Currency);
    D.addField(kSubAcctCode, FieldType::Text, width("SUBACCTCODE"));
    // A working column that is not stored: gridRows leaves it out and fill never sets it, so its
    // text is gone after a reload.
    D.addField(kSearch, FieldType::Text, 100);
    model_ = new data::TableModel(D, this);
    model_->setColumns(
        {{.field = kName, .title = kName, .width = 200, .editable = true},
         {.field = kParticulars, .title = kParticulars, .width = 260, .editable = true},
         {.field = kPayable, .title = kPayable, .width = 100, .editable = true},
         {.field = kDueTo, .title = QStringLiteral("Due To"), .width = 100, .editable = true},
         {.field = kSubAcctCode, .title = QStringLiteral("Sub Code"), .width = 100, .editable = true},
         {.field = kSearch, .title = kSearch, .width = 140, .editable = true}});

    DBGrid1 = new QTableView;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    ui::attachTableModel(DBGrid1, model_, {.readOnly = false, .rowSelect = false, .showRowIndicator = true});
    // Returning true tells the grid the key is dealt with. Enter therefore searches in the Search
    // column, while in the other columns it goes to the common row handling like any other key.
    ui::setGridKeyHandler(DBGrid1, [this](QKeyEvent& key) {
        if ((key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
            DBGrid1->currentIndex().column() == kSearchColumn) {
            SearchSubsidiary();
            return true;
        }
        return ui::HandleGridRowKey(key, DBGrid1, D, this);
    });
    // A row the table refuses to post is reported here, since the failure arises inside the model
    // and not in one of the handlers.
    connect(model_, &data::TableModel::postFailed, this,
            [this](const QString& m) { ui::prompts().error(this, m); });
    // Both lists are needed: a deleted row is an unsaved change just as an edited one is.
    for (auto* list : {&D.afterPost, &D.afterDelete})
        list->add([this] { Changes.markChanged(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* paste = PopupMenu1->addAction(QStringLiteral("Paste"));
    paste->setObjectName(QStringLiteral("Paste1"));
    connect(paste, &QAction::triggered, this, &TForm1::Paste1Click);
    // Without this policy Qt does not emit the signal connected below. For a scrolling view the
    // position is in viewport coordinates, hence the mapping through viewport().
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at)); });

    btnSave = ui::namedButton(QStringLiteral("btnSave"), QStringLiteral("Save"), this);
    btnRun = ui::namedButton(QStringLiteral("btnRun"), QStringLiteral("Run"), this);
    connect(btnSave, &QPushButton::clicked, this, &TForm1::btnSaveClick);
    connect(btnRun, &QPushButton::clicked, this, &TForm1::btnRunClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(ui::buttonRow({btnSave, btnRun}));
}

TForm1::~TForm1() {
    if (Form1 == this) Form1 = nullptr;
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A restored window sends a spontaneous show event, which is no reason to read the rows again.
    if (!event->spontaneous()) FormShow();
}

// Replaces the grid's contents with rows that have just been read or just been saved; both callers
// make sure of that, and the reset at the end relies on it. A row with payable 0 and due-to 1500
// gets an empty Payable cell and 1500 under Due To.
void TForm1::fill(const QList<SetupRow>& rows) {
    ui::ChangeTracker::Quiet quiet(Changes); // what is stored is no change
    D.disableControls();
    D.emptyTable();
    for (const SetupRow& row : rows) {
        D.append();
        D.setValue(kName, row.name);
        D.setValue(kParticulars, row.particulars);
        // Only amounts above 0 are shown; what SETJEV holds otherwise stays there.
        if (row.payable && *row.payable > Currency()) D.setValue(kPayable, *row.payable);
        if (row.dueTo && *row.dueTo > Currency()) D.setValue(kDueTo, *row.dueTo);
        D.setValue(kSubAcctCode, row.subAcctCode);
        D.post();
    }
    D.first();
    D.enableControls();
    // Drops marks left by earlier edits too, as the grid now shows the rows as they were read or
    // saved.
    Changes.reset();
}

// Goes by record index over the posted rows, so callers must finish the grid's editing first.
// Texts are trimmed, and rows left blank are passed on, not filtered out.
QList<SetupRow> TForm1::gridRows() {
    QList<SetupRow> rows;
    for (int i = 0; i < D.recordCount(); ++i) {
        const data::Record r = D.record(i);
        rows.append({r.asString(kName).trimmed(), r.asString(kParticulars).trimmed(), amount(r, kPayable),
                     amount(r, kDueTo), r.asString(kSubAcctCode).trimmed()});
    }
    return rows;
}

void TForm1::closeEvent(QCloseEvent* event) {
    // The order matters: finishing the edit posts the row being typed, which marks a change, and
    // only then is the user asked. If the edit cannot be finished, the window stays open without
    // that question.
    if (!ui::FinishGridEditing(DBGrid1, D, this) || !ui::MayDiscardChanges(this, Changes)) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void TForm1::FormShow() {
    db::Database* db = database();
    // Rows typed and not saved (the row being typed in too) stay as typed when the window is shown again.
    if (!db || !ui::FinishGridEditing(DBGrid1, D, this) || Changes.changed()) return;
    QList<SetupRow> rows;
    // A failed read leaves the grid as it was, because fill runs only when the work succeeded.
    if (showingErrors(this, [&] { rows = ReadSetupRows(*db); })) fill(rows);
}

// Stores the pasted rows at once, without waiting for Save, and then shows them. If parsing fails
// nothing has been saved yet, and if saving fails fill is skipped, so the grid keeps its former
// rows.
void TForm1::Paste1Click() {
    db::Database* db = database();
    if (!db || !ui::FinishGridEditing(DBGrid1, D, this)) return;
    QList<SetupRow> rows;
    // The pasted list replaces the one kept, so its line numbers stay unique.
    if (showingErrors(this, [&] {
            rows = ParseSetupPaste(QGuiApplication::clipboard()->text());
            SaveSetupRows(*db, rows);
        }))
        fill(rows);
}

// Looks up a subsidiary account by the text in the current row's Search cell and puts the chosen
// code into that row. The amounts decide which accounts are searched: a Payable above 0 brings in
// 20101010, a Due To above 0 brings in 20101020, and a row with both searches both.
void TForm1::SearchSubsidiary() {
    if (!ui::FinishGridEditing(DBGrid1, D, this) || D.isEmpty() || !frmLookup) return;
    const bool payable = D.asCurrency(kPayable) > Currency();
    const bool dueTo = D.asCurrency(kDueTo) > Currency();
    QStringList accounts;
    if (payable) accounts << QStringLiteral("'20101010'");
    if (dueTo) accounts << QStringLiteral("'20101020'");
    // A row without an amount above 0 has no account to narrow to: both are offered.
    if (accounts.isEmpty()) accounts << QStringLiteral("'20101010'") << QStringLiteral("'20101020'");
    // Only the fixed account codes above are joined into the statement. With Payable 500 and no
    // Due To, the condition becomes ACCTCODE IN ('20101010').
    frmLookup->IBQuery1.setSql(
        QStringLiteral("SELECT ACCTCODE, SUBACCTCODE, ACCTNAME FROM CHARTSUB100 WHERE ACCTCODE IN (") +
        accounts.join(QStringLiteral(", ")) +
        QStringLiteral(") AND UPPER(ACCTNAME) CONTAINING :NAME ORDER BY ACCTNAME"));
    // The typed name is bound as a parameter, so a quote in it, as in O'Neil, does not break the
    // statement.
    frmLookup->IBQuery1.bind(QStringLiteral("NAME"), D.asString(kSearch).trimmed().toUpper());
    // SearchString works in both directions: it takes the column to search in and, after OK, holds
    // the value of ReturnField, which is read from it below. It must therefore be set again before
    // each lookup.
    frmLookup->SearchString = QStringLiteral("ACCTNAME");
    frmLookup->ReturnField = QStringLiteral("SUBACCTCODE");
    if (ui::prompts().exec(*frmLookup) != QDialog::Accepted) return;
    // Posting marks the row as changed, so the code found is kept in the grid but reaches the
    // database only with Save.
    D.edit();
    D.setValue(kSubAcctCode, frmLookup->SearchString.trimmed());
    D.post();
}

void TForm1::btnSaveClick() {
    db::Database* db = database();
    if (!db || !ui::FinishGridEditing(DBGrid1, D, this)) return;
    // The change mark is cleared only after a successful save; after a refusal, closing the window
    // still asks.
    if (showingErrors(this, [&] { SaveSetupRows(*db, gridRows()); })) Changes.reset();
}

// Works on the rows in the grid, saved or not, and leaves the change mark alone, so running is no
// substitute for saving. The password comes after the row being typed is finished and before any
// batch work.
void TForm1::btnRunClick() {
    db::Database* db = database();
    if (!db || !ui::FinishGridEditing(DBGrid1, D, this)) return;
    if (!admin::AskLockPassword(this, QStringLiteral("Lock Password"))) return;
    // Tells three endings apart: an error was already shown and the method returns; no value means
    // the batch ended without a result, and nothing more is said; a list gives the count, so 12
    // entries read "12 vouchers written."
    std::optional<QStringList> written;
    if (!showingErrors(this, [&] {
            // The batch calls back with the numbers of the earlier vouchers, and the user's answer
            // is returned to it as its leave to go on.
            written = RunBatchSetup(*db, gridRows(), CurrentUserID, [this](const QStringList& previous) {
                return ui::prompts().confirm(
                    this, QStringLiteral("These vouchers of the previous batch will be replaced:\n") +
                              previous.join(QStringLiteral(", ")) + QStringLiteral("\n\nGo on?"));
            });
        }))
        return;
    if (written)
        ui::prompts().information(this,
                                  QString::number(written->size()) + QStringLiteral(" vouchers written."));
}

} // namespace vantor
