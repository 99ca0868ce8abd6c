#pragma once
// Restarting the sequences that voucher and advice numbers are drawn from: JEVNUM_GENR (the last part of a
// generated voucher number) and ADVICENUM_GENR1..3 (the advice numbers of funds 100, 200 and 300).
//
// A box shows a sequence's current value, the value last taken; the next number drawn is that value plus
// one. Restarting a sequence with the value shown therefore leaves the next number where it was. Only
// sequences whose typed value differs from the one shown are restarted, so confirming what was shown changes
// nothing even when another workstation drew numbers since. Moving a sequence back is harmless for voucher
// numbers: the save skips a generated number that a voucher already holds.
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace vantor {

namespace db {
class Database;
}

inline const QString kJEVNumSequence = QStringLiteral("JEVNUM_GENR");
inline const QStringList kAdviceNumSequences = {
    QStringLiteral("ADVICENUM_GENR1"), QStringLiteral("ADVICENUM_GENR2"), QStringLiteral("ADVICENUM_GENR3")};

// The typed text of a reset box as a whole number: digits only, blanks around them allowed, at most 18
// digits. Anything else (a sign, a decimal point, letters, an empty box) gives nothing.
std::optional<int64_t> ParseSequenceValue(const QString& text);

// The message for a box whose text is not a whole number.
QString NotASequenceValueMessage(const QString& text);

// The largest value a sequence may restart with: the next number drawn from it (that value plus one), after
// the longest prefix its numbers carry (a trust fund's five-character code, "-", yyyy-mm, "-"), still fits
// the column the numbers are saved to. A larger value would make every blank-numbered save fail.
// std::invalid_argument for a name that is not one of the sequences above.
int64_t LargestSequenceValue(const QString& sequence);
// The message for a value above that, naming the largest allowed; empty when the value is allowed.
QString SequenceValueProblem(const QString& sequence, int64_t value);

// The current values of the named sequences, in order, read in one read-only transaction. Throws
// db::DbError; std::invalid_argument for a name that is not one of the sequences above.
QList<int64_t> ReadSequenceValues(db::Database& db, const QStringList& sequences);

struct SequenceRestart {
    QString Sequence;
    int64_t Value = 0;
};

// Restarts each sequence with its value in one transaction: all of them, or none on an error (db::DbError,
// the transaction rolled back). std::invalid_argument, before anything is changed, for a name that is not one
// of the sequences above or a value above its LargestSequenceValue.
void RestartSequences(db::Database& db, const QList<SequenceRestart>& restarts);

} // namespace vantor
