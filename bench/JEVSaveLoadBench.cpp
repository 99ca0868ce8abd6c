// Saving and loading one voucher of 5, 50 and 500 lines in a database that already holds a year of vouchers
// (about six thousand, of two to eight lines each). Each iteration is one voucher: the time column is the
// time per voucher.
//   Save: the checks of the Save button (generated number, accounts, balance, centers, subsidiaries) in their
//         transaction, then the write of the whole voucher in its own.
//   Load: the retrieve of a saved voucher with its lines, centers and subsidiaries into a fresh record.
//   Write against bare inserts: the write of a 50-line voucher (SaveNewJEV, the checks done beforehand) and
//   the
//         same rows inserted bare by prepared statements in one transaction; the program prints their ratio.
#include "bench/BookGenerator.h"
#include "jev/JEVActionContext.h"
#include "jev/JEVClipboard.h"
#include "jev/JEVRecord.h"
#include "jev/JEVRetrieve.h"
#include "jev/JEVSave.h"
#include "jev/window/JEVValidate.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QDate>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace vantor;

namespace {

bench::BenchBook& book() {
    return bench::SharedYearBook();
}

const JEVActionContext kContext{nullptr, QStringLiteral("100"), QStringLiteral("CLERK"), {}};

// A new voucher of `lines` lines: expenses with their centers, then the bank credited with one subsidiary.
void fill(JEVRecord& v, int lines) {
    JEVAddDefaults d;
    d.Today = QDate(2025, 1, 15);
    d.JournalChoice = 2; // check disbursement
    d.UserID = QStringLiteral("CLERK");
    d.EconUnitIndex = 0;
    d.EconUnitName = QStringLiteral("PROPER");
    v.Add(d);
    v.Header.Particulars = QStringLiteral("Benchmark voucher");
    v.Header.CKD.CheckNum = QStringLiteral("000123");
    const QStringList& expenses = bench::BookExpenseAccounts();
    const QStringList& centers = bench::BookCenters();
    Currency total;
    for (int i = 0; i < lines - 1; ++i) {
        const Currency amount = Currency::fromCentavos(1000 + i);
        total += amount;
        v.Tmp.append();
        v.Tmp.setValue(QStringLiteral("AcctCode"), expenses[i % expenses.size()]);
        v.Tmp.setValue(QStringLiteral("Acct"), QStringLiteral("Expense"));
        v.Tmp.setValue(QStringLiteral("Center"), centers[i % centers.size()]);
        v.Tmp.setValue(QStringLiteral("Debit"), amount);
        v.Tmp.post();
    }
    v.AppendLine(bench::BookBankAccount(), QStringLiteral("Cash in Bank"), {}, total);
    v.Tmp.edit();
    v.Tmp.setValue(QStringLiteral("WithSubs"), true);
    v.Tmp.post();
    v.Subs.append();
    v.Subs.setValue(QStringLiteral("SubAcctCode"), QStringLiteral("001"));
    v.Subs.setValue(QStringLiteral("Credit"), total);
    v.Subs.post();
}

void save(JEVRecord& v) {
    JEVValidation state;
    db::Work work(book().db);
    if (!ValidateJEV(book().db, work.tr(), v, kContext, state)) throw std::runtime_error("voucher refused");
    work.commit();
    SaveNewJEV(book().db, v, kContext);
}

// A voucher checked as the Save button checks it (which adds its center rows), ready for the write.
void checked(JEVRecord& v, int lines) {
    fill(v, lines);
    JEVValidation state;
    db::Work work(book().db);
    if (!ValidateJEV(book().db, work.tr(), v, kContext, state)) throw std::runtime_error("voucher refused");
    work.commit();
}

// The rows the write of `v` stores (side row, lines, centers, subsidiaries, header), inserted bare:
// statements prepared once, one transaction, nothing read.
class BareInserts {
public:
    BareInserts()
        : tr_(book().db), side_(book().db, tr_), line_(book().db, tr_), center_(book().db, tr_),
          sub_(book().db, tr_), header_(book().db, tr_) {
        side_.setSql(QStringLiteral("INSERT INTO JEVDATACKD (JEVNUM, CHECKNUM, PAYEE, MODE, ECONUNIT)"
                                    " VALUES (?, ?, ?, '', '')"));
        line_.setSql(QStringLiteral("INSERT INTO JEVD (JEVNUM, LINENUM, RESPCENTER, ACCOUNT, ACCTCODE, DEBIT,"
                                    " CREDIT) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        center_.setSql(
            QStringLiteral("INSERT INTO JEVCC (JEVNUM, LINENUM, ACCTCODE, CENTERCODE, DEBIT, CREDIT,"
                           " OBRNUM) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        sub_.setSql(QStringLiteral("INSERT INTO JEVSUBS (JEVNUM, ACCTCODE, SUBACCTCODE, DEBIT, CREDIT,"
                                   " ADVANCEJEVNUM, LINENUM) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        header_.setSql(
            QStringLiteral("INSERT INTO JEVH (JEVNUM, JEVDATE, JEVTYPE, PARTICULARS, FUNDCODE, AMOUNT,"
                           " TRANDATE, ECONUNIT, USERID) VALUES (?, ?, ?, ?, ?, ?, CURRENT_TIMESTAMP,"
                           " ?, ?)"));
    }

    void insert(JEVRecord& v, const QString& number) {
        tr_.start();
        side_.bind(0, number);
        side_.bind(1, v.Header.CKD.CheckNum);
        side_.bind(2, v.Header.CKD.Payee);
        side_.exec();
        int n = 0;
        for (v.Tmp.first(); !v.Tmp.eof(); v.Tmp.next()) {
            const QString acct = v.Tmp.asString(QStringLiteral("AcctCode"));
            line_.bind(0, number);
            line_.bind(1, ++n);
            line_.bind(2, v.Tmp.asString(QStringLiteral("Center")));
            line_.bind(3, v.Tmp.asString(QStringLiteral("Acct")));
            line_.bind(4, acct);
            line_.bind(5, v.Tmp.asCurrency(QStringLiteral("Debit")));
            line_.bind(6, v.Tmp.asCurrency(QStringLiteral("Credit")));
            line_.exec();
            for (v.Subs.first(); !v.Subs.eof(); v.Subs.next()) {
                sub_.bind(0, number);
                sub_.bind(1, acct);
                sub_.bind(2, v.Subs.asString(QStringLiteral("SubAcctCode")));
                sub_.bind(3, v.Subs.asCurrency(QStringLiteral("Debit")));
                sub_.bind(4, v.Subs.asCurrency(QStringLiteral("Credit")));
                sub_.bind(5, QString());
                sub_.bind(6, n);
                sub_.exec();
            }
            for (v.CC.first(); !v.CC.eof(); v.CC.next()) {
                center_.bind(0, number);
                center_.bind(1, n);
                center_.bind(2, acct);
                center_.bind(3, v.CC.asString(QStringLiteral("Code")));
                center_.bind(4, v.CC.asCurrency(QStringLiteral("Debit")));
                center_.bind(5, v.CC.asCurrency(QStringLiteral("Credit")));
                center_.bind(6, QString());
                center_.exec();
            }
        }
        header_.bind(0, number);
        header_.bind(1, v.Header.JEVDate);
        header_.bind(2, v.Header.JEVType);
        header_.bind(3, v.Header.Particulars);
        header_.bind(4, kContext.FundCode);
        header_.bind(5, v.TotalDebit());
        header_.bind(6, QStringLiteral("01"));
        header_.bind(7, kContext.UserID);
        header_.exec();
        tr_.commit();
    }

private:
    db::Transaction tr_;
    db::Query side_, line_, center_, sub_, header_;
};

double elapsedMs(const std::function<void()>& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The write of a 50-line voucher against the bare inserts of its rows, taken in turn so that both meet the
// same database.
void printWriteRatio() {
    constexpr int kRuns = 80;
    constexpr int kLines = 50;
    BareInserts bare;
    std::vector<double> bareMs, writeMs;
    for (int i = 0; i < kRuns; ++i) {
        JEVRecord a, b;
        checked(a, kLines);
        checked(b, kLines);
        bareMs.push_back(elapsedMs([&] { bare.insert(a, QStringLiteral("BARE-%1").arg(i)); }));
        writeMs.push_back(elapsedMs([&] { SaveNewJEV(book().db, b, kContext); }));
    }
    const double w = median(writeMs), b = median(bareMs);
    std::printf("%d-line voucher: write %.2f ms, bare inserts of its rows %.2f ms, ratio %.2f\n", kLines, w,
                b, w / b);
}

void BM_SaveVoucher(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        JEVRecord v;
        fill(v, lines);
        state.ResumeTiming();
        save(v);
    }
    state.counters["lines"] = lines;
}

void BM_LoadVoucher(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    QString number;
    {
        JEVRecord v;
        fill(v, lines);
        save(v);
        number = v.Header.JEVNum;
    }
    JEVRecord loaded;
    loaded.EconUnitNames = {QStringLiteral("PROPER")};
    for (auto _ : state) {
        const auto info = LoadJEV(book().db, loaded, number, false, kContext.UserID);
        if (!info || loaded.Tmp.recordCount() != lines) throw std::runtime_error("voucher not loaded whole");
    }
    state.counters["lines"] = lines;
}

// Loading and pasting a 500-line voucher against a 50-line one: the work per line must stay the same (goal:
// at most 12 times the 50-line figure), so neither re-reads the lines it already has.
void printLoadAndPasteGrowth() {
    const auto loadMs = [](int lines) {
        JEVRecord v;
        fill(v, lines);
        save(v);
        JEVRecord loaded;
        loaded.EconUnitNames = {QStringLiteral("PROPER")};
        std::vector<double> ms;
        for (int i = 0; i < 15; ++i)
            ms.push_back(
                elapsedMs([&] { LoadJEV(book().db, loaded, v.Header.JEVNum, false, kContext.UserID); }));
        return median(ms);
    };
    const auto pasteMs = [](int lines) {
        QString text;
        const QStringList& expenses = bench::BookExpenseAccounts();
        for (int i = 0; i < lines - 1; ++i)
            text +=
                QStringLiteral("%1\tExpense\t%2\t%3.25\t\r\n")
                    .arg(bench::BookCenters()[i % bench::BookCenters().size()], expenses[i % expenses.size()])
                    .arg(1000 + i);
        text += QStringLiteral("\tCash in Bank\t%1-001\t\t%2\r\n")
                    .arg(bench::BookBankAccount())
                    .arg(lines * 1000);
        const AccountNamesReader names = [](const QStringList& codes) {
            QHash<QString, QString> out;
            for (const QString& c : codes)
                out.insert(c, QStringLiteral("Account ") + c);
            return out;
        };
        std::vector<double> ms;
        for (int i = 0; i < 15; ++i) {
            JEVRecord v;
            fill(v, 1);
            v.EmptyLines();
            ms.push_back(elapsedMs([&] { PasteJEVLines(v, text, names, 400); }));
        }
        return median(ms);
    };
    const double load50 = loadMs(50), load500 = loadMs(500);
    const double paste50 = pasteMs(50), paste500 = pasteMs(500);
    std::printf("LoadJEV: 50 lines %.2f ms, 500 lines %.2f ms, ratio %.1f (goal <= 12)\n", load50, load500,
                load500 / load50);
    std::printf("paste:   50 lines %.2f ms, 500 lines %.2f ms, ratio %.1f (goal <= 12)\n", paste50, paste500,
                paste500 / paste50);
}

} // namespace

BENCHMARK(BM_SaveVoucher)->Arg(5)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadVoucher)->Arg(5)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    book(); // the year of vouchers is written before any timing starts
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printWriteRatio();
    printLoadAndPasteGrowth();
    return 0;
}
