#pragma once
// The widths of the text columns, the one place that knows them: read from the schema script compiled into
// the program. Every entry and memo that is saved to a column takes at most that many characters, so a save
// never fails on a text too long for its column; the memory tables behind the grids take their text sizes
// from here as well.
//
// The entries and memos of the windows take them through LimitToColumn (core/window/ColumnLimits.h).
//
//     tmp.addField("Center", FieldType::Text, ColumnWidth("JEVD", "RESPCENTER"));
#include <QString>

namespace vantor {

// The width in characters of a CHAR or VARCHAR column; 0 when the script has no such text column. A
// subsidiary chart the script does not create (a trust fund's "CHARTSUB300xx") has the narrowest width of
// the subsidiary charts it does create.
int ColumnWidth(const QString& table, const QString& column);

// The narrowest width of a column over the subsidiary charts ("CHARTSUB" + fund code): what a grid that
// edits the subsidiaries of any fund may take.
int SubsidiaryChartWidth(const QString& column);

// The length of a memo's text as stored: each line break counts two characters (CR LF).
int StoredMemoLength(const QString& text);

} // namespace vantor
