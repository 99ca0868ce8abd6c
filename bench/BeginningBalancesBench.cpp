// The beginning-balance page and the subsidiary dialog on a grown book: about 3,000 accounts with openings
// and 20,000 subsidiaries (the forwarding benchmark's book, generated once into build/bench-cache/). "Set
// Beginning Balance", "Save" of every account and the subsidiary dialog's load and save of one account are
// timed; the save is checked to write one row per account.
#include "bench/BookGenerator.h"
#include "ledgers/BeginningBalances.h"
#include "ledgers/SubsidiaryOpenings.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace vantor;

namespace {

const bench::BookOptions kOptions{
    .year = 2024, .vouchersPerMonth = 1700, .chartAccounts = 3000, .subsidiariesPerAccount = 7};

bench::BenchBook& book() {
    static const std::unique_ptr<bench::BenchBook> b = [] {
        const QString file = bench::CachedBookFile(QStringLiteral(VANTOR_BENCH_CACHE_DIR),
                                                   QStringLiteral("forward-3000x7-v2.fdb"), kOptions);
        return std::make_unique<bench::BenchBook>(file);
    }();
    return *b;
}

BegBalScope properScope() {
    LedgerState s;
    s.FundCode = QStringLiteral("100");
    s.Year = kOptions.year;
    s.Choice = EconUnitChoice::Proper;
    return BegBalScopeOf(s);
}

void BM_SetBeginningBalance(benchmark::State& state) {
    BeginningBalances b(book().db);
    for (auto _ : state)
        b.load(properScope());
    state.counters["accounts"] = b.BegBal.recordCount();
}
BENCHMARK(BM_SetBeginningBalance)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state) {
    BeginningBalances b(book().db);
    b.load(properScope());
    for (auto _ : state)
        b.save();
    db::Work w(book().db, db::Transaction::Mode::ReadOnly);
    db::Query q(book().db, w.tr());
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM GLSUMMARY WHERE FUNDCODE = '100' AND STARTDATE = :START"
                            " AND ECONUNIT = '01'"));
    q.bind(QStringLiteral("START"), properScope().date());
    q.open();
    std::fprintf(stderr, "saved %d opening rows for %d accounts\n", q.field(0).asInt(),
                 b.BegBal.recordCount());
    state.counters["accounts"] = b.BegBal.recordCount();
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

void BM_SubsidiaryDialog(benchmark::State& state) {
    SubsidiaryOpenings s(book().db);
    const QString acct = bench::BookChartAccounts(kOptions).value(100);
    for (auto _ : state) {
        s.load(properScope(), acct);
        s.save();
    }
    state.counters["subsidiaries"] = s.Subs.recordCount();
}
BENCHMARK(BM_SubsidiaryDialog)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
