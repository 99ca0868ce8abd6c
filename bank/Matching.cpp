/*
 * Pairs bank and book lines in three passes that share one Matcher and its marks. The passes must
 * keep their order, since the second and third work only on what the earlier ones left open. Marks
 * are added and never taken back, so an early pair limits the later choices. Results are held by
 * index into the caller's two lists, which are not reordered.
 */
#include "bank/Matching.h"

#include <algorithm>
#include <numeric>

namespace vantor::bank {

namespace {

bool positive(const std::optional<Currency>& amount) {
    return amount && *amount > Currency();
}

// Both amounts must be present and above zero, so two missing amounts do not count as equal.
bool sameAmount(const std::optional<Currency>& a, const std::optional<Currency>& b) {
    return positive(a) && positive(b) && *a == *b;
}

struct Matcher {
    const QList<MatchBankLine>& bank;
    const QList<MatchBookLine>& book;
    MatchMarks marks;

    // Several book lines may point to one bank line after the first pass, so BookToBank cannot be
    // inverted into a single book line per bank line.
    void mark(int bookIndex, int bankIndex, int pass) {
        marks.BookToBank[bookIndex] = bankIndex;
        marks.BankMatched[bankIndex] = true;
        marks.Pass[bookIndex] = pass;
    }
    bool open(int bookIndex) const { return marks.BookToBank[bookIndex] < 0; }

    // Statement order decides, not the order of the checks: for checks 102 and 101 with 101 listed
    // first on the statement, the line of 101 is returned.
    int bankByCheck(const QStringList& checks, bool unmatchedOnly) const {
        for (int i = 0; i < bank.size(); ++i) {
            if (unmatchedOnly && marks.BankMatched[i]) continue;
            const QString number = bank[i].CheckNum.trimmed();
            if (!number.isEmpty() && checks.contains(number)) return i;
        }
        return -1;
    }
    template <class Pred> int firstUnmatchedBank(Pred pred) const {
        for (int i = 0; i < bank.size(); ++i)
            if (!marks.BankMatched[i] && pred(bank[i])) return i;
        return -1;
    }
};

} // namespace

// JEV numbers compare as text, so "10" sorts before "9" on the same date.
QList<int> BookOrder(const QList<MatchBookLine>& book) {
    QList<int> order(book.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (book[a].Date != book[b].Date) return book[a].Date < book[b].Date;
        return book[a].JEVNum < book[b].JEVNum;
    });
    return order;
}

MatchMarks MatchLines(const QList<MatchBankLine>& bank, const QList<MatchBookLine>& book) {
    Matcher m{bank, book, {}};
    m.marks.BookToBank = QList<int>(book.size(), -1);
    m.marks.Pass = QList<int>(book.size(), 0);
    m.marks.BankMatched = QList<bool>(bank.size(), false);

    for (int b = 0; b < book.size(); ++b) {
        if (book[b].Carried || book[b].CheckNums.isEmpty()) continue;
        const int t = m.bankByCheck(book[b].CheckNums, false);
        if (t >= 0) m.mark(b, t, 1);
    }

    const QList<int> order = BookOrder(book);
    for (int b : order) {
        if (!m.open(b)) continue;
        const MatchBookLine& line = book[b];
        // A line with check numbers never falls back to its amount here. Otherwise the sides
        // cross: money in is a book debit and a bank credit.
        int t = -1;
        if (!line.CheckNums.isEmpty())
            t = m.bankByCheck(line.CheckNums, true);
        else if (positive(line.Debit))
            t = m.firstUnmatchedBank(
                [&](const MatchBankLine& l) { return sameAmount(l.Credit, line.Debit); });
        else if (positive(line.Credit))
            t = m.firstUnmatchedBank(
                [&](const MatchBankLine& l) { return sameAmount(l.Debit, line.Credit); });
        if (t >= 0) m.mark(b, t, 2);
    }

    // Lines without a check number had their chance at these credits in the second pass, so this
    // one in effect reaches debits whose check number found no free bank line.
    for (int t = 0; t < bank.size(); ++t) {
        if (m.marks.BankMatched[t] || !positive(bank[t].Credit)) continue;
        for (int b : order) {
            if (m.open(b) && sameAmount(book[b].Debit, bank[t].Credit)) {
                m.mark(b, t, 3);
                break;
            }
        }
    }
    return m.marks;
}

} // namespace vantor::bank
