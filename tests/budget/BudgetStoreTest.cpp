// Appropriations and estimates: pasted lines, whole-set saves, the key they are stored under, line numbers.
#include "budget/BudgetStore.h"
#include "platform/db/DbError.h"
#include "tests/budget/BudgetFixture.h"

namespace vantor::test {
namespace {

using namespace budget;

// The text must be a valid amount: the result of parse is dereferenced unchecked, and doing so on
// an empty optional is undefined.
Currency pesos(const char* text) {
    return *Currency::parse(QString::fromLatin1(text));
}

QString nameOf(const QString& code) {
    return QStringLiteral("Name of ") + code;
}

// The first two lines are one account once the dashes are gone, so 1,000.00 and 500.00 add up to
// 1500. The "-" amount, the blank line and the ten-digit code with 0.00 leave nothing behind,
// while 50203010 with a plain 0 stays as a line of zero.
TEST(BudgetPaste, CodesKeepTheirDigitsAndAmountsAddUp) {
    const QList<BudgetLine> lines = PasteBudgetLines(
        {}, "5-02-01-010\t1,000.00\n50201010\t500.00\n5-01-01-010\t-\n50203010\t0\n\n5020301099\t0.00",
        nameOf);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].Code, "50201010");
    EXPECT_EQ(lines[0].Name, "Name of 50201010");
    EXPECT_EQ(lines[0].Original, pesos("1500"));
    EXPECT_FALSE(lines[0].Final.has_value());
    EXPECT_EQ(lines[1].Code, "50203010");
    EXPECT_EQ(lines[1].Original, Currency());
}

// Pasting 5 onto the shown 10 gives 15 and leaves Final and the line number as they were. A bad
// amount throws, so nothing of the two good lines before it is returned, and the message counts
// lines from 1.
TEST(BudgetPaste, AddsToALineShownAndRefusesABadAmountWhole) {
    const QList<BudgetLine> shown{{"50201010", "Travel", pesos("10"), pesos("20"), 7}};
    const QList<BudgetLine> lines = PasteBudgetLines(shown, "50201010\t5\n250", nameOf);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].Original, pesos("15"));
    EXPECT_EQ(lines[0].Final, pesos("20"));
    EXPECT_EQ(lines[0].LineNum, 7);
    EXPECT_EQ(lines[1].Code, ""); // no TAB: the whole line is the amount
    try {
        PasteBudgetLines(shown, "50201010\t5\n50203010\t1\n50101010\tabc", nameOf);
        // Reached only if the paste didn't throw, which would otherwise pass unnoticed.
        FAIL() << "pasted";
    } catch (const BudgetError& e) {
        EXPECT_EQ(e.message(), "Line 3: 'abc' is not a valid amount.");
    }
}

TEST(BudgetPaste, DigitsAndLookupPatterns) {
    EXPECT_EQ(DigitsOnly(" 5-01 01.010x"), "50101010");
    // The text is put in upper case and wrapped in % for a match anywhere. A % or _ that was typed
    // is escaped, so that LIKE takes it literally.
    EXPECT_EQ(AccountLookupPattern("office 10%_"), "%OFFICE 10\\%\\_%");
}

class BudgetStoreTest : public BudgetFixture {
protected:
    // Runs f inside a read-only transaction and hands on its result. The result is kept in a
    // variable so that the commit can follow, which means f must return a value.
    template <class F> auto read(F&& f) {
        db::Work w(database(), db::Transaction::Mode::ReadOnly);
        auto r = f(w.tr());
        w.commit();
        return r;
    }
    const QString set =
        "SELECT ACCTCODE, ORIGINAL, FINAL FROM ANNUALBUDGET WHERE FUNDCODE = '10001' AND YY = 2024"
        " ORDER BY ACCTCODE";
};

TEST_F(BudgetStoreTest, AppropriationsAreReadInCodeOrderAndReplacedWhole) {
    const QList<BudgetLine> lines =
        read([&](db::Transaction& tr) { return LoadAppropriations(database(), tr, "10001", 2024, "1011"); });
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].Name, "Traveling Expenses - Local");
    // The last argument agrees with the number of lines stored at that moment: 2 here, and 1 in
    // the next save, because this one leaves a single line.
    SaveAppropriations(database(), "10001", 2024, "1011", lines.mid(1), 2);
    EXPECT_EQ(rows(set), QStringList{"50203010|800.00|800.00"});
    SaveAppropriations(database(), "10001", 2024, "1011", {}, 1); // an empty grid deletes the set
    EXPECT_TRUE(rows(set).isEmpty());
}

// Three saves fail in different ways: a repeated account, a refused insert and an outdated line
// count. The stored set has to survive each of them.
TEST_F(BudgetStoreTest, AFailedSaveKeepsTheOldSet) {
    const QList<BudgetLine> lines =
        read([&](db::Transaction& tr) { return LoadAppropriations(database(), tr, "10001", 2024, "1011"); });
    QList<BudgetLine> repeated = lines;
    repeated << lines[0];
    EXPECT_THROW(SaveAppropriations(database(), "10001", 2024, "1011", repeated, 2), db::DbError);
    EXPECT_EQ(rows(set).size(), 2);

    exec("CREATE EXCEPTION BUDGET_REFUSED 'The second line is refused.'");
    // The refusal hits 50203010 only, so a save could already have replaced 50201010. Finding both
    // old rows afterwards shows that the whole save was undone.
    exec("CREATE TRIGGER ANNUALBUDGET_SECOND FOR ANNUALBUDGET BEFORE INSERT AS BEGIN"
         " IF (NEW.ACCTCODE = '50203010') THEN EXCEPTION BUDGET_REFUSED; END");
    EXPECT_THROW(SaveAppropriations(database(), "10001", 2024, "1011", lines, 2), db::DbError);
    EXPECT_EQ(rows(set), (QStringList{"50201010|1500.00|1500.00", "50203010|800.00|800.00"}));
    // Saved elsewhere since it was shown: refused in plain words.
    EXPECT_THROW(SaveAppropriations(database(), "10001", 2024, "1011", lines, 5), BudgetError);
    EXPECT_EQ(rows(set).size(), 2);
}

// The row without a line number must be saved back without one, not as 0 or a new number, and the
// other keeps its 7. The rows are inserted in reverse, so the load is also seen to sort by code.
TEST_F(BudgetStoreTest, EstimatesKeepTheirLineNumbers) {
    exec("INSERT INTO ANNUALREVENUE (FUNDCODE, YY, ACCTCODE, ORIGINAL, FINAL, LINENUM)"
         " VALUES ('200', 2024, '40101010', 5, 5, 7)");
    exec("INSERT INTO ANNUALREVENUE (FUNDCODE, YY, ACCTCODE, ORIGINAL, FINAL) VALUES ('200', 2024, "
         "'40100000', 1, 1)");
    QList<BudgetLine> lines =
        read([&](db::Transaction& tr) { return LoadEstimates(database(), tr, "200", 2024); });
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].Code, "40100000");
    EXPECT_EQ(lines[1].LineNum, 7);
    lines[1].Original = pesos("6");
    SaveEstimates(database(), "200", 2024, lines, 2);
    EXPECT_EQ(rows("SELECT ACCTCODE, ORIGINAL, LINENUM FROM ANNUALREVENUE ORDER BY ACCTCODE"),
              (QStringList{"40100000|1.00|", "40101010|6.00|7"}));
}

} // namespace
} // namespace vantor::test
