// The report of revenues and receipts on the million-line book: "Generate" for December with 300 codes
// (accounts, subsidiaries and level-2 subsidiaries, some with postings, some without) set against the bare
// selects of the same sums, one prepared select per code, in both statistics states (as the tables were
// created, and after SET STATISTICS). Each collection statement's plan is printed with the records it reads
// per row returned, beside the same figure on the 1-year book of the same density, and flagged when it reads
// a large table NATURAL, ANDs two indexes on an inner stream or reads more per row as the book grows.
//
//     build/bin/bench_rrr
#include "bench/BestOf.h"
#include "bench/BookGenerator.h"
#include "bench/RecordReads.h"
#include "core/IndexStatistics.h"
#include "platform/db/PlanCheck.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "platform/xlsx/Workbook.h"
#include "statements/RRRCollections.h"
#include "statements/RRRWorkbook.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>

using namespace vantor;

namespace {

// The count of years includes the first one, hence the minus one: a ten-year book that began in
// year Y ends in Y + 9.
constexpr int kYear = bench::kMillionBookFirstYear + bench::kMillionBookYears - 1;
constexpr int kMonth = 12;
constexpr double kGoal = 1.3;

// Level-2 postings under the bank and advance subsidiaries (two level-2 codes each, as copies of the
// subsidiary postings) and their CHARTSUB2 rows: the generated book has none of its own.
void addLevel2(bench::BenchBook& b) {
    const QStringList statements{
        QStringLiteral("CREATE SEQUENCE BENCH_LEVEL2"),
        QStringLiteral(
            "INSERT INTO JEVSUBS2 (JEVNUM, LINENUM, ACCTCODE, SUBACCTCODE, SUB2CODE, DEBIT, CREDIT)"
            " SELECT JEVNUM, GEN_ID(BENCH_LEVEL2, 1), ACCTCODE, SUBACCTCODE,"
            " IIF(MOD(GEN_ID(BENCH_LEVEL2, 0), 2) = 0, '01', '02'), DEBIT, CREDIT FROM JEVSUBS"
            " WHERE ACCTCODE IN ('%1', '%2')")
            .arg(bench::BookBankAccount(), bench::BookAdvanceAccount())};
    // One transaction per statement, because Firebird makes the new sequence usable only once its
    // CREATE is committed, and the INSERT depends on it.
    for (const QString& sql : statements) {
        db::Work w(b.db);
        db::Query q(b.db, w.tr());
        q.setSql(sql);
        q.exec();
        w.commit();
    }
    // One prepared insert is run for 2 accounts x 3 subsidiaries x 2 level-2 codes, 12 rows in
    // all. These are the rows bareSelects looks up before it sums a level-2 code.
    db::Work w(b.db);
    db::Query q(b.db, w.tr());
    q.setSql(
        QStringLiteral("INSERT INTO CHARTSUB2 (FUNDCODE, ACCTCODE, SUBACCTCODE, SUB2CODE, NAME, ECONUNIT)"
                       " VALUES ('100', ?, ?, ?, 'Level 2', '01')"));
    for (const QString& acct : {bench::BookBankAccount(), bench::BookAdvanceAccount()})
        for (const char* sub : {"001", "002", "003"})
            for (const char* l2 : {"01", "02"}) {
                q.bind(0, acct);
                q.bind(1, QString::fromLatin1(sub));
                q.bind(2, QString::fromLatin1(l2));
                q.exec();
            }
    w.commit();
}

// addLevel2 creates a sequence under a fixed name, so it can succeed only once on a given
// database; open each book through here and don't call it again.
std::unique_ptr<bench::BenchBook> openBook(const QString& file) {
    auto b = std::make_unique<bench::BenchBook>(file);
    addLevel2(*b);
    return b;
}

// 300 codes as a sheet lists them: 150 accounts, 90 subsidiaries, 60 level-2 subsidiaries; those with
// postings first in each kind, then codes that name nothing recorded.
QStringList sheetCodes() {
    // The order of the three kinds and their sizes (150, 90, 60) are relied on by runState, which
    // cuts the joined list at those positions.
    QStringList accounts = bench::BookExpenseAccounts();
    accounts << bench::BookBankAccount() << bench::BookAdvanceAccount() << bench::BookQuietAccount()
             << QStringLiteral("10101010") << QStringLiteral("40101010");
    // Filler accounts run 41010000, 41010010, 41010020 and so on until the list holds 150, however
    // many real accounts came before.
    for (int i = 0; accounts.size() < 150; ++i)
        accounts << QStringLiteral("4%1").arg(1010000 + i * 10);
    QStringList subs;
    for (const QString& acct : {bench::BookBankAccount(), bench::BookAdvanceAccount()})
        for (const char* sub : {"001", "002", "003"})
            subs << acct + QLatin1Char('-') + QString::fromLatin1(sub);
    // Filler suffixes start at -900 and keep rising, so when i passes 49 and the accounts start
    // again (i = 50 takes the first account with -950) no code repeats. The index needs at least
    // 50 expense accounts.
    for (int i = 0; subs.size() < 90; ++i)
        subs << bench::BookExpenseAccounts().at(i % 50) +
                    QStringLiteral("-9%1").arg(i, 2, 10, QLatin1Char('0'));
    // Level-2 codes are written as account-subsidiary(level2). These 12 are the combinations that
    // addLevel2 gives a CHARTSUB2 row.
    QStringList level2;
    for (const QString& acct : {bench::BookBankAccount(), bench::BookAdvanceAccount()})
        for (const char* sub : {"001", "002", "003"})
            for (const char* l2 : {"01", "02"})
                level2 << acct + QLatin1Char('-') + QString::fromLatin1(sub) + QLatin1Char('(') +
                              QString::fromLatin1(l2) + QLatin1Char(')');
    // Filler level-2 numbers start at 10, so they can't meet the 01 and 02 recorded by addLevel2:
    // i = 0 gives -001(10), i = 4 gives -002(14).
    for (int i = 0; level2.size() < 60; ++i)
        level2 << bench::BookBankAccount() + QStringLiteral("-00%1(%2)").arg(1 + i % 3).arg(10 + i);
    return accounts + subs + level2;
}

// With unit set, the scope is economic unit 01 of fund 100; without it, the unit code is 00 and
// UnitFilter is off, which makes bareSelects leave out every ECONUNIT condition.
statements::RRRScope scopeOf(bool unit) {
    statements::RRRScope s;
    s.FundCode = QStringLiteral("100");
    s.EconCode = unit ? QStringLiteral("01") : QStringLiteral("00");
    s.UnitFilter = unit;
    return s;
}

using bench::bestOf;

// The same sums the bare way: one prepared select per code through its (account, date) index, and for a
// level-2 code its CHARTSUB2 row first.
void bareSelects(db::Database& db, const QStringList& codes, const statements::RRRScope& scope) {
    // All codes are read in one read-only transaction, as loadCollections does, so neither side
    // pays for more transactions than the other.
    db::Transaction tr(db, db::Transaction::Mode::ReadOnly);
    tr.start();
    db::Query acct(db, tr), sub(db, tr), l2(db, tr), chart(db, tr);
    const QString unitD = scope.UnitFilter ? QStringLiteral(" AND H.ECONUNIT = :UNIT") : QString();
    // The unit of an account posting is taken from its voucher header, so JEVH is joined only when
    // a unit is asked for. The PLAN clauses on the three sums fix the indexes, which keeps the
    // bare side on the same access path in both statistics states.
    acct.setSql(
        scope.UnitFilter
            ? QStringLiteral(
                  "SELECT SUM(D.CREDIT), SUM(D.DEBIT) FROM JEVD D JOIN JEVH H ON H.JEVNUM = D.JEVNUM"
                  " WHERE D.ACCTCODE = :A AND D.JEVDATE >= :S AND D.JEVDATE < :U AND D.FUNDCODE = :F"
                  " AND H.ECONUNIT = :UNIT PLAN JOIN (D INDEX (JEVD_ACCT_DATE), H INDEX (JEVH_JEVNUM))")
            : QStringLiteral("SELECT SUM(D.CREDIT), SUM(D.DEBIT) FROM JEVD D WHERE D.ACCTCODE = :A"
                             " AND D.JEVDATE >= :S AND D.JEVDATE < :U AND D.FUNDCODE = :F"
                             " PLAN (D INDEX (JEVD_ACCT_DATE))"));
    // JEVSUBS carries its own ECONUNIT and FUNDCODE, so this sum needs no join in either scope.
    sub.setSql(
        QStringLiteral("SELECT SUM(S.CREDIT), SUM(S.DEBIT) FROM JEVSUBS S WHERE S.ACCTCODE = :A"
                       " AND S.SUBACCTCODE = :B AND S.JEVDATE >= :S AND S.JEVDATE < :U AND S.FUNDCODE = :F%1"
                       " PLAN (S INDEX (JEVSUBS_ACCT_SUB_DATE))")
            .arg(scope.UnitFilter ? QStringLiteral(" AND S.ECONUNIT = :UNIT") : QString()));
    // Here the fund is tested on the header, so the join to JEVH stays even when no unit is asked
    // for.
    l2.setSql(
        QStringLiteral("SELECT SUM(S.CREDIT), SUM(S.DEBIT) FROM JEVSUBS2 S JOIN JEVH H ON H.JEVNUM = S.JEVNUM"
                       " WHERE S.ACCTCODE = :A AND S.SUBACCTCODE = :B AND S.SUB2CODE = :C AND S.JEVDATE >= :S"
                       " AND S.JEVDATE < :U AND H.FUNDCODE = :F%1"
                       " PLAN JOIN (S INDEX (JEVSUBS2_ACCT_SUB_DATE), H INDEX (JEVH_JEVNUM))")
            .arg(unitD));
    chart.setSql(
        QStringLiteral("SELECT 1 FROM CHARTSUB2 WHERE FUNDCODE = :F AND ACCTCODE = :A AND SUBACCTCODE = :B"
                       " AND SUB2CODE = :C%1")
            .arg(scope.UnitFilter ? QStringLiteral(" AND ECONUNIT = :UNIT") : QString()));
    // The range is half open: a posting stamped 31 December at 15:00 is still before 1 January of
    // the next year and counts. It spans the whole year and doesn't follow kMonth, so a change of
    // month has to be made here too.
    const QDateTime start(QDate(kYear, 1, 1), QTime(0, 0));
    const QDateTime until(QDate(kYear + 1, 1, 1), QTime(0, 0));
    // UNIT is bound only under the unit filter, because the statements don't contain that
    // parameter otherwise.
    const auto common = [&](db::Query& q) {
        q.bind(QStringLiteral("F"), scope.FundCode);
        if (scope.UnitFilter) q.bind(QStringLiteral("UNIT"), scope.EconCode);
    };
    for (const QString& typed : codes) {
        const statements::RRRCode c = statements::ParseRRRCode(statements::NormalizeAcctCode(typed));
        // Plain accounts keep this default; the branches below switch to another statement and
        // bind the parts of the code that only it has.
        db::Query* q = &acct;
        if (c.kind == statements::RRRCode::Kind::Level2) {
            chart.bind(QStringLiteral("A"), c.acct);
            chart.bind(QStringLiteral("B"), c.sub);
            chart.bind(QStringLiteral("C"), c.sub2);
            common(chart);
            chart.open();
            // The result is kept before closing, since the same prepared query is opened again for
            // the next level-2 code. A code with no chart row costs this one lookup and no sum.
            const bool found = !chart.eof();
            chart.close();
            if (!found) continue;
            q = &l2;
            q->bind(QStringLiteral("B"), c.sub);
            q->bind(QStringLiteral("C"), c.sub2);
        } else if (c.kind == statements::RRRCode::Kind::Subsidiary) {
            q = &sub;
            q->bind(QStringLiteral("B"), c.sub);
        }
        q->bind(QStringLiteral("A"), c.acct);
        q->bind(QStringLiteral("S"), start);
        q->bind(QStringLiteral("U"), until);
        common(*q);
        // A SUM without GROUP BY returns exactly one row, and open already brings in the first
        // row, so the work is done here and the values are dropped.
        q->open();
        q->close();
    }
    tr.commit();
}

// A new collection object is built on every call, so repeated timings don't reuse sums from an
// earlier run. The codes must all be added before load.
void loadCollections(db::Database& db, const QStringList& codes, const statements::RRRScope& scope) {
    statements::RRRCollections c(scope, kYear, kMonth);
    for (const QString& code : codes)
        c.add(statements::NormalizeAcctCode(code));
    db::Transaction tr(db, db::Transaction::Mode::ReadOnly);
    tr.start();
    c.load(tr);
    tr.commit();
}

// Records read per code with postings, for the codes of one kind.
double readsPerCode(bench::BenchBook& b, const QStringList& codes, const statements::RRRScope& scope,
                    int withRows) {
    // The counters cover the whole connection, so nothing else may run on this database between
    // the two readings. The divisor is the number of codes with postings, not the length of the
    // list: 550 reads over 55 such codes give 10, with the reads spent on empty codes included.
    const bench::RecordReads before = bench::AttachmentReads(b.db);
    loadCollections(b.db, codes, scope);
    const bench::RecordReads after = bench::AttachmentReads(b.db);
    return static_cast<double>(after.total() - before.total()) / withRows;
}

// The statement is prepared only to ask for its plan and is never opened, so its parameters need
// no values.
QString planOf(bench::BenchBook& b, const QString& sql, bool detailed) {
    db::Work w(b.db, db::Transaction::Mode::ReadOnly);
    db::Query q(b.db, w.tr());
    q.setParamCheck(false); // the block's own variables
    q.setSql(sql);
    const QString plan = q.plan(detailed);
    w.commit();
    return plan;
}

// For each scope this checks the three collection plans first, then times the loader, the bare
// selects, the full Generate and the workbook alone, and last counts records in separate runs, so
// that reading the counters stays out of the times.
int runState(bench::BenchBook& big, bench::BenchBook& small, const QStringList& codes, const QString& program,
             const char* state) {
    std::printf("\n==== %s ====\n", state);
    int flagged = 0;
    const QSet<QString> large{QStringLiteral("JEVH"), QStringLiteral("JEVD"), QStringLiteral("JEVSUBS"),
                              QStringLiteral("JEVSUBS2")};
    // These cuts mirror sheetCodes: positions 0-149, 150-239 and 240-299.
    const QStringList accounts = codes.mid(0, 150), subs = codes.mid(150, 90), level2 = codes.mid(240, 60);
    for (const bool unit : {false, true}) {
        const statements::RRRScope scope = scopeOf(unit);
        statements::RRRCollections c(scope, kYear, kMonth);
        // The last figure of each entry is the number of codes taken to have postings, such as 2
        // accounts x 3 subsidiaries = 6, and twice that for level 2. Keep it in step with
        // sheetCodes and addLevel2, or the reads per code are skewed.
        const struct {
            const char* name;
            QString sql;
            QStringList codes;
            int withRows;
        } kinds[] = {{"accounts", c.accountSql(), accounts, 55},
                     {"subsidiaries", c.subsidiarySql(), subs, 6},
                     {"level-2", c.level2Sql(), level2, 12}};
        for (const auto& k : kinds) {
            // The short plan is folded onto one line for printing and for the check of ANDed
            // indexes; the scan check is given the detailed plan instead.
            const QString plan = planOf(big, k.sql, false).simplified();
            QStringList flags = db::AndedInnerStreams(plan);
            flags += db::NaturalScans(planOf(big, k.sql, true), large);
            const double ten = readsPerCode(big, k.codes, scope, k.withRows);
            const double one = readsPerCode(small, k.codes, scope, k.withRows);
            // A base of zero reads is left out of the comparison. With 100 reads per code on the
            // small book, 120 on the big one passes and 140 is flagged.
            if (one > 0 && ten > kGoal * one) flags << QStringLiteral("reads per code grow with the book");
            if (!flags.isEmpty()) ++flagged;
            const QString shortPlan = plan;
            std::printf("%-5s %-13s %9.1f reads/code (1y %8.1f)  %s%s\n", unit ? "unit" : "fund", k.name, ten,
                        one, qPrintable(shortPlan),
                        flags.isEmpty() ? "" : qPrintable(QStringLiteral("   <-- ") + flags.join(u"; ")));
        }
        const double ours = bestOf(9, [&] { loadCollections(big.db, codes, scope); });
        const double bare = bestOf(9, [&] { bareSelects(big.db, codes, scope); });
        db::Transaction tr(big.db);
        const double generate =
            bestOf(5, [&] { statements::RRRGenerate(nullptr, tr, scope, kYear, kMonth); });
        // The workbook alone: the same template opened, the same cells written, saved.
        const double sheet = bestOf(5, [&] {
            xlsx::Workbook wb =
                xlsx::Workbook::open(program + QStringLiteral("/templates 100/2024 RRR.xlsx"));
            xlsx::Worksheet& s = wb.sheet(QStringLiteral("Sheet 1"));
            // Rows start at 9, where main puts the first code, so 300 codes fill rows 9 to 308.
            // The text is read and dropped to include the cost of reading each code cell.
            for (int r = 9; r < 9 + codes.size(); ++r) {
                (void)s.text(xlsx::CellRef{r, 3});
                s.setNumber(xlsx::CellRef{r, 5}, Currency::fromPesos(r));
                s.setFormula(xlsx::CellRef{r, 6}, QStringLiteral("=D%1-E%1").arg(r));
            }
            // Saved under another name, so the template that was opened stays as it was for the
            // next run.
            wb.save(program + QStringLiteral("/reports/bare.xlsx"));
        });
        // The middle reading closes the loader's count and opens that of the bare selects, so the
        // two runs must stay next to each other in this order.
        const bench::RecordReads r0 = bench::AttachmentReads(big.db);
        loadCollections(big.db, codes, scope);
        const bench::RecordReads r1 = bench::AttachmentReads(big.db);
        bareSelects(big.db, codes, scope);
        const bench::RecordReads r2 = bench::AttachmentReads(big.db);
        std::printf("%s: collections %.1f ms (%lld records), bare selects %.1f ms (%lld records): %.2fx "
                    "(goal <= %.1fx)\n",
                    unit ? "unit 01" : "fund 100", ours, static_cast<long long>(r1.total() - r0.total()),
                    bare, static_cast<long long>(r2.total() - r1.total()), ours / bare, kGoal);
        // Generate both sums and writes the sheet, so its base is the two bare times added: 130 ms
        // against 60 + 40 ms is 1.30x.
        std::printf(
            "%s: Generate %.1f ms, bare selects + the workbook alone %.1f + %.1f ms: %.2fx (goal <= %.1fx)\n",
            unit ? "unit 01" : "fund 100", generate, bare, sheet, generate / (bare + sheet), kGoal);
    }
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
        auto big = openBook(bench::MillionLineBookFile(QStringLiteral(VANTOR_BENCH_CACHE_DIR)));
        auto small = openBook(bench::GrowthBookFile(QStringLiteral(VANTOR_BENCH_CACHE_DIR), 1));
        std::fprintf(stderr, "books ready in %.1f s\n", clock.elapsed() / 1000.0);

        // The temporary folder is deleted with this object, so it has to outlive both runState
        // calls, which read templates from it and save reports into it.
        QTemporaryDir program;
        xlsx::SpreadsheetApp::setProgramFolder(program.path());
        xlsx::ScopedDesktopOpener desktop;
        QDir().mkpath(program.path() + QStringLiteral("/templates 100"));
        QDir().mkpath(program.path() + QStringLiteral("/reports"));
        const QString year = program.path() + QStringLiteral("/templates 100/%1 RRR.xlsx").arg(kYear);
        QFile::copy(QStringLiteral(VANTOR_PROGRAM_DIR "/templates/RRR.xlsx"), year);
        const QStringList codes = sheetCodes();
        {
            // The codes go into the template before it is copied for the unit, so both scopes work
            // on the same 300 codes. The inner block closes the workbook before that copy.
            xlsx::Workbook wb = xlsx::Workbook::open(year);
            for (int i = 0; i < codes.size(); ++i)
                wb.sheet(QStringLiteral("Sheet 1")).setText(xlsx::CellRef{9 + i, 3}, codes[i]);
            wb.save(year);
        }
        QDir().mkpath(program.path() + QStringLiteral("/templates 10001"));
        QFile::copy(year, program.path() + QStringLiteral("/templates 10001/%1 RRR.xlsx").arg(kYear));

        // This state has to be measured first: the refresh below changes the statistics stored in
        // both books. Both are refreshed so that the growth check compares like with like. Flagged
        // plans are printed and don't change the exit code.
        runState(*big, *small, codes, program.path(), "as written (index statistics of the empty tables)");
        RefreshIndexStatistics(big->db);
        RefreshIndexStatistics(small->db);
        runState(*big, *small, codes, program.path(), "after SET STATISTICS on every index");
    } catch (const std::exception& e) {
        // Any standard exception from the setup or a measurement ends the run here with exit code
        // 1.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
