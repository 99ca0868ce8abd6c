// The older chart's cash receipts grid and its recapitulation for December of the last year of the ten-year
// book of about a million voucher lines (bench::MillionLineBookFile, shared with the other plan benchmarks),
// each against the bare selects of the same rows: the month's headers through JEVH_FUND_DATE and their side
// rows, subsidiary rows and lines by number, fetched and nothing else. The template's columns are the
// month's most used debit and credit accounts and the bank account broken down by subsidiary. Each figure is
// printed beside its goal (at most 1.3 times the bare selects), as the book stands after it was written (the
// statistics of the empty tables) and after the statistics were computed again, with the plans of every
// statement. Beside them, in the same run, the cash receipts workbook of the same month written through the
// report window's procedure (template check, grid, recapitulation, sheets, totals, "Recap", save) against its
// floor: the bare selects of the same rows and the layer's writes of the same cells, totals and "Recap"
// (bench/JournalFloor.h). The book's eight-digit codes are longer than the older chart's matching width, so
// every line goes to the sundry columns: a row per line, the workbook's heaviest form. It reports; it never
// fails.
//
//     bench_legacy_reports
#include "bench/BookGenerator.h"
#include "bench/JournalFloor.h"
#include "core/IndexStatistics.h"
#include "journals/JournalWorkbook.h"
#include "legacy/JournalGrids.h"
#include "legacy/LegacyJournalWorkbook.h"
#include "legacy/LegacyRecap.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "platform/xlsx/Workbook.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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

// The best times of `a` and `b`, run in turn so that a busy machine slows both alike.
std::pair<double, double> bestPair(const std::function<void()>& a, const std::function<void()>& b) {
    a();
    b();
    double ta = 1e9, tb = 1e9;
    for (int i = 0; i < 9; ++i)
        for (auto [work, best] : {std::pair{&a, &ta}, std::pair{&b, &tb}}) {
            QElapsedTimer t;
            t.start();
            (*work)();
            *best = std::min(*best, static_cast<double>(t.nsecsElapsed()) / 1e9);
        }
    return {ta, tb};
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
    const QDate month(december().Year, december().Month, 1);
    const QString type = QStringLiteral("COL");
    QStringList debit, credit;
    for (const QString& code : bench::mostUsedAccounts(book().db, month, type, true, 3))
        debit << QStringLiteral("DC") + code;
    for (const QString& code : bench::mostUsedAccounts(book().db, month, type, false, 3))
        credit << QStringLiteral("CC") + code;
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
    const std::function<void()> loadWork = [&] {
        inReadTransaction([&](db::Transaction& tr) {
            data::MemTable rows;
            legacy::DefineCashReceiptsGrid(rows, codes);
            legacy::LoadCashReceipts(tr, s, codes, legacy::LegacyOrder::Date, rows);
            gridRows = rows.recordCount();
        });
    };
    int bareRows = 0;
    const std::function<void()> bareWork = [&] {
        inReadTransaction([&](db::Transaction& tr) {
            bareRows = 0;
            for (const QString& sql : {grid.Vouchers, grid.Side, grid.Subsidiaries, grid.Lines})
                bareRows += fetchAll(tr, sql);
        });
    };
    const auto [load, bare] = bestPair(loadWork, bareWork);
    std::printf("\n== times, %s\n", state);
    std::printf("cash receipts grid, December:    %8.4f s (%d grid rows)  bare selects %8.4f s (%d rows)  "
                "ratio %.2f  goal %.1f\n",
                load, gridRows, bare, bareRows, load / bare, kGoal);

    int recapRows = 0;
    const std::function<void()> recapWork = [&] {
        inReadTransaction([&](db::Transaction& tr) {
            journals::RecapTables t;
            legacy::BuildLegacyRecap(tr, s, legacy::LegacyJournal::CashReceipts, {}, t);
            recapRows = t.Recap.recordCount() + t.SubsRecap.recordCount();
        });
    };
    int recapBareRows = 0;
    const std::function<void()> recapBareWork = [&] {
        inReadTransaction([&](db::Transaction& tr) {
            recapBareRows =
                fetchAll(tr, bareLines("JEVD", "D", "JEVD_JEVNUM", "D.ACCTCODE, D.DEBIT, D.CREDIT")) +
                fetchAll(tr, bareLines("JEVSUBS", "S", "JEVSUBS_JEVNUM",
                                       "S.ACCTCODE, S.SUBACCTCODE, S.DEBIT, S.CREDIT"));
        });
    };
    const auto [recap, recapBare] = bestPair(recapWork, recapBareWork);
    std::printf("cash receipts recap, December:   %8.4f s (%d rows)  bare selects %8.4f s (%d lines)  ratio "
                "%.2f  goal %.1f\n",
                recap, recapRows, recapBare, recapBareRows, recap / recapBare, kGoal);
    std::fflush(stdout);
}

// The cash receipts workbook of December against its floor, `codes` in the template's code row.
void timeWorkbook(const char* state, const legacy::LegacyCodeLists& codes) {
    QTemporaryDir program;
    const QString folder = program.filePath(QStringLiteral("templates 100/old chart"));
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/journal-col.xlsx");
    QFile::copy(QStringLiteral(VANTOR_PROGRAM_DIR "/templates 100/old chart/journal-col.xlsx"), path);
    {
        xlsx::Workbook wb = xlsx::Workbook::open(path);
        xlsx::Worksheet& sheet = wb.sheet(QStringLiteral("Sheet1"));
        QStringList row = codes.DebitColumns();
        row << QStringLiteral("DACCTCODE") << QStringLiteral("DDEBIT") << QStringLiteral("DCREDIT");
        row << codes.CreditColumns();
        row << QStringLiteral("CACCTCODE") << QStringLiteral("CDEBIT") << QStringLiteral("CCREDIT")
            << QStringLiteral("*");
        for (int c = 5; c <= 30; ++c)
            sheet.setText({10, c}, c - 5 < row.size() ? row[c - 5] : QString());
        wb.save(path);
    }
    xlsx::SpreadsheetApp::setProgramFolder(program.path());
    xlsx::ScopedDesktopOpener desktop;
    ui::ScriptedPrompts prompts;
    prompts.allowUnanswered();

    const journals::JournalSelection s = december();
    data::MemTable rows;
    journals::RecapTables recap;
    journals::JournalColumns cols;
    QString written;
    const std::function<void()> workbookWork = [&] {
        db::Transaction tr(book().db);
        journals::JournalExport request;
        request.Selection = s;
        request.Selection.FundTitle = QStringLiteral("GENERAL FUND");
        request.Heading = QStringLiteral("PROVINCE");
        journals::JournalWorkbook wb(legacy::LegacyCashReceiptsLayout(s.FundCode), tr);
        wb.Export(request, rows, recap, [&](const journals::JournalColumns& c) {
            cols = c;
            tr.rollback();
            tr.start();
            const legacy::LegacyCodeLists lists = legacy::CashReceiptsCodeLists(c);
            legacy::LoadCashReceipts(tr, s, lists, legacy::LegacyOrder::Date, rows);
            legacy::BuildLegacyRecap(tr, s, legacy::LegacyJournal::CashReceipts, {}, recap);
            tr.commit();
            return true;
        });
        written = wb.OutputPath();
    };
    workbookWork(); // the rows and columns the floor writes
    if (written.isEmpty()) {
        std::printf("cash receipts workbook: not written (%s)\n", qPrintable(prompts.texts().join(u' ')));
        return;
    }
    bench::FloorSheets sheets;
    sheets.templateName = QStringLiteral("old chart/journal-col.xlsx");
    sheets.firstRow = 10;
    sheets.perSheet = 23;
    sheets.labelFrom = 2;
    sheets.labelTo = 4;
    sheets.lastColumn = cols.LastColumn;
    sheets.borders = {xlsx::BorderIndex::Left, xlsx::BorderIndex::Right, xlsx::BorderIndex::Top};
    sheets.sheetNoCell = xlsx::CellRef{5, cols.MarkerColumn - 2};
    std::vector<bench::FloorColumn> coded;
    for (int c = 5; c <= cols.LastColumn; ++c) {
        const QString code = cols.Code(c);
        if (code.isEmpty()) continue;
        coded.push_back({c, code});
        if (!code.contains(QLatin1String("CODE"))) sheets.sumColumns.push_back(c);
    }
    const std::vector<bench::FloorCell> cells = bench::columnarCells(
        rows, {{2, QStringLiteral("Date")}, {3, QStringLiteral("JEVNum")}, {4, QStringLiteral("Payor")}},
        coded);
    const QDate month(s.Year, s.Month, 1);
    const QString type = QStringLiteral("COL");
    const std::function<void()> floorWork = [&] {
        bench::floorRun(
            book().db, program.path(),
            {bench::monthRows(QStringLiteral("H.JEVNUM, H.JEVDATE, H.PARTICULARS, X.PAYOR"),
                              QStringLiteral("JEVDATACOL"), month, type),
             bench::monthRows(QStringLiteral("X.JEVNUM, X.LINENUM, X.ACCTCODE, X.DEBIT, X.CREDIT"),
                              QStringLiteral("JEVD"), month, type),
             bench::monthRows(QStringLiteral("X.JEVNUM, X.ACCTCODE, X.SUBACCTCODE, X.DEBIT, X.CREDIT"),
                              QStringLiteral("JEVSUBS"), month, type)},
            {bench::monthRows(QStringLiteral("X.ACCTCODE, SUM(X.DEBIT), SUM(X.CREDIT)"),
                              QStringLiteral("JEVD"), month, type, QStringLiteral(" GROUP BY X.ACCTCODE")),
             bench::monthRows(QStringLiteral("X.ACCTCODE, X.SUBACCTCODE, SUM(X.DEBIT), SUM(X.CREDIT)"),
                              QStringLiteral("JEVSUBS"), month, type,
                              QStringLiteral(" GROUP BY X.ACCTCODE, X.SUBACCTCODE"))},
            sheets, cells);
    };
    const auto [workbook, floor] = bestPair(workbookWork, floorWork);
    std::printf("cash receipts workbook, December: %8.4f s (%d grid rows, %zu cells)  floor %8.4f s  ratio "
                "%.2f  goal %.1f  (%s)\n",
                workbook, rows.recordCount(), cells.size(), floor, workbook / floor, kGoal, state);
    std::fflush(stdout);
    xlsx::SpreadsheetApp::setProgramFolder({});
}

} // namespace

int main() {
    const legacy::LegacyCodeLists codes = columns();
    std::printf("columns: %s | %s\n", qPrintable(codes.DebitColumns().join(u' ')),
                qPrintable(codes.CreditColumns().join(u' ')));
    timeBoth("as written (statistics of the empty tables)", codes);
    timeWorkbook("as written (statistics of the empty tables)", codes);
    RefreshIndexStatistics(book().db);
    timeBoth("after the statistics were computed again", codes);
    timeWorkbook("after the statistics were computed again", codes);
    return 0;
}
