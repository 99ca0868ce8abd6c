#include "platform/ui/GridHelpers.h"
#include "platform/ui/Brushes.h"

#include "tests/platform/ui/Printers.h"
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace vantor::ui;

namespace {

class GridHelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        model.setHorizontalHeaderLabels({"JEVNUM", "PARTICULARS", "AMOUNT"});
        for (int r = 0; r < 5; ++r)
            model.appendRow({new QStandardItem(QString("100-2024-01-0000%1").arg(r)), new QStandardItem("x"),
                             new QStandardItem(QString::number(r * 10))});
        view.setModel(&model);
        view.resize(600, 300);
        view.show();
        view.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
        view.setFocus();
    }

    QStandardItemModel model;
    QTableView view;
};

TEST_F(GridHelpersTest, SetupMakesARowSelectReadOnlyGrid) {
    setupGrid(&view);
    EXPECT_EQ(view.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(view.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(view.selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_FALSE(view.verticalHeader()->isVisible());
    setupGrid(&view, GridOptions{.readOnly = false, .showRowIndicator = true});
    EXPECT_NE(view.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(view.verticalHeader()->isVisible());
}

TEST_F(GridHelpersTest, ColumnWidthsFromHintsAndNames) {
    model.setHeaderData(0, Qt::Horizontal, QSize(150, 20), Qt::SizeHintRole);
    model.setHeaderData(1, Qt::Horizontal, 10, Qt::SizeHintRole);
    const int amountWidth = view.columnWidth(2);
    applyColumnWidthHints(&view);
    EXPECT_EQ(view.columnWidth(0), 150);
    EXPECT_EQ(view.columnWidth(1), 10 * view.fontMetrics().averageCharWidth() + 8);
    EXPECT_EQ(view.columnWidth(2), amountWidth);

    EXPECT_EQ(columnNamed(&model, "particulars"), 1);
    EXPECT_EQ(columnNamed(&model, "PAYEE"), -1);
    EXPECT_TRUE(setColumnWidth(&view, "Particulars", 400));
    EXPECT_EQ(view.columnWidth(1), 400);
    EXPECT_FALSE(setColumnWidth(&view, "PAYEE", 400));

    applyColumnWidths(&view, {80, -1, 90});
    EXPECT_EQ(view.columnWidth(0), 80);
    EXPECT_EQ(view.columnWidth(1), 400);
    EXPECT_EQ(view.columnWidth(2), 90);
}

TEST_F(GridHelpersTest, CurrentRowFollowsBothWays) {
    setupGrid(&view);
    QList<int> rows;
    onCurrentRowChanged(&view, [&](int row) { rows << row; });
    selectRow(&view, 2); // the dataset moved: the view follows
    EXPECT_EQ(currentRow(&view), 2);
    ASSERT_EQ(view.selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(view.selectionModel()->selectedRows()[0].row(), 2);
    QTest::keyClick(&view, Qt::Key_Down); // the user moved: the dataset hears of it
    EXPECT_EQ(currentRow(&view), 3);
    EXPECT_EQ(rows, (QList<int>{2, 3}));
    selectRow(&view, 9);
    EXPECT_TRUE(view.selectionModel()->selectedRows().isEmpty());
}

TEST_F(GridHelpersTest, KeyHandlerSeesKeysOfTheGridAndOfItsCellEditor) {
    setupGrid(&view, GridOptions{.readOnly = false});
    QList<int> keys;
    setGridKeyHandler(&view, [&](QKeyEvent& e) {
        keys << e.key();
        return e.key() == Qt::Key_Return; // Enter is the grid's own
    });
    selectRow(&view, 0);
    QTest::keyClick(&view, Qt::Key_Return);
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(keys, (QList<int>{Qt::Key_Return, Qt::Key_Down}));
    EXPECT_EQ(currentRow(&view), 1); // Down went on to the grid

    view.edit(model.index(1, 1));
    QApplication::processEvents(); // the hook reaches the editor through the event queue
    QPointer<QLineEdit> editor = view.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    keys.clear();
    QTest::keyClicks(editor, "y");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(keys, (QList<int>{Qt::Key_Y, Qt::Key_Return}));
    ASSERT_TRUE(editor); // the consumed Enter did not close the editor
    EXPECT_TRUE(editor->isVisible());

    setGridKeyHandler(&view, {});
    keys.clear();
    QTest::keyClick(editor, Qt::Key_Escape); // the editor's own key again
    QApplication::processEvents();
    EXPECT_TRUE(keys.isEmpty());
    EXPECT_TRUE(!editor || !editor->isVisible());
}

TEST(Brushes, PictureOrColourBecomesTheBackground) {
    QWidget bar;
    EXPECT_FALSE(applyBackgroundBrush(&bar, QPixmap()));
    EXPECT_FALSE(bar.autoFillBackground());
    QPixmap picture(8, 8);
    picture.fill(Qt::blue);
    EXPECT_TRUE(applyBackgroundBrush(&bar, picture));
    EXPECT_TRUE(bar.autoFillBackground());
    EXPECT_EQ(bar.palette().brush(QPalette::Window).texture().toImage(), picture.toImage());
    EXPECT_FALSE(applyBackgroundColor(&bar, QColor()));
    EXPECT_TRUE(applyBackgroundColor(&bar, QColor(16777215)));
    EXPECT_EQ(bar.palette().color(QPalette::Window), QColor(Qt::white));
}

} // namespace
