// The report window's "Generate" (the statements workbook from the old chart's "fs" template) and the keyword
// trial balance's "Print" (the "Trial Balance" template), each timed once for December of the last year of
// the ten-year book of about a million voucher lines with a grown chart (the book of bench_legacy_posting),
// after the month was posted and its trial balance computed. The fills read a month's balance rows by code
// range and walk at most 3,300 keyword cells, so there is no bare floor to compare with: the times are
// printed as they are, with the statistics as the book was written and again after they were computed. It
// never fails.
//
//     bench_legacy_statements
#include "bench/BookGenerator.h"
#include "core/IndexStatistics.h"
#include "legacy/KeywordTrialBalance.h"
#include "legacy/LegacyPosting.h"
#include "legacy/LegacyTrialBalance.h"
#include "legacy/LegacyTrialBalanceWorkbook.h"
#include "legacy/StatementWorkbooks.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/xlsx/Workbook.h"

#include <QElapsedTimer>
#include <cstdio>
#include <functional>
#include <memory>

using namespace vantor;

namespace {

const bench::BookOptions kOptions{
    .year = 2015, .years = 10, .vouchersPerMonth = 1667, .chartAccounts = 3000, .subsidiariesPerAccount = 7};
const legacy::LegacyPeriod kDecember{QStringLiteral("100"), 2024, 12};
const QString kTemplates = QStringLiteral(VANTOR_PROGRAM_DIR "/templates 100/old chart/");

bench::BenchBook& book() {
    static const std::unique_ptr<bench::BenchBook> b = [] {
        const QString file = bench::CachedBookFile(
            QStringLiteral(VANTOR_BENCH_CACHE_DIR),
            QStringLiteral("legacy-posting-grown-1m-v%1.fdb").arg(bench::kBookDataVersion), kOptions);
        std::fprintf(stderr, "book: %s\n", qPrintable(file));
        auto made = std::make_unique<bench::BenchBook>(file);
        // December's rows of every account and subsidiary from the book's opening rows, and January's for the
        // schedule's beginnings; then the month posted and its ends computed.
        db::Work w(made->db);
        for (const char* day : {"2024-12-01", "2024-01-01"})
            for (const char* sql :
                 {"INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT, BEGINCREDIT,"
                  " TOTALDEBIT, TOTALCREDIT, ENDDEBIT, ENDCREDIT) SELECT FUNDCODE, CAST(? AS DATE), ACCTCODE,"
                  " ECONUNIT, BEGINDEBIT, BEGINCREDIT, 0, 0, 0, 0 FROM GLSUMMARY WHERE FUNDCODE = '100'"
                  " AND STARTDATE = '2015-01-01'",
                  "INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT, BEGINDEBIT,"
                  " BEGINCREDIT, TOTALDEBIT, TOTALCREDIT, ENDDEBIT, ENDCREDIT) SELECT FUNDCODE, CAST(? AS "
                  "DATE),"
                  " ACCTCODE, SUBACCTCODE, ECONUNIT, BEGINDEBIT, BEGINCREDIT, 0, 0, 0, 0 FROM SLSUMMARY"
                  " WHERE FUNDCODE = '100' AND STARTDATE = '2015-01-01'"}) {
                db::Query q(made->db, w.tr());
                q.setSql(QString::fromLatin1(sql));
                q.bind(0, QString::fromLatin1(day));
                q.exec();
            }
        // Each account converts to the new chart under its own code, so "Print New" finds one old account.
        db::Query n(made->db, w.tr());
        n.setSql(QStringLiteral("UPDATE CHART SET NEW = ACCTCODE"));
        n.exec();
        w.commit();
        legacy::LegacyPostToLedgers(made->db).run(kDecember);
        legacy::ComputeLegacyTrialBalance(made->db, kDecember);
        return made;
    }();
    return *b;
}

// The keyword walk at its longest: every sheet's 220 rows read, the trial balance section over the grown
// chart's accounts in turn (3,000 of them cycled), the month's totals on the last row.
xlsx::Workbook keywordBook(int sheets) {
    const QStringList codes = bench::BookChartAccounts(kOptions);
    xlsx::Workbook wb = xlsx::Workbook::create();
    int next = 0;
    for (int i = 1; i <= sheets; ++i) {
        xlsx::Worksheet& s = i == 1 ? wb.sheet(1) : wb.addSheet(QStringLiteral("Sheet%1").arg(i));
        s.setText({1, 6}, QStringLiteral("TRIAL BALANCE"));
        for (int row = 2; row < 220; ++row)
            s.setText({row, 6}, codes[next++ % codes.size()]);
        s.setText({220, 6}, QStringLiteral("BALANCE"));
    }
    return wb;
}

double once(const std::function<void()>& work) {
    QElapsedTimer t;
    t.start();
    work();
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

void run(const char* state) {
    QString message;
    const double generate = once([&] {
        xlsx::Workbook wb = xlsx::Workbook::open(kTemplates + QStringLiteral("fs.xlsx"));
        message = legacy::StatementWorkbooks(
                      book().db, {kDecember, QStringLiteral("GENERAL FUND"), QStringLiteral("#"), {}})
                      .run(legacy::Statement::Generate, wb);
    });
    std::printf("%-28s Generate %9.1f ms%s%s\n", state, generate, message.isEmpty() ? "" : "  ",
                qPrintable(message));
    const double print = once([&] {
        xlsx::Workbook wb = xlsx::Workbook::open(kTemplates + QStringLiteral("Trial Balance.xlsx"));
        message = legacy::KeywordTrialBalance(book().db, kDecember, legacy::KeywordTrialBalance::Codes::Old)
                      .run(wb);
    });
    std::printf("%-28s Print    %9.1f ms  (the shipped template)%s%s\n", state, print,
                message.isEmpty() ? "" : "  ", qPrintable(message));
    for (const auto codes :
         {legacy::KeywordTrialBalance::Codes::Old, legacy::KeywordTrialBalance::Codes::New}) {
        const bool old = codes == legacy::KeywordTrialBalance::Codes::Old;
        xlsx::Workbook wb = keywordBook(old ? 15 : 10);
        const double walk =
            once([&] { message = legacy::KeywordTrialBalance(book().db, kDecember, codes).run(wb); });
        std::printf("%-28s %-9s%9.1f ms  (%d sheets of 220 keyword rows)%s%s\n", state,
                    old ? "Print" : "Print New", walk, old ? 15 : 10, message.isEmpty() ? "" : "  ",
                    qPrintable(message));
    }
    std::fflush(stdout);
}

} // namespace

int main() {
    book();
    run("statistics as written:");
    RefreshIndexStatistics(book().db);
    run("statistics computed again:");
    return 0;
}
