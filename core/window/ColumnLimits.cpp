#include "core/window/ColumnLimits.h"

#include "core/ColumnWidths.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace vantor {

void LimitToColumn(QLineEdit* edit, const QString& table, const QString& column) {
    if (const int width = ColumnWidth(table, column); width > 0) edit->setMaxLength(width);
}

void LimitToColumn(QPlainTextEdit* memo, const QString& table, const QString& column) {
    const int width = ColumnWidth(table, column);
    if (width <= 0) return;
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, width] {
        const QString text = memo->toPlainText();
        int excess = StoredMemoLength(text) - width;
        if (excess <= 0) return;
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
    });
}

} // namespace vantor
