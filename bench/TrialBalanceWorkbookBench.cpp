// The trial balance's workbooks, side by side with their floors in one run:
//   - "Print" of a 3,000-account trial balance (the automatic layout into the generated template), against
//     writing the very same cells through the workbook layer with no queries (goal: at most 1.3 times);
//   - on the ten-year book of about a million voucher lines (bench::MillionLineBookFile), December of its
//     last year, as written and after the statistics were computed again: the consolidated computation
//     against its bare grouped selects (goal: at most 1.2 times) and its workbook against the same cells
//     written with no queries (goal: at most 1.3 times), with every statement's plan and a flag when indexes
//     are ANDed on an inner stream, the lines' account index joins or the fund-and-date index does not drive.
// It reports; it never fails.
//
//     bench_trial_balance_workbook
#include "bench/BookGenerator.h"
#include "core/IndexStatistics.h"
#include "core/SharedRoutines.h"
#include "platform/data/MemTable.h"
#include "platform/db/PlanCheck.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/xlsx/Workbook.h"
#include "statements/ConsolidatedTB.h"
#include "statements/FundCodes.h"
#include "statements/TrialBalanceCompute.h"
#include "statements/TrialBalanceTable.h"
#include "statements/TrialBalanceWorkbook.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

using namespace vantor;

namespace {

constexpr double kComputeGoal = 1.2;
constexpr double kWorkbookGoal = 1.3;
// The last year counts itself, hence the minus one: ten years starting in 2015 end in 2024.
const int kYear = bench::kMillionBookFirstYear + bench::kMillionBookYears - 1;
const QString kTbTemplate = QStringLiteral(VANTOR_PROGRAM_DIR "/templates 100/Trial Balance.xlsx");
const QString kConsoTemplate = QStringLiteral(VANTOR_PROGRAM_DIR "/templates/template conso.xlsx");

// Returns the fastest of `runs` timed calls, in seconds. The first call is not timed, so one-time
// costs such as filling caches stay out of the figure. `work` therefore runs `runs` + 1 times,
// eight by default, and must give the same result on each call.
double best(const std::function<void()>& work, int runs = 7) {
    work();
    double s = 1e9;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        s = std::min(s, static_cast<double>(t.nsecsElapsed()) / 1e9);
    }
    return s;
}

// Takes both times in seconds and prints them in milliseconds. The mark needs a ratio strictly
// above the goal: 0.125 s against a floor of 0.100 s gives 1.25, which passes a goal of 1.3 but is
// marked under 1.2.
void compare(const char* name, double program, double floor, const char* floorName, double goal) {
    const double ratio = program / floor;
    std::printf("%-34s %9.1f ms  %s %9.1f ms  ratio %5.2f  goal <= %.1f%s\n", name, program * 1e3, floorName,
                floor * 1e3, ratio, goal, ratio > goal ? "  <-- over" : "");
    std::fflush(stdout);
}

// ---- "Print" of 3,000 accounts

void printWorkbook(const QString& out) {
    data::MemTable table;
    statements::DefineTrialBalanceFields(table);
    statements::TrialBalanceResult r;
    for (int i = 0; i < 3000; ++i) {
        statements::TrialBalanceRow row;
        // Steps of 3,000 keep the codes distinct, ascending and eight digits long: the last row, i
        // = 2999, gets 18997000.
        row.AcctCode = QString::number(10000000 + i * 3000);
        row.AcctName = QStringLiteral("Account number %1 of the grown chart").arg(i);
        // Even rows carry a debit and odd rows a credit, never both, so each account has exactly
        // one amount to write. Row 0 gets 1,000.00 and each later row 0.37 more.
        row.DC = i % 2 ? QStringLiteral("C") : QStringLiteral("D");
        (i % 2 ? row.EndCredit : row.EndDebit) = Currency::fromCentavos(100000 + i * 37);
        r.Rows.push_back(row);
    }
    // The table is filled before the clock starts, so "Print" is charged only for turning it into
    // a workbook.
    statements::FillTrialBalance(table, r);
    statements::TrialBalanceExport e;
    e.Year = 2024;
    e.Month = 12;
    e.PeriodEnd = QDate(2024, 12, 31);
    e.Heading = QStringLiteral("MUNICIPALITY OF BENCHING");
    e.FundCaption = QStringLiteral("GENERAL FUND");
    e.Auto = true;

    // The template is opened afresh in each run because filling changes the workbook in memory;
    // reusing it would lay the accounts out over the previous run's rows.
    const double program = best([&] {
        xlsx::Workbook book = xlsx::Workbook::open(kTbTemplate);
        statements::FillTrialBalanceWorkbook(book, table, e);
        book.save(out);
    });
    // Opening and saving are timed here too, so the ratio shows only what the layout code adds to
    // the plain cell writes.
    const double floor = best([&] {
        xlsx::Workbook book = xlsx::Workbook::open(kTbTemplate);
        xlsx::Worksheet& s = book.sheet(QStringLiteral("Sheet1"));
        s.setText({1, 1}, e.Heading);
        s.setText({3, 1}, statements::AsOfHeading(e.PeriodEnd));
        s.setText({5, 1}, e.FundCaption);
        int row = 11;
        for (const auto& x : r.Rows) {
            s.setText({row, 1}, x.AcctName);
            s.setText({row, 7}, FormatAcctCode(x.AcctCode));
            // Zero amounts are skipped, so an account costs three cells: name, code and its one
            // balance.
            if (!x.EndDebit.isZero()) s.setNumber({row, 8}, x.EndDebit);
            if (!x.EndCredit.isZero()) s.setNumber({row, 9}, x.EndCredit);
            ++row;
        }
        book.save(out);
    });
    std::printf("\n==== trial balance workbook, 3,000 accounts (automatic layout) ====\n");
    compare("Print", program, floor, "same cells", kWorkbookGoal);
}

// ---- Consolidated on the million-line book

bench::BenchBook& book() {
    // The static is initialised on the first call and the same open database serves the rest of
    // the run. main reaches it first through printPlans, so preparing the book falls outside the
    // timed work.
    static const std::unique_ptr<bench::BenchBook> b = [] {
        const QString file = bench::MillionLineBookFile(QStringLiteral(VANTOR_BENCH_CACHE_DIR));
        std::fprintf(stderr, "book: %s\n", qPrintable(file));
        return std::make_unique<bench::BenchBook>(file);
    }();
    return *b;
}

// The bare grouped selects of the same rows: the openings and the movements of each fund the consolidated
// figures read, by unit and account, headers first.
double bareSelects() {
    return best([] {
        db::Work w(book().db, db::Transaction::Mode::ReadOnly);
        QStringList funds{QStringLiteral("100"), QStringLiteral("200")};
        // The trust funds are looked up in the books inside the timed work, so this query counts
        // towards the floor as well.
        funds += statements::FundCodesInBooks(w.tr(), statements::FundRange::Trust);
        for (const QString& fund : funds) {
            db::Query o(book().db, w.tr());
            o.setSql(QStringLiteral("SELECT ECONUNIT, ACCTCODE, SUM(BEGINDEBIT), SUM(BEGINCREDIT) FROM GLSUMMARY"
                                    " WHERE FUNDCODE = :FUND AND STARTDATE = :START GROUP BY ECONUNIT, ACCTCODE"));
            o.bind(QStringLiteral("FUND"), fund);
            o.bind(QStringLiteral("START"), QDate(kYear, 1, 1));
            // The empty body is intended: stepping to the end makes the engine deliver every
            // group, which is the cost being measured.
            for (o.open(); !o.eof(); o.next()) {
            }
            db::Query m(book().db, w.tr());
            // The plan is written out so that the floor's joins use the same indexes before and
            // after the statistics are refreshed; the optimizer cannot choose another one.
            m.setSql(QStringLiteral(
                "SELECT H.ECONUNIT, D.ACCTCODE, SUM(D.DEBIT), SUM(D.CREDIT) FROM JEVH H JOIN JEVD D"
                " ON D.JEVNUM = H.JEVNUM WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :START AND H.JEVDATE < :UNTIL"
                " GROUP BY H.ECONUNIT, D.ACCTCODE PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), D INDEX (JEVD_JEVNUM)))"));
            m.bind(QStringLiteral("FUND"), fund);
            m.bind(QStringLiteral("START"), QDateTime(QDate(kYear, 1, 1), QTime(0, 0)));
            // The upper bound is the first instant of the next year and is excluded, so vouchers
            // with any time of day on 31 December are still summed.
            m.bind(QStringLiteral("UNTIL"), QDateTime(QDate(kYear + 1, 1, 1), QTime(0, 0)));
            for (m.open(); !m.eof(); m.next()) {
            }
        }
        w.commit();
    });
}

// Prepares each statement to get its plan without fetching rows. One statement can collect several
// flags but adds only one to the count.
void printPlans(const char* state) {
    std::printf("\n==== consolidated plans: %s ====\n", state);
    int flagged = 0;
    for (const auto& st : statements::ConsolidatedTBStatements()) {
        db::Work w(book().db, db::Transaction::Mode::ReadOnly);
        db::Query q(book().db, w.tr());
        q.setSql(st.sql);
        // Collapsing line breaks and repeated spaces keeps each plan on one output line and lets
        // the text searches below match.
        const QString plan = q.plan().simplified();
        w.commit();
        QString flags;
        const QStringList anded = db::AndedInnerStreams(plan);
        if (!anded.isEmpty()) flags += QStringLiteral("   <-- ANDed on an inner stream: ") + anded.join(u"; ");
        if (plan.contains(QStringLiteral("JEVD_ACCTCODE"))) flags += QStringLiteral("   <-- JEVD_ACCTCODE joins");
        // This compares plan text, including the alias H, so renaming that alias or the
        // "movements" statement means changing this test too.
        if (st.name == QLatin1String("movements") && !plan.contains(QStringLiteral("JOIN (H INDEX (JEVH_FUND_DATE)")))
            flags += QStringLiteral("   <-- JEVH_FUND_DATE does not drive");
        if (!flags.isEmpty()) ++flagged;
        std::printf("%-32s %s%s\n", qPrintable(st.name), qPrintable(plan), qPrintable(flags));
    }
    std::printf("flagged plans: %d\n", flagged);
    std::fflush(stdout);
}

void timeConsolidated(const char* state, const QString& out) {
    std::printf("\n==== consolidated, December %d: %s ====\n", kYear, state);
    // Computed once outside the clock: both workbook timings below write this same result, so
    // neither includes the computation.
    const statements::ConsolidatedTrialBalance tb = statements::ComputeConsolidatedTB(book().db, kYear, 12);
    const double compute = best([] { statements::ComputeConsolidatedTB(book().db, kYear, 12); });
    compare("consolidated computation", compute, bareSelects(), "bare selects", kComputeGoal);
    const double workbook = best([&] {
        xlsx::Workbook b = xlsx::Workbook::open(kConsoTemplate);
        statements::FillConsolidatedWorkbook(b, tb);
        b.save(out);
    });
    const double floor = best([&] {
        xlsx::Workbook b = xlsx::Workbook::open(kConsoTemplate);
        xlsx::Worksheet& s = b.activeSheet();
        s.setText({7, 1}, QStringLiteral("As of December 31, ") + QString::number(kYear));
        // Each unit and each of the four fund totals takes a debit and a credit column, starting
        // at column 3. With 3 units that is 7 pairs, so c runs from 3 to 15 and the last pair
        // fills columns 15 and 16.
        for (int c = 3; c < 3 + 2 * (static_cast<int>(tb.Units.size()) + 4); c += 2) {
            s.merge(xlsx::Range{7, c, 7, c + 1});
            s.setHorizontalAlignment(xlsx::Range{7, c, 7, c + 1}, xlsx::HAlign::Center);
            s.setText({9, c}, QStringLiteral("HEADING"));
        }
        int row = 11;
        for (const auto& a : tb.Accounts) {
            s.setText({row, 1}, a.AcctName);
            s.setText({row, 2}, a.DispCode);
            int c = 3;
            // Holds pointers into `tb`, which outlives the loop. The units come first and the four
            // totals after them, and that order decides the columns.
            std::vector<const statements::BalancePair*> pairs;
            for (const auto& u : a.Units)
                pairs.push_back(&u);
            for (const auto* p : {&a.AllFunds, &a.GeneralFund, &a.TrustFunds, &a.SpecialEducationFund})
                pairs.push_back(p);
            for (const auto* p : pairs) {
                if (!p->Debit.isZero()) s.setNumber({row, c}, p->Debit);
                if (!p->Credit.isZero()) s.setNumber({row, c + 1}, p->Credit);
                // Moves on even when both amounts were zero and nothing was written; otherwise
                // later pairs would slide into the wrong columns.
                c += 2;
            }
            ++row;
        }
        b.save(out);
    });
    compare("consolidated workbook", workbook, floor, "same cells", kWorkbookGoal);
    std::printf("accounts %zu, units %zu\n", tb.Accounts.size(), tb.Units.size());
}

} // namespace

int main() {
    QTemporaryDir dir;
    printWorkbook(dir.filePath(QStringLiteral("tb.xlsx")));
    const QString conso = dir.filePath(QStringLiteral("conso.xlsx"));
    printPlans("as written (statistics of the empty tables)");
    timeConsolidated("as written (statistics of the empty tables)", conso);
    // Must stay between the two halves. Firebird's optimizer weighs indexes by their stored
    // selectivity, and since book() is shared, the refreshed figures apply to everything after
    // this call.
    RefreshIndexStatistics(book().db);
    printPlans("after the statistics were computed again");
    timeConsolidated("after the statistics were computed again", conso);
    return 0;
}
