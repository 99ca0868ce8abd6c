/*
 * Checks the helpers that connect a table to a grid view, against a small in-memory table, its
 * model and a real window. Attaching a model sets up the grid's look and ties its current row to
 * the table's cursor, so a move on either side shows on the other. Other tests look up columns by
 * title, set widths, and intercept keys both in the grid and in an open cell editor. The last test
 * covers widget backgrounds and uses none of the table objects.
 */
#include "platform/ui/GridHelpers.h"
#include "platform/data/TableModel.h"
#include "platform/ui/Brushes.h"

#include "tests/platform/ui/Printers.h"
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace vantor::ui;
using vantor::Currency;
using vantor::data::FieldType;
using vantor::data::MemTable;
using vantor::data::TableModel;

namespace {

// Five vouchers in a table, shown through the grid model.
class GridHelpersTest : public ::testing::Test {
protected:
    // Fills the table and the columns but leaves the view without a model, because each test
    // attaches it in its own way. The row number is also the last digit of the JEVNUM and the
    // amount, so a record shows which row it came from.
    void SetUp() override {
        table.addField("JEVNUM", FieldType::Text, 30);
        table.addField("PARTICULARS", FieldType::Text, 100);
        table.addField("AMOUNT", FieldType::Currency);
        for (int r = 0; r < 5; ++r)
            table.appendRecord(
                {QString("100-2024-01-0000%1").arg(r), "x", QVariant::fromValue(Currency::fromPesos(r))});
        model.addColumn("JEVNUM", "JEV No", {}, 150);
        model.addColumn("PARTICULARS", "Particulars");
        model.addColumn("AMOUNT", "Amount", ",0.00", 90);
        view.resize(600, 300);
        view.show();
        view.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
        view.setFocus();
    }

    // The order of these members matters: they are destroyed from last to first, so the view goes
    // before the model it shows, and the model before the table it refers to.
    MemTable table;
    TableModel model{table};
    QTableView view;
};

TEST_F(GridHelpersTest, AttachMakesARowSelectReadOnlyGridWithTheModelsWidths) {
    attachTableModel(&view, &model);
    EXPECT_EQ(view.model(), &model);
    EXPECT_EQ(view.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(view.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(view.selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_FALSE(view.verticalHeader()->isVisible());
    EXPECT_EQ(view.columnWidth(0), 150);
    EXPECT_EQ(view.columnWidth(1), view.horizontalHeader()->defaultSectionSize()); // no width: the view's own
    EXPECT_EQ(view.columnWidth(2), 90);

    // Options can be set again on a grid that already has its model, and they replace the earlier
    // ones.
    setupGrid(&view, GridOptions{.readOnly = false, .showRowIndicator = true});
    EXPECT_NE(view.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(view.verticalHeader()->isVisible());
}

TEST_F(GridHelpersTest, ColumnsByTitle) {
    view.setModel(&model);
    // Titles are matched without regard to case; a title that doesn't exist gives -1.
    EXPECT_EQ(columnNamed(&model, "particulars"), 1);
    EXPECT_EQ(columnNamed(&model, "PAYEE"), -1);
    EXPECT_TRUE(setColumnWidth(&view, "Particulars", 400));
    EXPECT_EQ(view.columnWidth(1), 400);
    EXPECT_FALSE(setColumnWidth(&view, "PAYEE", 400));
    // A width of -1 leaves the column alone, so column 1 keeps the 400 set before.
    applyColumnWidths(&view, {80, -1, 95});
    EXPECT_EQ(view.columnWidth(0), 80);
    EXPECT_EQ(view.columnWidth(1), 400);
    EXPECT_EQ(view.columnWidth(2), 95);
}

TEST_F(GridHelpersTest, ViewAndTableCursorMoveTogether) {
    attachTableModel(&view, &model);
    EXPECT_EQ(currentRow(&view), table.currentRow());
    table.moveTo(2); // code moved the table: the grid follows
    EXPECT_EQ(currentRow(&view), 2);
    ASSERT_EQ(view.selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(view.selectionModel()->selectedRows()[0].row(), 2);
    QTest::keyClick(&view, Qt::Key_Down); // the user moved in the grid: the table follows
    EXPECT_EQ(table.currentRow(), 3);
    EXPECT_EQ(table.asString("JEVNUM"), "100-2024-01-00003");
    selectRow(&view, 0);
    EXPECT_EQ(table.currentRow(), 0);
    // A row past the end clears the selection instead of keeping the old one or stopping at the
    // last row.
    selectRow(&view, 9);
    EXPECT_TRUE(view.selectionModel()->selectedRows().isEmpty());
}

// The handler sees a key first, and its return value decides what happens next: true consumes the
// key, false lets it go on. Return is consumed here, while Down and letters are passed on.
TEST_F(GridHelpersTest, KeyHandlerSeesKeysOfTheGridAndOfItsCellEditor) {
    // The cell editor further down needs both an editable column and a grid that is not read-only.
    model.setColumns({{.field = "JEVNUM"}, {.field = "PARTICULARS", .editable = true}});
    attachTableModel(&view, &model, GridOptions{.readOnly = false});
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
    // Closing an editor may delete it, and QPointer turns null when that happens, so the checks
    // below never touch a deleted widget.
    QPointer<QLineEdit> editor = view.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    keys.clear();
    QTest::keyClicks(editor, "y");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(keys, (QList<int>{Qt::Key_Y, Qt::Key_Return}));
    ASSERT_TRUE(editor); // the consumed Enter did not close the editor
    EXPECT_TRUE(editor->isVisible());

    // An empty handler takes the hook away, also from the editor that is open at this moment.
    setGridKeyHandler(&view, {});
    keys.clear();
    QTest::keyClick(editor, Qt::Key_Escape); // the editor's own key again
    QApplication::processEvents();
    EXPECT_TRUE(keys.isEmpty());
    // A closed editor may be hidden or already deleted, depending on what the event queue has run,
    // so both count as closed.
    EXPECT_TRUE(!editor || !editor->isVisible());
}

// A null picture or an invalid colour is refused with false, and the null picture leaves the
// widget's fill setting untouched. The fill has to be switched on for a plain widget to paint its
// palette's background.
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
    // 16777215 is 0xFFFFFF, with red, green and blue all at 255, which is white.
    EXPECT_TRUE(applyBackgroundColor(&bar, QColor(16777215)));
    EXPECT_EQ(bar.palette().color(QPalette::Window), QColor(Qt::white));
}

} // namespace
