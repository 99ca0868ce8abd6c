// The all-accounts ledger workbook on a chart of 500 accounts with a year of synthetic vouchers (generated
// once into build/bench-cache/): its time and file size, against writing the very same cells with the
// workbook layer alone (no queries), so the share of the queries shows. The ratio is printed at the end.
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

using namespace vantor;

namespace {

const bench::BookOptions kOptions{.year = 2024, .chartAccounts = 500};
const QString kTemplate = QStringLiteral(VANTOR_PROGRAM_DIR "/templates/SLTemplate.xlsx");

bench::BenchBook& book() {
    static const std::unique_ptr<bench::BenchBook> b = [] {
        const QString file = bench::CachedBookFile(QStringLiteral(VANTOR_BENCH_CACHE_DIR),
                                                   QStringLiteral("ledger-workbook-500-v1.fdb"), kOptions);
        return std::make_unique<bench::BenchBook>(file);
    }();
    return *b;
}

LedgerState proper() {
    LedgerState s;
    s.FundCode = QStringLiteral("100");
    s.Year = kOptions.year;
    s.Month = 12;
    s.Choice = EconUnitChoice::Proper;
    return s;
}

const QList<LedgerAccount>& accounts() {
    static const QList<LedgerAccount> list = [] {
        QList<LedgerAccount> out;
        db::Work w(book().db, db::Transaction::Mode::ReadOnly);
        db::Query q(book().db, w.tr());
        q.setSql(QStringLiteral("SELECT ACCTCODE, ACCTNAME, DC FROM CHART ORDER BY ACCTCODE"));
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
    xlsx::CellRef at;
    xlsx::CellValue value;
};
struct SheetCells {
    LedgerAccount account;
    std::vector<Cell> cells;
};

// The cells the export writes, read back from one export: what the layer alone has to write again.
const std::vector<SheetCells>& exportedCells() {
    static const std::vector<SheetCells> all = [] {
        auto wb = xlsx::Workbook::open(kTemplate);
        FillAccountLedgersWorkbook(book().db, wb, proper(), accounts());
        std::vector<SheetCells> out;
        for (const LedgerAccount& a : accounts()) {
            xlsx::Worksheet& s = wb.sheet(a.AcctCode);
            SheetCells sc{a, {}};
            for (int r = 14; r <= s.lastRow(); ++r)
                for (int c = 1; c <= 10; ++c) {
                    const xlsx::CellValue v = s.value(xlsx::CellRef{r, c});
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
    timed(state, "export", [&] {
        auto wb = xlsx::Workbook::open(kTemplate);
        FillAccountLedgersWorkbook(book().db, wb, proper(), accounts());
        wb.save(path);
    });
    state.counters["accounts"] = static_cast<double>(accounts().size());
    state.counters["MB"] = static_cast<double>(QFileInfo(path).size()) / 1e6;
    std::fprintf(stderr, "all-accounts workbook: %lld accounts, %.2f MB\n",
                 static_cast<long long>(accounts().size()),
                 static_cast<double>(QFileInfo(path).size()) / 1e6);
}
BENCHMARK(BM_AllAccountsWorkbook)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same sheets and cells through the workbook layer, no database.
void BM_SameCellsWithoutQueries(benchmark::State& state) {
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
            xlsx::Worksheet& sheet = wb.copySheet(templ, wb.sheet(wb.sheetCount()));
            sheet.setName(s.account.AcctCode);
            sheet.setText(xlsx::CellRef{6, 3}, QStringLiteral("GENERAL FUND - PROPER"));
            sheet.setText(xlsx::CellRef{7, 3},
                          s.account.AcctName + QStringLiteral(" - ") + s.account.AcctCode);
            int last = 14;
            for (const Cell& c : s.cells) {
                last = c.at.row;
                if (c.value.type == xlsx::CellValue::Type::Number) {
                    if (c.at.column == 1)
                        sheet.setDate(c.at, QDate(1899, 12, 30).addDays(c.value.text.toLongLong()),
                                      QStringLiteral("mm/dd/yyyy"));
                    else
                        sheet.setNumber(c.at, *c.value.currency());
                } else {
                    sheet.setText(c.at, c.value.text);
                }
            }
            sheet.setNumberFormat(xlsx::Range(xlsx::CellRef{14, 4}, xlsx::CellRef{last, 6}),
                                  xlsx::numfmt::Accounting2);
        }
        wb.save(path);
    });
    state.counters["cells"] = static_cast<double>(cells);
}
BENCHMARK(BM_SameCellsWithoutQueries)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto& m = means();
    if (m.count("export") && m.count("cells only") && m.at("cells only") > 0)
        std::fprintf(stderr,
                     "all-accounts workbook %.2f s, the same cells without queries %.2f s: the queries and "
                     "their rows take %.0f%% of the export\n",
                     m.at("export"), m.at("cells only"),
                     100.0 * (m.at("export") - m.at("cells only")) / m.at("export"));
    return 0;
}
