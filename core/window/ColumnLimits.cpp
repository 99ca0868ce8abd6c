#include "core/window/ColumnLimits.h"

#include "core/ColumnWidths.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <memory>

namespace vantor {

void LimitToColumn(QLineEdit* edit, const QString& table, const QString& column) {
    if (const int width = ColumnWidth(table, column); width > 0) edit->setMaxLength(width);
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
