/*
 * Lays the schedule table out as printable pages. LayoutSchedule derives the column positions from
 * the printable width, then describes bands that share those positions. Two callbacks choose bold
 * type, colours and group sums while the layout runs, reading the table through the band context.
 * The report only points to the local row source, so the layout has to finish before the function
 * returns.
 */
#include "statements/SchedulePrint.h"

#include "core/Clock.h"
#include "platform/data/DisplayFormat.h"
#include "platform/data/MemTable.h"
#include "platform/report/Report.h"
#include "platform/report/RowSource.h"
#include "statements/ScheduleBuilders.h"

#include <QLocale>

namespace vantor::statements {

namespace {

using report::fromMm;

constexpr qreal kLine = 16;
// A footer's sum prints zero as two blanks; the grand total prints it.
const QString kFooterFormat = QStringLiteral(",0.00 ;(,0.00);  ");
const QString kTotalFormat = QStringLiteral(",0.00 ;(,0.00);0.00 ");

// Left edges of the columns, with amount as the width of both money columns. These are placed from
// the right edge and the name takes what is left: a width of 700 puts balance at 590 and
// subBalance at 472, leaving 340 from the name's edge at 132.
struct Columns {
    qreal code = 0, sub = 72, name = 132, subBalance = 0, balance = 0, right = 0, amount = 110;
    static Columns over(qreal width) {
        Columns c;
        c.right = width;
        c.balance = width - c.amount;
        c.subBalance = c.balance - c.amount - 8;
        return c;
    }
};

// The English locale is fixed, so the month name does not follow the machine's language.
QString longDate(const QDate& d) {
    return QLocale(QLocale::English).toString(d, QStringLiteral("MMMM d, yyyy"));
}

Currency amountAt(const report::RowSource& rows, int row, const QString& field) {
    return rows.amount(row, field);
}

// Trimmed because an account row of the consolidated schedule has a single blank as its SubCode,
// which must not count as a subsidiary.
bool isSubsidiaryRow(const report::RowSource& rows, int row) {
    return !rows.value(row, QStringLiteral("SubCode")).toString().trimmed().isEmpty();
}

void pageHeader(report::Band& head, const SchedulePrintHeading& h, const Columns& c) {
    const qreal w = c.right;
    qreal y = 0;
    const auto centred = [&](const QString& text, const char* name, bool bold) {
        head.label(text, {0, y, w, kLine}).named(QLatin1String(name)).bold(bold).center();
        y += kLine + 2;
    };
    centred(h.HeadingLine1, "QRLabel1", true);
    centred(h.HeadingLine2, "QRLabel57", false);
    centred(h.Title, "QRLabel9", true);
    centred(QStringLiteral("As of ") + longDate(h.AsOf), "QRLabel6", false);
    head.label(h.FundLine, {0, y, w, kLine}).named(QStringLiteral("QRLabel4")).bold();
    y += kLine + 4;
    head.hline(0, w, y);
    y += 3;
    head.label(QStringLiteral("Acct Code"), {c.code, y, c.sub - c.code, kLine}).bold();
    head.label(QStringLiteral("SL"), {c.sub, y, c.name - c.sub, kLine}).bold();
    head.label(QStringLiteral("Account Name"), {c.name, y, c.subBalance - c.name, kLine}).bold();
    head.label(QStringLiteral("Balance"), {c.balance, y, c.amount, kLine}).bold().right();
    y += kLine + 2;
    head.hline(0, w, y);
    // The band starts with height 0 and gets its real one here, once y is known: the centred lines
    // advance y to 72, the fund line to 92 and the captions to 113, so the height is 117.
    head.height = y + 4;
}

} // namespace

report::PageModel LayoutSchedule(const data::MemTable& acct, const SchedulePrintHeading& h) {
    report::Report r;
    r.title = h.Title;
    r.page = report::PageSetup::paper(report::PaperKind::Folio, report::Orientation::Portrait);
    r.page.margins = report::Margins::all(fromMm(12.7));
    r.printTime = h.Printed.isValid() ? h.Printed : Now();
    // Has to follow the paper and margin settings, as the printable width depends on both.
    const Columns c = Columns::over(r.page.printable().width());

    pageHeader(r.pageHeader.emplace(0), h, c);

    report::Band& detail = r.detail;
    detail.height = kLine;
    detail.field(QStringLiteral("Code"), {c.code, 0, c.sub - c.code, kLine}).named(QStringLiteral("Code"));
    detail.field(QStringLiteral("SubCode"), {c.sub, 0, c.name - c.sub, kLine})
        .named(QStringLiteral("SubCode"));
    detail.memoField(QStringLiteral("Name"), {c.name, 0, c.subBalance - c.name - 6, kLine})
        .named(QStringLiteral("Name"))
        .lineHeight = kLine;
    detail.field(QStringLiteral("SubBalance"), {c.subBalance, 0, c.amount, kLine}, kScheduleAmountFormat)
        .named(QStringLiteral("SubBalance"))
        .right();
    detail.field(QStringLiteral("Balance"), {c.balance, 0, c.amount, kLine}, kScheduleAmountFormat)
        .named(QStringLiteral("Balance"))
        .right();
    // QRBand2BeforePrint: account rows bold, a balance that differs from its total red.
    detail.beforePrint = [](report::BandContext& ctx) {
        const bool account = !ctx.value(QStringLiteral("Code")).toString().trimmed().isEmpty();
        ctx.element(QStringLiteral("Name")).bold(account);
        const Currency balance = ctx.rows->amount(ctx.row, QStringLiteral("Balance"));
        const Currency glTotal = ctx.rows->amount(ctx.row, QStringLiteral("GLTotal"));
        ctx.element(QStringLiteral("Balance")).withColor(balance != glTotal ? Qt::red : Qt::black);
    };

    // A group ends where BreakCode changes, so the rows of one account have to be adjacent in the
    // table.
    report::Group& group = r.addGroup(QStringLiteral("BreakCode"));
    report::Band& footer = group.footer;
    footer.height = kLine + 10;
    footer.hline(c.subBalance, c.subBalance + c.amount, 2);
    footer.label(QString(), {c.subBalance, 4, c.amount, kLine}).named(QStringLiteral("GroupSum")).right();
    footer.hline(c.subBalance, c.subBalance + c.amount, kLine + 6);
    footer.hline(c.subBalance, c.subBalance + c.amount, kLine + 8);
    // QRBand3BeforePrint: only under subsidiaries; red when their sum is not the account's balance.
    footer.beforePrint = [](report::BandContext& ctx) {
        const report::RowSource& rows = *ctx.rows;
        const QString breakCode = rows.value(ctx.row, QStringLiteral("BreakCode")).toString();
        Currency sum, balance;
        int subsidiaries = 0;
        // Walks up from the current row until BreakCode changes, which relies on the footer
        // running with the group's last row as current. Adding up afresh leaves no running sum to
        // reset between groups. An account of 1,000.00 over subsidiaries of 600.00 and 300.00
        // gives 900.00 against 1,000.00, hence red. Without an account row the balance stays zero.
        for (int row = ctx.row;
             row >= 0 && rows.value(row, QStringLiteral("BreakCode")).toString() == breakCode; --row) {
            if (isSubsidiaryRow(rows, row)) {
                sum += amountAt(rows, row, QStringLiteral("SubBalance"));
                ++subsidiaries;
            } else {
                balance += amountAt(rows, row, QStringLiteral("Balance"));
            }
        }
        if (subsidiaries == 0) {
            ctx.skip();
            return;
        }
        report::Element& e = ctx.element(QStringLiteral("GroupSum"));
        e.text = data::formatNumber(kFooterFormat, sum);
        e.withColor(sum != balance ? Qt::red : Qt::black);
    };

    report::Band& summary = r.summary.emplace(kLine + 14);
    summary.hline(0, c.right, 2);
    summary
        .label(data::formatDateTime(QStringLiteral("mm/dd/yyyy hh:nn:ss am/pm"), r.printTime),
               {0, 6, 300, kLine})
        .named(QStringLiteral("QRLabel7"));
    const report::MemTableRows rows(acct);
    // Subsidiary rows have no Balance, so an account of 1,000.00 with subsidiaries of 600.00 and
    // 400.00 counts once. An empty table leaves zero, printed as 0.00.
    Currency total;
    for (int row = 0; row < rows.count(); ++row)
        total += rows.amount(row, QStringLiteral("Balance"));
    summary.label(data::formatNumber(kTotalFormat, total), {c.balance, 6, c.amount, kLine})
        .named(QStringLiteral("Total"))
        .bold()
        .right();
    summary.hline(c.balance, c.right, kLine + 8);
    summary.hline(c.balance, c.right, kLine + 10);

    r.rows = &rows;
    return r.layout();
}

} // namespace vantor::statements
