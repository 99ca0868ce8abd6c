// The budget balances of one responsibility center for the last year of the ten-year book of about a million
// voucher lines (bench::MillionLineBookFile, generated once into build/bench-cache/), and the budget checker
// for fund 100 in that year, each read through budget/ against the best bare selects of the same rows in the
// same run (the fund's headers of the year first, or the center's / account's rows first: the faster
// counts). Printed beside the goal (at most 1.3 times) in both statistics states, with the plans. It
// reports; it never fails.
//
//     bench_budget
#include "bench/BookGenerator.h"
#include "budget/BudgetBalances.h"
#include "budget/BudgetVsActual.h"
#include "core/IndexStatistics.h"
#include "platform/db/PlanCheck.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

using namespace vantor;

namespace {

constexpr double kGoal = 1.3;
// The last year of the book: 2015 + 10 - 1 = 2024. It follows the two book constants, so a book of
// another span moves the measured year with it.
const int kYear = bench::kMillionBookFirstYear + bench::kMillionBookYears - 1;

// The first call opens a copy of the cached book file, and later calls return the same copy. The
// statistics that main computes again therefore stay in the copy, and both runs read the same
// rows.
bench::BenchBook& book() {
    static const std::unique_ptr<bench::BenchBook> b = [] {
        const QString file = bench::MillionLineBookFile(QStringLiteral(VANTOR_BENCH_CACHE_DIR));
        std::fprintf(stderr, "book: %s\n", qPrintable(file));
        return std::make_unique<bench::BenchBook>(file);
    }();
    return *b;
}

QString center() {
    return bench::BookCenters().first();
}

// Binds just the parameters whose names occur in the statement, since the selects here use
// different sets: the checker's bare selects have no :CENTER or :UNIT. The SQL must be set before
// the call, and a statement with a new parameter name needs a line here.
void bindAll(db::Query& q) {
    const QString sql = q.sql();
    auto has = [&](const char* n) { return sql.contains(QLatin1Char(':') + QLatin1String(n)); };
    if (has("CENTER")) q.bind(QStringLiteral("CENTER"), center());
    if (has("FUND")) q.bind(QStringLiteral("FUND"), QStringLiteral("100"));
    if (has("UNIT")) q.bind(QStringLiteral("UNIT"), QStringLiteral("01"));
    if (has("START")) q.bind(QStringLiteral("START"), QDateTime(QDate(kYear, 1, 1), QTime(0, 0)));
    // The period is half-open: from 2024-01-01 00:00 up to but not including 2025-01-01 00:00, so
    // a voucher at any time of 31 December still counts.
    if (has("AFTER")) q.bind(QStringLiteral("AFTER"), QDateTime(QDate(kYear + 1, 1, 1), QTime(0, 0)));
}

// Prepares, binds and reads to the last row in a read-only transaction of its own, so a timing
// includes all of these and not just the first fetch.
long long fetchAll(const QString& sql) {
    db::Work w(book().db, db::Transaction::Mode::ReadOnly);
    db::Query q(book().db, w.tr());
    q.setSql(sql);
    bindAll(q);
    long long rows = 0;
    for (q.open(); !q.eof(); q.next())
        ++rows;
    w.commit();
    return rows;
}

// Returns the shortest of five timed runs in seconds. The first call is not timed: it takes the
// cost of cold caches, and of opening the book if nothing has yet.
double best(const std::function<void()>& work) {
    work();
    double s = 1e9;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        s = std::min(s, static_cast<double>(t.nsecsElapsed()) / 1e9);
    }
    return s;
}

// The center's lines of the year with their headers and the vouchers' payees.
QString bareLedgerSql(bool headersFirst) {
    // Both forms return the same rows and differ only in the PLAN clause, which fixes the join
    // order whatever the statistics say. The LEFT JOIN keeps center lines whose voucher has no
    // JEVDATACKD row. The plans name indexes, so renaming one in the schema makes the statement
    // fail to prepare.
    return QStringLiteral(
               "SELECT H.JEVDATE, C.JEVNUM, H.PARTICULARS, C.ACCTCODE, H.JEVTYPE, C.DEBIT, C.CREDIT, K.PAYEE"
               " FROM JEVH H JOIN JEVCC C ON C.JEVNUM = H.JEVNUM LEFT JOIN JEVDATACKD K ON K.JEVNUM = "
               "C.JEVNUM"
               " WHERE C.CENTERCODE = :CENTER AND H.FUNDCODE = :FUND AND H.JEVDATE >= :START"
               " AND H.JEVDATE < :AFTER AND H.ECONUNIT = :UNIT") +
           (headersFirst
                ? QStringLiteral(" PLAN SORT (JOIN (JOIN (H INDEX (JEVH_FUND_DATE), C INDEX (JEVCC_JEVNUM)),"
                                 " K INDEX (JEVDATACKD_JEVNUM)))")
                : QStringLiteral(" PLAN SORT (JOIN (JOIN (C INDEX (JEVCC_CENTERCODE), H INDEX (JEVH_JEVNUM)),"
                                 " K INDEX (JEVDATACKD_JEVNUM)))")) +
           QStringLiteral(" ORDER BY C.JEVNUM");
}

// The fund's expense lines of the year, and the year's center rows (which the checker leaves out).
QString bareCheckerLinesSql() {
    return QStringLiteral("SELECT D.JEVNUM, D.LINENUM, D.ACCTCODE, D.DEBIT, D.CREDIT FROM JEVH H"
                          " JOIN JEVD D ON D.JEVNUM = H.JEVNUM"
                          " WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :START AND H.JEVDATE < :AFTER"
                          " AND (D.ACCTCODE BETWEEN '50101010' AND '50301990'"
                          " OR D.ACCTCODE BETWEEN '20102020' AND '20102050')"
                          " PLAN JOIN (H INDEX (JEVH_FUND_DATE), D INDEX (JEVD_JEVNUM))");
}
// Read apart from the expense lines rather than joined to them, and without an account filter, so
// it returns the center rows of all accounts for the fund and year.
QString bareCheckerCentersSql() {
    return QStringLiteral("SELECT C.JEVNUM, C.LINENUM FROM JEVH H JOIN JEVCC C ON C.JEVNUM = H.JEVNUM"
                          " WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :START AND H.JEVDATE < :AFTER"
                          " PLAN JOIN (H INDEX (JEVH_FUND_DATE), C INDEX (JEVCC_JEVNUM))");
}

// Lists plans and row counts first, then times each program read against its bare selects.
// Statements are prepared anew on each call, so a second call can show other plans once the
// statistics have changed.
void run(const char* state) {
    std::printf("\n==== %s ====\n", state);
    for (const auto& [name, sql] : {std::pair{"budget ledger lines", budget::BudgetLedgerLinesSql(true)},
                                    std::pair{"checker", budget::CheckerSql()}}) {
        db::Work w(book().db, db::Transaction::Mode::ReadOnly);
        db::Query q(book().db, w.tr());
        q.setSql(sql);
        const QString plan = q.plan().simplified();
        w.commit();
        // Looks in the plan text for inner streams that combine several indexes; a match is only
        // marked in the printed line.
        const QStringList anded = db::AndedInnerStreams(plan);
        std::printf("%-22s %7lld rows  %s%s\n", name, fetchAll(sql), qPrintable(plan),
                    anded.isEmpty() ? "" : "   <-- ANDed on an inner stream");
    }
    const budget::BudgetLedgerScope scope{QStringLiteral("10001"), QStringLiteral("100"),
                                          QStringLiteral("01"), kYear, center()};
    int rows = 0;
    const double ledger = best([&] {
        db::Work w(book().db, db::Transaction::Mode::ReadOnly);
        rows = static_cast<int>(budget::LoadBudgetLedger(book().db, w.tr(), scope).Rows.size());
        w.commit();
    });
    const double headers = best([] { fetchAll(bareLedgerSql(true)); });
    const double centers = best([] { fetchAll(bareLedgerSql(false)); });
    // The divisor is the faster join order, so the ratio is the stricter of the two. With 14 ms
    // for the program and bare reads of 10 and 12 ms it is 1.40, which is marked as over; 12 ms
    // would give 1.20.
    const double bareLedger = std::min(headers, centers);
    std::printf(
        "budget balances, center %s, %d: %d rows   program %.1f ms   bare %.1f ms (%s)   ratio %.2f  goal <= "
        "%.1f%s\n",
        qPrintable(center()), kYear, rows, ledger * 1e3, bareLedger * 1e3,
        headers <= centers ? "headers first" : "center first", ledger / bareLedger, kGoal,
        ledger / bareLedger > kGoal ? "  <-- over" : "");
    int listed = 0;
    const double checker = best([&] {
        db::Work w(book().db, db::Transaction::Mode::ReadOnly);
        listed = static_cast<int>(
            budget::LoadCheckerLines(book().db, w.tr(), QStringLiteral("100"), kYear).size());
        w.commit();
    });
    // Both selects run inside one timed call, so the bare figure is the best total of the pair,
    // not the sum of two separate bests.
    const double bareChecker = best([] {
        fetchAll(bareCheckerLinesSql());
        fetchAll(bareCheckerCentersSql());
    });
    std::printf("budget checker, fund 100, %d: %d lines   program %.1f ms   bare %.1f ms   ratio %.2f  goal "
                "<= %.1f%s\n",
                kYear, listed, checker * 1e3, bareChecker * 1e3, checker / bareChecker, kGoal,
                checker / bareChecker > kGoal ? "  <-- over" : "");
    std::fflush(stdout);
}

} // namespace

int main() {
    // This run has to come before the refresh, which changes the open copy for good; swapped, both
    // reports would show the refreshed state.
    run("as written (statistics of the empty tables)");
    RefreshIndexStatistics(book().db);
    run("after the statistics were computed again");
    return 0;
}
