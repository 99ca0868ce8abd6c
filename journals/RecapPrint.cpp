/*
 * Lays out the recapitulation's print: a title band, one detail line per row of RecapPrt, and a
 * summary with the totals. LayoutRecap takes RecapPrt as it stands, so FillRecapPrt has to run
 * first. One column table gives the positions of the headings, the fields and the totals, which
 * keeps them in line. The totals are summed from the printed rows, not taken from TotalDebit and
 * TotalCredit.
 */
#include "journals/RecapPrint.h"

#include "platform/report/Printf.h"
#include "platform/report/Report.h"
#include "platform/report/RowSource.h"
#include "platform/report/TextMetrics.h"

namespace vantor::journals {

using report::fromMm;

namespace {

constexpr qreal kWidth = 720;
constexpr qreal kLine = 16;

// Column left edges and widths: Code, Debit, Credit, Sub Code, Debit, Credit.
struct Col {
    qreal x;
    qreal w;
    bool amount;
};
// The gap from 330 to 350 parts the main accounts from the subsidiaries, and the last column ends
// at 700, inside kWidth. The order must match the heads and fields lists in LayoutRecap, which
// share its index.
constexpr Col kCols[] = {{0, 110, false},   {110, 110, true}, {220, 110, true},
                         {350, 130, false}, {480, 110, true}, {590, 110, true}};

QFont fixed(bool bold = false) {
    return report::reportFont(QStringLiteral("Courier New"), 9,
                              bold ? report::FontStyle::Bold : report::FontStyle::Regular);
}

void centred(report::Band& band, const QString& text, qreal y, const QString& name, qreal size = 10,
             bool bold = false) {
    band.label(text, {0, y, kWidth, kLine + 2}).named(name).center().size(size).bold(bold);
}

// A dashed rule as wide as the page's printable width in the report's fixed font, never past its edge.
QString dashes() {
    const QFont font = fixed();
    // One dash's width gives the estimate: at 7 units a dash, 720 / 7 is cut to 102. A run can
    // measure wider than its dashes taken singly, so the loop measures the whole string.
    int n = static_cast<int>(kWidth / report::textWidth(font, QStringLiteral("-")));
    while (n > 0 && report::textWidth(font, QString(n, u'-')) > kWidth)
        --n;
    return QString(n, u'-');
}

} // namespace

report::PageModel LayoutRecap(const RecapTables& tables, const RecapHeading& h) {
    const QString kDashes = dashes();
    report::Report r;
    r.title = h.Title;
    r.page = report::PageSetup::paper(report::PaperKind::Folio, report::Orientation::Portrait);
    r.page.margins = report::Margins::all(fromMm(12.7));
    r.printTime = h.Printed;

    report::Band& title = r.titleBand.emplace(0);
    // Each += moves y before its element is placed: headings at 0, 20, 40 and 60, the date at 84,
    // rules at 102 and 106, column heads at 122. The band's height of 142 follows from the last y.
    qreal y = 0;
    centred(title, h.Heading1, y, QStringLiteral("Heading1"), 12, true);
    centred(title, h.Office, y += 20, QStringLiteral("Office"));
    centred(title, h.Title, y += 20, QStringLiteral("Title"), 11, true);
    centred(title, h.Period, y += 20, QStringLiteral("Period"));
    y += 24;
    title
        .label(QStringLiteral("DATE : ") + h.Printed.toString(QStringLiteral("MM/dd/yyyy hh:mm AP")),
               {0, y, 300, kLine})
        .named(QStringLiteral("Date"))
        .withFont(fixed());
    title.label(kDashes, {0, y += 18, kWidth, kLine}).withFont(fixed());
    title.label(kDashes, {0, y += 4, kWidth, kLine}).withFont(fixed());
    y += 16;
    const QStringList heads{QStringLiteral("Code"),     QStringLiteral("Debit"), QStringLiteral("Credit"),
                            QStringLiteral("Sub Code"), QStringLiteral("Debit"), QStringLiteral("Credit")};
    for (int i = 0; i < 6; ++i) {
        report::Element& e = title.label(heads[i], {kCols[i].x, y, kCols[i].w, kLine}).withFont(fixed(true));
        if (kCols[i].amount) e.right();
    }
    title.height = y + kLine + 4;

    const QStringList fields{QStringLiteral("Code"),    QStringLiteral("Debit"),  QStringLiteral("Credit"),
                             QStringLiteral("SubCode"), QStringLiteral("SDebit"), QStringLiteral("SCredit")};
    r.detail.height = kLine;
    for (int i = 0; i < 6; ++i) {
        report::Element& e = r.detail
                                 .field(fields[i], {kCols[i].x, 0, kCols[i].w, kLine},
                                        kCols[i].amount ? kRecapAmountFormat : QString())
                                 .withFont(fixed());
        if (kCols[i].amount) e.right();
    }

    // The totals of the main accounts, as every row printed adds them up.
    const Currency debit = tables.RecapPrt.sum(QStringLiteral("Debit"));
    const Currency credit = tables.RecapPrt.sum(QStringLiteral("Credit"));
    report::Band& summary = r.summary.emplace(40);
    summary.label(kDashes, {0, 0, kWidth, kLine}).withFont(fixed());
    summary.label(QStringLiteral("TOTALS"), {kCols[0].x, 18, kCols[0].w, kLine}).withFont(fixed(true));
    summary.label(report::printfAmount(QStringLiteral("%12.2n"), debit), {kCols[1].x, 18, kCols[1].w, kLine})
        .named(QStringLiteral("TotalDebit"))
        .withFont(fixed(true))
        .right();
    summary.label(report::printfAmount(QStringLiteral("%12.2n"), credit), {kCols[2].x, 18, kCols[2].w, kLine})
        .named(QStringLiteral("TotalCredit"))
        .withFont(fixed(true))
        .right();

    // The report holds a pointer to this local, so layout() has to run before the function
    // returns.
    report::MemTableRows rows(tables.RecapPrt);
    r.rows = &rows;
    return r.layout();
}

} // namespace vantor::journals
