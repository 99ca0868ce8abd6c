#pragma once
// Grids: a QTableView set up the way the program's grids behave, column widths, keeping the view's current
// row and the dataset's current row in step, and a key hook for grids that act on keys themselves (the
// voucher line grid edits cell after cell on Enter).
#include <QList>
#include <QMetaObject>
#include <QString>
#include <functional>

class QAbstractItemModel;
class QAbstractItemView;
class QKeyEvent;
class QTableView;

namespace vantor::ui {

struct GridOptions {
    bool readOnly = true;            // no editing in the grid
    bool rowSelect = true;           // whole rows are selected, one at a time
    bool showRowIndicator = false;   // the row header column at the left
    bool alwaysShowSelection = true; // the selection stays visible when the grid loses the focus
};

// Applies the options (call after the model is set).
void setupGrid(QTableView* view, const GridOptions& options = {});

// Widths from the model's horizontal header data for Qt::SizeHintRole: a QSize gives pixels, a number gives
// characters of the grid's font. Columns without a hint keep their width.
void applyColumnWidthHints(QTableView* view);
// Pixel widths, column by column; a negative width leaves the column as it is.
void applyColumnWidths(QTableView* view, const QList<int>& widths);
// The column whose header text is `name` (any case), or -1.
int columnNamed(const QAbstractItemModel* model, const QString& name);
// The width of the named column; false when there is no such column.
bool setColumnWidth(QTableView* view, const QString& name, int width);

// The current row of the view, or -1.
int currentRow(const QTableView* view);
// Makes `row` current and selected and scrolls it into view; a row outside the model clears the current row.
void selectRow(QTableView* view, int row);
// Calls `changed` with the new row (-1 for none) whenever the view's current row changes, by the user or by
// selectRow. The other direction (the dataset moved, the view follows) is selectRow from the dataset's own
// notification. Call after the model is set: the link belongs to the view's selection model.
QMetaObject::Connection onCurrentRowChanged(QTableView* view, std::function<void(int)> changed);

// A key hook: `handler` sees every key press in the grid, also while a cell editor is open, before the grid
// and the editor do; returning true consumes the key. A later call replaces the handler; an empty one removes
// it.
using GridKeyHandler = std::function<bool(QKeyEvent& key)>;
void setGridKeyHandler(QAbstractItemView* view, GridKeyHandler handler);

} // namespace vantor::ui
