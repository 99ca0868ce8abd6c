/*
 * Edits a list of checks directly in the caller's table, with Enter as the key that moves through
 * it. DBGrid1KeyDown first finishes the open cell, then asks MultiChecksEnter for the next column
 * and moves the grid there. Closing the dialog finishes the edit and clears out rows left blank.
 */
#include "jev/window/MultiChecks.h"

#include "platform/data/MemTable.h"
#include "platform/data/TableModel.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridEditing.h"
#include "platform/ui/GridHelpers.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace vantor {

namespace {

const QString kCheckNum = QStringLiteral("CheckNum");
const QString kPayee = QStringLiteral("Payee");
const QString kAmount = QStringLiteral("Amount");

} // namespace

int MultiChecksEnter(data::MemTable& multi, int column) {
    multi.checkBrowseMode();
    if (multi.isEmpty()) {
        multi.append();
        return MultiCheckNum;
    }
    // Columns run 0, 1, 2, so Enter in 0 gives 1 and in 1 gives 2. In column 2 of a three-row
    // list, row 1 gives -1 because 2 is less than 3, while row 2 appends and gives 0.
    if (column != MultiAmount) return column + 1;
    if (multi.currentRow() + 1 < multi.recordCount()) return -1;
    multi.append();
    return MultiCheckNum;
}

void DropBlankChecks(data::MemTable& multi) {
    multi.checkBrowseMode();
    // Runs from the last row up, because removing a row shifts those below it. Going down with
    // rows 1 and 2 blank, removing row 1 would put the other at 1 and the next step would miss it.
    for (int row = multi.recordCount() - 1; row >= 0; --row) {
        const data::Record r = multi.record(row);
        if (r.asString(kCheckNum).trimmed().isEmpty() && r.asString(kPayee).trimmed().isEmpty() &&
            r.asCurrency(kAmount).isZero()) {
            multi.moveTo(row);
            multi.remove();
        }
    }
    multi.first();
}

TfrmMulti::TfrmMulti(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMulti"));
    setWindowTitle(QStringLiteral("Muliple Checks"));
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    BitBtn1 = ui::namedButton(QStringLiteral("BitBtn1"), QStringLiteral("OK"), this);
    BitBtn2 = ui::namedButton(QStringLiteral("BitBtn2"), QStringLiteral("Cancel"), this);
    // An auto-default button would take Enter as a click and close the dialog, while here Enter
    // has to move through the grid.
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    ui::setGridKeyHandler(DBGrid1, [this](QKeyEvent& key) {
        if (multi_ && ui::HandleGridRowKey(key, DBGrid1, *multi_, this)) return true;
        // Enter on the numeric keypad carries KeypadModifier, which is masked out so that both
        // Enter keys work.
        const auto mods = key.modifiers() & ~Qt::KeypadModifier;
        return mods == Qt::NoModifier && DBGrid1KeyDown(key.key());
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1);
    layout->addLayout(ui::buttonRow({BitBtn1, BitBtn2}));
    resize(560, 300);
}

TfrmMulti::~TfrmMulti() {
    if (frmMulti == this) frmMulti = nullptr;
    DBGrid1->setModel(nullptr);
    delete model_;
}

void TfrmMulti::setList(data::MemTable* multi) {
    if (multi == multi_) return;
    // The grid lets go of the model before it is deleted. model_ is set exactly when multi_ is,
    // which showEvent and DBGrid1KeyDown rely on.
    DBGrid1->setModel(nullptr);
    delete model_;
    model_ = nullptr;
    multi_ = multi;
    if (!multi_) return;
    model_ = new data::TableModel(*multi_, this);
    model_->setColumns(
        {{.field = kCheckNum, .title = QStringLiteral("Check No."), .width = 110, .editable = true},
         {.field = kPayee, .title = QStringLiteral("Payee"), .width = 300, .editable = true},
         {.field = kAmount, .title = QStringLiteral("Amount"), .width = 110, .editable = true}});
    ui::attachTableModel(DBGrid1, model_, {.readOnly = false, .rowSelect = false});
    DBGrid1->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                             QAbstractItemView::DoubleClicked);
}

void TfrmMulti::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous() || !multi_) return;
    // An empty list starts with a row to type the first check into.
    if (multi_->isEmpty()) multi_->append();
    DBGrid1->setCurrentIndex(model_->index(multi_->currentRow(), MultiCheckNum));
    DBGrid1->setFocus();
}

bool TfrmMulti::finishCellEdit() {
    return !multi_ || ui::FinishGridEditing(DBGrid1, *multi_, this);
}

bool TfrmMulti::DBGrid1KeyDown(int key) {
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || !multi_) return false;
    // An edit that cannot be finished keeps the cursor where it is; the key still counts as
    // handled.
    if (!finishCellEdit()) return true;
    const int column = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().column() : 0;
    const int next = MultiChecksEnter(*multi_, column);
    if (next >= 0) DBGrid1->setCurrentIndex(model_->index(multi_->currentRow(), next));
    return true;
}

void TfrmMulti::done(int result) {
    // The list is edited in place: whatever ends the dialog keeps what was typed.
    finishCellEdit();
    // Comes after the edit is finished, or a row whose first text is still in the open cell would
    // look blank and be removed.
    if (multi_) DropBlankChecks(*multi_);
    QDialog::done(result);
}

} // namespace vantor
