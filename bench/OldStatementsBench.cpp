// Generate of the earlier statements on the million-line book: the General Fund's December of the book's
// last year (month-end rows of both Decembers as the trial balance of the proper unit stores them, and the
// openings of both years). The balances read is set against the bare selects of the same rows (the same
// statement, one fund and date at a time, every value read), in both statistics states; its plan is printed
// and flagged when it reads a large table NATURAL or ANDs two indexes on an inner stream. The five sheets
// filled from those balances on the shipped template are timed beside it.
//
//     build/bin/bench_old_statements
#include "bench/BestOf.h"
#include "bench/BookGenerator.h"
#include "core/IndexStatistics.h"
#include "platform/db/PlanCheck.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/xlsx/Workbook.h"
#include "statements/OldStatements.h"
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

statements::OldStatementRun december() {
    return statements::OldStatementRun::of(
        {kYear, 12, QStringLiteral("100"), QStringLiteral("GENERAL FUND"), false});
}

using bench::bestOf;

// The same rows the bare way: the fund's rows of each of the four dates.
int bareSelects(db::Database& db, const statements::OldStatementRun& r) {
    db::Transaction tr(db, db::Transaction::Mode::ReadOnly);
    tr.start();
    int rows = 0;
    db::Query q(db, tr);
    q.setSql(QStringLiteral("SELECT ACCTCODE, BEGINDEBIT, BEGINCREDIT, ENDDEBIT, ENDCREDIT FROM GLSUMMARY "
                            "WHERE FUNDCODE = ? AND STARTDATE = ?"));
    for (const QDate& d : {r.StatementMonth, r.ComparativeMonth, r.YearStart, r.PreviousYearStart}) {
        q.bind(0, r.FundCode);
        q.bind(1, d);
        // Every value read in its type, as any reader of these rows must.
        for (q.open(); !q.eof(); q.next()) {
            (void)q.field(0).asString();
            for (int c = 1; c <= 4; ++c)
                (void)q.field(c).asCurrency();
            ++rows;
        }
        q.close();
    }
    tr.commit();
    return rows;
}

void load(db::Database& db, const statements::OldStatementRun& r, statements::OldChartBalances& b) {
    db::Transaction tr(db, db::Transaction::Mode::ReadOnly);
    tr.start();
    b.load(tr, r);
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
    const statements::OldStatementRun r = december();
    const QSet<QString> large{QStringLiteral("JEVH"), QStringLiteral("JEVD"), QStringLiteral("JEVSUBS"),
                              QStringLiteral("JEVSUBS2"), QStringLiteral("GLSUMMARY")};
    const QString sql = statements::OldChartBalancesSql();
    const QString plan = planOf(db, sql, false).simplified();
    QStringList flags = db::AndedInnerStreams(plan);
    flags += db::NaturalScans(planOf(db, sql, true), large);
    std::printf("%-22s %s%s\n", "balances", qPrintable(plan),
                flags.isEmpty() ? "" : qPrintable(QStringLiteral("   <-- ") + flags.join(u"; ")));
    int rows = 0;
    statements::OldChartBalances balances;
    const double ours = bestOf(5, [&] { load(db, r, balances); });
    const double bare = bestOf(5, [&] { rows = bareSelects(db, r); });
    std::printf("balances %.2f ms, bare selects %.2f ms (%d rows): %.2fx (goal <= %.1fx)\n", ours, bare, rows,
                ours / bare, kGoal);
    const double sheets = bestOf(5, [&] {
        xlsx::Workbook wb = xlsx::Workbook::open(QStringLiteral(VANTOR_PROGRAM_DIR "/templates 100/fs.xlsx"));
        statements::FillOldStatementSheets(wb, balances, r);
    });
    std::printf("five sheets filled from them (template opened each time): %.2f ms\nflagged plans: %d\n",
                sheets, flags.isEmpty() ? 0 : 1);
    std::fflush(stdout);
    return flags.isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        QElapsedTimer clock;
        clock.start();
        bench::BenchBook book(bench::MillionLineBookFile(QStringLiteral(VANTOR_BENCH_CACHE_DIR)));
        // The month-end rows Generate reads, as the trial balance of the proper unit stores them.
        statements::TrialBalanceSelection s;
        s.Month = 12;
        s.FundCode = QStringLiteral("100");
        s.Scope = statements::TrialBalanceScope::Proper;
        for (const int year : {kYear, kYear - 1}) {
            s.Year = year;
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
