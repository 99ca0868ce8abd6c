#pragma once
// Editing a memory table straight in its grid, as the chart's subsidiary grids and the voucher lines do:
// Insert adds a row before the current one, moving down from the last row adds one after it, Ctrl+Delete
// deletes the current row once the user confirms; and, before the rows are read, the typing in a cell is kept
// and the row posted.
#include <QString>

class QKeyEvent;
class QTableView;
class QWidget;

namespace vantor::data {
class MemTable;
}

namespace vantor::ui {

// Ends the typing in the grid's open cell (keeping the text) and posts the row being edited. A row the
// table refuses is shown in an error box and stays in editing; the answer is then false.
bool FinishGridEditing(QTableView* grid, data::MemTable& table, QWidget* parent);

// The row keys above; true when the key was one of them (and so consumed).
bool HandleGridRowKey(QKeyEvent& key, QTableView* grid, data::MemTable& table, QWidget* parent);

} // namespace vantor::ui
