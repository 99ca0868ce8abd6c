// The development fund's check disbursement journal fill (its vouchers, postings, lines and recapitulation)
// and its posting to the ledgers, on a copy of the million-line book (one voucher in nine posts to the
// subsidiary "62"), for March of its last year. Beside each, in the same run, the floor: the bare selects of
// the same rows (and for the posting the same zeroing and ending updates), fetched and dropped. Each reports
// its ratio to its floor (goal: at most 1.3). The same for the cash receipts journal's fill (its
// recapitulation summed in the same pass) and for the bank accounts journal's builder of one bank
// sub-account's month. The plans of their statements are printed, in both statistics states, by
// bench_voucher_plans.
#include "bench/BookGenerator.h"
#include "journals/BanksJournal.h"
#include "journals/CommDevBooks.h"
#include "journals/CommDevJournals.h"
#include "platform/data/MemTable.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <memory>

using namespace vantor;

namespace {

constexpr int kYear = bench::kMillionBookFirstYear + bench::kMillionBookYears - 1;
constexpr int kMonth = 3;
const QString kFund = QStringLiteral("100");
// Serves both as the journals' prefix and as the subsidiary code that fetchAll binds when it is
// given none.
const QString kPrefix = QStringLiteral("62");

// Built on the first call and shared by all the benchmarks here. Each of them calls it ahead of
// its timed loop, so the preparation stays out of the measurements.
bench::BenchBook& book() {
    static const std::unique_ptr<bench::BenchBook> b = [] {
        QElapsedTimer clock;
        clock.start();
        const QString file = bench::MillionLineBookFile(QStringLiteral(VANTOR_BENCH_CACHE_DIR));
        auto made = std::make_unique<bench::BenchBook>(file);
        // The month's "62" rows of the ledger, one per account and unit that the month posts to, so the
        // posting has rows to write.
        db::Work w(made->db);
        db::Query q(made->db, w.tr());
        // DISTINCT folds the month's many postings into one ledger row for each account and unit:
        // three vouchers on the same pair give one row. The CAST is needed because a bare
        // parameter in a select list has no type Firebird could infer. The fixed plan starts from
        // the month's headers and not from the whole of JEVSUBS.
        q.setSql(QStringLiteral(
            "INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT, BEGINDEBIT, "
            "BEGINCREDIT)"
            " SELECT DISTINCT H.FUNDCODE, CAST(:START AS DATE), S.ACCTCODE, '62', H.ECONUNIT, 100, 0"
            " FROM JEVH H JOIN JEVSUBS S ON S.JEVNUM = H.JEVNUM"
            " WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :FIRSTDAY AND H.JEVDATE < :AFTERDAY"
            " AND S.SUBACCTCODE = '62'"
            " PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), S INDEX (JEVSUBS_JEVNUM)))"));
        // The first of the month is both the ledger's period and the lower voucher bound. The
        // upper bound, 1 April for March, is excluded.
        const QDate start(kYear, kMonth, 1);
        q.bind(QStringLiteral("START"), start);
        q.bind(QStringLiteral("FUND"), kFund);
        q.bind(QStringLiteral("FIRSTDAY"), start);
        q.bind(QStringLiteral("AFTERDAY"), start.addMonths(1));
        const int64_t rows = q.exec();
        // Committed before the book is handed out, so the benchmarks' own transactions see the new
        // ledger rows.
        w.commit();
        std::fprintf(stderr, "book: %s, ready in %.1f s; %lld ledger rows of \"62\" for %d-%02d\n",
                     qPrintable(file), clock.elapsed() / 1000.0, static_cast<long long>(rows), kYear, kMonth);
        return made;
    }();
    return *b;
}

// The fills and fetchAll both take their period from here, which keeps each measured job and its
// floor on the same month.
journals::JournalSelection selection() {
    journals::JournalSelection s;
    s.Year = kYear;
    s.Month = kMonth;
    s.FundCode = kFund;
    s.FundTitle = QStringLiteral("GENERAL FUND");
    s.SubsidiaryTable = QStringLiteral("CHARTSUB100");
    return s;
}

// The template's columns: two expense accounts' debits, the bank's credits, the sundry fields.
journals::JournalColumns columns() {
    journals::JournalColumns cols;
    // One letter stands ahead of the account code in a column's name, D for a debit or C for a
    // credit, so the prefix is one character long.
    cols.PrefixLength = 1;
    // mid takes what there is if the list holds fewer than two accounts.
    for (const QString& a : bench::BookExpenseAccounts().mid(0, 2))
        cols.DebitColumns << u'D' + a;
    cols.CreditColumns << u'C' + bench::BookBankAccount();
    return cols;
}

// Wall-clock time with nanosecond resolution, returned in seconds: 2,500,000 ns give 0.0025, which
// the counters later show as 2.5 ms.
double seconds(const std::function<void()>& run) {
    QElapsedTimer clock;
    clock.start();
    run();
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

// Runs each statement with the month's parameters, fetching and dropping every row.
int64_t fetchAll(db::Transaction& tr, const QStringList& statements,
                 const QString& type = QStringLiteral("CKD"), const QString& account = {},
                 const QString& sub = {}) {
    // One running count over all the statements, which the fills report as floor_rows. It shows
    // whether the floor really read anything.
    int64_t rows = 0;
    const journals::JournalSelection s = selection();
    for (const QString& sql : statements) {
        db::Query q(tr.database(), tr);
        q.setSql(sql);
        // The statements differ in the parameters they use, so a value is bound only where the
        // text has a colon followed by its name. One list of calls can then serve them all.
        const auto bind = [&](const char* name, const QVariant& v) {
            if (!sql.contains(u':' + QLatin1String(name))) return;
            if (v.typeId() == QMetaType::QDate)
                q.bind(QLatin1String(name), v.toDate());
            else
                q.bind(QLatin1String(name), v.toString());
        };
        bind("FUND", kFund);
        bind("FIRSTDAY", s.PeriodStart());
        bind("AFTERDAY", s.PeriodEnd());
        bind("JEVTYPE", type);
        bind("ACCT", account);
        bind("PREFIX", kPrefix);
        // Without a sub-account given, the subsidiary is "62"; the bank journal passes its own,
        // "001".
        bind("SUB", sub.isEmpty() ? kPrefix : sub);
        bind("START", s.PeriodStart());
        // Rows are fetched and counted, but their fields are not read, so the floor holds no cost
        // for converting values.
        for (q.open(); !q.eof(); q.next())
            ++rows;
        q.close();
    }
    return rows;
}

// Each iteration times four things in turn: the whole fill, the grid alone, the recapitulation
// alone and the floor. The framework's own time covers all four together, so the figures to read
// are the counters.
void BM_CommDevCheckFill(benchmark::State& state) {
    bench::BenchBook& b = book();
    const journals::JournalSelection s = selection();
    const journals::JournalColumns cols = columns();
    const journals::CommDevStatements sql = journals::CommDevSql(journals::CommDevJournal::Check);
    // Start values in seconds, far above a real run, so that the first measurement replaces them.
    double best = 1e9, floor = 1e9, gridOnly = 1e9, recapOnly = 1e9;
    int rows = 0;
    int64_t fetched = 0;
    for (auto _ : state) {
        data::MemTable grid;
        journals::CommDevRecap recap;
        // The rows are defined before they are filled, and the grid and its recapitulation share
        // one transaction. Its start and commit are in the time, as they are in the floor's.
        best = std::min(
            best, seconds([&] {
                db::Work w(b.db);
                journals::DefineCommDevRows(journals::CommDevJournal::Check, grid, cols);
                journals::FillCommDevJournal(w.tr(), journals::CommDevJournal::Check, s, kPrefix, cols, grid);
                journals::BuildCommDevRecap(w.tr(), journals::CommDevJournal::Check, s, kPrefix, recap);
                w.commit();
            }));
        rows = grid.recordCount();
        // Its two parts alone.
        gridOnly = std::min(gridOnly, seconds([&] {
                                db::Work w(b.db);
                                journals::DefineCommDevRows(journals::CommDevJournal::Check, grid, cols);
                                journals::FillCommDevJournal(w.tr(), journals::CommDevJournal::Check, s,
                                                             kPrefix, cols, grid);
                                w.commit();
                            }));
        recapOnly = std::min(recapOnly, seconds([&] {
                                 db::Work w(b.db);
                                 journals::BuildCommDevRecap(w.tr(), journals::CommDevJournal::Check, s,
                                                             kPrefix, recap);
                                 w.commit();
                             }));
        // The floor: the same rows by the same statements, the recapitulation's for the one fund the book
        // has.
        floor = std::min(floor, seconds([&] {
                             db::Work w(b.db);
                             fetched = fetchAll(
                                 w.tr(), {sql.Vouchers, sql.Subsidiaries, sql.Lines, sql.RecapSubsidiaries});
                             w.commit();
                         }));
    }
    // Set once, after the loop. The times are the fastest of all iterations, not averages, and the
    // ratio compares two such bests, possibly from different iterations: 26 ms over 20 ms gives
    // 1.3.
    state.counters["grid_rows"] = rows;
    state.counters["floor_rows"] = static_cast<double>(fetched);
    state.counters["fill_ms"] = best * 1000;
    state.counters["grid_ms"] = gridOnly * 1000;
    state.counters["recap_ms"] = recapOnly * 1000;
    state.counters["floor_ms"] = floor * 1000;
    state.counters["ratio"] = best / floor;
}
// A fixed count, so the best is always taken from 15 runs and the framework does not choose a
// number by itself.
BENCHMARK(BM_CommDevCheckFill)->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_CommDevReceiptsFill(benchmark::State& state) {
    bench::BenchBook& b = book();
    const journals::JournalSelection s = selection();
    journals::JournalColumns cols;
    cols.PrefixLength = 1;
    const QString first = bench::BookExpenseAccounts().first();
    // Two debit columns for the same account: one under the plain code and one with "-62"
    // appended. The plus binds tighter than the shift, so each name is complete before it is added
    // to the list.
    cols.DebitColumns << u'D' + first << u'D' + first + QStringLiteral("-62");
    cols.CreditColumns << u'C' + bench::BookBankAccount();
    const journals::CommDevStatements sql = journals::CommDevSql(journals::CommDevJournal::Receipts);
    double best = 1e9, floor = 1e9;
    int rows = 0;
    int64_t fetched = 0;
    for (auto _ : state) {
        data::MemTable grid;
        journals::CommDevRecap recap;
        // Passing recap to the fill makes a separate BuildCommDevRecap call unnecessary, so this
        // time covers both results.
        best = std::min(best, seconds([&] {
                            db::Work w(b.db);
                            journals::DefineCommDevRows(journals::CommDevJournal::Receipts, grid, cols);
                            journals::FillCommDevJournal(w.tr(), journals::CommDevJournal::Receipts, s,
                                                         kPrefix, cols, grid, {}, &recap);
                            w.commit();
                        }));
        rows = grid.recordCount();
        // With the recapitulation summed during the fill, the floor has no statement for it. The
        // voucher type is COL here in place of the default.
        floor = std::min(floor, seconds([&] {
                             db::Work w(b.db);
                             fetched = fetchAll(w.tr(), {sql.Vouchers, sql.Subsidiaries, sql.Lines},
                                                QStringLiteral("COL"));
                             w.commit();
                         }));
    }
    state.counters["grid_rows"] = rows;
    state.counters["floor_rows"] = static_cast<double>(fetched);
    state.counters["fill_ms"] = best * 1000;
    state.counters["floor_ms"] = floor * 1000;
    state.counters["ratio"] = best / floor;
}
BENCHMARK(BM_CommDevReceiptsFill)->Unit(benchmark::kMillisecond)->Iterations(15);

// The bank accounts journal of the book's bank sub-account "001" (about a third of the month's vouchers).
void BM_BankJournalBuilder(benchmark::State& state) {
    bench::BenchBook& b = book();
    const journals::JournalSelection s = selection();
    journals::JournalColumns cols;
    cols.PrefixLength = 1;
    // Three expense accounts here, one more than columns() gives the check journal.
    for (const QString& a : bench::BookExpenseAccounts().mid(0, 3))
        cols.DebitColumns << u'D' + a;
    cols.CreditColumns << u'C' + bench::BookBankAccount();
    const journals::BankJournalStatements sql = journals::BankJournalSql();
    const QString sub = QStringLiteral("001");
    double best = 1e9, floor = 1e9;
    int rows = 0;
    int64_t fetched = 0;
    for (auto _ : state) {
        data::MemTable grid;
        journals::CommDevRecap recap;
        // As in the other fills, the grid is defined before it is filled. The grid and the
        // recapitulation are new in every iteration, so no rows carry over from the run before.
        best = std::min(best, seconds([&] {
                            db::Work w(b.db);
                            journals::DefineBankJournal(grid, cols);
                            journals::FillBankJournal(w.tr(), s, sub, cols, grid, recap,
                                                      bench::BookBankAccount());
                            w.commit();
                        }));
        rows = grid.recordCount();
        floor = std::min(floor, seconds([&] {
                             db::Work w(b.db);
                             // This is the one floor that passes an account and a sub-account;
                             // they have to match those given to FillBankJournal, or the two sides
                             // would read different vouchers.
                             fetched = fetchAll(w.tr(), {sql.Vouchers, sql.Lines}, QStringLiteral("CKD"),
                                                bench::BookBankAccount(), sub);
                             w.commit();
                         }));
    }
    state.counters["grid_rows"] = rows;
    state.counters["floor_rows"] = static_cast<double>(fetched);
    state.counters["build_ms"] = best * 1000;
    state.counters["floor_ms"] = floor * 1000;
    state.counters["ratio"] = best / floor;
}
BENCHMARK(BM_BankJournalBuilder)->Unit(benchmark::kMillisecond)->Iterations(15);

// Every iteration posts the same month again, so rows_posted is the count from the last run and
// not a total.
void BM_CommDevPosting(benchmark::State& state) {
    bench::BenchBook& b = book();
    const journals::CommDevLedgerStatements sql = journals::CommDevLedgerSql();
    double best = 1e9, floor = 1e9;
    int posted = 0;
    for (auto _ : state) {
        // The posting is given the database and not a transaction, so whatever transactions it
        // uses are part of its time.
        best = std::min(best,
                        seconds([&] { posted = journals::PostCommDevLedgers(b.db, kFund, kYear, kMonth); }));
        // The floor: the posting's read and its two month-wide updates, without the per-row writes.
        floor = std::min(floor, seconds([&] {
                             // A snapshot mode that allows writing, since the two updates below
                             // change the ledger.
                             db::Work w(b.db, db::Transaction::Mode::Snapshot);
                             // Both updates take the same three parameters. They run ahead of the
                             // read, in this order, and are committed with it, so from the second
                             // iteration on the posting starts from the ledger as this floor left
                             // it.
                             for (const QString& update : {sql.Zero, sql.SetEnds}) {
                                 db::Query q(b.db, w.tr());
                                 q.setSql(update);
                                 q.bind(QStringLiteral("FUND"), kFund);
                                 q.bind(QStringLiteral("START"), QDate(kYear, kMonth, 1));
                                 q.bind(QStringLiteral("SUB"), kPrefix);
                                 q.exec();
                             }
                             fetchAll(w.tr(), {sql.PostingSums});
                             w.commit();
                         }));
    }
    state.counters["rows_posted"] = posted;
    state.counters["post_ms"] = best * 1000;
    state.counters["floor_ms"] = floor * 1000;
    // The floor leaves out the writes made row by row, so the ratio also carries their cost and
    // grows with the number of rows posted.
    state.counters["ratio"] = best / floor;
}
BENCHMARK(BM_CommDevPosting)->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace

// The benchmarks run in the order of their registration. The book is opened by the first one that
// really runs, so listing their names does not prepare it.
BENCHMARK_MAIN();
