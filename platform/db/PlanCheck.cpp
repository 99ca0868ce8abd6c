/*
 * Matches Firebird's plan texts against regular expressions and returns the streams or tables that
 * fit, in plan order. An empty list means that nothing matched.
 */
#include "platform/db/PlanCheck.h"

#include <QRegularExpression>

namespace vantor::db {

QStringList AndedInnerStreams(const QString& legacyPlan) {
    static const QRegularExpression stream(
        QStringLiteral(R"re((\w+) (?:NATURAL|ORDER \w+(?: INDEX \(([^)]*)\))?|INDEX \(([^)]*)\)))re"));
    const QStringList plans = legacyPlan.simplified().split(QStringLiteral("PLAN "), Qt::SkipEmptyParts);
    QStringList anded;
    for (int p = 0; p < plans.size(); ++p) {
        // Only the last plan is the main one, and its stream at position 0 is exempt. In PLAN JOIN
        // (S INDEX (A), H INDEX (B, C)), S is skipped and H is reported for the comma in its list.
        const bool subquery = p + 1 < plans.size();
        int position = 0;
        for (auto it = stream.globalMatch(plans[p]); it.hasNext(); ++position) {
            const QRegularExpressionMatch m = it.next();
            // An index list after ORDER lands in capture 2, a plain INDEX list in capture 3.
            const QString indexes = m.captured(2).isEmpty() ? m.captured(3) : m.captured(2);
            const bool inner = subquery || position > 0;
            if (inner && indexes.contains(QLatin1Char(','))) anded << m.captured(0);
        }
    }
    return anded;
}

QStringList NaturalScans(const QString& detailedPlan, const QSet<QString>& large) {
    static const QRegularExpression full(QStringLiteral(R"re(Table "(\w+)"(?: as "[^"]*")? Full Scan)re"));
    QStringList tables;
    for (auto it = full.globalMatch(detailedPlan); it.hasNext();) {
        const QString table = it.next().captured(1);
        if (large.contains(table) && !tables.contains(table)) tables << table;
    }
    return tables;
}

} // namespace vantor::db
