/*
 * Sets up table views: options, cell editors, column widths, the link between current row and
 * table cursor, and a hook for key presses. attachTableModel runs the whole set-up in the order it
 * needs, with the model first. The key hook is separate: one filter object per view, kept as the
 * view's child and found again by name, passes keys from the view and its cell editors to the
 * handler.
 */
#include "platform/ui/GridHelpers.h"

#include "platform/data/CurrentRowLink.h"
#include "platform/data/TableModel.h"

#include <QAbstractItemModel>
#include <QChildEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <algorithm>

namespace vantor::ui {
namespace {

// No other direct child of the view may have this name: setGridKeyHandler casts whatever it finds
// under it to GridKeyFilter.
constexpr const char* kFilterName = "vantorGridKeyFilter";

// Watches the view and every cell editor it opens for key presses.
class GridKeyFilter final : public QObject {
public:
    // The view is the parent, so the filter is destroyed with it. The view is watched for keys,
    // the viewport for the editors added to it.
    GridKeyFilter(QAbstractItemView* view, GridKeyHandler handler)
        : QObject(view), view_(view), handler_(std::move(handler)) {
        setObjectName(QString::fromLatin1(kFilterName));
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
    }

    void setHandler(GridKeyHandler handler) { handler_ = std::move(handler); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ChildAdded && watched == view_->viewport()) {
            // A cell editor. The delegate installs its own filter after the editor is added; ours goes on
            // later still, so that it runs first (the newest filter runs first).
            if (auto* child = static_cast<QChildEvent*>(event)->child(); child && child->isWidgetType()) {
                // The call is queued, so the editor may be gone when it runs; the QPointer is then
                // null and nothing is installed.
                QPointer<QObject> editor(child);
                QMetaObject::invokeMethod(
                    this,
                    [this, editor] {
                        if (editor) editor->installEventFilter(this);
                    },
                    Qt::QueuedConnection);
            }
            return false;
        }
        // The viewport is watched only for new children; a key press delivered to it is not passed
        // to the handler. With an empty handler, keys go on as usual.
        if (event->type() == QEvent::KeyPress && handler_ && watched != view_->viewport())
            return handler_(*static_cast<QKeyEvent*>(event));
        return false;
    }

private:
    QAbstractItemView* view_;
    GridKeyHandler handler_;
};

} // namespace

void setupGrid(QTableView* view, const GridOptions& options) {
    view->setEditTriggers(options.readOnly
                              ? QAbstractItemView::NoEditTriggers
                              : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                    QAbstractItemView::AnyKeyPressed);
    view->setSelectionBehavior(options.rowSelect ? QAbstractItemView::SelectRows
                                                 : QAbstractItemView::SelectItems);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->verticalHeader()->setVisible(options.showRowIndicator);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height follows the font: a font 16 pixels high gives rows of 22. The Fixed mode above
    // keeps the user from dragging them.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setHighlightSections(false);
    // Tab moves the focus out of the grid instead of from cell to cell.
    view->setTabKeyNavigation(false);
    if (options.alwaysShowSelection) {
        // The inactive selection colours are the active ones, so the chosen row stays visible.
        QPalette p = view->palette();
        p.setBrush(QPalette::Inactive, QPalette::Highlight, p.brush(QPalette::Active, QPalette::Highlight));
        p.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                   p.brush(QPalette::Active, QPalette::HighlightedText));
        view->setPalette(p);
    }
}

namespace {

// Cell editors take at most as many characters as their field holds.
class FieldLengthDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // A model that gives no length yields 0 here, which means no limit. Editors that are not
        // line edits are left as they are.
        const int length = index.data(data::TableModel::MaxLengthRole).toInt();
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && length > 0) line->setMaxLength(length);
        return editor;
    }
};

} // namespace

// setModel comes first because it gives the view a new selection model, which CurrentRowLink is
// then tied to, and the columns whose widths are set. Calling setModel on the view later would
// leave the link on the old selection model.
void attachTableModel(QTableView* view, data::TableModel* model, const GridOptions& options) {
    view->setModel(model);
    view->setItemDelegate(new FieldLengthDelegate(view));
    setupGrid(view, options);
    applyColumnWidthHints(view);
    new data::CurrentRowLink(model, view->selectionModel());
}

void applyColumnWidthHints(QTableView* view) {
    const QAbstractItemModel* model = view->model();
    if (!model) return;
    for (int c = 0; c < model->columnCount(); ++c) {
        const int width = model->headerData(c, Qt::Horizontal, data::TableModel::WidthRole).toInt();
        if (width > 0) view->setColumnWidth(c, width);
    }
}

void applyColumnWidths(QTableView* view, const QList<int>& widths) {
    // For example {80, -1, 120} sets columns 0 and 2 and leaves column 1 alone.
    for (int c = 0; c < widths.size(); ++c)
        if (widths[c] >= 0) view->setColumnWidth(c, widths[c]);
}

// The first match from the left wins when two headers read the same. A null model gives -1, so
// setColumnWidth returns false on a view without a model.
int columnNamed(const QAbstractItemModel* model, const QString& name) {
    if (!model) return -1;
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal, Qt::DisplayRole)
                .toString()
                .compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

bool setColumnWidth(QTableView* view, const QString& name, int width) {
    const int c = columnNamed(view->model(), name);
    if (c < 0) return false;
    view->setColumnWidth(c, width);
    return true;
}

int currentRow(const QTableView* view) {
    const QModelIndex current = view->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void selectRow(QTableView* view, int row) {
    QAbstractItemModel* model = view->model();
    QItemSelectionModel* selection = view->selectionModel();
    if (!model || !selection) return;
    if (row < 0 || row >= model->rowCount()) {
        // clear() drops the current index as well as the selection, so currentRow() then gives -1.
        selection->clear();
        return;
    }
    // The current column is kept, so the cell cursor moves straight up or down; without a current
    // cell it is column 0. The clamp below brings column 5 in a 4-column model to 3, and the outer
    // max keeps it at 0 when there are no columns.
    const int column = view->currentIndex().isValid() ? view->currentIndex().column() : 0;
    const QModelIndex index = model->index(row, std::max(0, std::min(column, model->columnCount() - 1)));
    selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->scrollTo(index);
}

void setGridKeyHandler(QAbstractItemView* view, GridKeyHandler handler) {
    // Found by its name: the filter is a private class without meta-object of its own.
    auto* filter = static_cast<GridKeyFilter*>(
        view->findChild<QObject*>(QString::fromLatin1(kFilterName), Qt::FindDirectChildrenOnly));
    // Deleting the filter also takes it off every object it was installed on; with no filter
    // present this does nothing.
    if (!handler) {
        delete filter;
        return;
    }
    if (filter)
        filter->setHandler(std::move(handler));
    else
        new GridKeyFilter(view, std::move(handler));
}

} // namespace vantor::ui
