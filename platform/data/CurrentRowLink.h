#pragma once
// Keeps a view's current index and a table's cursor on the same row, both ways: the user moving in the grid
// moves the table (posting the row left), and code moving the table moves the grid. Works on the view's
// QItemSelectionModel, so it needs no widgets: `new CurrentRowLink(model, view->selectionModel())`.
#include "platform/data/TableModel.h"

#include <QItemSelectionModel>
#include <QObject>

namespace vantor::data {

class CurrentRowLink : public QObject {
    Q_OBJECT
public:
    // Owned by the selection model unless another parent is given.
    CurrentRowLink(TableModel* model, QItemSelectionModel* selection,
                   QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect |
                                                               QItemSelectionModel::Rows,
                   QObject* parent = nullptr);

private:
    void viewMoved(const QModelIndex& current, const QModelIndex& previous);
    void tableMoved(int row);

    TableModel* model_;
    QItemSelectionModel* selection_;
    QItemSelectionModel::SelectionFlags flags_;
    bool syncing_ = false;
};

} // namespace vantor::data
