// The books check on a year of vouchers (about six thousand, with their lines, subsidiaries, centers and side
// rows), as the program runs it after an unclean end: one iteration is one whole check. It should stay well
// under a second. A second run plants a crashed save's rows first, so the check also has something to find.
#include "bench/BookGenerator.h"
#include "jev/BooksCheck.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace vantor;

namespace {

bench::BenchBook& book() {
    return bench::SharedYearBook();
}

void BM_CheckBooks(benchmark::State& state) {
    BooksCheck check(book().db);
    int found = 0;
    for (auto _ : state) {
        const BooksFindings f = check.check();
        found = f.orphanRowCount() + static_cast<int>(f.emptyHeaders.size());
        benchmark::DoNotOptimize(found);
    }
    state.counters["findings"] = found;
}
BENCHMARK(BM_CheckBooks)->Unit(benchmark::kMillisecond);

void BM_CheckBooksWithOrphans(benchmark::State& state) {
    static bool planted = false; // the library runs this function more than once
    if (!planted) {
        planted = true;
        db::Work work(book().db);
        db::Query q(book().db, work.tr());
        q.setSql(QStringLiteral("INSERT INTO JEVSUBS (JEVNUM, ACCTCODE, SUBACCTCODE, DEBIT, CREDIT)"
                                " VALUES ('100-2024-12-99999', '10102010', '001', 0, 100)"));
        q.exec();
        work.commit();
    }
    BM_CheckBooks(state);
}
BENCHMARK(BM_CheckBooksWithOrphans)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
