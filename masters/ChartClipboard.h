#pragma once
// Subsidiary and level-2 rows through the clipboard, in the form spreadsheets exchange: one row per line,
// the code, a tab, the name.
#include <QList>
#include <QString>
#include <QStringList>

namespace vantor::masters {

struct CodeNameLine {
    QString code;
    QString name;
    bool operator==(const CodeNameLine&) const = default;
};

// The lines joined by line breaks, each "code<TAB>name".
QString ClipboardText(const QList<CodeNameLine>& lines);
// Rows of any number of columns the same way: the columns joined by tabs, the rows by line breaks.
QString TabbedText(const QList<QStringList>& rows);

// One row per line of text (Windows or Unix line breaks; blank lines are skipped): the code is the text
// before the first tab, the name the text after it, both trimmed. A line without a tab gives an empty code
// and the whole line, trimmed, as the name.
QList<CodeNameLine> ParseClipboardText(const QString& text);

} // namespace vantor::masters
