// Nested detail tables: the voucher's lines with their subsidiaries, level-2 rows and responsibility centers.
#include "platform/data/DataError.h"
#include "platform/data/MemTable.h"
#include "tests/platform/data/Tables.h"

#include <gtest/gtest.h>

using namespace vantor::data;
using namespace vantor::data::test;
using vantor::Currency;

namespace {

class MemTableNestedTest : public ::testing::Test {
protected:
    void SetUp() override {
        defineLines(tmp);
        MemTable& s = tmp.addNestedField("Sub");
        s.addField("SubAcctCode", FieldType::Text, 20);
        s.addField("Debit", FieldType::Currency);
        s.addField("Credit", FieldType::Currency);
        s.addSumAggregate("TotalDebit", "Debit");
        MemTable& s2 = s.addNestedField("Sub2");
        s2.addField("Code", FieldType::Text, 20);
        s2.addField("Debit", FieldType::Currency);
        MemTable& cc = tmp.addNestedField("CC");
        cc.addField("Code", FieldType::Text, 30);
        cc.addField("ObRNum", FieldType::Text, 25);
    }
    MemTable& subs() { return tmp.nested("Sub"); }
    MemTable& sub2() { return subs().nested("sub2"); }
    MemTable& cc() { return tmp.nested("CC"); }

    // A line with subsidiary rows (code, debit in centavos).
    void lineWithSubs(const QString& code, std::initializer_list<std::pair<const char*, qint64>> rows) {
        tmp.append();
        tmp.setValue("AcctCode", code);
        for (const auto& [sub, debit] : rows)
            subs().appendRecord({sub, QVariant::fromValue(c(debit))});
        tmp.post();
    }
    MemTable tmp;
};

TEST_F(MemTableNestedTest, DetailsFollowTheMastersCurrentRow) {
    lineWithSubs("10101010", {{"S1", 100}, {"S2", 200}});
    lineWithSubs("20101010", {{"S9", 50}});
    lineWithSubs("30101010", {});

    tmp.first();
    EXPECT_EQ(codes(subs(), "SubAcctCode"), "S1 S2");
    EXPECT_EQ(subs().currentRow(), 0); // a detail opens on its first row
    tmp.next();
    EXPECT_EQ(codes(subs(), "SubAcctCode"), "S9");
    tmp.next();
    EXPECT_TRUE(subs().isEmpty());
    EXPECT_TRUE(subs().eof());

    // Moving the subsidiary rows moves their level-2 rows.
    tmp.first();
    subs().first();
    sub2().appendRecord({"L2-A", QVariant::fromValue(c(60))});
    sub2().appendRecord({"L2-B", QVariant::fromValue(c(40))});
    subs().next();
    EXPECT_TRUE(sub2().isEmpty());
    subs().prior();
    EXPECT_EQ(codes(sub2(), "Code"), "L2-A L2-B");
    tmp.last();
    EXPECT_TRUE(sub2().isEmpty());
    EXPECT_THROW(sub2().append(), DataError); // no subsidiary row to hang level-2 rows on
    tmp.first();
    EXPECT_EQ(codes(sub2(), "Code"), "L2-A L2-B");
}

TEST_F(MemTableNestedTest, DetailAggregatesArePerMasterRow) {
    lineWithSubs("10101010", {{"S1", 100}, {"S2", 200}});
    lineWithSubs("20101010", {{"S9", 50}});
    tmp.first();
    EXPECT_EQ(subs().aggregate("TotalDebit").value<Currency>(), c(300));
    tmp.next();
    EXPECT_EQ(subs().aggregate("TotalDebit").value<Currency>(), c(50));
    subs().appendRecord({"S10", QVariant::fromValue(c(25))}); // the master is not being edited: kept at once
    EXPECT_EQ(subs().sum("Debit"), c(75));
    EXPECT_EQ(tmp.state(), TableState::Browse);
    tmp.first();
    EXPECT_EQ(subs().sum("Debit"), c(300));
}

TEST_F(MemTableNestedTest, DetailsDieWithTheirMasterRow) {
    lineWithSubs("10101010", {{"S1", 100}});
    lineWithSubs("20101010", {{"S9", 50}});
    cc().appendRecord({"1011", "OBR-1"});
    tmp.first();
    tmp.remove();
    EXPECT_EQ(tmp.asString("AcctCode"), "20101010");
    EXPECT_EQ(codes(subs(), "SubAcctCode"), "S9");
    EXPECT_EQ(codes(cc(), "Code"), "1011");

    tmp.remove();
    EXPECT_TRUE(subs().isEmpty());
    EXPECT_TRUE(cc().isEmpty());
    lineWithSubs("10101010", {});
    EXPECT_TRUE(subs().isEmpty()); // a new line starts without the old line's rows

    lineWithSubs("20101010", {{"S1", 1}});
    tmp.emptyTable();
    EXPECT_TRUE(subs().isEmpty());
    EXPECT_THROW(subs().append(), DataError); // no line to add to
}

TEST_F(MemTableNestedTest, CancellingTheMasterUndoesItsDetails) {
    // Details written while the new line is being added go with it when it is cancelled.
    tmp.append();
    tmp.setValue("AcctCode", "10101010");
    subs().appendRecord({"S1", QVariant::fromValue(c(100))});
    EXPECT_EQ(subs().recordCount(), 1);
    tmp.cancel();
    EXPECT_TRUE(tmp.isEmpty());
    EXPECT_TRUE(subs().isEmpty());

    lineWithSubs("10101010", {{"S1", 100}});
    // Details changed while the line is edited come back as they were when the edit is cancelled ...
    tmp.edit();
    subs().first();
    subs().remove();
    subs().appendRecord({"S7", QVariant::fromValue(c(700))});
    EXPECT_EQ(codes(subs(), "SubAcctCode"), "S7");
    tmp.cancel();
    EXPECT_EQ(codes(subs(), "SubAcctCode"), "S1");
    EXPECT_EQ(subs().sum("Debit"), c(100));

    // ... and stay when it is posted; changing details alone makes the line worth posting.
    tmp.edit();
    subs().appendRecord({"S8", QVariant::fromValue(c(800))});
    EXPECT_TRUE(tmp.modified());
    tmp.first();
    EXPECT_EQ(tmp.state(), TableState::Browse);
    EXPECT_EQ(codes(subs(), "SubAcctCode"), "S1 S8");
}

TEST_F(MemTableNestedTest, MovingTheMasterPostsADetailRowBeingEdited) {
    lineWithSubs("10101010", {{"S1", 100}});
    lineWithSubs("20101010", {});
    tmp.first();
    subs().edit();
    subs().setValue("Debit", c(999));
    tmp.next();
    EXPECT_EQ(subs().state(), TableState::Browse);
    tmp.first();
    EXPECT_EQ(subs().asCurrency("Debit"), c(999));

    subs().append(); // untouched: dropped
    tmp.next();
    tmp.first();
    EXPECT_EQ(subs().recordCount(), 1);
}

TEST_F(MemTableNestedTest, DetailFieldsAreFixedOnceTheMasterHoldsRows) {
    lineWithSubs("10101010", {});
    EXPECT_THROW(subs().addField("Late", FieldType::Text), DataError);
    EXPECT_THROW(tmp.nested("AcctCode"), DataError);
    EXPECT_THROW(tmp.setValue("Sub", "x"), DataError);
}

} // namespace
