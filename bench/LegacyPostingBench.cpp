// The report window's "Post to Ledgers" and its trial balance for December of the last year of a ten-year
// book of about a million voucher lines with a grown chart (3,000 more accounts, seven subsidiaries each),
// each against the bare statements of the same rows in the same run: the month's totals zeroed, the grouped
// selects of the month's lines and subsidiary postings, one prepared update per group, the end balances set;
// for the trial balance the one select of the chart with the month's rows and one prepared update per row.
// As the book stands after it was written and after the statistics were computed again, with the plans of
// every statement. Goal: at most 1.3 times the bare statements. It reports; it never fails.
//
//     bench_legacy_posting
#include "bench/BookGenerator.h"
#include "core/IndexStatistics.h"
#include "legacy/LegacyPosting.h"
#include "legacy/LegacyTrialBalance.h"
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
// Ten years of 1,667 vouchers a month make 200,040 vouchers, so a million lines means about five
// to a voucher. The first and last year reappear in kDecember and as literal dates in the inserts
// of book(), and have to change together.
const bench::BookOptions kOptions{.year = 2015, .years = 10, .vouchersPerMonth = 1667, .chartAccounts = 3000,
                                  .subsidiariesPerAccount = 7};
const legacy::LegacyPeriod kDecember{QStringLiteral("100"), 2024, 12};

// The first call opens the book and adds December's summary rows in a transaction of its own,
// committed before the book is handed out. Later calls return the same object.
bench::BenchBook& book() {
    static const std::unique_ptr<bench::BenchBook> b = [] {
        const QString file = bench::CachedBookFile(QStringLiteral(VANTOR_BENCH_CACHE_DIR),
                                                   QStringLiteral("legacy-posting-grown-1m-v%1.fdb")
                                                       .arg(bench::kBookDataVersion),
                                                   kOptions);
        std::fprintf(stderr, "book: %s\n", qPrintable(file));
        auto made = std::make_unique<bench::BenchBook>(file);
        // December's rows of every account and subsidiary, from the book's opening rows.
        db::Work w(made->db);
        // Each insert copies the rows of January 2015 to December 2024, keeping the beginning
        // balances and setting totals and end balances to zero. The statements measured here only
        // update summary rows, so without these copies they would find nothing to change.
        for (const char* sql :
             {"INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT, BEGINCREDIT, TOTALDEBIT,"
              " TOTALCREDIT, ENDDEBIT, ENDCREDIT) SELECT FUNDCODE, '2024-12-01', ACCTCODE, ECONUNIT, BEGINDEBIT,"
              " BEGINCREDIT, 0, 0, 0, 0 FROM GLSUMMARY WHERE FUNDCODE = '100' AND STARTDATE = '2015-01-01'",
              "INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT, BEGINDEBIT, BEGINCREDIT,"
              " TOTALDEBIT, TOTALCREDIT, ENDDEBIT, ENDCREDIT) SELECT FUNDCODE, '2024-12-01', ACCTCODE, SUBACCTCODE,"
              " ECONUNIT, BEGINDEBIT, BEGINCREDIT, 0, 0, 0, 0 FROM SLSUMMARY WHERE FUNDCODE = '100'"
              " AND STARTDATE = '2015-01-01'"}) {
            db::Query q(made->db, w.tr());
            q.setSql(QString::fromLatin1(sql));
            q.exec();
        }
        w.commit();
        return made;
    }();
    return *b;
}

// Each side runs once untimed to warm the caches. Then the two take turns for five rounds, so a
// slow spell of the machine tends to touch both, and the shortest time of each is returned in
// seconds.
std::pair<double, double> bestPair(const std::function<void()>& a, const std::function<void()>& b) {
    a();
    b();
    double ta = 1e9, tb = 1e9;
    for (int i = 0; i < 5; ++i)
        for (auto [work, best] : {std::pair{&a, &ta}, std::pair{&b, &tb}}) {
            QElapsedTimer t;
            t.start();
            (*work)();
            *best = std::min(*best, static_cast<double>(t.nsecsElapsed()) / 1e9);
        }
    return {ta, tb};
}

// Takes seconds and prints milliseconds. 300 ms against a bare 200 ms gives 1.50 and is marked as
// over; a ratio equal to the goal is not.
void compare(const char* name, double program, double floor) {
    const double ratio = program / floor;
    std::printf("%-18s %9.1f ms   bare %9.1f ms   ratio %5.2f  goal <= %.1f%s\n", name, program * 1e3,
                floor * 1e3, ratio, kGoal, ratio > kGoal ? "  <-- over" : "");
    std::fflush(stdout);
}

// barePostToLedgers() reads the columns by position: unit, account, then the debit and credit sums
// at 2 and 3. The subsidiary select below has one more key, which moves its sums to 3 and 4.
const QString kGlGroups = QStringLiteral(
    "SELECT H.ECONUNIT, D.ACCTCODE, SUM(D.DEBIT), SUM(D.CREDIT) FROM JEVH H JOIN JEVD D ON D.JEVNUM = H.JEVNUM"
    " WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :START AND H.JEVDATE < :UNTIL AND D.ACCTCODE IS NOT NULL"
    " GROUP BY 1, 2 PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), D INDEX (JEVD_JEVNUM)))");
const QString kSlGroups = QStringLiteral(
    "SELECT H.ECONUNIT, S.ACCTCODE, S.SUBACCTCODE, SUM(S.DEBIT), SUM(S.CREDIT) FROM JEVH H JOIN JEVSUBS S"
    " ON S.JEVNUM = H.JEVNUM WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :START AND H.JEVDATE < :UNTIL"
    " AND S.ACCTCODE IS NOT NULL GROUP BY 1, 2, 3"
    " PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), S INDEX (JEVSUBS_JEVNUM)))");
const QString kGlUpdate = QStringLiteral("UPDATE GLSUMMARY SET TOTALDEBIT = :TD, TOTALCREDIT = :TC WHERE FUNDCODE"
                                         " = :FUND AND STARTDATE = :DAY AND ACCTCODE = :ACCT AND ECONUNIT = :UNIT");
// IS NOT DISTINCT FROM treats two nulls as equal, so a null :SUB can match a row without a
// subsidiary code; a plain equals sign never would.
const QString kSlUpdate = QStringLiteral(
    "UPDATE SLSUMMARY SET TOTALDEBIT = :TD, TOTALCREDIT = :TC WHERE FUNDCODE = :FUND AND STARTDATE = :DAY"
    " AND ACCTCODE = :ACCT AND ECONUNIT = :UNIT AND SUBACCTCODE IS NOT DISTINCT FROM :SUB");
// The fund and day conditions belong in the ON clause: in WHERE they would drop every account that
// has no summary row for the month. Such an account comes back once with null G columns, while one
// with several units gives a row for each.
const QString kTbRead = QStringLiteral(
    "SELECT C.ACCTCODE, C.ACCTNAME, C.DC, C.TRIAL, G.ECONUNIT, G.BEGINDEBIT, G.BEGINCREDIT, G.TOTALDEBIT,"
    " G.TOTALCREDIT FROM CHART C LEFT JOIN GLSUMMARY G ON G.FUNDCODE = :FUND AND G.STARTDATE = :DAY"
    " AND G.ACCTCODE = C.ACCTCODE WHERE C.ACCTCODE IS NOT NULL ORDER BY C.ACCTCODE, G.ECONUNIT");
const QString kTbWrite = QStringLiteral("UPDATE GLSUMMARY SET ENDDEBIT = :ED, ENDCREDIT = :EC WHERE FUNDCODE ="
                                        " :FUND AND STARTDATE = :DAY AND ACCTCODE = :ACCT AND ECONUNIT = :UNIT");

// Looks into the statement's text to see which period parameters it has, so one function serves
// them all. :FUND is bound without a check and must therefore occur in each statement, and a
// statement with :UNTIL must also have :START.
void bindPeriod(db::Query& q) {
    const QString sql = q.sql();
    q.bind(QStringLiteral("FUND"), kDecember.Fund);
    if (sql.contains(QStringLiteral(":UNTIL"))) {
        q.bind(QStringLiteral("START"), QDateTime(kDecember.first(), QTime(0, 0)));
        q.bind(QStringLiteral("UNTIL"), QDateTime(kDecember.next(), QTime(0, 0)));
    }
    if (sql.contains(QStringLiteral(":DAY"))) q.bind(QStringLiteral("DAY"), kDecember.first());
}

// Runs in the caller's transaction and leaves the commit to the caller.
void exec(db::Transaction& tr, const QString& sql) {
    db::Query q(book().db, tr);
    q.setSql(sql);
    bindPeriod(q);
    q.exec();
}

// The bare way: the same statements, each group's sums written as they come.
void barePostToLedgers() {
    db::Work w(book().db);
    // Zeroing comes first because the updates below reach only groups with postings in the month.
    // A row without any would otherwise keep totals from an earlier run.
    for (const char* t : {"GLSUMMARY", "SLSUMMARY"})
        exec(w.tr(), QStringLiteral("UPDATE %1 SET TOTALDEBIT = 0, TOTALCREDIT = 0, ENDDEBIT = 0, ENDCREDIT = 0"
                                    " WHERE FUNDCODE = :FUND AND STARTDATE = :DAY")
                         .arg(QLatin1String(t)));
    for (bool sl : {false, true}) {
        // Both queries share the transaction, and the update gets its text once per table, so each
        // group costs only new parameter values and an execution.
        db::Query read(book().db, w.tr()), upd(book().db, w.tr());
        read.setSql(sl ? kSlGroups : kGlGroups);
        bindPeriod(read);
        upd.setSql(sl ? kSlUpdate : kGlUpdate);
        for (read.open(); !read.eof(); read.next()) {
            // Position of the debit sum; the credit sum follows it.
            const int a = sl ? 3 : 2;
            // The net movement goes to the debit side and the credit total is set to zero: debits
            // of 500 and credits of 200 store 300 and 0, while the reverse stores -300 and 0.
            upd.bind(QStringLiteral("TD"), read.field(a).asCurrency() - read.field(a + 1).asCurrency());
            upd.bind(QStringLiteral("TC"), Currency());
            bindPeriod(upd);
            upd.bind(QStringLiteral("ACCT"), read.field(1).asString());
            upd.bind(QStringLiteral("UNIT"), read.field(0).asString());
            if (sl) upd.bind(QStringLiteral("SUB"), read.field(2).asString());
            upd.exec();
        }
        // Has to follow the loop, as it adds the totals just written. A beginning of 1,000 and a
        // total of 300 end at 1,300. COALESCE counts a null as zero, since a sum with a null would
        // itself be null.
        exec(w.tr(), QStringLiteral("UPDATE %1 SET ENDDEBIT = COALESCE(BEGINDEBIT, 0) + COALESCE(TOTALDEBIT, 0),"
                                    " ENDCREDIT = COALESCE(BEGINCREDIT, 0) + COALESCE(TOTALCREDIT, 0)"
                                    " WHERE FUNDCODE = :FUND AND STARTDATE = :DAY")
                         .arg(sl ? QStringLiteral("SLSUMMARY") : QStringLiteral("GLSUMMARY")));
    }
    w.commit();
}

// Adds up the totals already stored in GLSUMMARY, so its figures depend on a posting having run
// before it; run() keeps that order.
void bareTrialBalance() {
    db::Work w(book().db);
    db::Query read(book().db, w.tr()), upd(book().db, w.tr());
    read.setSql(kTbRead);
    bindPeriod(read);
    upd.setSql(kTbWrite);
    for (read.open(); !read.eof(); read.next()) {
        // A null unit marks an account without a summary row for the month, so there is nothing to
        // write back.
        if (read.field(4).isNull()) continue;
        // Columns 5 and 6 are the beginning debit and credit, 7 and 8 the month's totals, so each
        // side adds columns two apart.
        upd.bind(QStringLiteral("ED"), read.field(5).asCurrency() + read.field(7).asCurrency());
        upd.bind(QStringLiteral("EC"), read.field(6).asCurrency() + read.field(8).asCurrency());
        bindPeriod(upd);
        upd.bind(QStringLiteral("ACCT"), read.field(0).asString());
        upd.bind(QStringLiteral("UNIT"), read.field(4).asString());
        upd.exec();
    }
    read.close();
    w.commit();
}

// Lists the plans of the bare statements. The two grouped selects carry an explicit PLAN and
// should read the same in both states; the others leave the choice to the optimizer and can change
// with the statistics.
void printPlans(const char* state) {
    std::printf("\n==== plans: %s ====\n", state);
    for (const auto& [name, sql] : {std::pair{"lines by unit", kGlGroups}, {"postings by unit", kSlGroups},
                                    {"GL total update", kGlUpdate}, {"SL total update", kSlUpdate},
                                    {"trial balance read", kTbRead}, {"end write-back", kTbWrite}}) {
        db::Work w(book().db, db::Transaction::Mode::ReadOnly);
        db::Query q(book().db, w.tr());
        q.setSql(sql);
        std::printf("%-20s %s\n", name, qPrintable(q.plan().simplified()));
        w.commit();
    }
    std::fflush(stdout);
}

void run(const char* state) {
    std::printf("\n==== %s ====\n", state);
    // The program and the bare statements write the same December rows in turn, and both commit,
    // so each run starts from what the other left.
    auto [post, barePost] = bestPair([] { legacy::LegacyPostToLedgers(book().db).run(kDecember); },
                                     barePostToLedgers);
    compare("Post to Ledgers", post, barePost);
    auto [tb, bareTb] = bestPair([] { legacy::ComputeLegacyTrialBalance(book().db, kDecember); }, bareTrialBalance);
    compare("trial balance", tb, bareTb);
    printPlans(state);
}

} // namespace

int main() {
    // Called first so that the book is ready, December's rows included, before any heading or time
    // is printed.
    book();
    run("as written");
    // Firebird keeps an index's selectivity as last computed, so the optimizer does not take
    // account of the rows added since until this call. That is why the same measures run again
    // after it.
    RefreshIndexStatistics(book().db);
    run("statistics computed");
    return 0;
}
