/*
 * Turns the text of check numbers into inclusive number pairs and reports the gaps in a sorted
 * list of them. A single number becomes a range of one, so the scan treats both forms alike. The
 * scan reads the first and last non-blank texts as its bounds, gathers the numbers covered into a
 * set, then walks the set upward.
 */
#include "checks/CheckRanges.h"

#include <set>

namespace vantor::checks {

namespace {

// Takes plain ASCII digits only: isDigit alone would admit digits of other scripts. Blank text, a
// sign, or a value too large for qint64 gives nothing.
std::optional<qint64> number(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    for (QChar c : t)
        if (!c.isDigit() || c.unicode() > 127) return std::nullopt;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

} // namespace

std::optional<CheckRange> ParseCheckRange(const QString& text) {
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    if (dash < 0) return std::nullopt;
    const QString start = text.left(dash).trimmed();
    QString end = text.mid(dash + 1).trimmed();
    if (!number(start) || !number(end)) return std::nullopt;
    // A shorter end stands for the start's trailing digits; a longer one follows the whole start.
    if (end.size() < start.size())
        end = start.left(start.size() - end.size()) + end;
    else if (end.size() > start.size())
        end = start + end;
    // Parsed again because completing the end can overflow. "4501-9" takes "450" from the start
    // and gives 4509; 1 to 10000 passes, 1 to 10001 does not.
    const std::optional<qint64> first = number(start), last = number(end);
    if (!first || !last || *last < *first || *last - *first >= kMaxRangeSize) return std::nullopt;
    return CheckRange{*first, *last};
}

std::optional<CheckRange> ParseCheckNumber(const QString& text) {
    if (text.contains(QLatin1Char('-'))) return ParseCheckRange(text);
    if (const std::optional<qint64> n = number(text)) return CheckRange{*n, *n};
    return std::nullopt;
}

MissingChecks ScanMissingChecks(const QStringList& sorted) {
    MissingChecks out;
    qsizetype firstRow = 0;
    while (firstRow < sorted.size() && sorted[firstRow].trimmed().isEmpty())
        ++firstRow;
    if (firstRow == sorted.size()) return out;
    const QString firstText = sorted[firstRow].trimmed(), lastText = sorted.last().trimmed();
    const std::optional<CheckRange> first = ParseCheckNumber(firstText), last = ParseCheckNumber(lastText);
    for (const auto& [range, text] : {std::pair{first, firstText}, std::pair{last, lastText}}) {
        if (!range) {
            out.error =
                QStringLiteral("\"%1\" is neither a check number nor a range of check numbers.").arg(text);
            return out;
        }
    }
    std::set<qint64> encoded;
    for (const QString& text : sorted) {
        if (const std::optional<CheckRange> r = ParseCheckNumber(text))
            for (qint64 n = r->first; n <= r->last; ++n)
                encoded.insert(n);
    }
    out.scanned = true;
    const qint64 end = last->last;
    // n is the next number expected, m the next one encoded. With 1001 and 1004 encoded, n reaches
    // 1002, m is 1004, and "Missing Range: 1002 - 1003" is written before n jumps to 1004.
    for (qint64 n = first->first; n <= end;) {
        const auto it = encoded.lower_bound(n);
        if (it == encoded.end()) break;
        const qint64 m = *it;
        if (m - n == 1)
            out.lines << QStringLiteral("Missing Check: %1").arg(n);
        else if (m - n > 1)
            out.lines << QStringLiteral("Missing Range: %1 - %2").arg(n).arg(m - 1);
        n = m > n ? m : n + 1;
    }
    return out;
}

} // namespace vantor::checks
