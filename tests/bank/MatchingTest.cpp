// The automatic matching of bank lines with book lines, case by case.
#include "bank/Matching.h"

#include <gtest/gtest.h>

namespace vantor::bank {
namespace {

// A null pointer gives no amount, which differs from "0"; the case where zero never matches needs
// both.
std::optional<Currency> amt(const char* text) {
    if (!text) return std::nullopt;
    return Currency::parse(QString::fromLatin1(text));
}

MatchBankLine bank(const char* check, const char* debit, const char* credit) {
    return {QString::fromLatin1(check), amt(debit), amt(credit)};
}

// The day is always one of March 2024. An empty check text adds nothing, so CheckNums stays an
// empty list instead of holding one empty number.
MatchBookLine book(int day, const char* jev, const char* check, const char* debit, const char* credit,
                   bool carried = false) {
    MatchBookLine l;
    l.Date = QDate(2024, 3, day);
    l.JEVNum = QString::fromLatin1(jev);
    if (*check) l.CheckNums << QString::fromLatin1(check);
    l.Debit = amt(debit);
    l.Credit = amt(credit);
    l.Carried = carried;
    return l;
}

// Both result lists run parallel to the book lines. An open line has -1 in bookToBank and 0 in
// pass; a matched one has the bank line's index and the pass, 1 to 3, that found it.
struct Case {
    const char* name;
    QList<MatchBankLine> bank;
    QList<MatchBookLine> book;
    QList<int> bookToBank; // per book line
    QList<int> pass;
};

TEST(Matching, Cases) {
    const Case cases[] = {
        {"one check number on two book lines: both take the first bank line with it",
         {bank("7", "100", nullptr), bank("7", "100", nullptr)},
         {book(2, "A", "7", nullptr, "100"), book(3, "B", "7", nullptr, "100")},
         {0, 0},
         {1, 1}},
        {"a check matches by number whatever the amounts",
         {bank("8", "90", nullptr)},
         {book(2, "A", "8", nullptr, "100")},
         {0},
         {1}},
        {"equal bank credits are taken in statement order",
         {bank("", nullptr, "300"), bank("", nullptr, "300")},
         {book(5, "B", "", "300", nullptr), book(4, "A", "", "300", nullptr)},
         {1, 0},
         {2, 2}},
        {"a book credit with a number not on the statement stays open",
         {bank("", "75", nullptr)},
         {book(2, "A", "9", nullptr, "75")},
         {-1},
         {0}},
        {"a book credit without a number takes an equal bank debit",
         {bank("", "75", nullptr)},
         {book(2, "A", "", nullptr, "75")},
         {0},
         {2}},
        {"pass three takes a book debit that carries a number",
         {bank("", nullptr, "40")},
         {book(2, "A", "5", "40", nullptr)},
         {0},
         {3}},
        {"zero never matches",
         {bank("", "0", "0"), bank("", nullptr, nullptr)},
         {book(2, "A", "", "0", "0"), book(3, "B", "", nullptr, nullptr)},
         {-1, -1},
         {0, 0}},
        {"a carried check takes only an unmatched line with its number",
         {bank("11", "500", nullptr)},
         {book(1, "", "11", nullptr, "500", true), book(4, "C", "11", nullptr, "500")},
         {-1, 0},
         {0, 1}},
        {"a carried check is matched in the second pass",
         {bank("11", "500", nullptr), bank("11", "500", nullptr)},
         {book(1, "", "11", nullptr, "500", true), book(4, "C", "11", nullptr, "500")},
         {1, 0},
         {2, 1}},
        {"a voucher with several checks matches any of them",
         {bank("21", "10", nullptr)},
         {[] {
             // The bank line names only the second number, 21, and its 10 differs from the
             // voucher's 30, so the number alone must make the match.
             MatchBookLine l = book(3, "A", "20", nullptr, "30");
             l.CheckNums << QStringLiteral("21");
             return l;
         }()},
         {0},
         {1}},
    };
    for (const Case& c : cases) {
        const MatchMarks m = MatchLines(c.bank, c.book);
        EXPECT_EQ(m.BookToBank, c.bookToBank) << c.name;
        EXPECT_EQ(m.Pass, c.pass) << c.name;
        // Two book lines may share a bank line, so the marks are checked from the book side. The
        // test for -1 keeps open lines from being used as an index.
        for (int b = 0; b < c.book.size(); ++b)
            if (m.BookToBank[b] >= 0) {
                EXPECT_TRUE(m.BankMatched[m.BookToBank[b]]) << c.name;
            }
    }
}

TEST(Matching, MarchOfTheFixture) {
    // Carried 1001, then the month's 1002, deposit and 1003.
    const QList<MatchBookLine> books{
        [] {
            // book() can only build dates in March, so the check's own date of 10 February is set
            // afterwards.
            MatchBookLine l = book(1, "", "1001", nullptr, "500", true);
            l.Date = QDate(2024, 2, 10);
            return l;
        }(),
        book(5, "100-2024-03-0001", "1002", nullptr, "1200"),
        book(12, "100-2024-03-0002", "", "3000", nullptr),
        book(20, "100-2024-03-0003", "1003", nullptr, "750"),
    };
    const QList<MatchBankLine> banks{bank("1001", "500", nullptr), bank("1002", "1200", nullptr),
                                     bank("", nullptr, "3000"), bank("", "50", nullptr),
                                     bank("", nullptr, "12.50")};
    const MatchMarks m = MatchLines(banks, books);
    EXPECT_EQ(m.BookToBank, (QList<int>{0, 1, 2, -1}));
    EXPECT_EQ(m.Pass, (QList<int>{2, 1, 2, 0}));
    EXPECT_EQ(m.BankMatched, (QList<bool>{true, true, true, false, false}));
}

} // namespace
} // namespace vantor::bank
