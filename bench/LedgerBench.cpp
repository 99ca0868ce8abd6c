// The ledgers on the ten-year book of about a million voucher lines (bench::MillionLineBookFile, shared with
// bench_voucher_plans and generated once into build/bench-cache/): one account's general ledger of a year and
// one bank subsidiary's ledger of a year, each against the bare indexed select of the same rows. The load
// goes through the program's loaders (ledgers/GeneralLedger.h, ledgers/SubsidiaryLedger.h); the bare selects
// read the same rows through the same index and nothing else. Before and after the runs every ledger query's
// plan is printed, as the book stands after it was written (the statistics of the empty tables) and after
// the statistics were computed again, and flagged when it ANDs indexes on an inner stream or drives from
// anything but the account index. The ratios are printed at the end (aim: within 1.5).
//
//     bench_ledgers
#include "bench/BenchTiming.h"
#include "bench/BookGenerator.h"
#include "core/IndexStatistics.h"
#include "ledgers/GeneralLedger.h"
#include "ledgers/JournalLedger.h"
#include "ledgers/LedgerQueries.h"
#include "ledgers/LedgerUnits.h"
#include "ledgers/SubsidiaryLedger.h"
#include "platform/db/PlanCheck.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>

using namespace vantor;

namespace {

const QString kSub = QStringLiteral("001");

bench::BenchBook& book() {
    static const std::unique_ptr<bench::BenchBook> b = [] {
        const QString file = bench::MillionLineBookFile(QStringLiteral(VANTOR_BENCH_CACHE_DIR));
        std::fprintf(stderr, "book: %s\n", qPrintable(file));
        return std::make_unique<bench::BenchBook>(file);
    }();
    return *b;
}

// A year in the middle of the book, to the end of December, under the proper unit the book's vouchers carry.
LedgerState yearState() {
    LedgerState s;
    s.FundCode = QStringLiteral("100");
    s.Year = bench::kMillionBookFirstYear + 5;
    s.Month = 12;
    s.Choice = EconUnitChoice::Proper;
    s.beginLoad();
    return s;
}

// The bare selects: the same rows through the same index as the ledger queries, nothing computed.
QString bareLinesSql() {
    return QStringLiteral("SELECT H.JEVDATE, H.JEVNUM, H.JEVTYPE, H.PARTICULARS, D.DEBIT, D.CREDIT"
                          " FROM JEVD D JOIN JEVH H ON H.JEVNUM = D.JEVNUM"
                          " WHERE D.ACCTCODE = :ACCT AND H.FUNDCODE = :FUND"
                          " AND H.JEVDATE >= :START AND H.JEVDATE < :UNTIL AND H.ECONUNIT = :ECONUNIT"
                          " PLAN SORT (JOIN (D INDEX (JEVD_ACCTCODE), H INDEX (JEVH_JEVNUM)))"
                          " ORDER BY H.JEVDATE, H.JEVNUM, D.LINENUM");
}

// Every subsidiary posting of the account in the year (what the subsidiary list of the general ledger sums),
// or, with :SUB, those of one subsidiary in date order (what its ledger lists).
QString barePostingsSql(bool oneSubsidiary) {
    return QStringLiteral(
               "SELECT H.JEVDATE, H.JEVNUM, H.JEVTYPE, H.PARTICULARS, S.SUBACCTCODE, S.DEBIT, S.CREDIT"
               " FROM JEVSUBS S JOIN JEVH H ON H.JEVNUM = S.JEVNUM"
               " WHERE S.ACCTCODE = :ACCT%1 AND S.JEVDATE >= :START AND S.JEVDATE < :UNTIL"
               " AND H.FUNDCODE = :FUND AND H.JEVDATE >= :START AND H.JEVDATE < :UNTIL"
               " AND H.ECONUNIT = :ECONUNIT"
               " PLAN SORT (JOIN (S INDEX (%2), H INDEX (JEVH_JEVNUM)))"
               " ORDER BY H.JEVDATE, S.JEVNUM")
        .arg(oneSubsidiary ? QStringLiteral(" AND S.SUBACCTCODE = :SUB") : QString(),
             oneSubsidiary ? QStringLiteral("JEVSUBS_ACCT_SUB_DATE") : QStringLiteral("JEVSUBS_ACCT_SUB"));
}

struct LedgerQuery {
    const char* name;
    QString sql;
    std::function<void(db::Query&)> bind;
};

void bindPeriod(db::Query& q, const LedgerState& s) {
    BindLedgerPeriod(q, s, bench::BookBankAccount());
    LedgerUnitCondition(s, QStringLiteral("H.ECONUNIT")).bind(q);
}

std::vector<LedgerQuery> ledgerQueries() {
    const LedgerState s = yearState();
    const auto period = [s](db::Query& q) { bindPeriod(q, s); };
    const auto subsidiary = [s](db::Query& q) {
        bindPeriod(q, s);
        q.bind(QStringLiteral("SUB"), kSub);
    };
    const auto side = [s](db::Query& q) {
        q.bind(QStringLiteral("ACCT"), bench::BookBankAccount());
        q.bind(QStringLiteral("SUB"), kSub);
        q.bind(QStringLiteral("START"), QDateTime(s.yearStart(), QTime(0, 0)));
        q.bind(QStringLiteral("UNTIL"), QDateTime(s.until(), QTime(0, 0)));
    };
    const auto journal = [s](db::Query& q) {
        LedgerState june = s;
        june.Month = 6;
        BindLedgerPeriod(q, june, bench::BookBankAccount());
        q.bind(QStringLiteral("START"), QDateTime(june.monthStart(6), QTime(0, 0)));
        LedgerUnitCondition(june, QStringLiteral("H.ECONUNIT")).bind(q);
        if (q.sql().contains(QStringLiteral(":TYPE"))) q.bind(QStringLiteral("TYPE"), QStringLiteral("CKD"));
    };
    return {
        {"general ledger lines", GeneralLedgerLinesSql(s, false), period},
        {"general ledger lines+payee", GeneralLedgerLinesSql(s, true), period},
        {"subsidiary movements", SubsidiaryMovementsSql(s), period},
        {"subsidiary postings", SubsidiaryLedgerPostingsSql(s), subsidiary},
        {"subsidiary officers", SubsidiaryLedgerSideSql(QStringLiteral("JEVDATACSD")), side},
        {"subsidiary checks", SubsidiaryLedgerSideSql(QStringLiteral("JEVDATACKD")), side},
        {"journal ledger (one)", JournalLedgerLinesSql(s, true, true), journal},
        {"journal ledger (all)", JournalLedgerLinesSql(s, false, true), journal},
        {"bare lines", bareLinesSql(), period},
        {"bare account postings", barePostingsSql(false), period},
        {"bare subsidiary postings", barePostingsSql(true), subsidiary},
    };
}

// Rows fetched by a query, for the plan table.
long long fetchAll(const LedgerQuery& l) {
    db::Work w(book().db, db::Transaction::Mode::ReadOnly);
    db::Query q(book().db, w.tr());
    q.setSql(l.sql);
    l.bind(q);
    long long rows = 0;
    for (q.open(); !q.eof(); q.next())
        ++rows;
    q.close();
    w.commit();
    return rows;
}

void printPlans(const char* state) {
    std::printf("\n==== plans: %s ====\n", state);
    int flagged = 0;
    for (const LedgerQuery& l : ledgerQueries()) {
        db::Work w(book().db, db::Transaction::Mode::ReadOnly);
        db::Query q(book().db, w.tr());
        q.setSql(l.sql);
        const QString plan = q.plan().simplified();
        w.commit();
        QString flags;
        const QStringList anded = db::AndedInnerStreams(plan);
        if (!anded.isEmpty())
            flags += QStringLiteral("   <-- ANDed on an inner stream: ") + anded.join(u"; ");
        const bool accountIndex = plan.contains(QStringLiteral("JEVD_ACCTCODE")) ||
                                  plan.contains(QStringLiteral("JEVSUBS_ACCT_SUB"));
        if (!accountIndex) flags += QStringLiteral("   <-- not through the account index");
        if (!flags.isEmpty()) ++flagged;
        std::printf("%-28s %7lld rows  %s%s\n", l.name, fetchAll(l), qPrintable(plan), qPrintable(flags));
    }
    std::printf("flagged plans: %d\n", flagged);
    std::fflush(stdout);
}

using bench::means;
using bench::timed;

template <class Load> auto inReadTransaction(Load&& load) {
    db::Work w(book().db, db::Transaction::Mode::ReadOnly);
    auto result = load(w.tr());
    w.commit();
    return result;
}

long long bare(const char* name) {
    for (const LedgerQuery& l : ledgerQueries())
        if (std::string(l.name) == name) return fetchAll(l);
    return 0;
}

void BM_GeneralLedger(benchmark::State& state) {
    size_t rows = 0;
    timed(state, "general ledger", [&] {
        LedgerState s = yearState();
        const GeneralLedger gl = inReadTransaction([&](db::Transaction& tr) {
            return LoadGeneralLedger(book().db, tr, s, bench::BookBankAccount());
        });
        rows = gl.Rows.size();
        return rows;
    });
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_GeneralLedger)->Unit(benchmark::kMillisecond);

void BM_BareLines(benchmark::State& state) {
    timed(state, "bare lines", [] { return bare("bare lines"); });
}
BENCHMARK(BM_BareLines)->Unit(benchmark::kMillisecond);

void BM_BareAccountPostings(benchmark::State& state) {
    timed(state, "bare account postings", [] { return bare("bare account postings"); });
}
BENCHMARK(BM_BareAccountPostings)->Unit(benchmark::kMillisecond);

void BM_SubsidiaryLedger(benchmark::State& state) {
    size_t rows = 0;
    timed(state, "subsidiary ledger", [&] {
        LedgerState s = yearState();
        const SubsidiaryLedger sl = inReadTransaction([&](db::Transaction& tr) {
            return LoadSubsidiaryLedger(book().db, tr, s, bench::BookBankAccount(), kSub);
        });
        rows = sl.Rows.size();
        return rows;
    });
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_SubsidiaryLedger)->Unit(benchmark::kMillisecond);

void BM_BareSubsidiaryPostings(benchmark::State& state) {
    timed(state, "bare subsidiary postings", [] { return bare("bare subsidiary postings"); });
}
BENCHMARK(BM_BareSubsidiaryPostings)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    printPlans("as written (statistics of the empty tables)");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto& m = means();
    const auto ratio = [&](const char* what, const char* load, std::initializer_list<const char*> bares) {
        double base = 0;
        for (const char* b : bares) {
            if (!m.count(b)) return;
            base += m[b];
        }
        if (m.count(load) && base > 0) std::printf("%-58s %.2f\n", what, m[load] / base);
    };
    std::printf("\n");
    ratio("general ledger / bare lines:", "general ledger", {"bare lines"});
    ratio("general ledger / bare lines + bare postings of the account:", "general ledger",
          {"bare lines", "bare account postings"});
    ratio("subsidiary ledger / bare postings of the subsidiary:", "subsidiary ledger",
          {"bare subsidiary postings"});
    RefreshIndexStatistics(book().db);
    printPlans("after the statistics were computed again");
    return 0;
}
