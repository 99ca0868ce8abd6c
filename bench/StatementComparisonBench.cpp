// The statements workbook's reads that grow with the book, on the million-line book: the comparison of
// budget and actual amounts (the revenue budgets, the centres' budgets and their charges through the
// voucher headers) and the two net-assets sums, as Generate runs them inside one read-only snapshot, set
// against the bare selects of the same rows (the same statements fetched and dropped), in both statistics
// states (as the tables were created, and after SET STATISTICS). Each statement's plan is printed and
// flagged when it reads a large table NATURAL or ANDs two indexes on an inner stream.
//
//     build/bin/bench_statement_comparison
#include "bench/BestOf.h"
#include "bench/BookGenerator.h"
#include "core/IndexStatistics.h"
#include "platform/db/PlanCheck.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "statements/Comparison.h"
#include "statements/NetAssets.h"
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

// The last year of the book, counted inclusively: a book of ten years starting in 2010 would give
// 2010 + 10 - 1 = 2019. The budgets, the trial balance and the statements all take this year.
constexpr int kYear = bench::kMillionBookFirstYear + bench::kMillionBookYears - 1;
// Ceiling for our time divided by the bare time. It is only printed beside the measured ratio;
// going over it changes neither the flags nor the exit code.
constexpr double kGoal = 1.3;
const QString kUnit = QStringLiteral("01");

// The statement run both sides share. Its year, month, fund and scope must stay in step with the
// trial balance selection in main, which is computed for the same period before the balances are
// loaded.
statements::StatementRun run() {
    statements::StatementRun r;
    r.Year = kYear;
    r.Month = 12;
    r.FundCode = QStringLiteral("100");
    r.Scope = statements::StatementScope::Proper;
    return r;
}

using bench::bestOf;

// Binds by position, so the list must follow the order of the placeholders in the SQL. Date-times,
// integers and dates keep their type; everything else goes in as text, and an invalid QVariant
// therefore becomes an empty string.
void bindAll(db::Query& q, const QList<QVariant>& values) {
    int i = 0;
    for (const QVariant& v : values) {
        if (v.typeId() == QMetaType::QDateTime)
            q.bind(i++, v.toDateTime());
        else if (v.typeId() == QMetaType::Int)
            q.bind(i++, v.toInt());
        else if (v.typeId() == QMetaType::QDate)
            q.bind(i++, v.toDate());
        else
            q.bind(i++, v.toString());
    }
}

struct Statement {
    QString name, sql;
    QList<QVariant> values;
};

// Every statement the two sections run, with its values.
std::vector<Statement> statementsOf(const statements::StatementRun& r) {
    std::vector<Statement> out;
    for (const statements::ComparisonQuery& q : statements::ComparisonQueries(r, kUnit))
        out.push_back({q.Name, q.Sql, q.Values});
    // The two sums are taken by position and get their values here: the first is bound from the
    // start of the year, the second from the statement month. Reordering what NetAssetsQueries
    // returns would pair the dates with the wrong SQL.
    const std::vector<statements::NetAssetsQuery> sums = statements::NetAssetsQueries(r, kUnit);
    out.push_back({sums[0].Name, sums[0].Sql, {r.YearStart(), r.FundCode, kUnit}});
    out.push_back({sums[1].Name, sums[1].Sql, {r.StatementMonth(), r.FundCode, kUnit}});
    out.push_back({QStringLiteral("budget groups"),
                   QStringLiteral("SELECT GROUPCODE, GROUPNAME FROM OFFICEGROUPS ORDER BY GROUPCODE"),
                   {}});
    out.push_back({QStringLiteral("centres"),
                   QStringLiteral("SELECT CENTERCODE, NAME, BUDGETGROUP FROM COSTCENTER ORDER BY CENTERCODE"),
                   {}});
    return out;
}

// The floor of the comparison. It uses one read-only snapshot for all statements, as ours() does,
// so both timings carry the same transaction cost.
void bareSelects(db::Database& db, const statements::StatementRun& r) {
    db::Work w(db, db::Transaction::Mode::ReadOnlySnapshot);
    for (const Statement& s : statementsOf(r)) {
        db::Query q(db, w.tr());
        q.setSql(s.sql);
        bindAll(q, s.values);
        // The rows are dropped, but the cursor must still run to the end: opening it alone would
        // leave most of the fetching out of the time.
        for (q.open(); !q.eof(); q.next()) {
        }
        q.close();
    }
    w.commit();
}

// The balances come in ready-made, so loading them is not timed. The net-assets sums take their
// unit from b while the bare side binds kUnit; both read the same rows only as long as the two
// agree.
void ours(db::Database& db, const statements::StatementRun& r, const statements::StatementBalances& b) {
    db::Work w(db, db::Transaction::Mode::ReadOnlySnapshot);
    (void)statements::LoadComparison(w.tr(), b, r);
    (void)statements::LoadNetAssetsSums(w.tr(), r, b.EconScopeCode);
    w.commit();
}

// Asks for the plan without binding values or running the statement, so even the heavy reads cost
// little here. The plan is fetched before the commit, while the transaction is still open.
QString planOf(db::Database& db, const QString& sql, bool detailed) {
    db::Work w(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, w.tr());
    q.setSql(sql);
    const QString plan = q.plan(detailed);
    w.commit();
    return plan;
}

int runState(db::Database& db, const char* state, const statements::StatementBalances& b) {
    std::printf("\n==== %s ====\n", state);
    const statements::StatementRun r = run();
    // Tables whose full scan counts as a flag. The group and centre lists are read whole by
    // design, so their tables stay out of this set.
    const QSet<QString> large{QStringLiteral("JEVH"), QStringLiteral("JEVD"), QStringLiteral("JEVCC"),
                              QStringLiteral("GLSUMMARY"), QStringLiteral("ANNUALBUDGET")};
    int flagged = 0;
    for (const Statement& s : statementsOf(r)) {
        // Two forms of the plan are needed: the short one, squeezed onto one line, is printed and
        // searched for ANDed indexes, while the detailed one is searched for natural scans.
        const QString plan = planOf(db, s.sql, false).simplified();
        QStringList flags = db::AndedInnerStreams(plan);
        flags += db::NaturalScans(planOf(db, s.sql, true), large);
        // Counts statements, not findings: one with an ANDed stream and two natural scans adds 1.
        if (!flags.isEmpty()) ++flagged;
        std::printf("%-28s %s%s\n", qPrintable(s.name), qPrintable(plan),
                    flags.isEmpty() ? "" : qPrintable(QStringLiteral("   <-- ") + flags.join(u"; ")));
    }
    // The consolidated General Fund and all trust funds together read their budgets by a list of keys.
    for (const statements::StatementScope scope : {statements::StatementScope::Consolidated}) {
        // Only the scope differs from the timed run. These statements have their plans checked but
        // are not part of the timings below.
        statements::StatementRun other = r;
        other.Scope = scope;
        for (const statements::ComparisonQuery& q : statements::ComparisonQueries(other, kUnit)) {
            const QString plan = planOf(db, q.Sql, false).simplified();
            QStringList flags = db::AndedInnerStreams(plan);
            flags += db::NaturalScans(planOf(db, q.Sql, true), large);
            if (!flags.isEmpty()) ++flagged;
            std::printf("%-28s %s%s\n", qPrintable(q.Name + QStringLiteral(" (consolidated)")),
                        qPrintable(plan),
                        flags.isEmpty() ? "" : qPrintable(QStringLiteral("   <-- ") + flags.join(u"; ")));
        }
    }
    const double mine = bestOf(5, [&] { ours(db, r, b); });
    const double bare = bestOf(5, [&] { bareSelects(db, r); });
    std::printf("comparison and net-assets reads %.1f ms, bare selects %.1f ms: %.2fx (goal <= %.1fx)\n"
                "flagged plans: %d\n",
                mine, bare, mine / bare, kGoal, flagged);
    std::fflush(stdout);
    return flagged;
}

// Budgets for every centre of the book, ten years of them, grouped in four budget groups; revenue estimates.
void addBudgets(db::Database& db) {
    db::Work w(db);
    const auto exec = [&](const QString& sql, const QList<QVariant>& values) {
        db::Query q(db, w.tr());
        q.setSql(sql);
        bindAll(q, values);
        q.exec();
    };
    // Group codes are padded to two digits, "01" to "04", and must match the codes given to the
    // centres below.
    for (int g = 1; g <= 4; ++g)
        exec(QStringLiteral("INSERT INTO OFFICEGROUPS (GROUPCODE, GROUPNAME) VALUES (?, ?)"),
             {QStringLiteral("%1").arg(g, 2, 10, QLatin1Char('0')), QStringLiteral("GROUP %1").arg(g)});
    const QStringList& centers = bench::BookCenters();
    // Deals the centres out to the groups in turn: index 0 gets "01", index 3 gets "04" and index
    // 4 starts again at "01".
    for (int i = 0; i < centers.size(); ++i)
        exec(QStringLiteral("UPDATE COSTCENTER SET BUDGETGROUP = ? WHERE CENTERCODE = ?"),
             {QStringLiteral("%1").arg(i % 4 + 1, 2, 10, QLatin1Char('0')), centers[i]});
    const QStringList accounts{QStringLiteral("50101010"), QStringLiteral("50102010"),
                               QStringLiteral("50201010"), QStringLiteral("50203010"),
                               QStringLiteral("50299010"), QStringLiteral("50301010"),
                               QStringLiteral("10705020"), QStringLiteral("10707010")};
    // Each centre gets one row per account and year, so ten years of eight accounts make 80 rows a
    // centre. Revenue rows have no centre and come to four a year.
    for (int year = bench::kMillionBookFirstYear; year <= kYear; ++year) {
        for (const QString& c : centers)
            for (const QString& a : accounts)
                exec(QStringLiteral(
                         "INSERT INTO ANNUALBUDGET (FUNDCODE, YY, RESPCENTER, ACCTCODE, ORIGINAL, FINAL)"
                         " VALUES (?, ?, ?, ?, 1000, 1200)"),
                     {QStringLiteral("10001"), year, c, a});
        for (const QString& a : {QStringLiteral("40101020"), QStringLiteral("40106010"),
                                 QStringLiteral("40201010"), QStringLiteral("40202010")})
            exec(QStringLiteral("INSERT INTO ANNUALREVENUE (FUNDCODE, YY, ACCTCODE, ORIGINAL, FINAL)"
                                " VALUES (?, ?, ?, 5000, 6000)"),
                 {QStringLiteral("10001"), year, a});
    }
    w.commit();
}

} // namespace

// The order matters: the trial balance is stored and the budgets are committed before anything
// reads them, and the first state is measured before the statistics are refreshed. Exceptions
// derived from std::exception return 1; flagged plans still return 0.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        QElapsedTimer clock;
        clock.start();
        bench::BenchBook book(bench::MillionLineBookFile(QStringLiteral(VANTOR_BENCH_CACHE_DIR)));
        statements::TrialBalanceSelection s;
        s.Year = kYear;
        s.Month = 12;
        s.FundCode = QStringLiteral("100");
        s.Scope = statements::TrialBalanceScope::Proper;
        statements::TrialBalanceCompute(book.db, s).run(true);
        addBudgets(book.db);
        // Loaded once and passed to both states, so they work from the same balances.
        const statements::StatementBalances b = statements::LoadStatementBalances(book.db, run());
        std::fprintf(stderr, "book ready in %.1f s\n", clock.elapsed() / 1000.0);
        runState(book.db, "as written (index statistics of the empty tables)", b);
        // Firebird keeps an index's old selectivity until it is computed again, so the rows
        // inserted above have not changed it. Running this earlier would lose the first state.
        RefreshIndexStatistics(book.db);
        runState(book.db, "after SET STATISTICS on every index", b);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
