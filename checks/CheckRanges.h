#pragma once
// Check numbers as the office writes them: one number ("1001"), or a run of checks written as its first
// number and its last joined by "-", the last written in full or by its trailing digits ("4501-9" is 4501 to
// 4509, "1250-75" is 1250 to 1275). And the scan for the numbers missing between the first and the last of a
// list.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vantor::checks {

struct CheckRange {
    qint64 first = 0;
    qint64 last = 0;
};

// The most numbers one range may hold; a longer "range" is taken for a typing slip.
inline constexpr qint64 kMaxRangeSize = 10000;

// A range "start-end". Nothing for a text without "-", a start or end that is no number, an end below the
// start, or a run of more than kMaxRangeSize numbers. An end with more digits than the start is written after
// the whole start ("50-1234" reads 50 to 501234, and is refused as too long).
std::optional<CheckRange> ParseCheckRange(const QString& text);

// One check number, or a range: the numbers it stands for. Nothing for a blank or unreadable text.
std::optional<CheckRange> ParseCheckNumber(const QString& text);

struct MissingChecks {
    bool scanned = false; // false: every number was blank, or the first or last is unreadable (error says so)
    QString error;        // names the check number that cannot be read
    QStringList lines;    // "Missing Check: 1002", "Missing Range: 1003 - 1004"
};

// The check numbers sorted as text (blank ones first): the gaps between the first non-blank number and the
// last. Numbers in between that cannot be read are passed over.
MissingChecks ScanMissingChecks(const QStringList& sortedCheckNumbers);

// What the window shows when the scan found no gap.
inline const QString kNoMissingChecks = QStringLiteral("No missing checks within encoded check numbers.");

} // namespace vantor::checks
