// A ledger-style workbook of 200 sheets (one copy of a template page per account, 50 rows each with dates,
// texts and amounts, number formats, borders, a merged total label and SUM formulas) written by platform/xlsx
// and, cell for cell, by libxlsxwriter (the C library, used here only as the yardstick). Prints the time of
// each, their ratio (aim: ours within 2x) and the two file sizes.
//
// Also: inserting 10 rows at row 100 of a 20,000-row sheet holding 5,000 formulas (open, insert, save)
// against writing the same finished sheet afresh through the layer (create, write, save); aim: within 1.3x.
#include "platform/xlsx/Workbook.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <xlsxwriter.h>

using namespace vantor;
using namespace vantor::xlsx;

namespace {

// Names run from 10101010 for page 0 to 10101209 for page 199, and both writers derive them the
// same way. A different count changes the work for both alike, but the summary text in main says
// 200 and would need changing too.
constexpr int kSheets = 200;
// Data fills rows 10 to 59 and the total goes into row 60. Both writers work this out from
// kFirstRow and kRows, so the two workbooks stay alike.
constexpr int kRows = 50;
constexpr int kFirstRow = 10;     // the template's code row: data from here
constexpr int kAmountColumns = 5; // F..J

// The directory is created on first use and shared by the benchmarks. Being a function-local
// static, it is removed with its files at program exit, after main has printed its figures.
QTemporaryDir& scratch() {
    static QTemporaryDir dir;
    return dir;
}

// The template page: headings, widths, a title row, page setup and print titles.
QString templatePath() {
    const QString path = scratch().filePath(QStringLiteral("template.xlsx"));
    if (QFileInfo::exists(path)) return path;
    Workbook wb = Workbook::create();
    Worksheet& s = wb.sheet(1);
    s.setText({1, 1}, QStringLiteral("GENERAL LEDGER"));
    s.merge(Range::parse(u"A1:K1"));
    s.setBold(Range::parse(u"A1:K1"));
    const char* heads[] = {"Date",   "JEV No.", "Particulars", "Ref.",     "Debit",
                           "Credit", "Balance", "Debit 2",     "Credit 2", "Code"};
    // Ten headings go into B8 to K8; column A is left for the title and the account line.
    for (int c = 0; c < 10; ++c)
        s.setText({8, c + 2}, QString::fromLatin1(heads[c]));
    s.setColumnWidth(Range::parse(u"B:C"), 11);
    s.setColumnWidth(Range::parse(u"D:D"), 36);
    s.setColumnWidth(Range::parse(u"E:K"), 14);
    PageSetup p;
    p.orientation = PageSetup::Orientation::Landscape;
    p.paperSize = 5;
    s.setPageSetup(p);
    s.setPrintTitleRows(Range::rows(1, 9));
    wb.save(path);
    return path;
}

// Repeatable pseudo-random amounts from 0.00 to 99999.99, so both writers store the same values.
// For example amount(0, 10, 0) is 1047290 % 10000000 / 100 = 10472.90. The sum is done in int: row
// 20000 gives about 2.096 billion, close to the limit of 2147483647, so a long sheet of more than
// about 20,490 rows would overflow here.
double amount(int sheet, int row, int col) {
    return ((sheet * 7919 + row * 104729 + col * 1299709) % 10000000) / 100.0;
}

// Opens the template, makes every copy, then fills the pages one by one and saves. The Workbook is
// destroyed before the function returns, so run() times its teardown as well, as it does for
// theirs().
QString ours(const QString& out) {
    Workbook wb = Workbook::open(templatePath());
    Worksheet& first = wb.sheet(1);
    Worksheet* last = &first;
    std::vector<Worksheet*> pages{&first};
    // All copies are made before any page is filled, while the first sheet is still the bare
    // template; filling it earlier would carry its rows into each copy. The pointers in pages are
    // held across later copySheet calls, so this relies on sheets keeping their addresses as the
    // workbook grows.
    for (int n = 2; n <= kSheets; ++n) {
        last = &wb.copySheet(first, *last);
        pages.push_back(last);
    }
    const QDate start(2024, 1, 1);
    for (int n = 0; n < kSheets; ++n) {
        Worksheet& s = *pages[n];
        s.setName(QStringLiteral("%1").arg(10101010 + n));
        s.setText({3, 1}, QStringLiteral("Account %1").arg(10101010 + n));
        for (int r = kFirstRow; r < kFirstRow + kRows; ++r) {
            // The day offset is the row number, so row 10 holds 11 January 2024 and row 59 holds
            // 29 February 2024.
            s.setDate({r, 2}, start.addDays(r), QStringLiteral("mm/dd/yyyy"));
            s.setText({r, 3}, QStringLiteral("2024-01-%1").arg(r, 4, 10, QLatin1Char('0')));
            s.setText({r, 4}, QStringLiteral("Payment of account %1 line %2").arg(n).arg(r));
            for (int c = 0; c < kAmountColumns; ++c)
                s.setNumber({r, 6 + c}, amount(n, r, c));
        }
        const int total = kFirstRow + kRows;
        s.merge(Range(total, 2, total, 4));
        s.setText({total, 2}, QStringLiteral("TOTAL"));
        for (int c = 0; c < kAmountColumns; ++c) {
            const QString col = columnName(6 + c);
            // For the first amount column this gives =SUM(F10:F59) in F60.
            s.setFormula({total, 6 + c},
                         QStringLiteral("=SUM(%1%2:%1%3)").arg(col).arg(kFirstRow).arg(total - 1));
        }
        // The range runs through the total row, so the sums get the same format as the amounts
        // above them.
        s.setNumberFormat(Range(kFirstRow, 6, total, 10), numfmt::Accounting2);
        s.setBorder(Range(kFirstRow, 2, total, 11), xlEdgeLeft, LineStyle::Continuous);
        s.setBorder(Range(kFirstRow, 2, total, 11), xlEdgeRight, LineStyle::Continuous);
        s.setBorder(Range(kFirstRow, 2, total, 11), xlInsideVertical, LineStyle::Continuous);
        s.setBorder(Range(total, 2, total, 11), xlEdgeTop, LineStyle::Continuous);
        // The double line under the total is set as the top edge of the row below it, row 61.
        // theirs() draws it as the bottom edge of the total cells instead.
        s.setBorder(Range(total + 1, 2, total + 1, 11), xlEdgeTop, LineStyle::Double);
        s.setBold(Range(total, 2, total, 11));
    }
    wb.save(out);
    return out;
}

// Builds the same pages without a template, so headings, widths and page setup are repeated for
// every sheet. This library counts rows and columns from 0 where the layer counts from 1, hence r
// - 1 and column numbers one lower than in ours(). The library copies the strings it is given, so
// the temporary UTF-8 buffers need only last for the call.
QString theirs(const QString& out) {
    lxw_workbook* wb = workbook_new(out.toUtf8().constData());
    // A cell takes a single format here, so each combination of font, number format and borders
    // needs its own object. They are created once per workbook, shared by all sheets and owned by
    // the workbook.
    lxw_format* bold = workbook_add_format(wb);
    format_set_bold(bold);
    lxw_format* date = workbook_add_format(wb);
    format_set_num_format(date, "mm/dd/yyyy");
    format_set_left(date, LXW_BORDER_THIN);
    format_set_right(date, LXW_BORDER_THIN);
    lxw_format* text = workbook_add_format(wb);
    format_set_left(text, LXW_BORDER_THIN);
    format_set_right(text, LXW_BORDER_THIN);
    lxw_format* money = workbook_add_format(wb);
    format_set_num_format(money, numfmt::Accounting2.toUtf8().constData());
    format_set_left(money, LXW_BORDER_THIN);
    format_set_right(money, LXW_BORDER_THIN);
    lxw_format* totalText = workbook_add_format(wb);
    format_set_bold(totalText);
    format_set_top(totalText, LXW_BORDER_THIN);
    format_set_bottom(totalText, LXW_BORDER_DOUBLE);
    format_set_left(totalText, LXW_BORDER_THIN);
    format_set_right(totalText, LXW_BORDER_THIN);
    lxw_format* totalMoney = workbook_add_format(wb);
    format_set_bold(totalMoney);
    format_set_num_format(totalMoney, numfmt::Accounting2.toUtf8().constData());
    format_set_top(totalMoney, LXW_BORDER_THIN);
    format_set_bottom(totalMoney, LXW_BORDER_DOUBLE);
    format_set_left(totalMoney, LXW_BORDER_THIN);
    format_set_right(totalMoney, LXW_BORDER_THIN);
    const char* heads[] = {"Date",   "JEV No.", "Particulars", "Ref.",     "Debit",
                           "Credit", "Balance", "Debit 2",     "Credit 2", "Code"};
    for (int n = 0; n < kSheets; ++n) {
        lxw_worksheet* s = workbook_add_worksheet(wb, QString::number(10101010 + n).toUtf8().constData());
        worksheet_merge_range(s, 0, 0, 0, 10, "GENERAL LEDGER", bold);
        for (int c = 0; c < 10; ++c)
            worksheet_write_string(s, 7, c + 1, heads[c], nullptr);
        worksheet_set_column(s, 1, 2, 11, nullptr);
        worksheet_set_column(s, 3, 3, 36, nullptr);
        worksheet_set_column(s, 4, 10, 14, nullptr);
        worksheet_set_landscape(s);
        // The same paper code as in templatePath(); the two must be changed together.
        worksheet_set_paper(s, 5);
        worksheet_repeat_rows(s, 0, 8);
        worksheet_write_string(s, 2, 0, QStringLiteral("Account %1").arg(10101010 + n).toUtf8().constData(),
                               nullptr);
        for (int r = kFirstRow; r < kFirstRow + kRows; ++r) {
            const QDate d = QDate(2024, 1, 1).addDays(r);
            lxw_datetime dt = {d.year(), d.month(), d.day(), 0, 0, 0};
            worksheet_write_datetime(s, r - 1, 1, &dt, date);
            worksheet_write_string(
                s, r - 1, 2,
                QStringLiteral("2024-01-%1").arg(r, 4, 10, QLatin1Char('0')).toUtf8().constData(), text);
            worksheet_write_string(
                s, r - 1, 3,
                QStringLiteral("Payment of account %1 line %2").arg(n).arg(r).toUtf8().constData(), text);
            // Columns E and K hold no data, but a cell must be written to carry a border. ours()
            // gets the same effect from its range borders.
            worksheet_write_blank(s, r - 1, 4, text);
            for (int c = 0; c < kAmountColumns; ++c)
                worksheet_write_number(s, r - 1, 5 + c, amount(n, r, c), money);
            worksheet_write_blank(s, r - 1, 10, text);
        }
        const int total = kFirstRow + kRows;
        // Merges B60 to D60, with the format applied to all three cells so that the border goes
        // round the whole label.
        worksheet_merge_range(s, total - 1, 1, total - 1, 3, "TOTAL", totalText);
        worksheet_write_blank(s, total - 1, 4, totalText);
        for (int c = 0; c < kAmountColumns; ++c) {
            const QString col = columnName(6 + c);
            worksheet_write_formula(
                s, total - 1, 5 + c,
                QStringLiteral("=SUM(%1%2:%1%3)").arg(col).arg(kFirstRow).arg(total - 1).toUtf8().constData(),
                totalMoney);
        }
        worksheet_write_blank(s, total - 1, 10, totalText);
    }
    // The file is written here, and the workbook is freed together with its sheets and formats, so
    // wb must not be used afterwards. A failure is only reported on stderr; the benchmark carries
    // on.
    if (workbook_close(wb) != LXW_NO_ERROR) std::fprintf(stderr, "libxlsxwriter failed\n");
    return out;
}

// Best times in seconds. 1e9 means that the benchmark has not run, which main checks before it
// prints a ratio.
double bestOurs = 1e9, bestTheirs = 1e9;
qint64 sizeOurs = 0, sizeTheirs = 0;

// Times one writer, keeping the fastest pass in best and the size of the last file in size. The
// name becomes the file name, so the two writers don't overwrite each other, while the passes of
// one writer replace the same file.
template <class Write>
void run(benchmark::State& state, Write write, const char* name, double& best, qint64& size) {
    const QString out = scratch().filePath(QString::fromLatin1(name) + QStringLiteral(".xlsx"));
    templatePath();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        write(out);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        best = std::min(best, s);
    }
    size = QFileInfo(out).size();
    state.counters["bytes"] = static_cast<double>(size);
}

void BM_Vantor200Sheets(benchmark::State& state) {
    run(state, ours, "vantor", bestOurs, sizeOurs);
}
void BM_LibXlsxWriter200Sheets(benchmark::State& state) {
    run(state, theirs, "libxlsxwriter", bestTheirs, sizeTheirs);
}

// --- inserting rows into a long sheet
// -----------------------------------------------------------------------

constexpr int kLongRows = 20000;
constexpr int kInsertAt = 100;
constexpr int kInserted = 10;

// The long sheet with the rows from `gap` (> 0) already moved down, as the insertion leaves it: texts, two
// amounts per row, and on every fourth row a formula summing the four rows' amounts with a share of the
// column's grand total (5,000 formulas).
void writeLongSheet(Worksheet& s, int gap) {
    // Maps a row of the original sheet to its place after the insertion: with a gap of 10, row 99
    // stays and row 100 becomes 110. With a gap of 0 nothing moves.
    auto at = [&](int r) { return r >= kInsertAt ? r + gap : r; };
    for (int r = 1; r <= kLongRows; ++r) {
        const int row = at(r);
        s.setText({row, 1}, QStringLiteral("Line %1").arg(r));
        // Amounts and labels depend on the original row r, not on the moved one, so the content is
        // the same for every gap.
        s.setNumber({row, 2}, amount(1, r, 0));
        s.setNumber({row, 3}, amount(2, r, 1));
        // Each end of the reference is moved on its own, so a range across the insertion point
        // grows. With a gap of 10, r = 100 gives =SUM(B97:C110)/$B$20010 in D110, while r = 104
        // gives =SUM(B111:C114)/$B$20010. The first formula is at r = 4, so r - 3 never falls
        // below 1.
        if (r % 4 == 0)
            s.setFormula({row, 4},
                         QStringLiteral("=SUM(B%1:C%2)/$B$%3").arg(at(r - 3)).arg(row).arg(at(kLongRows)));
    }
    s.setNumberFormat(Range(1, 2, at(kLongRows), 3), numfmt::Accounting2);
}

// Built once with no gap and then reused. The insertion benchmark saves under another name, so
// each pass starts from the same unchanged sheet.
QString longSheetPath() {
    const QString path = scratch().filePath(QStringLiteral("long.xlsx"));
    if (QFileInfo::exists(path)) return path;
    Workbook wb = Workbook::create();
    writeLongSheet(wb.sheet(1), 0);
    wb.save(path);
    return path;
}

double bestInsert = 1e9, bestAfresh = 1e9, bestInsertOnly = 1e9;

// Two spans are kept: t0 to t3 for the whole job, and t1 to t2 for the insertion alone. The two
// minima are taken separately and may come from different passes. The workbook is destroyed after
// t3, so its teardown is not in these figures, though it does count in the time the benchmark
// library reports.
void BM_InsertRowsIntoLongSheet(benchmark::State& state) {
    const QString source = longSheetPath();
    const QString out = scratch().filePath(QStringLiteral("inserted.xlsx"));
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        Workbook wb = Workbook::open(source);
        Worksheet& s = wb.sheet(1);
        s.lastRow(); // the sheet read, so the insertion alone can be timed too
        const auto t1 = std::chrono::steady_clock::now();
        s.insertRows(kInsertAt, kInserted);
        const auto t2 = std::chrono::steady_clock::now();
        wb.save(out);
        const auto t3 = std::chrono::steady_clock::now();
        bestInsert = std::min(bestInsert, std::chrono::duration<double>(t3 - t0).count());
        bestInsertOnly = std::min(bestInsertOnly, std::chrono::duration<double>(t2 - t1).count());
    }
}

// Writes the sheet as it stands after the insertion, with rows 100 to 109 left without text or
// amounts. As in the insertion benchmark, the workbook's teardown falls outside the kept time, so
// the two figures compare like with like.
void BM_WriteLongSheetAfresh(benchmark::State& state) {
    const QString out = scratch().filePath(QStringLiteral("afresh.xlsx"));
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        Workbook wb = Workbook::create();
        writeLongSheet(wb.sheet(1), kInserted);
        wb.save(out);
        bestAfresh = std::min(bestAfresh,
                              std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
}

// The iteration counts are fixed, so each best time is the minimum of a known number of passes:
// five for the long sheet, three for the 200-sheet workbook.
BENCHMARK(BM_InsertRowsIntoLongSheet)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WriteLongSheetAfresh)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Vantor200Sheets)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LibXlsxWriter200Sheets)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A ratio needs both halves of a pair. If a benchmark filter leaves one out, its time is still
    // 1e9 and the summary is skipped. The aims are only printed: the exit code is 0 whatever the
    // ratios are.
    if (bestOurs < 1e9 && bestTheirs < 1e9) {
        std::printf("\n200-sheet workbook: platform/xlsx %.0f ms, libxlsxwriter %.0f ms, ratio %.2fx (aim: "
                    "within 2x)\n",
                    bestOurs * 1000, bestTheirs * 1000, bestOurs / bestTheirs);
        std::printf("file sizes:          platform/xlsx %lld bytes, libxlsxwriter %lld bytes\n",
                    static_cast<long long>(sizeOurs), static_cast<long long>(sizeTheirs));
    }
    if (bestInsert < 1e9 && bestAfresh < 1e9)
        std::printf(
            "\n10 rows inserted at row 100 of a 20,000-row sheet with 5,000 formulas (open, insert, save): "
            "%.0f ms (the insertion itself %.1f ms)\nthe same finished sheet written afresh (create, write, "
            "save): %.0f ms\nratio %.2fx (aim: within 1.3x)\n",
            bestInsert * 1000, bestInsertOnly * 1000, bestAfresh * 1000, bestInsert / bestAfresh);
    return 0;
}
