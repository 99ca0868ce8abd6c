#include "tests/support/gui/GridTyping.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace vantor::test {

void typeCell(QTableView* grid, int row, int column, const QString& text) {
    // A dialog or lookup closed just before leaves its window to be activated again, as the desktop does.
    QCoreApplication::processEvents();
    if (!grid->window()->isActiveWindow()) {
        grid->window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(grid->window()));
    }
    const QModelIndex index = grid->model()->index(row, column);
    grid->setCurrentIndex(index);
    if (text.isEmpty()) {
        QTest::keyClick(grid, Qt::Key_Return);
        return;
    }
    grid->edit(index);
    QCoreApplication::processEvents(); // the grid's key hook reaches the editor
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(index));
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

} // namespace vantor::test
