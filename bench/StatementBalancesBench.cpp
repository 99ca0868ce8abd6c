// The financial statements' balance loader on the million-line book: the General Fund's proper unit,
// December of the book's last year (the heaviest month: comparatives and a whole year of subsidiary
// postings), set against the bare selects of the same rows (the same statements fetched and dropped), in
// both statistics states (as the tables were created, and after SET STATISTICS). Each statement's plan is
// printed and flagged when it reads a voucher table NATURAL or ANDs two indexes on an inner stream.
//
//     build/bin/bench_statement_balances
#include "bench/BestOf.h"
#include "bench/BookGenerator.h"
#include "core/IndexStatistics.h"
#include "platform/db/PlanCheck.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "statements/StatementBalances.h"
#include "statements/TrialBalanceCompute.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSet>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace vantor;

namespace {

constexpr int kYear = bench::kMillionBookFirstYear + bench::kMillionBookYears - 1;
constexpr double kGoal = 1.3;

statements::StatementRun run() {
    statements::StatementRun r;
    r.Year = kYear;
    r.Month = 12;
    r.FundCode = QStringLiteral("100");
    r.Scope = statements::StatementScope::Proper;
    return r;
}

using bench::bestOf;

// Binds the loader's named parameters for one statement: the dates each statement of a December run uses.
void bindFor(db::Query& q, const QString& name, const statements::StatementRun& r) {
    const auto has = [&](const char* p) { return q.sql().contains(QLatin1Char(':') + QLatin1String(p)); };
    if (has("FUND")) q.bind(QStringLiteral("FUND"), r.FundCode);
    if (has("UNIT")) q.bind(QStringLiteral("UNIT"), QStringLiteral("01"));
    QDate start = r.YearStart();
    if (name == QLatin1String("month-end")) start = r.StatementMonth();
    if (name == QLatin1String("comparative month-end")) start = r.ComparativeMonth();
    if (has("START")) q.bind(QStringLiteral("START"), start);
    if (has("UNTIL")) q.bind(QStringLiteral("UNTIL"), r.StatementEnd().addDays(1));
}

// The same rows the bare way: the chart, then each statement once (the loader runs the subsidiary openings,
// movements and beginnings twice, for the year and the year before; so does this).
void bareSelects(db::Database& db, const statements::StatementRun& r) {
    db::Transaction tr(db, db::Transaction::Mode::ReadOnly);
    tr.start();
    const auto fetch = [&](const QString& sql, const QString& name) {
        db::Query q(db, tr);
        q.setSql(sql);
        bindFor(q, name, r);
        for (q.open(); !q.eof(); q.next()) {
        }
        q.close();
    };
    fetch(QStringLiteral("SELECT ACCTCODE, ACCTNAME, DC, LVL FROM CHART ORDER BY ACCTCODE"), {});
    for (const statements::NamedStatement& s : statements::StatementBalanceQueries(r)) {
        fetch(s.sql, s.name);
        if (s.name == QLatin1String("subsidiary openings") || s.name == QLatin1String("subsidiary movements") ||
            s.name == QLatin1String("beginnings"))
            fetch(s.sql, s.name);
    }
    tr.commit();
}

QString planOf(db::Database& db, const QString& sql, bool detailed) {
    db::Work w(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, w.tr());
    q.setSql(sql);
    const QString plan = q.plan(detailed);
    w.commit();
    return plan;
}

int runState(db::Database& db, const char* state) {
    std::printf("\n==== %s ====\n", state);
    const statements::StatementRun r = run();
    const QSet<QString> large{QStringLiteral("JEVH"), QStringLiteral("JEVD"), QStringLiteral("JEVSUBS"),
                              QStringLiteral("JEVSUBS2")};
    int flagged = 0;
    for (const statements::NamedStatement& s : statements::StatementBalanceQueries(r)) {
        const QString plan = planOf(db, s.sql, false).simplified();
        QStringList flags = db::AndedInnerStreams(plan);
        flags += db::NaturalScans(planOf(db, s.sql, true), large);
        if (!flags.isEmpty()) ++flagged;
        std::printf("%-22s %s%s\n", qPrintable(s.name), qPrintable(plan),
                    flags.isEmpty() ? "" : qPrintable(QStringLiteral("   <-- ") + flags.join(u"; ")));
    }
    const double ours = bestOf(5, [&] { (void)statements::LoadStatementBalances(db, r); });
    const double bare = bestOf(5, [&] { bareSelects(db, r); });
    std::printf("loader %.1f ms, bare selects %.1f ms: %.2fx (goal <= %.1fx)\nflagged plans: %d\n", ours, bare,
                ours / bare, kGoal, flagged);
    std::fflush(stdout);
    return flagged;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        QElapsedTimer clock;
        clock.start();
        bench::BenchBook book(bench::MillionLineBookFile(QStringLiteral(VANTOR_BENCH_CACHE_DIR)));
        // The month-end rows the statements read, as the trial balance of the proper unit stores them.
        for (const int month : {12}) {
            statements::TrialBalanceSelection s;
            s.Year = kYear;
            s.Month = month;
            s.FundCode = QStringLiteral("100");
            s.Scope = statements::TrialBalanceScope::Proper;
            statements::TrialBalanceCompute(book.db, s).run(true);
            s.Year = kYear - 1;
            statements::TrialBalanceCompute(book.db, s).run(true);
        }
        std::fprintf(stderr, "book ready in %.1f s\n", clock.elapsed() / 1000.0);
        runState(book.db, "as written (index statistics of the empty tables)");
        RefreshIndexStatistics(book.db);
        runState(book.db, "after SET STATISTICS on every index");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
