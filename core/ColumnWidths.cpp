/*
 * Answers how many characters a text column takes by parsing the CREATE TABLE statements of the
 * schema script. The parse runs once, at the first question, into a map from table to column to
 * width that later calls share. Names are stored and looked up in upper case, so callers may write
 * them in either case.
 */
#include "core/ColumnWidths.h"

#include "core/Schema.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>

namespace vantor {

namespace {

using Widths = QHash<QString, QHash<QString, int>>; // table -> column -> width

Widths readSchema() {
    Widths widths;
    // The body match is lazy but ends only at a ")" followed by ";", so the parentheses of
    // "VARCHAR(40)" inside it do not cut it short.
    static const QRegularExpression table(QStringLiteral(R"(CREATE\s+TABLE\s+(\w+)\s*\((.*?)\)\s*;)"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    // Anchored at each line start: a column is found only when its name opens a line. "NAME
    // VARCHAR(40)," gives 40, a numeric column nothing.
    static const QRegularExpression column(QStringLiteral(R"(^\s*(\w+)\s+(?:VAR)?CHAR\s*\(\s*(\d+)\s*\))"),
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::MultilineOption);
    const QString script = SchemaScript();
    for (auto t = table.globalMatch(script); t.hasNext();) {
        const auto tm = t.next();
        auto& columns = widths[tm.captured(1).toUpper()];
        for (auto c = column.globalMatch(tm.captured(2)); c.hasNext();) {
            const auto cm = c.next();
            columns.insert(cm.captured(1).toUpper(), cm.captured(2).toInt());
        }
    }
    return widths;
}

const Widths& schemaWidths() {
    static const Widths widths = readSchema();
    return widths;
}

bool isFundChart(const QString& table) {
    static const QRegularExpression chart(QStringLiteral(R"(^CHARTSUB\d{3})"));
    return chart.match(table).hasMatch();
}

} // namespace

int ColumnWidth(const QString& table, const QString& column) {
    const Widths& widths = schemaWidths();
    const QString t = table.trimmed().toUpper();
    const QString c = column.trimmed().toUpper();
    const auto found = widths.constFind(t);
    if (found != widths.cend()) return found->value(c, 0);
    return isFundChart(t) ? SubsidiaryChartWidth(c) : 0;
}

int SubsidiaryChartWidth(const QString& column) {
    const Widths& widths = schemaWidths();
    const QString c = column.trimmed().toUpper();
    int narrowest = 0;
    for (auto it = widths.cbegin(); it != widths.cend(); ++it) {
        const int w = isFundChart(it.key()) ? it->value(c, 0) : 0;
        // Zero means no such column and never wins: widths 0, 60 and 40 give 40.
        if (w > 0) narrowest = narrowest == 0 ? w : std::min(narrowest, w);
    }
    return narrowest;
}

int StoredMemoLength(const QString& text) {
    return static_cast<int>(text.size() + text.count(QLatin1Char('\n')));
}

} // namespace vantor
