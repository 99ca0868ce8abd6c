// The report layer against a bare QPainter loop: a 10,000-row ledger laid out and written to PDF, and the
// same texts drawn at the same places straight on a PDF printer. The ratio of the two is printed at the end;
// the layer aims to stay within twice the bare loop.
#include "platform/data/DisplayFormat.h"
#include "platform/data/MemTable.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

using namespace vantor;
using namespace vantor::report;

namespace {

constexpr int kRows = 10000;
// Row height for both contenders; with a different value on one side the page counts, and so the
// times, would no longer compare.
constexpr qreal kLine = 16;

// Filled on the first call and shared by both benchmarks; the test for the Date field tells
// whether that has happened. Both call it before their timed loop, so building the rows isn't
// measured.
data::MemTable& ledger() {
    static data::MemTable t;
    if (!t.hasField(QStringLiteral("Date"))) {
        t.addField(QStringLiteral("Date"), data::FieldType::Date);
        t.addField(QStringLiteral("Particulars"), data::FieldType::Text, 100);
        t.addField(QStringLiteral("Debit"), data::FieldType::Currency);
        t.addField(QStringLiteral("Credit"), data::FieldType::Currency);
        // Values come from the row number alone, so every run draws the same texts. Row 3 has a
        // debit of 237.57 and a credit of 3,141.87; rows not divisible by 3 have a credit of zero.
        // The products are plain int: more than about 20,500 rows would overflow the credit's.
        for (int i = 0; i < kRows; ++i)
            t.appendRecord({QDate(2024, 1, 1).addDays(i % 366),
                            QStringLiteral("Voucher line %1 of the year").arg(i),
                            QVariant::fromValue(Currency::fromCentavos((i * 7919) % 10000000)),
                            QVariant::fromValue(Currency::fromCentavos(i % 3 ? 0 : (i * 104729) % 5000000))});
    }
    return t;
}

struct Column {
    const char* field;
    qreal left;
    qreal width;
    const char* format;
    bool right;
};
// Both sides take positions, widths and formats from this table, with left measured from the
// printable area's edge.
const Column kColumns[] = {
    {"Date", 0, 80, "mm/dd/yyyy", false},
    {"Particulars", 90, 330, "", false},
    {"Debit", 430, 130, ",0.00;-,0.00; ", true},
    {"Credit", 570, 130, ",0.00;-,0.00; ", true},
};

PageSetup ledgerPage() {
    PageSetup page = PageSetup::paper(PaperKind::A4);
    page.margins = Margins::all(fromInch(0.5));
    return page;
}

// The report keeps a pointer to the row source, so the caller's rows must live until layout is
// done.
Report ledgerReport(const RowSource& rows) {
    Report r;
    r.page = ledgerPage();
    r.detail.height = kLine;
    // Rows stay at the fixed height, as in the hand-written loop, which always steps by kLine.
    r.detail.stretch = false;
    for (const Column& c : kColumns) {
        Element& e = r.detail.field(QString::fromLatin1(c.field), {c.left, 0, c.width, 14},
                                    QString::fromLatin1(c.format));
        if (c.right) e.right();
    }
    r.rows = &rows;
    return r;
}

// Both benchmarks write to this one path, each run replacing the last file; the folder goes when
// the program ends.
QString pdfPath() {
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("bench.pdf"));
}

// Seconds of the latest iteration on each side, kept for the ratio in main. Zero means that
// benchmark didn't run, for instance because a filter left it out.
double g_layer = 0;
double g_bare = 0;

void BM_ReportLayoutAndPdf(benchmark::State& state) {
    MemTableRows rows(ledger());
    const Report r = ledgerReport(rows);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const PageModel m = r.layout();
        writePdf(m, pdfPath());
        g_layer = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["pages"] = m.pageCount();
    }
}
BENCHMARK(BM_ReportLayoutAndPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// What the layer does, written by hand: format each value, draw it at its place, turn the page when full.
void BM_BareQPainterPdf(benchmark::State& state) {
    const data::MemTable& t = ledger();
    const PageSetup page = ledgerPage();
    const QRectF area = page.printable();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath());
        // Full page puts the origin at the paper's corner, so the margins are added by hand
        // through area.
        printer.setFullPage(true);
        printer.setPageLayout(page.pageLayout());
        QPainter p(&printer);
        const qreal scale = printer.logicalDpiX() / kReportDpi;
        p.scale(scale, scale);
        QFont font = reportFont();
        // The painter's scale would enlarge the text as well, so the size is divided by it first:
        // under a scale of 12, a 10 point font is set to about 0.83.
        font.setPointSizeF(font.pointSizeF() / scale);
        p.setFont(font);
        qreal y = area.top();
        for (int row = 0; row < t.recordCount(); ++row) {
            // Tested before drawing, so no row crosses the bottom margin. On an area 100 high, six
            // rows end at 96 and the seventh, which would end at 112, opens a new page.
            if (y + kLine > area.bottom()) {
                printer.newPage();
                y = area.top();
            }
            const data::Record rec = t.record(row);
            for (const Column& c : kColumns) {
                const QString field = QString::fromLatin1(c.field);
                const QString text = data::formatValue(
                    rec.raw(field), t.fields().at(rec.fieldIndex(field)).type, QString::fromLatin1(c.format));
                p.drawText(QRectF(area.left() + c.left, y, c.width, 14),
                           (c.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::TextDontClip, text);
            }
            y += kLine;
        }
        // Ending the painter completes the PDF, so it comes before the clock is read.
        p.end();
        g_bare = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
}
BENCHMARK(BM_BareQPainterPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    // Must be set before the application object is created, which is when Qt picks its platform; a
    // value already in the environment wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_bare > 0 && g_layer > 0)
        std::printf("Report layer / bare QPainter (last run, %d rows): %.2f\n", kRows, g_layer / g_bare);
    return 0;
}
