#pragma once
// The floor a journal export is measured against: the month's rows read by bare selects (every value read),
// the recapitulation's sums read by their own selects, and the workbook layer's writes of the same cells and
// of the sheets' totals and formats into copies of the template's first sheet, saved. Shared by every bench
// that puts a journal export beside its floor, so each compares against the same best bare way.
#include "platform/db/Currency.h"
#include "platform/xlsx/CellRef.h"
#include "platform/xlsx/Formats.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace vantor {
namespace data {
class MemTable;
}
namespace db {
class Database;
}
} // namespace vantor

namespace vantor::bench {

// One cell of the floor's grid: text or number.
struct FloorCell {
    int row; // index of the grid row
    int column;
    QString text;
    Currency number;
};

// What the floor writes around the cells, as the journal's sheets hold it: on each sheet `perSheet` rows
// below `firstRow`, where the sheets after the first carry the previous total forward; the total row below
// them (a merged label, a sum of each amount column, the amount columns' number format from `firstRow` to
// it, the sheet's borders and a double line under it); "Sheet No. n" in `sheetNoCell`.
struct FloorSheets {
    QString templateName;
    int firstRow = 10;
    int perSheet = 23;
    int labelFrom = 2;
    int labelTo = 4;
    int lastColumn = 0;
    std::vector<int> sumColumns;
    std::vector<xlsx::BorderIndex> borders; // thin, over the label's first column to the last
    xlsx::CellRef sheetNoCell;
};

// Reads `selects` and `recapSelects` (code, then debit and credit as the last two columns) and writes
// `cells`, the sheets' totals and the recapitulation into the General Fund's template `f.templateName` under
// `programFolder`, saved there as "floor.xlsx".
void floorRun(db::Database& db, const QString& programFolder, const QStringList& selects,
              const QStringList& recapSelects, const FloorSheets& f, const std::vector<FloorCell>& cells);

// The bare select of a month's vouchers of one type in fund `fund`: `columns` of `table` joined to their
// headers, with `tail` appended.
QString monthRows(const QString& columns, const QString& table, const QDate& month, const QString& type,
                  const QString& tail = {}, const QString& fund = QStringLiteral("100"));

// A column of a journal's grid as the floor writes it: the sheet column and the row table's field.
struct FloorColumn {
    int column;
    QString field;
};

// The cells of a columnar journal's grid `rows`: each of `texts` as text (a date as MM/dd/yyyy), each of
// `coded` as text when its field is an account-code column (its name holds "CODE"), else its positive amount.
std::vector<FloorCell> columnarCells(const data::MemTable& rows, const std::vector<FloorColumn>& texts,
                                     const std::vector<FloorColumn>& coded);

// The `n` accounts most used on the debit (or credit) side by the lines of `month`'s vouchers of `type` in
// `fund`, most used first: a journal template's realistic amount columns.
QStringList mostUsedAccounts(db::Database& db, const QDate& month, const QString& type, bool debit, int n,
                             const QString& fund = QStringLiteral("100"));

// The general journal's floor for the grid `rows` of `month` in `fund`: its headers, lines and recap sums by
// bare selects, and the cells the export writes (A to D as texts, F and G as numbers), 24 rows a sheet.
void generalJournalFloor(db::Database& db, const QString& programFolder, const QDate& month,
                         const QString& fund, const data::MemTable& rows);

} // namespace vantor::bench
