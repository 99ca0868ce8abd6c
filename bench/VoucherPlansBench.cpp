// The plans and the times of the voucher code's queries on a book of ten years of synthetic vouchers, about
// a million voucher lines (200,000 vouchers; each bank subsidiary has some 66,000 postings).
//
// The book is generated once and kept under the build folder (bench-cache/); every run works on a copy of it.
// Each query is planned, checked and timed twice: first as the book stands after it was written (the index
// statistics are those of the empty tables, as in a database that grew in use), then after the statistics of
// every index were computed again (as after a backup and restore). A plan is flagged when it reads a large
// table NATURAL, or ANDs two indexes on an inner stream (Firebird rebuilds that bitmap for every outer row).
// A query's time is the best of a few runs that open it and fetch every row (a delete, update or procedure
// runs in a transaction that is rolled back). Beside it: the records the engine read (MON$RECORD_STATS) per
// row returned, on this book and on the 1-year book of the same density (bench::GrowthBookFile; the periods
// lie in the last year, which both hold); a query whose count per row grows with the book by more than 1.3
// is flagged, as it reads years outside its period. Then the trial-balance procedure is compared with the
// single GROUP BY over the same month's lines.
//
// Where the program builds the SQL in a public function the bench calls it; elsewhere the text is copied here
// with the name of the function it comes from, so a change there must be carried over.
//
//     bench_voucher_plans          # the book (generated on the first run), then both states
//     bench_voucher_plans ratios   # only the disbursements report and the general journal export
//     bench_voucher_plans unliquidated   # only the unliquidated-advance list against its floor
//     bench_voucher_plans centers  # only the responsibility-center reads, plans and ratios, both states
//     bench_voucher_plans schedules # only the schedules' selects and builds, in both states
//     bench_voucher_plans checks    # only the advice's pending checks and the checks issued, in both states
//     bench_voucher_plans legacy    # only the older chart's check and cash disbursement journals, both
//     states
#include "bench/BookGenerator.h"
#include "bench/JournalFloor.h"
#include "bench/RecordReads.h"
#include "checks/AdviceStore.h"
#include "checks/ChecksIssued.h"
#include "core/IndexStatistics.h"
#include "core/Schema.h"
#include "core/SchemaUpgrade.h"
#include "jev/CashOverdraft.h"
#include "jev/JEVBrowse.h"
#include "jev/JEVSearch.h"
#include "jev/JEVTables.h"
#include "jev/OpenAdvances.h"
#include "jev/window/CheckDataOpener.h"
#include "jev/window/JEVPending.h"
#include "journals/BanksJournal.h"
#include "journals/CashDisbursementJournal.h"
#include "journals/CashInBank.h"
#include "journals/CashReceiptsJournal.h"
#include "journals/CheckDisbursementJournal.h"
#include "journals/CommDevBooks.h"
#include "journals/CommDevGeneralJournal.h"
#include "journals/CommDevJournals.h"
#include "journals/DisbursementsReport.h"
#include "journals/GeneralJournal.h"
#include "journals/JournalWorkbook.h"
#include "journals/Recap.h"
#include "journals/Trans.h"
#include "journals/TransmittalList.h"
#include "ledgers/Checker.h"
#include "ledgers/ForwardBalances.h"
#include "ledgers/GeneralLedger.h"
#include "ledgers/JournalLedger.h"
#include "ledgers/LedgerSheet.h"
#include "ledgers/Level2Ledger.h"
#include "ledgers/SubsidiaryLedger.h"
#include "ledgers/SupplierLedger.h"
#include "ledgers/Unliquidated.h"
#include "legacy/JournalGrids.h"
#include "legacy/LegacyJournalWorkbook.h"
#include "legacy/LegacyRecap.h"
#include "platform/data/MemTable.h"
#include "platform/db/DbError.h"
#include "platform/db/PlanCheck.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "platform/xlsx/Workbook.h"
#include "statements/CCWorkbooks.h"
#include "statements/CashFlowSummary.h"
#include "statements/OldCashFlowMarks.h"
#include "statements/OldCashFlows.h"
#include "statements/CenterLedger.h"
#include "statements/ScheduleBuilders.h"
#include "statements/TrialBalanceCompute.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace vantor;

namespace {

constexpr int kFirstYear = bench::kMillionBookFirstYear;
constexpr int kYears = bench::kMillionBookYears;
// The periods read lie in the book's last year, which the 1-year book of the same density holds too.
constexpr int kLastYear = kFirstYear + kYears - 1;
static_assert(kLastYear == 2024, "the texts below name the year");

struct VoucherQuery {
    QString name;
    QString sql;
    QList<std::pair<QString, QVariant>> params;
    bool changes = false;    // a delete, update or procedure: run in a transaction that is rolled back
    bool keep = false;       // ... or committed, for a procedure whose rows the next one reads
    bool wholeTable = false; // reads every row by design: a NATURAL read is not a missing index
};

bench::BenchBook& millionBook() {
    static const std::unique_ptr<bench::BenchBook> b = [] {
        QElapsedTimer clock;
        clock.start();
        const QString file = bench::MillionLineBookFile(QStringLiteral(VANTOR_BENCH_CACHE_DIR));
        auto made = std::make_unique<bench::BenchBook>(file);
        std::fprintf(stderr, "book: %s, ready in %.1f s\n", qPrintable(file), clock.elapsed() / 1000.0);
        return made;
    }();
    return *b;
}

// The 1-year book of the same density (its last year is the million-line book's last year): the records a
// query reads per row returned there, against the million-line book, show a read that grows with the book.
bench::BenchBook& yearBook() {
    static const std::unique_ptr<bench::BenchBook> b = [] {
        const QString file = bench::GrowthBookFile(QStringLiteral(VANTOR_BENCH_CACHE_DIR), 1);
        std::fprintf(stderr, "1-year book: %s\n", qPrintable(file));
        return std::make_unique<bench::BenchBook>(file);
    }();
    return *b;
}

bench::BenchBook* g_book = nullptr;

// The book the queries run on: the million-line book unless a growth check switched it.
bench::BenchBook& book() {
    return g_book ? *g_book : millionBook();
}

QString firstValue(const QString& sql) {
    db::Work work(book().db, db::Transaction::Mode::ReadOnly);
    db::Query q(book().db, work.tr());
    q.setSql(sql);
    q.open();
    const QString v = q.eof() ? QString() : q.field(0).asString().trimmed();
    q.close();
    work.commit();
    return v;
}

VoucherQuery fromLookup(const QString& name, const LookupRequest& r) {
    return {name, r.Sql, r.Params};
}

// The month's conditions on the headers, the form COMPUTEBALANCE uses.
const QString kMonthHeaders = QStringLiteral(" WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :FIRSTDAY"
                                             " AND H.JEVDATE < :NEXTDAY");

// COMPUTEBALANCE's select (core/schema/vantor.sql, ADDMOVEMENTS), copied.
QString computeBalanceSelect() {
    return QStringLiteral("SELECT T.KIND, T.ACCTCODE, T.SUBACCTCODE, T.ECONUNIT, COALESCE(SUM(T.DEBIT), 0),"
                          " COALESCE(SUM(T.CREDIT), 0) FROM (SELECT 'G' AS KIND, D.ACCTCODE,"
                          " CAST(NULL AS CHAR(20)) AS SUBACCTCODE, H.ECONUNIT, D.DEBIT, D.CREDIT"
                          " FROM JEVH H JOIN JEVD D ON D.JEVNUM = H.JEVNUM") +
           kMonthHeaders +
           QStringLiteral(
               " AND D.ACCTCODE IS NOT NULL PLAN JOIN (H INDEX (JEVH_FUND_DATE), D INDEX (JEVD_JEVNUM))"
               " UNION ALL SELECT 'S', S.ACCTCODE, S.SUBACCTCODE, H.ECONUNIT, S.DEBIT, S.CREDIT"
               " FROM JEVH H JOIN JEVSUBS S ON S.JEVNUM = H.JEVNUM") +
           kMonthHeaders +
           QStringLiteral(" AND S.ACCTCODE IS NOT NULL PLAN JOIN (H INDEX (JEVH_FUND_DATE),"
                          " S INDEX (JEVSUBS_JEVNUM))) T GROUP BY 1, 2, 3, 4");
}

// The single GROUP BY the procedure is measured against: the month's lines summed by account, as a report
// would ask for them.
QString monthGroupBy() {
    return QStringLiteral("SELECT D.ACCTCODE, SUM(D.DEBIT), SUM(D.CREDIT) FROM JEVH H"
                          " JOIN JEVD D ON D.JEVNUM = H.JEVNUM") +
           kMonthHeaders +
           QStringLiteral(" GROUP BY 1 PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), D INDEX (JEVD_JEVNUM)))");
}

// One GROUP BY over every row the procedure sums, the month's lines and its subsidiary postings, into the
// groups it keeps (kind, account, sub-account and the header's unit: the General Fund's rows are per unit).
QString monthGroupByLinesAndSubsidiaries() {
    return QStringLiteral("SELECT T.KIND, T.ACCTCODE, T.SUBACCTCODE, T.ECONUNIT, SUM(T.DEBIT), SUM(T.CREDIT)"
                          " FROM (SELECT 'G' AS KIND, D.ACCTCODE, CAST(NULL AS CHAR(20)) AS SUBACCTCODE,"
                          " H.ECONUNIT, D.DEBIT, D.CREDIT FROM JEVH H JOIN JEVD D ON D.JEVNUM = H.JEVNUM") +
           kMonthHeaders +
           QStringLiteral(" PLAN JOIN (H INDEX (JEVH_FUND_DATE), D INDEX (JEVD_JEVNUM)) UNION ALL"
                          " SELECT 'S', S.ACCTCODE, S.SUBACCTCODE, H.ECONUNIT, S.DEBIT, S.CREDIT FROM JEVH H"
                          " JOIN JEVSUBS S ON S.JEVNUM = H.JEVNUM") +
           kMonthHeaders +
           QStringLiteral(
               " PLAN JOIN (H INDEX (JEVH_FUND_DATE), S INDEX (JEVSUBS_JEVNUM))) T GROUP BY 1, 2, 3, 4");
}

// The registers' periods: the cash-in-bank register over the last year, the transactions report and the
// checker over its March, a supplier's ledger of every year.
const QDate kRegisterYear(kLastYear, 1, 1);
const QDate kRegisterMonth(kLastYear, 3, 1);

QList<std::pair<QString, QVariant>> cashInBankParams() {
    return {{QStringLiteral("FUND"), QStringLiteral("100")},
            {QStringLiteral("BANK"), bench::BookBankAccount()},
            {QStringLiteral("FROM"), kRegisterYear},
            {QStringLiteral("AFTER"), kRegisterYear.addYears(1)}};
}

QList<std::pair<QString, QVariant>> monthParams() {
    return {{QStringLiteral("FUND"), QStringLiteral("100")},
            {QStringLiteral("FROM"), kRegisterMonth},
            {QStringLiteral("AFTER"), kRegisterMonth.addMonths(1)}};
}

// The bare selects: the same rows in the same plans, without the program's grouping, totals and names.
QString bareCashInBankSql() {
    return QStringLiteral(
        "SELECT D.JEVNUM, D.DEBIT, D.CREDIT, K.MODE, K.PAYEE, K.PONUM"
        " FROM JEVD D JOIN JEVH H ON H.JEVNUM = D.JEVNUM JOIN JEVDATACKD K ON K.JEVNUM = D.JEVNUM"
        " WHERE D.ACCTCODE = :BANK AND D.JEVDATE >= :FROM AND D.JEVDATE < :AFTER AND D.FUNDCODE = :FUND"
        " AND H.FUNDCODE = :FUND AND H.JEVTYPE = 'CKD' AND K.MODE IN ('PS', 'MOOE', 'CO', 'TF')"
        " PLAN JOIN (D INDEX (JEVD_ACCT_DATE), H INDEX (JEVH_JEVNUM), K INDEX (JEVDATACKD_JEVNUM))");
}

QString bareTransSql() {
    return QStringLiteral(
        "SELECT H.JEVNUM, H.JEVDATE, D.ACCTCODE, D.DEBIT, D.CREDIT, H.CASHFLOWJEV, H.JEVTYPE"
        " FROM JEVH H JOIN JEVD D ON D.JEVNUM = H.JEVNUM"
        " WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :FROM AND H.JEVDATE < :AFTER"
        " PLAN JOIN (H INDEX (JEVH_FUND_DATE), D INDEX (JEVD_JEVNUM))");
}

// The subsidiary rows of the same vouchers, written apart from the program's statement (no plan named).
QString bareTransSubsidiarySql() {
    return QStringLiteral("SELECT S.JEVNUM, S.ACCTCODE, S.DEBIT, S.CREDIT FROM JEVH H JOIN JEVSUBS S ON S.JEVNUM = H.JEVNUM"
                          " WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :FROM AND H.JEVDATE < :AFTER");
}

QString bareSupplierSql() {
    return QStringLiteral(
        "SELECT H.JEVNUM, H.JEVDATE, K.CHECKNUM, K.CHECKDATE, D.CREDIT, H.PARTICULARS"
        " FROM JEVDATACKD K JOIN JEVH H ON H.JEVNUM = K.JEVNUM JOIN JEVD D ON D.JEVNUM = K.JEVNUM"
        " WHERE K.PAYEE = :NAME AND D.CREDIT IS NOT NULL"
        " PLAN JOIN (K INDEX (JEVDATACKD_PAYEE), H INDEX (JEVH_JEVNUM), D INDEX (JEVD_JEVNUM))");
}

// The live trial balance's movements of the General Fund's proper, 1 January to the end of June.
QString trialBalanceMovementsSql() {
    static db::Database unconnected; // the statements are only read, never run through it
    statements::TrialBalanceSelection s;
    s.Year = kLastYear;
    s.Month = 6;
    s.FundCode = QStringLiteral("100");
    s.Scope = statements::TrialBalanceScope::Proper;
    for (const auto& st : statements::TrialBalanceCompute(unconnected, s).statements(true))
        if (st.name == QLatin1String("movements")) return st.sql;
    return {};
}

QList<std::pair<QString, QVariant>> trialBalanceParams() {
    return {{QStringLiteral("FUND"), QStringLiteral("100")},
            {QStringLiteral("START"), QDate(kLastYear, 1, 1)},
            {QStringLiteral("UNTIL"), QDate(kLastYear, 7, 1)},
            {QStringLiteral("UNIT"), QStringLiteral("01")}};
}

std::vector<VoucherQuery> registerQueries() {
    const QString chart = QStringLiteral("CHARTSUB100");
    const auto supplier = std::pair{QStringLiteral("NAME"), QVariant(QStringLiteral("SUPPLIER"))};
    return {
        {QStringLiteral("CashInBank/year"), journals::CashInBankSql(), cashInBankParams()},
        {QStringLiteral("CashInBank/bare"), bareCashInBankSql(), cashInBankParams()},
        {QStringLiteral("Trans/lines"), journals::TransLinesSql(), monthParams()},
        {QStringLiteral("Trans/subsidiaries"), journals::TransSubsidiarySql(), monthParams()},
        {QStringLiteral("Trans/bare"), bareTransSql(), monthParams()},
        {QStringLiteral("Trans/bare subsidiaries"), bareTransSubsidiarySql(), monthParams()},
        {QStringLiteral("Checker/not encoded"), ledgers::CheckerMissingSql(chart, true, false, false),
         monthParams()},
        {QStringLiteral("Checker/not in chart"), ledgers::CheckerUnknownSql(chart, false, false),
         monthParams()},
        {QStringLiteral("SupplierLedger"), ledgers::SupplierLedgerSql(), {supplier}},
        {QStringLiteral("SupplierLedger/bare"), bareSupplierSql(), {supplier}},
        {QStringLiteral("TrialBalance/movements"), trialBalanceMovementsSql(), trialBalanceParams()},
    };
}

// The responsibility-center reads (statements/CenterLedger.cpp, statements/CCWorkbooks.cpp): an office's
// To-Date ledger and summary for December, the accumulated read of March and of the year; and the bare
// selects of the same rows, headers first and the rest by voucher number, without the program's grouping and
// names.
const statements::CenterPeriod kCenterYear = statements::CenterPeriodOf(kLastYear, 12, true);
const statements::CenterPeriod kCenterMonth = statements::CenterPeriodOf(kLastYear, 3, false);

QList<std::pair<QString, QVariant>> centerParams(const statements::CenterPeriod& p, bool unit, bool center) {
    QList<std::pair<QString, QVariant>> params{{QStringLiteral("FUND"), QStringLiteral("100")},
                                               {QStringLiteral("START"), p.From},
                                               {QStringLiteral("UNTIL"), p.To.addDays(1)}};
    if (unit) params.append({QStringLiteral("UNIT"), QStringLiteral("01")});
    if (center) params.append({QStringLiteral("CENTER"), bench::BookCenters().first()});
    return params;
}

QString bareCenterLinesSql() {
    return QStringLiteral(
        "SELECT H.JEVNUM, H.JEVDATE, H.JEVTYPE, H.PARTICULARS, D.ACCTCODE, D.DEBIT, D.CREDIT, K.PAYEE, "
        "K.DVNUM,"
        " C.OFFICER, C.SDONUM, G.PAYEE, G.CHECKNUM"
        " FROM JEVH H JOIN JEVD D ON D.JEVNUM = H.JEVNUM"
        " LEFT JOIN JEVDATACKD K ON K.JEVNUM = H.JEVNUM AND H.JEVTYPE = 'CKD'"
        " LEFT JOIN JEVDATACSD C ON C.JEVNUM = H.JEVNUM AND H.JEVTYPE = 'CSD'"
        " LEFT JOIN JEVDATAGEN G ON G.JEVNUM = H.JEVNUM AND H.JEVTYPE = 'OTH'"
        " WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :START AND H.JEVDATE < :UNTIL AND H.ECONUNIT = :UNIT"
        " AND D.RESPCENTER = :CENTER"
        " PLAN JOIN (JOIN (JOIN (JOIN (H INDEX (JEVH_FUND_DATE), D INDEX (JEVD_JEVNUM)),"
        " K INDEX (JEVDATACKD_JEVNUM)), C INDEX (JEVDATACSD_JEVNUM)), G INDEX (JEVDATAGEN_JEVNUM))");
}

QString bareCenterRowsSql(bool unit, bool center) {
    return QStringLiteral("SELECT X.CENTERCODE, X.ACCTCODE, X.DEBIT, X.CREDIT FROM JEVH H"
                          " JOIN JEVCC X ON X.JEVNUM = H.JEVNUM"
                          " WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :START AND H.JEVDATE < :UNTIL%1%2"
                          " PLAN JOIN (H INDEX (JEVH_FUND_DATE), X INDEX (JEVCC_JEVNUM))")
        .arg(unit ? QStringLiteral(" AND H.ECONUNIT = :UNIT") : QString(),
             center ? QStringLiteral(" AND X.CENTERCODE = :CENTER") : QString());
}

std::vector<VoucherQuery> centerQueries() {
    std::vector<VoucherQuery> all{
        {QStringLiteral("Centers/ledger lines"), statements::CenterLedgerLinesSql(true),
         centerParams(kCenterYear, true, true)},
        {QStringLiteral("Centers/ledger year sums"), statements::CenterYearSumsSql(),
         centerParams(kCenterYear, false, true)},
        {QStringLiteral("Centers/next fund"),
         statements::NextFundCodeSql(),
         {{QStringLiteral("ABOVE"), QStringLiteral("100!")}}},
        {QStringLiteral("Centers/summary"), statements::CenterSummarySql(true),
         centerParams(kCenterYear, true, true)},
        {QStringLiteral("Centers/accumulated month"), statements::AccumulatedChargesSql(),
         centerParams(kCenterMonth, false, false)},
        {QStringLiteral("Centers/accumulated year"), statements::AccumulatedChargesSql(),
         centerParams(kCenterYear, false, false)},
        {QStringLiteral("Centers/ledger bare"), bareCenterLinesSql(), centerParams(kCenterYear, true, true)},
        {QStringLiteral("Centers/year sums bare"), bareCenterRowsSql(false, true),
         centerParams(kCenterYear, false, true)},
        {QStringLiteral("Centers/summary bare"), bareCenterRowsSql(true, true),
         centerParams(kCenterYear, true, true)},
        {QStringLiteral("Centers/accumulated month bare"), bareCenterRowsSql(false, false),
         centerParams(kCenterMonth, false, false)},
        {QStringLiteral("Centers/accumulated year bare"), bareCenterRowsSql(false, false),
         centerParams(kCenterYear, false, false)},
    };
    // The side tables' payees and references by voucher number, fifty numbers a statement.
    const QString some = firstValue(QStringLiteral("SELECT FIRST 1 JEVNUM FROM JEVH WHERE JEVTYPE = 'CKD'"
                                                   " AND JEVDATE >= '2024-06-15' ORDER BY JEVDATE"));
    for (const char* type : {"CKD", "CSD", "OTH"}) {
        QList<std::pair<QString, QVariant>> numbers;
        for (int i = 0; i < 50; ++i)
            numbers.append({QStringLiteral("N%1").arg(i), some});
        all.push_back({QStringLiteral("Centers/voucher data ") + QLatin1String(type),
                       statements::CenterVoucherDataSql(QLatin1String(type)), numbers});
    }
    return all;
}

// The schedules' grouped selects (statements/ScheduleBuilders.cpp) of the General Fund to December: the
// subsidiary schedules of the proper, and the consolidated schedule.
struct ScheduleCase {
    const char* name;
    statements::ScheduleKind kind;
    const char* unitName;
    const char* unitCode;
    statements::ScheduleRequest request() const {
        return {QStringLiteral("100"), kLastYear, 12, QString::fromLatin1(unitName)};
    }
};
const ScheduleCase kScheduleCases[] = {
    {"subsidiary", statements::ScheduleKind::Subsidiary, "PROPER", "01"},
    {"consolidated", statements::ScheduleKind::Consolidated, "CONSOLIDATED", "00"},
};

std::vector<VoucherQuery> scheduleQueries() {
    std::vector<VoucherQuery> all;
    for (const ScheduleCase& c : kScheduleCases)
        for (const statements::ScheduleStatement& s :
             statements::ScheduleStatements(c.kind, c.request(), QString::fromLatin1(c.unitCode)))
            all.push_back(
                {QStringLiteral("Schedules/%1/%2").arg(QLatin1String(c.name), s.Name), s.Sql, s.Params});
    return all;
}

// The checks (checks/AdviceStore.cpp, checks/ChecksIssued.cpp): the advice's pending checks of the last 300
// days before the book's last day, and the checks issued of its last December.
const QDate kChecksToday(kLastYear, 12, 31);
checks::ChecksIssuedQuery checksIssuedDecember() {
    return {QStringLiteral("100"), QDate(kLastYear, 12, 1), QDate(kLastYear, 12, 31), std::nullopt, std::nullopt};
}

// The index the advice reads check dates by, as the connect-time upgrade adds it to a book made before it.
void addCheckDateIndex(bench::BenchBook& on) {
    db::Work w(on.db);
    db::Query q(on.db, w.tr());
    q.setSql(QStringLiteral("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'JEVDATACKD_CHECKDATE'"));
    q.open();
    const bool there = !q.eof();
    q.close();
    if (!there) {
        q.setSql(QStringLiteral("CREATE INDEX JEVDATACKD_CHECKDATE ON JEVDATACKD (CHECKDATE)"));
        q.exec();
    }
    w.commit();
}

std::vector<VoucherQuery> checksQueries() {
    addCheckDateIndex(millionBook());
    addCheckDateIndex(yearBook());
    const checks::AdviceStatement advice = checks::PendingChecksSql(kChecksToday);
    const checks::ChecksIssuedStatement rci = checks::ChecksIssuedSql(checksIssuedDecember());
    return {{QStringLiteral("Advice/pending checks"), advice.Sql, advice.Params},
            {QStringLiteral("RCI/checks issued"), rci.Sql, rci.Params}};
}

std::vector<VoucherQuery> voucherQueries() {
    // A check disbursement in the middle of the ten years, with its lines, centers and subsidiaries.
    const QString ckd = firstValue(QStringLiteral("SELECT FIRST 1 JEVNUM FROM JEVH WHERE JEVTYPE = 'CKD' AND "
                                                  "JEVDATE >= '2024-06-15' ORDER BY JEVDATE"));
    const QString missing = QStringLiteral("100-2099-01-99999");
    const QString fund = QStringLiteral("100");
    const QString bank = bench::BookBankAccount();
    const QVariant num(ckd);
    const auto numParam = std::pair{QStringLiteral("NUM"), num};
    const JEVMonthFilter june{fund, kLastYear, 6, 0};
    const JEVMonthFilter juneChecks{fund, kLastYear, 6, 2};
    std::vector<VoucherQuery> all;

    // Browse page (JEVBrowse.cpp).
    // MonthJEVList: the SQL is built in the function itself; copied here.
    all.push_back({QStringLiteral("MonthJEVList"),
                   QStringLiteral("SELECT JEVH.JEVNUM FROM JEVH WHERE JEVH.FUNDCODE = :FUND"
                                  " AND JEVH.JEVDATE >= :FIRSTDAY AND JEVH.JEVDATE < :AFTERDAY"
                                  " ORDER BY JEVH.JEVNUM || '' DESC"),
                   {{QStringLiteral("FUND"), fund},
                    {QStringLiteral("FIRSTDAY"), QDate(kLastYear, 6, 1)},
                    {QStringLiteral("AFTERDAY"), QDate(kLastYear, 7, 1)}}});
    all.push_back(fromLookup(QStringLiteral("MonthJEVLookup/all"), MonthJEVLookup(june)));
    all.push_back(fromLookup(QStringLiteral("MonthJEVLookup/CKD"), MonthJEVLookup(juneChecks)));
    all.push_back(fromLookup(QStringLiteral("MatchingJEVLookup"),
                             MatchingJEVLookup(fund, QStringLiteral("100-2024-06"))));
    // The browse page's searches (JEVSearch.cpp).
    for (const auto& [name, search] :
         {std::pair{"OR", JEVSearch::OR}, std::pair{"Invoice", JEVSearch::Invoice},
          std::pair{"PO", JEVSearch::PO}, std::pair{"Check", JEVSearch::Check},
          std::pair{"DV", JEVSearch::DV}, std::pair{"OBR", JEVSearch::OBR},
          std::pair{"Particulars", JEVSearch::Particulars}, std::pair{"CheckPayee", JEVSearch::CheckPayee},
          std::pair{"CashPayee", JEVSearch::CashPayee}}) {
        VoucherQuery q = fromLookup(QStringLiteral("JEVSearchLookup/") + QString::fromLatin1(name),
                                    JEVSearchLookup(search, fund, QStringLiteral("12")));
        // A payee may hold the words anywhere: its side table is read in full.
        q.wholeTable = search == JEVSearch::CheckPayee || search == JEVSearch::CashPayee;
        all.push_back(q);
    }

    // Pending list (JEVPending.cpp): the accountant's list and a clerk's own.
    all.push_back(fromLookup(QStringLiteral("PendingApprovalRequest"),
                             PendingApprovalRequest(book().db, fund, QStringLiteral("CLERK"), false)));

    // The check-data dialog's search of the checks waiting for a number (CheckDataOpener.cpp).
    all.push_back(
        fromLookup(QStringLiteral("UnnumberedChecksLookup"),
                   UnnumberedChecksLookup(QStringLiteral("SUPPLY"), QDate(kFirstYear + kYears - 1, 6, 15))));

    // Retrieve (JEVRetrieve.cpp, JEVRetriever): copied from its read functions.
    all.push_back(
        {QStringLiteral("Retrieve/header"),
         QStringLiteral("SELECT ") + JEVHeaderColumns() + QStringLiteral(" FROM JEVH WHERE JEVNUM = :NUM"),
         {numParam}});
    all.push_back({QStringLiteral("Retrieve/sideTable"),
                   QStringLiteral("SELECT * FROM JEVDATACKD WHERE JEVNUM = :NUM"),
                   {numParam}});
    all.push_back(
        {QStringLiteral("Retrieve/invoices"),
         QStringLiteral("SELECT INVNUM, INVDATE FROM INVOICE WHERE JEVNUM = :NUM ORDER BY RDB$DB_KEY"),
         {numParam}});
    all.push_back({QStringLiteral("Retrieve/purchaseOrders"),
                   QStringLiteral("SELECT PONUM, PODATE FROM PO WHERE JEVNUM = :NUM ORDER BY RDB$DB_KEY"),
                   {numParam}});
    all.push_back({QStringLiteral("Retrieve/multipleChecks"),
                   QStringLiteral("SELECT CHECKNUM, PAYEE, AMOUNT FROM JEVDMULTICHK WHERE JEVNUM = :NUM"
                                  " ORDER BY LINENUM"),
                   {numParam}});
    all.push_back({QStringLiteral("Retrieve/centers"),
                   QStringLiteral("SELECT LINENUM, ACCTCODE, CENTERCODE, DEBIT, CREDIT, OBRNUM FROM JEVCC"
                                  " WHERE JEVNUM = :NUM ORDER BY LINENUM, RDB$DB_KEY"),
                   {numParam}});
    all.push_back(
        {QStringLiteral("Retrieve/subsidiaries"),
         QStringLiteral("SELECT S.LINENUM, S.SUBACCTCODE, S.DEBIT, S.CREDIT, S.ADVANCEJEVNUM,"
                        " (SELECT FIRST 1 C.ACCTNAME FROM CHARTSUB100 C WHERE C.ACCTCODE = S.ACCTCODE"
                        " AND C.SUBACCTCODE = S.SUBACCTCODE AND C.ECONUNIT = :UNIT) AS ACCTNAME"
                        " FROM JEVSUBS S WHERE S.JEVNUM = :NUM ORDER BY S.LINENUM, S.SUBACCTCODE"),
         {numParam, {QStringLiteral("UNIT"), QStringLiteral("01")}}});
    all.push_back({QStringLiteral("Retrieve/subsidiaries2"),
                   QStringLiteral("SELECT S.LINENUM, S.SUBACCTCODE, S.SUB2CODE, S.DEBIT, S.CREDIT,"
                                  " S.ADVANCEJEVNUM, (SELECT FIRST 1 C.NAME FROM CHARTSUB2 C"
                                  " WHERE C.FUNDCODE = :FUND AND C.ACCTCODE = S.ACCTCODE"
                                  " AND C.SUBACCTCODE = S.SUBACCTCODE AND C.SUB2CODE = S.SUB2CODE) AS NAME"
                                  " FROM JEVSUBS2 S WHERE S.JEVNUM = :NUM ORDER BY S.LINENUM, S.SUBACCTCODE,"
                                  " S.SUB2CODE"),
                   {numParam, {QStringLiteral("FUND"), fund}}});
    all.push_back({QStringLiteral("Retrieve/lines"),
                   QStringLiteral("SELECT LINENUM, RESPCENTER, ACCOUNT, ACCTCODE, DEBIT, CREDIT FROM JEVD"
                                  " WHERE JEVNUM = :NUM ORDER BY LINENUM"),
                   {numParam}});
    all.push_back(
        {QStringLiteral("Retrieve/cashFlow"),
         QStringLiteral("SELECT LINENUM, AMOUNT FROM JEVDATACF WHERE JEVNUM = :NUM ORDER BY LINENUM"),
         {numParam}});
    all.push_back({QStringLiteral("Retrieve/exists"),
                   QStringLiteral("SELECT FIRST 1 JEVNUM FROM JEVH WHERE JEVNUM = :NUM"),
                   {numParam}});

    // Save (JEVSave.cpp, JEVWriter) and delete (JEVDelete.cpp): the author check, then a delete per table.
    all.push_back({QStringLiteral("Save/author"),
                   QStringLiteral("SELECT USERID, APPROVER FROM JEVH WHERE JEVNUM = :NUM"),
                   {numParam}});
    all.push_back(
        {QStringLiteral("Save/checkMode"),
         QStringLiteral("SELECT MODE, ENCASHED, ADVICENUM, PURPOSE FROM JEVDATACKD WHERE JEVNUM = :NUM"),
         {numParam}});
    for (const QString& table :
         QStringList{HeaderTableName(false), HeaderTableName(true)} + JEVDetailTables())
        all.push_back({QStringLiteral("Delete/") + table,
                       QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE JEVNUM = :NUM"),
                       {{QStringLiteral("NUM"), missing}},
                       true});
    all.push_back({QStringLiteral("Save/renumber JEVD"),
                   QStringLiteral("UPDATE JEVD SET JEVNUM = :NEW WHERE JEVNUM = :OLD"),
                   {{QStringLiteral("NEW"), missing}, {QStringLiteral("OLD"), missing}},
                   true});

    // The Save button's check of a PO number (JEVValidate.cpp): copied.
    all.push_back({QStringLiteral("Validate/PO number"),
                   QStringLiteral("SELECT FIRST 1 PONUM FROM PO WHERE PONUM = :PO AND JEVNUM <> :OWN"),
                   {{QStringLiteral("PO"), QStringLiteral("PO-1")}, {QStringLiteral("OWN"), num}}});

    // The books check (BooksCheck.cpp): copied. It reads every header and groups every detail table.
    all.push_back({QStringLiteral("BooksCheck/header numbers"),
                   QStringLiteral("SELECT JEVNUM FROM JEVH WHERE JEVNUM IS NOT NULL"),
                   {},
                   false,
                   false,
                   true});
    all.push_back({QStringLiteral("BooksCheck/JEVD by number"),
                   QStringLiteral("SELECT JEVNUM, COUNT(*) FROM JEVD GROUP BY JEVNUM"),
                   {},
                   false,
                   false,
                   true});
    all.push_back({QStringLiteral("BooksCheck/counter"),
                   QStringLiteral("SELECT (SELECT COUNT(*) FROM JEVH) + (SELECT COUNT(*) FROM TMPJEVH)"
                                  " FROM RDB$DATABASE"),
                   {},
                   false,
                   false,
                   true});
    all.push_back({QStringLiteral("BooksCheck/repair JEVD"),
                   QStringLiteral("DELETE FROM JEVD D WHERE D.JEVNUM = :NUM"
                                  " AND NOT EXISTS (SELECT 1 FROM JEVH H WHERE H.JEVNUM = :NUM)"
                                  " AND NOT EXISTS (SELECT 1 FROM TMPJEVH P WHERE P.JEVNUM = :NUM)"),
                   {{QStringLiteral("NUM"), missing}},
                   true});

    // Numbering (JEVNumbering.cpp, NextJEVNumFromLast).
    all.push_back(
        {QStringLiteral("NextJEVNumFromLast"), QStringLiteral("SELECT MAX(JEVNUM) AS JEVNUM FROM JEVH"), {}});

    // Line entry (JEVLineEntry.cpp): the account and subsidiary checks of a typed line.
    all.push_back({QStringLiteral("LineEntry/account"),
                   QStringLiteral("SELECT ACCTNAME, ACCTCODE, RCREQUIRED FROM CHART WHERE ACCTCODE = :CODE"),
                   {{QStringLiteral("CODE"), bank}}});
    all.push_back(
        {QStringLiteral("LineEntry/accountLookup"),
         QStringLiteral("SELECT ACCTCODE, ACCTNAME, RCREQUIRED FROM CHART"
                        " WHERE (ACCTCODE LIKE :PREFIX OR UPPER(ACCTNAME) CONTAINING :TEXT) AND LVL = 8"
                        " ORDER BY ACCTCODE"),
         {{QStringLiteral("PREFIX"), QStringLiteral("502%")},
          {QStringLiteral("TEXT"), QStringLiteral("502")}}});
    all.push_back(
        {QStringLiteral("LineEntry/centerLookup"),
         QStringLiteral("SELECT CENTERCODE, NAME FROM COSTCENTER"
                        " WHERE CENTERCODE LIKE :PREFIX OR UPPER(NAME) CONTAINING :TEXT ORDER BY CENTERCODE"),
         {{QStringLiteral("PREFIX"), QStringLiteral("01%")},
          {QStringLiteral("TEXT"), QStringLiteral("01")}}});
    all.push_back(
        {QStringLiteral("LineEntry/hasSubsidiaries"),
         QStringLiteral(
             "SELECT FIRST 1 SUBACCTCODE FROM CHARTSUB100 WHERE ACCTCODE = :CODE AND ECONUNIT = :UNIT"),
         {{QStringLiteral("CODE"), bank}, {QStringLiteral("UNIT"), QStringLiteral("01")}}});

    // Open advances (OpenAdvances.cpp): an advance subsidiary of about 16,700 postings, and the bank
    // subsidiary of 66,000 (any other account lists every posting).
    all.push_back(fromLookup(QStringLiteral("OpenAdvances/advance"),
                             OpenAdvancesSelect(bench::BookAdvanceAccount(), QStringLiteral("001"), {})));
    all.push_back(
        fromLookup(QStringLiteral("OpenAdvances/bank"), OpenAdvancesSelect(bank, QStringLiteral("001"), {})));
    all.push_back(fromLookup(
        QStringLiteral("OpenAdvances/level2"),
        OpenAdvancesSelect(bench::BookAdvanceAccount(), QStringLiteral("001"), QStringLiteral("01"))));

    // The unliquidated advances (ledgers/Unliquidated.cpp) of the advance account as of the book's end, one
    // statement per source; and a matching list of one officer from the last year's June.
    {
        UnliquidatedQuery u{QStringLiteral("100"), QStringLiteral("01"), bench::BookAdvanceAccount(),
                            QDate(kLastYear, 12, 31), {}};
        const QList<std::pair<QString, QVariant>> params{
            {QStringLiteral("ACCT"), u.AcctCode},
            {QStringLiteral("UNTIL"), u.AsOf.addDays(1).startOfDay()},
        };
        auto withFund = params;
        withFund.append({QStringLiteral("FUND"), u.FundCode});
        withFund.append({QStringLiteral("UNIT"), u.UnitCode});
        all.push_back({QStringLiteral("Unliquidated/advances"), UnliquidatedAdvancesSql(u), withFund});
        all.push_back(
            {QStringLiteral("Unliquidated/line liquidations"), UnliquidatedLineLiquidationsSql(u), params});
        all.push_back({QStringLiteral("Unliquidated/header liquidations"),
                       UnliquidatedHeaderLiquidationsSql(u), params});
        u.SubAcctCode = QStringLiteral("001");
        auto withSub = withFund;
        withSub.append({QStringLiteral("SUB"), u.SubAcctCode});
        all.push_back(
            {QStringLiteral("Unliquidated/advances of one officer"), UnliquidatedAdvancesSql(u), withSub});
        all.push_back({QStringLiteral("Unliquidated/match candidates"),
                       MatchCandidatesSql(),
                       {{QStringLiteral("ACCT"), u.AcctCode},
                        {QStringLiteral("SUB"), u.SubAcctCode},
                        {QStringLiteral("FROM"), QDate(kLastYear, 6, 1).startOfDay()}}});
    }

    // The advance picker of the line subsidiary dialog (JEVSubsLogic::AdvanceLookup): copied here.
    all.push_back({QStringLiteral("AdvanceLookup"),
                   QStringLiteral("SELECT A.JEVNUM, JEVH.JEVDATE, JEVH.PARTICULARS, A.DEBIT FROM JEVSUBS A"
                                  " LEFT JOIN JEVH ON A.JEVNUM = JEVH.JEVNUM"
                                  " WHERE A.ACCTCODE = :ACCT AND A.SUBACCTCODE = :SUB AND A.DEBIT > 0"
                                  " AND A.DEBIT - COALESCE((SELECT SUM(B.CREDIT) FROM JEVSUBS B WHERE"
                                  " B.ADVANCEJEVNUM = A.JEVNUM PLAN (B INDEX (JEVSUBS_ADV_IX))), 0) > 0"
                                  " PLAN SORT (JOIN (A INDEX (JEVSUBS_ACCT_SUB), JEVH INDEX (JEVH_JEVNUM)))"
                                  " ORDER BY A.JEVNUM"),
                   {{QStringLiteral("ACCT"), bench::BookAdvanceAccount()},
                    {QStringLiteral("SUB"), QStringLiteral("001")}}});

    // Cash in bank (CashOverdraft.cpp) for a voucher dated late in the last year: the opening row, then the
    // sum of the subsidiary's postings.
    const CashOverdraftScope overdraft{fund, QStringLiteral("01"), QDate(kFirstYear + kYears - 1, 12, 20),
                                       bank};
    all.push_back(fromLookup(QStringLiteral("CashOverdraft/opening"),
                             BankSubsidiaryOpeningSelect(overdraft, QStringLiteral("001"))));
    all.push_back(fromLookup(QStringLiteral("CashOverdraft/postings"),
                             BankSubsidiaryPostingsSelect(overdraft, QStringLiteral("001"))));

    // A ledger: one account's lines of a year, through the (account, date) index, in date order. The shape
    // the ledgers follow (see docs/query-plans.md).
    const QDate ledgerYear(kFirstYear + kYears - 1, 1, 1);
    all.push_back(
        {QStringLiteral("Ledger/account year"),
         QStringLiteral("SELECT H.JEVDATE, H.JEVNUM, H.PARTICULARS, D.DEBIT, D.CREDIT"
                        " FROM JEVD D JOIN JEVH H ON H.JEVNUM = D.JEVNUM"
                        " WHERE D.ACCTCODE = :ACCT AND D.JEVDATE >= :FIRSTDAY AND D.JEVDATE < :AFTERDAY"
                        " AND D.FUNDCODE = :FUND AND H.FUNDCODE = :FUND"
                        " AND H.JEVDATE >= :FIRSTDAY AND H.JEVDATE < :AFTERDAY"
                        " PLAN SORT (JOIN (D INDEX (JEVD_ACCT_DATE), H INDEX (JEVH_JEVNUM)))"
                        " ORDER BY H.JEVDATE, H.JEVNUM"),
         {{QStringLiteral("ACCT"), bench::BookExpenseAccounts().first()},
          {QStringLiteral("FUND"), fund},
          {QStringLiteral("FIRSTDAY"), QDateTime(ledgerYear, QTime(0, 0))},
          {QStringLiteral("AFTERDAY"), QDateTime(ledgerYear.addYears(1), QTime(0, 0))}}});

    // The trial balance's procedures for March of the last year (core/schema/vantor.sql), and the selects
    // inside COMPUTEBALANCE (copied) so that their plans show.
    const QDate march(kFirstYear + kYears - 1, 3, 1);
    const QList<std::pair<QString, QVariant>> month{
        {QStringLiteral("FUND"), fund},
        {QStringLiteral("FIRSTDAY"), march},
        {QStringLiteral("LASTDAY"), march.addMonths(1).addDays(-1)}};
    all.push_back({QStringLiteral("COMPUTEBALANCE"),
                   QStringLiteral("EXECUTE PROCEDURE COMPUTEBALANCE(:FUND, :FIRSTDAY, :LASTDAY)"), month,
                   true, true});
    const QList<std::pair<QString, QVariant>> monthRange{{QStringLiteral("FUND"), fund},
                                                         {QStringLiteral("FIRSTDAY"), march},
                                                         {QStringLiteral("NEXTDAY"), march.addMonths(1)}};
    all.push_back({QStringLiteral("COMPUTEBALANCE/select"), computeBalanceSelect(), monthRange});
    all.push_back({QStringLiteral("CARRYBALANCE"),
                   QStringLiteral("EXECUTE PROCEDURE CARRYBALANCE(:FUND, :NEXTSTART, :FIRSTDAY)"),
                   {{QStringLiteral("FUND"), fund},
                    {QStringLiteral("NEXTSTART"), march.addMonths(1)},
                    {QStringLiteral("FIRSTDAY"), march}},
                   true});
    all.push_back({QStringLiteral("GROUP BY month lines"), monthGroupBy(), monthRange});
    all.push_back(
        {QStringLiteral("GROUP BY month lines+subs"), monthGroupByLinesAndSubsidiaries(), monthRange});

    // The ledgers (GeneralLedger.cpp, SubsidiaryLedger.cpp): one account's year, and one bank subsidiary's.
    LedgerState ledger;
    ledger.FundCode = fund;
    ledger.Year = kLastYear;
    ledger.Month = 12;
    ledger.Choice = EconUnitChoice::Proper;
    ledger.beginLoad();
    const QList<std::pair<QString, QVariant>> ledgerPeriod{
        {QStringLiteral("ACCT"), bank},
        {QStringLiteral("FUND"), fund},
        {QStringLiteral("START"), QDateTime(ledger.yearStart(), QTime(0, 0))},
        {QStringLiteral("UNTIL"), QDateTime(ledger.until(), QTime(0, 0))},
        {QStringLiteral("ECONUNIT"), QStringLiteral("01")}};
    all.push_back(
        {QStringLiteral("Ledger/general lines"), GeneralLedgerLinesSql(ledger, true), ledgerPeriod});
    all.push_back(
        {QStringLiteral("Ledger/subsidiary postings"), SubsidiaryLedgerPostingsSql(ledger),
         ledgerPeriod + QList<std::pair<QString, QVariant>>{{QStringLiteral("SUB"), QStringLiteral("001")}}});
    for (const QString& side : {QStringLiteral("JEVDATACSD"), QStringLiteral("JEVDATACKD")})
        all.push_back({QStringLiteral("Ledger/subsidiary ") + side,
                       SubsidiaryLedgerSideSql(side),
                       {{QStringLiteral("ACCT"), bank},
                        {QStringLiteral("SUB"), QStringLiteral("001")},
                        {QStringLiteral("START"), QDateTime(ledger.yearStart(), QTime(0, 0))},
                        {QStringLiteral("UNTIL"), QDateTime(ledger.until(), QTime(0, 0))}}});
    all.push_back({QStringLiteral("Ledger/workbook sheet lines"), LedgerSheetLinesSql(ledger), ledgerPeriod});
    all.push_back(
        {QStringLiteral("Ledger/subsidiary movements"), SubsidiaryMovementsSql(ledger), ledgerPeriod});
    // The journal ledger of a month behind a general-ledger row (JournalLedger.cpp): one journal and all.
    const QList<std::pair<QString, QVariant>> ledgerJune{
        {QStringLiteral("ACCT"), bank},
        {QStringLiteral("FUND"), fund},
        {QStringLiteral("START"), QDateTime(QDate(kLastYear, 6, 1), QTime(0, 0))},
        {QStringLiteral("UNTIL"), QDateTime(QDate(kLastYear, 7, 1), QTime(0, 0))},
        {QStringLiteral("ECONUNIT"), QStringLiteral("01")}};
    all.push_back(
        {QStringLiteral("Ledger/journal lines"), JournalLedgerLinesSql(ledger, true, true),
         ledgerJune + QList<std::pair<QString, QVariant>>{{QStringLiteral("TYPE"), QStringLiteral("CKD")}}});
    all.push_back({QStringLiteral("Ledger/journal lines (all)"), JournalLedgerLinesSql(ledger, false, true),
                   ledgerJune});

    // The level-2 ledger (ledgers/Level2Ledger.cpp): a bank subsidiary's level-2 sums and one account's
    // lines.
    Level2Selection level2;
    level2.FundCode = fund;
    const QList<std::pair<QString, QVariant>> level2Period =
        ledgerPeriod + QList<std::pair<QString, QVariant>>{{QStringLiteral("SUB"), QStringLiteral("001")}};
    all.push_back({QStringLiteral("Ledger/level-2 sums"), Level2PostingsSql(level2, true), level2Period});
    all.push_back(
        {QStringLiteral("Ledger/level-2 lines"), Level2PostingsSql(level2, false),
         level2Period + QList<std::pair<QString, QVariant>>{{QStringLiteral("SUB2"), QStringLiteral("A1")}}});

    // The year-end forwarding's grouped selects of a year (ledgers/ForwardBalances.h).
    const QList<std::pair<QString, QVariant>> forwardYear{
        {QStringLiteral("FUND"), fund},
        {QStringLiteral("START"), QDate(kLastYear, 1, 1)},
        {QStringLiteral("UNTIL"), QDate(kLastYear + 1, 1, 1)},
        {QStringLiteral("UNIT"), QStringLiteral("01")}};
    all.push_back(
        {QStringLiteral("Forward/lines"), ledgers::MovementSql(QStringLiteral("100"), false), forwardYear});
    all.push_back({QStringLiteral("Forward/subsidiaries"), ledgers::MovementSql(QStringLiteral("100"), true),
                   forwardYear});
    all.push_back({QStringLiteral("Forward/level 2"),
                   ledgers::Level2MovementSql(),
                   {{QStringLiteral("START"), QDate(kLastYear, 1, 1)},
                    {QStringLiteral("UNTIL"), QDate(kLastYear + 1, 1, 1)}}});

    // The journals' recapitulation (journals/Recap.cpp): a month's collections of the proper.
    journals::JournalSelection recap;
    recap.Year = kLastYear;
    recap.Month = 3;
    recap.FundCode = fund;
    recap.Unit = journals::UnitChoice::Proper;
    const journals::RecapStatements recapSql = journals::RecapSql(recap);
    const QList<std::pair<QString, QVariant>> recapParams{{QStringLiteral("FUND"), fund},
                                                          {QStringLiteral("FIRSTDAY"), recap.PeriodStart()},
                                                          {QStringLiteral("AFTERDAY"), recap.PeriodEnd()},
                                                          {QStringLiteral("JEVTYPE"), QStringLiteral("COL")},
                                                          {QStringLiteral("UNIT"), QStringLiteral("01")}};
    all.push_back({QStringLiteral("Recap/accounts"), recapSql.Accounts, recapParams});
    all.push_back({QStringLiteral("Recap/subsidiaries"), recapSql.Subsidiaries, recapParams});
    all.push_back({QStringLiteral("Recap/level 2"), recapSql.Level2, recapParams});

    // The cash receipts journal's grid fill (journals/CashReceiptsJournal.cpp), the same month in both
    // orders.
    for (const auto order : {journals::CollectionOrder::Date, journals::CollectionOrder::Number}) {
        const journals::CashReceiptsStatements col = journals::CashReceiptsSql(recap, order);
        const QString by =
            order == journals::CollectionOrder::Date ? QStringLiteral("date") : QStringLiteral("number");
        all.push_back({QStringLiteral("Cash receipts/vouchers by ") + by, col.Vouchers, recapParams});
        if (order == journals::CollectionOrder::Number) continue;
        all.push_back({QStringLiteral("Cash receipts/side rows"), col.Side, recapParams});
        all.push_back({QStringLiteral("Cash receipts/subsidiary lines"), col.Subsidiaries, recapParams});
        all.push_back({QStringLiteral("Cash receipts/lines"), col.Lines, recapParams});
    }

    // The cash disbursement journal (journals/CashDisbursementJournal.cpp): a month of an enterprise with
    // the page's filters on and the kind "W", and its recapitulation; each statement takes the parameters it
    // names. The SDO, type and kind meet one voucher of the book; the center filter is left off, as the
    // generated headers carry no center.
    journals::JournalSelection csd = recap;
    csd.Unit = journals::UnitChoice::Enterprise;
    csd.EconUnit = QStringLiteral("01");
    journals::CSDFilters filters;
    filters.PerSDO = true;
    {
        // The book numbers its vouchers in turn, 1,667 a month; a cash disbursement's SDO is its number div
        // 40, its type and kind follow its number div 4. The first n past the month's start with MOOE (n mod
        // 4 = 1) and W (n mod 5 = 0) names the SDO of one wages voucher of the month.
        const int64_t first = ((csd.Year - kFirstYear) * 12 + csd.Month - 1) * int64_t(1667) + 1;
        int64_t n = first / 4 + 20;
        n += ((5 - n % 20) + 20) % 20;
        filters.SDO = QStringLiteral("SDO-%1").arg(n / 10);
    }
    filters.PerRange = true;
    filters.From =
        QStringLiteral("%1-%2-00000").arg(fund, csd.PeriodStart().toString(QStringLiteral("yyyy-MM")));
    filters.To =
        QStringLiteral("%1-%2-99999").arg(fund, csd.PeriodStart().toString(QStringLiteral("yyyy-MM")));
    filters.Center = QStringLiteral("0101");
    filters.PerType = true;
    filters.Type = QStringLiteral("MOOE");
    const QList<std::pair<QString, QVariant>> csdAll{{QStringLiteral("FUND"), fund},
                                                     {QStringLiteral("FIRSTDAY"), csd.PeriodStart()},
                                                     {QStringLiteral("AFTERDAY"), csd.PeriodEnd()},
                                                     {QStringLiteral("JEVTYPE"), QStringLiteral("CSD")},
                                                     {QStringLiteral("UNIT"), QStringLiteral("01")},
                                                     {QStringLiteral("UNITAGAIN"), QStringLiteral("01")},
                                                     {QStringLiteral("JEVFROM"), filters.From},
                                                     {QStringLiteral("JEVTO"), filters.To},
                                                     {QStringLiteral("CENTER"), filters.Center},
                                                     {QStringLiteral("SDO"), filters.SDO},
                                                     {QStringLiteral("MODE"), filters.Type},
                                                     {QStringLiteral("KIND"), QStringLiteral("W")}};
    const auto named = [&](const QString& sql) {
        QList<std::pair<QString, QVariant>> used;
        for (const auto& p : csdAll)
            if (sql.contains(u':' + p.first)) used << p;
        return used;
    };
    const auto addCSD = [&](const QString& name, const QString& sql) {
        all.push_back({name, sql, named(sql)});
    };
    for (const auto order : {journals::CSDOrder::Date, journals::CSDOrder::Number}) {
        journals::CSDFilters f = filters;
        f.PerRange = order == journals::CSDOrder::Number; // a range orders by number
        f.Order = order;
        const journals::CashDisbursementStatements st =
            journals::CashDisbursementSql(csd, f, QStringLiteral("W"));
        addCSD(QStringLiteral("Cash disbursements/vouchers by ") +
                   (order == journals::CSDOrder::Date ? QStringLiteral("date") : QStringLiteral("number")),
               st.Vouchers);
        if (order == journals::CSDOrder::Number) continue;
        addCSD(QStringLiteral("Cash disbursements/lines"), st.Lines);
        addCSD(QStringLiteral("Cash disbursements/subsidiary lines"), st.Subsidiaries);
        addCSD(QStringLiteral("Cash disbursements/OBR numbers"), st.Centers);
    }
    const journals::RecapStatements csdRecap =
        journals::RecapSql(csd, journals::CSDRecapFilters(csd, filters));
    addCSD(QStringLiteral("Cash disbursements/recap accounts"), csdRecap.Accounts);
    addCSD(QStringLiteral("Cash disbursements/recap subsidiaries"), csdRecap.Subsidiaries);
    // The general journal's grid fill (journals/GeneralJournal.cpp), the same month, all vouchers.
    QList<std::pair<QString, QVariant>> gjParams = recapParams;
    gjParams[3].second = QStringLiteral("OTH");
    const journals::GeneralJournalStatements gj = journals::GeneralJournalSql(recap, journals::GJChoice::All);
    all.push_back({QStringLiteral("General journal/vouchers"), gj.Vouchers, gjParams});
    all.push_back({QStringLiteral("General journal/lines"), gj.Lines, gjParams});

    // The older chart's report window (legacy/JournalGrids.cpp, legacy/LegacyRecap.cpp): the same month of
    // the fund with every filter of its pages on; each statement takes the parameters it names.
    {
        journals::JournalSelection old = recap;
        old.Unit = journals::UnitChoice::Consolidated;
        legacy::CheckDisbursementOptions ckd;
        ckd.PerBank = ckd.SelectRCI = true;
        legacy::CashDisbursementOptions cs;
        cs.JevRange = cs.SelectSDO = true;
        cs.Kind = u'W';
        legacy::LegacyRecapFilters lf;
        lf.PerBank = lf.JevRange = lf.SelectSDO = true;
        const auto addLegacy = [&](const QString& name, const QString& sql, const char* type) {
            const QList<std::pair<QString, QVariant>> params{
                {QStringLiteral("FUND"), fund},
                {QStringLiteral("FIRSTDAY"), old.PeriodStart()},
                {QStringLiteral("AFTERDAY"), old.PeriodEnd()},
                {QStringLiteral("JEVTYPE"), QString::fromLatin1(type)},
                {QStringLiteral("RCI"), QStringLiteral("RCI-1")},
                {QStringLiteral("BANKACCT"), bank},
                {QStringLiteral("BANKSUB"), QStringLiteral("001")},
                {QStringLiteral("JEVFROM"), filters.From},
                {QStringLiteral("JEVTO"), filters.To},
                {QStringLiteral("SDO"), filters.SDO},
                {QStringLiteral("KIND"), QStringLiteral("W")}};
            QList<std::pair<QString, QVariant>> used;
            for (const auto& p : params)
                if (sql.contains(u':' + p.first)) used << p;
            all.push_back({name, sql, used});
        };
        const auto addGrid = [&](const QString& name, const legacy::LegacyGridStatements& g, const char* type) {
            addLegacy(name + QStringLiteral("/vouchers"), g.Vouchers, type);
            if (!g.Side.isEmpty()) addLegacy(name + QStringLiteral("/side rows"), g.Side, type);
            addLegacy(name + QStringLiteral("/subsidiaries"), g.Subsidiaries, type);
            addLegacy(name + QStringLiteral("/lines"), g.Lines, type);
        };
        addGrid(QStringLiteral("Legacy cash receipts"),
                legacy::CashReceiptsGridSql(old, legacy::LegacyOrder::Number), "COL");
        addGrid(QStringLiteral("Legacy check disbursements"), legacy::CheckDisGridSql(old, ckd), "CKD");
        addGrid(QStringLiteral("Legacy cash disbursements"), legacy::CashDisGridSql(old, cs), "CSD");
        for (const auto journal : {legacy::LegacyJournal::CashReceipts, legacy::LegacyJournal::CheckDisbursement,
                                   legacy::LegacyJournal::CashDisbursement, legacy::LegacyJournal::General}) {
            const journals::RecapStatements r = legacy::LegacyRecapSql(old, journal, lf);
            const QString type = legacy::LegacyJournalType(journal);
            addLegacy(QStringLiteral("Legacy recap ") + type + QStringLiteral("/accounts"), r.Accounts,
                      qPrintable(type));
            addLegacy(QStringLiteral("Legacy recap ") + type + QStringLiteral("/subsidiaries"), r.Subsidiaries,
                      qPrintable(type));
        }
    }

    // The disbursements report (journals/DisbursementsReport.cpp) over a year.
    const QList<std::pair<QString, QVariant>> spanParams{
        {QStringLiteral("FUND"), fund},
        {QStringLiteral("FIRSTDAY"), QDate(kLastYear, 1, 1)},
        {QStringLiteral("AFTERDAY"), QDate(kLastYear + 1, 1, 1)}};
    const journals::DisbursementsStatements dis = journals::DisbursementsSql();
    all.push_back({QStringLiteral("Disbursements/vouchers"), dis.Vouchers, spanParams});
    all.push_back({QStringLiteral("Disbursements/amounts"), dis.Amounts, spanParams});
    all.push_back({QStringLiteral("Disbursements/check sides"), dis.CheckSides, spanParams});
    all.push_back({QStringLiteral("Disbursements/cash sides"), dis.CashSides, spanParams});

    // The transmittal (journals/TransmittalList.cpp): a month of the proper.
    all.push_back({QStringLiteral("Transmittal/list"),
                   journals::TransmittalSql(true),
                   {{QStringLiteral("FUND"), fund},
                    {QStringLiteral("FIRSTDAY"), recap.PeriodStart()},
                    {QStringLiteral("AFTERDAY"), recap.PeriodEnd()},
                    {QStringLiteral("UNIT"), QStringLiteral("01")}}});
    // The check disbursement journal's grid fill and recapitulation (journals/CheckDisbursementJournal.cpp):
    // the same month without a filter, and with every filter of the page under "Enterprise" (whose unit the
    // accounts test once more).
    journals::CheckDisbursementFilters plain;
    plain.BankAcctCode = bench::BookBankAccount();
    plain.Order = journals::CheckOrder::Date;
    journals::CheckDisbursementFilters every = plain;
    every.PerBank = true;
    every.BankSubCode = QStringLiteral("001");
    every.SelectRCI = true;
    every.RCI = QStringLiteral("RCI-2020-03-1");
    every.SelectCenter = true;
    every.Center = bench::BookCenters().first();
    every.PerType = true;
    every.Type = QStringLiteral("MOOE");
    every.Order = journals::CheckOrder::CheckNum;
    journals::JournalSelection enterprise = recap;
    enterprise.Unit = journals::UnitChoice::Enterprise;
    enterprise.EconUnit = QStringLiteral("01");
    // Only the parameters a statement names.
    const auto ckdParams = [&](const QString& sql, const journals::CheckDisbursementFilters& f) {
        const QList<std::pair<QString, QVariant>> values{{QStringLiteral("FUND"), fund},
                                                         {QStringLiteral("FIRSTDAY"), recap.PeriodStart()},
                                                         {QStringLiteral("AFTERDAY"), recap.PeriodEnd()},
                                                         {QStringLiteral("JEVTYPE"), QStringLiteral("CKD")},
                                                         {QStringLiteral("UNIT"), QStringLiteral("01")},
                                                         {QStringLiteral("UNITAGAIN"), QStringLiteral("01")},
                                                         {QStringLiteral("BANKACCT"), f.BankAcctCode},
                                                         {QStringLiteral("BANKSUB"), f.BankSubCode},
                                                         {QStringLiteral("RCI"), f.RCI},
                                                         {QStringLiteral("CENTER"), f.Center},
                                                         {QStringLiteral("MODE"), f.Type}};
        QList<std::pair<QString, QVariant>> used;
        for (const auto& v : values)
            if (sql.contains(u':' + v.first)) used << v;
        return used;
    };
    for (const bool filtered : {false, true}) {
        const journals::CheckDisbursementFilters& f = filtered ? every : plain;
        const journals::JournalSelection& s = filtered ? enterprise : recap;
        const QString how = filtered ? QStringLiteral(" (every filter)") : QString();
        const journals::CheckDisbursementStatements ckd = journals::CheckDisbursementSql(s, f);
        all.push_back(
            {QStringLiteral("Check disbursements/vouchers") + how, ckd.Vouchers, ckdParams(ckd.Vouchers, f)});
        const journals::RecapStatements r =
            journals::RecapSql(s, journals::CheckDisbursementRecapFilters(s, f));
        all.push_back({QStringLiteral("Check disbursements/recap accounts") + how, r.Accounts,
                       ckdParams(r.Accounts, f)});
        all.push_back({QStringLiteral("Check disbursements/recap subsidiaries") + how, r.Subsidiaries,
                       ckdParams(r.Subsidiaries, f)});
        if (filtered) continue;
        all.push_back({QStringLiteral("Check disbursements/lines"), ckd.Lines, ckdParams(ckd.Lines, f)});
        all.push_back({QStringLiteral("Check disbursements/subsidiary lines"), ckd.Subsidiaries,
                       ckdParams(ckd.Subsidiaries, f)});
        all.push_back(
            {QStringLiteral("Check disbursements/centers"), ckd.Centers, ckdParams(ckd.Centers, f)});
    }

    // The development fund's books (journals/CommDevJournals.cpp, journals/CommDevBooks.cpp): the check and
    // cash disbursement journals' fill and recapitulation under the prefix "62", the step to the next fund,
    // and the posting's sums.
    for (const journals::CommDevJournal kind :
         {journals::CommDevJournal::Check, journals::CommDevJournal::Cash}) {
        const bool check = kind == journals::CommDevJournal::Check;
        const QString name = check ? QStringLiteral("CommDev CKD20/") : QStringLiteral("CommDev CSD20/");
        const journals::CommDevStatements cd = journals::CommDevSql(kind);
        const QList<std::pair<QString, QVariant>> values{
            {QStringLiteral("FUND"), fund},
            {QStringLiteral("FIRSTDAY"), recap.PeriodStart()},
            {QStringLiteral("AFTERDAY"), recap.PeriodEnd()},
            {QStringLiteral("JEVTYPE"), check ? QStringLiteral("CKD") : QStringLiteral("CSD")},
            {QStringLiteral("PREFIX"), QStringLiteral("62")}};
        const auto named = [&](const QString& sql) {
            QList<std::pair<QString, QVariant>> used;
            for (const auto& v : values)
                if (sql.contains(u':' + v.first)) used << v;
            return used;
        };
        all.push_back({name + QStringLiteral("vouchers"), cd.Vouchers, named(cd.Vouchers)});
        all.push_back({name + QStringLiteral("lines"), cd.Lines, named(cd.Lines)});
        if (check)
            all.push_back({name + QStringLiteral("subsidiaries"), cd.Subsidiaries, named(cd.Subsidiaries)});
        all.push_back(
            {name + QStringLiteral("recap subsidiaries"), cd.RecapSubsidiaries, named(cd.RecapSubsidiaries)});
        if (!check)
            all.push_back(
                {name + QStringLiteral("recap accounts"), cd.RecapAccounts, named(cd.RecapAccounts)});
        if (check)
            all.push_back({QStringLiteral("CommDev/next fund"),
                           cd.NextFund,
                           {{QStringLiteral("LAST"), QStringLiteral("100!")}}});
    }
    all.push_back({QStringLiteral("CommDev/posting sums"),
                   journals::CommDevLedgerSql().PostingSums,
                   {{QStringLiteral("FUND"), fund},
                    {QStringLiteral("FIRSTDAY"), recap.PeriodStart()},
                    {QStringLiteral("AFTERDAY"), recap.PeriodEnd()},
                    {QStringLiteral("SUB"), QStringLiteral("62")}}});

    // The development fund's books (journals/CommDevJournals.cpp, journals/CommDevBooks.cpp): the check and
    // cash disbursement journals' fill and recapitulation under the prefix "62", the step to the next fund,
    // and the posting's sums.
    for (const journals::CommDevJournal kind :
         {journals::CommDevJournal::Check, journals::CommDevJournal::Cash,
          journals::CommDevJournal::Receipts}) {
        const bool check = kind == journals::CommDevJournal::Check;
        const bool receipts = kind == journals::CommDevJournal::Receipts;
        const QString name = check      ? QStringLiteral("CommDev CKD20/")
                             : receipts ? QStringLiteral("CommDev COL20/")
                                        : QStringLiteral("CommDev CSD20/");
        const journals::CommDevStatements cd = journals::CommDevSql(kind);
        const QList<std::pair<QString, QVariant>> values{
            {QStringLiteral("FUND"), fund},
            {QStringLiteral("FIRSTDAY"), recap.PeriodStart()},
            {QStringLiteral("AFTERDAY"), recap.PeriodEnd()},
            {QStringLiteral("JEVTYPE"), check      ? QStringLiteral("CKD")
                                        : receipts ? QStringLiteral("COL")
                                                   : QStringLiteral("CSD")},
            {QStringLiteral("PREFIX"), QStringLiteral("62")}};
        const auto named = [&](const QString& sql) {
            QList<std::pair<QString, QVariant>> used;
            for (const auto& v : values)
                if (sql.contains(u':' + v.first)) used << v;
            return used;
        };
        all.push_back({name + QStringLiteral("vouchers"), cd.Vouchers, named(cd.Vouchers)});
        all.push_back({name + QStringLiteral("lines"), cd.Lines, named(cd.Lines)});
        if (check || receipts)
            all.push_back({name + QStringLiteral("subsidiaries"), cd.Subsidiaries, named(cd.Subsidiaries)});
        if (receipts) continue; // its recapitulation is summed from the rows it reads
        all.push_back(
            {name + QStringLiteral("recap subsidiaries"), cd.RecapSubsidiaries, named(cd.RecapSubsidiaries)});
        if (!check)
            all.push_back(
                {name + QStringLiteral("recap accounts"), cd.RecapAccounts, named(cd.RecapAccounts)});
        if (check)
            all.push_back({QStringLiteral("CommDev/next fund"),
                           cd.NextFund,
                           {{QStringLiteral("LAST"), QStringLiteral("100!")}}});
    }
    {
        const QList<std::pair<QString, QVariant>> gj{{QStringLiteral("FUND"), fund},
                                                     {QStringLiteral("FIRSTDAY"), recap.PeriodStart()},
                                                     {QStringLiteral("AFTERDAY"), recap.PeriodEnd()},
                                                     {QStringLiteral("JEVTYPE"), QStringLiteral("OTH")},
                                                     {QStringLiteral("PREFIX"), QStringLiteral("62")}};
        const journals::CommDevGeneralStatements g = journals::CommDevGeneralSql();
        all.push_back({QStringLiteral("CommDev GJ20/vouchers"), g.Vouchers, gj});
        all.push_back({QStringLiteral("CommDev GJ20/lines"), g.Lines, gj});
        all.push_back({QStringLiteral("CommDev GJ20/subsidiaries"), g.Subsidiaries, gj});
        const journals::BankJournalStatements bank = journals::BankJournalSql();
        const QList<std::pair<QString, QVariant>> bj{{QStringLiteral("FUND"), fund},
                                                     {QStringLiteral("FIRSTDAY"), recap.PeriodStart()},
                                                     {QStringLiteral("AFTERDAY"), recap.PeriodEnd()},
                                                     {QStringLiteral("ACCT"), bench::BookBankAccount()},
                                                     {QStringLiteral("SUB"), QStringLiteral("001")}};
        all.push_back({QStringLiteral("BankJournal/vouchers"), bank.Vouchers, bj});
        all.push_back({QStringLiteral("BankJournal/lines"), bank.Lines, bj});
    }
    all.push_back({QStringLiteral("CommDev/posting sums"),
                   journals::CommDevLedgerSql().PostingSums,
                   {{QStringLiteral("FUND"), fund},
                    {QStringLiteral("FIRSTDAY"), recap.PeriodStart()},
                    {QStringLiteral("AFTERDAY"), recap.PeriodEnd()},
                    {QStringLiteral("SUB"), QStringLiteral("62")}}});

    // The registers (journals/CashInBank.cpp, journals/Trans.cpp, ledgers/Checker.cpp,
    // ledgers/SupplierLedger.cpp) and the bare selects of the same rows they are compared with.
    for (const VoucherQuery& q : registerQueries())
        all.push_back(q);
    for (const VoucherQuery& q : centerQueries())
        all.push_back(q);

    for (const VoucherQuery& q : scheduleQueries())
        all.push_back(q);
    for (const VoucherQuery& q : checksQueries())
        all.push_back(q);

    return all;
}

struct Timing {
    double ms = 0;
    int64_t rows = 0;
};

Timing runOnce(const VoucherQuery& v) {
    db::Database& database = book().db;
    QElapsedTimer clock;
    clock.start();
    db::Transaction tr(database);
    tr.start();
    db::Query q(database, tr);
    q.setSql(v.sql);
    BindLookupParams(q, {v.sql, v.params, {}, {}});
    Timing t;
    if (v.changes) {
        t.rows = q.exec();
        if (v.keep)
            tr.commit();
        else
            tr.rollback();
    } else {
        for (q.open(); !q.eof(); q.next())
            ++t.rows;
        q.close();
        tr.commit();
    }
    t.ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    return t;
}

// Every value of every row of `q` (open) decoded in its column's type, as any use of the rows must.
int64_t readEveryValue(db::Query& q) {
    int64_t n = 0;
    for (; !q.eof(); q.next())
        for (int i = 0; i < q.fieldCount(); ++i) {
            const db::Field f = q.field(i);
            if (f.isNull()) continue;
            switch (f.type()) {
            case db::FieldType::Decimal: n += f.asCurrency().isZero(); break;
            case db::FieldType::Integer: n += f.asInt64(); break;
            case db::FieldType::Date: n += f.asDate().day(); break;
            case db::FieldType::Timestamp: n += f.asDateTime().date().day(); break;
            default: n += f.asString().size(); break;
            }
        }
    return n;
}

// One run of a select that decodes every value of every row in its column's type, as any use of the rows
// must: the floor of a register, whose program cannot list a row without reading it.
double runReading(const VoucherQuery& v) {
    db::Database& database = book().db;
    QElapsedTimer clock;
    clock.start();
    db::Transaction tr(database);
    tr.start();
    db::Query q(database, tr);
    q.setSql(v.sql);
    BindLookupParams(q, {v.sql, v.params, {}, {}});
    q.open();
    const int64_t n = readEveryValue(q);
    q.close();
    tr.commit();
    benchmark::DoNotOptimize(n);
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// The best of five runs; a query slower than a second runs once.
Timing timeQuery(const VoucherQuery& v) {
    Timing best = runOnce(v);
    for (int i = 1; i < 5 && best.ms < 1000; ++i) {
        const Timing t = runOnce(v);
        if (t.ms < best.ms) best = t;
    }
    return best;
}

QString planOf(const VoucherQuery& v, bool detailed) {
    db::Work work(book().db, db::Transaction::Mode::ReadOnly);
    db::Query q(book().db, work.tr());
    q.setSql(v.sql);
    QString plan;
    try {
        plan = q.plan(detailed);
    } catch (const db::DbError&) {
        // A procedure call has no plan of its own.
    }
    work.commit();
    return plan;
}

// The tables with more than 10,000 rows: a NATURAL read of one of them is a missing index.
QSet<QString> largeTables() {
    QSet<QString> large;
    for (const char* table :
         {"JEVH", "JEVD", "JEVSUBS", "JEVSUBS2", "JEVCC", "JEVDATACKD", "JEVDATACOL", "JEVDATACSD",
          "JEVDATAGEN", "TMPJEVH", "INVOICE", "PO", "JEVDMULTICHK", "JEVDATACF", "SLSUMMARY", "GLSUMMARY"}) {
        const QString name = QString::fromLatin1(table);
        if (firstValue(QStringLiteral("SELECT COUNT(*) FROM ") + name).toLongLong() > 10000) large << name;
    }
    return large;
}

// Records read (MON$RECORD_STATS) per row returned by one run of the query on the book; 0 when it returns
// none.
constexpr double kReadGrowthGoal = 1.3;
double readsPerRow(const VoucherQuery& v, bench::BenchBook& on) {
    g_book = &on;
    const bench::RecordReads before = bench::AttachmentReads(on.db);
    const Timing t = runOnce(v);
    const bench::RecordReads after = bench::AttachmentReads(on.db);
    g_book = nullptr;
    return t.rows > 0 ? static_cast<double>(after.total() - before.total()) / static_cast<double>(t.rows) : 0;
}

// Plans and times every query, with the records it reads per row on this book and on the 1-year book;
// returns the number of flagged plans.
int runState(const std::vector<VoucherQuery>& queries, const QSet<QString>& large, const char* state) {
    std::printf("\n==== %s ====\n", state);
    int flagged = 0;
    for (const VoucherQuery& v : queries) {
        const QString plan = planOf(v, false).simplified();
        const QStringList anded = db::AndedInnerStreams(plan);
        const QStringList natural = v.wholeTable ? QStringList() : db::NaturalScans(planOf(v, true), large);
        const Timing t = timeQuery(v);
        QString flags;
        if (!anded.isEmpty())
            flags += QStringLiteral("   <-- ANDed on an inner stream: ") + anded.join(u"; ");
        if (!natural.isEmpty()) flags += QStringLiteral("   <-- NATURAL: ") + natural.join(u", ");
        const double tenYears = readsPerRow(v, millionBook());
        const double oneYear = readsPerRow(v, yearBook());
        // A read of the whole table by design (a count of every voucher) grows with the book as it should.
        if (!v.wholeTable && oneYear > 0 && tenYears > kReadGrowthGoal * oneYear)
            flags += QStringLiteral("   <-- records read per row grow with the book");
        if (!flags.isEmpty()) ++flagged;
        std::printf("%-28s %9.2f ms %7lld rows %8.1f reads/row (1y %8.1f)  %s%s\n", qPrintable(v.name), t.ms,
                    static_cast<long long>(t.rows), tenYears, oneYear,
                    qPrintable(plan.isEmpty() ? QStringLiteral("-") : plan), qPrintable(flags));
    }
    std::printf("flagged plans: %d\n", flagged);
    std::fflush(stdout);
    return flagged;
}

} // namespace

// COMPUTEBALANCE for the month against the single GROUP BY of the same month's lines, and against one GROUP
// BY of every row it sums (lines and subsidiary postings) into the rows it keeps: the second is its goal
// (within 1.2 times), the first shows what the subsidiary postings add. The three run in turn for fifteen
// rounds and the best time of each counts, so that a busy moment of the machine does not fall on one of them
// alone.
void printBalanceRatio(const std::vector<VoucherQuery>& queries) {
    const auto find = [&](const char* name) {
        return *std::find_if(queries.begin(), queries.end(),
                             [&](const VoucherQuery& v) { return v.name == QLatin1String(name); });
    };
    const VoucherQuery procedure = find("COMPUTEBALANCE");
    const VoucherQuery lines = find("GROUP BY month lines");
    const VoucherQuery all = find("GROUP BY month lines+subs");
    double p = 1e12, l = 1e12, a = 1e12;
    for (int round = 0; round < 15; ++round) {
        p = std::min(p, runOnce(procedure).ms);
        l = std::min(l, runOnce(lines).ms);
        a = std::min(a, runOnce(all).ms);
    }
    std::printf(
        "COMPUTEBALANCE %.2f ms; GROUP BY of the month's lines %.2f ms (ratio %.2f); GROUP BY of its lines"
        " and subsidiary postings %.2f ms (ratio %.2f)\n",
        p, l, p / l, a, p / a);
    std::fflush(stdout);
}

// COMPUTEBALANCE of March on a copy of the book that writes as the program's databases do (forced writes),
// against its bare equivalent: the bare grouped select of the lines and postings it sums, fetched, plus the
// bare upsert of the same summary rows (UPDATE OR INSERT of each, then the commit). Goal: within 1.2 times.
// They run in turn for 25 rounds and the best of each counts: the commits wait for a disk other programs
// share.
void printForcedWritesBalance() {
    bench::BenchBook forced(bench::MillionLineBookFile(QStringLiteral(VANTOR_BENCH_CACHE_DIR)),
                            bench::BenchBook::ForcedWrites{});
    db::Database& database = forced.db;
    const QDate march(kFirstYear + kYears - 1, 3, 1);
    const QString fund = QStringLiteral("100");
    struct Group {
        bool general;
        QString acct, sub, unit;
        Currency debit, credit;
    };
    const auto elapsed = [](const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; };
    const auto procedure = [&] {
        QElapsedTimer t;
        t.start();
        db::Transaction tr(database);
        tr.start();
        db::Query q(database, tr);
        q.setSql(QStringLiteral("EXECUTE PROCEDURE COMPUTEBALANCE(:FUND, :FIRSTDAY, :LASTDAY)"));
        q.bind(QStringLiteral("FUND"), fund);
        q.bind(QStringLiteral("FIRSTDAY"), march);
        q.bind(QStringLiteral("LASTDAY"), march.addMonths(1).addDays(-1));
        q.exec();
        q.clearSql();
        tr.commit();
        return elapsed(t);
    };
    std::vector<Group> groups;
    const auto select = [&] {
        QElapsedTimer t;
        t.start();
        groups.clear();
        db::Work w(database, db::Transaction::Mode::ReadOnly);
        db::Query q(database, w.tr());
        q.setSql(monthGroupByLinesAndSubsidiaries());
        q.bind(QStringLiteral("FUND"), fund);
        q.bind(QStringLiteral("FIRSTDAY"), march);
        q.bind(QStringLiteral("NEXTDAY"), march.addMonths(1));
        for (q.open(); !q.eof(); q.next()) {
            if (q.field(1).isNull()) continue;
            const QString unit = q.field(3).asString().trimmed();
            groups.push_back({q.field(0).asString() == QLatin1String("G"), q.field(1).asString(),
                              q.field(2).asString(), unit.isEmpty() ? QStringLiteral("00") : unit,
                              q.field(4).asCurrency(), q.field(5).asCurrency()});
        }
        q.close();
        w.commit();
        return elapsed(t);
    };
    const auto upsert = [&] {
        QElapsedTimer t;
        t.start();
        db::Transaction tr(database);
        tr.start();
        db::Query general(database, tr), subsidiary(database, tr);
        general.setSql(QStringLiteral("UPDATE OR INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, "
                                      "ECONUNIT, TOTALDEBIT, TOTALCREDIT)"
                                      " VALUES (:FUND, :FIRSTDAY, :ACCT, :UNIT, :TD, :TC) MATCHING "
                                      "(FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT)"));
        subsidiary.setSql(
            QStringLiteral("UPDATE OR INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, "
                           "ECONUNIT, TOTALDEBIT,"
                           " TOTALCREDIT) VALUES (:FUND, :FIRSTDAY, :ACCT, :SUB, :UNIT, :TD, :TC)"
                           " MATCHING (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT)"));
        for (const Group& g : groups) {
            db::Query& q = g.general ? general : subsidiary;
            q.bind(QStringLiteral("FUND"), fund);
            q.bind(QStringLiteral("FIRSTDAY"), march);
            q.bind(QStringLiteral("ACCT"), g.acct);
            if (!g.general) q.bind(QStringLiteral("SUB"), g.sub);
            q.bind(QStringLiteral("UNIT"), g.unit);
            q.bind(QStringLiteral("TD"), g.debit);
            q.bind(QStringLiteral("TC"), g.credit);
            q.exec();
        }
        general.clearSql();
        subsidiary.clearSql();
        tr.commit();
        return elapsed(t);
    };
    procedure(); // the month's rows exist from here on, for both
    double p = 1e12, s = 1e12, u = 1e12;
    for (int round = 0; round < 25; ++round) {
        p = std::min(p, procedure());
        s = std::min(s, select());
        u = std::min(u, upsert());
    }
    std::printf(
        "\nCOMPUTEBALANCE on forced writes: %.2f ms; bare grouped select %.2f ms + bare upsert of its %zu"
        " rows %.2f ms = %.2f ms; ratio %.2f (goal <= 1.2)\n",
        p, s, groups.size(), u, s + u, p / (s + u));
    std::fflush(stdout);
}

// The program's own functions behind two of the rows above, timed as the dialogs call them (best of five).
void timeFunctions() {
    const auto best = [](const char* name, const std::function<void()>& call) -> double {
        double ms = 1e12;
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer clock;
            clock.start();
            call();
            ms = std::min(ms, static_cast<double>(clock.nsecsElapsed()) / 1e6);
        }
        std::printf("%-28s %9.2f ms\n", name, ms);
        return ms;
    };
    const CashOverdraftScope scope{QStringLiteral("100"), QStringLiteral("01"),
                                   QDate(kFirstYear + kYears - 1, 12, 20), bench::BookBankAccount()};
    best("FindCashOverdraft", [&] {
        FindCashOverdraft(book().db, scope, {{QStringLiteral("001"), Currency::fromCentavos(100)}});
    });
    best("LoadOpenAdvances",
         [] { LoadOpenAdvances(book().db, bench::BookAdvanceAccount(), QStringLiteral("001"), {}); });
}

// The unliquidated-advance list against the bare selects of the same rows (the same three statements in one
// read-only transaction, each column read as its type and dropped): the matching and the table are the
// difference. On the 10-year book as of the end of its fourth year (about 20,000 advances listed) and on the
// 1-year book as of the end of its year.
void printUnliquidatedRatio(bench::BenchBook& on, const QDate& asOf, const char* bookName) {
    const UnliquidatedQuery u{
        QStringLiteral("100"), QStringLiteral("01"), bench::BookAdvanceAccount(), asOf, {}};
    int listed = 0;
    const auto refresh = [&] {
        data::MemTable D;
        RefreshUnliquidated(on.db, u, D);
        listed = D.recordCount();
    };
    int64_t rows = 0, sink = 0;
    const auto bare = [&] {
        rows = 0;
        db::Work work(on.db, db::Transaction::Mode::ReadOnly);
        db::Query q(on.db, work.tr());
        for (const QString& sql : {UnliquidatedAdvancesSql(u), UnliquidatedLineLiquidationsSql(u),
                                   UnliquidatedHeaderLiquidationsSql(u)}) {
            q.setSql(sql);
            q.bind(QStringLiteral("ACCT"), u.AcctCode);
            q.bind(QStringLiteral("UNTIL"), u.AsOf.addDays(1).startOfDay());
            if (sql.contains(QStringLiteral(":FUND"))) {
                q.bind(QStringLiteral("FUND"), u.FundCode);
                q.bind(QStringLiteral("UNIT"), u.UnitCode);
            }
            for (q.open(); !q.eof(); q.next()) {
                for (int c = 0; c < q.fieldCount(); ++c) {
                    const db::Field f = q.field(c);
                    switch (f.type()) {
                    case db::FieldType::Date:
                    case db::FieldType::Timestamp:
                        sink += f.asDate().day();
                        break;
                    case db::FieldType::Decimal:
                        sink += f.isNull() ? 0 : f.asCurrency().raw();
                        break;
                    default:
                        sink += f.asString().size();
                    }
                }
                ++rows;
            }
            q.close();
        }
        work.commit();
    };
    // Best times of eleven rounds, the two taken in turn; and, as the machine's other work slows some rounds
    // more than others, the median of each round's own ratio (its refresh against the bare selects right
    // after).
    const auto timed = [](const std::function<void()>& call) {
        QElapsedTimer clock;
        clock.start();
        call();
        return static_cast<double>(clock.nsecsElapsed()) / 1e6;
    };
    double r = 1e12, b = 1e12;
    std::vector<double> ratios;
    for (int round = 0; round < 11; ++round) {
        const double tr = timed(refresh);
        const double tb = timed(bare);
        r = std::min(r, tr);
        b = std::min(b, tb);
        ratios.push_back(tr / tb);
    }
    std::sort(ratios.begin(), ratios.end());
    std::printf("RefreshUnliquidated, %s as of %s: %d advances listed from %lld rows read; best %.2f ms, bare"
                " selects %.2f ms: ratio %.2f; median of the rounds' ratios %.2f (goal <= 1.3)\n",
                bookName, qPrintable(asOf.toString(Qt::ISODate)), listed,
                static_cast<long long>(rows + sink * 0), r, b, r / b, ratios[ratios.size() / 2]);
    std::fflush(stdout);
}

void printUnliquidatedRatios() {
    printUnliquidatedRatio(book(), QDate(kFirstYear + 3, 12, 31), "10-year book");
    printUnliquidatedRatio(yearBook(), QDate(kFirstYear + kYears - 1, 12, 31), "1-year book");
}

// The registers as their windows call them against the bare selects of the same rows, every value read (the
// transactions report: its lines and the subsidiary sums that mark them), in turn for seven rounds (best time of each):
// goal within 1.3 times. The checker's two statements are timed through it.
void printRegisterRatios() {
    const std::vector<VoucherQuery> q = registerQueries();
    const auto find = [&](const char* name) {
        return *std::find_if(q.begin(), q.end(),
                             [&](const VoucherQuery& v) { return v.name == QLatin1String(name); });
    };
    const auto timed = [](const std::function<void()>& call) {
        QElapsedTimer clock;
        clock.start();
        call();
        return static_cast<double>(clock.nsecsElapsed()) / 1e6;
    };
    struct Pair {
        const char* name;
        std::function<void()> program;
        // Bare ways to the same rows, each a list of selects timed one after the other, written apart from
        // the program's own statements so a poor plan of the program shows; the fastest way is the floor.
        std::vector<std::vector<VoucherQuery>> ways;

        double p = 1e12, b = 1e12;
    };
    db::Database& d = book().db;
    {
        db::Work work(d);
        db::Query q(d, work.tr());
        q.setSql(QStringLiteral(
            "UPDATE OR INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('BANKACCTCODE', :BANK)"
            " MATCHING (PARAMNAME)"));
        q.bind(QStringLiteral("BANK"), bench::BookBankAccount());
        q.exec();
        work.commit();
    }
    std::vector<Pair> pairs{
        {"cash in bank, a year",
         [&] {
             journals::RetrieveCashInBank(d, QStringLiteral("100"), kRegisterYear,
                                          kRegisterYear.addYears(1).addDays(-1));
         },
         {{find("CashInBank/bare")}}},
        {"transactions, a month",
         [&] {
             journals::RetrieveTransactions(
                 d, {QStringLiteral("100"), kRegisterMonth, kRegisterMonth.addMonths(1).addDays(-1), {}});
         },
         {{find("Trans/bare"), find("Trans/bare subsidiaries")}}},
        {"supplier ledger",
         [&] { ledgers::LoadSupplierLedger(d, QStringLiteral("SUPPLIER")); },
         {{find("SupplierLedger/bare")}}},
    };
    double checker = 1e12;
    for (int round = 0; round < 7; ++round) {
        for (Pair& p : pairs) {
            p.p = std::min(p.p, timed(p.program));
            for (const std::vector<VoucherQuery>& way : p.ways) {
                double bare = 0;
                for (const VoucherQuery& v : way)
                    bare += runReading(v);
                p.b = std::min(p.b, bare);
            }
        }
        checker = std::min(checker, timed([&] {
                               ledgers::RunChecker(d, {QStringLiteral("100"), kLastYear, 3, {}, {}});
                           }));
    }
    for (const Pair& p : pairs)
        std::printf("%-24s program %9.2f ms, bare select %9.2f ms, ratio %.2f%s\n", p.name, p.p, p.b,
                    p.p / p.b, p.p / p.b > 1.3 ? "   <-- over 1.3" : "");
    std::printf("%-24s program %9.2f ms (both statements)\n", "checker, a month", checker);
    std::fflush(stdout);
}

// The responsibility-center reads as the window calls them (the memory tables filled) against the bare
// selects of the same rows: the office's December To-Date ledger (its lines with payees and references, and
// its year of center rows for the hidden totals), its summary, and every office's charges of March and of the
// year. In turn for seven rounds, the best time of each: goal within 1.3 times.
void printCenterRatios() {
    db::Database& d = book().db;
    const QString center = bench::BookCenters().first();
    const QString entry = QStringLiteral("GENERAL FUND PROPER");
    const std::vector<VoucherQuery> q = centerQueries();
    const auto find = [&](const char* name) {
        return *std::find_if(q.begin(), q.end(),
                             [&](const VoucherQuery& v) { return v.name == QLatin1String(name); });
    };
    const auto timed = [](const std::function<void()>& call) {
        QElapsedTimer clock;
        clock.start();
        call();
        return static_cast<double>(clock.nsecsElapsed()) / 1e6;
    };
    int lines = 0, accounts = 0, offices = 0;
    struct Pair {
        const char* name;
        std::function<void()> program;
        std::vector<VoucherQuery> bare;
        double p = 1e12, b = 1e12;
    };
    std::vector<Pair> pairs{
        {"center ledger, To-Date",
         [&] {
             data::MemTable Trans;
             statements::DefineCenterLedgerTable(Trans);
             statements::FillCenterLedgerTable(Trans,
                                               statements::LoadCenterLedger(d, center, entry, kCenterYear));
             lines = Trans.recordCount();
         },
         {find("Centers/ledger bare"), find("Centers/year sums bare")}},
        {"center summary, To-Date",
         [&] {
             data::MemTable L;
             statements::DefineCenterSummaryTable(L);
             statements::FillCenterSummaryTable(L,
                                                statements::LoadCenterSummary(d, center, entry, kCenterYear));
             accounts = L.recordCount();
         },
         {find("Centers/summary bare")}},
        {"accumulated, a month",
         [&] {
             offices = static_cast<int>(statements::LoadAccumulatedCharges(d, kCenterMonth).Offices.size());
         },
         {find("Centers/accumulated month bare")}},
        {"accumulated, the year",
         [&] { statements::LoadAccumulatedCharges(d, kCenterYear); },
         {find("Centers/accumulated year bare")}},
    };
    for (int round = 0; round < 7; ++round) {
        for (Pair& p : pairs) {
            p.p = std::min(p.p, timed(p.program));
            double bare = 0;
            for (const VoucherQuery& v : p.bare)
                bare += runOnce(v).ms;
            p.b = std::min(p.b, bare);
        }
    }
    std::printf(
        "\nResponsibility centers (office %s: %d ledger lines, %d summary accounts; %d offices in March)\n",
        qPrintable(center), lines, accounts, offices);
    for (const Pair& p : pairs)
        std::printf("%-26s program %9.2f ms, bare select %9.2f ms, ratio %.2f%s\n", p.name, p.p, p.b,
                    p.p / p.b, p.p / p.b > 1.3 ? "   <-- over 1.3" : "");
    std::fflush(stdout);
}

// The disbursements report over a year and the general journal's export of a month, each against the best
// bare way to the same rows: for the report, its statements fetched without building the list; for the
// export, the month's headers, lines and recap sums fetched plus the layer's writes of the same cells, totals
// and formats into as many copied sheets, saved. Each runs in turn with its floor for five rounds; the best time of each counts.
void printReportRatios() {
    static QTemporaryDir program;
    static ui::ScriptedPrompts prompts;
    static xlsx::ScopedDesktopOpener desktop;
    prompts.allowUnanswered();
    QDir().mkpath(program.filePath(QStringLiteral("templates 100")));
    QFile::copy(QStringLiteral(VANTOR_PROGRAM_DIR "/templates 100/journal-gen.xlsx"),
                program.filePath(QStringLiteral("templates 100/journal-gen.xlsx")));
    xlsx::SpreadsheetApp::setProgramFolder(program.path());
    db::Database& database = book().db;
    const QString fund = QStringLiteral("100");

    const journals::DisbursementsQuery year{fund, QDate(kLastYear, 1, 1), QDate(kLastYear, 12, 31)};
    int listed = 0;
    Currency total;
    int64_t fetched = 0;
    const auto report = [&] {
        db::Work w(database, db::Transaction::Mode::ReadOnly);
        data::MemTable t;
        journals::DefineDisbursements(t);
        total = journals::FillDisbursements(w.tr(), year, t);
        listed = t.recordCount();
        w.commit();
    };
    const auto reportFloor = [&] {
        db::Work w(database, db::Transaction::Mode::ReadOnly);
        const journals::DisbursementsStatements sql = journals::DisbursementsSql();
        fetched = 0;
        for (const QString& text : {sql.Vouchers, sql.Amounts, sql.CheckSides, sql.CashSides}) {
            db::Query q(database, w.tr());
            q.setSql(text);
            q.bind(QStringLiteral("FUND"), fund);
            q.bind(QStringLiteral("FIRSTDAY"), year.From);
            q.bind(QStringLiteral("AFTERDAY"), year.AfterDay());
            for (q.open(); !q.eof(); q.next())
                ++fetched;
        }
        w.commit();
    };

    journals::JournalSelection month;
    month.Year = kLastYear;
    month.Month = 3;
    month.FundCode = fund;
    month.FundTitle = QStringLiteral("GENERAL FUND");
    data::MemTable grid;
    journals::RecapTables recap;
    const auto exportGJ = [&] {
        db::Transaction tr(database);
        journals::JournalWorkbook workbook(journals::GeneralJournalLayout(), tr);
        journals::JournalExport request;
        request.Selection = month;
        workbook.Export(request, grid, recap, [&](const journals::JournalColumns&) {
            tr.rollback();
            tr.start();
            journals::FillGeneralJournal(tr, month, journals::GJChoice::All, {}, grid);
            journals::BuildGJRecap(tr, month, journals::GJChoice::All, recap);
            tr.commit();
            return true;
        });
    };
    // The journal workbook bench's floor of the same export: the same rows by bare selects and the same cells,
    // totals and formats written.
    const auto exportFloor = [&] {
        bench::generalJournalFloor(database, program.path(), QDate(kLastYear, 3, 1), fund, grid);
    };

    const auto best = [](const std::function<void()>& f) {
        QElapsedTimer clock;
        clock.start();
        f();
        return static_cast<double>(clock.nsecsElapsed()) / 1e6;
    };
    double r = 1e12, rf = 1e12, e = 1e12, ef = 1e12;
    for (int round = 0; round < 5; ++round) {
        r = std::min(r, best(report));
        rf = std::min(rf, best(reportFloor));
        e = std::min(e, best(exportGJ));
        ef = std::min(ef, best(exportFloor));
    }
    std::printf("Disbursements report, year %d (%d vouchers, total %s): %.2f ms; its statements fetched"
                " (%lld rows) %.2f ms (ratio %.2f)\n",
                kLastYear, listed, qPrintable(total.format()), r, static_cast<long long>(fetched), rf,
                r / rf);
    std::printf("General journal export, March %d (%d grid rows): %.2f ms; the bare selects and the same"
                " cells written %.2f ms (ratio %.2f)\n",
                kLastYear, grid.recordCount(), e, ef, e / ef);
    std::fflush(stdout);
}

// Each schedule build of the General Fund to December against its bare grouped selects: the same statements
// opened and fetched in one read-only transaction, without assembling any row. Five rounds in turn; the best
// time of each counts.
void printScheduleRatios() {
    db::Database& d = book().db;
    for (const ScheduleCase& c : kScheduleCases) {
        const statements::ScheduleRequest request = c.request();
        const std::vector<VoucherQuery> bare = [&] {
            std::vector<VoucherQuery> out;
            for (const statements::ScheduleStatement& s :
                 statements::ScheduleStatements(c.kind, request, QString::fromLatin1(c.unitCode)))
                out.push_back({s.Name, s.Sql, s.Params});
            return out;
        }();
        double program = 1e12, floor = 1e12;
        qsizetype rows = 0;
        int64_t fetched = 0;
        for (int round = 0; round < 5; ++round) {
            QElapsedTimer clock;
            clock.start();
            const statements::Schedule s = c.kind == statements::ScheduleKind::Consolidated
                                               ? statements::BuildConsolidatedSchedules(d, request)
                                               : statements::BuildSubsidiarySchedules(d, request);
            program = std::min(program, static_cast<double>(clock.nsecsElapsed()) / 1e6);
            rows = s.Rows.size();
            clock.restart();
            db::Work w(d, db::Transaction::Mode::ReadOnly);
            fetched = 0;
            for (const VoucherQuery& v : bare) {
                db::Query q(d, w.tr());
                q.setSql(v.sql);
                BindLookupParams(q, {v.sql, v.params, {}, {}});
                for (q.open(); !q.eof(); q.next())
                    ++fetched;
                q.close();
            }
            w.commit();
            floor = std::min(floor, static_cast<double>(clock.nsecsElapsed()) / 1e6);
        }
        std::printf("Schedules, %-13s to December %d: build %9.2f ms (%lld rows); its grouped selects fetched"
                    " (%lld rows) %9.2f ms; ratio %.2f%s\n",
                    c.name, kLastYear, program, static_cast<long long>(rows), static_cast<long long>(fetched),
                    floor, program / floor, program / floor > 1.3 ? "   <-- over 1.3" : "");
    }
    std::fflush(stdout);
}

// The advice's "Refresh" and the checks issued of a month against the bare select of the same rows (the same
// statement opened and fetched, nothing assembled). Five rounds in turn; the best time of each counts.
void printChecksRatios() {
    db::Database& d = book().db;
    const std::vector<VoucherQuery> bare = checksQueries();
    const auto timed = [](const std::function<void()>& f) {
        QElapsedTimer clock;
        clock.start();
        f();
        return static_cast<double>(clock.nsecsElapsed()) / 1e6;
    };
    double refresh = 1e12, refreshFloor = 1e12, rci = 1e12, rciFloor = 1e12;
    qsizetype pending = 0, listed = 0;
    for (int round = 0; round < 5; ++round) {
        refresh = std::min(refresh, timed([&] { pending = checks::RefreshPendingChecks(d, kChecksToday).Checks.size(); }));
        refreshFloor = std::min(refreshFloor, runOnce(bare[0]).ms);
        rci = std::min(rci, timed([&] { listed = checks::LoadChecksIssued(d, checksIssuedDecember()).size(); }));
        rciFloor = std::min(rciFloor, runOnce(bare[1]).ms);
    }
    std::printf("Advice refresh, 300 days to %s (%lld checks): %.2f ms; bare select %.2f ms; ratio %.2f%s\n",
                qPrintable(kChecksToday.toString(Qt::ISODate)), static_cast<long long>(pending), refresh, refreshFloor,
                refresh / refreshFloor, refresh / refreshFloor > 1.3 ? "   <-- over 1.3" : "");
    std::printf("Checks issued, December %d (%lld checks): %.2f ms; bare select %.2f ms; ratio %.2f%s\n", kLastYear,
                static_cast<long long>(listed), rci, rciFloor, rci / rciFloor, rci / rciFloor > 1.3 ? "   <-- over 1.3" : "");
    std::fflush(stdout);
}

// The older chart's check and cash disbursement journals of December (legacy/JournalGrids.h,
// legacy/LegacyRecap.h, legacy/LegacyJournalWorkbook.h) as the report window's Retrieve writes them. Their
// templates' columns are the month's most used accounts of each side (the cash disbursements' advance account
// also by subsidiary, so the grid reads the subsidiary rows); the book's eight-digit codes fit the journals'
// matching widths.
struct LegacyDisbursement {
    const char* name;
    legacy::LegacyJournal journal;
    const char* type;
    const char* templateName;
    const char* sideTable;
    const char* sideColumns;
    const char* sideIndex;
    const char* party; // the grid's field in column C, the payee's or officer's in E
    const char* person;
    int listWidth;
};
const LegacyDisbursement kLegacyDisbursements[] = {
    {"check disbursements", legacy::LegacyJournal::CheckDisbursement, "CKD", "journal-ckd.xlsx", "JEVDATACKD",
     "X.CHECKNUM, X.PAYEE", "JEVDATACKD_JEVNUM", "CheckNum", "Payee", 10},
    {"cash disbursements", legacy::LegacyJournal::CashDisbursement, "CSD", "journal-csd.xlsx", "JEVDATACSD",
     "X.REFNUM, X.OFFICER", "JEVDATACSD_JEVNUM", "Ref", "Officer", 13},
};

journals::JournalSelection legacyDecember() {
    journals::JournalSelection s;
    s.Year = kLastYear;
    s.Month = 12;
    s.FundCode = QStringLiteral("100");
    s.FundTitle = QStringLiteral("GENERAL FUND");
    s.SubsidiaryTable = QStringLiteral("CHARTSUB100");
    return s;
}

// The journal's template code row from F: the debit columns, the credit columns, the sundry columns.
QStringList legacyCodeRow(const LegacyDisbursement& j) {
    const QDate month(kLastYear, 12, 1);
    const QString type = QString::fromLatin1(j.type);
    QStringList row;
    for (const QString& code : bench::mostUsedAccounts(book().db, month, type, true, 3))
        if (code != bench::BookAdvanceAccount()) row << QStringLiteral("D") + code;
    if (j.journal == legacy::LegacyJournal::CashDisbursement)
        for (const char* sub : {"001", "002"})
            row << QStringLiteral("D") + bench::BookAdvanceAccount() + u'-' + QLatin1String(sub);
    for (const QString& code : bench::mostUsedAccounts(book().db, month, type, false, 2))
        row << QStringLiteral("C") + code;
    row << QStringLiteral("ACCTCODE") << QStringLiteral("DEBIT") << QStringLiteral("CREDIT");
    return row;
}

legacy::LegacyCodeLists legacyLists(const LegacyDisbursement& j, const QStringList& row) {
    QStringList debit, credit;
    for (const QString& code : row)
        if (code.size() > 1 && code.at(1).isDigit()) (code.at(0) == u'D' ? debit : credit) << code;
    return legacy::LegacyCodeLists::FromColumns(debit, credit, 1, j.listWidth);
}

QList<std::pair<QString, QVariant>> legacyParams(const QString& sql, const char* type) {
    const journals::JournalSelection s = legacyDecember();
    const QList<std::pair<QString, QVariant>> all{{QStringLiteral("FUND"), s.FundCode},
                                                  {QStringLiteral("FIRSTDAY"), s.PeriodStart()},
                                                  {QStringLiteral("AFTERDAY"), s.PeriodEnd()},
                                                  {QStringLiteral("JEVTYPE"), QString::fromLatin1(type)}};
    QList<std::pair<QString, QVariant>> used;
    for (const auto& p : all)
        if (sql.contains(u':' + p.first)) used << p;
    return used;
}

// The bare selects of the rows a journal's grid and recapitulation read, written apart from the program's:
// the month's headers with their side rows in date order, their lines, their subsidiary rows (when the
// template breaks an account down), and the sums by account and by subsidiary with their names; each drives
// from JEVH_FUND_DATE.
std::vector<VoucherQuery> bareLegacySelects(const LegacyDisbursement& j, bool subsidiaries) {
    const QString month = QStringLiteral(" WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :FIRSTDAY"
                                         " AND H.JEVDATE < :AFTERDAY AND H.JEVTYPE = :JEVTYPE");
    const QString name = QStringLiteral("Legacy %1 bare/").arg(QLatin1String(j.type));
    std::vector<VoucherQuery> all{
        {name + QStringLiteral("vouchers"),
         QStringLiteral("SELECT H.JEVNUM, H.JEVDATE, %1 FROM JEVH H JOIN %2 X ON X.JEVNUM = H.JEVNUM")
                 .arg(QLatin1String(j.sideColumns), QLatin1String(j.sideTable)) +
             month +
             QStringLiteral(
                 " PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), X INDEX (%1))) ORDER BY H.JEVDATE, H.JEVNUM")
                 .arg(QLatin1String(j.sideIndex)),
         {}},
        {name + QStringLiteral("lines"),
         QStringLiteral("SELECT D.JEVNUM, D.LINENUM, D.ACCTCODE, D.DEBIT, D.CREDIT FROM JEVH H"
                        " JOIN JEVD D ON D.JEVNUM = H.JEVNUM") +
             month + QStringLiteral(" PLAN JOIN (H INDEX (JEVH_FUND_DATE), D INDEX (JEVD_JEVNUM))"),
         {}},
        {name + QStringLiteral("account sums"),
         QStringLiteral("SELECT D.ACCTCODE, SUM(D.DEBIT), SUM(D.CREDIT),"
                        " (SELECT FIRST 1 C.ACCTNAME FROM CHART C WHERE C.ACCTCODE = D.ACCTCODE)"
                        " FROM JEVH H JOIN JEVD D ON D.JEVNUM = H.JEVNUM") +
             month +
             QStringLiteral(
                 " GROUP BY D.ACCTCODE PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), D INDEX (JEVD_JEVNUM)))"),
         {}},
        {name + QStringLiteral("subsidiary sums"),
         QStringLiteral("SELECT S.ACCTCODE, S.SUBACCTCODE, SUM(S.DEBIT), SUM(S.CREDIT),"
                        " (SELECT FIRST 1 C.ACCTNAME FROM CHARTSUB100 C WHERE C.ACCTCODE = S.ACCTCODE"
                        " AND C.SUBACCTCODE = S.SUBACCTCODE)"
                        " FROM JEVH H JOIN JEVSUBS S ON S.JEVNUM = H.JEVNUM") +
             month +
             QStringLiteral(" GROUP BY S.ACCTCODE, S.SUBACCTCODE"
                            " PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), S INDEX (JEVSUBS_JEVNUM)))"),
         {}},
    };
    if (subsidiaries)
        all.push_back(
            {name + QStringLiteral("subsidiaries"),
             QStringLiteral("SELECT S.JEVNUM, S.LINENUM, S.ACCTCODE, S.SUBACCTCODE, S.DEBIT, S.CREDIT"
                            " FROM JEVH H JOIN JEVSUBS S ON S.JEVNUM = H.JEVNUM") +
                 month + QStringLiteral(" PLAN JOIN (H INDEX (JEVH_FUND_DATE), S INDEX (JEVSUBS_JEVNUM))"),
             {}});
    for (VoucherQuery& v : all)
        v.params = legacyParams(v.sql, j.type);
    return all;
}

// The statements of the two journals as Retrieve runs them (date order, no filter), and their bare selects.
std::vector<VoucherQuery> legacyDisbursementQueries() {
    const journals::JournalSelection s = legacyDecember();
    std::vector<VoucherQuery> all;
    for (const LegacyDisbursement& j : kLegacyDisbursements) {
        const QString name = QStringLiteral("Legacy %1/").arg(QLatin1String(j.type));
        const legacy::LegacyGridStatements grid = j.journal == legacy::LegacyJournal::CheckDisbursement
                                                      ? legacy::CheckDisGridSql(s, {})
                                                      : legacy::CashDisGridSql(s, {});
        const journals::RecapStatements recap = legacy::LegacyRecapSql(s, j.journal);
        for (const auto& [part, sql] :
             {std::pair{"vouchers", grid.Vouchers}, std::pair{"side rows", grid.Side},
              std::pair{"subsidiaries", grid.Subsidiaries}, std::pair{"lines", grid.Lines},
              std::pair{"recap accounts", recap.Accounts},
              std::pair{"recap subsidiaries", recap.Subsidiaries}})
            if (!sql.isEmpty()) all.push_back({name + QLatin1String(part), sql, legacyParams(sql, j.type)});
        for (const VoucherQuery& v :
             bareLegacySelects(j, j.journal == legacy::LegacyJournal::CashDisbursement))
            all.push_back(v);
    }
    return all;
}

// Each journal's workbook of December against its floor (bench/JournalFloor.h: the bare selects of the same
// rows and the workbook layer's writes of the same cells, totals and "Recap" into copies of the template,
// saved), and its reads (grid and recapitulation) against the bare selects written apart, every value read.
// Fifteen rounds in turn (the runs are short, so a busy moment of the machine is easily caught); the best
// time of each counts. Goal: within 1.3 times.
void printLegacyDisbursementRatios() {
    QTemporaryDir program;
    const QString folder = program.filePath(QStringLiteral("templates 100/old chart"));
    QDir().mkpath(folder);
    xlsx::SpreadsheetApp::setProgramFolder(program.path());
    xlsx::ScopedDesktopOpener desktop;
    ui::ScriptedPrompts prompts;
    prompts.allowUnanswered();
    db::Database& database = book().db;
    const journals::JournalSelection s = legacyDecember();
    const auto timed = [](const std::function<void()>& f) {
        QElapsedTimer clock;
        clock.start();
        f();
        return static_cast<double>(clock.nsecsElapsed()) / 1e6;
    };
    for (const LegacyDisbursement& j : kLegacyDisbursements) {
        const QString templatePath = folder + u'/' + QLatin1String(j.templateName);
        QFile::remove(templatePath);
        QFile::copy(QStringLiteral(VANTOR_PROGRAM_DIR "/templates 100/old chart/") +
                        QLatin1String(j.templateName),
                    templatePath);
        const QStringList codeRow = legacyCodeRow(j);
        {
            xlsx::Workbook wb = xlsx::Workbook::open(templatePath);
            xlsx::Worksheet& sheet = wb.sheet(QStringLiteral("Sheet1"));
            for (int c = 6; c <= 30; ++c)
                sheet.setText({9, c}, c - 6 < codeRow.size()    ? codeRow[c - 6]
                                      : c - 6 == codeRow.size() ? QStringLiteral("*")
                                                                : QString());
            wb.save(templatePath);
        }
        const legacy::LegacyCodeLists lists = legacyLists(j, codeRow);
        const bool check = j.journal == legacy::LegacyJournal::CheckDisbursement;
        const auto load = [&](db::Transaction& tr, data::MemTable& rows, journals::RecapTables& recap) {
            if (check) {
                legacy::DefineCheckDisGrid(rows, lists);
                legacy::LoadCheckDisbursements(tr, s, lists, {}, rows);
            } else {
                legacy::DefineCashDisGrid(rows, lists);
                legacy::LoadCashDisbursements(tr, s, lists, {}, rows);
            }
            legacy::BuildLegacyRecap(tr, s, j.journal, {}, recap);
        };

        // The reads.
        data::MemTable grid;
        journals::RecapTables gridRecap;
        const auto reads = [&] {
            db::Work w(database, db::Transaction::Mode::ReadOnly);
            load(w.tr(), grid, gridRecap);
            w.commit();
        };
        const std::vector<VoucherQuery> bare = bareLegacySelects(j, !lists.Exclusion().isEmpty());
        int64_t bareValues = 0;
        const auto bareReads = [&] {
            db::Work w(database, db::Transaction::Mode::ReadOnly);
            bareValues = 0;
            for (const VoucherQuery& v : bare) {
                db::Query q(database, w.tr());
                q.setSql(v.sql);
                BindLookupParams(q, {v.sql, v.params, {}, {}});
                q.open();
                bareValues += readEveryValue(q);
                q.close();
            }
            w.commit();
            benchmark::DoNotOptimize(bareValues);
        };

        // The workbook and its floor.
        const journals::JournalLayout layout = check ? legacy::LegacyCheckDisbursementLayout(s.FundCode)
                                                     : legacy::LegacyCashDisbursementLayout(s.FundCode);
        data::MemTable rows;
        journals::RecapTables recap;
        journals::JournalColumns cols;
        int lastRow = 0;
        QString written;
        const auto workbook = [&] {
            db::Transaction tr(database);
            journals::JournalExport request;
            request.Selection = s;
            request.Heading = QStringLiteral("PROVINCE");
            journals::JournalWorkbook wb(layout, tr);
            wb.Export(request, rows, recap, [&](const journals::JournalColumns& c) {
                cols = c;
                tr.rollback();
                tr.start();
                load(tr, rows, recap);
                tr.commit();
                return true;
            });
            lastRow = wb.LastRow();
            written = wb.OutputPath();
        };
        workbook(); // the rows and columns the floor writes
        if (written.isEmpty()) {
            std::printf("Legacy %s workbook: not written (%s)\n", j.name,
                        qPrintable(prompts.texts().join(u' ')));
            prompts.clearShown();
            continue;
        }
        bench::FloorSheets sheets;
        sheets.templateName = QStringLiteral("old chart/") + QLatin1String(j.templateName);
        sheets.firstRow = 8;
        sheets.perSheet = lastRow - 9;
        sheets.labelFrom = 2;
        sheets.labelTo = 4;
        sheets.lastColumn = cols.LastColumn;
        sheets.borders = {xlsx::BorderIndex::Left, xlsx::BorderIndex::Right, xlsx::BorderIndex::Top};
        sheets.sheetNoCell = xlsx::CellRef{5, cols.MarkerColumn - 2};
        std::vector<bench::FloorColumn> coded;
        for (int c = 6; c <= cols.LastColumn; ++c) {
            const QString code = cols.Code(c);
            if (code.isEmpty()) continue;
            coded.push_back({c, code});
            if (!code.contains(QLatin1String("CODE"))) sheets.sumColumns.push_back(c);
        }
        const std::vector<bench::FloorCell> cells = bench::columnarCells(rows,
                                                                         {{2, QStringLiteral("Date")},
                                                                          {3, QLatin1String(j.party)},
                                                                          {4, QStringLiteral("JEVNum")},
                                                                          {5, QLatin1String(j.person)}},
                                                                         coded);
        const QDate month(kLastYear, 12, 1);
        const QString type = QString::fromLatin1(j.type);
        QStringList selects{
            bench::monthRows(QStringLiteral("H.JEVNUM, H.JEVDATE, ") + QLatin1String(j.sideColumns),
                             QLatin1String(j.sideTable), month, type,
                             QStringLiteral(" ORDER BY H.JEVDATE, H.JEVNUM")),
            bench::monthRows(QStringLiteral("X.JEVNUM, X.LINENUM, X.ACCTCODE, X.DEBIT, X.CREDIT"),
                             QStringLiteral("JEVD"), month, type)};
        if (!lists.Exclusion().isEmpty())
            selects << bench::monthRows(
                QStringLiteral("X.JEVNUM, X.LINENUM, X.ACCTCODE, X.SUBACCTCODE, X.DEBIT, X.CREDIT"),
                QStringLiteral("JEVSUBS"), month, type);
        const QStringList recapSelects{
            bench::monthRows(QStringLiteral("X.ACCTCODE, SUM(X.DEBIT), SUM(X.CREDIT)"),
                             QStringLiteral("JEVD"), month, type, QStringLiteral(" GROUP BY X.ACCTCODE")),
            bench::monthRows(QStringLiteral("X.ACCTCODE, X.SUBACCTCODE, SUM(X.DEBIT), SUM(X.CREDIT)"),
                             QStringLiteral("JEVSUBS"), month, type,
                             QStringLiteral(" GROUP BY X.ACCTCODE, X.SUBACCTCODE"))};
        const auto floor = [&] {
            bench::floorRun(database, program.path(), selects, recapSelects, sheets, cells);
        };

        double r = 1e12, rb = 1e12, w = 1e12, wf = 1e12;
        for (int round = 0; round < 15; ++round) {
            r = std::min(r, timed(reads));
            rb = std::min(rb, timed(bareReads));
            w = std::min(w, timed(workbook));
            wf = std::min(wf, timed(floor));
        }
        std::printf("Legacy %s, December %d (%d grid rows, %d recap accounts; columns %s):\n", j.name,
                    kLastYear, grid.recordCount(), gridRecap.Recap.recordCount(),
                    qPrintable(codeRow.join(u' ')));
        std::printf("  reads    %9.2f ms; bare selects, every value read %9.2f ms; ratio %.2f%s\n", r, rb,
                    r / rb, r / rb > 1.3 ? "   <-- over 1.3" : "");
        std::printf("  workbook %9.2f ms (%zu cells, %d rows a sheet); floor %9.2f ms; ratio %.2f%s\n", w,
                    cells.size(), sheets.perSheet, wf, w / wf, w / wf > 1.3 ? "   <-- over 1.3" : "");
    }
    std::fflush(stdout);
    xlsx::SpreadsheetApp::setProgramFolder({});
}

// The old chart's cash-flow reads on the General Fund: a year's vouchers without a cash line into TMP, their
// lines summed per account, the marked vouchers' lines, the marks themselves (rolled back), and the
// month of checks and general vouchers of the monthly summary.
const QDate kOldYear(kLastYear, 1, 1);
const QDate kOldYearEnd(kLastYear + 1, 1, 1);
const QDate kOldMonth(kLastYear, 12, 1);

QList<std::pair<QString, QVariant>> oldSpan(const QDate& from, const QDate& until) {
    return {{QStringLiteral("FUND"), QStringLiteral("100")},
            {QStringLiteral("FROM"), QDateTime(from, QTime(0, 0))},
            {QStringLiteral("UNTIL"), QDateTime(until, QTime(0, 0))}};
}

// The best bare ways to the same rows: the numbers of the vouchers without a cash line, and those vouchers'
// lines, each one select with its own named plan and no scratch table.
QString bareNonCashVouchersSql() {
    return QStringLiteral("SELECT H.JEVNUM FROM JEVH H"
                          " WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :FROM AND H.JEVDATE < :UNTIL"
                          " AND NOT EXISTS (SELECT 1 FROM JEVD D WHERE D.JEVNUM = H.JEVNUM AND D.ACCTCODE < '120'"
                          " PLAN (D INDEX (JEVD_JEVNUM))) PLAN (H INDEX (JEVH_FUND_DATE))");
}

QString bareNonCashLinesSql() {
    return QStringLiteral(
        "SELECT D.ACCTCODE, SUM(D.DEBIT), SUM(D.CREDIT) FROM JEVH H JOIN JEVD D ON D.JEVNUM = H.JEVNUM"
        " WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :FROM AND H.JEVDATE < :UNTIL AND D.ACCTCODE >= '120'"
        " AND NOT EXISTS (SELECT 1 FROM JEVD C WHERE C.JEVNUM = H.JEVNUM AND C.ACCTCODE < '120'"
        " PLAN (C INDEX (JEVD_JEVNUM)))"
        " GROUP BY D.ACCTCODE PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), D INDEX (JEVD_JEVNUM)))");
}

QString bareMonthOfChecksSql() {
    return QStringLiteral(
        "SELECT H.JEVNUM, H.JEVTYPE, H.PARTICULARS, C.MODE, D.ACCTCODE, D.DEBIT, D.CREDIT"
        " FROM JEVH H JOIN JEVD D ON D.JEVNUM = H.JEVNUM LEFT JOIN JEVDATACKD C ON C.JEVNUM = H.JEVNUM"
        " WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :FROM AND H.JEVDATE < :UNTIL AND H.JEVTYPE IN ('CKD', 'OTH')"
        " PLAN SORT (JOIN (JOIN (H INDEX (JEVH_FUND_DATE), D INDEX (JEVD_JEVNUM)), C INDEX (JEVDATACKD_JEVNUM)))"
        " ORDER BY H.JEVNUM, D.LINENUM");
}

// An older book's TMP becomes the temporary table the program reads, as the connect-time upgrade does it.
void upgradeScratchList(bench::BenchBook& on) {
    for (const UpgradeStatement& u : SchemaUpgradeStatements()) {
        if (!u.sql.contains(QLatin1String("GLOBAL TEMPORARY TABLE TMP"))) continue;
        db::Work w(on.db);
        db::Query q(on.db, w.tr());
        q.setParamCheck(false);
        q.setSql(u.sql);
        q.exec();
        w.commit();
    }
}

// Every voucher of the generated books has a line on an asset code, below "120": a tenth more of the last
// year's General Fund vouchers touch none (an accrual of an expense), once, so that the non-cash read has
// rows to find.
void addNonCashVouchers(bench::BenchBook& on) {
    db::Work w(on.db);
    db::Query q(on.db, w.tr());
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM JEVH WHERE JEVNUM STARTING WITH '100-NC-'"));
    q.open();
    const bool there = q.field(0).asInt() > 0;
    q.close();
    if (there) return;
    db::Query h(on.db, w.tr()), d(on.db, w.tr());
    h.setSql(QStringLiteral("INSERT INTO JEVH (JEVNUM, JEVDATE, JEVTYPE, FUNDCODE, ECONUNIT, PARTICULARS)"
                            " VALUES (?, ?, 'OTH', '100', '01', 'Accrual')"));
    d.setSql(QStringLiteral("INSERT INTO JEVD (JEVNUM, LINENUM, ACCTCODE, DEBIT, CREDIT) VALUES (?, ?, ?, ?, ?)"));
    for (int i = 0; i < 2400; ++i) {
        const QString num = QStringLiteral("100-NC-%1").arg(i, 5, 10, QLatin1Char('0'));
        h.bind(0, num);
        h.bind(1, QDateTime(kOldYear.addDays(i % 365), QTime(0, 0)));
        h.exec();
        const Currency amount = Currency::fromPesos(100 + i % 900);
        d.bind(0, num);
        d.bind(1, 1);
        d.bind(2, QStringLiteral("50201010"));
        d.bind(3, amount);
        d.bind(4, Currency());
        d.exec();
        d.bind(0, num);
        d.bind(1, 2);
        d.bind(2, QStringLiteral("20101010"));
        d.bind(3, Currency());
        d.bind(4, amount);
        d.exec();
    }
    w.commit();
}

std::vector<VoucherQuery> oldCashFlowQueries() {
    upgradeScratchList(millionBook());
    upgradeScratchList(yearBook());
    addNonCashVouchers(millionBook());
    addNonCashVouchers(yearBook());
    auto typed = [](const QDate& from, const QDate& until, const char* type) {
        auto p = oldSpan(from, until);
        p.push_back({QStringLiteral("TYPE"), QString::fromLatin1(type)});
        return p;
    };
    return {{QStringLiteral("Old/non-cash vouchers to TMP"), statements::OldNonCashVouchersSql(),
             oldSpan(kOldYear, kOldYearEnd), true},
            {QStringLiteral("Old/non-cash lines"), statements::OldNonCashLinesSql(), {}},
            {QStringLiteral("Old/marked lines"), statements::OldMarkedLinesSql(), oldSpan(kOldYear, kOldYearEnd)},
            {QStringLiteral("Old/mark vouchers"), statements::MarkCashFlowSql(), oldSpan(kOldYear, kOldYearEnd), true},
            {QStringLiteral("Old/check modes"), statements::CheckModesSql(), oldSpan(kOldMonth, kOldYearEnd)},
            {QStringLiteral("Old/check lines"), statements::VoucherLinesSql(), typed(kOldMonth, kOldYearEnd, "CKD")},
            {QStringLiteral("Old/general lines"), statements::VoucherLinesSql(), typed(kOldMonth, kOldYearEnd, "OTH")},
            {QStringLiteral("Old/bare non-cash vouchers"), bareNonCashVouchersSql(), oldSpan(kOldYear, kOldYearEnd)},
            {QStringLiteral("Old/bare non-cash lines"), bareNonCashLinesSql(), oldSpan(kOldYear, kOldYearEnd)},
            {QStringLiteral("Old/bare month of checks"), bareMonthOfChecksSql(), oldSpan(kOldMonth, kOldYearEnd)}};
}

// The year's non-cash vouchers and their lines as the balances build reads them (TMP filled, then the lines
// of the vouchers in it, in one transaction) against the bare selects of the same rows; and the
// monthly summary's reads of December's checks and general vouchers against one select of those rows.
// Five rounds in turn; the best time of each counts.
void printOldCashFlowRatios() {
    db::Database& d = book().db;
    const std::vector<VoucherQuery> q = oldCashFlowQueries();
    const auto find = [&](const char* name) {
        return *std::find_if(q.begin(), q.end(), [&](const VoucherQuery& v) { return v.name == QLatin1String(name); });
    };
    const auto fetch = [&](db::Transaction& tr, const VoucherQuery& v) {
        db::Query s(d, tr);
        s.setSql(v.sql);
        BindLookupParams(s, {v.sql, v.params, {}, {}});
        int64_t n = 0;
        if (v.changes) return s.exec();
        for (s.open(); !s.eof(); s.next())
            ++n;
        s.close();
        return n;
    };
    const auto timed = [](const std::function<void()>& f) {
        QElapsedTimer clock;
        clock.start();
        f();
        return static_cast<double>(clock.nsecsElapsed()) / 1e6;
    };
    double fill = 1e12, fillFloor = 1e12, year = 1e12, yearFloor = 1e12, month = 1e12, monthFloor = 1e12;
    int64_t listed = 0, lines = 0, bareLines = 0;
    for (int round = 0; round < 5; ++round) {
        db::Work w(d);
        fill = std::min(fill, timed([&] { listed = fetch(w.tr(), find("Old/non-cash vouchers to TMP")); }));
        const double read = timed([&] { lines = fetch(w.tr(), find("Old/non-cash lines")); });
        year = std::min(year, fill + read);
        w.tr().rollback();
        db::Work b(d, db::Transaction::Mode::ReadOnly);
        fillFloor = std::min(fillFloor, timed([&] { fetch(b.tr(), find("Old/bare non-cash vouchers")); }));
        yearFloor = std::min(yearFloor, timed([&] { bareLines = fetch(b.tr(), find("Old/bare non-cash lines")); }));
        b.commit();

        statements::CashFlowSummaryRun r;
        r.Year = kLastYear;
        r.Month = 12;
        r.FundCode = QStringLiteral("100");
        r.CashAcctCode = bench::BookBankAccount();
        r.MdsAcctCode = QStringLiteral("10101010");
        month = std::min(month, timed([&] {
                             db::Work m(d, db::Transaction::Mode::ReadOnly);
                             statements::ComputeCashFlowSummary(m.tr(), r);
                             m.commit();
                         }));
        monthFloor = std::min(monthFloor, timed([&] {
                                  db::Work m(d, db::Transaction::Mode::ReadOnly);
                                  fetch(m.tr(), find("Old/bare month of checks"));
                                  m.commit();
                              }));
    }
    const auto ratio = [](double a, double b) { return a / b > 1.3 ? "   <-- over 1.3" : ""; };
    std::printf("Old non-cash vouchers of %d into TMP (%lld): %.2f ms; bare select of their numbers %.2f ms;"
                " ratio %.2f%s\n",
                kLastYear, static_cast<long long>(listed), fill, fillFloor, fill / fillFloor, ratio(fill, fillFloor));
    std::printf("Old non-cash vouchers and their lines of %d (%lld accounts, bare %lld): %.2f ms; bare select of the"
                " lines %.2f ms; ratio %.2f%s\n",
                kLastYear, static_cast<long long>(lines), static_cast<long long>(bareLines), year, yearFloor,
                year / yearFloor, ratio(year, yearFloor));
    std::printf("Old monthly summary, checks and general vouchers of December %d: %.2f ms; bare select %.2f ms;"
                " ratio %.2f%s\n",
                kLastYear, month, monthFloor, month / monthFloor, ratio(month, monthFloor));
    std::fflush(stdout);
}

// One feature's statements and ratios alone: plans and ratios as written, then after SET STATISTICS.
void runSection(const std::vector<VoucherQuery>& queries, void (*printRatios)()) {
    const QSet<QString> large = largeTables();
    runState(queries, large, "as written (index statistics of the empty tables)");
    printRatios();
    RefreshIndexStatistics(book().db);
    RefreshIndexStatistics(yearBook().db);
    runState(queries, large, "after SET STATISTICS on every index");
    printRatios();
}

int main(int argc, char** argv) {
    try {
        // "ratios": the registers and the two reports against their floors only, as the book stands.
        if (argc > 1 && QLatin1String(argv[1]) == QLatin1String("ratios")) {
            printRegisterRatios();
            printReportRatios();
            return 0;
        }
        // "unliquidated": only the unliquidated-advance list against its floor, in both statistics states.
        if (argc > 1 && QLatin1String(argv[1]) == QLatin1String("unliquidated")) {
            printUnliquidatedRatios();
            RefreshIndexStatistics(book().db);
            RefreshIndexStatistics(yearBook().db);
            std::printf("after SET STATISTICS on every index:\n");
            printUnliquidatedRatios();
            return 0;
        }
        // A section alone: its queries' plans and its ratios, in both statistics states.
        const struct {
            const char* name;
            std::vector<VoucherQuery> (*queries)();
            void (*printRatios)();
        } sections[] = {
            {"checks", checksQueries, printChecksRatios},       // the advice's and the checks issued's
            {"centers", centerQueries, printCenterRatios},      // the responsibility-center reads
            {"schedules", scheduleQueries, printScheduleRatios}, // the schedules' selects and builds
            {"legacy", legacyDisbursementQueries, printLegacyDisbursementRatios}, // older chart's journals
            {"oldcashflows", oldCashFlowQueries, printOldCashFlowRatios},         // old chart's cash flows
        };
        for (const auto& section : sections)
            if (argc > 1 && QLatin1String(argv[1]) == QLatin1String(section.name)) {
                runSection(section.queries(), section.printRatios);
                return 0;
            }
        // "--balance": only COMPUTEBALANCE on forced writes.
        if (argc > 1 && QLatin1String(argv[1]) == QLatin1String("--balance")) {
            printForcedWritesBalance();
            return 0;
        }
        const std::vector<VoucherQuery> queries = voucherQueries();
        const QSet<QString> large = largeTables();
        runState(queries, large, "as written (index statistics of the empty tables)");
        printBalanceRatio(queries);
        printRegisterRatios();
        printCenterRatios();
        timeFunctions();
        printUnliquidatedRatios();
        printReportRatios();
        printScheduleRatios();
        printChecksRatios();
        printLegacyDisbursementRatios();
        QElapsedTimer clock;
        clock.start();
        RefreshIndexStatistics(book().db);
        RefreshIndexStatistics(yearBook().db);
        std::printf("\nRefreshIndexStatistics: %.1f s\n", clock.elapsed() / 1000.0);
        runState(queries, large, "after SET STATISTICS on every index");
        printBalanceRatio(queries);
        printRegisterRatios();
        printCenterRatios();
        timeFunctions();
        printUnliquidatedRatios();
        printReportRatios();
        printScheduleRatios();
        printChecksRatios();
        printLegacyDisbursementRatios();
        printForcedWritesBalance();
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
    }
    return 0;
}
