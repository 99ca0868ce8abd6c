// Aggregates and calculated fields.
#include "platform/data/DataError.h"
#include "platform/data/MemTable.h"
#include "tests/platform/data/Tables.h"

#include <gtest/gtest.h>

using namespace vantor::data;
using namespace vantor::data::test;
using vantor::Currency;

namespace {

// gtest builds a new fixture for each test, so rows and filters from one test cannot reach the
// next, and both totals are defined before any row is added.
class MemTableAggregateTest : public ::testing::Test {
protected:
    void SetUp() override {
        defineLines(t);
        t.addSumAggregate("TotalDebit", "Debit");
        t.addSumAggregate("TotalCredit", "Credit");
    }
    Currency total(const char* name) const { return t.aggregate(name).value<Currency>(); }
    MemTable t;
};

TEST_F(MemTableAggregateTest, SumsFollowEveryPostDeleteAndFilter) {
    EXPECT_EQ(total("TotalDebit"), Currency());
    addLine(t, "10101010", 150075, 0);
    addLine(t, "20101010", 0, 100000);
    addLine(t, "40101010", 0, 50075);
    EXPECT_EQ(total("TotalDebit"), c(150075));
    // Aggregate names are found regardless of case.
    EXPECT_EQ(total("totalcredit"), c(150075));
    EXPECT_EQ(t.sum("Credit"), c(150075));

    // Only posted values count: a row being added or edited counts as it was until it is posted.
    t.append();
    t.setValue("Debit", c(1));
    EXPECT_EQ(total("TotalDebit"), c(150075));
    t.post();
    EXPECT_EQ(total("TotalDebit"), c(150076));
    t.first();
    t.edit();
    t.setValue("Debit", c(100000));
    EXPECT_EQ(total("TotalDebit"), c(150076));
    t.cancel();
    EXPECT_EQ(total("TotalDebit"), c(150076));
    // This time the edit is posted: the first row goes from 150075 to 100000, and with the
    // appended row's 1 the total is 100001. The cancelled edit above must leave no trace in it.
    t.edit();
    t.setValue("Debit", c(100000));
    t.post();
    EXPECT_EQ(total("TotalDebit"), c(100001));

    // The last row is the appended one with debit 1, so 100001 drops to 100000.
    t.last();
    t.remove();
    EXPECT_EQ(total("TotalDebit"), c(100000));

    // The first row has no credit and drops out, taking the whole debit total with it; the two
    // rows left hold credits of 100000 + 50075.
    t.setFilter([](const Record& r) { return r.asCurrency("Credit") > Currency(); });
    EXPECT_EQ(total("TotalDebit"), Currency());
    EXPECT_EQ(total("TotalCredit"), c(150075));
    t.clearFilter();
    EXPECT_EQ(total("TotalDebit"), c(100000));

    // Emptying removes the rows but keeps the aggregate definitions, so the total can still be
    // read, as zero.
    t.emptyTable();
    EXPECT_EQ(total("TotalCredit"), Currency());
}

TEST_F(MemTableAggregateTest, SumsOfIntegersAndFloatsAndCustomAggregates) {
    MemTable n;
    n.addField("Count", FieldType::Integer);
    n.addField("Rate", FieldType::Float);
    n.addField("Name", FieldType::Text);
    n.addSumAggregate("Total", "Count");
    n.addAggregate("Longest", [](const std::vector<Record>& rows) {
        QString longest;
        for (const Record& r : rows)
            if (r.asString("Name").size() > longest.size()) longest = r.asString("Name");
        return QVariant(longest);
    });
    n.appendRecord({3, 0.1, "ab"});
    n.appendRecord({4, 0.2, "abcd"});
    // A null count adds nothing to the sum: 3 + 4 = 7.
    n.appendRecord({QVariant(), 0.3, "abc"});
    EXPECT_EQ(n.aggregate("Total").toLongLong(), 7);
    EXPECT_EQ(n.sum("Count"), Currency::fromPesos(7));
    // The sum comes back as Currency, so 0.1 + 0.2 + 0.3 compares exactly as 6000 ten-thousandths
    // despite binary floating point.
    EXPECT_EQ(n.sum("Rate"), Currency::fromRaw(6000));
    EXPECT_EQ(n.aggregate("Longest").toString(), "abcd");
    n.locate("Name", "abcd");
    n.remove();
    EXPECT_EQ(n.aggregate("Longest").toString(), "abc");

    EXPECT_THROW(n.sum("Name"), DataError);
    EXPECT_THROW(n.aggregate("Missing"), DataError);
    // Refused as a duplicate, since total and Total count as the same name.
    EXPECT_THROW(n.addSumAggregate("total", "Count"), DataError);
}

TEST_F(MemTableAggregateTest, CalculatedFieldsAreFilledForEveryRow) {
    MemTable g;
    g.addField("Debit", FieldType::Currency);
    g.addField("Credit", FieldType::Currency);
    g.addCalculatedField("Net", FieldType::Currency);
    g.addCalculatedField("Side", FieldType::Text, 1);
    g.appendRecord({QVariant::fromValue(c(500)), QVariant()}); // before the callback exists
    int calls = 0;
    g.setCalcFields([&](Record& r) {
        ++calls;
        // An unset Credit reads as zero, so the first row gets 500 - 0 = 500.
        const Currency net = r.asCurrency("Debit") - r.asCurrency("Credit");
        r.setValue("Net", net);
        r.setValue("Side", net.isNegative() ? "C" : "D");
    });
    EXPECT_EQ(g.asCurrency("Net"), c(500)); // installing the callback computed the existing row

    g.appendRecord({QVariant::fromValue(c(100)), QVariant::fromValue(c(300))});
    EXPECT_EQ(g.asCurrency("Net"), c(-200));
    EXPECT_EQ(g.asString("Side"), "C");

    // The current row is the one just appended, with credit 300, so Net becomes 1000 - 300 = 700.
    g.edit();
    g.setValue("Debit", c(1000)); // computed while editing too, so the grid shows it
    EXPECT_EQ(g.asCurrency("Net"), c(700));
    // Setting a calculated field through the table throws; the callback fills it through the
    // Record it is given.
    EXPECT_THROW(g.setValue("Net", c(1)), DataError);
    g.post();
    EXPECT_EQ(g.sum("Net"), c(1200));

    // Calculated values take part in filters and sorts like stored ones.
    g.setFilter([](const Record& r) { return r.asString("Side") == "D"; });
    EXPECT_EQ(g.recordCount(), 2);
    g.clearFilter();
    g.sortBy("Net");
    EXPECT_EQ(g.record(0).asCurrency("Net"), c(500));

    const int before = calls;
    // One call per row, with two rows in the table; the count is compared with a snapshot because
    // earlier steps also ran the callback.
    g.recalculate();
    EXPECT_EQ(calls, before + 2);
}

} // namespace
