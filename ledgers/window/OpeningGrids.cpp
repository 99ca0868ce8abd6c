/*
 * Helpers that build grid parts for opening balances and turn failures into error boxes. The
 * builders hand back plain Qt objects whose lifetime follows the parent passed in, so callers
 * don't delete them while that parent lives. The error paths all end in ui::prompts().error over
 * the caller's widget, whether the message comes from a table's signal, an exception or a paste
 * result.
 */
#include "ledgers/window/OpeningGrids.h"

#include "jev/ErrorMessage.h"
#include "platform/db/DbError.h"
#include "platform/prompts/Prompts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTableView>

namespace vantor {

data::TableModel::Column OpeningAmountColumn(const QString& field, const QString& format, int width) {
    return {.field = field,
            .title = field,
            .width = width,
            .format = format,
            .editable = true,
            .editFormat = QStringLiteral("0.00")};
}

QLabel* OpeningTotalLabel(const QString& objectName, QWidget* parent) {
    auto* l = new QLabel(QStringLiteral("0.00"), parent);
    l->setObjectName(objectName);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(110);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QMenu* CopyPasteMenu(QWidget* owner, std::initializer_list<QTableView*> grids, const QString& menuName,
                     const QString& copyName, const QString& pasteName, std::function<void()> copy,
                     std::function<void()> paste) {
    auto* menu = new QMenu(owner);
    menu->setObjectName(menuName);
    menu->addAction(QStringLiteral("Copy"), owner, std::move(copy))->setObjectName(copyName);
    menu->addAction(QStringLiteral("Paste"), owner, std::move(paste))->setObjectName(pasteName);
    // One menu serves every grid. The requested position is in viewport coordinates, so it is
    // mapped through the viewport; mapping through the grid would be off by its headers.
    for (QTableView* grid : grids) {
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(grid, &QWidget::customContextMenuRequested, menu, [grid, menu](const QPoint& pos) {
            menu->popup(grid->viewport()->mapToGlobal(pos));
        });
    }
    return menu;
}

void ShowRefusedPosts(QWidget* parent, data::TableModel* model) {
    QObject::connect(model, &data::TableModel::postFailed, parent,
                     [parent](const QString& message) { ui::prompts().error(parent, message); });
}

bool IsEnterKey(const QKeyEvent& key) {
    // The numeric keypad's Enter arrives with KeypadModifier, so that bit is masked out first.
    // Shift+Enter still gives false.
    const auto mods = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && mods == Qt::NoModifier;
}

bool RunOpeningAction(QWidget* parent, const std::function<void()>& action) {
    // Handlers are tried in order, so the specific types must stay ahead of std::exception.
    try {
        action();
        return true;
    } catch (const BegBalRefused& e) {
        ui::prompts().error(parent, e.message());
    } catch (const db::DbError& e) {
        ui::prompts().error(parent, ErrorMessage(e));
    } catch (const std::exception& e) {
        ui::prompts().error(parent, ErrorMessage(e));
    }
    return false;
}

void ShowOpeningPaste(QWidget* parent, const OpeningPaste& paste) {
    if (!paste.Refusal.isEmpty()) ui::prompts().error(parent, paste.Refusal);
}

} // namespace vantor
