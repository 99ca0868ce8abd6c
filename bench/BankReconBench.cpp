// The book side of the bank reconciliation on the ten-year book of about a million voucher lines
// (bench::MillionLineBookFile, generated once into build/bench-cache/): one bank subsidiary's December of the
// book's last year, read through bank/BookLines.h, against the best bare selects of the same rows in the same
// run. The bare selects read the same rows and compute nothing, each in the two shapes a hand-written query
// would take (the period's headers of the fund first, or the account's postings first by its code index), the
// faster of the two counting. Each figure is printed beside its goal (at most 1.3 times), as the book stands
// after it was written (the statistics of the empty tables) and after the statistics were computed again,
// with every query's plan, the records read per row, and a flag for a NATURAL read or indexes ANDed on an
// inner stream. It reports; it never fails.
//
//     bench_bank_recon
#include "bank/BookLines.h"
#include "bench/BookGenerator.h"
#include "bench/RecordReads.h"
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
const QString kSub = QStringLiteral("001");

bench::BenchBook& book() {
    static const std::unique_ptr<bench::BenchBook> b = [] {
        const QString file = bench::MillionLineBookFile(QStringLiteral(VANTOR_BENCH_CACHE_DIR));
        std::fprintf(stderr, "book: %s\n", qPrintable(file));
        return std::make_unique<bench::BenchBook>(file);
    }();
    return *b;
}

bank::BankAccountMonth december() {
    const int lastYear = bench::kMillionBookFirstYear + bench::kMillionBookYears - 1;
    return {QStringLiteral("100"), QStringLiteral("01"), kSub, QDate(lastYear, 12, 1)};
}

QDateTime midnight(const QDate& d) {
    return QDateTime(d, QTime(0, 0));
}

// Binds whichever of the book side's parameters the statement names.
void bindAll(db::Query& q) {
    const bank::BankAccountMonth m = december();
    const QString sql = q.sql();
    auto has = [&](const char* name) { return sql.contains(QLatin1Char(':') + QLatin1String(name)); };
    q.bind(QStringLiteral("FUND"), m.FundCode);
    q.bind(QStringLiteral("SUB"), m.Account);
    if (has("UNIT")) q.bind(QStringLiteral("UNIT"), m.UnitCode);
    // The opening row's date is a DATE; the postings' dates are timestamps.
    const QDate yearStart(m.FirstDay.year(), 1, 1);
    if (has("START") && sql.contains(QStringLiteral("SLSUMMARY")))
        q.bind(QStringLiteral("START"), yearStart);
    else if (has("START"))
        q.bind(QStringLiteral("START"), midnight(yearStart));
    if (has("MONTH")) q.bind(QStringLiteral("MONTH"), midnight(m.FirstDay));
    if (has("AFTER")) q.bind(QStringLiteral("AFTER"), midnight(m.FirstDay.addMonths(1)));
    if (has("YYYY")) q.bind(QStringLiteral("YYYY"), m.previousMonth().year());
    if (has("MM")) q.bind(QStringLiteral("MM"), m.previousMonth().month());
}

struct Named {
    const char* name;
    QString sql;
};

Named programQueries[] = {
    {"opening balance", bank::OpeningBalanceSql(true)},
    {"movements before the month", bank::MovementsBeforeSql(true)},
    {"carried checks", bank::CarriedChecksSql(true)},
    {"month's lines", bank::MonthLinesSql(true)},
};

enum class Shape { HeadersFirst, AccountFirst };

// The sums of the bank subsidiary's postings from 1 January to the month (the beginning balance's part).
QString bareBeforeSql(Shape shape) {
    return QStringLiteral(
               "SELECT SUM(S.DEBIT), SUM(S.CREDIT) FROM JEVH H JOIN JEVSUBS S ON S.JEVNUM = H.JEVNUM"
               " WHERE S.ACCTCODE = '10102010' AND S.SUBACCTCODE = :SUB AND H.FUNDCODE = :FUND"
               " AND H.ECONUNIT = :UNIT AND H.JEVDATE >= :START AND H.JEVDATE < :MONTH") +
           (shape == Shape::HeadersFirst
                ? QStringLiteral(" PLAN JOIN (H INDEX (JEVH_FUND_DATE), S INDEX (JEVSUBS_JEVNUM))")
                : QStringLiteral(" PLAN JOIN (S INDEX (JEVSUBS_ACCT_SUB), H INDEX (JEVH_JEVNUM))"));
}

// The month's postings with their headers' types and their check data.
QString bareMonthSql(Shape shape) {
    return QStringLiteral("SELECT H.JEVDATE, H.JEVNUM, S.DEBIT, S.CREDIT, H.JEVTYPE, K.CHECKNUM, K.PAYEE"
                          " FROM JEVH H JOIN JEVSUBS S ON S.JEVNUM = H.JEVNUM"
                          " LEFT JOIN JEVDATACKD K ON K.JEVNUM = H.JEVNUM"
                          " WHERE S.ACCTCODE = '10102010' AND S.SUBACCTCODE = :SUB AND H.FUNDCODE = :FUND"
                          " AND H.ECONUNIT = :UNIT AND H.JEVDATE >= :MONTH AND H.JEVDATE < :AFTER") +
           (shape == Shape::HeadersFirst
                ? QStringLiteral(
                      " PLAN SORT (JOIN (JOIN (H INDEX (JEVH_FUND_DATE), S INDEX (JEVSUBS_JEVNUM)),"
                      " K INDEX (JEVDATACKD_JEVNUM)))")
                : QStringLiteral(" PLAN SORT (JOIN (JOIN (S INDEX (JEVSUBS_ACCT_SUB), H INDEX (JEVH_JEVNUM)),"
                                 " K INDEX (JEVDATACKD_JEVNUM)))")) +
           QStringLiteral(" ORDER BY H.JEVDATE, H.JEVNUM");
}

long long fetchAll(const QString& sql) {
    db::Work w(book().db, db::Transaction::Mode::ReadOnly);
    db::Query q(book().db, w.tr());
    q.setSql(sql);
    bindAll(q);
    long long rows = 0;
    for (q.open(); !q.eof(); q.next())
        ++rows;
    q.close();
    w.commit();
    return rows;
}

double best(const std::function<void()>& work) {
    work();
    double s = 1e9;
    for (int i = 0; i < 7; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        s = std::min(s, static_cast<double>(t.nsecsElapsed()) / 1e9);
    }
    return s;
}

std::pair<double, const char*> bestBare(const std::function<QString(Shape)>& sql) {
    const double headers = best([&] { fetchAll(sql(Shape::HeadersFirst)); });
    const double account = best([&] { fetchAll(sql(Shape::AccountFirst)); });
    return headers <= account ? std::pair{headers, "headers first"} : std::pair{account, "account first"};
}

void printPlans(const char* state) {
    std::printf("\n==== plans: %s ====\n", state);
    const QSet<QString> large{QStringLiteral("JEVH"),      QStringLiteral("JEVD"),
                              QStringLiteral("JEVSUBS"),   QStringLiteral("JEVDATACKD"),
                              QStringLiteral("SLSUMMARY"), QStringLiteral("OUTSTANDINGCHECKS")};
    int flagged = 0;
    for (const Named& n : programQueries) {
        db::Work w(book().db, db::Transaction::Mode::ReadOnly);
        db::Query q(book().db, w.tr());
        q.setSql(n.sql);
        const QString plan = q.plan().simplified();
        const QString detailed = q.plan(true);
        w.commit();
        QString flags;
        const QStringList anded = db::AndedInnerStreams(plan);
        if (!anded.isEmpty())
            flags += QStringLiteral("   <-- ANDed on an inner stream: ") + anded.join(u"; ");
        if (plan.contains(QStringLiteral("NATURAL")) || !db::NaturalScans(detailed, large).isEmpty())
            flags += QStringLiteral("   <-- NATURAL");
        if (!flags.isEmpty()) ++flagged;
        const bench::RecordReads before = bench::AttachmentReads(book().db);
        const long long rows = fetchAll(n.sql);
        const bench::RecordReads after = bench::AttachmentReads(book().db);
        std::printf("%-28s %6lld rows %8lld reads  %s%s\n", n.name, rows,
                    static_cast<long long>(after.total() - before.total()), qPrintable(plan),
                    qPrintable(flags));
    }
    std::printf("flagged plans: %d\n", flagged);
    std::fflush(stdout);
}

void timeBookSide(const char* state) {
    std::printf("\n==== times: %s ====\n", state);
    int lines = 0;
    const double program = best([&] {
        db::Work w(book().db, db::Transaction::Mode::ReadOnly);
        lines = static_cast<int>(bank::ReadBookSide(book().db, w.tr(), december()).Lines.size());
        w.commit();
    });
    const double opening = best([] { fetchAll(bank::OpeningBalanceSql(true)); });
    const double carried = best([] { fetchAll(bank::CarriedChecksSql(true)); });
    const auto before = bestBare(bareBeforeSql);
    const auto month = bestBare(bareMonthSql);
    const double bare = opening + carried + before.first + month.first;
    const double ratio = program / bare;
    std::printf("book side, bank %s, December %d: %d lines\n", qPrintable(kSub), december().FirstDay.year(),
                lines);
    std::printf(
        "  program %8.2f ms   bare %8.2f ms (opening %.2f + carried %.2f + before, %s %.2f + month, %s %.2f)"
        "   ratio %.2f  goal <= %.1f%s\n",
        program * 1e3, bare * 1e3, opening * 1e3, carried * 1e3, before.second, before.first * 1e3,
        month.second, month.first * 1e3, ratio, kGoal, ratio > kGoal ? "  <-- over" : "");
    std::fflush(stdout);
}

} // namespace

int main() {
    printPlans("as written (statistics of the empty tables)");
    timeBookSide("as written (statistics of the empty tables)");
    RefreshIndexStatistics(book().db);
    printPlans("after the statistics were computed again");
    timeBookSide("after the statistics were computed again");
    return 0;
}
