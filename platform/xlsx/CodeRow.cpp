/*
 * Collects the texts of a template row into a vector indexed by column number until the end marker
 * turns up, and can then empty the cells it read.
 */
#include "platform/xlsx/CodeRow.h"

namespace vantor::xlsx {

QString CodeRow::raw(int column) const {
    return column >= 0 && column < static_cast<int>(texts.size()) ? texts[column] : QString();
}

QString CodeRow::code(int column) const {
    return raw(column).trimmed().toUpper();
}

CodeRow readCodeRow(Worksheet& sheet, int row, int firstColumn, int maxColumn, bool empty) {
    CodeRow codes;
    codes.row = row;
    codes.firstColumn = firstColumn;
    codes.texts.resize(maxColumn + 1);
    for (int c = firstColumn; c <= maxColumn; ++c) {
        codes.texts[c] = sheet.text({row, c});
        if (codes.texts[c].trimmed() == u'*') {
            codes.markerColumn = c;
            break;
        }
    }
    // Columns count from one, so 0 means no marker was found. The check comes before
    // clearContents, so a failed read leaves the row as it was.
    if (codes.markerColumn == 0)
        throw XlsxError(
            QStringLiteral("The template's code row %1 has no end marker \"*\" in columns %2 to %3.")
                .arg(row)
                .arg(columnName(firstColumn), columnName(maxColumn)));
    codes.texts.resize(codes.markerColumn + 1);
    if (empty) sheet.clearContents(Range(row, firstColumn, row, codes.markerColumn));
    return codes;
}

} // namespace vantor::xlsx
