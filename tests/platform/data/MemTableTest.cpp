/*
 * Exercises a MemTable on its own, without a database or a grid: typed fields, the cursor, changes
 * to rows, hooks and bookmarks. The shared fixture defines the fields first, because a table that
 * holds rows refuses new ones. A change starts with append(), insert() or edit(), takes values
 * through setValue() and ends with post() or cancel(); moving the cursor also ends it. The before
 * hooks can refuse a step by throwing, while the after hooks only hear of steps that succeeded.
 * Amounts written as c(n) are in centavos.
 */
#include "platform/data/MemTable.h"
#include "platform/data/DataError.h"
#include "tests/platform/data/Tables.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace vantor::data;
using namespace vantor::data::test;
using vantor::Currency;

namespace {

class MemTableTest : public ::testing::Test {
protected:
    void SetUp() override { defineLines(t); }
    // One debit of 500.00 and credits of 300.00 and 200.00. The last line is left current, so
    // tests that need another starting row move there first.
    void addThree() {
        addLine(t, "10101010", 50000, 0);
        addLine(t, "20101010", 0, 30000);
        addLine(t, "30101010", 0, 20000);
    }
    MemTable t;
};

TEST_F(MemTableTest, FieldsAreFoundWithoutRegardToCaseAndDefinedOnlyWhileEmpty) {
    EXPECT_EQ(t.fieldIndex("acctcode"), t.fieldIndex("ACCTCODE"));
    EXPECT_GE(t.fieldIndex("AcctCode"), 0);
    // Asking for the index of an unknown name gives -1, while reading a value by an unknown name
    // throws.
    EXPECT_EQ(t.fieldIndex("Missing"), -1);
    // Differs from AcctCode only in case, which makes it a duplicate.
    EXPECT_THROW(t.addField("acctCODE", FieldType::Text), DataError);
    EXPECT_THROW(t.asString("Missing"), DataError);

    // A single row is enough to close the field list.
    addLine(t, "10101010", 100, 0);
    EXPECT_THROW(t.addField("Late", FieldType::Text), DataError);
    EXPECT_EQ(t.fields().at(t.fieldIndex("Debit")).type, FieldType::Currency);
}

TEST_F(MemTableTest, ValuesAreStoredInTheFieldsTypes) {
    MemTable all;
    all.addField("T", FieldType::Text, 5);
    all.addField("I", FieldType::Integer);
    all.addField("C", FieldType::Currency);
    all.addField("F", FieldType::Float);
    all.addField("D", FieldType::Date);
    all.addField("DT", FieldType::DateTime);
    all.addField("B", FieldType::Boolean);
    all.addField("X", FieldType::Bytes);
    all.append();
    all.setValue("T", "ABCDEFGH"); // cut to the field's size
    all.setValue("I", "42");
    // Parentheses mean a negative amount and the comma groups thousands: -1,234.50, or -123450
    // centavos.
    all.setValue("C", "(1,234.50)");
    all.setValue("F", 2.5);
    // Text dates put the month first, which is why "31/03/2024" is refused further down.
    all.setValue("D", "03/31/2024");
    all.setValue("DT", QDateTime(QDate(2024, 1, 2), QTime(13, 45, 6)));
    all.setValue("B", "Y");
    all.setValue("X", QByteArray("\x01\x02", 2));
    all.post();

    EXPECT_EQ(all.asString("T"), "ABCDE");
    EXPECT_EQ(all.asInt("I"), 42);
    EXPECT_EQ(all.asCurrency("C"), c(-123450));
    // As text, an amount drops its trailing zero and has no thousands separator.
    EXPECT_EQ(all.asString("C"), "-1234.5");
    EXPECT_DOUBLE_EQ(all.asDouble("F"), 2.5);
    EXPECT_EQ(all.asDate("D"), QDate(2024, 3, 31));
    EXPECT_EQ(all.asString("D"), "03/31/2024");
    // Reading a DateTime field as a date gives its date part.
    EXPECT_EQ(all.asDate("DT"), QDate(2024, 1, 2));
    EXPECT_TRUE(all.asBool("B"));
    EXPECT_EQ(all.asBytes("X"), QByteArray("\x01\x02", 2));
    EXPECT_EQ(all.value("C").value<Currency>(), c(-123450));

    // A value that cannot become the field's type is refused and changes nothing.
    all.edit();
    EXPECT_THROW(all.setValue("C", "12x"), DataError);
    EXPECT_THROW(all.setValue("I", "4.5"), DataError);
    EXPECT_THROW(all.setValue("D", "31/03/2024"), DataError);
    EXPECT_THROW(all.setValue("B", QDate(2024, 1, 1)), DataError);
    EXPECT_EQ(all.asCurrency("C"), c(-123450));
    // Refused values do not count as changes, so the row being edited is still unmodified after
    // four failed calls.
    EXPECT_FALSE(all.modified());

    // Integer and float values become amounts; empty text is NULL.
    all.setValue("C", 7);
    EXPECT_EQ(all.asCurrency("C"), Currency::fromPesos(7));
    all.setValue("C", 0.125);
    // The raw unit is a ten-thousandth of a peso: 0.125 * 10000 = 1250. The half centavo is kept
    // and not rounded away.
    EXPECT_EQ(all.asCurrency("C"), Currency::fromRaw(1250));
    all.setValue("D", "");
    EXPECT_TRUE(all.isNull("D"));
    // A NULL date reads as an invalid QDate and does not throw.
    EXPECT_FALSE(all.asDate("D").isValid());
}

TEST_F(MemTableTest, ValuesCanBeSetOnlyWhileAddingOrEditing) {
    addThree();
    EXPECT_EQ(t.state(), TableState::Browse);
    EXPECT_THROW(t.setValue("Acct", "X"), DataError);
    t.edit();
    EXPECT_EQ(t.state(), TableState::Edit);
    t.setValue("Acct", "X");
    t.post();
    EXPECT_EQ(t.asString("Acct"), "X");

    MemTable empty;
    defineLines(empty);
    // Without a current row there is nothing to edit or delete, and both calls throw.
    EXPECT_THROW(empty.edit(), DataError);
    EXPECT_THROW(empty.remove(), DataError);
}

TEST_F(MemTableTest, CursorWalksTheRowsWithBofAndEof) {
    // An empty table is at both ends at once. recNo() counts from 1 with 0 for no row, while
    // currentRow() counts from 0 with -1 for no row.
    EXPECT_TRUE(t.bof());
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(t.recNo(), 0);
    EXPECT_EQ(t.currentRow(), -1);
    EXPECT_TRUE(t.asString("AcctCode").isEmpty()); // no row: fields read empty

    addThree();
    QStringList seen;
    // Arriving on the last row does not set eof; the next() after it does, without moving. The
    // loop therefore visits the third row before it stops.
    for (t.first(); !t.eof(); t.next())
        seen << QString::number(t.recNo()) + ":" + t.asString("AcctCode");
    EXPECT_EQ(seen.join(' '), "1:10101010 2:20101010 3:30101010");
    EXPECT_EQ(t.recNo(), 3); // next() on the last row stays there

    // The cursor was still on row 3 at eof, so one step back leads to row 2.
    t.prior();
    EXPECT_EQ(t.recNo(), 2);
    EXPECT_FALSE(t.bof());
    // The first call reaches row 1 and the second finds nothing before it.
    t.prior();
    t.prior();
    EXPECT_TRUE(t.bof());
    EXPECT_EQ(t.recNo(), 1);

    t.last();
    // last() sets eof at once, unlike reaching the same row with next().
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(t.asString("AcctCode"), "30101010");
    t.moveTo(1);
    EXPECT_FALSE(t.eof());
    EXPECT_FALSE(t.bof());
    EXPECT_EQ(t.currentRow(), 1);
    EXPECT_EQ(t.record(0).asString("AcctCode"), "10101010"); // reading another row does not move
    EXPECT_EQ(t.currentRow(), 1);
    // Valid positions are 0 to 2 here, and one outside them throws instead of being clamped.
    EXPECT_THROW(t.moveTo(3), DataError);
    EXPECT_THROW(t.record(-1), DataError);
}

TEST_F(MemTableTest, AppendAndInsertPlaceTheNewRowAndCancelReturnsToThePreviousRow) {
    addThree();
    t.moveTo(1);
    // The new row takes the current position and pushes 20101010 down to 2.
    t.insert();
    EXPECT_EQ(t.state(), TableState::Insert);
    EXPECT_EQ(t.currentRow(), 1);
    EXPECT_EQ(t.recordCount(), 4); // the row being added is visible from the start
    EXPECT_TRUE(t.isNull("AcctCode"));
    t.setValue("AcctCode", "15");
    // The typed value goes with the row, and the cursor returns to 20101010, the row that was
    // current before insert().
    t.cancel();
    EXPECT_EQ(t.recordCount(), 3);
    EXPECT_EQ(t.asString("AcctCode"), "20101010");
    EXPECT_EQ(codes(t), "10101010 20101010 30101010");

    t.moveTo(0);
    // append() goes to the end wherever the cursor stands, and cancel() still finds its way back
    // to row 0.
    t.append();
    EXPECT_EQ(t.currentRow(), 3);
    t.cancel();
    EXPECT_EQ(t.currentRow(), 0);

    t.moveTo(1);
    t.insert();
    t.setValue("AcctCode", "15");
    t.post();
    EXPECT_EQ(codes(t), "10101010 15 20101010 30101010");
    EXPECT_EQ(t.recNo(), 2);
}

TEST_F(MemTableTest, CancelOfAnEditRestoresTheRow) {
    addThree();
    t.moveTo(0);
    t.edit();
    t.setValue("Debit", c(1));
    t.setValue("Acct", "Changed");
    t.cancel();
    EXPECT_EQ(t.state(), TableState::Browse);
    EXPECT_EQ(t.asCurrency("Debit"), c(50000));
    EXPECT_EQ(t.asString("Acct"), "Account 10101010");
}

TEST_F(MemTableTest, RefusingBeforePostLeavesTheTableAsItWas) {
    addThree();
    // Runs inside post() and reads the values as typed, before they are stored. Throwing from here
    // stops the post.
    t.beforePost = [this] {
        if (t.asCurrency("Debit").isZero() && t.asCurrency("Credit").isZero())
            throw std::runtime_error("A line needs an amount.");
    };
    int posted = 0;
    t.afterPost.add([&] { ++posted; });

    t.append();
    t.setValue("AcctCode", "40101010");
    EXPECT_THROW(t.post(), std::runtime_error);
    // The row stays open after a refusal, so the user can correct it and post again, as the next
    // step does.
    EXPECT_EQ(t.state(), TableState::Insert); // still being added, as typed
    EXPECT_EQ(t.asString("AcctCode"), "40101010");
    EXPECT_EQ(t.sum("Debit"), c(50000));
    EXPECT_EQ(posted, 0);

    t.setValue("Debit", c(100));
    t.post();
    EXPECT_EQ(posted, 1);
    // 50000 + 100 centavos: the corrected row now counts.
    EXPECT_EQ(t.sum("Debit"), c(50100));

    t.first();
    t.edit();
    t.setValue("Debit", c(0));
    EXPECT_THROW(t.post(), std::runtime_error);
    EXPECT_EQ(t.state(), TableState::Edit);
    // Sums use the stored rows. The field being edited already holds 0, but the total still
    // includes the stored 500.00.
    EXPECT_EQ(t.sum("Debit"), c(50100)); // the stored row is unchanged
    t.cancel();
    EXPECT_EQ(t.asCurrency("Debit"), c(50000));
}

TEST_F(MemTableTest, BeforePostMayAdjustTheRowBeingPosted) {
    // The voucher's rule: a credit-only line's title is indented by two blanks, a debit-only line's is not.
    t.beforePost = [this] {
        const Currency d = t.asCurrency("Debit"), cr = t.asCurrency("Credit");
        // Trimming first keeps repeated posts from adding two more blanks each time.
        const QString title = t.asString("Acct").trimmed();
        if (d.isZero() && cr > Currency())
            t.setValue("Acct", "  " + title);
        else if (d > Currency() && cr.isZero())
            t.setValue("Acct", title);
    };
    // addLine() posts the row, which runs the hook. Values set by the hook belong to the row being
    // posted.
    addLine(t, "20101010", 0, 50000, "Accounts Payable");
    EXPECT_EQ(t.asString("Acct"), "  Accounts Payable");
    // Swapping the amounts makes this a debit-only line, so the same hook now takes the indent
    // away.
    t.edit();
    t.setValue("Debit", c(50000));
    t.setValue("Credit", c(0));
    t.post();
    EXPECT_EQ(t.asString("Acct"), "Accounts Payable");
}

TEST_F(MemTableTest, HooksFireOncePerChange) {
    int posts = 0, scrolls = 0, deletes = 0, cancels = 0;
    t.afterPost.add([&] { ++posts; });
    t.afterScroll.add([&] { ++scrolls; });
    t.afterDelete.add([&] { ++deletes; });
    t.afterCancel.add([&] { ++cancels; });

    addLine(t, "10101010", 100, 0);
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(scrolls, 1); // the new row became current
    addLine(t, "20101010", 0, 100);
    EXPECT_EQ(posts, 2);
    EXPECT_EQ(scrolls, 2);

    t.first();
    EXPECT_EQ(scrolls, 3);
    // afterScroll reports a change of the current row, not a call: going where the cursor already
    // is, running into an end or failing to locate leaves the count alone.
    t.first(); // already there
    t.prior(); // bof, no move
    EXPECT_EQ(scrolls, 3);
    EXPECT_FALSE(t.locate("AcctCode", "99"));
    EXPECT_EQ(scrolls, 3);
    EXPECT_TRUE(t.locate("AcctCode", "20101010"));
    EXPECT_EQ(scrolls, 4);

    t.edit();
    t.setValue("Debit", c(5));
    t.post();
    EXPECT_EQ(posts, 3);
    EXPECT_EQ(scrolls, 4); // posting in place is no scroll

    // The last row goes, so the cursor moves to the one before it, which counts as one scroll.
    t.remove();
    EXPECT_EQ(deletes, 1);
    EXPECT_EQ(scrolls, 5);

    t.append();
    t.cancel();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(scrolls, 7); // onto the new row and back
}

TEST_F(MemTableTest, MovingAwayPostsAModifiedRowAndDropsAnUntouchedNewOne) {
    addThree();
    t.onNewRecord = [this] { t.setValue("LineNum", 99); }; // defaults alone do not make a row worth keeping
    t.moveTo(0);
    // The new row stands at 0 and holds only its default LineNum, so it counts as untouched.
    t.insert();
    EXPECT_EQ(t.asInt("LineNum"), 99);
    t.moveTo(2); // meant the row of 20101010, which was third while the new row stood first
    EXPECT_EQ(t.recordCount(), 3);
    EXPECT_EQ(t.asString("AcctCode"), "20101010");

    // The cursor is on 20101010, now at position 1. next() posts the edit before it moves on.
    t.edit();
    t.setValue("Credit", c(1));
    t.next();
    EXPECT_EQ(t.state(), TableState::Browse);
    EXPECT_EQ(t.record(1).asCurrency("Credit"), c(1));

    t.append();
    // A typed value makes the new row worth keeping, so first() posts it instead of dropping it.
    t.setValue("AcctCode", "40101010");
    t.first();
    EXPECT_EQ(t.recordCount(), 4);
    EXPECT_EQ(codes(t), "10101010 20101010 30101010 40101010");
}

TEST_F(MemTableTest, RemoveDeletesTheCurrentRowAndMovesToTheNext) {
    addThree();
    int deletes = 0;
    t.afterDelete.add([&] { ++deletes; });
    t.moveTo(1);
    t.remove();
    EXPECT_EQ(codes(t), "10101010 30101010");
    EXPECT_EQ(t.asString("AcctCode"), "30101010");
    t.remove(); // the last row: the previous one becomes current
    EXPECT_EQ(t.asString("AcctCode"), "10101010");
    EXPECT_EQ(deletes, 2);

    // The hook runs before anything is deleted, so throwing leaves the row in place. It has to be
    // taken off again for the deletions below.
    t.beforeDelete = [] { throw std::runtime_error("Locked."); };
    EXPECT_THROW(t.remove(), std::runtime_error);
    EXPECT_EQ(t.recordCount(), 1);
    t.beforeDelete = nullptr;

    t.append(); // remove() on a new row cancels it
    t.remove();
    EXPECT_EQ(t.recordCount(), 1);
    // Cancelling a new row is no deletion, so afterDelete stays at 2.
    EXPECT_EQ(deletes, 2);

    addThree();
    // No next() here: remove() already brings the following row under the cursor, and a step on
    // top would skip every other row. Four rows go, the one left over and three new ones.
    for (t.first(); !t.eof();)
        t.remove();
    EXPECT_TRUE(t.isEmpty());
    EXPECT_TRUE(t.bof());
    EXPECT_EQ(t.recNo(), 0);
}

TEST_F(MemTableTest, BookmarksFollowTheRowAcrossSortsAndInserts) {
    addThree();
    t.moveTo(1);
    // Identifies the row, not its position. Here 20101010 stays at 1 through the descending sort,
    // then moves to 2 when a row is inserted on top.
    const quint64 mark = t.bookmark();
    t.sortBy("AcctCode", true);
    t.first();
    t.insert();
    t.setValue("AcctCode", "1");
    t.post();
    EXPECT_TRUE(t.gotoBookmark(mark));
    EXPECT_EQ(t.asString("AcctCode"), "20101010");
    t.remove();
    // The mark of a deleted row gives false and no exception.
    EXPECT_FALSE(t.gotoBookmark(mark));
}

TEST_F(MemTableTest, EmptyTableDropsEveryRowAndAppendRecordAddsOne) {
    addThree();
    // A row still being added is thrown away with the others and is not posted first.
    t.append();
    t.setValue("AcctCode", "x");
    t.emptyTable();
    EXPECT_EQ(t.state(), TableState::Browse);
    EXPECT_TRUE(t.isEmpty());
    EXPECT_EQ(t.sum("Debit"), Currency());

    // Values go by field order, so the text "0.50" fills Credit and becomes 50 centavos.
    t.appendRecord({1, "Cash", "10101010", QVariant::fromValue(c(100)), "0.50", true});
    EXPECT_EQ(t.recordCount(), 1);
    EXPECT_EQ(t.asString("Acct"), "Cash");
    EXPECT_EQ(t.asCurrency("Credit"), c(50));
    EXPECT_TRUE(t.asBool("WithSubs"));
    // The fourth value belongs to Debit and cannot become an amount. The unfinished row is taken
    // out again and the table is back in Browse.
    EXPECT_THROW(t.appendRecord({1, "Cash", "x", "not money"}), DataError);
    EXPECT_EQ(t.recordCount(), 1);
    EXPECT_EQ(t.state(), TableState::Browse);
}

TEST_F(MemTableTest, ClearFieldsForgetsRowsAndDefinitions) {
    addThree();
    // Goes further than emptyTable(): the definitions go too, which is what allows addField()
    // again.
    t.clearFields();
    EXPECT_TRUE(t.fields().isEmpty());
    EXPECT_TRUE(t.isEmpty());
    t.addField("Code", FieldType::Text, 5);
    t.appendRecord({"A"});
    EXPECT_EQ(t.asString("code"), "A");
}

} // namespace
