// The statement text: fields cut at TABs (shifting toward the credit), amounts in their shortest form, the
// "BB" line, dates of the month, and pastes that are all or nothing.
#include "bank/StatementText.h"

#include <gtest/gtest.h>

namespace vantor::bank {
namespace {

// Both bounds belong to the month: the tests accept March 1 and March 31.
const QDate kFirst(2024, 3, 1);
const QDate kLast(2024, 3, 31);

Currency pesos(const char* text) {
    return *Currency::parse(QString::fromLatin1(text));
}

// The fields expected after the cut, in the order date, code, check number, debit, credit.
struct SplitCase {
    const char* line;
    QStringList fields;
};

TEST(StatementText, MissingTabsShiftTheRestTowardTheCredit) {
    // The last piece goes to the credit and the others fill up from the left, with blanks between:
    // "date, CHK, 500" puts 500 in field five and leaves three and four empty. When there are more
    // than four TABs, field five keeps the remainder, as in "e\tf", and is trimmed, which turns "
    // 3000 \t" into "3000".
    const SplitCase cases[] = {
        {"03/06/2024\tCHK\t1001\t500\t0", {"03/06/2024", "CHK", "1001", "500", "0"}},
        {"03/06/2024\tCHK\t1001\t500", {"03/06/2024", "CHK", "1001", "", "500"}},
        {"03/06/2024\tCHK\t500", {"03/06/2024", "CHK", "", "", "500"}},
        {"500", {"", "", "", "", "500"}},
        {"03/06/2024\tDEP\t\t\t 3000 \t", {"03/06/2024", "DEP", "", "", "3000"}},
        {"a\tb\tc\td\te\tf", {"a", "b", "c", "d", "e\tf"}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(SplitStatementFields(QString::fromLatin1(c.line)), c.fields) << c.line;
}

TEST(StatementText, StoredTextCarriesTheBeginningAndShortestAmounts) {
    const QList<StatementLine> lines{
        {"03/06/2024", "CHK", "1001", pesos("500"), std::nullopt},
        {"03/31/2024", "INT", "", std::nullopt, pesos("12.50")},
        {"03/31/2024", "ADJ", "", pesos("1500.05"), pesos("0")},
    };
    // The beginning balance is written first, as a BB line dated the first of the month with the
    // amount in the debit field. An absent amount becomes 0, and 12.50 becomes 12.5. CRLF stands
    // between lines, with none after the last.
    EXPECT_EQ(FormatStatementText(kFirst, pesos("12000"), lines), "03/01/2024\tBB\t\t12000\t0\r\n"
                                                                  "03/06/2024\tCHK\t1001\t500\t0\r\n"
                                                                  "03/31/2024\tINT\t\t0\t12.5\r\n"
                                                                  "03/31/2024\tADJ\t\t1500.05\t0");
    // Without lines and with a zero beginning the BB line is still written.
    EXPECT_EQ(FormatStatementText(kFirst, Currency(), {}), "03/01/2024\tBB\t\t0\t0");
}

TEST(StatementText, ReadingBackGivesTheSameLinesAndBeginning) {
    const QList<StatementLine> lines{{"03/06/2024", "CHK", "1001", pesos("500"), std::nullopt},
                                     {"03/13/2024", "DEP", "", std::nullopt, pesos("3000")}};
    const StatementText st =
        ParseStatementText(FormatStatementText(kFirst, pesos("12000.5"), lines), kFirst, kLast);
    // Must hold before the next line dereferences the optional.
    ASSERT_TRUE(st.Beginning.has_value());
    EXPECT_EQ(*st.Beginning, pesos("12000.5"));
    // The BB line is taken out as the beginning and does not count as a statement line.
    ASSERT_EQ(st.Lines.size(), 2);
    EXPECT_EQ(st.Lines[0].CheckNum, "1001");
    EXPECT_EQ(st.Lines[0].Debit, pesos("500"));
    // "0" stored for an empty amount reads back as a zero amount.
    EXPECT_EQ(st.Lines[0].Credit, Currency());
    EXPECT_EQ(st.Lines[1].Credit, pesos("3000"));
}

TEST(StatementText, DatesOfTheMonth) {
    struct Case {
        const char* text;
        bool accepted;
    };
    // 02/29/2024 is a real date, 2024 being a leap year, so it is refused for its month and not
    // for its form. Single digits and a two-digit year are accepted.
    const Case cases[] = {
        {"03/31/2024", true}, {"03/01/2024", true}, {"04/01/2024", false}, {"02/29/2024", false},
        {"3/6/2024", true},   {"3/6/24", true},     {"next week", false},  {"", false},
    };
    for (const Case& c : cases) {
        // The check returns normally for a good date and throws for a bad one; the flag turns this
        // into a value to compare.
        bool accepted = true;
        try {
            CheckStatementDate(QString::fromLatin1(c.text), kFirst, kLast);
        } catch (const StatementError&) {
            accepted = false;
        }
        EXPECT_EQ(accepted, c.accepted) << c.text;
    }
    EXPECT_EQ(ReadStatementDate("3/6/24"), QDate(2024, 3, 6));
}

TEST(StatementText, OlderShortFormatTextLoads) {
    const StatementText st =
        ParseStatementText("3/1/2024\tBB\t\t100\t0\r\n3/6/2024\tCHK\t7\t25\t0", kFirst, kLast);
    ASSERT_EQ(st.Lines.size(), 1);
    // The date is kept as the text that was stored; loading does not pad it to 03/06/2024.
    EXPECT_EQ(st.Lines[0].Date, "3/6/2024");
    EXPECT_EQ(*st.Beginning, pesos("100"));
}

TEST(StatementText, StoredLineOutsideTheMonthStopsTheLoadNamingIt) {
    try {
        ParseStatementText("03/01/2024\tBB\t\t100\t0\r\n04/01/2024\tCHK\t7\t25\t0", kFirst, kLast);
        // Reached if nothing was thrown, which would otherwise let the test pass unnoticed.
        FAIL() << "loaded";
    } catch (const StatementError& e) {
        EXPECT_EQ(e.message(), "Line 2: Date is not within the month.");
    }
}

TEST(StatementText, PasteIsAllOrNothing) {
    // The blank line is skipped. Unlike in stored text, a pasted BB line is kept as an ordinary
    // line, hence two.
    EXPECT_EQ(ParsePastedLines("03/31/2024\tINT\t\t\t12.50\n\n03/01/2024\tBB\t\t5\t", kFirst, kLast).size(),
              2);
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"03/06/2024\tCHK\t1\t5\t\n04/01/2024\tCHK\t2\t5\t", "Line 2: Date is not within the month."},
        {"03/06/2024\tCHK\t1\t1,200\t", "Line 1: '1,200' is not a valid amount."},
        {"03/06/2024\tCHK\t1\tabc\t", "Line 1: 'abc' is not a valid amount."},
        {"soon\tCHK\t1\t5\t", "Line 1: 'soon' is not a valid date."},
    };
    for (const Case& c : cases) {
        try {
            ParsePastedLines(QString::fromLatin1(c.text), kFirst, kLast);
            ADD_FAILURE() << c.text;
        } catch (const StatementError& e) {
            EXPECT_EQ(e.message(), QString::fromLatin1(c.message));
        }
    }
}

TEST(StatementText, PastedAmountsAreRoundedToCentavos) {
    const QList<StatementLine> lines = ParsePastedLines("03/06/2024\tCHK\t1\t10.005\t", kFirst, kLast);
    // Half a centavo goes up: 10.005 becomes 10.01. The ending then uses the rounded amount, 100 -
    // 10.01 = 89.99.
    EXPECT_EQ(lines[0].Debit, pesos("10.01"));
    EXPECT_EQ(BankEnding(pesos("100"), lines), pesos("89.99"));
}

} // namespace
} // namespace vantor::bank
