/*
 * Runs a two-column grid of numbers and dates over a list that belongs to the caller, and moves
 * one entry between such a list and a pair of values. On Enter the dialog writes the open cell
 * into the list before NumberDateListEnter decides where to go, because that step posts the row
 * and may append one. PutFieldIntoList belongs before the dialog runs and TakeFieldFromList after
 * it.
 */
#include "jev/window/NumberDateList.h"

#include "platform/data/MemTable.h"
#include "platform/data/TableModel.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridHelpers.h"

#include <QAbstractItemDelegate>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vantor {

NumberDateListEnter::Step NumberDateListEnter::Enter(data::MemTable& list, int column) {
    list.checkBrowseMode();
    if (list.isEmpty()) {
        list.append();
        endMarked_.reset();
        return {list.currentRow(), 0};
    }
    if (column == 0) {
        // Enter anywhere but in the last row's date clears the mark, so no other Enter may come
        // between the two that add a row.
        endMarked_.reset();
        return {list.currentRow(), 1};
    }
    const int row = list.currentRow();
    if (row + 1 < list.recordCount()) {
        endMarked_.reset();
        list.moveTo(row + 1);
        return {row + 1, 0};
    }
    // The mark is a bookmark, so it counts for that row alone. In a two-row list, Enter in the
    // date of row 1 sets the mark and returns row 1, column 1; a second Enter finds it, appends a
    // row and returns that row's number column.
    if (!endMarked_ || *endMarked_ != list.bookmark()) {
        endMarked_ = list.bookmark();
        return {row, column};
    }
    endMarked_.reset();
    list.append();
    return {list.currentRow(), 0};
}

TNumberDateListDialog::TNumberDateListDialog(const QString& caption, const QString& numberField,
                                             const QString& numberTitle, const QString& dateField,
                                             QWidget* parent)
    : QDialog(parent), numberField_(numberField), numberTitle_(numberTitle), dateField_(dateField) {
    setWindowTitle(caption);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                             QAbstractItemView::DoubleClicked);
    BitBtn1 = ui::namedButton(QStringLiteral("BitBtn1"), QStringLiteral("OK"), this);
    BitBtn2 = ui::namedButton(QStringLiteral("BitBtn2"), QStringLiteral("Close"), this);
    // Keeps Enter for the grid; an auto-default button would take it as a click and close the
    // dialog.
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    ui::setGridKeyHandler(DBGrid1, [this](QKeyEvent& key) {
        // The keypad's Enter arrives with KeypadModifier set, which must not count as a held
        // modifier key.
        const auto mods = key.modifiers() & ~Qt::KeypadModifier;
        return mods == Qt::NoModifier && DBGrid1KeyDown(key.key());
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1);
    layout->addLayout(ui::buttonRow({BitBtn1, BitBtn2}));
    resize(360, 260);
}

TNumberDateListDialog::~TNumberDateListDialog() = default;

void TNumberDateListDialog::setList(data::MemTable* list) {
    if (list == list_) return;
    DBGrid1->setModel(nullptr);
    delete model_;
    model_ = nullptr;
    list_ = list;
    // A null list leaves the grid without a model, which lets a caller detach the dialog from its
    // list.
    if (!list_) return;
    model_ = new data::TableModel(*list_, this);
    data::TableModel::Column number;
    number.field = numberField_;
    number.title = numberTitle_;
    number.width = 170;
    number.editable = true;
    data::TableModel::Column date;
    date.field = dateField_;
    date.title = QStringLiteral("Date");
    date.width = 110;
    date.editable = true;
    model_->setColumns({number, date});
    ui::attachTableModel(DBGrid1, model_, {.readOnly = false, .rowSelect = false});
}

void TNumberDateListDialog::finishCellEdit() {
    // indexWidget also finds an editor opened for the current cell. Committing comes before
    // closing, or the typed text would be lost; NoHint keeps the view from opening another cell.
    if (QWidget* editor = DBGrid1->indexWidget(DBGrid1->currentIndex())) {
        QAbstractItemDelegate* delegate = DBGrid1->itemDelegate();
        emit delegate->commitData(editor);
        emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

bool TNumberDateListDialog::DBGrid1KeyDown(int key) {
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || !list_) return false;
    finishCellEdit();
    const int column = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().column() : 0;
    const NumberDateListEnter::Step step = enter_.Enter(*list_, column);
    if (step.Row >= 0) DBGrid1->setCurrentIndex(model_->index(step.Row, step.Column));
    return true;
}

void TNumberDateListDialog::done(int result) {
    // The list is edited in place: whatever ends the dialog keeps the row being typed.
    finishCellEdit();
    // Posts the row after the open cell has been written into it, so the caller finds the list
    // complete once the dialog ends.
    if (list_) list_->checkBrowseMode();
    QDialog::done(result);
}

void PutFieldIntoList(data::MemTable& list, const QString& numberField, const QString& dateField,
                      const QString& number, const QDate& date) {
    if (number.trimmed().isEmpty()) return;
    list.checkBrowseMode();
    if (list.isEmpty()) {
        list.append();
    } else {
        list.first();
        list.edit();
    }
    list.setValue(numberField, number.trimmed());
    list.setValue(dateField, date);
    list.post();
}

bool TakeFieldFromList(data::MemTable& list, const QString& numberField, const QString& dateField,
                       QString& number, QDate& date) {
    list.checkBrowseMode();
    for (int row = 0; row < list.recordCount(); ++row) {
        const data::Record r = list.record(row);
        // Rows without a number are passed over: with row 0 blank and 15 in row 1, the result is
        // 15. If no row has a number, both outputs keep their values.
        if (r.asString(numberField).trimmed().isEmpty()) continue;
        number = r.asString(numberField).trimmed();
        date = r.asDate(dateField);
        return true;
    }
    return false;
}

} // namespace vantor
