#pragma once
// Pieces the beginning-balance page and the subsidiary beginning-balance dialog build their grids from: the
// amount columns, the total labels, the "Copy" / "Paste" context menu, and how a database action's failure
// or a refused paste is shown.
#include "ledgers/BeginningBalances.h"
#include "platform/data/TableModel.h"

#include <QString>
#include <functional>
#include <initializer_list>

class QKeyEvent;
class QLabel;
class QMenu;
class QTableView;
class QWidget;

namespace vantor {

// An editable amount column: zero shows blank, negatives with a minus.
data::TableModel::Column OpeningAmountColumn(const QString& field, const QString& format, int width = 110);

// A bold, right-aligned total label under a grid.
QLabel* OpeningTotalLabel(const QString& objectName, QWidget* parent = nullptr);

// A context menu `menuName` with "Copy" (copyName) and "Paste" (pasteName), popped up over each grid.
QMenu* CopyPasteMenu(QWidget* owner, std::initializer_list<QTableView*> grids, const QString& menuName,
                     const QString& copyName, const QString& pasteName, std::function<void()> copy,
                     std::function<void()> paste);

// A row the grid's table refuses to post is shown in an error box over `parent`.
void ShowRefusedPosts(QWidget* parent, data::TableModel* model);

// Enter or Return without modifiers.
bool IsEnterKey(const QKeyEvent& key);

// Runs a database action of a handler: an exception becomes an error box with its message (a write that kept
// meeting another workstation's in plain words); the answer is false then.
bool RunOpeningAction(QWidget* parent, const std::function<void()>& action);

// A refused paste in an error box; nothing when it went through.
void ShowOpeningPaste(QWidget* parent, const OpeningPaste& paste);

} // namespace vantor
