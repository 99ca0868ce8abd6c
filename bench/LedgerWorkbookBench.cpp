// The all-accounts ledger workbook on a chart of 500 accounts with a year of synthetic vouchers (generated
// once into build/bench-cache/): its time and file size, against writing the very same cells with the
// workbook layer alone (no queries), so the share of the queries shows; and against its bare equivalent: the
// bare select of the same lines (the year's vouchers of the fund first, their lines by number) plus
// libxlsxwriter writing the same cells (goal: the export within 1.5 times). The ratios are printed at the
// end.
#include "bench/BenchTiming.h"
#include "bench/BookGenerator.h"
#include "ledgers/LedgerState.h"
#include "ledgers/LedgerWorkbooks.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/xlsx/Workbook.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <xlsxwriter.h>

using namespace vantor;

namespace {

// The year set here also fixes the ledger state in proper() and the date bounds of both bare
// selects, so the export and the selects it is measured against cover the same vouchers.
const bench::BookOptions kOptions{.year = 2024, .chartAccounts = 500};
const QString kTemplate = QStringLiteral(VANTOR_PROGRAM_DIR "/templates/SLTemplate.xlsx");

// A function-local static builds the book on the first call, and later calls return the same
// object, so every benchmark in the run reads through one database object.
bench::BenchBook& book() {
    static const std::unique_ptr<bench::BenchBook> b = [] {
        const QString file = bench::CachedBookFile(QStringLiteral(VANTOR_BENCH_CACHE_DIR),
                                                   QStringLiteral("ledger-workbook-500-v3.fdb"), kOptions);
        return std::make_unique<bench::BenchBook>(file);
    }();
    return *b;
}

// The bare selects spell out this fund and unit as the literals '100' and '01' and read the whole
// year. Whoever changes the fund, the unit choice or the month here must change their WHERE
// clauses too, or the ratios compare different rows.
LedgerState proper() {
    LedgerState s;
    s.FundCode = QStringLiteral("100");
    s.Year = kOptions.year;
    s.Month = 12;
    s.Choice = EconUnitChoice::Proper;
    return s;
}

// Read once and kept, in account code order. The export and exportedCells() both walk this list,
// so the read-back finds one sheet for each account it handed over.
const QList<LedgerAccount>& accounts() {
    static const QList<LedgerAccount> list = [] {
        QList<LedgerAccount> out;
        db::Work w(book().db, db::Transaction::Mode::ReadOnly);
        db::Query q(book().db, w.tr());
        q.setSql(QStringLiteral("SELECT ACCTCODE, ACCTNAME, DC FROM CHART ORDER BY ACCTCODE"));
        // The codes are trimmed because the same text later serves as a sheet name, and padding
        // would become part of it. The third member is true only when DC is exactly D after
        // trimming; other text gives false.
        for (q.open(); !q.eof(); q.next())
            out << LedgerAccount{q.field(0).asString().trimmed(), q.field(1).asString().trimmed(),
                                 q.field(2).asString().trimmed() == QLatin1String("D")};
        return out;
    }();
    return list;
}

using bench::means;
using bench::timed;

// One written cell of an account sheet, as the export left it.
struct Cell {
    // Row and column count from 1, as the workbook layer does; the libxlsxwriter benchmark
    // subtracts 1 from each.
    xlsx::CellRef at;
    // A date is held as a Number whose text is a day serial, so only the column tells a date
    // (column 1) from an amount.
    xlsx::CellValue value;
};
// The cells lie row by row, left to right within a row. BM_SameCellsWithoutQueries relies on this
// order: the row of the last cell it writes is the last row of the sheet.
struct SheetCells {
    LedgerAccount account;
    std::vector<Cell> cells;
};

// The cells the export writes, read back from one export: what the layer alone has to write again.
const std::vector<SheetCells>& exportedCells() {
    // The export behind this list runs once per process. Both cell-writing benchmarks call the
    // function before their timed part, so that run is not charged to them.
    static const std::vector<SheetCells> all = [] {
        auto wb = xlsx::Workbook::open(kTemplate);
        FillAccountLedgersWorkbook(book().db, wb, proper(), accounts());
        std::vector<SheetCells> out;
        for (const LedgerAccount& a : accounts()) {
            // The sheet is looked up by account code, so this depends on the export naming each
            // sheet with the code exactly as accounts() trimmed it.
            xlsx::Worksheet& s = wb.sheet(a.AcctCode);
            SheetCells sc{a, {}};
            // The lines start at row 14 and fill columns 1 to 10. The headings above are not
            // collected, which is why the writers set the fund and account titles themselves. A
            // sheet that ends before row 14 simply gets an empty list.
            for (int r = 14; r <= s.lastRow(); ++r)
                for (int c = 1; c <= 10; ++c) {
                    const xlsx::CellValue v = s.value(xlsx::CellRef{r, c});
                    // Blank cells are left out, so the two writers spend time only on cells that
                    // hold a value.
                    if (!v.isEmpty()) sc.cells.push_back({xlsx::CellRef{r, c}, v});
                }
            out.push_back(std::move(sc));
        }
        return out;
    }();
    return all;
}

void BM_AllAccountsWorkbook(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("GF SL 2024 December.xlsx"));
    // Opening the template, filling the sheets and saving are all inside the measure. The label is
    // the key under which main() looks up the mean, so renaming it here alone would silently drop
    // the ratios.
    timed(state, "export", [&] {
        auto wb = xlsx::Workbook::open(kTemplate);
        FillAccountLedgersWorkbook(book().db, wb, proper(), accounts());
        wb.save(path);
    });
    state.counters["accounts"] = static_cast<double>(accounts().size());
    // The size is that of the file the last iteration saved under this path. It must be read
    // before dir goes out of scope, since the temporary directory is removed with everything in
    // it. A megabyte is 1,000,000 bytes here.
    state.counters["MB"] = static_cast<double>(QFileInfo(path).size()) / 1e6;
    std::fprintf(stderr, "all-accounts workbook: %lld accounts, %.2f MB\n",
                 static_cast<long long>(accounts().size()),
                 static_cast<double>(QFileInfo(path).size()) / 1e6);
}
// The iteration count is fixed at three, because otherwise the library would go on choosing larger
// counts until its minimum time was reached.
BENCHMARK(BM_AllAccountsWorkbook)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same sheets and cells through the workbook layer, no database.
void BM_SameCellsWithoutQueries(benchmark::State& state) {
    // Fetched outside the timed part: the first call runs a complete export with its queries,
    // which would spoil a measure meant to hold none.
    const std::vector<SheetCells>& sheets = exportedCells();
    size_t cells = 0;
    for (const SheetCells& s : sheets)
        cells += s.cells.size();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cells.xlsx"));
    timed(state, "cells only", [&] {
        auto wb = xlsx::Workbook::open(kTemplate);
        xlsx::Worksheet& templ = wb.sheet(kLedgerTemplateSheet);
        for (const SheetCells& s : sheets) {
            // The sheet count is taken anew on each pass, so every copy is given the sheet that is
            // last at that moment, and the copies follow the order of the accounts.
            xlsx::Worksheet& sheet = wb.copySheet(templ, wb.sheet(wb.sheetCount()));
            sheet.setName(s.account.AcctCode);
            sheet.setText(xlsx::CellRef{6, 3}, QStringLiteral("GENERAL FUND - PROPER"));
            sheet.setText(xlsx::CellRef{7, 3},
                          s.account.AcctName + QStringLiteral(" - ") + s.account.AcctCode);
            // Starting at 14 keeps the range below valid for an account without lines: it becomes
            // D14:F14 instead of ending above its first row.
            int last = 14;
            for (const Cell& c : s.cells) {
                last = c.at.row;
                if (c.value.type == xlsx::CellValue::Type::Number) {
                    // Column 1 holds day serials counted from 1899-12-30, so 45292 becomes
                    // 2024-01-01. The text must be a whole number, because toLongLong() gives 0
                    // for anything with a fraction.
                    if (c.at.column == 1)
                        sheet.setDate(c.at, QDate(1899, 12, 30).addDays(c.value.text.toLongLong()),
                                      QStringLiteral("mm/dd/yyyy"));
                    else
                        sheet.setNumber(c.at, *c.value.currency());
                } else {
                    sheet.setText(c.at, c.value.text);
                }
            }
            // One call formats columns 4 to 6 from row 14 to the last written row, after the cells
            // are in place, as only then is the last row known.
            sheet.setNumberFormat(xlsx::Range(xlsx::CellRef{14, 4}, xlsx::CellRef{last, 6}),
                                  xlsx::numfmt::Accounting2);
        }
        wb.save(path);
    });
    state.counters["cells"] = static_cast<double>(cells);
}
BENCHMARK(BM_SameCellsWithoutQueries)->Unit(benchmark::kMillisecond)->Iterations(3);

// The bare select of the lines every sheet lists: the year's vouchers of the fund and unit through the
// fund-and-date index and their lines by number, one pass for every account.
void BM_BareSelect(benchmark::State& state) {
    timed(state, "bare select", [&] {
        db::Work w(book().db, db::Transaction::Mode::ReadOnly);
        db::Query q(book().db, w.tr());
        // The explicit plan keeps the optimizer from choosing another access path, so the measure
        // stays the same whatever the index statistics say. Sorting by account first gives the
        // rows in the order the sheets need them.
        q.setSql(QStringLiteral(
            "SELECT D.ACCTCODE, H.JEVDATE, H.JEVNUM, H.PARTICULARS, D.DEBIT, D.CREDIT, H.JEVTYPE"
            " FROM JEVH H JOIN JEVD D ON D.JEVNUM = H.JEVNUM"
            " WHERE H.FUNDCODE = '100' AND H.JEVDATE >= :START AND H.JEVDATE < :UNTIL"
            " AND H.ECONUNIT = '01'"
            " PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), D INDEX (JEVD_JEVNUM)))"
            " ORDER BY D.ACCTCODE, H.JEVDATE, H.JEVNUM, D.LINENUM"));
        q.bind(QStringLiteral("START"), QDateTime(QDate(kOptions.year, 1, 1), QTime(0, 0)));
        // The upper bound is the first day of the next year and is excluded, so a voucher dated 31
        // December with a time of day still counts.
        q.bind(QStringLiteral("UNTIL"), QDateTime(QDate(kOptions.year + 1, 1, 1), QTime(0, 0)));
        long long rows = 0;
        for (q.open(); !q.eof(); q.next())
            ++rows;
        q.close();
        w.commit();
        return rows;
    });
}
BENCHMARK(BM_BareSelect)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same, with the cells the sheets show beside each line: the line's first center row (its center and
// ObR number) and the voucher's party, each by number as Firebird 3 can take a first row (the subselects of
// ledgers/LedgerSheet.cpp LedgerSheetLinesSql, copied).
void BM_BareSelectSameCells(benchmark::State& state) {
    // Builds one correlated subselect. With PAYOR, JEVDATACOL and two empty strings it reads PAYOR
    // from JEVDATACOL by the voucher's number through the index JEVDATACOL_JEVNUM; a table passed
    // here must have an index named that way. The order goes after the plan because Firebird's
    // grammar wants it there.
    const auto first = [](const char* column, const char* table, const char* where, const char* order) {
        return QStringLiteral(
                   "(SELECT FIRST 1 X.%1 FROM %2 X WHERE X.JEVNUM = H.JEVNUM%3 PLAN (X INDEX (%2_JEVNUM))%4)")
            .arg(QLatin1String(column), QLatin1String(table), QLatin1String(where), QLatin1String(order));
    };
    const char* byLine = " AND X.LINENUM = D.LINENUM";
    // The center and the ObR number come from two separate subselects. Sharing this order makes
    // both take their value from the same first row.
    const char* byLineOrder = " ORDER BY X.CENTERCODE, X.OBRNUM";
    // The CASE yields null for vouchers of other types, so the detail table is looked up only for
    // the type it belongs to.
    const auto ofType = [](const char* type, const QString& select) {
        return QStringLiteral("CASE WHEN H.JEVTYPE = '%1' THEN %2 END").arg(QLatin1String(type), select);
    };
    // All seven texts go into a single arg() call, which fills the places in one pass, so they
    // must stay in the order of the selected columns.
    const QString sql =
        QStringLiteral(
            "SELECT D.ACCTCODE, H.JEVDATE, H.JEVNUM, H.PARTICULARS, D.DEBIT, D.CREDIT, H.JEVTYPE, %1, %2,"
            " %3, %4, %5, %6, %7"
            " FROM JEVH H JOIN JEVD D ON D.JEVNUM = H.JEVNUM"
            " WHERE H.FUNDCODE = '100' AND H.JEVDATE >= :START AND H.JEVDATE < :UNTIL"
            " AND H.ECONUNIT = '01'"
            " PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), D INDEX (JEVD_JEVNUM)))"
            " ORDER BY D.ACCTCODE, H.JEVDATE, H.JEVNUM, D.LINENUM")
            .arg(first("CENTERCODE", "JEVCC", byLine, byLineOrder),
                 first("OBRNUM", "JEVCC", byLine, byLineOrder),
                 ofType("COL", first("PAYOR", "JEVDATACOL", "", "")),
                 ofType("CSD", first("OFFICER", "JEVDATACSD", "", "")),
                 ofType("OTH", first("PAYEE", "JEVDATAGEN", "", "")),
                 ofType("CKD", first("CHECKNUM", "JEVDATACKD", "", "")),
                 ofType("CKD", first("PAYEE", "JEVDATACKD", "", "")));
    timed(state, "bare select, same cells", [&] {
        db::Work w(book().db, db::Transaction::Mode::ReadOnly);
        db::Query q(book().db, w.tr());
        q.setSql(sql);
        q.bind(QStringLiteral("START"), QDateTime(QDate(kOptions.year, 1, 1), QTime(0, 0)));
        q.bind(QStringLiteral("UNTIL"), QDateTime(QDate(kOptions.year + 1, 1, 1), QTime(0, 0)));
        long long rows = 0;
        for (q.open(); !q.eof(); q.next())
            ++rows;
        q.close();
        w.commit();
        return rows;
    });
}
BENCHMARK(BM_BareSelectSameCells)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same sheets and cells written by libxlsxwriter (no template: a plain sheet per account).
void BM_SameCellsWithXlsxwriter(benchmark::State& state) {
    const std::vector<SheetCells>& sheets = exportedCells();
    QTemporaryDir dir;
    const QByteArray path = dir.filePath(QStringLiteral("lxw.xlsx")).toUtf8();
    timed(state, "xlsxwriter", [&] {
        // The formats belong to the workbook and are freed with it by workbook_close(), so each
        // iteration has to create them again.
        lxw_workbook* wb = workbook_new(path.constData());
        lxw_format* date = workbook_add_format(wb);
        format_set_num_format(date, "mm/dd/yyyy");
        lxw_format* money = workbook_add_format(wb);
        format_set_num_format(money, "#,##0.00");
        for (const SheetCells& s : sheets) {
            lxw_worksheet* ws = workbook_add_worksheet(wb, s.account.AcctCode.toUtf8().constData());
            // libxlsxwriter counts from 0: row 5, column 2 is the cell C6 that the workbook layer
            // addresses as 6, 3.
            worksheet_write_string(ws, 5, 2, "GENERAL FUND - PROPER", nullptr);
            worksheet_write_string(
                ws, 6, 2,
                (s.account.AcctName + QStringLiteral(" - ") + s.account.AcctCode).toUtf8().constData(),
                nullptr);
            for (const Cell& c : s.cells) {
                // Shifts the stored position to a zero-based one: A14, kept as 14, 1, becomes 13,
                // 0.
                const int row = c.at.row - 1, col = c.at.column - 1;
                if (c.value.type == xlsx::CellValue::Type::Number) {
                    if (c.at.column == 1) {
                        const QDate d = QDate(1899, 12, 30).addDays(c.value.text.toLongLong());
                        lxw_datetime dt = {d.year(), d.month(), d.day(), 0, 0, 0};
                        worksheet_write_datetime(ws, row, col, &dt, date);
                    } else {
                        worksheet_write_number(ws, row, col, c.value.currency()->toDouble(), money);
                    }
                } else {
                    worksheet_write_string(ws, row, col, c.value.text.toUtf8().constData(), nullptr);
                }
            }
        }
        // libxlsxwriter assembles and writes the file here, so this call has to stay inside the
        // timed part to match the save() of the other benchmarks.
        workbook_close(wb);
    });
}
BENCHMARK(BM_SameCellsWithXlsxwriter)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// A main of its own, since the ratios can be printed only after all benchmarks have run.
// Initialize() takes the library's own options out of the arguments.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto& m = means();
    // A filter on the command line can leave benchmarks out, so each figure is printed only when
    // its means exist. With an export of 6 s and 4 s for the cells alone, the queries' share is
    // 100 * 2 / 6, printed as 33%.
    if (m.count("export") && m.count("cells only") && m.at("cells only") > 0)
        std::fprintf(stderr,
                     "all-accounts workbook %.2f s, the same cells without queries %.2f s: the queries and "
                     "their rows take %.0f%% of the export\n",
                     m.at("export"), m.at("cells only"),
                     100.0 * (m.at("export") - m.at("cells only")) / m.at("export"));
    // The bare equivalent is the sum of two separately timed steps: 6 s against 1.5 s plus 3 s
    // gives a ratio of 1.33.
    if (m.count("export") && m.count("bare select, same cells") && m.count("xlsxwriter"))
        std::fprintf(
            stderr,
            "all-accounts workbook %.2f s against the bare select of the same cells %.2f s plus libxlsxwriter"
            " %.2f s: ratio %.2f (goal <= 1.5)\n",
            m.at("export"), m.at("bare select, same cells"), m.at("xlsxwriter"),
            m.at("export") / (m.at("bare select, same cells") + m.at("xlsxwriter")));
    // The same ratio with the lookups of center, ObR number and party left out of the bare side.
    // It carries no goal.
    if (m.count("export") && m.count("bare select") && m.count("xlsxwriter"))
        std::fprintf(stderr,
                     "all-accounts workbook %.2f s against the bare select of the lines alone %.2f s plus "
                     "libxlsxwriter"
                     " %.2f s: ratio %.2f\n",
                     m.at("export"), m.at("bare select"), m.at("xlsxwriter"),
                     m.at("export") / (m.at("bare select") + m.at("xlsxwriter")));
    return 0;
}
