/*
 * Turns row keys in a grid into inserts, appends and deletes on the table behind it.
 * HandleGridRowKey picks the action; adding first goes through FinishGridEditing, so a row the
 * table refuses blocks the new one, while deleting skips that step and drops the open cell's text.
 * The table's current row decides where a row is added or removed.
 */
#include "platform/ui/GridEditing.h"

#include "platform/data/DataError.h"
#include "platform/data/MemTable.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/GridHelpers.h"

#include <QAbstractItemDelegate>
#include <QKeyEvent>
#include <QTableView>

namespace vantor::ui {

namespace {

void addRow(QTableView* grid, data::MemTable& table, QWidget* parent, bool atEnd) {
    if (!FinishGridEditing(grid, table, parent)) return;
    if (atEnd || table.isEmpty())
        table.append();
    else
        table.insert();
    selectRow(grid, table.currentRow());
}

void deleteRow(QTableView* grid, data::MemTable& table, QWidget* parent) {
    if (table.isEmpty()) return;
    if (!prompts().confirm(parent, QStringLiteral("Delete record?"))) return;
    // The text being typed goes with the row.
    if (QWidget* editor = grid->indexWidget(grid->currentIndex()))
        emit grid->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
    table.remove();
}

} // namespace

bool FinishGridEditing(QTableView* grid, data::MemTable& table, QWidget* parent) {
    // indexWidget also returns the editor open on a cell, and null when none is open.
    if (QWidget* editor = grid->indexWidget(grid->currentIndex())) {
        QAbstractItemDelegate* delegate = grid->itemDelegate();
        // Commit must come before close: closing alone would discard the typed text.
        emit delegate->commitData(editor);
        emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    try {
        table.checkBrowseMode();
        return true;
    } catch (const data::DataError& e) {
        prompts().error(parent, e.message());
        return false;
    }
}

bool HandleGridRowKey(QKeyEvent& key, QTableView* grid, data::MemTable& table, QWidget* parent) {
    // Keys on the numeric pad carry KeypadModifier; masking it lets them match like the main ones.
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    if (key.key() == Qt::Key_Insert && mods == Qt::NoModifier) {
        addRow(grid, table, parent, false);
        return true;
    }
    if (key.key() == Qt::Key_Delete && mods == Qt::ControlModifier) {
        deleteRow(grid, table, parent);
        return true;
    }
    // With 3 records, Down on row 2 adds a row; on row 1 the key is left to the grid.
    if (key.key() == Qt::Key_Down && mods == Qt::NoModifier &&
        (table.isEmpty() || table.currentRow() == table.recordCount() - 1)) {
        // A new row that nothing was typed into yet gets no second one after it.
        if (table.state() != data::TableState::Insert || table.modified()) addRow(grid, table, parent, true);
        return true;
    }
    return false;
}

} // namespace vantor::ui
