#pragma once
// Entries and memos that are saved to a column take at most its width (core/ColumnWidths.h), so a save never
// fails on a text too long for its column.
//
//     LimitToColumn(edtPayee, "JEVDATACKD", "PAYEE");        // at most 100 characters
//     LimitToColumn(Memo1, "JEVH", "PARTICULARS");           // lines counted with their CR LF
#include <QString>
#include <functional>

class QLineEdit;
class QPlainTextEdit;

namespace vantor {

// The entry takes at most the column's width.
void LimitToColumn(QLineEdit* edit, const QString& table, const QString& column);
// The memo's text as stored (its lines joined by CR LF) takes at most the column's width: what is typed or
// pasted beyond it is not taken. `onPasteCut` runs after text put in at once (a paste, more than one
// character) was cut, so the user can be told; a key typed at the limit is only not taken.
void LimitToColumn(QPlainTextEdit* memo, const QString& table, const QString& column,
                   std::function<void()> onPasteCut = {});

} // namespace vantor
