#pragma once
// The code row of a template: one row whose cells name what each column of the sheet receives, read from a
// first column rightwards up to the end marker "*". The journals read theirs in row 10 from column E; what a
// code means is the writer's business, this only reads the row.
//
//     const CodeRow codes = readCodeRow(sheet, 10, 5);   // E10 onwards, marker by BR (70) at the latest
//     for (int c = codes.firstColumn; c <= codes.lastColumn(); ++c) use(codes.code(c), codes.raw(c));
#include "platform/xlsx/Workbook.h"

#include <QString>
#include <vector>

namespace vantor::xlsx {

struct CodeRow {
    int row = 0;
    int firstColumn = 0;
    int markerColumn = 0;       // the column of "*"
    std::vector<QString> texts; // by column number (index 0 unused): the cell's value as text, as read

    // The last data column: the one left of the marker.
    int lastColumn() const { return markerColumn - 1; }
    // The cell's text as read, blanks included (a leading blank matters to some writers).
    QString raw(int column) const;
    // The code: the text without surrounding blanks, upper-cased.
    QString code(int column) const;
};

// Reads `row` from `firstColumn` to the right: each cell's value as text (numbers as their stored digits) up
// to the first whose text without surrounding blanks is "*". The marker must stand at `maxColumn` or left of
// it. When `empty` is set, every cell read, the marker included, is emptied (its format stays), so the code
// row becomes a data row. Throws XlsxError, changing nothing, when there is no marker.
CodeRow readCodeRow(Worksheet& sheet, int row, int firstColumn, int maxColumn = 70, bool empty = true);

} // namespace vantor::xlsx
