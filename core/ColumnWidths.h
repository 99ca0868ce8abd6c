#pragma once
// The widths of the text columns, the one place that knows them: read from the schema script compiled into
// the program. Every entry and memo that is saved to a column takes at most that many characters, so a save
// never fails on a text too long for its column; the memory tables behind the grids take their text sizes
// from here as well.
//
//     LimitToColumn(edtPayee, "JEVDATACKD", "PAYEE");        // at most 100 characters
//     LimitToColumn(Memo1, "JEVH", "PARTICULARS");           // lines counted with their CR LF
//     tmp.addField("Center", FieldType::Text, ColumnWidth("JEVD", "RESPCENTER"));
#include <QString>
#include <functional>

class QLineEdit;
class QPlainTextEdit;

namespace vantor {

// The width in characters of a CHAR or VARCHAR column; 0 when the script has no such text column. A
// subsidiary chart the script does not create (a trust fund's "CHARTSUB300xx") has the narrowest width of
// the subsidiary charts it does create.
int ColumnWidth(const QString& table, const QString& column);

// The narrowest width of a column over the subsidiary charts ("CHARTSUB" + fund code): what a grid that
// edits the subsidiaries of any fund may take.
int SubsidiaryChartWidth(const QString& column);

// The entry takes at most the column's width.
void LimitToColumn(QLineEdit* edit, const QString& table, const QString& column);
// The memo's text as stored (its lines joined by CR LF) takes at most the column's width: what is typed or
// pasted beyond it is not taken. `onPasteCut` runs after text put in at once (a paste, more than one
// character) was cut, so the user can be told; a key typed at the limit is only not taken.
void LimitToColumn(QPlainTextEdit* memo, const QString& table, const QString& column,
                   std::function<void()> onPasteCut = {});

// The length of a memo's text as stored: each line break counts two characters (CR LF).
int StoredMemoLength(const QString& text);

} // namespace vantor
