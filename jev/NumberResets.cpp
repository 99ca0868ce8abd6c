#include "jev/NumberResets.h"

#include "core/ColumnWidths.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <algorithm>
#include <stdexcept>

namespace vantor {
namespace {

// Sequence names go into the SQL text (a statement cannot take them as parameters), so only the fixed
// names pass.
const QString& checkedSequence(const QString& name) {
    if (name != kJEVNumSequence && !kAdviceNumSequences.contains(name))
        throw std::invalid_argument("not a number sequence: " + name.toStdString());
    return name;
}

// Where a sequence's numbers are saved and how long their prefix can be: the fund code ("100", "200", or a
// trust fund's "300" + two), then "-yyyy-mm-" (nine characters) before the value.
struct NumberColumn {
    const char* table;
    const char* column;
    int prefix;
};

NumberColumn numberColumnOf(const QString& sequence) {
    checkedSequence(sequence);
    if (sequence == kJEVNumSequence) return {"JEVH", "JEVNUM", 5 + 9};
    if (sequence == kAdviceNumSequences.last()) return {"ADVICEH", "ADVICENUM", 5 + 9};
    return {"ADVICEH", "ADVICENUM", 3 + 9};
}

} // namespace

int64_t LargestSequenceValue(const QString& sequence) {
    const NumberColumn c = numberColumnOf(sequence);
    const int digits = std::clamp(
        ColumnWidth(QString::fromLatin1(c.table), QString::fromLatin1(c.column)) - c.prefix, 1, 18);
    int64_t largestNext = 1;
    for (int i = 0; i < digits; ++i)
        largestNext *= 10;
    return largestNext - 2; // the next number drawn is one more, and has at most `digits` digits
}

QString SequenceValueProblem(const QString& sequence, int64_t value) {
    const int64_t largest = LargestSequenceValue(sequence);
    if (value <= largest) return {};
    return QStringLiteral("%1 is too large: the next number would not fit. The largest allowed is %2.")
        .arg(value)
        .arg(largest);
}

std::optional<int64_t> ParseSequenceValue(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 18) return std::nullopt;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    return t.toLongLong();
}

QString NotASequenceValueMessage(const QString& text) {
    return QStringLiteral("'%1' is not a whole number.").arg(text.trimmed());
}

QList<int64_t> ReadSequenceValues(db::Database& db, const QStringList& sequences) {
    QList<int64_t> values;
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    for (const QString& name : sequences) {
        db::Query q(db, work.tr());
        q.setSql(QStringLiteral("SELECT GEN_ID(%1, 0) AS G1 FROM RDB$DATABASE").arg(checkedSequence(name)));
        q.open();
        values.append(q.eof() ? 0 : q.field(QStringLiteral("G1")).asInt64());
    }
    work.commit();
    return values;
}

void RestartSequences(db::Database& db, const QList<SequenceRestart>& restarts) {
    for (const SequenceRestart& r : restarts)
        if (const QString problem = SequenceValueProblem(r.Sequence, r.Value); !problem.isEmpty())
            throw std::invalid_argument(problem.toStdString());
    if (restarts.isEmpty()) return;
    db::Work work(db);
    for (const SequenceRestart& r : restarts) {
        // The value is a parsed integer; Firebird 3 makes it the current value, so the next drawn is one
        // more.
        db::Query q(db, work.tr());
        q.setSql(QStringLiteral("ALTER SEQUENCE %1 RESTART WITH %2").arg(r.Sequence).arg(r.Value));
        q.exec();
    }
    work.commit();
}

} // namespace vantor
