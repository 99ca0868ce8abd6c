#pragma once
// Grids: a QTableView set up the way the program's grids behave, over a data::TableModel with its column
// widths and its current row linked to the table's cursor, and a key hook for grids that act on keys
// themselves (the voucher line grid edits cell after cell on Enter).
//
//     attachTableModel(DBGrid1, model); // read-only, row select
//     attachTableModel(DBGrid2, lines, {.readOnly = false, .showRowIndicator = true});
//     setGridKeyHandler(DBGrid2, [this](QKeyEvent& k) { return handleLineGridKey(k); });
#include <QList>
#include <QString>
#include <functional>

class QAbstractItemModel;
class QAbstractItemView;
class QKeyEvent;
class QTableView;

namespace vantor::data {
class TableModel;
}

namespace vantor::ui {

struct GridOptions {
    bool readOnly = true;            // no editing in the grid
    bool rowSelect = true;           // whole rows are selected, one at a time
    bool showRowIndicator = false;   // the row header column at the left
    bool alwaysShowSelection = true; // the selection stays visible when the grid loses the focus
};

// Applies the options (call after the model is set).
void setupGrid(QTableView* view, const GridOptions& options = {});

// Puts the model in the view, applies the options and the model's column widths, and links the view's current
// row to the table's cursor both ways (data::CurrentRowLink): moving in the grid moves the table, moving the
// table moves the grid.
void attachTableModel(QTableView* view, data::TableModel* model, const GridOptions& options = {});

// Widths in pixels from the model's horizontal header data for data::TableModel::WidthRole; columns without a
// width (0) keep theirs.
void applyColumnWidthHints(QTableView* view);
// Pixel widths, column by column; a negative width leaves the column as it is.
void applyColumnWidths(QTableView* view, const QList<int>& widths);
// The column whose header text is `name` (any case), or -1.
int columnNamed(const QAbstractItemModel* model, const QString& name);
// The width of the named column; false when there is no such column.
bool setColumnWidth(QTableView* view, const QString& name, int width);

// The current row of the view, or -1.
int currentRow(const QTableView* view);
// Makes `row` current and selected and scrolls it into view; a row outside the model clears the selection.
// Over a linked TableModel this moves the table's cursor too.
void selectRow(QTableView* view, int row);

// A key hook: `handler` sees every key press in the grid, also while a cell editor is open, before the grid
// and the editor do; returning true consumes the key. A later call replaces the handler; an empty one removes
// it.
using GridKeyHandler = std::function<bool(QKeyEvent& key)>;
void setGridKeyHandler(QAbstractItemView* view, GridKeyHandler handler);

} // namespace vantor::ui
