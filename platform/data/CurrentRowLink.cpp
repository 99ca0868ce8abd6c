/*
 * Couples a selection model's current row with a TableModel's current row through signals in both
 * directions. viewMoved carries a move in the view to the table, tableMoved carries the table's
 * row to the view, and syncing_ breaks the loop between them.
 */
#include "platform/data/CurrentRowLink.h"

namespace vantor::data {

CurrentRowLink::CurrentRowLink(TableModel* model, QItemSelectionModel* selection,
                               QItemSelectionModel::SelectionFlags flags, QObject* parent)
    : QObject(parent ? parent : selection), model_(model), selection_(selection), flags_(flags) {
    connect(selection_, &QItemSelectionModel::currentChanged, this, &CurrentRowLink::viewMoved);
    connect(model_, &TableModel::currentRowChanged, this, &CurrentRowLink::tableMoved);
    // A reset clears the view's current index; put it back on the table's row.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { tableMoved(model_->currentRow()); });
    // Nothing has been signalled yet at construction, so the view is brought to the table's row
    // here.
    tableMoved(model_->currentRow());
}

void CurrentRowLink::viewMoved(const QModelIndex& current, const QModelIndex& previous) {
    // Moves within one row are ignored, and so is the invalid index that clearing the view
    // reports.
    if (syncing_ || !current.isValid() || current.row() == previous.row()) return;
    if (current.row() == model_->currentRow()) return;
    model_->setCurrentRow(
        current.row()); // on refusal the model reports the table's row, which tableMoved shows
}

void CurrentRowLink::tableMoved(int row) {
    if (syncing_) return;
    // Changing the current index emits currentChanged at once, which re-enters viewMoved; the flag
    // makes that call return.
    syncing_ = true;
    if (row < 0 || row >= model_->rowCount()) {
        selection_->clearCurrentIndex();
    } else if (selection_->currentIndex().row() != row) {
        // Keeps the user's column when the row changes.
        const int column = selection_->currentIndex().isValid() ? selection_->currentIndex().column() : 0;
        selection_->setCurrentIndex(model_->index(row, column), flags_);
    }
    syncing_ = false;
}

} // namespace vantor::data
