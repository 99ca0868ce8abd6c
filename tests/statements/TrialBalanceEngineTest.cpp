// The trial balance's engine: the memory table and its copy text, the selection value and its stored scope,
// the unit names, and the search's kinds and lookups.
#include "platform/data/MemTable.h"
#include "platform/db/Currency.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "statements/TrialBalanceSearch.h"
#include "statements/TrialBalanceSelection.h"
#include "statements/TrialBalanceTable.h"
#include "tests/support/schema/ProgramFixture.h"

#include <gtest/gtest.h>

namespace vantor::test {
namespace {

using statements::TrialBalanceScope;
using statements::TrialBalanceSearchKind;

// Writes to the current row, so the caller must have moved to the right account first. The text
// may hold thousands commas, as in "1,234.50".
void setAmount(data::MemTable& t, const QString& field, const char* amount) {
    t.edit();
    t.setValue(field, *Currency::parse(QString::fromLatin1(amount)));
    t.post();
}

// The accounts go in out of order and with stray blanks, which are trimmed from code and name.
// Codes sort as text, so 101 comes before 10101010, which begins with it.
TEST(TrialBalanceTable, KeepsAccountOrderAndShowsDashedCodes) {
    data::MemTable t;
    statements::DefineTrialBalanceFields(t);
    statements::AppendTrialBalanceAccount(t, QStringLiteral("20101010 "), QStringLiteral(" Accounts Payable"),
                                          QStringLiteral("C"));
    statements::AppendTrialBalanceAccount(t, QStringLiteral("10101010"), QStringLiteral("Cash"),
                                          QStringLiteral("D"));
    statements::AppendTrialBalanceAccount(t, QStringLiteral("101"), QStringLiteral("Cash (summary)"),
                                          QStringLiteral("D"));
    statements::SortTrialBalance(t);
    QStringList shown;
    for (int r = 0; r < t.recordCount(); ++r)
        shown << t.record(r).asString(QStringLiteral("AcctCode")) + QLatin1Char('|') +
                     t.record(r).asString(QStringLiteral("DispCode")) + QLatin1Char('|') +
                     t.record(r).asString(QStringLiteral("AcctName"));
    // The display code is cut into groups of 1, 2, 2 and 3 digits. A short code keeps the dashes
    // of its missing groups, so 101 becomes 1-01--.
    EXPECT_EQ(shown, (QStringList{"101|1-01--|Cash (summary)", "10101010|1-01-01-010|Cash",
                                  "20101010|2-01-01-010|Accounts Payable"}));
    // Sorting leaves the first row current; the copy test below relies on that when it fills in
    // amounts.
    EXPECT_EQ(t.currentRow(), 0);
}

TEST(TrialBalanceTable, CopyTextIsTabSeparatedPlainNumbersEndedByCrLf) {
    data::MemTable t;
    statements::DefineTrialBalanceFields(t);
    // No rows give no text at all, not even a line end.
    EXPECT_EQ(statements::TrialBalanceCopyText(t), QString());

    statements::AppendTrialBalanceAccount(t, QStringLiteral("20101010"), QStringLiteral("Payable"),
                                          QStringLiteral("C"));
    statements::AppendTrialBalanceAccount(t, QStringLiteral("10101010"), QStringLiteral("Cash"),
                                          QStringLiteral("D"));
    // After the sort 10101010 is current, so the next four amounts belong to it; next() then moves
    // on to 20101010.
    statements::SortTrialBalance(t);
    setAmount(t, QStringLiteral("BeginDebit"), "1,234.50");
    setAmount(t, QStringLiteral("TotalDebit"), "-0.25");
    setAmount(t, QStringLiteral("TotalCredit"), "0");
    // Four decimals and ten whole digits must come through without rounding or an exponent.
    setAmount(t, QStringLiteral("EndDebit"), "1234567890.1234");
    t.next();
    setAmount(t, QStringLiteral("EndCredit"), "-15000");

    // Each line holds the undashed code, the name and six amounts, from begin debit to end credit.
    // Amounts never set are written as 0, 1,234.50 loses its comma and last zero, and the last row
    // has a line end as well.
    EXPECT_EQ(statements::TrialBalanceCopyText(t),
              QStringLiteral("10101010\tCash\t1234.5\t0\t-0.25\t0\t1234567890.1234\t0\r\n"
                             "20101010\tPayable\t0\t0\t0\t0\t0\t-15000\r\n"));
    EXPECT_EQ(t.currentRow(), 1); // the walk leaves the last row current
}

// Without a year and month the period's end is an invalid date. An as-of date moves only the end;
// the month still starts on the 1st.
TEST(TrialBalanceSelection, PeriodEndsAtTheMonthEndOrTheAsOfDate) {
    statements::TrialBalanceSelection s;
    EXPECT_FALSE(s.periodEnd().isValid());
    s.Year = 2024;
    s.Month = 2;
    EXPECT_EQ(s.monthStart(), QDate(2024, 2, 1));
    // February 2024 has 29 days, so a fixed month length would fail here.
    EXPECT_EQ(s.periodEnd(), QDate(2024, 2, 29));
    s.AsOf = QDate(2024, 2, 15);
    EXPECT_EQ(s.periodEnd(), QDate(2024, 2, 15));
    EXPECT_EQ(s.monthStart(), QDate(2024, 2, 1));
}

TEST(TrialBalanceSelection, EachScopeHasItsOwnStoredValue) {
    const struct {
        TrialBalanceScope scope;
        const char* stored;
    } cases[] = {{TrialBalanceScope::Consolidated, "CONSOLIDATED"},
                 {TrialBalanceScope::Proper, "PROPER"},
                 {TrialBalanceScope::Enterprise, "ENTERPRISE"},
                 {TrialBalanceScope::AllFunds, "ALLFUNDS"},
                 {TrialBalanceScope::None, ""}};
    // Checks both directions, so a scope that is saved and read back stays the same.
    for (const auto& c : cases) {
        EXPECT_EQ(statements::ScopeSetting(c.scope), QString::fromLatin1(c.stored));
        EXPECT_EQ(statements::ScopeFromSetting(QString::fromLatin1(c.stored)), c.scope) << c.stored;
    }
    // Stored values are matched by exact case; other text gives no scope instead of an error.
    EXPECT_EQ(statements::ScopeFromSetting(QStringLiteral("proper")), TrialBalanceScope::None);
}

// Only the length after trimming decides: 8 characters mean an account code, 3 an old code, and
// other lengths a name. Content does not matter, so CASHBANK is taken for a code and the seven
// digits 1010101 for a name.
TEST(TrialBalanceSearch, TheLengthOfTheTextChoosesTheSearch) {
    const struct {
        const char* text;
        TrialBalanceSearchKind kind;
    } cases[] = {{"10101010", TrialBalanceSearchKind::AccountCode},
                 {" 10101010 ", TrialBalanceSearchKind::AccountCode},
                 {"CASHBANK", TrialBalanceSearchKind::AccountCode},
                 {"101", TrialBalanceSearchKind::OldCode},
                 {"abc", TrialBalanceSearchKind::OldCode},
                 {"cash", TrialBalanceSearchKind::Name},
                 {"", TrialBalanceSearchKind::Name},
                 {"1010101", TrialBalanceSearchKind::Name}};
    for (const auto& c : cases)
        EXPECT_EQ(statements::ClassifyTrialBalanceSearch(QString::fromLatin1(c.text)), c.kind) << c.text;
}

// Starts without the book's accounts and vouchers, so each test inserts just the rows it needs.
class TrialBalanceDatabaseTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        connect();
    }
    // Runs the prepared lookup in a read-only transaction and returns the codes in the order the
    // query gives them. They are trimmed, so padding in the column cannot upset a comparison.
    QStringList lookup(const QString& text) {
        db::Work w(database(), db::Transaction::Mode::ReadOnly);
        db::Query q(database(), w.tr());
        statements::PreparePostingAccountLookup(q, text);
        QStringList out;
        for (q.open(); !q.eof(); q.next())
            out << q.field(QStringLiteral("ACCTCODE")).asString().trimmed();
        w.commit();
        return out;
    }
};

// The summary account 101 is also named Cash but has LVL 3, so it must stay out of the results.
TEST_F(TrialBalanceDatabaseTest, TheNameLookupListsPostingAccountsWhoseNameHoldsTheText) {
    exec(QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL) VALUES "
                        "('101', 'Cash', 'D', 3)"));
    exec(QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL) VALUES "
                        "('10101010', 'Cash in Vault', 'D', 8)"));
    exec(QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL) VALUES "
                        "('10102010', 'Petty CASH Fund', 'D', 8)"));
    exec(QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL) VALUES "
                        "('20101010', 'Accounts Payable', 'C', 8)"));
    exec(QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL) VALUES "
                        "('20101020', 'Due to O''Brien', 'C', 8)"));
    // Case is ignored on both sides: "cash" finds "Cash in Vault" and "Petty CASH Fund".
    EXPECT_EQ(lookup(QStringLiteral("cash")), (QStringList{"10101010", "10102010"}));
    // Empty text lists all posting accounts. The order is by name, from Accounts Payable to Petty
    // CASH Fund, not by code.
    EXPECT_EQ(lookup(QString()), (QStringList{"20101010", "10101010", "20101020", "10102010"}));
    // Quotes in the text are matched as plain characters, so this finds O'Brien, and the next
    // search finds nothing because no name holds that text.
    EXPECT_EQ(lookup(QStringLiteral("o'brien")), QStringList{"20101020"});
    EXPECT_EQ(lookup(QStringLiteral("' OR 1=1 --")), QStringList());
    // Text longer than any name here must give an empty list, not a database error.
    EXPECT_EQ(lookup(QString(300, QLatin1Char('x'))), QStringList());
}

// Codes 00 and 01 are left out. Names are trimmed and put in upper case, so 'public market '
// becomes PUBLIC MARKET, and unit 02 is listed before 03 although it was inserted later.
TEST_F(TrialBalanceDatabaseTest, TheUnitListOffersTheUnitsAfterTheProperInUpperCase) {
    exec(QStringLiteral("DELETE FROM ECONUNITS"));
    exec(QStringLiteral("INSERT INTO ECONUNITS (CODE, NAME) VALUES ('03', 'public market ')"));
    exec(QStringLiteral("INSERT INTO ECONUNITS (CODE, NAME) VALUES ('00', 'CONSOLIDATED')"));
    exec(QStringLiteral("INSERT INTO ECONUNITS (CODE, NAME) VALUES ('01', 'PROPER')"));
    exec(QStringLiteral("INSERT INTO ECONUNITS (CODE, NAME) VALUES ('02', 'Enterprise')"));
    db::Work w(database(), db::Transaction::Mode::ReadOnly);
    QStringList names;
    // The names arrive one by one through the callback while the transaction is open, and are
    // compared after the commit.
    statements::ReadEnterpriseUnitNames(w.tr(), [&](const QString& n) { names << n; });
    w.commit();
    EXPECT_EQ(names, (QStringList{"ENTERPRISE", "PUBLIC MARKET"}));
}

} // namespace
} // namespace vantor::test
