/*
 * Turns a filled table of journal lines into laid-out Letter pages: a title band carries the
 * headings, the detail band prints the table's rows, and a summary band carries the totals. Fields
 * find their data by column name, so the names here must match the table's definition. The totals
 * are summed over the whole table before layout starts, so the table must be complete by then.
 */
#include "legacy/JournalPrint.h"

#include "legacy/JournalGrids.h"
#include "platform/report/Printf.h"
#include "platform/report/Report.h"
#include "platform/report/ReportFonts.h"
#include "platform/report/RowSource.h"

namespace vantor::legacy {

namespace {

constexpr qreal kDpi = 96; // layout units per inch
// Letter's 8.5 inches less two margins of 12.7 mm (0.5 inch each) leaves 7.5 inches, or 720 units;
// change it together with the margins.
constexpr qreal kWidth = 7.5 * kDpi;
constexpr qreal kLine = 15;
const QString kRule(88, u'-');

qreal in(qreal inches) {
    return inches * kDpi;
}

QFont draft(bool bold = false) {
    return report::reportFont(report::kDraft12cpi, 9.75,
                              bold ? report::FontStyle::Bold : report::FontStyle::Regular);
}

// An element whose right edge stands at `rightEdge` inches.
QRectF rightAt(qreal rightEdge, qreal y, qreal width = 1.2) {
    // Giving the right edge lines up a column's head, amounts and total: 6.18 with the default
    // width starts at 4.98 inches, just clear of the account name, which ends at 4.92.
    return {in(rightEdge - width), y, in(width), kLine};
}

} // namespace

// The match is exact and case sensitive; a type other than these four codes, the empty one
// included, gets the last name.
QString JournalListingName(const QString& journalType) {
    if (journalType == QLatin1String("COL")) return QStringLiteral("CASH RECEIPTS JOURNAL");
    if (journalType == QLatin1String("CKD")) return QStringLiteral("CHECK DISBURSEMENT JOURNAL");
    if (journalType == QLatin1String("CSD")) return QStringLiteral("CASH DISBURSEMENT JOURNAL");
    if (journalType == QLatin1String("OTH")) return QStringLiteral("GENERAL JOURNAL");
    return QStringLiteral("RECAPITULATION");
}

report::PageModel LayoutJournalListing(const data::MemTable& journal, const JournalListingHeading& h) {
    report::Report r;
    r.title = h.JournalName;
    r.page = report::PageSetup::paper(report::PaperKind::Letter, report::Orientation::Portrait);
    r.page.margins = report::Margins::all(report::fromMm(12.7));
    r.printTime = h.Printed;

    // The height is set only after the last element is placed. y moves down inside the label
    // calls, so their order matters; it ends at 108, giving 108 + 15 + 2 = 125 units.
    report::Band& title = r.titleBand.emplace(0);
    qreal y = 0;
    title.label(h.Heading1, {0, y, kWidth, kLine + 2})
        .named(QStringLiteral("Heading1"))
        .center()
        .withFont(draft(true));
    title.label(QStringLiteral("OFFICE OF THE MUNICIPAL ACCOUNTANT"), {0, y += 18, kWidth, kLine + 2})
        .center()
        .withFont(draft(true));
    title.label(h.JournalName, {0, y += 18, kWidth, kLine + 2})
        .named(QStringLiteral("JournalName"))
        .center()
        .withFont(draft(true));
    title.label(QStringLiteral("DATE : DATE"), {0, y += 24, in(3), kLine}).withFont(draft());
    title.label(kRule, {0, y += 16, kWidth, kLine}).withFont(draft());
    y += 16;
    title.label(QStringLiteral("Date"), {in(0.08), y, in(0.5), kLine}).withFont(draft());
    title.label(QStringLiteral("JEV No."), {in(0.58), y, in(1.1), kLine}).withFont(draft());
    title.label(QStringLiteral("Acct Code"), {in(1.75), y, in(0.7), kLine}).withFont(draft());
    title.label(QStringLiteral("Account"), {in(2.42), y, in(2.5), kLine}).withFont(draft());
    title.label(QStringLiteral("Debit"), rightAt(6.18, y)).withFont(draft()).right();
    title.label(QStringLiteral("Credit"), rightAt(7.34, y)).withFont(draft()).right();
    title.label(kRule, {0, y += 16, kWidth, kLine}).withFont(draft());
    title.height = y + kLine + 2;

    r.detail.height = kLine;
    // Only the day of the month prints: 15 June shows as 15.
    r.detail.field(QStringLiteral("JEVDate"), {in(0.08), 0, in(0.45), kLine}, QStringLiteral("dd"))
        .withFont(draft());
    r.detail.field(QStringLiteral("JevNum"), {in(0.58), 0, in(1.15), kLine}).withFont(draft());
    r.detail.field(QStringLiteral("AcctCode"), {in(1.75), 0, in(0.65), kLine}).withFont(draft());
    r.detail.field(QStringLiteral("Account"), {in(2.42), 0, in(2.5), kLine}).withFont(draft());
    r.detail.field(QStringLiteral("Debit"), rightAt(6.18, 0), kLegacyAmountFormat).withFont(draft()).right();
    r.detail.field(QStringLiteral("Credit"), rightAt(7.34, 0), kLegacyAmountFormat).withFont(draft()).right();

    report::Band& summary = r.summary.emplace(40);
    summary.label(kRule, {0, 0, kWidth, kLine}).withFont(draft());
    summary.label(QStringLiteral("TOTALS"), rightAt(4.51, 18)).withFont(draft(true)).right();
    summary
        .label(report::printfAmount(QStringLiteral("%12.2n"), journal.sum(QStringLiteral("Debit"))),
               rightAt(6.18, 18))
        .named(QStringLiteral("TotalDebit"))
        .withFont(draft(true))
        .right();
    summary
        .label(report::printfAmount(QStringLiteral("%12.2n"), journal.sum(QStringLiteral("Credit"))),
               rightAt(7.34, 18))
        .named(QStringLiteral("TotalCredit"))
        .withFont(draft(true))
        .right();

    // The report keeps a pointer to this local row source, so layout() must run before the
    // function returns.
    report::MemTableRows rows(journal);
    r.rows = &rows;
    return r.layout();
}

} // namespace vantor::legacy
