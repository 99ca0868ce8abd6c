// What a grid's model hears from its table: each change once, in about-to / done pairs.
#include "platform/data/DataError.h"
#include "platform/data/MemTable.h"
#include "tests/platform/data/Tables.h"

#include <gtest/gtest.h>

using namespace vantor::data;
using namespace vantor::data::test;

namespace {

// Turns each notification into a short text, in the order received. Row counts are read from the
// table inside the callback, which shows whether the change has happened yet: "aboutToInsert 2 of
// 2" comes before it, "inserted 2 of 3" after.
class Recorder : public TableObserver {
public:
    explicit Recorder(MemTable& t) : t_(t) {}
    void tableAboutToReset() override { log << "aboutToReset"; }
    void tableReset() override { log << QStringLiteral("reset(%1)").arg(t_.recordCount()); }
    void rowsAboutToBeInserted(int f, int) override {
        log << QStringLiteral("aboutToInsert %1 of %2").arg(f).arg(t_.recordCount());
    }
    void rowsInserted(int f, int) override {
        log << QStringLiteral("inserted %1 of %2").arg(f).arg(t_.recordCount());
    }
    void rowsAboutToBeRemoved(int f, int) override {
        log << QStringLiteral("aboutToRemove %1 of %2").arg(f).arg(t_.recordCount());
    }
    void rowsRemoved(int f, int) override {
        log << QStringLiteral("removed %1 of %2").arg(f).arg(t_.recordCount());
    }
    void rowChanged(int r) override { log << QStringLiteral("changed %1").arg(r); }
    void fieldChanged(int r, int f) override { log << QStringLiteral("field %1:%2").arg(r).arg(f); }
    void currentRowChanged(int r) override { log << QStringLiteral("current %1").arg(r); }
    // In the logs below 0 is Browse, 1 is Insert and 2 is Edit.
    void stateChanged(TableState s) override { log << QStringLiteral("state %1").arg(static_cast<int>(s)); }
    // Leaves t_ alone, since the table is being destroyed when this arrives.
    void tableDestroyed() override { log << "destroyed"; }
    // Returns the log and clears it, so each expectation covers only what happened since the
    // previous call.
    QString take() {
        const QString s = log.join(", ");
        log.clear();
        return s;
    }
    QStringList log;

private:
    MemTable& t_;
};

class MemTableObserverTest : public ::testing::Test {
protected:
    // The observer is added after the two lines, so a test starts with an empty log and with the
    // second line current.
    void SetUp() override {
        defineLines(t);
        addLine(t, "10101010", 100, 0);
        addLine(t, "20101010", 0, 100);
        t.addObserver(&rec);
    }
    // rec is destroyed before t, being declared after it. Without this call the dying table would
    // still notify a destroyed recorder.
    void TearDown() override { t.removeObserver(&rec); }
    MemTable t;
    Recorder rec{t};
};

TEST_F(MemTableObserverTest, AppendEditPostAndRemoveAreReportedOnceEach) {
    t.append();
    // The new row is announced and counted before the state changes and the cursor moves onto it.
    EXPECT_EQ(rec.take(), "aboutToInsert 2 of 2, inserted 2 of 3, state 1, current 2");
    t.setValue("AcctCode", "30101010");
    t.setValue("Debit", c(5));
    // Row 2, then the field's index: AcctCode is field 2 and Debit is field 3.
    EXPECT_EQ(rec.take(), "field 2:2, field 2:3");
    t.post();
    EXPECT_EQ(rec.take(), "changed 2, state 0");

    t.edit();
    t.setValue("Credit", c(1));
    t.cancel();
    // Cancelling an edit reports the whole row as changed, because the typed value was already
    // shown and has to be taken back.
    EXPECT_EQ(rec.take(), "state 2, field 2:4, changed 2, state 0");

    t.first();
    t.remove();
    // the row after the deleted one takes its place: the same position, another row
    EXPECT_EQ(rec.take(), "current 0, aboutToRemove 0 of 3, removed 0 of 2, current 0");
    t.append();
    t.cancel();
    // The cancelled row is removed first, then the state returns to Browse, and last the cursor
    // goes back to row 0, where it stood before append().
    EXPECT_EQ(rec.take(), "aboutToInsert 2 of 2, inserted 2 of 3, state 1, current 2, aboutToRemove 2 of 3, "
                          "removed 2 of 2, state 0, current 0");
}

TEST_F(MemTableObserverTest, BulkChangesAreOneReset) {
    t.sortBy("AcctCode", true);
    // The current row, 20101010, moves from position 1 to 0 in descending order.
    EXPECT_EQ(rec.take(), "aboutToReset, reset(2), current 0");
    t.setFilter([](const Record& r) { return r.asString("AcctCode").startsWith('1'); });
    // This hides the current row 20101010, so the first visible one, 10101010, becomes current.
    EXPECT_EQ(rec.take(), "aboutToReset, reset(1), current 0");
    t.clearFilter();
    // The cursor stays on 10101010, which is second in the descending order now that both rows
    // show.
    EXPECT_EQ(rec.take(), "aboutToReset, reset(2), current 1");
    t.emptyTable();
    EXPECT_EQ(rec.take(), "aboutToReset, reset(0), current -1");
}

TEST_F(MemTableObserverTest, AppendRecordsAddsManyRowsAsOneReset) {
    t.setFilter([](const Record& r) { return !r.asString("AcctCode").startsWith('9'); });
    rec.take();
    int posts = 0;
    t.afterPost.add([&] { ++posts; });
    // Values in field order (LineNum, Acct, AcctCode, Debit, Credit), converted as setValue converts them.
    t.appendRecords(
        {{qint64(3), QStringLiteral("Cash in bank, a title longer than its field holds") + QString(80, u'.'),
          QStringLiteral("10102010"), c(250), QStringLiteral("1.5")},
         {qint64(4), QStringLiteral("Hidden"), QStringLiteral("90000000"), c(1), c(0)},
         {qint64(5), QStringLiteral("Payables"), QStringLiteral("20101010"), Value{}, c(250)}});
    // Two rows were there and three are added, but the filter hides 90000000, which leaves four.
    // The cursor goes to the first row.
    EXPECT_EQ(rec.take(), "aboutToReset, reset(4), current 0");
    // Adding in bulk does not fire afterPost for the single rows.
    EXPECT_EQ(posts, 0);
    EXPECT_EQ(codes(t), "10101010 20101010 10102010 20101010");
    EXPECT_EQ(t.record(2).asString("Acct").size(), 100);
    EXPECT_EQ(t.record(2).asCurrency("Credit"), c(150));
    EXPECT_TRUE(t.record(3).isNull("Debit"));
    EXPECT_EQ(t.sum("Credit"), c(100 + 150 + 250));

    // A value that cannot be converted: nothing is added.
    std::vector<std::vector<Value>> bad{
        {qint64(6), QStringLiteral("Cash"), QStringLiteral("10101010"), c(1)},
        {qint64(7), QStringLiteral("Cash"), QStringLiteral("10101010"), QStringLiteral("a lot")}};
    EXPECT_THROW(t.appendRecords(std::move(bad)), DataError);
    EXPECT_EQ(t.recordCount(), 4);
    t.clearFilter();
    // The four visible rows and the hidden 90000000. A kept row from the failed call would make
    // six.
    EXPECT_EQ(t.recordCount(), 5);
}

TEST_F(MemTableObserverTest, DisabledControlsHearOneSummaryAtTheEnd) {
    t.disableControls();
    t.first();
    t.edit();
    t.setValue("Acct", "Cash");
    t.post();
    EXPECT_EQ(rec.take(), "");
    t.enableControls();
    // One edited row is summed up as a row change, with no reset needed.
    EXPECT_EQ(rec.take(), "changed 0, current 0, state 0");

    // Calls nest: two disables need two enables before the observer hears anything.
    t.disableControls();
    t.disableControls();
    for (int i = 0; i < 3; ++i)
        addLine(t, QString::number(i), 1, 0);
    t.enableControls();
    EXPECT_EQ(rec.take(), "");
    t.enableControls();
    // Rows were added, so the summary is a reset: 2 + 3 = 5 rows, with the last one current.
    EXPECT_EQ(rec.take(), "aboutToReset, reset(5), current 4, state 0");
}

TEST_F(MemTableObserverTest, ADetailFollowingItsMasterIsAReset) {
    MemTable m;
    m.addField("Code", FieldType::Text);
    MemTable& d = m.addNestedField("D");
    d.addField("X", FieldType::Integer);
    m.appendRecord({"A"});
    d.appendRecord({1});
    m.appendRecord({"B"});
    Recorder detail(d);
    d.addObserver(&detail);
    // The detail is empty under B and has one row under A. Moving the master swaps the visible
    // rows, though d itself is not touched.
    m.first();
    EXPECT_EQ(detail.take(), "aboutToReset, reset(1), current 0");
    d.removeObserver(&detail);
}

TEST(MemTableLifetime, ObserversHearTheTableGo) {
    // On the heap so that it outlives the table and its log can be read afterwards.
    Recorder* rec = nullptr;
    {
        MemTable t;
        rec = new Recorder(t);
        t.addObserver(rec);
    }
    EXPECT_EQ(rec->take(), "destroyed");
    delete rec;
}

} // namespace
