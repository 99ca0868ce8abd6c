// Locate, type-ahead, sort and filter.
#include "platform/data/DataError.h"
#include "platform/data/MemTable.h"
#include "tests/platform/data/Tables.h"

#include <gtest/gtest.h>

using namespace vantor::data;
using namespace vantor::data::test;
using vantor::Currency;

namespace {

class MemTableSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.addField("Code", FieldType::Text, 15);
        t.addField("Name", FieldType::Text, 50);
        t.addField("Grp", FieldType::Text, 15);
        t.addField("Amount", FieldType::Currency);
        t.addField("Day", FieldType::Date);
        t.addField("Seq", FieldType::Integer);
        add("1011", "Office of the Mayor", "GPS", 500, QDate(2024, 1, 5), 1);
        add("1021", "Sangguniang Bayan", "GPS", 200, QDate(2024, 1, 3), 2);
        add("4411", "Health Office", "HEALTH", 500, QDate(2024, 1, 4), 3);
        add("1012", "office of the administrator", "GPS", 300, QDate(2024, 1, 5), 4);
        add("8751", "Agriculture", "ECON", 100, QDate(2024, 1, 2), 5);
    }
    void add(const char* code, const char* name, const char* grp, qint64 amount, QDate day, int seq) {
        t.appendRecord({code, name, grp, QVariant::fromValue(c(amount)), day, seq});
    }
    MemTable t;
};

TEST_F(MemTableSearchTest, LocateFindsTheFirstExactMatchOrLeavesTheRowAlone) {
    t.first();
    EXPECT_TRUE(t.locate("Code", "4411"));
    EXPECT_EQ(t.asString("Name"), "Health Office");
    EXPECT_FALSE(t.locate("Code", "441")); // exact: a prefix is not enough
    EXPECT_FALSE(t.locate("Code", "9999"));
    EXPECT_EQ(t.asString("Code"), "4411");

    EXPECT_TRUE(t.locate(QStringList{"Grp", "Amount"}, {"GPS", QVariant::fromValue(c(300))}));
    EXPECT_EQ(t.asString("Code"), "1012");
    EXPECT_TRUE(t.locate("Day", QDate(2024, 1, 5))); // the first of two
    EXPECT_EQ(t.asString("Code"), "1011");
    EXPECT_TRUE(t.locate("Seq", "5")); // converted to the field's type
    EXPECT_EQ(t.asString("Code"), "8751");
    EXPECT_FALSE(t.locate("Seq", "five"));
    EXPECT_EQ(t.findRow({"Amount"}, {"2.00"}), 1);

    EXPECT_FALSE(t.locate("Name", "HEALTH OFFICE"));
    EXPECT_TRUE(t.locate("Name", "HEALTH OFFICE", LocateOptions{true, false}));
    EXPECT_EQ(t.asString("Code"), "4411");
    EXPECT_THROW(t.locate("Nope", "x"), DataError);
}

TEST_F(MemTableSearchTest, TypeAheadMovesToTheFirstRowBeginningWithTheBuffer) {
    struct Case {
        const char* field;
        const char* buffer;
        const char* expectedCode; // where the cursor ends; the previous row when nothing matches
    };
    const Case cases[] = {
        {"Code", "1", "1011"},      {"Code", "10", "1011"},    {"Code", "101", "1011"},
        {"Code", "1012", "1012"},   {"Code", "10129", "1012"}, // no match: stays
        {"Code", "4", "4411"},      {"Code", "5", "4411"},     {"Name", "Office", "1011"},
        {"Name", "office", "1012"}, // case-sensitive
        {"Name", "OFFICE", "1012"}, {"Name", "Ag", "8751"},    {"Code", "", "1011"},
    };
    t.last();
    for (const Case& k : cases) {
        const bool found = t.locatePrefix(k.field, k.buffer);
        EXPECT_EQ(t.asString("Code"), k.expectedCode) << k.field << " '" << k.buffer << "'";
        EXPECT_EQ(found, t.asString(k.field).startsWith(QString::fromUtf8(k.buffer))) << k.buffer;
    }
}

TEST_F(MemTableSearchTest, SortIsStableOverSeveralFieldsAscendingOrDescending) {
    t.locate("Code", "1021");
    t.sort({SortKey{"Amount", true}, SortKey{"Day"}});
    EXPECT_EQ(codes(t, "Code"), "4411 1011 1012 1021 8751"); // 500s by day, then 300, 200, 100
    EXPECT_EQ(t.asString("Code"), "1021");                   // the current row stays current
    EXPECT_EQ(t.recNo(), 4);

    t.sortBy("Grp"); // stable: rows of one group keep the previous order
    EXPECT_EQ(codes(t, "Code"), "8751 1011 1012 1021 4411");

    t.sort({SortKey{"Name", false, true}});
    EXPECT_EQ(codes(t, "Code"), "8751 4411 1012 1011 1021");
    t.sortBy("Name");
    EXPECT_EQ(codes(t, "Code"), "8751 4411 1011 1021 1012"); // capitals before small letters

    t.append();
    t.setValue("Code", "0000");
    t.post(); // rows added after a sort go to the end
    EXPECT_EQ(t.record(5).asString("Code"), "0000");

    t.append();
    t.setValue("Name", "No amount");
    t.post();
    t.sortBy("Amount"); // NULL first
    EXPECT_EQ(t.record(0).asString("Name"), "");
    EXPECT_EQ(t.record(1).asString("Name"), "No amount");
    EXPECT_THROW(t.sortBy("Nope"), DataError);
}

TEST_F(MemTableSearchTest, FilterHidesRowsUntilItIsRemoved) {
    t.locate("Code", "1012");
    t.setFilter([](const Record& r) { return r.asString("Grp") == "GPS"; });
    EXPECT_TRUE(t.filtered());
    EXPECT_EQ(t.recordCount(), 3);
    EXPECT_EQ(codes(t, "Code"), "1011 1021 1012");
    EXPECT_EQ(t.asString("Code"), "1012"); // still visible, still current
    EXPECT_EQ(t.sum("Amount"), c(1000));
    EXPECT_FALSE(t.locate("Code", "4411")); // hidden rows are not found

    QStringList walked;
    for (t.first(); !t.eof(); t.next())
        walked << t.asString("Code");
    EXPECT_EQ(walked.join(' '), "1011 1021 1012");

    // A row posted with values the filter refuses leaves the view.
    t.first();
    t.edit();
    t.setValue("Grp", "OTHER");
    t.post();
    EXPECT_EQ(codes(t, "Code"), "1021 1012");
    EXPECT_EQ(t.asString("Code"), "1021");
    // A new row stays visible while it is being added; the filter judges it when posted.
    t.append();
    t.setValue("Code", "9");
    EXPECT_EQ(t.recordCount(), 3);
    t.post();
    EXPECT_EQ(t.recordCount(), 2);

    t.locate("Code", "1021");
    t.setFilter([](const Record& r) { return r.asCurrency("Amount") >= Currency::fromPesos(3); });
    EXPECT_EQ(codes(t, "Code"), "1011 4411 1012");
    EXPECT_EQ(t.asString("Code"), "1011"); // the current row was filtered out: the first becomes current

    t.clearFilter();
    EXPECT_FALSE(t.filtered());
    EXPECT_EQ(t.recordCount(), 6);
    EXPECT_EQ(t.asString("Code"), "1011");
    EXPECT_EQ(t.sum("Amount"), c(1600));
}

} // namespace
