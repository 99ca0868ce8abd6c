/*
 * Puts an item model over an in-memory table and drives one side while asserting on the other.
 * Edits enter through setData, sit in the table's edit state, and leave it by setCurrentRow,
 * submit or revert; changes made on the table itself come back as model signals. The model and the
 * table share one cursor, which a link object can also tie to a view's selection. The fixture
 * creates the fields before the columns that name them, and fails a test at teardown if Qt logged
 * a warning meanwhile.
 */
#include "platform/data/TableModel.h"
#include "platform/data/CurrentRowLink.h"
#include "platform/data/DataError.h"
#include "tests/platform/data/Tables.h"

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using namespace vantor::data;
using namespace vantor::data::test;
using vantor::Currency;

namespace {

// Every complaint of QAbstractItemModelTester arrives as a warning; collect them so a test can insist on
// none.
QStringList g_warnings;
// qInstallMessageHandler takes a plain function, which cannot capture the fixture, hence the
// global list. While it is installed nothing is printed: debug and info messages are dropped,
// everything else is kept.
void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg) g_warnings << message;
}

class TableModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_warnings.clear();
        // Installed before fields and columns exist, so a warning raised while they are set up
        // counts against the test too.
        previousHandler = qInstallMessageHandler(collectWarnings);
        t.addField("Code", FieldType::Text, 12);
        t.addField("Day", FieldType::Date);
        t.addField("Debit", FieldType::Currency);
        t.addField("Credit", FieldType::Currency);
        t.addField("Balance", FieldType::Currency);
        t.addField("WithSubs", FieldType::Boolean);
        // The tests address these columns by position, 0 to 4. Balance is not marked editable, and
        // WithSubs gets no column at all although the table holds it; both are relied on below.
        model.setColumns({
            {.field = "Code", .title = "Acct Code", .width = 90, .editable = true},
            {.field = "Day", .title = "Date", .width = 80, .format = kDateFormat, .editable = true},
            {.field = "Debit",
             .title = "Debit",
             .width = 100,
             .format = kAmountBlankZeroFormat,
             .editable = true},
            {.field = "Credit",
             .title = "Credit",
             .width = 100,
             .format = kAmountBlankZeroFormat,
             .editable = true},
            {.field = "Balance", .title = "Balance", .width = 110, .format = kAmountParensFormat},
        });
    }
    void TearDown() override {
        qInstallMessageHandler(previousHandler);
        // A tester local to the test body has been destroyed by now, so its last warnings are
        // already in the list.
        EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join('\n').toStdString();
    }
    // Amounts are in centavos, so 123456 means 1,234.56. The values must follow the order of the
    // addField calls in SetUp, because appendRecord receives them without names.
    void row(const char* code, QDate day, qint64 debit, qint64 credit, qint64 balance, bool subs = false) {
        t.appendRecord({code, day, QVariant::fromValue(c(debit)), QVariant::fromValue(c(credit)),
                        QVariant::fromValue(c(balance)), subs});
    }
    QString text(int r, int col) const { return model.data(model.index(r, col)).toString(); }

    QtMessageHandler previousHandler = nullptr;
    MemTable t;
    // Declared after the table because it is built from it; members are destroyed in reverse, so
    // the model goes first.
    TableModel model{t};
};

TEST_F(TableModelTest, CellsShowTheirColumnsFormats) {
    row("10101010", QDate(2024, 3, 5), 123456, 0, -50000);
    row("20101010", QDate(2024, 12, 31), 0, 99, 0);
    t.append(); // a row with nothing in it yet

    struct Case {
        int row, column;
        const char* expected;
    };
    // Zero and null part ways by format: a stored 0 is blank under kAmountBlankZeroFormat (row 0,
    // column 3) but 0.00 under kAmountParensFormat (row 1, column 4), whereas the null balance in
    // row 2 is blank.
    const Case cases[] = {
        {0, 0, "10101010"},   {0, 1, "03/05/2024"}, {0, 2, "1,234.56"}, {0, 3, ""},     {0, 4, "(500.00)"},
        {1, 1, "12/31/2024"}, {1, 2, ""},           {1, 3, "0.99"},     {1, 4, "0.00"}, {2, 0, ""},
        {2, 1, ""},           {2, 2, ""},           {2, 4, ""},
    };
    for (const Case& k : cases)
        EXPECT_EQ(text(k.row, k.column), k.expected) << k.row << "," << k.column;

    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 5);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "Debit");
    EXPECT_EQ(model.headerData(4, Qt::Horizontal, TableModel::WidthRole).toInt(), 110);
    EXPECT_EQ(model.data(model.index(0, 2), Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(model.data(model.index(0, 0), Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignLeft | Qt::AlignVCenter));
    // This role hands out the amount itself, so a caller need not parse the formatted text back.
    EXPECT_EQ(model.data(model.index(0, 2), TableModel::RawValueRole).value<Currency>(), c(123456));
    EXPECT_EQ(model.data(model.index(0, 2), Qt::EditRole).toString(), "1234.56"); // edited without separators
    EXPECT_EQ(model.data(model.index(0, 1), Qt::EditRole).toString(), "03/05/2024");
    // The lookup ignores case: the field was added as "Credit".
    EXPECT_EQ(model.columnOfField("credit"), 3);
    EXPECT_TRUE(model.flags(model.index(0, 2)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.flags(model.index(0, 4)) & Qt::ItemIsEditable);
}

// The model is created before the fields, so its automatic columns have to follow later addField
// calls. Three fields give two columns, because the nested one is left out.
TEST_F(TableModelTest, WithoutChosenColumnsEveryFieldIsAColumn) {
    MemTable list;
    TableModel all(list);
    list.addField("ACCTCODE", FieldType::Text);
    list.addField("AMOUNT", FieldType::Currency);
    list.addNestedField("Details");
    list.appendRecord({"1", QVariant::fromValue(c(100000))});
    EXPECT_EQ(all.columnCount(), 2);
    EXPECT_EQ(all.headerData(0, Qt::Horizontal).toString(), "ACCTCODE");
    EXPECT_EQ(all.data(all.index(0, 1)).toString(), "1,000.00");
    all.addColumn("AMOUNT", "Amount", kAmountBlankZeroFormat); // choosing columns replaces the automatic ones
    EXPECT_EQ(all.columnCount(), 1);
    EXPECT_EQ(all.headerData(0, Qt::Horizontal).toString(), "Amount");
}

TEST_F(TableModelTest, EditingACellEditsTheRowAndMovingAwayPostsIt) {
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    row("10101010", QDate(2024, 1, 1), 100, 0, 0);
    row("20101010", QDate(2024, 1, 2), 0, 100, 0);
    t.first();

    // The cursor stands on row 0, so the model must move it to row 1 before it can edit. Blanks
    // and separators are stripped: the text becomes 150025 centavos.
    EXPECT_TRUE(model.setData(model.index(1, 2), " 1,500.25 "));
    EXPECT_EQ(t.currentRow(), 1);
    EXPECT_EQ(t.state(), TableState::Edit); // not posted yet, as a data grid keeps it
    EXPECT_EQ(text(1, 2), "1,500.25");
    // Sums read posted values only: 100 from row 0 plus the old 0 of row 1. After the post below
    // the same sum is 100 + 150025 = 150125.
    EXPECT_EQ(t.sum("Debit"), c(100));
    // The vertical header marks the row's state: "I" while it is being edited, a triangle once it
    // is merely the current row.
    EXPECT_EQ(model.headerData(1, Qt::Vertical).toString(), "I");

    EXPECT_TRUE(model.setData(model.index(1, 1), "3/5/2024"));
    // Clearing the text stores null, not a zero amount.
    EXPECT_TRUE(model.setData(model.index(1, 3), ""));
    EXPECT_TRUE(t.isNull("Credit"));
    // Leaving the row is what posts the three edits together.
    EXPECT_TRUE(model.setCurrentRow(0));
    EXPECT_EQ(t.state(), TableState::Browse);
    EXPECT_EQ(t.sum("Debit"), c(150125));
    EXPECT_EQ(t.record(1).asDate("Day"), QDate(2024, 3, 5));
    EXPECT_EQ(model.headerData(0, Qt::Vertical).toString(), QString(QChar(0x25B6)));

    // Input that does not parse is refused and changes nothing, not even the state; the message naming it
    // comes once the grid has closed its editor (through the event loop: this program has no application of
    // its own).
    int argc = 1;
    // QCoreApplication keeps references to argc and argv, so both are declared before the pointer
    // that owns it and outlive it. The name is an array because argv needs writable characters.
    char programName[] = "test";
    char* argv[] = {programName, nullptr};
    std::unique_ptr<QCoreApplication> application;
    // Qt allows one application object per process, so an existing one is used.
    if (!QCoreApplication::instance()) application = std::make_unique<QCoreApplication>(argc, argv);
    struct Bad {
        int column;
        const char* input;
        const char* message;
    };
    for (const Bad& b :
         {Bad{2, "abc", "\"abc\" is not an amount."}, Bad{2, "1.2.3", "\"1.2.3\" is not an amount."},
          Bad{1, "02/30/2024", "\"02/30/2024\" is not a date."},
          Bad{1, " tomorrow ", "\"tomorrow\" is not a date."}, Bad{3, "(5", "\"(5\" is not an amount."}}) {
        // A new spy for each input keeps the counts separate: 0 straight after the refusal, 1 once
        // the event loop has run. The message quotes the trimmed input, as " tomorrow " shows.
        QSignalSpy failed(&model, &TableModel::postFailed);
        EXPECT_FALSE(model.setData(model.index(0, b.column), b.input)) << b.input;
        EXPECT_EQ(t.state(), TableState::Browse) << b.input;
        EXPECT_EQ(failed.count(), 0) << b.input;
        QCoreApplication::processEvents();
        ASSERT_EQ(failed.count(), 1) << b.input;
        EXPECT_EQ(failed.at(0).at(0).toString(), QString::fromUtf8(b.message));
    }
    EXPECT_EQ(t.asCurrency("Debit"), c(100));
    EXPECT_FALSE(model.setData(model.index(0, 4), "1.00")); // read-only column
    // setData writes for Qt::EditRole, its default; another role is refused even on an editable
    // column.
    EXPECT_FALSE(model.setData(model.index(0, 2), "1.00", Qt::DisplayRole));

    // The text field takes what was typed, cut to its size; submit posts, revert cancels.
    EXPECT_TRUE(model.setData(model.index(0, 0), "1234567890123"));
    EXPECT_TRUE(model.submit());
    // Thirteen digits were typed and the field holds 12, so the last one is dropped without an
    // error.
    EXPECT_EQ(t.asString("Code"), "123456789012");
    EXPECT_TRUE(model.setData(model.index(0, 2), "(7.00)"));
    // Parentheses mean a negative amount, so -7.00 was pending; revert discards it and the posted
    // 100 centavos show again.
    model.revert();
    EXPECT_EQ(t.asCurrency("Debit"), c(100));
    EXPECT_EQ(t.state(), TableState::Browse);

    // The switch for the whole model overrides the editable flag of the column.
    model.setReadOnly(true);
    EXPECT_FALSE(model.setData(model.index(0, 2), "1.00"));
}

TEST_F(TableModelTest, ARefusedPostKeepsTheCursorAndReportsTheMessage) {
    row("10101010", QDate(2024, 1, 1), 100, 0, 0);
    row("20101010", QDate(2024, 1, 2), 0, 100, 0);
    // The hook vetoes a post by throwing. Row 0 passes with its debit of 100, and fails once that
    // debit becomes 0, since its credit is 0 too.
    t.beforePost = [this] {
        if (t.asCurrency("Debit").isZero() && t.asCurrency("Credit").isZero())
            throw DataError("A line needs an amount.");
    };
    QSignalSpy failed(&model, &TableModel::postFailed);
    t.first();
    EXPECT_TRUE(model.setData(model.index(0, 2), "0"));
    EXPECT_FALSE(model.setCurrentRow(1));
    // Unlike the message for unparsable input, this one arrives during the call, with no turn of
    // the event loop.
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.at(0).at(0).toString(), "A line needs an amount.");
    EXPECT_EQ(t.currentRow(), 0);
    EXPECT_EQ(t.state(), TableState::Edit);
    EXPECT_FALSE(model.submit());
    // Every refused attempt reports again, since the row is still in Edit with the same values.
    EXPECT_EQ(failed.count(), 2);
    // Editing another row's cell first has to leave this one: refused as well.
    EXPECT_FALSE(model.setData(model.index(1, 2), "5.00"));
    // The refused move must also stop the write: row 1 keeps its debit of 0.
    EXPECT_EQ(t.record(1).asCurrency("Debit"), Currency());
}

TEST_F(TableModelTest, SubmitLeavesAnUntouchedNewRowOpenAndPostsATypedOne) {
    // Qt submits each time the view's current row changes, also onto a row just added.
    t.append();
    // Success here does not mean a post. Nothing has been typed, so the row stays in Insert; a
    // single typed cell is enough for the next submit to store it.
    EXPECT_TRUE(model.submit());
    EXPECT_EQ(t.state(), TableState::Insert);
    EXPECT_TRUE(model.setData(model.index(0, 0), "10101010"));
    EXPECT_TRUE(model.submit());
    EXPECT_EQ(t.state(), TableState::Browse);
    EXPECT_EQ(t.recordCount(), 1);
}

TEST_F(TableModelTest, ColoursComeFromTheCallback) {
    row("10101010", QDate(2024, 1, 1), 100, 0, 0, true);
    row("20101010", QDate(2024, 1, 2), 0, 100, 0, false);
    const QColor maroon(128, 0, 0);
    // The callback receives the whole record, so a colour can depend on WithSubs, which has no
    // column. A colour left unset yields an invalid variant, and the view then uses its own.
    model.setCellColors([&](const Record& r, int, int column) {
        TableModel::CellColors colors;
        if (r.asBool("WithSubs") && (column == 0 || column == 1)) colors.foreground = maroon;
        if (column == 4) colors.background = Qt::yellow;
        return colors;
    });
    EXPECT_EQ(model.data(model.index(0, 0), Qt::ForegroundRole).value<QBrush>().color(), maroon);
    EXPECT_EQ(model.data(model.index(0, 1), Qt::ForegroundRole).value<QBrush>().color(), maroon);
    EXPECT_FALSE(model.data(model.index(0, 2), Qt::ForegroundRole).isValid());
    EXPECT_FALSE(model.data(model.index(1, 0), Qt::ForegroundRole).isValid());
    EXPECT_EQ(model.data(model.index(1, 4), Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::yellow));
    EXPECT_FALSE(model.data(model.index(1, 3), Qt::BackgroundRole).isValid());
}

TEST_F(TableModelTest, TableChangesReachTheModelAsProperSignals) {
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy current(&model, &TableModel::currentRowChanged);

    row("30101010", QDate(2024, 1, 1), 100, 0, 0);
    row("10101010", QDate(2024, 1, 1), 200, 0, 0);
    row("20101010", QDate(2024, 1, 1), 300, 0, 0);
    EXPECT_EQ(inserted.count(), 3);
    // The signal carries parent, first and last, so argument 1 is the first new row: the third
    // insert lands at index 2.
    EXPECT_EQ(inserted.at(2).at(1).toInt(), 2);
    EXPECT_EQ(current.count(), 3);
    EXPECT_EQ(current.last().at(0).toInt(), 2);

    t.moveTo(1);
    t.remove();
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(1).toInt(), 1);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(text(1, 0), "20101010");

    // Forgets whatever the inserts and the removal emitted, so the counts below belong to this
    // edit alone.
    changed.clear();
    t.edit();
    t.setValue("Debit", c(1));
    t.setValue("Day", QDate(2024, 2, 2));
    EXPECT_EQ(changed.count(), 2); // one cell each, so the grid shows values set by code
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>().column(), 2);
    t.post();
    // Posting adds one more signal to the two from the setters.
    EXPECT_EQ(changed.count(), 3);

    model.sort(0, Qt::DescendingOrder); // a click on the column title
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(text(0, 0), "30101010");
    // The remaining codes, 30101010 and 20101010, are already in descending order, so the cursor
    // stays at 1 on the same record.
    EXPECT_EQ(model.currentRow(), 1);

    // These steps are checked mainly by the tester, whose warnings fail the test at teardown. The
    // filter compares text, so "30101010" passes "25" and "20101010" does not.
    t.append();
    t.cancel();
    t.setFilter([](const Record& r) { return r.asString("Code") > "25"; });
    t.clearFilter();
    t.emptyTable();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(TableModelTest, CurrentRowLinkKeepsTheSelectionAndTheCursorTogether) {
    row("10101010", QDate(2024, 1, 1), 100, 0, 0);
    row("20101010", QDate(2024, 1, 1), 200, 0, 0);
    row("30101010", QDate(2024, 1, 1), 300, 0, 0);
    QItemSelectionModel selection(&model);
    new CurrentRowLink(&model, &selection);
    EXPECT_EQ(selection.currentIndex().row(), 2); // starts on the table's row

    t.first();
    EXPECT_EQ(selection.currentIndex().row(), 0);
    // The link selects the entire row, not just the current cell; isRowSelected is true only when
    // every cell of the row is selected.
    EXPECT_TRUE(selection.isRowSelected(0, {}));

    selection.setCurrentIndex(model.index(1, 2), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(t.currentRow(), 1);

    // A refused post: the selection goes back to the row still being edited.
    t.beforePost = [] { throw DataError("No."); };
    EXPECT_TRUE(model.setData(model.index(1, 2), "9.00"));
    // By the time the post is refused the selection has already moved to row 2, so the link has to
    // move it back to row 1.
    selection.setCurrentIndex(model.index(2, 2), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(t.currentRow(), 1);
    EXPECT_EQ(selection.currentIndex().row(), 1);
    // Hook and pending edit are both removed here, so the refusal plays no part in the sort and
    // emptying that follow.
    t.beforePost = nullptr;
    t.cancel();

    t.sortBy("Code", true); // a reset: the view's current index comes back on the table's row
    EXPECT_EQ(selection.currentIndex().row(), t.currentRow());
    t.emptyTable();
    // With no rows left there is nothing to stand on, so the index becomes invalid rather than
    // keeping an old row number.
    EXPECT_FALSE(selection.currentIndex().isValid());
}

// The table is held by pointer so that it can be destroyed first, the reverse of the fixture's
// order. The model was given a reference, so it must notice the destruction and let go of it.
TEST_F(TableModelTest, AModelOutlivingItsTableGoesEmpty) {
    auto list = std::make_unique<MemTable>();
    list->addField("Code", FieldType::Text);
    list->appendRecord({"A"});
    TableModel m(*list);
    EXPECT_EQ(m.rowCount(), 1);
    list.reset();
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(m.columnCount(), 0);
    EXPECT_EQ(m.table(), nullptr);
}

} // namespace
