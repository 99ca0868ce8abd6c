// Saving and loading one voucher of 5, 50 and 500 lines in a database that already holds a year of vouchers
// (about six thousand, of two to eight lines each). Each iteration is one voucher: the time column is the
// time per voucher.
//   Save: the checks of the Save button (generated number, accounts, balance, centers, subsidiaries) in their
//         transaction, then the write of the whole voucher in its own.
//   Load: the retrieve of a saved voucher with its lines, centers and subsidiaries into a fresh record.
#include "bench/BookGenerator.h"
#include "jev/JEVActionContext.h"
#include "jev/JEVRecord.h"
#include "jev/JEVRetrieve.h"
#include "jev/JEVSave.h"
#include "jev/JEVValidate.h"
#include "platform/db/Transaction.h"

#include <QDate>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace vantor;

namespace {

bench::BenchBook& book() {
    return bench::SharedYearBook();
}

const JEVActionContext kContext{nullptr, QStringLiteral("100"), QStringLiteral("CLERK"), {}};

// A new voucher of `lines` lines: expenses with their centers, then the bank credited with one subsidiary.
void fill(JEVRecord& v, int lines) {
    JEVAddDefaults d;
    d.Today = QDate(2025, 1, 15);
    d.JournalChoice = 2; // check disbursement
    d.UserID = QStringLiteral("CLERK");
    d.EconUnitIndex = 0;
    d.EconUnitName = QStringLiteral("PROPER");
    v.Add(d);
    v.Header.Particulars = QStringLiteral("Benchmark voucher");
    v.Header.CKD.CheckNum = QStringLiteral("000123");
    const QStringList& expenses = bench::BookExpenseAccounts();
    const QStringList& centers = bench::BookCenters();
    Currency total;
    for (int i = 0; i < lines - 1; ++i) {
        const Currency amount = Currency::fromCentavos(1000 + i);
        total += amount;
        v.Tmp.append();
        v.Tmp.setValue(QStringLiteral("AcctCode"), expenses[i % expenses.size()]);
        v.Tmp.setValue(QStringLiteral("Acct"), QStringLiteral("Expense"));
        v.Tmp.setValue(QStringLiteral("Center"), centers[i % centers.size()]);
        v.Tmp.setValue(QStringLiteral("Debit"), amount);
        v.Tmp.post();
    }
    v.AppendLine(bench::BookBankAccount(), QStringLiteral("Cash in Bank"), {}, total);
    v.Tmp.edit();
    v.Tmp.setValue(QStringLiteral("WithSubs"), true);
    v.Tmp.post();
    v.Subs.append();
    v.Subs.setValue(QStringLiteral("SubAcctCode"), QStringLiteral("001"));
    v.Subs.setValue(QStringLiteral("Credit"), total);
    v.Subs.post();
}

void save(JEVRecord& v) {
    JEVValidation state;
    db::Work work(book().db);
    if (!ValidateJEV(book().db, work.tr(), v, kContext, state)) throw std::runtime_error("voucher refused");
    work.commit();
    SaveNewJEV(book().db, v, kContext);
}

void BM_SaveVoucher(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        JEVRecord v;
        fill(v, lines);
        state.ResumeTiming();
        save(v);
    }
    state.counters["lines"] = lines;
}

void BM_LoadVoucher(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    QString number;
    {
        JEVRecord v;
        fill(v, lines);
        save(v);
        number = v.Header.JEVNum;
    }
    JEVRecord loaded;
    loaded.EconUnitNames = {QStringLiteral("PROPER")};
    for (auto _ : state) {
        const auto info = LoadJEV(book().db, loaded, number, false, kContext.UserID);
        if (!info || loaded.Tmp.recordCount() != lines) throw std::runtime_error("voucher not loaded whole");
    }
    state.counters["lines"] = lines;
}

} // namespace

BENCHMARK(BM_SaveVoucher)->Arg(5)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadVoucher)->Arg(5)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    book(); // the year of vouchers is written before any timing starts
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
