/*
 * Lays out the revenue report from the rows of a table. The title band is built from top to bottom
 * with a running offset that finally sets the band's height, then come the detail line and the
 * summary. The rows are attached last, and layout() turns the whole into pages.
 */
#include "statements/RRRPrint.h"

#include "core/SharedRoutines.h"
#include "platform/report/Report.h"
#include "platform/report/RowSource.h"
#include "statements/RRRRecord.h"

#include <QLocale>

namespace vantor::statements {

namespace {

// The columns of kCols fill this width exactly: 250 + 100 + 120 + 120 + 130 = 720. Widening one
// moves the x of those after it and needs the same change here.
constexpr qreal kWidth = 720;
constexpr qreal kLine = 16;

struct Col {
    qreal x;
    qreal w;
};
// Account titles, code, estimated, actual, balance.
constexpr Col kCols[] = {{0, 250}, {250, 100}, {350, 120}, {470, 120}, {590, 130}};

// The box spans the full width, so the text centres on the page whatever its length. At 18 high it
// fits within the step of 20 between heading lines.
void centred(report::Band& band, const QString& text, qreal y, const QString& name, qreal size = 10,
             bool bold = false) {
    band.label(text, {0, y, kWidth, kLine + 2}).named(name).center().size(size).bold(bold);
}

} // namespace

// The C locale keeps the month's name in English on every workstation.
QString RRRPeriodLine(int year, int month) {
    const QDate end = LastDayOfMonth(QDate(year, month, 1));
    return QStringLiteral("For the Period Covered January 01,") + QString::number(year) +
           QStringLiteral(" - ") + QLocale::c().toString(end, QStringLiteral("MMMM dd, yyyy"));
}

report::PageModel LayoutRRR(const data::MemTable& R, const RRRPrintHeading& h) {
    report::Report r;
    r.title = QStringLiteral("Report of Revenues and Receipts");
    r.page = report::PageSetup::paper(report::PaperKind::Folio, report::Orientation::Portrait);
    r.page.margins = report::Margins::all(report::fromMm(12.7));
    r.printTime = h.Printed;

    report::Band& title = r.titleBand.emplace(0);
    qreal y = 0;
    centred(title, h.Heading1, y, QStringLiteral("Heading1"), 12, true);
    // Each call advances y before using it, so the heading lines stand at 0, 20, 40, 60 and 80.
    centred(title, QStringLiteral("OFFICE OF THE MUNICIPAL ACCOUNTANT"), y += 20, QStringLiteral("Office"));
    centred(title, QStringLiteral("Report of Revenues and Receipts"), y += 20, QStringLiteral("Title"), 11,
            true);
    centred(title, QStringLiteral("General Fund"), y += 20, QStringLiteral("Fund"));
    centred(title, RRRPeriodLine(h.Year, h.Month), y += 20, QStringLiteral("Period"));
    y += 28;
    const QStringList top{QStringLiteral("ACCOUNT TITLES"), QStringLiteral("ACCOUNT"),
                          QStringLiteral("ESTIMATED"), QStringLiteral("ACTUAL"),
                          QStringLiteral("UNCOLLECTED")};
    const QStringList bottom{QString(), QStringLiteral("CODE"), QStringLiteral("COLLECTION"),
                             QStringLiteral("COLLECTION"), QStringLiteral("BALANCES")};
    for (int i = 0; i < 5; ++i) {
        title.label(top[i], {kCols[i].x, y, kCols[i].w, kLine}).center().bold();
        if (!bottom[i].isEmpty())
            title.label(bottom[i], {kCols[i].x, y + kLine, kCols[i].w, kLine}).center().bold();
    }
    title.hline(0, kWidth, y + 2 * kLine + 2);
    // With the column heads at y = 108, their two lines end at 140, the rule lies at 142 and the
    // band closes at 146.
    title.height = y + 2 * kLine + 6;

    r.detail.height = kLine + 2;
    // Field names must match the columns that RRRRecordTables gives R. The 6 taken off the width
    // keeps a long title clear of the code.
    r.detail.field(QStringLiteral("AcctName"), {kCols[0].x, 0, kCols[0].w - 6, kLine});
    r.detail.field(QStringLiteral("AcctCode"), {kCols[1].x, 0, kCols[1].w, kLine});
    for (int i = 2; i < 5; ++i) {
        static const QStringList amounts{QStringLiteral("Estimated"), QStringLiteral("Actual"),
                                         QStringLiteral("Balance")};
        r.detail.field(amounts[i - 2], {kCols[i].x, 0, kCols[i].w - 6, kLine}, kRRRAmountFormat).right();
    }

    report::Band& summary = r.summary.emplace(30);
    summary.hline(0, kWidth, 2);
    summary.label(h.Printed.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")), {0, 8, 300, kLine})
        .named(QStringLiteral("Printed"));

    // The report holds a pointer to this local object, so layout() has to run before the function
    // returns.
    report::MemTableRows rows(R);
    r.rows = &rows;
    return r.layout();
}

} // namespace vantor::statements
