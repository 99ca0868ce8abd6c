// The year-end forwarding on a grown book: about 3,000 accounts, 20,000 subsidiaries with openings for all
// of them and a year of about 100,000 voucher lines (generated once into build/bench-cache/). Before timing,
// every forwarded row is checked against a recomputation by one grouped select and the rows must balance.
// Retrieve and Forward are timed against the bare grouped selects and the bare inserts of the same rows, and
// the ratios are printed at the end.
#include "bench/BenchTiming.h"
#include "bench/BookGenerator.h"
#include "ledgers/ForwardBalances.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QHash>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>

using namespace vantor;

namespace {

// The file name below spells out 3000x7 by hand, so it has to change together with these options,
// or the name no longer tells which book the cache holds. 1,700 vouchers a month make 20,400 for
// the year, so 100,000 lines means about five to a voucher.
const bench::BookOptions kOptions{
    .year = 2024, .vouchersPerMonth = 1700, .chartAccounts = 3000, .subsidiariesPerAccount = 7};
const QString kFund = QStringLiteral("100");
// The form in which retrieve takes the economic unit. The hand-written SQL in this bench compares
// the ECONUNIT column with the stored code '01' instead, and the two must go on meaning the same
// unit.
const QString kUnit = QStringLiteral("PROPER");

// The book is opened on the first call and then shared by the check and the benchmarks. Rows
// committed by one of them are therefore still there for the next.
bench::BenchBook& book() {
    static const std::unique_ptr<bench::BenchBook> b = [] {
        const QString file = bench::CachedBookFile(QStringLiteral(VANTOR_BENCH_CACHE_DIR),
                                                   QStringLiteral("forward-3000x7-v2.fdb"), kOptions);
        return std::make_unique<bench::BenchBook>(file);
    }();
    return *b;
}

using bench::means;
using bench::timed;

// The label given to timed is the key main looks up in means(), so renaming it here alone would
// drop the ratio from the output. The counter shows the row count of the last run.
void BM_Retrieve(benchmark::State& state) {
    size_t rows = 0;
    timed(state, "retrieve", [&] {
        rows = ledgers::ForwardBalances(book().db).retrieve(kFund, kUnit, kOptions.year).rows.size();
    });
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_Retrieve)->Unit(benchmark::kMillisecond);

// The same sources read bare: the grouped selects, the chart and the subsidiary chart, rows only fetched.
void BM_BareGroupedSelects(benchmark::State& state) {
    const QStringList sqls{
        QStringLiteral("SELECT ACCTCODE, ACCTNAME, DC FROM CHART"),
        QStringLiteral("SELECT ACCTCODE, SUBACCTCODE, ACCTNAME FROM CHARTSUB100 WHERE ECONUNIT = :UNIT"),
        QStringLiteral(
            "SELECT ACCTCODE, SUM(BEGINDEBIT), SUM(BEGINCREDIT) FROM GLSUMMARY WHERE FUNDCODE = :FUND"
            " AND STARTDATE = :START AND ECONUNIT = :UNIT GROUP BY ACCTCODE"),
        QStringLiteral("SELECT ACCTCODE, SUBACCTCODE, SUM(BEGINDEBIT), SUM(BEGINCREDIT) FROM SLSUMMARY"
                       " WHERE FUNDCODE = :FUND AND STARTDATE = :START AND ECONUNIT = :UNIT"
                       " GROUP BY ACCTCODE, SUBACCTCODE"),
        ledgers::MovementSql(kFund, false),
        ledgers::MovementSql(kFund, true),
    };
    // The transaction and the setting of each statement's text lie inside the timed body, so the
    // base includes their cost and not the fetching alone.
    timed(state, "bare selects", [&] {
        db::Work w(book().db, db::Transaction::Mode::ReadOnly);
        db::Query q(book().db, w.tr());
        for (const QString& sql : sqls) {
            q.setSql(sql);
            // The statements take different parameters: the chart read has none, the subsidiary
            // chart only :UNIT. Each is bound only where the text holds it. The plain text search
            // can tell :UNIT from :UNTIL, as neither is part of the other.
            if (sql.contains(QStringLiteral(":FUND"))) q.bind(QStringLiteral("FUND"), kFund);
            if (sql.contains(QStringLiteral(":START")))
                q.bind(QStringLiteral("START"), QDate(kOptions.year, 1, 1));
            if (sql.contains(QStringLiteral(":UNTIL")))
                q.bind(QStringLiteral("UNTIL"), QDate(kOptions.year + 1, 1, 1));
            if (sql.contains(QStringLiteral(":UNIT"))) q.bind(QStringLiteral("UNIT"), QStringLiteral("01"));
            // Only the first field is converted, and DoNotOptimize keeps the compiler from
            // dropping that work. Rows are not collected or merged, which leaves this as the floor
            // retrieve is compared with.
            for (q.open(); !q.eof(); q.next())
                benchmark::DoNotOptimize(q.field(0).asString());
            q.close();
        }
        w.commit();
    });
}
BENCHMARK(BM_BareGroupedSelects)->Unit(benchmark::kMillisecond);

void BM_Forward(benchmark::State& state) {
    // Read once outside the timed body, so that only the writing is measured. Each iteration
    // forwards this same set again.
    const ledgers::RetrievedBalances b =
        ledgers::ForwardBalances(book().db).retrieve(kFund, kUnit, kOptions.year);
    timed(state, "forward", [&] { ledgers::ForwardBalances(book().db).forward(b); });
}
BENCHMARK(BM_Forward)->Unit(benchmark::kMillisecond);

// The same rows deleted and inserted bare, one prepared insert per table.
void BM_BareInserts(benchmark::State& state) {
    const ledgers::RetrievedBalances b =
        ledgers::ForwardBalances(book().db).retrieve(kFund, kUnit, kOptions.year);
    const QDate day = b.forwardDate();
    // Deletes, inserts and the commit are all timed, in one transaction. The deletes must come
    // first: the check in main and the previous iteration have already left rows for this day, and
    // the inserts would come on top of them.
    timed(state, "bare inserts", [&] {
        db::Work w(book().db);
        db::Query del(book().db, w.tr());
        for (const char* t : {"GLSUMMARY", "SLSUMMARY"}) {
            // A table name cannot be a statement parameter, so it is put into the text; it comes
            // only from the two literals above.
            del.setSql(
                QStringLiteral("DELETE FROM %1 WHERE FUNDCODE = ? AND STARTDATE = ? AND ECONUNIT = '01'")
                    .arg(QLatin1String(t)));
            del.bind(0, kFund);
            del.bind(1, day);
            del.exec();
        }
        // Two query objects let account and subsidiary rows alternate without either insert being
        // set again. The balance goes whole into BEGINDEBIT and the other amounts are zero, since
        // this measures the cost of the rows and not the side they belong on.
        db::Query gl(book().db, w.tr());
        gl.setSql(QStringLiteral("INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT,"
                                 " BEGINCREDIT, TOTALDEBIT, TOTALCREDIT, ENDDEBIT, ENDCREDIT)"
                                 " VALUES (?, ?, ?, '01', ?, 0, 0, 0, 0, 0)"));
        db::Query sl(book().db, w.tr());
        sl.setSql(
            QStringLiteral("INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT,"
                           " BEGINDEBIT, BEGINCREDIT, TOTALDEBIT, TOTALCREDIT, ENDDEBIT, ENDCREDIT)"
                           " VALUES (?, ?, ?, ?, '01', ?, 0, 0, 0, 0, 0)"));
        for (const ledgers::ForwardRow& r : b.rows) {
            // Accounts past the closing account are not carried. This ends the loop instead of
            // skipping one row, so it relies on the rows coming in account order. Subsidiary rows
            // are not tested themselves; they go in as long as they come before the first such
            // account.
            if (!r.isSubsidiary() && r.Code > ledgers::kClosingAccount) break;
            db::Query& q = r.isSubsidiary() ? sl : gl;
            q.bind(0, kFund);
            q.bind(1, day);
            q.bind(2, r.xCode);
            // The literal '01' takes no parameter position, so position 3 is the subsidiary code
            // in one insert and the balance in the other.
            if (r.isSubsidiary()) {
                q.bind(3, r.SubCode);
                q.bind(4, r.SubBalance);
            } else {
                q.bind(3, r.Balance);
            }
            q.exec();
        }
        w.commit();
    });
}
BENCHMARK(BM_BareInserts)->Unit(benchmark::kMillisecond);

// Forwards once and checks every forwarded row against one grouped select over the openings and the year's
// lines; prints what differs. The rows must balance.
void checkForwardedRows() {
    db::Database& db = book().db;
    ledgers::ForwardBalances(db).forward(ledgers::ForwardBalances(db).retrieve(kFund, kUnit, kOptions.year));
    // Opened only after the forward has returned; a transaction started earlier might not see the
    // rows it wrote.
    db::Work w(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, w.tr());
    // Each account's year-end debit less credit, and the year's movement alone (for the closing amount).
    q.setSql(QStringLiteral(
        "SELECT C.ACCTCODE, C.DC, SUM(X.DR - X.CR), SUM(X.MDR - X.MCR) FROM CHART C LEFT JOIN ("
        " SELECT ACCTCODE, BEGINDEBIT DR, BEGINCREDIT CR, 0 MDR, 0 MCR FROM GLSUMMARY"
        "  WHERE FUNDCODE = :FUND AND STARTDATE = :START AND ECONUNIT = '01'"
        " UNION ALL SELECT D.ACCTCODE, D.DEBIT, D.CREDIT, D.DEBIT, D.CREDIT FROM JEVH H JOIN JEVD D"
        "  ON D.JEVNUM = H.JEVNUM WHERE H.FUNDCODE = :FUND AND H.ECONUNIT = '01'"
        "  AND H.JEVDATE >= :START AND H.JEVDATE < :UNTIL) X ON X.ACCTCODE = C.ACCTCODE"
        " GROUP BY C.ACCTCODE, C.DC"));
    // START is both the date of the openings and the first day of the lines. UNTIL is exclusive:
    // for 2024 it is 1 January 2025, so a voucher at any hour of 31 December still counts.
    q.bind(QStringLiteral("FUND"), kFund);
    q.bind(QStringLiteral("START"), QDate(kOptions.year, 1, 1));
    q.bind(QStringLiteral("UNTIL"), QDate(kOptions.year + 1, 1, 1));
    QHash<QString, Currency> expected; // debit less credit of what should be written
    Currency closing;
    // Accounts up to the closing account are expected with opening plus movement. Those past it
    // get no row; only their movement is gathered, with the sign turned, so closing is credits
    // less debits. The left join gives every chart account a group, even one without postings.
    for (q.open(); !q.eof(); q.next()) {
        const QString code = q.field(0).asString().trimmed();
        if (code > ledgers::kClosingAccount)
            closing -= q.field(3).asCurrency();
        else
            expected.insert(code, q.field(2).asCurrency());
    }
    q.close();
    // Takes the gathered result into the closing account. With 500 credited and 300 debited past
    // it, closing is 500 - 300 = 200, and an expected -1,000 (a credit) becomes -1,200.
    expected[ledgers::kClosingAccount] -= closing;

    q.setSql(QStringLiteral("SELECT ACCTCODE, BEGINDEBIT - BEGINCREDIT FROM GLSUMMARY WHERE FUNDCODE = ?"
                            " AND STARTDATE = ? AND ECONUNIT = '01'"));
    q.bind(0, kFund);
    q.bind(1, QDate(kOptions.year + 1, 1, 1));
    int rows = 0, wrong = 0;
    Currency balance;
    for (q.open(); !q.eof(); q.next()) {
        ++rows;
        balance += q.field(1).asCurrency();
        // Counts only among rows that were written. An expected account without a row shows as a
        // difference between the two row counts printed below.
        if (expected.value(q.field(0).asString().trimmed()) != q.field(1).asCurrency()) ++wrong;
    }
    q.close();
    std::fprintf(stderr, "forwarded %d account rows (%d expected), %d differ from the recomputation; %s\n",
                 rows, static_cast<int>(expected.size()), wrong,
                 balance.isZero() ? "debits equal credits" : "DEBITS AND CREDITS DIFFER");

    // The subsidiaries of the accounts carried, the same way.
    q.setSql(QStringLiteral(
        "SELECT S.ACCTCODE, S.SUBACCTCODE, SUM(X.DR - X.CR) FROM CHARTSUB100 S LEFT JOIN ("
        " SELECT ACCTCODE, SUBACCTCODE, BEGINDEBIT DR, BEGINCREDIT CR FROM SLSUMMARY"
        "  WHERE FUNDCODE = :FUND AND STARTDATE = :START AND ECONUNIT = '01'"
        " UNION ALL SELECT L.ACCTCODE, L.SUBACCTCODE, L.DEBIT, L.CREDIT FROM JEVH H JOIN JEVSUBS L"
        "  ON L.JEVNUM = H.JEVNUM WHERE H.FUNDCODE = :FUND AND H.ECONUNIT = '01'"
        "  AND H.JEVDATE >= :START AND H.JEVDATE < :UNTIL) X"
        " ON X.ACCTCODE = S.ACCTCODE AND X.SUBACCTCODE = S.SUBACCTCODE"
        " WHERE S.ECONUNIT = '01' AND S.ACCTCODE <= '30101010' GROUP BY S.ACCTCODE, S.SUBACCTCODE"));
    q.bind(QStringLiteral("FUND"), kFund);
    q.bind(QStringLiteral("START"), QDate(kOptions.year, 1, 1));
    q.bind(QStringLiteral("UNTIL"), QDate(kOptions.year + 1, 1, 1));
    // Keyed by account and subsidiary together, as a subsidiary code need not be unique across
    // accounts; the slash keeps pairs such as 1 + 23 and 12 + 3 apart. The select above limits the
    // accounts by a literal, which does not follow a change of kClosingAccount.
    QHash<QString, Currency> expectedSubs;
    for (q.open(); !q.eof(); q.next())
        expectedSubs.insert(q.field(0).asString().trimmed() + QLatin1Char('/') +
                                q.field(1).asString().trimmed(),
                            q.field(2).asCurrency());
    q.close();
    q.setSql(QStringLiteral("SELECT ACCTCODE, SUBACCTCODE, BEGINDEBIT - BEGINCREDIT FROM SLSUMMARY"
                            " WHERE FUNDCODE = ? AND STARTDATE = ? AND ECONUNIT = '01'"));
    q.bind(0, kFund);
    q.bind(1, QDate(kOptions.year + 1, 1, 1));
    rows = wrong = 0;
    for (q.open(); !q.eof(); q.next()) {
        ++rows;
        const QString key =
            q.field(0).asString().trimmed() + QLatin1Char('/') + q.field(1).asString().trimmed();
        // A missing key would give a default amount from value(), so contains is asked first: a
        // row for an unknown subsidiary counts as wrong even when its amount is zero.
        if (!expectedSubs.contains(key) || expectedSubs.value(key) != q.field(2).asCurrency()) ++wrong;
    }
    q.close();
    w.commit();
    std::fprintf(stderr, "forwarded %d subsidiary rows (%d expected), %d differ from the recomputation\n",
                 rows, static_cast<int>(expectedSubs.size()), wrong);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Runs before the benchmarks, so opening or generating the book falls outside their times, and
    // BM_BareInserts has not yet replaced the forwarded rows with its own. Differences are only
    // printed; they do not stop the run or change the exit code.
    checkForwardedRows();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto& m = means();
    // A benchmark filter on the command line can leave out either side of a ratio. Asking count
    // first avoids operator[] inserting a zero mean and dividing by it.
    if (m.count("retrieve") && m.count("bare selects"))
        std::printf("retrieve / bare grouped selects: %.2f\n", m["retrieve"] / m["bare selects"]);
    if (m.count("forward") && m.count("bare inserts"))
        std::printf("forward / bare inserts: %.2f\n", m["forward"] / m["bare inserts"]);
    return 0;
}
