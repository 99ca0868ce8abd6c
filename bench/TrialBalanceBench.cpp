// The live trial balance on the ten-year book of about a million voucher lines (bench::MillionLineBookFile,
// shared with bench_voucher_plans), December of the book's last year for the General Fund: "Consolidated"
// (read only) and "Proper" (read and store the month-end rows), each against the bare grouped selects of the
// same rows: the openings at 1 January and the movements of the fund's vouchers from 1 January to the end of
// December (JEVH joined with JEVD, the faster of headers first and the optimizer's own choice). The book
// gets an opening row per chart account first, so the openings read something. Each figure is printed beside
// its goal (at most 1.2 times the bare selects), with the store's time, as the book stands after it was
// written (the statistics of the empty tables) and after the statistics were computed again, with every
// statement's plan, a flag when the fund-and-date index does not drive the movements, when the lines' account
// index joins, or when indexes are ANDed on an inner stream, and a check that the rows equal the bare ones.
// It reports; it never fails.
//
//     bench_trial_balance
#include "bench/BookGenerator.h"
#include "core/IndexStatistics.h"
#include "platform/db/PlanCheck.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "statements/TrialBalanceCompute.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>

using namespace vantor;

namespace {

constexpr double kGoal = 1.2;
const int kYear = bench::kMillionBookFirstYear + bench::kMillionBookYears - 1;

bench::BenchBook& book() {
    static const std::unique_ptr<bench::BenchBook> b = [] {
        const QString file = bench::MillionLineBookFile(QStringLiteral(VANTOR_BENCH_CACHE_DIR));
        std::fprintf(stderr, "book: %s\n", qPrintable(file));
        auto made = std::make_unique<bench::BenchBook>(file);
        // An opening row for every chart account of the proper, at 1 January of the year.
        db::Work w(made->db);
        db::Query q(made->db, w.tr());
        q.setSql(QStringLiteral("INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT, "
                                "BEGINCREDIT) SELECT '100', :START, ACCTCODE, '01', 1000, 0 FROM CHART"));
        q.bind(QStringLiteral("START"), QDate(kYear, 1, 1));
        q.exec();
        w.commit();
        return made;
    }();
    return *b;
}

statements::TrialBalanceSelection december(statements::TrialBalanceScope scope) {
    statements::TrialBalanceSelection s;
    s.Year = kYear;
    s.Month = 12;
    s.FundCode = QStringLiteral("100");
    s.Scope = scope;
    return s;
}

QString bareOpeningsSql() {
    return QStringLiteral("SELECT ACCTCODE, SUM(BEGINDEBIT), SUM(BEGINCREDIT) FROM GLSUMMARY"
                          " WHERE FUNDCODE = '100' AND STARTDATE = :YEARSTART AND ECONUNIT > '00'"
                          " GROUP BY ACCTCODE");
}

QString bareMovementsSql(bool headersFirst) {
    return QStringLiteral("SELECT D.ACCTCODE, SUM(D.DEBIT), SUM(D.CREDIT) FROM JEVH H JOIN JEVD D"
                          " ON D.JEVNUM = H.JEVNUM WHERE H.FUNDCODE = '100' AND H.JEVDATE >= :START"
                          " AND H.JEVDATE < :UNTIL AND H.ECONUNIT > '00' AND (H.CLOSINGJEV IS NULL"
                          " OR H.CLOSINGJEV <> 'Y') GROUP BY D.ACCTCODE") +
           (headersFirst ? QStringLiteral(" PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), D INDEX (JEVD_JEVNUM)))")
                         : QString());
}

void bindBare(db::Query& q) {
    if (q.sql().contains(QStringLiteral(":YEARSTART"))) q.bind(QStringLiteral("YEARSTART"), QDate(kYear, 1, 1));
    if (q.sql().contains(QStringLiteral(":START")))
        q.bind(QStringLiteral("START"), QDateTime(QDate(kYear, 1, 1), QTime(0, 0)));
    if (q.sql().contains(QStringLiteral(":UNTIL")))
        q.bind(QStringLiteral("UNTIL"), QDateTime(QDate(kYear + 1, 1, 1), QTime(0, 0)));
}

// Rows of a grouped select: code -> "debit/credit".
std::map<QString, QString> fetch(const QString& sql) {
    db::Work w(book().db, db::Transaction::Mode::ReadOnly);
    db::Query q(book().db, w.tr());
    q.setSql(sql);
    bindBare(q);
    std::map<QString, QString> rows;
    for (q.open(); !q.eof(); q.next())
        rows[q.field(0).asString().trimmed()] =
            q.field(1).asCurrency().toPlainString() + QLatin1Char('/') + q.field(2).asCurrency().toPlainString();
    q.close();
    w.commit();
    return rows;
}

double best(const std::function<void()>& work) {
    work();
    double s = 1e9;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        s = std::min(s, static_cast<double>(t.nsecsElapsed()) / 1e9);
    }
    return s;
}

void printPlans(const char* state) {
    std::printf("\n==== plans: %s ====\n", state);
    int flagged = 0;
    for (const auto scope : {statements::TrialBalanceScope::Consolidated, statements::TrialBalanceScope::Proper}) {
        const statements::TrialBalanceCompute compute(book().db, december(scope));
        for (const auto& st : compute.statements(true)) {
            db::Work w(book().db, db::Transaction::Mode::ReadOnly);
            db::Query q(book().db, w.tr());
            q.setSql(st.sql);
            const QString plan = q.plan().simplified();
            w.commit();
            QString flags;
            const QStringList anded = db::AndedInnerStreams(plan);
            if (!anded.isEmpty()) flags += QStringLiteral("   <-- ANDed on an inner stream: ") + anded.join(u"; ");
            if (plan.contains(QStringLiteral("JEVD_ACCTCODE"))) flags += QStringLiteral("   <-- JEVD_ACCTCODE joins");
            if (st.name == QLatin1String("movements") &&
                !plan.contains(QStringLiteral("JOIN (H INDEX (JEVH_FUND_DATE)")))
                flags += QStringLiteral("   <-- JEVH_FUND_DATE does not drive");
            if (!flags.isEmpty()) ++flagged;
            std::printf("%-14s %-26s %s%s\n", scope == statements::TrialBalanceScope::Proper ? "proper" : "consolidated",
                        qPrintable(st.name), qPrintable(plan), qPrintable(flags));
        }
    }
    std::printf("flagged plans: %d\n", flagged);
    std::fflush(stdout);
}

void timeAll(const char* state) {
    std::printf("\n==== times: %s ====\n", state);
    const auto run = [](statements::TrialBalanceScope scope) {
        return statements::TrialBalanceCompute(book().db, december(scope)).run(true);
    };
    // The rows against the bare selects'.
    const statements::TrialBalanceResult r = run(statements::TrialBalanceScope::Consolidated);
    const std::map<QString, QString> moves = fetch(bareMovementsSql(true));
    const std::map<QString, QString> opens = fetch(bareOpeningsSql());
    int differ = 0, withMoves = 0;
    for (const auto& row : r.Rows) {
        const auto m = moves.find(row.AcctCode);
        const QString mine = row.TotalDebit ? row.TotalDebit->toPlainString() + QLatin1Char('/') +
                                                  row.TotalCredit->toPlainString()
                                            : QString();
        if (m != moves.end()) ++withMoves;
        if ((m == moves.end() ? QString() : m->second) != mine) ++differ;
        const auto o = opens.find(row.AcctCode);
        const Currency begin = row.BeginDebit.value_or(Currency()) - row.BeginCredit.value_or(Currency());
        if (o != opens.end() && row.DC == QLatin1String("D") &&
            o->second != begin.toPlainString() + QStringLiteral("/0"))
            ++differ;
    }
    std::printf("rows: %zu accounts, %d with movements; bare: %zu movement groups, %zu opening groups; %s\n",
                r.Rows.size(), withMoves, moves.size(), opens.size(),
                differ == 0 && static_cast<size_t>(withMoves) == moves.size() ? "equal" : "<-- DIFFER");

    const double headers = best([] { fetch(bareMovementsSql(true)); });
    const double free = best([] { fetch(bareMovementsSql(false)); });
    const double openings = best([] { fetch(bareOpeningsSql()); });
    const double bare = std::min(headers, free) + openings;
    const double consolidated = best([&] { run(statements::TrialBalanceScope::Consolidated); });
    const double proper = best([&] { run(statements::TrialBalanceScope::Proper); });
    std::printf("bare grouped selects: movements %.1f ms (%s), openings %.1f ms\n", std::min(headers, free) * 1e3,
                headers <= free ? "headers first" : "optimizer's plan", openings * 1e3);
    for (const auto& [name, seconds] : {std::pair{"consolidated (read only)", consolidated},
                                        std::pair{"proper (read + store)", proper}}) {
        const double ratio = seconds / bare;
        std::printf("%-26s %9.1f ms  bare %9.1f ms  ratio %5.2f  goal <= %.1f%s\n", name, seconds * 1e3, bare * 1e3,
                    ratio, kGoal, ratio > kGoal ? "  <-- over" : "");
    }
    // The store alone: the proper's statements that zero and write the month-end rows, run on its rows.
    const statements::TrialBalanceResult p = run(statements::TrialBalanceScope::Proper);
    const statements::TrialBalanceCompute compute(book().db, december(statements::TrialBalanceScope::Proper));
    QString zeroSql, upsertSql;
    for (const auto& st : compute.statements(true)) {
        if (st.name.startsWith(QStringLiteral("zero"))) zeroSql = st.sql;
        if (st.name.startsWith(QStringLiteral("store"))) upsertSql = st.sql;
    }
    const double store = best([&] {
        db::Work w(book().db);
        db::Query zero(book().db, w.tr());
        zero.setSql(zeroSql);
        zero.bind(QStringLiteral("FUND"), QStringLiteral("100"));
        zero.bind(QStringLiteral("START"), QDate(kYear, 12, 1));
        zero.bind(QStringLiteral("UNIT"), QStringLiteral("01"));
        zero.exec();
        db::Query upsert(book().db, w.tr());
        upsert.setSql(upsertSql);
        for (const auto& row : p.Rows) {
            upsert.bind(QStringLiteral("FUND"), QStringLiteral("100"));
            upsert.bind(QStringLiteral("START"), QDate(kYear, 12, 1));
            upsert.bind(QStringLiteral("ACCT"), row.AcctCode);
            upsert.bind(QStringLiteral("UNIT"), QStringLiteral("01"));
            upsert.bind(QStringLiteral("ENDDEBIT"), row.EndDebit);
            upsert.bind(QStringLiteral("ENDCREDIT"), row.EndCredit);
            upsert.exec();
        }
        w.commit();
    });
    std::printf("store of %d month-end rows: %.1f ms (in the proper's %.1f ms)\n", p.StoredRows, store * 1e3,
                proper * 1e3);
    std::fflush(stdout);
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
