// The ledgers on the ten-year book of about a million voucher lines (bench::MillionLineBookFile, shared with
// bench_voucher_plans and generated once into build/bench-cache/), each against the best bare select of the
// same rows: the general ledger of the bank and of a quiet account for a year, a month's journal ledger and a
// bank subsidiary's ledger of a year. A bare select reads the same rows and computes nothing, in the two
// shapes a hand-written query would take: headers first (the period's headers of the fund through
// JEVH_FUND_DATE, their lines by number) and account first (the account's lines through its code index, their
// headers by number); the faster of the two is the measure. The loaders go through the program's code
// (ledgers/GeneralLedger.h, ledgers/JournalLedger.h, ledgers/SubsidiaryLedger.h). Each figure is printed
// beside its goal (at most 1.5 times the best bare select), as the book stands after it was written (the
// statistics of the empty tables) and after the statistics were computed again, with every ledger query's
// plan and a flag when it ANDs indexes on an inner stream or reads the account's whole history. It reports;
// it never fails.
//
//     bench_ledgers
#include "bench/BookGenerator.h"
#include "bench/RecordReads.h"
#include "core/IndexStatistics.h"
#include "ledgers/GeneralLedger.h"
#include "ledgers/JournalLedger.h"
#include "ledgers/LedgerQueries.h"
#include "ledgers/LedgerUnits.h"
#include "ledgers/SubsidiaryLedger.h"
#include "platform/db/PlanCheck.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace vantor;

namespace {

const QString kSub = QStringLiteral("001");
constexpr double kGoal = 1.5;

bench::BenchBook& book() {
    static const std::unique_ptr<bench::BenchBook> b = [] {
        const QString file = bench::MillionLineBookFile(QStringLiteral(VANTOR_BENCH_CACHE_DIR));
        std::fprintf(stderr, "book: %s\n", qPrintable(file));
        return std::make_unique<bench::BenchBook>(file);
    }();
    return *b;
}

// A year in the middle of the book, to the end of December, under the proper unit the book's vouchers carry.
LedgerState yearState(int month = 12) {
    LedgerState s;
    s.FundCode = QStringLiteral("100");
    s.Year = bench::kMillionBookFirstYear + 5;
    s.Month = month;
    s.Choice = EconUnitChoice::Proper;
    s.beginLoad();
    return s;
}

enum class Shape { HeadersFirst, AccountFirst };

// The lines of one account in the period with their headers' columns, as the ledgers list them.
QString bareLinesSql(Shape shape) {
    const QString select =
        QStringLiteral("SELECT H.JEVDATE, H.JEVNUM, H.JEVTYPE, H.PARTICULARS, D.DEBIT, D.CREDIT"
                       " FROM JEVH H JOIN JEVD D ON D.JEVNUM = H.JEVNUM"
                       " WHERE D.ACCTCODE = :ACCT AND H.FUNDCODE = :FUND"
                       " AND H.JEVDATE >= :START AND H.JEVDATE < :UNTIL AND H.ECONUNIT = :ECONUNIT");
    return select +
           (shape == Shape::HeadersFirst
                ? QStringLiteral(" PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), D INDEX (JEVD_JEVNUM)))")
                : QStringLiteral(" PLAN SORT (JOIN (D INDEX (JEVD_ACCTCODE), H INDEX (JEVH_JEVNUM)))")) +
           QStringLiteral(" ORDER BY H.JEVDATE, H.JEVNUM, D.LINENUM");
}

// Every subsidiary posting of the account in the period (what the general ledger's subsidiary list sums), or
// with :SUB those of one subsidiary in date order (what its ledger lists).
QString barePostingsSql(Shape shape, bool oneSubsidiary) {
    const QString sub = oneSubsidiary ? QStringLiteral(" AND S.SUBACCTCODE = :SUB") : QString();
    return QStringLiteral(
               "SELECT H.JEVDATE, H.JEVNUM, H.JEVTYPE, H.PARTICULARS, S.SUBACCTCODE, S.DEBIT, S.CREDIT"
               " FROM JEVH H JOIN JEVSUBS S ON S.JEVNUM = H.JEVNUM"
               " WHERE S.ACCTCODE = :ACCT%1 AND H.FUNDCODE = :FUND"
               " AND H.JEVDATE >= :START AND H.JEVDATE < :UNTIL AND H.ECONUNIT = :ECONUNIT")
               .arg(sub) +
           (shape == Shape::HeadersFirst
                ? QStringLiteral(" PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), S INDEX (JEVSUBS_JEVNUM)))")
                : QStringLiteral(" PLAN SORT (JOIN (S INDEX (JEVSUBS_ACCT_SUB), H INDEX (JEVH_JEVNUM)))")) +
           QStringLiteral(" ORDER BY H.JEVDATE, H.JEVNUM");
}

void bindPeriod(db::Query& q, const LedgerState& s, const QString& acct) {
    BindLedgerPeriod(q, s, acct);
    LedgerUnitCondition(s, QStringLiteral("H.ECONUNIT")).bind(q);
}

struct LedgerQuery {
    QString name;
    QString sql;
    std::function<void(db::Query&)> bind;
};

// The journal ledger's month: June of the year.
void bindJune(db::Query& q, const QString& acct) {
    LedgerState june = yearState(6);
    BindLedgerPeriod(q, june, acct);
    q.bind(QStringLiteral("START"), QDateTime(june.monthStart(6), QTime(0, 0)));
    LedgerUnitCondition(june, QStringLiteral("H.ECONUNIT")).bind(q);
    if (q.sql().contains(QStringLiteral(":TYPE"))) q.bind(QStringLiteral("TYPE"), QStringLiteral("CKD"));
}

std::vector<LedgerQuery> programQueries() {
    const LedgerState s = yearState();
    const QString bank = bench::BookBankAccount();
    const auto period = [s, bank](db::Query& q) { bindPeriod(q, s, bank); };
    const auto subsidiary = [s, bank](db::Query& q) {
        bindPeriod(q, s, bank);
        q.bind(QStringLiteral("SUB"), kSub);
    };
    const auto movements = [s, bank](db::Query& q) {
        BindLedgerPeriod(q, s, bank);
        LedgerUnitCondition(s, QStringLiteral("S.ECONUNIT")).bind(q);
    };
    const auto side = [s, bank](db::Query& q) {
        q.bind(QStringLiteral("ACCT"), bank);
        q.bind(QStringLiteral("SUB"), kSub);
        q.bind(QStringLiteral("START"), QDateTime(s.yearStart(), QTime(0, 0)));
        q.bind(QStringLiteral("UNTIL"), QDateTime(s.until(), QTime(0, 0)));
    };
    const auto june = [bank](db::Query& q) { bindJune(q, bank); };
    return {
        {QStringLiteral("general ledger lines"), GeneralLedgerLinesSql(s, false), period},
        {QStringLiteral("general ledger lines+payee"), GeneralLedgerLinesSql(s, true), period},
        {QStringLiteral("subsidiary movements"), SubsidiaryMovementsSql(s), movements},
        {QStringLiteral("subsidiary postings"), SubsidiaryLedgerPostingsSql(s), subsidiary},
        {QStringLiteral("subsidiary officers"), SubsidiaryLedgerSideSql(QStringLiteral("JEVDATACSD")), side},
        {QStringLiteral("subsidiary checks"), SubsidiaryLedgerSideSql(QStringLiteral("JEVDATACKD")), side},
        {QStringLiteral("journal ledger (one)"), JournalLedgerLinesSql(s, true, true), june},
        {QStringLiteral("journal ledger (all)"), JournalLedgerLinesSql(s, false, true), june},
    };
}

long long fetchAll(const QString& sql, const std::function<void(db::Query&)>& bind) {
    db::Work w(book().db, db::Transaction::Mode::ReadOnly);
    db::Query q(book().db, w.tr());
    q.setSql(sql);
    bind(q);
    long long rows = 0;
    for (q.open(); !q.eof(); q.next())
        ++rows;
    q.close();
    w.commit();
    return rows;
}

void printPlans(const char* state) {
    std::printf("\n==== plans: %s ====\n", state);
    int flagged = 0;
    for (const LedgerQuery& l : programQueries()) {
        db::Work w(book().db, db::Transaction::Mode::ReadOnly);
        db::Query q(book().db, w.tr());
        q.setSql(l.sql);
        const QString plan = q.plan().simplified();
        w.commit();
        QString flags;
        const QStringList anded = db::AndedInnerStreams(plan);
        if (!anded.isEmpty())
            flags += QStringLiteral("   <-- ANDed on an inner stream: ") + anded.join(u"; ");
        // The account's code index alone (no date segment) reads its whole history.
        if (plan.contains(QStringLiteral("JEVD_ACCTCODE")) ||
            plan.contains(QStringLiteral("(JEVSUBS_ACCT_SUB)")))
            flags += QStringLiteral("   <-- reads the account's every year");
        if (!flags.isEmpty()) ++flagged;
        const bench::RecordReads before = bench::AttachmentReads(book().db);
        const long long rows = fetchAll(l.sql, l.bind);
        const bench::RecordReads after = bench::AttachmentReads(book().db);
        std::printf("%-28s %7lld rows %9.1f reads/row  %s%s\n", qPrintable(l.name), rows,
                    static_cast<double>(after.total() - before.total()) /
                        static_cast<double>(std::max(1LL, rows)),
                    qPrintable(plan), qPrintable(flags));
    }
    std::printf("flagged plans: %d\n", flagged);
    std::fflush(stdout);
}

// The best of a few runs after a warm one.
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

template <class Load> auto inReadTransaction(Load&& load) {
    db::Work w(book().db, db::Transaction::Mode::ReadOnly);
    auto result = load(w.tr());
    w.commit();
    return result;
}

// The faster of the two bare shapes of the same rows, with its name.
std::pair<double, const char*> bestBare(const std::function<QString(Shape)>& sql,
                                        const std::function<void(db::Query&)>& bind) {
    const double headers = best([&] { fetchAll(sql(Shape::HeadersFirst), bind); });
    const double account = best([&] { fetchAll(sql(Shape::AccountFirst), bind); });
    return headers <= account ? std::pair{headers, "headers first"} : std::pair{account, "account first"};
}

void compare(const char* name, double program, std::initializer_list<std::pair<double, const char*>> bares) {
    double base = 0;
    QStringList shapes;
    for (const auto& [seconds, shape] : bares) {
        base += seconds;
        shapes << QString::fromLatin1(shape);
    }
    const double ratio = program / base;
    std::printf("%-40s %9.1f ms  best bare %9.1f ms (%s)  ratio %5.2f  goal <= %.1f%s\n", name, program * 1e3,
                base * 1e3, qPrintable(shapes.join(QStringLiteral(" + "))), ratio, kGoal,
                ratio > kGoal ? "  <-- over" : "");
}

void timeLedgers(const char* state) {
    std::printf("\n==== times: %s ====\n", state);
    const QString bank = bench::BookBankAccount();
    const QString quiet = bench::BookQuietAccount();
    const LedgerState s = yearState();
    const auto period = [s](const QString& acct) {
        return [s, acct](db::Query& q) { bindPeriod(q, s, acct); };
    };
    const auto subsidiary = [s, bank](db::Query& q) {
        bindPeriod(q, s, bank);
        q.bind(QStringLiteral("SUB"), kSub);
    };
    for (const QString& acct : {bank, quiet}) {
        const double gl = best([&] {
            LedgerState st = yearState();
            inReadTransaction(
                [&](db::Transaction& tr) { return LoadGeneralLedger(book().db, tr, st, acct); });
        });
        const auto lines = bestBare(bareLinesSql, period(acct));
        const auto postings =
            bestBare([](Shape shape) { return barePostingsSql(shape, false); }, period(acct));
        compare(acct == bank ? "general ledger, bank, year" : "general ledger, quiet account, year", gl,
                {lines, postings});
    }
    {
        const double jl = best([&] {
            LedgerState st = yearState(6);
            inReadTransaction([&](db::Transaction& tr) {
                return LoadJournalLedger(book().db, tr, st, bank, QDate(st.Year, 6, 30), QString(), true);
            });
        });
        compare("journal ledger, bank, June, all", jl,
                {bestBare(bareLinesSql, [bank](db::Query& q) { bindJune(q, bank); })});
    }
    {
        const double sl = best([&] {
            LedgerState st = yearState();
            inReadTransaction(
                [&](db::Transaction& tr) { return LoadSubsidiaryLedger(book().db, tr, st, bank, kSub); });
        });
        compare("subsidiary ledger, bank 001, year", sl,
                {bestBare([](Shape shape) { return barePostingsSql(shape, true); }, subsidiary)});
    }
    std::fflush(stdout);
}

} // namespace

int main() {
    printPlans("as written (statistics of the empty tables)");
    timeLedgers("as written (statistics of the empty tables)");
    RefreshIndexStatistics(book().db);
    printPlans("after the statistics were computed again");
    timeLedgers("after the statistics were computed again");
    return 0;
}
