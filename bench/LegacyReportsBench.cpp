// The older chart's cash receipts grid and its recapitulation for December of the last year of the ten-year
// book of about a million voucher lines (bench::MillionLineBookFile, shared with the other plan benchmarks),
// each against the bare selects of the same rows: the month's headers through JEVH_FUND_DATE and their side
// rows, subsidiary rows and lines by number, fetched and nothing else. The template's columns are the
// month's most used debit and credit accounts and the bank account broken down by subsidiary. Each figure is
// printed beside its goal (at most 1.3 times the bare selects), as the book stands after it was written (the
// statistics of the empty tables) and after the statistics were computed again, with the plans of every
// statement. It reports; it never fails.
//
//     bench_legacy_reports
#include "bench/BookGenerator.h"
#include "core/IndexStatistics.h"
#include "legacy/JournalGrids.h"
#include "legacy/LegacyRecap.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

using namespace vantor;

namespace {

constexpr double kGoal = 1.3;

bench::BenchBook& book() {
    static const std::unique_ptr<bench::BenchBook> b = [] {
        const QString file = bench::MillionLineBookFile(QStringLiteral(VANTOR_BENCH_CACHE_DIR));
        std::fprintf(stderr, "book: %s\n", qPrintable(file));
        return std::make_unique<bench::BenchBook>(file);
    }();
    return *b;
}

journals::JournalSelection december() {
    journals::JournalSelection s;
    s.Year = bench::kMillionBookFirstYear + bench::kMillionBookYears - 1;
    s.Month = 12;
    s.FundCode = QStringLiteral("100");
    s.SubsidiaryTable = QStringLiteral("CHARTSUB100");
    return s;
}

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

void inReadTransaction(const std::function<void(db::Transaction&)>& work) {
    db::Work w(book().db, db::Transaction::Mode::ReadOnly);
    work(w.tr());
    w.commit();
}

// Every row of the statement, each field read.
int fetchAll(db::Transaction& tr, const QString& sql, const QString& journalType = QStringLiteral("COL")) {
    db::Query q(tr.database(), tr);
    q.setSql(sql);
    journals::BindJournalVoucherConditions(q, december(), journalType);
    int rows = 0;
    for (q.open(); !q.eof(); q.next()) {
        for (int i = 0; i < q.fieldCount(); ++i)
            (void)q.field(i).asString();
        ++rows;
    }
    return rows;
}

// The template's columns: the month's three most used debit and credit accounts of the collections, and the
// bank account by subsidiary.
legacy::LegacyCodeLists columns() {
    QStringList debit, credit;
    inReadTransaction([&](db::Transaction& tr) {
        for (const auto& [side, list] :
             {std::pair{QStringLiteral("DEBIT"), &debit}, std::pair{QStringLiteral("CREDIT"), &credit}}) {
            db::Query q(tr.database(), tr);
            q.setSql(QStringLiteral("SELECT FIRST 3 D.ACCTCODE, COUNT(*) FROM JEVH H JOIN JEVD D ON D.JEVNUM "
                                    "= H.JEVNUM WHERE") +
                     journals::JournalVoucherConditions(december()) +
                     QStringLiteral(" AND D.%1 > 0").arg(side) +
                     QStringLiteral(" GROUP BY D.ACCTCODE PLAN SORT (SORT (JOIN (H INDEX (JEVH_FUND_DATE), D "
                                    "INDEX (JEVD_JEVNUM))))"
                                    " ORDER BY 2 DESC"));
            journals::BindJournalVoucherConditions(q, december(), QStringLiteral("COL"));
            for (q.open(); !q.eof(); q.next())
                *list << (side == QLatin1String("DEBIT") ? QStringLiteral("DC") : QStringLiteral("CC")) +
                             q.field(0).asString().trimmed();
        }
    });
    debit << QStringLiteral("DD") + bench::BookBankAccount() + QStringLiteral("-001");
    return legacy::LegacyCodeLists::FromColumns(debit, credit, 2, 20);
}

QString bareLines(const char* table, const char* alias, const char* index, const char* columns) {
    return QStringLiteral("SELECT %1 FROM JEVH H JOIN %2 %3 ON %3.JEVNUM = H.JEVNUM WHERE")
               .arg(QLatin1String(columns), QLatin1String(table), QLatin1String(alias)) +
           journals::JournalVoucherConditions(december()) +
           QStringLiteral(" PLAN JOIN (H INDEX (JEVH_FUND_DATE), %1 INDEX (%2))")
               .arg(QLatin1String(alias), QLatin1String(index));
}

void printPlans(const char* state, const legacy::LegacyGridStatements& grid,
                const journals::RecapStatements& recap) {
    std::printf("\n== plans, %s\n", state);
    inReadTransaction([&](db::Transaction& tr) {
        for (const auto& [name, sql] :
             {std::pair{"grid vouchers", grid.Vouchers}, std::pair{"grid side rows", grid.Side},
              std::pair{"grid subsidiaries", grid.Subsidiaries}, std::pair{"grid lines", grid.Lines},
              std::pair{"recap accounts", recap.Accounts},
              std::pair{"recap subsidiaries", recap.Subsidiaries}}) {
            db::Query q(tr.database(), tr);
            q.setSql(sql);
            std::printf("%-20s %s\n", name, qPrintable(q.plan()));
        }
    });
}

void timeBoth(const char* state, const legacy::LegacyCodeLists& codes) {
    const journals::JournalSelection s = december();
    const legacy::LegacyGridStatements grid = legacy::CashReceiptsGridSql(s, legacy::LegacyOrder::Date);
    printPlans(state, grid, legacy::LegacyRecapSql(s, legacy::LegacyJournal::CashReceipts));

    int gridRows = 0;
    const double load = best([&] {
        inReadTransaction([&](db::Transaction& tr) {
            data::MemTable rows;
            legacy::DefineCashReceiptsGrid(rows, codes);
            legacy::LoadCashReceipts(tr, s, codes, legacy::LegacyOrder::Date, rows);
            gridRows = rows.recordCount();
        });
    });
    int bareRows = 0;
    const double bare = best([&] {
        inReadTransaction([&](db::Transaction& tr) {
            bareRows = 0;
            for (const QString& sql : {grid.Vouchers, grid.Side, grid.Subsidiaries, grid.Lines})
                bareRows += fetchAll(tr, sql);
        });
    });
    std::printf("\n== times, %s\n", state);
    std::printf("cash receipts grid, December:    %8.4f s (%d grid rows)  bare selects %8.4f s (%d rows)  "
                "ratio %.2f  goal %.1f\n",
                load, gridRows, bare, bareRows, load / bare, kGoal);

    int recapRows = 0;
    const double recap = best([&] {
        inReadTransaction([&](db::Transaction& tr) {
            journals::RecapTables t;
            legacy::BuildLegacyRecap(tr, s, legacy::LegacyJournal::CashReceipts, {}, t);
            recapRows = t.Recap.recordCount() + t.SubsRecap.recordCount();
        });
    });
    int recapBareRows = 0;
    const double recapBare = best([&] {
        inReadTransaction([&](db::Transaction& tr) {
            recapBareRows =
                fetchAll(tr, bareLines("JEVD", "D", "JEVD_JEVNUM", "D.ACCTCODE, D.DEBIT, D.CREDIT")) +
                fetchAll(tr, bareLines("JEVSUBS", "S", "JEVSUBS_JEVNUM",
                                       "S.ACCTCODE, S.SUBACCTCODE, S.DEBIT, S.CREDIT"));
        });
    });
    std::printf("cash receipts recap, December:   %8.4f s (%d rows)  bare selects %8.4f s (%d lines)  ratio "
                "%.2f  goal %.1f\n",
                recap, recapRows, recapBare, recapBareRows, recap / recapBare, kGoal);
    std::fflush(stdout);
}

} // namespace

int main() {
    const legacy::LegacyCodeLists codes = columns();
    std::printf("columns: %s | %s\n", qPrintable(codes.DebitColumns().join(u' ')),
                qPrintable(codes.CreditColumns().join(u' ')));
    timeBoth("as written (statistics of the empty tables)", codes);
    RefreshIndexStatistics(book().db);
    timeBoth("after the statistics were computed again", codes);
    return 0;
}
