// The cash-flow statements of the statements workbook on the million-line book (fund 100, the unit "Proper",
// 2024 to December): the comparative-balance-sheet and T-accounts writers and the scratch-table fill, each
// set against the bare selects of the same rows (its own statements, fetched and dropped), in both statistics
// states (as the tables were created, and after SET STATISTICS). Every statement's plan is printed and
// flagged when it reads a large table NATURAL or ANDs two indexes on an inner stream.
//
//     build/bin/bench_cash_flows
#include "bench/BestOf.h"
#include "bench/BookGenerator.h"
#include "core/IndexStatistics.h"
#include "platform/db/PlanCheck.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/xlsx/Workbook.h"
#include "statements/CashFlowsCompBS.h"
#include "statements/CashFlowsScratch.h"
#include "statements/CashFlowsTAccounts.h"
#include "statements/StatementBalances.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSet>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace vantor;

namespace {

// The last year the book holds. The range includes its first year, hence the minus one: five years
// starting in 2020 would end in 2024.
constexpr int kYear = bench::kMillionBookFirstYear + bench::kMillionBookYears - 1;
// Printed beside each ratio for comparison. A ratio above it changes neither the flags nor the
// exit code.
constexpr double kGoal = 1.3;

// One selection serves both the reading of the settings in main and the timed runs, so the cut-off
// and unit code belong to the same fund and year that the statements then cover.
statements::StatementRun run() {
    statements::StatementRun r;
    r.Year = kYear;
    r.Month = 12;
    r.FundCode = QStringLiteral("100");
    r.Scope = statements::StatementScope::Proper;
    return r;
}

using bench::bestOf;

// Voucher dates are compared as timestamps over a half-open range: from midnight of the first day
// up to, but not including, midnight after the last. For a period ending 31 December 2024 the
// upper bound is 2025-01-01 00:00, so a voucher stamped 15:00 on the 31st still counts.
QDateTime midnight(const QDate& d) {
    return QDateTime(d, QTime(0, 0));
}

// A statement with its values, fetched and dropped.
struct Statement {
    QString name, sql;
    // One value for each question mark in sql, in the order the marks appear.
    QList<QVariant> values;
};

// Binds by position from 0. Dates and timestamps keep their type; a value of another type goes in
// as text and is left to the database to convert.
void bindAll(db::Query& q, const QList<QVariant>& values) {
    int i = 0;
    for (const QVariant& v : values) {
        if (v.typeId() == QMetaType::QDateTime)
            q.bind(i++, v.toDateTime());
        else if (v.typeId() == QMetaType::QDate)
            q.bind(i++, v.toDate());
        else
            q.bind(i++, v.toString());
    }
}

// Each statement gets its own query inside the caller's transaction, so preparing it is part of
// the measured floor. Each field of each row is touched, and nothing is kept.
void fetchAll(db::Database& db, db::Transaction& tr, const std::vector<Statement>& list) {
    for (const Statement& s : list) {
        db::Query q(db, tr);
        q.setSql(s.sql);
        bindAll(q, s.values);
        for (q.open(); !q.eof(); q.next()) {
            for (int c = 0; c < q.fieldCount(); ++c)
                (void)q.field(c).isNull();
        }
        q.close();
    }
}

// The rows a writer reads, the bare way: the openings below the cut-off, the chart from the cut-off up, and
// every line of the period's vouchers of the unit with its header's number, unit, closing mark and
// particulars, headers first by fund and date.
std::vector<Statement> writerRows(const statements::StatementRun& r, const statements::CashFlowSettings& s) {
    // The third statement names its plan, so the floor goes from the fund's headers of the period
    // to their lines whatever the index statistics say. The first two leave the choice to the
    // optimizer. The opening balance is looked up by a plain date, the vouchers by timestamps.
    return {{QStringLiteral("bare beginning cash"),
             QStringLiteral("SELECT SUM(BEGINDEBIT) FROM GLSUMMARY WHERE FUNDCODE = ? AND STARTDATE = ?"
                            " AND ACCTCODE < ? AND ECONUNIT = ?"),
             {r.FundCode, r.YearStart(), s.CashCutoffCode, s.EconScopeCode}},
            {QStringLiteral("bare chart"),
             QStringLiteral("SELECT ACCTCODE, ACCTNAME, DC FROM CHART WHERE ACCTCODE >= ?"),
             {s.CashCutoffCode}},
            {QStringLiteral("bare period lines"),
             QStringLiteral("SELECT H.JEVNUM, H.ECONUNIT, H.CLOSINGJEV, H.PARTICULARS, D.LINENUM, D.ACCTCODE,"
                            " D.DEBIT, D.CREDIT FROM JEVH H JOIN JEVD D ON D.JEVNUM = H.JEVNUM"
                            " WHERE H.FUNDCODE = ? AND H.JEVDATE >= ? AND H.JEVDATE < ? AND H.ECONUNIT = ?"
                            " PLAN JOIN (H INDEX (JEVH_FUND_DATE), D INDEX (JEVD_JEVNUM))"),
             {r.FundCode, midnight(r.YearStart()), midnight(r.StatementEnd().addDays(1)), s.EconScopeCode}}};
}

// The rows of the scratch tables, the bare way: the cash vouchers' numbers and their other lines' sums of
// both periods, closing entries left out.
std::vector<Statement> scratchRows(const statements::StatementRun& r, const statements::CashFlowSettings& s) {
    std::vector<Statement> out;
    // The earlier period is the whole preceding year, whatever month the run ends in: for 2024 it
    // ends on 31 December 2023.
    const QDate prevEnd(r.Year - 1, 12, 31);
    // Two passes, this year and then the year before, give four statements in all.
    for (const auto& [from, to] :
         {std::pair{r.YearStart(), r.StatementEnd()}, std::pair{r.PrevYearStart(), prevEnd}}) {
        // DISTINCT is needed because a voucher with two cash lines would otherwise come back
        // twice.
        out.push_back(
            {QStringLiteral("bare cash vouchers"),
             QStringLiteral("SELECT DISTINCT H.JEVNUM FROM JEVH H JOIN JEVD D ON D.JEVNUM = H.JEVNUM"
                            " WHERE H.FUNDCODE = ? AND H.JEVDATE >= ? AND H.JEVDATE < ?"
                            " AND H.ECONUNIT = ? AND D.ACCTCODE < ?"
                            " PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), D INDEX (JEVD_JEVNUM)))"),
             {r.FundCode, midnight(from), midnight(to.addDays(1)), s.EconScopeCode, s.CashCutoffCode}});
        // Cash is tested with EXISTS and not with a join, which would repeat the other lines for
        // every cash line: with cash lines of 60 and 40 against an expense of 100, a join would
        // sum 200. COALESCE keeps vouchers without particulars, since NOT LIKE on NULL is not true
        // and would drop them. The cut-off is bound twice, once for the lines summed and once for
        // the cash line sought.
        out.push_back({QStringLiteral("bare flows"),
                       QStringLiteral("SELECT D.ACCTCODE, SUM(D.DEBIT), SUM(D.CREDIT)"
                                      " FROM JEVH H JOIN JEVD D ON D.JEVNUM = H.JEVNUM"
                                      " WHERE H.FUNDCODE = ? AND H.JEVDATE >= ? AND H.JEVDATE < ?"
                                      " AND H.ECONUNIT = ? AND D.ACCTCODE >= ?"
                                      " AND UPPER(COALESCE(H.PARTICULARS, '')) NOT LIKE '%TO CLOSE %'"
                                      " AND UPPER(COALESCE(H.PARTICULARS, '')) NOT LIKE '%CLOSING ENTR%'"
                                      " AND EXISTS (SELECT 1 FROM JEVD C WHERE C.JEVNUM = H.JEVNUM"
                                      " AND C.ACCTCODE < ? PLAN (C INDEX (JEVD_JEVNUM))) GROUP BY D.ACCTCODE"
                                      " PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), D INDEX (JEVD_JEVNUM)))"),
                       {r.FundCode, midnight(from), midnight(to.addDays(1)), s.EconScopeCode,
                        s.CashCutoffCode, s.CashCutoffCode}});
    }
    return out;
}

// Called inside the timed body, so each run writes to a new workbook and its creation counts
// towards the writer's time.
xlsx::Workbook cashFlowBook() {
    xlsx::Workbook wb = xlsx::Workbook::create();
    wb.sheet(1).setName(QStringLiteral("Cash Flows"));
    wb.addSheet(QStringLiteral("Schedule"));
    return wb;
}

// The query is never opened or executed here, so its parameters can stay unbound.
QString planOf(db::Database& db, db::Transaction& tr, const QString& sql, bool detailed) {
    db::Query q(db, tr);
    q.setSql(sql);
    return q.plan(detailed);
}

// Returns how many statements were flagged, not how many flags were raised: a statement with two
// flags counts once.
int printPlans(db::Database& db, const statements::CashFlowSettings& s) {
    const statements::UnitCondition unit = statements::UnitCondition::equal(s.EconScopeCode);
    // The first three texts come from the builders in the statements code, so their plans follow
    // any change made there. The beginning cash is written out here and repeats the text in
    // writerRows; change both together.
    const std::vector<std::pair<QString, QString>> ours{
        {QStringLiteral("period vouchers"), statements::PeriodVoucherLinesSql(unit)},
        {QStringLiteral("scratch cash vouchers"),
         statements::ScratchCashVouchersSql(QStringLiteral("TMPX"), unit)},
        {QStringLiteral("scratch flows"),
         statements::ScratchFlowsSql(QStringLiteral("TMPCF"), QStringLiteral("TMPX"), false, unit)},
        {QStringLiteral("beginning cash"),
         QStringLiteral("SELECT SUM(BEGINDEBIT) FROM GLSUMMARY WHERE FUNDCODE = ? AND STARTDATE = ?"
                        " AND ACCTCODE < ? AND ECONUNIT = ?")}};
    // Tables whose full scan deserves a flag. CHART is left out, so it is not among the names
    // handed to the check.
    const QSet<QString> large{QStringLiteral("JEVH"), QStringLiteral("JEVD"), QStringLiteral("GLSUMMARY")};
    int flagged = 0;
    db::Work w(db, db::Transaction::Mode::ReadOnly);
    for (const auto& [name, sql] : ours) {
        // The short plan, folded onto one line, is printed and searched for ANDed indexes; the
        // detailed form is used for the search for natural scans.
        const QString plan = planOf(db, w.tr(), sql, false).simplified();
        QStringList flags = db::AndedInnerStreams(plan);
        flags += db::NaturalScans(planOf(db, w.tr(), sql, true), large);
        if (!flags.isEmpty()) ++flagged;
        // qPrintable points into a temporary that lives until the end of the full expression, so
        // these calls have to stay inside the printf.
        std::printf("%-24s %s%s\n", qPrintable(name), qPrintable(plan),
                    flags.isEmpty() ? "" : qPrintable(QStringLiteral("   <-- ") + flags.join(u"; ")));
    }
    w.commit();
    return flagged;
}

int runState(db::Database& db, const char* state, const statements::CashFlowSettings& s) {
    std::printf("\n==== %s ====\n", state);
    const statements::StatementRun r = run();
    const int flagged = printPlans(db, s);

    // The transaction's start and commit are timed here just as they are for the writers, and in
    // the same mode, so they weigh on both sides of the ratio.
    const auto bare = [&](const std::vector<Statement>& rows) {
        return bestOf(3, [&] {
            db::Work w(db, db::Transaction::Mode::ReadOnlySnapshot);
            fetchAll(db, w.tr(), rows);
            w.commit();
        });
    };
    // Takes the writer as a generic parameter, so anything callable with transaction, run,
    // settings and workbook can be timed the same way.
    const auto writer = [&](auto write) {
        return bestOf(3, [&] {
            xlsx::Workbook wb = cashFlowBook();
            db::Work w(db, db::Transaction::Mode::ReadOnlySnapshot);
            write(w.tr(), r, s, wb);
            w.commit();
        });
    };
    // The ratio is the measured time over the floor: 130 ms against 100 ms prints 1.30x.
    const auto report = [](const char* name, double mine, double bareMs) {
        std::printf("%-27s %.1f ms, bare selects %.1f ms: %.2fx (goal <= %.1fx)\n", name, mine, bareMs,
                    mine / bareMs, kGoal);
        // Flushed at once, so that results show during a long run even when the output is piped.
        std::fflush(stdout);
    };
    // Measured once for each statistics state and used for both writers, which are set against the
    // same rows.
    const double bareWriter = bare(writerRows(r, s));
    report("comparative balance sheets", writer(statements::WriteCashFlowsCompBS), bareWriter);
    report("T-accounts approach", writer(statements::WriteCashFlowsTAccounts), bareWriter);
    const double bareScratch = bare(scratchRows(r, s));
    report("scratch fill",
           bestOf(3,
                  [&] {
                      // The default mode and not a read-only one, because the fill writes its
                      // scratch tables. The commit is part of its time.
                      db::Work w(db);
                      statements::FillCashFlowScratchTables(w.tr(), r, s);
                      w.commit();
                  }),
           bareScratch);
    std::printf("flagged plans: %d\n", flagged);
    std::fflush(stdout);
    return flagged;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        QElapsedTimer clock;
        clock.start();
        bench::BenchBook book(bench::MillionLineBookFile(QStringLiteral(VANTOR_BENCH_CACHE_DIR)));
        statements::CashFlowSettings s;
        {
            // The settings are read once, outside all timings. Three fields are carried over; the
            // others in s keep their initial values.
            db::Work w(book.db, db::Transaction::Mode::ReadOnly);
            const statements::StatementSettings read = statements::ReadStatementSettings(w.tr(), run());
            w.commit();
            s.CashCutoffCode = read.CashCutoffCode;
            s.EconScopeCode = read.EconScopeCode;
            s.AccountantName = read.AccountantName;
        }
        std::fprintf(stderr, "book ready in %.1f s\n", clock.elapsed() / 1000.0);
        // This state has to be measured first: refreshing the statistics changes the database
        // itself, and after it the original plans could no longer be observed.
        runState(book.db, "as written (index statistics of the empty tables)", s);
        RefreshIndexStatistics(book.db);
        runState(book.db, "after SET STATISTICS on every index", s);
    } catch (const std::exception& e) {
        // An exception ends the run with exit code 1. Flagged plans and missed goals are only
        // printed.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
