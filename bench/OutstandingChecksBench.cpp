// The outstanding checks of the bank reconciliation's record road on the ten-year book of about a million
// voucher lines (bench::MillionLineBookFile, generated once into build/bench-cache/): one bank subsidiary's
// checks outstanding at the end of December of the book's last year, cumulative, read through
// bank/RecordRoad.h (one read for the checks with their vouchers' bank postings, not one per check), against
// the best bare selects of the same rows in the same run: the checks with their bank lines (check data
// first, or the fund's headers first: the faster counts), the bank postings of the account, and the checks
// of the general journal. Printed beside the goal (at most 1.3 times) in both statistics states, with the
// plans. It reports; it never fails.
//
//     bench_outstanding_checks
#include "bank/RecordRoad.h"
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

bench::BenchBook& book() {
    static const std::unique_ptr<bench::BenchBook> b = [] {
        const QString file = bench::MillionLineBookFile(QStringLiteral(VANTOR_BENCH_CACHE_DIR));
        std::fprintf(stderr, "book: %s\n", qPrintable(file));
        return std::make_unique<bench::BenchBook>(file);
    }();
    return *b;
}

bank::RecordScope december() {
    const int lastYear = bench::kMillionBookFirstYear + bench::kMillionBookYears - 1;
    return {QStringLiteral("100"), QStringLiteral("01"), QStringLiteral("001"), bench::BookBankAccount(),
            QDate(lastYear, 12, 1)};
}

QString accountName() {
    db::Work w(book().db, db::Transaction::Mode::ReadOnly);
    db::Query q(book().db, w.tr());
    q.setSql(QStringLiteral("SELECT ACCTNAME FROM CHARTSUB100 WHERE ACCTCODE = :A AND SUBACCTCODE = :S"));
    q.bind(QStringLiteral("A"), december().BankAcct);
    q.bind(QStringLiteral("S"), december().Account);
    q.open();
    const QString name = q.eof() ? QString() : q.field(0).asString().trimmed();
    w.commit();
    return name;
}

void bindAll(db::Query& q) {
    const bank::RecordScope s = december();
    const QString sql = q.sql();
    auto has = [&](const char* name) { return sql.contains(QLatin1Char(':') + QLatin1String(name)); };
    if (has("BANK")) q.bind(QStringLiteral("BANK"), s.BankAcct);
    if (has("FUND")) q.bind(QStringLiteral("FUND"), s.FundCode);
    if (has("LAST")) q.bind(QStringLiteral("LAST"), s.lastDay());
    if (has("FIRST")) q.bind(QStringLiteral("FIRST"), s.FirstDay);
    if (has("SUB")) q.bind(QStringLiteral("SUB"), s.Account);
    if (has("AFTER")) q.bind(QStringLiteral("AFTER"), QDateTime(s.FirstDay.addMonths(1), QTime(0, 0)));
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
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        s = std::min(s, static_cast<double>(t.nsecsElapsed()) / 1e9);
    }
    return s;
}

// The checks of the fund's vouchers on the bank account outstanding at the month's end, with their lines.
QString bareChecksSql(bool headersFirst) {
    return QStringLiteral(
               "SELECT K.JEVNUM, K.CHECKNUM, K.CHECKDATE, K.PAYEE, D.CREDIT"
               " FROM JEVDATACKD K JOIN JEVH H ON H.JEVNUM = K.JEVNUM JOIN JEVD D ON D.JEVNUM = H.JEVNUM"
               " WHERE K.CHECKDATE <= :LAST AND (K.ENCASHED IS NULL OR K.ENCASHED > :LAST)"
               " AND H.FUNDCODE = :FUND AND D.ACCTCODE = :BANK") +
           (headersFirst
                ? QStringLiteral(" PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), K INDEX (JEVDATACKD_JEVNUM),"
                                 " D INDEX (JEVD_JEVNUM)))")
                : QStringLiteral(
                      " PLAN SORT (JOIN (K NATURAL, H INDEX (JEVH_JEVNUM), D INDEX (JEVD_JEVNUM)))")) +
           QStringLiteral(" ORDER BY K.CHECKDATE, K.CHECKNUM");
}

// Every posting on the bank account with its subsidiary (which account each check's voucher pays from).
QString barePostingsSql() {
    return QStringLiteral("SELECT S.JEVNUM, S.SUBACCTCODE, S.LINENUM FROM JEVSUBS S WHERE S.ACCTCODE = :BANK"
                          " PLAN (S INDEX (JEVSUBS_ACCT_SUB))");
}

void printPlans(const char* state) {
    std::printf("\n==== plans: %s ====\n", state);
    const QSet<QString> large{QStringLiteral("JEVH"), QStringLiteral("JEVD"), QStringLiteral("JEVSUBS")};
    const std::pair<const char*, QString> queries[] = {
        {"outstanding checks (cumulative)", bank::OutstandingChecksSql(false)},
        {"outstanding checks (monthly)", bank::OutstandingChecksSql(true)},
        {"general-journal checks", bank::GeneralJournalChecksSql()},
    };
    for (const auto& [name, sql] : queries) {
        db::Work w(book().db, db::Transaction::Mode::ReadOnly);
        db::Query q(book().db, w.tr());
        q.setSql(sql);
        const QString plan = q.plan().simplified();
        const QString detailed = q.plan(true);
        w.commit();
        QString flags;
        const QStringList anded = db::AndedInnerStreams(plan);
        if (!anded.isEmpty())
            flags += QStringLiteral("   <-- ANDed on an inner stream: ") + anded.join(u"; ");
        const QStringList natural = db::NaturalScans(detailed, large);
        if (!natural.isEmpty()) flags += QStringLiteral("   <-- NATURAL on ") + natural.join(u", ");
        const bench::RecordReads before = bench::AttachmentReads(book().db);
        const long long rows = fetchAll(sql);
        const bench::RecordReads after = bench::AttachmentReads(book().db);
        std::printf("%-32s %7lld rows %9lld reads  %s%s\n", name, rows,
                    static_cast<long long>(after.total() - before.total()), qPrintable(plan),
                    qPrintable(flags));
    }
    std::fflush(stdout);
}

void timeChecks(const char* state) {
    std::printf("\n==== times: %s ====\n", state);
    const QString name = accountName();
    int listed = 0;
    const double program = best([&] {
        db::Work w(book().db, db::Transaction::Mode::ReadOnly);
        listed =
            static_cast<int>(bank::LoadOutstandingChecks(book().db, w.tr(), december(), false, name).size());
        w.commit();
    });
    const double checksData = best([] { fetchAll(bareChecksSql(false)); });
    const double checksHeaders = best([] { fetchAll(bareChecksSql(true)); });
    const double postings = best([] { fetchAll(barePostingsSql()); });
    const double journal = best([] { fetchAll(bank::GeneralJournalChecksSql()); });
    const double checks = std::min(checksData, checksHeaders);
    const double bare = checks + postings + journal;
    const double ratio = program / bare;
    std::printf("outstanding checks, bank %s (%s), cumulative to December %d: %d listed\n",
                qPrintable(december().Account), qPrintable(name), december().FirstDay.year(), listed);
    std::printf("  program %9.1f ms   bare %9.1f ms (checks, %s %.1f + postings %.1f + general journal %.1f)"
                "   ratio %.2f  goal <= %.1f%s\n",
                program * 1e3, bare * 1e3, checksData <= checksHeaders ? "check data first" : "headers first",
                checks * 1e3, postings * 1e3, journal * 1e3, ratio, kGoal, ratio > kGoal ? "  <-- over" : "");
    std::fflush(stdout);
}

} // namespace

int main() {
    printPlans("as written (statistics of the empty tables)");
    timeChecks("as written (statistics of the empty tables)");
    RefreshIndexStatistics(book().db);
    printPlans("after the statistics were computed again");
    timeChecks("after the statistics were computed again");
    return 0;
}
