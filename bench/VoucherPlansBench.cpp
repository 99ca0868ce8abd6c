// The plans and the times of the voucher code's queries on ten years of synthetic vouchers.
//
// Each query is printed with the plan Firebird chooses for it twice: first as the book stands after it was
// written (the index statistics are those of the empty tables, as in a database that grew in use), then after
// the statistics of every index were computed again (as after a backup and restore). A plan that walks a
// voucher table NATURAL on this much data is a missing index. Each query is then timed on the second state:
// one iteration opens it and fetches every row (or, for a delete or update, runs it for a number that does
// not exist in a transaction that is rolled back).
//
// Where the program builds the SQL in a public function (the browse and pending lookups) the bench calls it;
// elsewhere the text is copied here with the name of the function it comes from, so a change there must be
// carried over.
//
//     bench_voucher_plans                         # plans, then every timing
//     bench_voucher_plans --benchmark_filter=Open # plans, then the open-advance timings
#include "bench/BookGenerator.h"
#include "jev/JEVBrowse.h"
#include "jev/JEVPending.h"
#include "jev/JEVTables.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <vector>

using namespace vantor;

namespace {

constexpr int kFirstYear = 2015;
constexpr int kYears = 10;
constexpr int kVouchersPerMonth = 300; // 36,000 vouchers, about 180,000 lines

struct VoucherQuery {
    QString name;
    QString sql;
    QList<std::pair<QString, QVariant>> params;
    bool changes = false; // a delete or update: timed in a transaction that is rolled back
};

bench::BenchBook& book() {
    static const std::unique_ptr<bench::BenchBook> b = [] {
        auto made = std::make_unique<bench::BenchBook>();
        QElapsedTimer clock;
        clock.start();
        const bench::BookSummary s = bench::GenerateBook(
            made->db, {.year = kFirstYear, .years = kYears, .vouchersPerMonth = kVouchersPerMonth});
        std::fprintf(stderr, "book: %d vouchers, %d lines, %d years, written in %.1f s\n", s.vouchers,
                     s.lines, kYears, clock.elapsed() / 1000.0);
        return made;
    }();
    return *b;
}

void bindAll(db::Query& q, const QList<std::pair<QString, QVariant>>& params) {
    for (const auto& [name, value] : params) {
        switch (value.metaType().id()) {
        case QMetaType::QDate:
            q.bind(name, value.toDate());
            break;
        case QMetaType::QDateTime:
            q.bind(name, value.toDateTime());
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
            q.bind(name, static_cast<int64_t>(value.toLongLong()));
            break;
        default:
            q.bind(name, value.toString());
            break;
        }
    }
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

std::vector<VoucherQuery> voucherQueries() {
    // A check disbursement in the middle of the ten years, with its lines, centers and subsidiaries.
    const QString ckd = firstValue(QStringLiteral("SELECT FIRST 1 JEVNUM FROM JEVH WHERE JEVTYPE = 'CKD' AND "
                                                  "JEVDATE >= '2020-06-15' ORDER BY JEVDATE"));
    const QString missing = QStringLiteral("100-2099-01-99999");
    const QString fund = QStringLiteral("100");
    const QString bank = bench::BookBankAccount();
    const QVariant num(ckd);
    const auto numParam = std::pair{QStringLiteral("NUM"), num};
    const JEVMonthFilter june{fund, 2020, 6, 0};
    const JEVMonthFilter juneChecks{fund, 2020, 6, 2};
    std::vector<VoucherQuery> all;

    // Browse page (JEVBrowse.cpp).
    // MonthJEVList: the SQL is built in the function itself; copied here.
    all.push_back({QStringLiteral("MonthJEVList"),
                   QStringLiteral("SELECT JEVH.JEVNUM FROM JEVH WHERE JEVH.FUNDCODE = :FUND"
                                  " AND JEVH.JEVDATE >= :FIRSTDAY AND JEVH.JEVDATE < :AFTERDAY"
                                  " ORDER BY JEVH.JEVNUM || '' DESC"),
                   {{QStringLiteral("FUND"), fund},
                    {QStringLiteral("FIRSTDAY"), QDate(2020, 6, 1)},
                    {QStringLiteral("AFTERDAY"), QDate(2020, 7, 1)}}});
    all.push_back(fromLookup(QStringLiteral("MonthJEVLookup/all"), MonthJEVLookup(june)));
    all.push_back(fromLookup(QStringLiteral("MonthJEVLookup/CKD"), MonthJEVLookup(juneChecks)));
    all.push_back(fromLookup(QStringLiteral("MatchingJEVLookup"),
                             MatchingJEVLookup(fund, QStringLiteral("100-2020-06"))));

    // Pending list (JEVPending.cpp): the accountant's list and a clerk's own.
    all.push_back(fromLookup(QStringLiteral("PendingApprovalRequest"),
                             PendingApprovalRequest(book().db, fund, QStringLiteral("CLERK"), false)));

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

    // Numbering (JEVNumbering.cpp, NextJEVNumFromLast).
    all.push_back(
        {QStringLiteral("NextJEVNumFromLast"), QStringLiteral("SELECT MAX(JEVNUM) AS JEVNUM FROM JEVH"), {}});

    // Open advances (OpenAdvances.cpp, LoadOpenAdvances), on the bank account whose subsidiaries every
    // voucher of the book credits.
    const QString openTail =
        QStringLiteral(" AND (H.ADVANCEJEV IS NULL OR H.ADVANCEJEV = '')"
                       " AND NOT EXISTS (SELECT 1 FROM JEVH L WHERE L.ADVANCEJEV = H.JEVNUM)"
                       " ORDER BY H.JEVDATE, H.JEVNUM");
    all.push_back({QStringLiteral("LoadOpenAdvances/subsidiary"),
                   QStringLiteral("SELECT H.JEVNUM, H.JEVDATE, H.PARTICULARS, S.DEBIT, S.CREDIT"
                                  " FROM JEVSUBS S JOIN JEVH H ON H.JEVNUM = S.JEVNUM"
                                  " WHERE S.ACCTCODE = :ACCT AND S.SUBACCTCODE = :SUB AND S.DEBIT > 0") +
                       openTail,
                   {{QStringLiteral("ACCT"), bank}, {QStringLiteral("SUB"), QStringLiteral("001")}}});
    all.push_back({QStringLiteral("LoadOpenAdvances/level2"),
                   QStringLiteral("SELECT H.JEVNUM, H.JEVDATE, H.PARTICULARS, S.DEBIT, S.CREDIT"
                                  " FROM JEVSUBS2 S JOIN JEVH H ON H.JEVNUM = S.JEVNUM"
                                  " WHERE S.ACCTCODE = :ACCT AND S.SUBACCTCODE = :SUB AND S.SUB2CODE = :SUB2"
                                  " AND S.DEBIT > 0") +
                       openTail,
                   {{QStringLiteral("ACCT"), bank},
                    {QStringLiteral("SUB"), QStringLiteral("001")},
                    {QStringLiteral("SUB2"), QStringLiteral("01")}}});

    // Cash in bank (CashOverdraft.cpp, BankSubsidiaryBalance) for a voucher dated late in the last year.
    const QDate jevDate(kFirstYear + kYears - 1, 11, 20);
    const QDate yearStart(jevDate.year(), 1, 1);
    all.push_back({QStringLiteral("BankSubsidiaryBalance/opening"),
                   QStringLiteral("SELECT SUM(BEGINDEBIT) AS OPENING FROM SLSUMMARY"
                                  " WHERE FUNDCODE = :FUND AND STARTDATE = :START AND ACCTCODE = :ACCT"
                                  " AND SUBACCTCODE = :SUB AND ECONUNIT = :UNIT"),
                   {{QStringLiteral("FUND"), fund},
                    {QStringLiteral("START"), yearStart},
                    {QStringLiteral("ACCT"), bank},
                    {QStringLiteral("SUB"), QStringLiteral("001")},
                    {QStringLiteral("UNIT"), QStringLiteral("01")}}});
    all.push_back({QStringLiteral("BankSubsidiaryBalance/postings"),
                   QStringLiteral("SELECT SUM(S.DEBIT) AS DEBITS, SUM(S.CREDIT) AS CREDITS"
                                  " FROM JEVSUBS S JOIN JEVH H ON H.JEVNUM = S.JEVNUM"
                                  " WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :START AND H.JEVDATE < :UNTIL"
                                  " AND S.ACCTCODE = :ACCT AND S.SUBACCTCODE = :SUB AND H.ECONUNIT = :UNIT"),
                   {{QStringLiteral("FUND"), fund},
                    {QStringLiteral("START"), QDateTime(yearStart, QTime(0, 0))},
                    {QStringLiteral("UNTIL"), QDateTime(jevDate.addDays(1), QTime(0, 0))},
                    {QStringLiteral("ACCT"), bank},
                    {QStringLiteral("SUB"), QStringLiteral("001")},
                    {QStringLiteral("UNIT"), QStringLiteral("01")}}});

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
    return all;
}

void printPlans(const std::vector<VoucherQuery>& queries, const char* state) {
    std::printf("\n==== Plans %s ====\n", state);
    db::Work work(book().db, db::Transaction::Mode::ReadOnly);
    for (const VoucherQuery& v : queries) {
        db::Query q(book().db, work.tr());
        q.setSql(v.sql);
        const QString plan = q.plan().simplified();
        const bool natural = plan.contains(QStringLiteral("NATURAL"));
        std::printf("%-34s %s%s\n", qPrintable(v.name), qPrintable(plan), natural ? "   <-- NATURAL" : "");
    }
    work.commit();
    std::fflush(stdout);
}

// Computes every user index's selectivity again from the rows the tables now hold.
void refreshIndexStatistics() {
    QStringList names;
    {
        db::Work work(book().db, db::Transaction::Mode::ReadOnly);
        db::Query q(book().db, work.tr());
        q.setSql(
            QStringLiteral("SELECT RDB$INDEX_NAME FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
        for (q.open(); !q.eof(); q.next())
            names << q.field(0).asString().trimmed();
        q.close();
        work.commit();
    }
    db::Work work(book().db);
    for (const QString& name : names) {
        db::Query q(book().db, work.tr());
        q.setParamCheck(false);
        q.setSql(QStringLiteral("SET STATISTICS INDEX \"%1\"").arg(name)); // a name from the catalogue
        q.exec();
    }
    work.commit();
}

void runQuery(benchmark::State& state, const VoucherQuery& v) {
    db::Database& database = book().db;
    for (auto _ : state) {
        db::Transaction tr(database);
        tr.start();
        db::Query q(database, tr);
        q.setSql(v.sql);
        bindAll(q, v.params);
        int64_t rows = 0;
        if (v.changes) {
            rows = q.exec();
            tr.rollback();
        } else {
            for (q.open(); !q.eof(); q.next())
                ++rows;
            q.close();
            tr.commit();
        }
        state.counters["rows"] = static_cast<double>(rows);
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    static const std::vector<VoucherQuery> queries = voucherQueries();
    printPlans(queries, "as written (index statistics of the empty tables)");
    refreshIndexStatistics();
    printPlans(queries, "after SET STATISTICS on every index");
    for (const VoucherQuery& v : queries)
        benchmark::RegisterBenchmark(v.name.toStdString().c_str(), [&v](benchmark::State& s) {
            runQuery(s, v);
        })->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
