#include "core/ColumnWidths.h"

#include "core/Schema.h"

#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <memory>

namespace vantor {

namespace {

using Widths = QHash<QString, QHash<QString, int>>; // table -> column -> width

Widths readSchema() {
    Widths widths;
    static const QRegularExpression table(QStringLiteral(R"(CREATE\s+TABLE\s+(\w+)\s*\((.*?)\)\s*;)"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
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
        if (w > 0) narrowest = narrowest == 0 ? w : std::min(narrowest, w);
    }
    return narrowest;
}

void LimitToColumn(QLineEdit* edit, const QString& table, const QString& column) {
    if (const int width = ColumnWidth(table, column); width > 0) edit->setMaxLength(width);
}

int StoredMemoLength(const QString& text) {
    return static_cast<int>(text.size() + text.count(QLatin1Char('\n')));
}

void LimitToColumn(QPlainTextEdit* memo, const QString& table, const QString& column,
                   std::function<void()> onPasteCut) {
    const int width = ColumnWidth(table, column);
    if (width <= 0) return;
    // How many characters the last change put in: the document reports it before the memo's textChanged.
    auto added = std::make_shared<int>(0);
    QObject::connect(memo->document(), &QTextDocument::contentsChange, memo,
                     [added](int, int, int charsAdded) { *added = charsAdded; });
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, width, added, onPasteCut] {
        const QString text = memo->toPlainText();
        int excess = StoredMemoLength(text) - width;
        if (excess <= 0) return;
        const bool pasted = *added > 1;
        // What was just typed or pasted ends at the cursor: that much of it is not taken.
        QTextCursor cursor = memo->textCursor();
        int end = cursor.position();
        int start = end;
        while (excess > 0 && start > 0) {
            --start;
            excess -= text.at(start) == QLatin1Char('\n') ? 2 : 1;
        }
        if (excess > 0) { // the cursor was not after the new text: cut the end instead
            start = 0;
            end = 0;
            int length = 0;
            for (const QChar ch : text) {
                const int add = ch == QLatin1Char('\n') ? 2 : 1;
                if (length + add > width) break;
                length += add;
                ++end;
            }
            cursor.setPosition(end);
            cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        } else {
            cursor.setPosition(start);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
        }
        cursor.removeSelectedText();
        memo->setTextCursor(cursor);
        if (pasted && onPasteCut) onPasteCut();
    });
}

} // namespace vantor
