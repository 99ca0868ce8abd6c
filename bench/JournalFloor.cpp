/*
 * Reads a month's vouchers by plain selects and writes the matching workbook cell by cell, giving
 * the bare time a journal export is compared with. floorRun does both halves in order: the
 * database in one read-only transaction, then the template's sheets, the recapitulation and the
 * save. The remaining functions prepare its input, building select texts, picking accounts or
 * turning a row table into cells. The grid's cells come from the caller's table, while the rows of
 * the plain selects are read and dropped; only the recapitulation's sums travel from database to
 * workbook.
 */
#include "bench/JournalFloor.h"

#include "platform/data/MemTable.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/xlsx/Workbook.h"

#include <QDir>
#include <benchmark/benchmark.h>

namespace vantor::bench {

using xlsx::CellRef;
using xlsx::Range;

// Cells must come in ascending row order, because the last one alone decides how many sheets
// exist; a larger row earlier in the list could index past them. The row count per sheet is a
// divisor and must not be zero.
void floorRun(db::Database& db, const QString& programFolder, const QStringList& selects,
              const QStringList& recapSelects, const FloorSheets& f, const std::vector<FloorCell>& cells) {
    struct RecapLine {
        QString code;
        Currency debit, credit;
    };
    // Kept outside the transaction's block so that the sums outlive it and the workbook is written
    // with no transaction open.
    std::vector<RecapLine> recap;
    {
        db::Work w(db, db::Transaction::Mode::ReadOnly);
        int n = 0;
        for (const QString& sql : selects) {
            db::Query q(db, w.tr());
            q.setSql(sql);
            // Each value is read, as any use of the rows would.
            for (q.open(); !q.eof(); q.next())
                for (int i = 0; i < q.fieldCount(); ++i)
                    n += q.field(i).asString().size();
        }
        for (const QString& sql : recapSelects) {
            db::Query q(db, w.tr());
            q.setSql(sql);
            for (q.open(); !q.eof(); q.next()) {
                const int k = q.fieldCount();
                QString code = q.field(0).asString().trimmed();
                // Counting from the end finds the amounts for either shape of select. With three
                // columns the code is the first alone; with four, values 101 and 02 join as
                // "101-02" and the amounts are columns 2 and 3.
                if (k > 3) code += u'-' + q.field(1).asString().trimmed();
                recap.push_back({code, q.field(k - 2).asCurrency(), q.field(k - 1).asCurrency()});
            }
        }
        // Gives the summed lengths a use, so the compiler cannot discard the summing as dead work.
        benchmark::DoNotOptimize(n);
        w.commit();
    }
    const QDir program(programFolder);
    xlsx::Workbook wb = xlsx::Workbook::open(program.filePath(QStringLiteral("templates 100/") + f.templateName));
    xlsx::Worksheet& first = wb.sheet(QStringLiteral("Sheet1"));
    std::vector<xlsx::Worksheet*> sheets{&first};
    const int rows = cells.empty() ? 0 : cells.back().row + 1;
    // All copies are taken before any cell is written, so each starts from the untouched template.
    // At 24 rows a sheet, 23 rows give one sheet and 50 give three; exactly 24 give two, the
    // second holding only the carried total and the grand total.
    for (int k = 2; k <= rows / f.perSheet + 1; ++k) {
        xlsx::Worksheet& copy = wb.copySheet(first, *sheets.back());
        copy.setName(QStringLiteral("Sheet%1").arg(k));
        sheets.push_back(&copy);
    }
    for (const FloorCell& c : cells) {
        xlsx::Worksheet& sheet = *sheets[c.row / f.perSheet];
        // The extra 1 leaves the first row free for the carried total. With first row 9 and 24
        // rows a sheet, grid row 0 lands on row 10, row 23 on row 33, and row 24 on row 10 of the
        // next sheet.
        const int row = f.firstRow + 1 + c.row % f.perSheet;
        // An empty text marks a number cell, so an empty string put in the list would be written
        // as its number.
        if (c.text.isEmpty())
            sheet.setNumber({row, c.column}, c.number);
        else
            sheet.setText({row, c.column}, c.text);
    }
    // The total row directly follows the last grid row: 9 + 24 + 1 = 34.
    const int t = f.firstRow + f.perSheet + 1;
    for (std::size_t k = 0; k < sheets.size(); ++k) {
        xlsx::Worksheet& sheet = *sheets[k];
        sheet.setText(f.sheetNoCell, QStringLiteral("Sheet No. %1").arg(k + 1));
        if (k > 0) {
            sheet.merge(Range(f.firstRow, f.labelFrom, f.firstRow, f.labelTo));
            sheet.setText({f.firstRow, f.labelFrom}, QStringLiteral("total carried forward"));
            // The index counts from zero but sheet names from one, so k names the preceding sheet:
            // the second sheet reads =Sheet1!F34.
            for (const int c : f.sumColumns)
                sheet.setFormula({f.firstRow, c},
                                 QStringLiteral("=Sheet%1!%2%3").arg(k).arg(xlsx::columnName(c)).arg(t));
        }
        sheet.merge(Range(t, f.labelFrom, t, f.labelTo));
        sheet.setText({t, f.labelFrom}, k + 1 < sheets.size() ? QStringLiteral("total brought forward")
                                                              : QStringLiteral("GRAND TOTAL"));
        for (const int c : f.sumColumns) {
            const QString name = xlsx::columnName(c);
            // Summing from the first row takes in the carried total, which makes each sheet's
            // total cumulative and the last one the grand total.
            sheet.setFormula({t, c}, QStringLiteral("=SUM(%1%2:%1%3)").arg(name).arg(f.firstRow).arg(t - 1));
            sheet.setNumberFormat(Range(f.firstRow, c, t, c), xlsx::numfmt::Accounting2);
        }
        for (const xlsx::BorderIndex side : f.borders)
            sheet.setBorder(Range(f.firstRow, f.labelFrom, t, f.lastColumn), side,
                            xlsx::LineStyle::Continuous);
        sheet.setBorder(Range(t, f.labelFrom, t, f.lastColumn), xlsx::BorderIndex::Bottom,
                        xlsx::LineStyle::Double);
    }
    xlsx::Worksheet& recapSheet = wb.sheet(QStringLiteral("Recap"));
    int row = 9;
    for (const RecapLine& r : recap) {
        recapSheet.setText({row, 2}, r.code);
        if (r.debit > Currency()) recapSheet.setNumber({row, 3}, r.debit);
        if (r.credit > Currency()) recapSheet.setNumber({row, 4}, r.credit);
        ++row;
    }
    // The row now stands one past the last line, so the sum ends just above its own cell: three
    // lines fill rows 9 to 11 and the total in row 12 sums to C11.
    recapSheet.setFormula({row, 3}, QStringLiteral("=SUM(C4:C%1)").arg(row - 1));
    recapSheet.setFormula({row, 4}, QStringLiteral("=SUM(D4:D%1)").arg(row - 1));
    wb.save(program.filePath(QStringLiteral("floor.xlsx")));
}

QString monthRows(const QString& columns, const QString& table, const QDate& month, const QString& type,
                  const QString& tail, const QString& fund) {
    // The date range is half open, from the given day up to the same day a month later, so a
    // calendar month needs its first day. The tail is appended as is and must bring its own
    // leading space.
    return QStringLiteral("SELECT %1 FROM JEVH H JOIN %2 X ON X.JEVNUM = H.JEVNUM WHERE H.FUNDCODE = '%6'"
                          " AND H.JEVDATE >= '%3' AND H.JEVDATE < '%4' AND H.JEVTYPE = '%5'")
               .arg(columns, table, month.toString(Qt::ISODate), month.addMonths(1).toString(Qt::ISODate),
                    type, fund) +
           tail;
}

// Cells come out row by row, the order floorRun needs. Blank texts and amounts of zero or less
// yield no cell, so trailing rows without any do not count towards the sheets.
std::vector<FloorCell> columnarCells(const data::MemTable& rows, const std::vector<FloorColumn>& texts,
                                     const std::vector<FloorColumn>& coded) {
    std::vector<FloorCell> cells;
    for (int r = 0; r < rows.recordCount(); ++r) {
        const data::Record rec = rows.record(r);
        for (const FloorColumn& c : texts) {
            const bool date = rows.fields().at(rows.fieldIndex(c.field)).type == data::FieldType::Date;
            const QString text = date ? rec.asDate(c.field).toString(QStringLiteral("MM/dd/yyyy"))
                                      : rec.asString(c.field).trimmed();
            if (!text.isEmpty()) cells.push_back({r, c.column, text, {}});
        }
        for (const FloorColumn& c : coded) {
            // The match ignores case, so a field such as AcctCode counts as a code column too.
            if (c.field.contains(QLatin1String("CODE"), Qt::CaseInsensitive)) {
                const QString text = rec.asString(c.field).trimmed();
                if (!text.isEmpty()) cells.push_back({r, c.column, text, {}});
            } else if (const Currency amount = rec.asCurrency(c.field); amount > Currency()) {
                cells.push_back({r, c.column, QString(), amount});
            }
        }
    }
    return cells;
}

QStringList mostUsedAccounts(db::Database& db, const QDate& month, const QString& type, bool debit, int n,
                             const QString& fund) {
    QStringList codes;
    db::Work w(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, w.tr());
    // The plan names the aliases H and X that monthRows gives its tables, and two indexes by name,
    // so it must change along with them. Only lines with a positive amount on the chosen side are
    // counted, and fewer than n accounts may come back.
    q.setSql(
        monthRows(QStringLiteral("FIRST %1 X.ACCTCODE, COUNT(*)").arg(n), QStringLiteral("JEVD"), month, type,
                  QStringLiteral(" AND X.%1 > 0 GROUP BY X.ACCTCODE"
                                 " PLAN SORT (SORT (JOIN (H INDEX (JEVH_FUND_DATE), X INDEX (JEVD_JEVNUM))))"
                                 " ORDER BY 2 DESC")
                      .arg(debit ? QStringLiteral("DEBIT") : QStringLiteral("CREDIT")),
                  fund));
    for (q.open(); !q.eof(); q.next())
        codes << q.field(0).asString().trimmed();
    q.close();
    w.commit();
    return codes;
}

void generalJournalFloor(db::Database& db, const QString& programFolder, const QDate& month,
                         const QString& fund, const data::MemTable& rows) {
    std::vector<FloorCell> cells;
    FloorSheets sheets;
    sheets.templateName = QStringLiteral("journal-gen.xlsx");
    sheets.firstRow = 9;
    sheets.perSheet = 24;
    sheets.labelFrom = 1;
    sheets.labelTo = 3;
    sheets.lastColumn = 7;
    sheets.sumColumns = {6, 7};
    sheets.borders = {xlsx::BorderIndex::Left, xlsx::BorderIndex::Right, xlsx::BorderIndex::Top};
    sheets.sheetNoCell = CellRef::parse(u"G5");
    for (int r = 0; r < rows.recordCount(); ++r) {
        const data::Record rec = rows.record(r);
        const std::pair<int, const char*> texts[] = {
            {1, "Date"}, {2, "JEVNum"}, {3, "Particulars"}, {4, "AcctCode"}};
        for (const auto& [column, field] : texts) {
            const QString text = rec.asString(QLatin1String(field));
            if (!text.isEmpty()) cells.push_back({r, column, text, {}});
        }
        // Both amounts are added even when zero, so each grid row has cells and the last row
        // always counts towards the number of sheets.
        cells.push_back({r, 6, QString(), rec.asCurrency(QStringLiteral("Debit"))});
        cells.push_back({r, 7, QString(), rec.asCurrency(QStringLiteral("Credit"))});
    }
    const QString type = QStringLiteral("OTH");
    // The headers have a select of their own because monthRows joins a second table and would
    // repeat a header for each of its lines. Its literal type must match the one passed to the
    // other two selects.
    floorRun(db, programFolder,
             {QStringLiteral("SELECT H.JEVDATE, H.JEVNUM, H.PARTICULARS FROM JEVH H WHERE H.FUNDCODE = '%1'"
                             " AND H.JEVDATE >= '%2' AND H.JEVDATE < '%3' AND H.JEVTYPE = 'OTH'")
                  .arg(fund, month.toString(Qt::ISODate), month.addMonths(1).toString(Qt::ISODate)),
              monthRows(QStringLiteral("X.JEVNUM, X.LINENUM, X.ACCTCODE, X.DEBIT, X.CREDIT"),
                        QStringLiteral("JEVD"), month, type, {}, fund)},
             {monthRows(QStringLiteral("X.ACCTCODE, SUM(X.DEBIT), SUM(X.CREDIT)"), QStringLiteral("JEVD"), month,
                        type, QStringLiteral(" GROUP BY X.ACCTCODE"), fund)},
             sheets, cells);
}

} // namespace vantor::bench
