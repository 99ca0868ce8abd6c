/*
 * Turns code and name pairs into tab-separated text and back, with ClipboardText laying out its
 * pairs through TabbedText.
 */
#include "masters/ChartClipboard.h"

#include <QStringList>

namespace vantor::masters {

QString ClipboardText(const QList<CodeNameLine>& lines) {
    QList<QStringList> rows;
    rows.reserve(lines.size());
    for (const CodeNameLine& line : lines)
        rows.append({line.code, line.name});
    return TabbedText(rows);
}

QString TabbedText(const QList<QStringList>& rows) {
    QStringList out;
    out.reserve(rows.size());
    for (const QStringList& row : rows)
        out.append(row.join(QLatin1Char('\t')));
    // No line break follows the last row, and an empty list gives an empty text.
    return out.join(QLatin1Char('\n'));
}

QList<CodeNameLine> ParseClipboardText(const QString& text) {
    QList<CodeNameLine> rows;
    QString normalised = text;
    // Windows pairs go first: replacing the lone carriage returns first would turn each pair into
    // two line breaks.
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& line : normalised.split(QLatin1Char('\n'))) {
        if (line.trimmed().isEmpty()) continue;
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab < 0)
            rows.append({QString(), line.trimmed()});
        else
            rows.append({line.left(tab).trimmed(), line.mid(tab + 1).trimmed()});
    }
    return rows;
}

} // namespace vantor::masters
