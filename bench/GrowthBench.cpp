// Each period read of the ledgers on a 1-year and a 10-year book of the same density (1,667 vouchers a month,
// bench::GrowthBookFile, generated once into build/bench-cache/; the 10-year book is the million-line book):
// a read of the same period must cost the same on both, whatever the book's history. For each read the bench
// prints the best time on each book, the ratio of the two beside its goal (at most 1.3), and the records the
// engine read per row returned (MON$RECORD_STATS) on each, flagging a read whose count grows with the book.
// Both statistics states are measured: the books as written (the statistics of the empty tables) and after
// they were computed again. It reports; it never fails.
//
//     bench_growth
#include "bench/BookGenerator.h"
#include "bench/RecordReads.h"
#include "core/IndexStatistics.h"
#include "jev/CashOverdraft.h"
#include "ledgers/GeneralLedger.h"
#include "ledgers/JournalLedger.h"
#include "ledgers/LedgerWorkbooks.h"
#include "ledgers/LedgerState.h"
#include "ledgers/SubsidiaryLedger.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/xlsx/Workbook.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace vantor;

namespace {

constexpr int kYear = bench::kMillionBookFirstYear + bench::kMillionBookYears - 1;
constexpr double kGoal = 1.3;
const QString kTemplate = QStringLiteral(VANTOR_PROGRAM_DIR "/templates/SLTemplate.xlsx");

LedgerState yearState(int month = 12) {
    LedgerState s;
    s.FundCode = QStringLiteral("100");
    s.Year = kYear;
    s.Month = month;
    s.Choice = EconUnitChoice::Proper;
    return s;
}

QList<LedgerAccount> chart(db::Database& db) {
    QList<LedgerAccount> out;
    db::Work w(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, w.tr());
    q.setSql(QStringLiteral("SELECT ACCTCODE, ACCTNAME, DC FROM CHART ORDER BY ACCTCODE"));
    for (q.open(); !q.eof(); q.next())
        out << LedgerAccount{q.field(0).asString().trimmed(), q.field(1).asString().trimmed(),
                             q.field(2).asString().trimmed() == QLatin1String("D")};
    q.close();
    w.commit();
    return out;
}

// A period read: it runs once on the book and answers the rows it returned.
struct Read {
    const char* name;
    std::function<long long(db::Database&)> run;
};

template <class Load> auto inReadTransaction(db::Database& db, Load&& load) {
    db::Work w(db, db::Transaction::Mode::ReadOnly);
    auto result = load(w.tr());
    w.commit();
    return result;
}

std::vector<Read> reads() {
    return {
        {"general ledger, bank, year",
         [](db::Database& db) {
             LedgerState s = yearState();
             return static_cast<long long>(inReadTransaction(db, [&](db::Transaction& tr) {
                                               return LoadGeneralLedger(db, tr, s, bench::BookBankAccount());
                                           }).Rows.size());
         }},
        {"general ledger, quiet account, year",
         [](db::Database& db) {
             LedgerState s = yearState();
             return static_cast<long long>(inReadTransaction(db, [&](db::Transaction& tr) {
                                               return LoadGeneralLedger(db, tr, s, bench::BookQuietAccount());
                                           }).Rows.size());
         }},
        {"journal ledger, bank, June, all",
         [](db::Database& db) {
             LedgerState s = yearState(6);
             return static_cast<long long>(inReadTransaction(db, [&](db::Transaction& tr) {
                                               return LoadJournalLedger(db, tr, s, bench::BookBankAccount(),
                                                                        QDate(kYear, 6, 30), QString(), true);
                                           }).Rows.size());
         }},
        {"subsidiary ledger, bank 001, year",
         [](db::Database& db) {
             LedgerState s = yearState();
             return static_cast<long long>(
                 inReadTransaction(db, [&](db::Transaction& tr) {
                     return LoadSubsidiaryLedger(db, tr, s, bench::BookBankAccount(), QStringLiteral("001"));
                 }).Rows.size());
         }},
        {"ledger workbook, all accounts, year",
         [](db::Database& db) {
             static QList<LedgerAccount> accounts;
             if (accounts.isEmpty()) accounts = chart(db);
             auto wb = xlsx::Workbook::open(kTemplate);
             FillAccountLedgersWorkbook(db, wb, yearState(), accounts);
             long long rows = 0;
             for (const LedgerAccount& a : accounts)
                 rows += std::max(0, wb.sheet(a.AcctCode).lastRow() - 13);
             return rows;
         }},
        {"overdraft check, bank 001, 31 Dec",
         [](db::Database& db) {
             const CashOverdraftScope scope{QStringLiteral("100"), QStringLiteral("01"), QDate(kYear, 12, 31),
                                            bench::BookBankAccount()};
             inReadTransaction(db, [&](db::Transaction& tr) {
                 return BankSubsidiaryBalance(db, tr, scope, QStringLiteral("001"));
             });
             return 1LL;
         }},
    };
}

struct Measure {
    double seconds = 0;
    double readsPerRow = 0;
};

// Records read per row returned by one run.
double readsPerRow(db::Database& db, const Read& r) {
    const bench::RecordReads before = bench::AttachmentReads(db);
    const long long rows = r.run(db);
    const bench::RecordReads after = bench::AttachmentReads(db);
    return static_cast<double>(after.total() - before.total()) / static_cast<double>(std::max(1LL, rows));
}

// The best time of several runs on each book, the books taken in turn so that a busy moment of the machine
// does not fall on one of them alone.
std::pair<Measure, Measure> measure(db::Database& one, db::Database& ten, const Read& r) {
    Measure a, b;
    a.readsPerRow = readsPerRow(one, r);
    b.readsPerRow = readsPerRow(ten, r);
    a.seconds = b.seconds = 1e9;
    const auto time = [&r](db::Database& db) {
        QElapsedTimer t;
        t.start();
        r.run(db);
        return static_cast<double>(t.nsecsElapsed()) / 1e9;
    };
    for (int i = 0; i < 9; ++i) {
        a.seconds = std::min(a.seconds, time(one));
        b.seconds = std::min(b.seconds, time(ten));
    }
    return {a, b};
}

void report(const char* state, bench::BenchBook& one, bench::BenchBook& ten) {
    std::printf("\n==== %s ====\n", state);
    std::printf("%-38s %10s %10s %7s %6s %12s %12s\n", "read", "1y ms", "10y ms", "ratio", "goal",
                "reads/row 1y", "reads/row 10y");
    int over = 0;
    for (const Read& r : reads()) {
        const auto [a, b] = measure(one.db, ten.db, r);
        const double ratio = b.seconds / a.seconds;
        const double growth = a.readsPerRow > 0 ? b.readsPerRow / a.readsPerRow : 0;
        QString flags;
        if (ratio > kGoal) flags += QStringLiteral("  <-- time grows with the book");
        if (growth > kGoal) flags += QStringLiteral("  <-- records read grow with the book");
        if (!flags.isEmpty()) ++over;
        std::printf("%-38s %10.1f %10.1f %7.2f %6s %12.1f %12.1f%s\n", r.name, a.seconds * 1e3,
                    b.seconds * 1e3, ratio, "<=1.3", a.readsPerRow, b.readsPerRow, qPrintable(flags));
    }
    std::printf("reads over their goal: %d\n", over);
    std::fflush(stdout);
}

// The cash overdraft check of a bank subsidiary on 20 December of the dense year, against the bare sum of the
// same postings in its two hand-written shapes (headers first, account first; the faster counts).
void reportOverdraft(bench::BenchBook& dense, const char* state) {
    const CashOverdraftScope scope{QStringLiteral("100"), QStringLiteral("01"), QDate(kYear, 12, 20),
                                   bench::BookBankAccount()};
    const auto bare = [&](bool headersFirst) {
        return [&dense, headersFirst] {
            db::Work w(dense.db, db::Transaction::Mode::ReadOnly);
            db::Query q(dense.db, w.tr());
            q.setSql(
                QStringLiteral(
                    "SELECT SUM(S.DEBIT), SUM(S.CREDIT) FROM JEVH H JOIN JEVSUBS S ON S.JEVNUM = H.JEVNUM"
                    " WHERE H.FUNDCODE = '100' AND H.JEVDATE >= :START AND H.JEVDATE < :UNTIL"
                    " AND H.ECONUNIT = '01' AND S.ACCTCODE = :ACCT AND S.SUBACCTCODE = '001'") +
                (headersFirst
                     ? QStringLiteral(" PLAN JOIN (H INDEX (JEVH_FUND_DATE), S INDEX (JEVSUBS_JEVNUM))")
                     : QStringLiteral(" PLAN JOIN (S INDEX (JEVSUBS_ACCT_SUB), H INDEX (JEVH_JEVNUM))")));
            q.bind(QStringLiteral("START"), QDateTime(QDate(kYear, 1, 1), QTime(0, 0)));
            q.bind(QStringLiteral("UNTIL"), QDateTime(QDate(kYear, 12, 21), QTime(0, 0)));
            q.bind(QStringLiteral("ACCT"), bench::BookBankAccount());
            q.open();
            q.close();
            w.commit();
        };
    };
    const auto best = [](const std::function<void()>& work) {
        work();
        double s = 1e9;
        for (int i = 0; i < 7; ++i) {
            QElapsedTimer t;
            t.start();
            work();
            s = std::min(s, static_cast<double>(t.nsecsElapsed()) / 1e9);
        }
        return s;
    };
    const double program = best([&] {
        FindCashOverdraft(dense.db, scope, {{QStringLiteral("001"), Currency::fromCentavos(100)}});
    });
    const double headers = best(bare(true));
    const double account = best(bare(false));
    const double base = std::min(headers, account);
    std::printf(
        "\noverdraft check on the dense year (%s): %.1f ms (goal < 50 ms); best bare sum %.1f ms (%s);"
        " ratio %.2f (goal <= 1.5)\n",
        state, program * 1e3, base * 1e3, headers <= account ? "headers first" : "account first",
        program / base);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QElapsedTimer clock;
    clock.start();
    const QString folder = QStringLiteral(VANTOR_BENCH_CACHE_DIR);
    const QString oneFile = bench::GrowthBookFile(folder, 1);
    const QString tenFile = bench::GrowthBookFile(folder, bench::kMillionBookYears);
    std::fprintf(stderr, "books: %s, %s, ready in %.1f s\n", qPrintable(oneFile), qPrintable(tenFile),
                 clock.elapsed() / 1000.0);
    bench::BenchBook one(oneFile), ten(tenFile);
    report("as written (statistics of the empty tables)", one, ten);
    RefreshIndexStatistics(one.db);
    RefreshIndexStatistics(ten.db);
    report("after the statistics were computed again", one, ten);
    bench::BenchBook dense(bench::DenseYearBookFile(folder));
    reportOverdraft(dense, "as written");
    RefreshIndexStatistics(dense.db);
    reportOverdraft(dense, "statistics computed again");
    return 0;
}
