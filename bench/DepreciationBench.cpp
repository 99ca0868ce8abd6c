// The depreciation dialog's "Generate" on a register of 5,000 assets with ten-year schedules (600,000
// schedule rows, months from 2015 on), against the best bare select of the same month's rows with their
// assets' accounts, in the same run. The bare select takes the two shapes a hand-written query would (the
// month's rows by the (YY, MM) index and each asset by its key, or the assets first and each one's month by
// the schedule's key), the faster counting. Printed with the goal (at most 1.3 times), the plans and the
// records read, as the register stands after it was written (the statistics of the empty tables) and after
// the statistics were computed again. It reports; it never fails.
//
//     bench_depreciation
#include "bench/BookGenerator.h"
#include "bench/RecordReads.h"
#include "core/IndexStatistics.h"
#include "platform/db/PlanCheck.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "property/DepreciationMonth.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace vantor;

namespace {

constexpr double kGoal = 1.3;
constexpr int kYear = 2020;
constexpr int kMonth = 3;

// 5,000 assets under 20 expense and 30 accumulated-depreciation accounts, each with 120 months starting in
// one of the 60 months from January 2015.
void fillRegister(db::Database& db) {
    db::Work w(db);
    db::Query q(db, w.tr());
    q.setParamCheck(false);
    q.setSql(QStringLiteral(
        "EXECUTE BLOCK AS"
        " DECLARE I INTEGER = 1; DECLARE K INTEGER; DECLARE N CHAR(20); DECLARE M INTEGER;"
        " BEGIN"
        "   WHILE (I <= 5000) DO BEGIN"
        "     N = LPAD(I, 6, '0');"
        "     INSERT INTO ASSETS (ASSETNUMBER, ASSETNAME, PURCHASEDATE, PURCHASECOST, USEFULLIFE, SALVAGEVALUE,"
        "       ASSETACCTCODE, ACCUMACCTCODE, EXPENSEACCTCODE, FIRSTYEAR, LASTYEAR)"
        "     VALUES (:N, 'Asset ' || :N, DATEADD(MOD(:I, 60) MONTH TO DATE '2014-12-15'), 12000, 10, 0,"
        "       '107050' || LPAD(MOD(:I, 30), 2, '0'), '107051' || LPAD(MOD(:I, 30), 2, '0'),"
        "       '505010' || LPAD(MOD(:I, 20), 2, '0'), 2015, 2029);"
        "     K = 0;"
        "     WHILE (K < 120) DO BEGIN"
        "       M = MOD(:I, 60) + K;"
        "       INSERT INTO DEPRECIATIONS (ASSETNUMBER, YY, MM, AMOUNT, BALANCE)"
        "       VALUES (:N, 2015 + :M / 12, MOD(:M, 12) + 1, 100, 12000 - 100 * (:K + 1));"
        "       K = K + 1;"
        "     END"
        "     I = I + 1;"
        "   END"
        " END"));
    q.exec();
    w.commit();
}

bench::BenchBook& book() {
    static const std::unique_ptr<bench::BenchBook> b = [] {
        auto made = std::make_unique<bench::BenchBook>();
        QElapsedTimer t;
        t.start();
        fillRegister(made->db);
        std::fprintf(stderr, "register: 5,000 assets, 600,000 schedule rows in %.1f s\n", t.elapsed() / 1e3);
        return made;
    }();
    return *b;
}

enum class Shape { MonthFirst, AssetsFirst };

QString bareSql(Shape shape) {
    return QStringLiteral("SELECT A.EXPENSEACCTCODE, A.ACCUMACCTCODE, D.AMOUNT FROM DEPRECIATIONS D"
                          " LEFT JOIN ASSETS A ON A.ASSETNUMBER = D.ASSETNUMBER WHERE D.YY = ? AND D.MM = ?") +
           (shape == Shape::MonthFirst
                ? QStringLiteral(" PLAN JOIN (D INDEX (DEPRECIATIONS_YY_MM), A INDEX (PK_ASSETS))")
                : QString());
}
QString bareAssetsFirstSql() {
    return QStringLiteral("SELECT A.EXPENSEACCTCODE, A.ACCUMACCTCODE, D.AMOUNT FROM ASSETS A"
                          " JOIN DEPRECIATIONS D ON D.ASSETNUMBER = A.ASSETNUMBER AND D.YY = ? AND D.MM = ?"
                          " PLAN JOIN (A NATURAL, D INDEX (PK_DEPRECIATIONS))");
}

long long fetchAll(const QString& sql) {
    db::Work w(book().db, db::Transaction::Mode::ReadOnly);
    db::Query q(book().db, w.tr());
    q.setSql(sql);
    q.bind(0, kYear);
    q.bind(1, kMonth);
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

// The statement Generate runs, as the program prepares it.
const QString kProgramSql = QStringLiteral(
    "SELECT A.EXPENSEACCTCODE, A.ACCUMACCTCODE, SUM(D.AMOUNT)"
    " FROM DEPRECIATIONS D LEFT JOIN ASSETS A ON A.ASSETNUMBER = D.ASSETNUMBER"
    " WHERE D.YY = ? AND D.MM = ?"
    " GROUP BY A.EXPENSEACCTCODE, A.ACCUMACCTCODE");

void run(const char* state) {
    std::printf("\n==== %s ====\n", state);
    {
        db::Work w(book().db, db::Transaction::Mode::ReadOnly);
        db::Query q(book().db, w.tr());
        q.setSql(kProgramSql);
        const QString plan = q.plan().simplified();
        const QString detailed = q.plan(true);
        w.commit();
        QString flags;
        if (!db::AndedInnerStreams(plan).isEmpty()) flags += QStringLiteral("   <-- ANDed on an inner stream");
        if (!db::NaturalScans(detailed, {QStringLiteral("DEPRECIATIONS"), QStringLiteral("ASSETS")}).isEmpty())
            flags += QStringLiteral("   <-- NATURAL");
        const bench::RecordReads before = bench::AttachmentReads(book().db);
        const long long rows = fetchAll(kProgramSql);
        const bench::RecordReads after = bench::AttachmentReads(book().db);
        std::printf("generate's read: %lld groups, %lld records read  %s%s\n", rows,
                    static_cast<long long>(after.total() - before.total()), qPrintable(plan), qPrintable(flags));
    }
    int lines = 0;
    const double program = best([&] {
        lines = static_cast<int>(property::GenerateDepreciation(book().db, kYear, kMonth).Lines.size());
    });
    const double sqlOnly = best([] { fetchAll(kProgramSql); });
    std::printf("  the grouped read alone %.2f ms\n", sqlOnly * 1e3);
    const long long monthRows = fetchAll(bareSql(Shape::MonthFirst));
    const double monthFirst = best([] { fetchAll(bareSql(Shape::MonthFirst)); });
    const double assetsFirst = best([] { fetchAll(bareAssetsFirstSql()); });
    const double bare = std::min(monthFirst, assetsFirst);
    const double ratio = program / bare;
    std::printf("March %d: %lld schedule rows, %d lines\n", kYear, monthRows, lines);
    std::printf("  program %8.2f ms   bare %8.2f ms (month first %.2f, assets first %.2f)   ratio %.2f  goal <= "
                "%.1f%s\n",
                program * 1e3, bare * 1e3, monthFirst * 1e3, assetsFirst * 1e3, ratio, kGoal,
                ratio > kGoal ? "  <-- over" : "");
    std::fflush(stdout);
}

} // namespace

int main() {
    run("as written (statistics of the empty tables)");
    RefreshIndexStatistics(book().db);
    run("after the statistics were computed again");
    return 0;
}
