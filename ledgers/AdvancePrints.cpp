/*
 * Lays out three prints of cash advances: the open balances, the aging schedule and the status of
 * advances. Each function builds a report from a title band, a detail band and a summary band,
 * binds it to the rows of the table passed in, fits the texts and returns the laid-out pages. The
 * tables must be filled beforehand, as nothing is queried here. Column positions are computed once
 * per print and shared by heads, fields and totals, so moving a column means changing its constant
 * and not the single elements.
 */
#include "ledgers/AdvancePrints.h"

#include "ledgers/LedgerPrintParts.h"
#include "platform/data/MemTable.h"
#include "platform/report/Report.h"

namespace vantor {

using ledgerprint::kLine;
using report::fromInch;

namespace {

// Zero as a blank, negatives in parentheses.
const QString kParens = QStringLiteral(",0.00;(,0.00); ");
// A single pattern, without the blank for zero and the parentheses that kParens has.
const QString kAmount = QStringLiteral(",0.00");
// This pattern goes to the report's fields, where mm is the month; the QDate patterns in
// AdvanceHeading need MM for that.
const QString kDate = QStringLiteral("mm/dd/yyyy");

// The first lines of a title: the heading line, the print's name, the account and the as-of date, centred.
// Returns the y under them.
qreal titleLines(report::Band& band, qreal width, const QString& name, const AdvanceHeading& h) {
    band.label(h.Heading1, {0, 0, width, 18})
        .named(QStringLiteral("Heading1"))
        .withFont(ledgerprint::font(10, true))
        .center();
    band.label(name, {0, 20, width, 20})
        .named(QStringLiteral("ReportName"))
        .withFont(ledgerprint::font(12, true))
        .center();
    band.label(h.AccountName, {0, 42, width, kLine}).named(QStringLiteral("AccountName")).center();
    band.label(h.asOfLine(), {0, 60, width, kLine}).named(QStringLiteral("AsOf")).center();
    // A fixed offset, not a measured one: the last line starts at 60, so the rule the callers draw
    // here falls 24 below its top. Adding a line above means raising this value.
    return 84;
}

// "Prepared by:" at the left, "Certified Correct:" at the middle, from y.
void signatories(report::Band& band, qreal width, qreal y, const AdvanceHeading& h) {
    // Both blocks start at the same y and differ only in their left edge, 0 and half the width.
    ledgerprint::signature(band, 0, y, QStringLiteral("Prepared by:"), h.PreparedBy, h.PreparedByPosition,
                           QStringLiteral("Prepared"));
    ledgerprint::signature(band, width / 2, y, QStringLiteral("Certified Correct:"), h.Accountant,
                           h.AccountantPosition, QStringLiteral("Certified"));
}
// The room signatories needs below its y. Callers add it to that same y for the band height, so y
// = 44 gives 44 + 36 + 2 * kLine.
constexpr qreal kSignatoriesHeight = 36 + 2 * kLine;

// The margins are set here, before the callers ask for the printable width that their columns are
// measured from.
report::Report letterPortrait(const QString& title) {
    report::Report r;
    r.title = title;
    r.page = report::PageSetup::paper(report::PaperKind::Letter);
    r.page.margins = report::Margins::all(fromInch(0.5));
    return r;
}

} // namespace

report::PageModel LayoutUnliquidatedList(const data::MemTable& D, const AdvanceHeading& h) {
    report::Report r = letterPortrait(QStringLiteral("Unliquidated Cash Advances"));
    const qreal width = r.page.printable().width();
    // Left edges of the columns. Balance hangs on the right edge, and Particulars takes whatever
    // lies between 350 and it, so a different paper width changes only that column.
    const qreal date = 0, jev = 72, name = 196, particulars = 350, balance = width - 106, amount = 106;

    report::Band& title = r.titleBand.emplace(0);
    qreal y = titleLines(title, width, QStringLiteral("UNLIQUIDATED CASH ADVANCES"), h);
    title.hline(0, width, y);
    title.label(QStringLiteral("Date"), {date, y + 2, jev - date, kLine}).bold();
    title.label(QStringLiteral("JEV No."), {jev, y + 2, name - jev, kLine}).bold();
    title.label(QStringLiteral("Name"), {name, y + 2, particulars - name, kLine}).bold();
    title.label(QStringLiteral("Particulars"), {particulars, y + 2, balance - particulars, kLine}).bold();
    title.label(QStringLiteral("Balance"), {balance, y + 2, amount, kLine}).bold().right();
    title.hline(0, width, y + kLine + 4);
    // The lower rule is at y + kLine + 4, which leaves 4 units between it and the first row.
    title.height = y + kLine + 8;

    r.detail.height = kLine;
    // Each text field stops 4 short of the next column so neighbours don't touch: the JEV number
    // gets 196 - 72 - 4 = 120.
    r.detail.field(QStringLiteral("JEVDate"), {date, 0, jev - date - 4, kLine}, kDate)
        .named(QStringLiteral("JEVDate"));
    r.detail.field(QStringLiteral("JEVNum"), {jev, 0, name - jev - 4, kLine}).named(QStringLiteral("JEVNum"));
    r.detail.field(QStringLiteral("Name"), {name, 0, particulars - name - 4, kLine})
        .named(QStringLiteral("Name"));
    r.detail.field(QStringLiteral("Particulars"), {particulars, 0, balance - particulars - 4, kLine})
        .named(QStringLiteral("Particulars"));
    r.detail.field(QStringLiteral("Balance"), {balance, 0, amount, kLine}, kAmount)
        .named(QStringLiteral("Balance"))
        .right();
    // Settled (and over-liquidated) advances are not printed, and so not counted in the grand total.
    r.detail.beforePrint = [](report::BandContext& ctx) {
        // Currency() is zero, so balances of 0.00 and -25.00 are skipped and 0.01 is printed.
        if (ctx.rows->amount(ctx.row, QStringLiteral("Balance")) <= Currency()) ctx.skip();
    };

    report::Band& summary = r.summary.emplace(0);
    // Also set in the status print; the aging schedule leaves the band's default.
    summary.atPageFoot = true;
    summary.hline(balance, width, 2);
    summary.label(QStringLiteral("Grand Total"), {name, 6, 200, kLine}).bold();
    // The box starts 40 left of the column and is 40 wider, so a total longer than any single
    // balance has room while its right edge still ends at the page width.
    summary.sum(QStringLiteral("Balance"), {balance - 40, 6, amount + 40, kLine}, kAmount)
        .named(QStringLiteral("GrandTotal"))
        .bold()
        .right();
    // Two rules 3 apart form the double line under the total.
    summary.hline(balance, width, 8 + kLine);
    summary.hline(balance, width, 11 + kLine);
    signatories(summary, width, 44, h);
    summary.height = 44 + kSignatoriesHeight;

    // The report keeps only a pointer to rows, so rows has to stay alive until layout has
    // returned.
    const report::MemTableRows rows(D);
    r.rows = &rows;
    // Comes after the last band and the rows are in place, and before layout turns the report into
    // pages.
    ledgerprint::fitTexts(r);
    return r.layout();
}

// Prints one line per row of the table with its age brackets and their total. There is no row
// filter here, so each row is printed and counted in the sums.
report::PageModel LayoutAgingSchedule(const data::MemTable& A, const AdvanceHeading& h) {
    report::Report r = letterPortrait(QStringLiteral("Aging Schedule"));
    const qreal width = r.page.printable().width();
    // The five amount columns are packed against the right edge: first = width - 430, and the
    // fifth ends exactly at width. The name takes the space from 74 up to first.
    const qreal amount = 86, code = 0, name = 74, first = width - 5 * amount;
    // Paired with heads by index. Another bracket needs an entry in both lists and a higher factor
    // than 5 in first.
    const QStringList fields{QStringLiteral("D30"), QStringLiteral("D60"), QStringLiteral("D90"),
                             QStringLiteral("Greater"), QStringLiteral("Total")};
    const QStringList heads{QStringLiteral("< 30"), QStringLiteral("< 60"), QStringLiteral("< 90"),
                            QStringLiteral("> 90"), QStringLiteral("Total")};

    report::Band& title = r.titleBand.emplace(0);
    qreal y = titleLines(title, width, QStringLiteral("UNLIQUIDATED CASH ADVANCES (AGING SCHEDULE)"), h);
    title.hline(0, width, y);
    title.label(QStringLiteral("Date"), {code, y + 2, name - code, kLine}).bold();
    title.label(QStringLiteral("Name"), {name, y + 2, first - name, kLine}).bold();
    for (int i = 0; i < fields.size(); ++i)
        title.label(heads[i], {first + i * amount, y + 2, amount, kLine}).bold().right();
    title.hline(0, width, y + kLine + 4);
    title.height = y + kLine + 8;

    r.detail.height = kLine;
    r.detail.field(QStringLiteral("Code"), {code, 0, name - code - 4, kLine}).named(QStringLiteral("Code"));
    r.detail.field(QStringLiteral("Name"), {name, 0, first - name - 4, kLine}).named(QStringLiteral("Name"));
    for (int i = 0; i < fields.size(); ++i)
        r.detail.field(fields[i], {first + i * amount, 0, amount, kLine}, kParens).named(fields[i]).right();

    report::Band& summary = r.summary.emplace(0);
    summary.hline(first, width, 2);
    summary.label(QStringLiteral("Grand Total"), {name, 6, 200, kLine}).bold();
    // One sum under each column, in the same pattern as the rows, so a bracket with a zero total
    // stays blank.
    for (int i = 0; i < fields.size(); ++i)
        summary.sum(fields[i], {first + i * amount, 6, amount, kLine}, kParens)
            .named(QStringLiteral("Sum") + fields[i])
            .bold()
            .right();
    summary.hline(first, width, 8 + kLine);
    summary.hline(first, width, 11 + kLine);
    signatories(summary, width, 44, h);
    summary.height = 44 + kSignatoriesHeight;

    const report::MemTableRows rows(A);
    r.rows = &rows;
    ledgerprint::fitTexts(r);
    return r.layout();
}

// Prints eleven amount columns in landscape: three for prior years, three for the current year,
// their total and four for aging. The paper decides the text column positions and which aging
// brackets are shown.
report::PageModel LayoutCashAdvanceStatus(const data::MemTable& Ind, const AdvanceHeading& h,
                                          StatusPaper paper) {
    const bool legal = paper == StatusPaper::Legal;
    report::Report r;
    r.title = QStringLiteral("Status of Cash Advances");
    r.page = report::PageSetup::paper(legal ? report::PaperKind::Legal : report::PaperKind::Letter,
                                      report::Orientation::Landscape);
    r.page.margins = report::Margins::all(fromInch(0.4));
    const qreal width = r.page.printable().width();
    // Legal's extra width goes partly to the texts: Particulars is 340 - 170 = 170 wide there and
    // 264 - 150 = 114 on Letter.
    const qreal date = 0, name = 48, particulars = legal ? 170 : 150, jev = legal ? 340 : 264,
                first = legal ? 440 : 342;
    // Must match the length of columns, seven common ones plus four for aging. A column added
    // without raising the divisor would run past the right edge.
    const qreal amount = (width - first) / 11;
    const QFont small = ledgerprint::font(7);
    const QFont smallBold = ledgerprint::font(7, true);

    struct Column {
        QString field, top, bottom;
    };
    const QString asOf = h.shortAsOf();
    // The order here sets the position on the page, and the group heads below refer to these
    // positions by number: 0 to 2, 3 to 5, and 7 to 10. CurTotal at 6 stands without a group.
    QList<Column> columns{
        {QStringLiteral("PrBegin"), QStringLiteral("Amount"), QStringLiteral("Granted")},
        {QStringLiteral("PrLiqAmt"), QStringLiteral("Amount"), QStringLiteral("Liquidated")},
        {QStringLiteral("PrEnd"), QStringLiteral("Balance as of"), asOf},
        {QStringLiteral("CurGranted"), QStringLiteral("Amount"), QStringLiteral("Granted")},
        {QStringLiteral("CurLiqAmt"), QStringLiteral("Amount"), QStringLiteral("Liquidated")},
        {QStringLiteral("CurBalance"), QStringLiteral("Balance as of"), QStringLiteral("As of ") + asOf},
        {QStringLiteral("CurTotal"), QStringLiteral("Total as"), QStringLiteral("of ") + asOf}};
    // Legal shows brackets in days, Letter in months and years. Both branches add four columns, so
    // the divisor and the AGING group fit either way.
    if (legal)
        columns += {{QStringLiteral("D30"), QStringLiteral("< 30"), QStringLiteral("Days")},
                    {QStringLiteral("D60"), QStringLiteral("< 60"), QStringLiteral("Days")},
                    {QStringLiteral("D90"), QStringLiteral("< 90"), QStringLiteral("Days")},
                    {QStringLiteral("Greater"), QStringLiteral("> 90"), QStringLiteral("Days")}};
    else
        columns += {{QStringLiteral("A_2Months"), QStringLiteral("1 - 2"), QStringLiteral("Months")},
                    {QStringLiteral("A_Over2Months"), QStringLiteral("Over"), QStringLiteral("2 Months")},
                    {QStringLiteral("A_1to5Years"), QStringLiteral("1 - 5"), QStringLiteral("Years")},
                    {QStringLiteral("A_Over5Years"), QStringLiteral("Over"), QStringLiteral("5 Years")}};
    // Left edge of a column, and also the right edge of the one before it: x(11) is the page
    // width.
    const auto x = [&](int column) { return first + column * amount; };

    report::Band& title = r.titleBand.emplace(0);
    qreal y = titleLines(title, width, QStringLiteral("STATUS OF CASH ADVANCES"), h);
    title.hline(0, width, y);
    // The group heads over their columns, then every head on two lines.
    const auto group = [&](const QString& text, int from, int to) {
        // to is inclusive, hence x(to + 1): the group from 0 to 2 covers three full columns.
        title.label(text, {x(from), y + 2, x(to + 1) - x(from), kLine}).withFont(smallBold).center();
        title.hline(x(from), x(to + 1), y + kLine + 2);
    };
    group(QStringLiteral("PRIOR YEARS"), 0, 2);
    group(QStringLiteral("CURRENT YEAR"), 3, 5);
    group(QStringLiteral("AGING"), 7, 10);
    const qreal heads = y + kLine + 4;
    const auto head = [&](const QString& top, const QString& bottom, qreal left, qreal w, bool right) {
        report::Element& a = title.label(top, {left, heads, w - 2, kLine}).withFont(smallBold);
        // The second line starts 4 higher than a full line below the first, which draws the two
        // halves of a head together.
        report::Element& b = title.label(bottom, {left, heads + kLine - 4, w - 2, kLine}).withFont(smallBold);
        if (right) {
            a.right();
            b.right();
        }
    };
    head(QStringLiteral("Date"), QStringLiteral("Granted"), date, name - date, false);
    head(QStringLiteral("Name of"), QStringLiteral("Accountable Officer"), name, particulars - name, false);
    head(QStringLiteral("Particulars"), {}, particulars, jev - particulars, false);
    head(QStringLiteral("JEV/Voucher"), QStringLiteral("No."), jev, first - jev, false);
    for (int i = 0; i < columns.size(); ++i)
        head(columns[i].top, columns[i].bottom, x(i), amount, true);
    // The second head line ends at heads + 2 * kLine - 4, so the rule runs 2 below it.
    title.hline(0, width, heads + 2 * kLine - 2);
    title.height = heads + 2 * kLine + 2;

    // Rows advance by 2 less than the height of their field boxes, which packs the 7-point lines
    // closer.
    r.detail.height = kLine - 2;
    // A two-digit year, because the column is 48 wide against 72 in the list of unliquidated
    // advances.
    r.detail.field(QStringLiteral("JEVDate"), {date, 0, name - date - 2, kLine}, QStringLiteral("mm/dd/yy"))
        .named(QStringLiteral("JEVDate"))
        .withFont(small);
    r.detail.field(QStringLiteral("Name"), {name, 0, particulars - name - 3, kLine})
        .named(QStringLiteral("Name"))
        .withFont(small);
    r.detail.field(QStringLiteral("Particulars"), {particulars, 0, jev - particulars - 3, kLine})
        .named(QStringLiteral("Particulars"))
        .withFont(small);
    r.detail.field(QStringLiteral("JEVNum"), {jev, 0, first - jev - 3, kLine})
        .named(QStringLiteral("JEVNum"))
        .withFont(small);
    for (int i = 0; i < columns.size(); ++i)
        r.detail.field(columns[i].field, {x(i), 0, amount - 2, kLine}, kParens)
            .named(columns[i].field)
            .withFont(small)
            .right();

    // The eleven totals, every other one a line lower so wide figures never run into each other.
    report::Band& summary = r.summary.emplace(0);
    summary.atPageFoot = true;
    summary.hline(first, width, 2);
    // On Letter the label ends at 150 + 150 = 300 and the first total's box starts at 342 - 32 =
    // 310, so they stay apart.
    summary.label(QStringLiteral("Grand Total"), {particulars, 6, 150, kLine}).bold();
    for (int i = 0; i < columns.size(); ++i) {
        // The same right edge as the detail fields, 2 short of the next column, so totals line up
        // under their figures.
        const qreal right = x(i + 1) - 2;
        // Each box reaches 30 further left than a detail field and so overlaps its neighbour's
        // span. Even columns sit at 6 and odd ones at 6 + kLine, which keeps neighbours on
        // different lines. kAmount has no blank for zero here, unlike the rows.
        summary.sum(columns[i].field, {right - amount - 30, 6 + (i % 2) * kLine, amount + 30, kLine}, kAmount)
            .named(QStringLiteral("Sum") + columns[i].field)
            .withFont(smallBold)
            .right();
    }
    // The lower line of totals ends at 6 + 2 * kLine, so the rule has to sit below two lines, not
    // one as in the other prints.
    summary.hline(first, width, 8 + 2 * kLine);
    signatories(summary, width, 20 + 2 * kLine, h);
    summary.height = 20 + 2 * kLine + kSignatoriesHeight;

    // No row is skipped in this print, so settled advances in the table are listed and summed too.
    const report::MemTableRows rows(Ind);
    r.rows = &rows;
    ledgerprint::fitTexts(r);
    return r.layout();
}

} // namespace vantor
