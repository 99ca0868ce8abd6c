// The stored-balance commands of the trial balance on the ten-year book of about a million voucher lines
// (bench::MillionLineBookFile), June of the book's last year for the General Fund, as written and after the
// statistics were computed again, each against its bare floor in the same run:
//   - Post (zero the month's totals, COMPUTEBALANCE) against the bare grouped select of the rows the
//     procedure sums (the month's lines and subsidiary postings by unit and account): goal at most 1.2 times;
//   - Close (CARRYBALANCE) against a bare select of the month's general and subsidiary rows and insert of the
//     same rows at another date: goal at most 1.3 times. Timed twice: again over the next month's rows it
//     wrote before (updates; the floor's rows removed outside the timing), and the way a month is first
//     closed, into a next month that never had rows (inserts; the floor into a date never written either).
//     Again over July's rows is also set against the bare way to write into rows that are there: a MERGE of
//     the same rows onto them;
//   - the stored view of the proper against its one grouped select of the month's rows: goal at most 1.3
//     times; and, beside it, against that select with the chart's, the bare reads of every row the view
//     shows.
// The plans of the procedures' statements and of the view are printed, flagged when indexes are ANDed on an
// inner stream or the lines' account index joins. It reports; it never fails.
//
//     bench_trial_balance_posting
#include "bench/BookGenerator.h"
#include "core/IndexStatistics.h"
#include "platform/db/PlanCheck.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "statements/TrialBalancePosting.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace vantor;

namespace {

const int kYear = bench::kMillionBookFirstYear + bench::kMillionBookYears - 1;
const QDate kJune(kYear, 6, 1);
const QString kFund = QStringLiteral("100");

bench::BenchBook& book() {
    static const std::unique_ptr<bench::BenchBook> b = [] {
        const QString file = bench::MillionLineBookFile(QStringLiteral(VANTOR_BENCH_CACHE_DIR));
        std::fprintf(stderr, "book: %s\n", qPrintable(file));
        auto made = std::make_unique<bench::BenchBook>(file);
        // June's rows as a posting and a forwarding leave them, so every command has rows to work on.
        statements::TrialBalancePosting posting(made->db);
        posting.post(kFund, kYear, 6);
        posting.closeAndForward(kFund, kYear, 6);
        return made;
    }();
    return *b;
}

// One timed piece of work, with what must be done before and after it outside the timing.
struct Timed {
    std::function<void()> work;
    std::function<void()> before = {};
    std::function<void()> after = {};
};

// The best time of each, run in turns so that a busy machine slows them alike; one untimed round first.
std::vector<double> bestOfEach(const std::vector<Timed>& pieces, int runs) {
    std::vector<double> best(pieces.size(), 1e9);
    for (int round = 0; round <= runs; ++round)
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (pieces[i].before) pieces[i].before();
            QElapsedTimer t;
            t.start();
            pieces[i].work();
            const double s = static_cast<double>(t.nsecsElapsed()) / 1e9;
            if (round > 0) best[i] = std::min(best[i], s);
            if (pieces[i].after) pieces[i].after();
        }
    return best;
}

void compare(const char* name, double program, double floor, const char* floorName, double goal) {
    const double ratio = program / floor;
    std::printf("%-28s %9.2f ms  %-30s %9.2f ms  ratio %5.2f  goal <= %.1f%s\n", name, program * 1e3,
                floorName, floor * 1e3, ratio, goal, ratio > goal ? "  <-- over" : "");
    std::fflush(stdout);
}

// The rows COMPUTEBALANCE sums, grouped as it groups them.
const QString kBarePostSql = QStringLiteral(
    "SELECT T.KIND, T.ACCTCODE, T.SUBACCTCODE, T.ECONUNIT, SUM(T.DEBIT), SUM(T.CREDIT) FROM ("
    "SELECT 'G' AS KIND, D.ACCTCODE, CAST(NULL AS CHAR(20)) AS SUBACCTCODE, H.ECONUNIT, D.DEBIT, D.CREDIT"
    " FROM JEVH H JOIN JEVD D ON D.JEVNUM = H.JEVNUM WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :START"
    " AND H.JEVDATE < :UNTIL PLAN JOIN (H INDEX (JEVH_FUND_DATE), D INDEX (JEVD_JEVNUM))"
    " UNION ALL SELECT 'S', S.ACCTCODE, S.SUBACCTCODE, H.ECONUNIT, S.DEBIT, S.CREDIT"
    " FROM JEVH H JOIN JEVSUBS S ON S.JEVNUM = H.JEVNUM WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :START"
    " AND H.JEVDATE < :UNTIL PLAN JOIN (H INDEX (JEVH_FUND_DATE), S INDEX (JEVSUBS_JEVNUM))) T"
    " GROUP BY 1, 2, 3, 4");

const QString kViewSql = QStringLiteral(
    "SELECT ACCTCODE, SUM(BEGINDEBIT), SUM(BEGINCREDIT), SUM(TOTALDEBIT), SUM(TOTALCREDIT) FROM GLSUMMARY"
    " WHERE FUNDCODE = :FUND AND STARTDATE = :START AND ECONUNIT = :UNIT GROUP BY ACCTCODE");

// The chart the view lists every account of.
const QString kChartSql = QStringLiteral("SELECT ACCTCODE, ACCTNAME, DC FROM CHART");

void bind(db::Query& q) {
    const QString sql = q.sql();
    if (sql.contains(QStringLiteral(":FUND"))) q.bind(QStringLiteral("FUND"), kFund);
    if (sql.contains(QStringLiteral(":UNIT"))) q.bind(QStringLiteral("UNIT"), QStringLiteral("01"));
    if (sql.contains(QStringLiteral(":UNTIL"))) {
        q.bind(QStringLiteral("START"), QDateTime(kJune, QTime(0, 0)));
        q.bind(QStringLiteral("UNTIL"), QDateTime(kJune.addMonths(1), QTime(0, 0)));
    } else if (sql.contains(QStringLiteral(":START"))) {
        q.bind(QStringLiteral("START"), kJune);
    }
}

long long fetchAll(db::Transaction& tr, const QString& sql) {
    db::Query q(book().db, tr);
    q.setSql(sql);
    bind(q);
    long long n = 0;
    for (q.open(); !q.eof(); q.next())
        ++n;
    q.close();
    return n;
}

void printPlans(const char* state) {
    std::printf("\n==== plans: %s ====\n", state);
    const std::pair<const char*, QString> statements[] = {
        {"COMPUTEBALANCE", QStringLiteral("EXECUTE PROCEDURE COMPUTEBALANCE(:FUND, :FIRSTDAY, :LASTDAY)")},
        {"CARRYBALANCE", QStringLiteral("EXECUTE PROCEDURE CARRYBALANCE(:FUND, :NEXTSTART, :FIRSTDAY)")},
        {"COMPUTEBALANCE's select", kBarePostSql},
        // CARRYBALANCE's statements (core/schema/vantor.sql), copied: Firebird gives no plan for a procedure.
        {"CARRYBALANCE's GL rows",
         QStringLiteral(
             "SELECT G.ACCTCODE, G.ECONUNIT, G.ENDDEBIT, G.ENDCREDIT, (SELECT FIRST 1 TRIM(C.DC) FROM CHART C"
             " WHERE C.ACCTCODE = G.ACCTCODE) FROM GLSUMMARY G WHERE G.FUNDCODE = :FUND"
             " AND G.STARTDATE = :FIRSTDAY")},
        {"CARRYBALANCE's GL insert",
         QStringLiteral(
             "SELECT P.ACCTCODE, P.ED, P.DC FROM (SELECT G.ACCTCODE, G.ENDDEBIT AS ED, (SELECT FIRST 1"
             " TRIM(C.DC) FROM CHART C WHERE C.ACCTCODE = G.ACCTCODE) AS DC FROM GLSUMMARY G WHERE"
             " G.FUNDCODE = :FUND AND G.STARTDATE = :FIRSTDAY) P")},
        {"CARRYBALANCE's SL insert",
         QStringLiteral("SELECT S.ACCTCODE, S.ED, (SELECT FIRST 1 TRIM(C.DC) FROM CHART C WHERE C.ACCTCODE ="
                        " S.ACCTCODE) FROM (SELECT ACCTCODE, SUBACCTCODE, ECONUNIT, SUM(ENDDEBIT) AS ED FROM"
                        " SLSUMMARY WHERE FUNDCODE = :FUND AND STARTDATE = :FIRSTDAY GROUP BY ACCTCODE,"
                        " SUBACCTCODE, ECONUNIT) S")},
        {"CARRYBALANCE's GL update",
         QStringLiteral("UPDATE GLSUMMARY SET BEGINDEBIT = 0 WHERE FUNDCODE = :FUND"
                        " AND STARTDATE = :NEXTSTART AND ACCTCODE = :ACCT AND ECONUNIT = :UNIT")},
        {"CARRYBALANCE's SL update",
         QStringLiteral(
             "UPDATE SLSUMMARY SET BEGINDEBIT = 0 WHERE FUNDCODE = :FUND AND STARTDATE = :NEXTSTART"
             " AND ACCTCODE IS NOT DISTINCT FROM :ACCT AND SUBACCTCODE IS NOT DISTINCT FROM :SUB"
             " AND ECONUNIT IS NOT DISTINCT FROM :UNIT")},
        {"CARRYBALANCE's GL ends",
         QStringLiteral(
             "UPDATE GLSUMMARY G SET ENDDEBIT = IIF((SELECT FIRST 1 TRIM(C.DC) FROM CHART C WHERE"
             " C.ACCTCODE = G.ACCTCODE) = 'D', 1, 0) WHERE G.FUNDCODE = :FUND AND G.STARTDATE = :NEXTSTART "
             "AND NOT EXISTS (SELECT 1"
             " FROM GLSUMMARY P WHERE P.FUNDCODE = :FUND AND P.STARTDATE = :FIRSTDAY AND P.ACCTCODE ="
             " G.ACCTCODE AND P.ECONUNIT = G.ECONUNIT)")},
        {"CARRYBALANCE's SL ends",
         QStringLiteral(
             "UPDATE SLSUMMARY S SET ENDDEBIT = 0 WHERE S.FUNDCODE = :FUND AND S.STARTDATE = :NEXTSTART"
             " AND NOT EXISTS (SELECT 1 FROM SLSUMMARY P WHERE P.FUNDCODE = :FUND AND P.STARTDATE ="
             " :FIRSTDAY AND P.ACCTCODE IS NOT DISTINCT FROM S.ACCTCODE AND P.SUBACCTCODE IS NOT DISTINCT"
             " FROM S.SUBACCTCODE AND P.ECONUNIT IS NOT DISTINCT FROM S.ECONUNIT)")},
        {"stored view", kViewSql},
        {"stored view's chart", kChartSql},
    };
    int flagged = 0;
    for (const auto& [name, sql] : statements) {
        db::Work w(book().db, db::Transaction::Mode::ReadOnly);
        db::Query q(book().db, w.tr());
        q.setSql(sql);
        const QString plan = q.plan().simplified();
        const QString detailed = q.plan(true);
        w.commit();
        QString flags;
        const QStringList natural = db::NaturalScans(
            detailed, {QStringLiteral("JEVH"), QStringLiteral("JEVD"), QStringLiteral("JEVSUBS"),
                       QStringLiteral("GLSUMMARY"), QStringLiteral("SLSUMMARY")});
        if (!natural.isEmpty()) flags += QStringLiteral("   <-- read in full: ") + natural.join(u", ");
        const QStringList anded = db::AndedInnerStreams(plan);
        if (!anded.isEmpty())
            flags += QStringLiteral("   <-- ANDed on an inner stream: ") + anded.join(u"; ");
        if (plan.contains(QStringLiteral("JEVD_ACCTCODE")))
            flags += QStringLiteral("   <-- JEVD_ACCTCODE joins");
        if (!flags.isEmpty()) ++flagged;
        std::printf("%-24s %s%s\n", name,
                    qPrintable(plan.isEmpty() ? QStringLiteral("(no plan given)") : plan), qPrintable(flags));
    }
    std::printf("flagged plans: %d\n", flagged);
    std::fflush(stdout);
}

// Runs `sql` on its own transaction and commits.
void execute(const QString& sql) {
    db::Work w(book().db);
    db::Query q(book().db, w.tr());
    q.setSql(sql);
    bind(q);
    q.exec();
    w.commit();
}

// A month first closed forwards into a month that never had rows. Each turn copies June's rows to January of
// a year of its own (outside the timing) and forwards that January into its February; its floor inserts the
// same rows at a date of its own. Nothing is removed, so neither meets rows that another turn left behind.
int freshTurn = 0;

QString freshDate(int year, int month) {
    return QDate(year, month, 1).toString(Qt::ISODate);
}

void copyJuneTo(int year) {
    execute(QStringLiteral(
                "INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT, BEGINCREDIT,"
                " TOTALDEBIT, TOTALCREDIT, ENDDEBIT, ENDCREDIT) SELECT FUNDCODE, DATE '%1', ACCTCODE,"
                " ECONUNIT, BEGINDEBIT, BEGINCREDIT, TOTALDEBIT, TOTALCREDIT, ENDDEBIT, ENDCREDIT"
                " FROM GLSUMMARY WHERE FUNDCODE = :FUND AND STARTDATE = :START")
                .arg(freshDate(year, 1)));
    execute(QStringLiteral(
                "INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT, BEGINDEBIT,"
                " BEGINCREDIT, TOTALDEBIT, TOTALCREDIT, ENDDEBIT, ENDCREDIT) SELECT FUNDCODE, DATE '%1',"
                " ACCTCODE, SUBACCTCODE, ECONUNIT, BEGINDEBIT, BEGINCREDIT, TOTALDEBIT, TOTALCREDIT,"
                " ENDDEBIT, ENDCREDIT FROM SLSUMMARY WHERE FUNDCODE = :FUND AND STARTDATE = :START")
                .arg(freshDate(year, 1)));
}

// The bare forwarding of June's rows to `date`: one select and insert each of the general and the
// subsidiary rows, summed by account, subsidiary and unit as the procedure sums them, and the commit.
void bareForward(const QString& date) {
    db::Work w(book().db);
    db::Query q(book().db, w.tr());
    q.setSql(QStringLiteral("INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT,"
                            " BEGINCREDIT, TOTALDEBIT, TOTALCREDIT) SELECT FUNDCODE, DATE '%1',"
                            " ACCTCODE, ECONUNIT, ENDDEBIT, ENDCREDIT, 0, 0 FROM GLSUMMARY"
                            " WHERE FUNDCODE = :FUND AND STARTDATE = :START")
                 .arg(date));
    bind(q);
    q.exec();
    db::Query sub(book().db, w.tr());
    sub.setSql(QStringLiteral("INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT,"
                              " BEGINDEBIT, BEGINCREDIT, TOTALDEBIT, TOTALCREDIT) SELECT FUNDCODE,"
                              " DATE '%1', ACCTCODE, SUBACCTCODE, ECONUNIT, COALESCE(SUM(ENDDEBIT), 0),"
                              " COALESCE(SUM(ENDCREDIT), 0), 0, 0 FROM SLSUMMARY"
                              " WHERE FUNDCODE = :FUND AND STARTDATE = :START"
                              " GROUP BY FUNDCODE, ACCTCODE, SUBACCTCODE, ECONUNIT")
                   .arg(date));
    bind(sub);
    sub.exec();
    w.commit();
}

// The bare forwarding of June's rows onto July's rows that are already there: one MERGE each of the
// general and the subsidiary rows (summed as the procedure sums them), writing the beginning and ending
// columns of the rows found and inserting the rest, and the commit. The same writes as Close again, the bare
// way, short of the endings of July's rows that nothing was carried into.
void bareMergeForward() {
    const QString next = QDate(kYear, 7, 1).toString(Qt::ISODate);
    // Each row's normal side from the chart, and the ending written with the beginning, as Close writes them.
    const QString ends =
        QStringLiteral(" WHEN MATCHED THEN UPDATE SET T.BEGINDEBIT = S.ED, T.BEGINCREDIT = S.EC,"
                       " T.ENDDEBIT = IIF(S.DC = 'D', S.ED + COALESCE(T.TOTALDEBIT, 0) - S.EC - "
                       "COALESCE(T.TOTALCREDIT, 0), 0),"
                       " T.ENDCREDIT = IIF(S.DC = 'D', 0, S.EC + COALESCE(T.TOTALCREDIT, 0) - S.ED - "
                       "COALESCE(T.TOTALDEBIT, 0))");
    const QString dc =
        QStringLiteral("(SELECT FIRST 1 TRIM(C.DC) FROM CHART C WHERE C.ACCTCODE = %1.ACCTCODE)");
    db::Work w(book().db);
    db::Query q(book().db, w.tr());
    q.setSql(
        QStringLiteral("MERGE INTO GLSUMMARY T USING (SELECT G.FUNDCODE, G.ACCTCODE, G.ECONUNIT,"
                       " COALESCE(G.ENDDEBIT, 0) AS ED, COALESCE(G.ENDCREDIT, 0) AS EC, %2 AS DC"
                       " FROM GLSUMMARY G WHERE G.FUNDCODE = :FUND AND G.STARTDATE = :START) S"
                       " ON T.FUNDCODE = S.FUNDCODE AND T.STARTDATE = DATE '%1' AND T.ACCTCODE = S.ACCTCODE"
                       " AND T.ECONUNIT = S.ECONUNIT")
            .arg(next, dc.arg(QStringLiteral("G"))) +
        ends +
        QStringLiteral(
            " WHEN NOT MATCHED THEN INSERT (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT,"
            " BEGINCREDIT, TOTALDEBIT, TOTALCREDIT, ENDDEBIT, ENDCREDIT) VALUES (S.FUNDCODE,"
            " DATE '%1', S.ACCTCODE, S.ECONUNIT, S.ED, S.EC, 0, 0, IIF(S.DC = 'D', S.ED - S.EC, 0),"
            " IIF(S.DC = 'D', 0, S.EC - S.ED))")
            .arg(next));
    bind(q);
    q.exec();
    db::Query sub(book().db, w.tr());
    sub.setSql(
        QStringLiteral("MERGE INTO SLSUMMARY T USING (SELECT X.*, %2 AS DC FROM (SELECT FUNDCODE,"
                       " ACCTCODE, SUBACCTCODE, ECONUNIT, COALESCE(SUM(ENDDEBIT), 0) AS ED,"
                       " COALESCE(SUM(ENDCREDIT), 0) AS EC FROM SLSUMMARY"
                       " WHERE FUNDCODE = :FUND AND STARTDATE = :START"
                       " GROUP BY FUNDCODE, ACCTCODE, SUBACCTCODE, ECONUNIT) X) S"
                       " ON T.FUNDCODE = S.FUNDCODE AND T.STARTDATE = DATE '%1'"
                       " AND T.ACCTCODE = S.ACCTCODE AND T.SUBACCTCODE = S.SUBACCTCODE"
                       " AND T.ECONUNIT = S.ECONUNIT")
            .arg(next, dc.arg(QStringLiteral("X"))) +
        ends +
        QStringLiteral(" WHEN NOT MATCHED THEN INSERT (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE,"
                       " ECONUNIT, BEGINDEBIT, BEGINCREDIT, TOTALDEBIT, TOTALCREDIT, ENDDEBIT, ENDCREDIT)"
                       " VALUES (S.FUNDCODE, DATE '%1', S.ACCTCODE, S.SUBACCTCODE, S.ECONUNIT, S.ED, S.EC,"
                       " 0, 0, IIF(S.DC = 'D', S.ED - S.EC, 0), IIF(S.DC = 'D', 0, S.EC - S.ED))")
            .arg(next));
    bind(sub);
    sub.exec();
    w.commit();
}

void timeAll(const char* state) {
    std::printf("\n==== times, June %d: %s ====\n", kYear, state);
    statements::TrialBalancePosting posting(book().db);
    const std::vector<double> post = bestOfEach({{[&] { posting.post(kFund, kYear, 6); }}, {[] {
                                                     db::Work w(book().db, db::Transaction::Mode::ReadOnly);
                                                     fetchAll(w.tr(), kBarePostSql);
                                                     w.commit();
                                                 }}},
                                                15);
    compare("Post", post[0], post[1], "bare grouped select", 1.2);

    // Again over the rows the previous turn wrote, against the bare forwarding to another date (removed
    // again outside the timing); and into a month never written, against the bare forwarding to a date never
    // written.
    const Timed bareAgain{
        [] { bareForward(QStringLiteral("2099-01-01")); },
        {},
        [] {
            execute(QStringLiteral("DELETE FROM GLSUMMARY WHERE STARTDATE = DATE '2099-01-01'"));
            execute(QStringLiteral("DELETE FROM SLSUMMARY WHERE STARTDATE = DATE '2099-01-01'"));
        }};
    const Timed again{[&] { posting.closeAndForward(kFund, kYear, 6); }};
    const Timed bareFirst{[] { bareForward(freshDate(2300 + ++freshTurn, 1)); }};
    const Timed first{[&] { posting.closeAndForward(kFund, 2100 + freshTurn, 1); },
                      [] { copyJuneTo(2100 + ++freshTurn); }};
    const Timed bareMerge{[] { bareMergeForward(); }};
    const std::vector<double> closes = bestOfEach({bareAgain, again, bareFirst, first, bareMerge}, 30);
    compare("Close, July's rows there", closes[1], closes[0], "bare select, insert, commit", 1.3);
    compare("Close, July's rows there", closes[1], closes[4], "bare merge onto them, commit", 1.3);
    compare("Close, a month never written", closes[3], closes[2], "bare select, insert, commit", 1.3);

    const std::vector<double> views = bestOfEach(
        {{[&] { posting.loadFromSummary(kFund, statements::TrialBalanceScope::Proper, {}, kYear, 6); }},
         {[] {
             db::Work w(book().db, db::Transaction::Mode::ReadOnly);
             fetchAll(w.tr(), kViewSql);
             w.commit();
         }},
         {[] {
             db::Work w(book().db, db::Transaction::Mode::ReadOnly);
             fetchAll(w.tr(), kViewSql);
             fetchAll(w.tr(), kChartSql);
             w.commit();
         }}},
        30);
    compare("stored view", views[0], views[1], "one grouped select", 1.3);
    compare("stored view", views[0], views[2], "grouped select and the chart's", 1.3);
}

} // namespace

int main() {
    printPlans("as written (statistics of the empty tables)");
    timeAll("as written (statistics of the empty tables)");
    RefreshIndexStatistics(book().db);
    printPlans("after the statistics were computed again");
    timeAll("after the statistics were computed again");
    return 0;
}
