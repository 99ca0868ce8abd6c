/*
 * Turns the last-row setting of a journal between CONFIG text and a usable number. Reading and
 * storing go through the same parser and the same refusal text, so a value that LastRowToStore
 * lets through is judged by the same rule when ReadLastRow meets it again.
 */
#include "journals/LastRow.h"

#include "journals/JournalError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <optional>

namespace vantor::journals {

namespace {

// With code row 10, "33" gives 33, while "10", "33.5" and an empty text give nothing.
std::optional<int> wholeNumberAbove(const QString& text, int codeRow) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value <= codeRow) return std::nullopt;
    return value;
}

QString refusal(const QString& text, int codeRow) {
    return QStringLiteral("Last row \"%1\" is not a whole number greater than %2.")
        .arg(text.trimmed())
        .arg(codeRow);
}

} // namespace

QString ConfigText(db::Transaction& tr, const QString& key) {
    db::Query q(tr.database(), tr);
    q.setSql(QStringLiteral("SELECT FIRST 1 PARAMVALUE FROM CONFIG WHERE PARAMNAME = ?"));
    q.bind(0, key);
    q.open();
    const QString value = q.eof() ? QString() : q.field(0).asString().trimmed();
    q.close();
    return value;
}

int ReadLastRow(db::Transaction& tr, const QString& key, int codeRow) {
    const QString stored = ConfigText(tr, key);
    // Only the exact text "0" counts as unset; "00" goes on to the parser and is refused.
    if (stored.isEmpty() || stored == QLatin1String("0")) return kDefaultLastRow;
    if (const auto value = wholeNumberAbove(stored, codeRow)) return *value;
    throw JournalError(refusal(stored, codeRow) + QStringLiteral(" Correct it under \"Last row\"."));
}

QString LastRowToStore(const QString& typed, int codeRow, bool zeroMeans30) {
    const QString text = typed.trimmed();
    if (zeroMeans30 && text == QLatin1String("0")) return QStringLiteral("30");
    if (!wholeNumberAbove(text, codeRow)) throw JournalError(refusal(text, codeRow));
    // The parsed number is stored, not the typed text, so "040" becomes "40".
    return QString::number(*wholeNumberAbove(text, codeRow));
}

} // namespace vantor::journals
