/*
 * Builds the shared pieces of the printed ledgers: column positions, heads, detail line, headings
 * and signatures, with hooks that adjust them while printing. Columns::over fixes the positions
 * once, and columnHeads and ledgerDetail both draw from them, which keeps heads and figures
 * aligned. Detail fields are tied by name to lineValue, which supplies the data, and to
 * markMonthTotal, which changes their look. fitTexts is applied after the bands and their hooks
 * are set up, because it wraps the hooks it finds.
 */
#include "ledgers/LedgerPrintParts.h"

#include "ledgers/LedgerPrints.h"
#include "platform/data/DisplayFormat.h"
#include "platform/report/TextMetrics.h"

namespace vantor::ledgerprint {

using report::Band;
using report::BandContext;

QFont font(qreal size, bool bold) {
    return report::reportFont(report::kDefaultFamily, size,
                              bold ? report::FontStyle::Bold : report::FontStyle::Regular);
}

// Amount columns are laid from the right edge leftwards, and Particulars gets what remains. A
// width of 720 puts Balance at 632, Credit at 540, Debit at 448 and Ref at 384; with line numbers
// Date starts at 30 and Particulars at 96, leaving it 288. Ref sits 336 from the right edge, so a
// width under about 432 leaves no room for Particulars.
Columns Columns::over(qreal width, bool withLineNo) {
    Columns c;
    c.amount = 88;
    c.no = 0;
    c.date = withLineNo ? 30 : 0;
    c.particulars = c.date + 66;
    c.balance = width - c.amount;
    c.credit = c.balance - c.amount - 4;
    c.debit = c.credit - c.amount - 4;
    c.ref = c.debit - 64;
    c.right = width;
    return c;
}

// Draws two lines of heads between two rules and returns the first free y below them, which is y +
// 6 + 2 * kLine. Without a balance its column stays empty; the other columns do not move.
qreal columnHeads(Band& band, qreal y, const Columns& c, const QString& refTop, const QString& refBottom,
                  bool withBalance) {
    band.hline(0, c.right, y).named(QStringLiteral("HeadRule"));
    const qreal top = y + 2, bottom = y + 2 + kLine;
    band.label(QStringLiteral("Date"), {c.date, bottom, c.particulars - c.date, kLine})
        .withFont(font(9, true));
    band.label(QStringLiteral("Particulars"), {c.particulars, bottom, c.ref - c.particulars, kLine})
        .withFont(font(9, true));
    band.label(refTop, {c.ref, top, c.debit - c.ref, kLine}).withFont(font(9, true)).center();
    band.label(refBottom, {c.ref, bottom, c.debit - c.ref, kLine}).withFont(font(9, true)).center();
    band.label(QStringLiteral("AMOUNT"), {c.debit, top, c.balance - c.debit - 4, kLine})
        .withFont(font(9, true))
        .center();
    band.label(QStringLiteral("Debit"), {c.debit, bottom, c.amount, kLine}).withFont(font(9, true)).right();
    band.label(QStringLiteral("Credit"), {c.credit, bottom, c.amount, kLine}).withFont(font(9, true)).right();
    if (withBalance)
        band.label(QStringLiteral("Balance"), {c.balance, bottom, c.amount, kLine})
            .withFont(font(9, true))
            .right();
    const qreal under = bottom + kLine + 2;
    band.hline(0, c.right, under).named(QStringLiteral("HeadRule"));
    return under + 2;
}

void ledgerDetail(Band& band, const Columns& c, bool withBalance) {
    band.height = kLine;
    // Columns::over sets date above zero only when line numbers were asked for, so the position
    // doubles as that switch.
    if (c.date > 0)
        band.field(QStringLiteral("LineNo"), {c.no, 0, c.date - 4, kLine})
            .named(QStringLiteral("LineNo"))
            .right();
    band.field(QStringLiteral("Date"), {c.date, 0, c.particulars - c.date, kLine}, data::kDateFormat)
        .named(QStringLiteral("Date"));
    // Long particulars wrap within their column and the line grows, so nothing of them is lost.
    report::Element& particulars =
        band.memoField(QStringLiteral("Particulars"), {c.particulars, 0, c.ref - c.particulars - 4, kLine})
            .named(QStringLiteral("Particulars"));
    // Each wrapped line gets the height of a normal one, so the spacing stays even as the band
    // grows.
    particulars.lineHeight = kLine;
    band.field(QStringLiteral("Ref"), {c.ref, 0, c.debit - c.ref, kLine})
        .named(QStringLiteral("Ref"))
        .center();
    band.field(QStringLiteral("Debit"), {c.debit, 0, c.amount, kLine}, data::kAmountBlankZeroFormat)
        .named(QStringLiteral("Debit"))
        .right();
    band.field(QStringLiteral("Credit"), {c.credit, 0, c.amount, kLine}, data::kAmountBlankZeroFormat)
        .named(QStringLiteral("Credit"))
        .right();
    if (withBalance)
        band.field(QStringLiteral("Balance"), {c.balance, 0, c.amount, kLine}, kLedgerBalanceFormat)
            .named(QStringLiteral("Balance"))
            .right();
    report::Element& rule = band.hline(c.debit, c.right, kLine - 1).named(QStringLiteral("TotalRule"));
    // Hidden by default; markMonthTotal shows it on month-total lines.
    rule.visible = false;
}

void markMonthTotal(BandContext& ctx) {
    if (!IsMonthTotalText(ctx.value(QStringLiteral("Particulars")).toString())) return;
    for (const char* name : {"Debit", "Credit", "Balance"})
        if (report::Element* e = ctx.band.find(QLatin1String(name))) e->bold();
    ctx.element(QStringLiteral("TotalRule")).visible = true;
}

namespace {

// Makes single-line texts fit their width just before they print. Hidden elements, those without a
// width, aggregates and other kinds of element are passed over.
void fitBand(BandContext& ctx) {
    for (report::Element& e : ctx.band.elements) {
        if (!e.visible || e.rect.width() <= 0) continue;
        QString text;
        if (e.kind == report::ElementKind::Label)
            text = e.text;
        else if (e.kind == report::ElementKind::Field && e.aggregate == report::Aggregate::None)
            text = e.text.isNull() ? ctx.text(e.field, e.format) : e.text;
        else
            continue;
        if (report::textWidth(e.font, text) <= e.rect.width()) continue;
        if (e.alignment & Qt::AlignRight) {
            // Right-aligned text is mostly figures, where a lost digit would read as another
            // amount, so it shrinks in half-point steps instead of being cut. From 9 points it
            // goes 8.5, 8 and so on, stopping at 5 even if still too wide.
            while (e.font.pointSizeF() > 5 && report::textWidth(e.font, text) > e.rect.width())
                e.font.setPointSizeF(e.font.pointSizeF() - 0.5);
        } else {
            // Other text is cut to its first wrapped line, which ends at a word where it can. If
            // that line is still too wide, as with one long word, characters come off the end
            // until it fits.
            QString cut = report::wrapText(text, e.font, e.rect.width()).value(0);
            while (!cut.isEmpty() && report::textWidth(e.font, cut) > e.rect.width())
                cut.chop(1);
            e.text = cut.trimmed();
        }
    }
}

} // namespace

// Covers each band the report has and passes over the optional ones that are absent. A beforePrint
// assigned to a band after this call would replace the fitting.
void fitTexts(report::Report& r) {
    for (report::Band* band : {r.titleBand ? &*r.titleBand : nullptr, r.pageHeader ? &*r.pageHeader : nullptr,
                               r.columnHeader ? &*r.columnHeader : nullptr, &r.detail,
                               r.summary ? &*r.summary : nullptr, r.pageFooter ? &*r.pageFooter : nullptr}) {
        if (!band) continue;
        // The old hook is copied into the new one and runs first, since it may change text or make
        // it bold, and bold text is wider.
        band->beforePrint = [before = band->beforePrint](BandContext& ctx) {
            if (before) before(ctx);
            fitBand(ctx);
        };
    }
}

std::function<void(BandContext&)> headingFromLine(int startLine) {
    return [startLine](BandContext& ctx) {
        // A start line of 1 or less prints the heading on every page.
        if (startLine <= 1) return;
        // The row the page starts with (the first page of a ledger with no rows counts as row 1).
        const int position = ctx.pageFirstRow >= 0 ? ctx.pageFirstRow + 1 : (ctx.page == 1 ? 1 : startLine);
        if (position < startLine) ctx.skip(true);
    };
}

QVariant amount(const Currency& c) {
    return QVariant::fromValue(c);
}

// The names must match the fields ledgerDetail creates; an unknown name gives an invalid value.
// The row index counts from 0, so the first line shows 1. An invalid date or a missing balance
// also gives an invalid value instead of a made-up date or a zero.
QVariant lineValue(const LedgerLine& l, int row, const QString& f) {
    if (f == QLatin1String("LineNo")) return row + 1;
    if (f == QLatin1String("Date")) return l.date.isValid() ? QVariant(l.date) : QVariant();
    if (f == QLatin1String("Particulars")) return l.particulars;
    if (f == QLatin1String("Ref")) return l.ref;
    if (f == QLatin1String("Debit")) return amount(l.debit);
    if (f == QLatin1String("Credit")) return amount(l.credit);
    if (f == QLatin1String("Balance")) return l.balance ? amount(*l.balance) : QVariant();
    return {};
}

// Returns the y just below the fund and year line, where the next heading line, such as
// accountTitleAndCode, can start.
qreal titleFundAndYear(Band& band, qreal width, const QString& title, const LedgerPrintHeading& h) {
    band.label(title, {0, 0, width, kLine + 4})
        .named(QStringLiteral("Title"))
        .withFont(font(12, true))
        .center();
    band.label(h.Heading1, {0, 22, width, kLine}).named(QStringLiteral("Heading1")).center();
    const qreal y = 46;
    band.label(QStringLiteral("FUND: ") + h.FundCode, {0, y, 300, kLine}).named(QStringLiteral("Fund"));
    band.label(QStringLiteral("CY: ") + QString::number(h.Year), {width - 200, y, 200, kLine})
        .named(QStringLiteral("Year"));
    return y + kLine + 2;
}

// The title stops 10 short of the code: at width 720 it spans 0 to 510 and the code 520 to 720.
void accountTitleAndCode(Band& band, qreal y, qreal width, const LedgerPrintHeading& h) {
    band.label(QStringLiteral("ACCOUNT TITLE: ") + h.AcctName, {0, y, width - 210, kLine})
        .named(QStringLiteral("AccountTitle"))
        .bold();
    band.label(QStringLiteral("ACCOUNT CODE: ") + h.AcctCode, {width - 200, y, 200, kLine})
        .named(QStringLiteral("AccountCode"))
        .bold();
}

// Leaves 34 units between the caption and the name for signing, then draws the rule under the name
// with the position below it. The block needs 36 + 2 * kLine of height. The prefix keeps element
// names apart when a band holds several signatures.
void signature(report::Band& band, qreal x, qreal y, const QString& caption, const QString& name,
               const QString& position, const QString& prefix) {
    band.label(caption, {x, y, 250, kLine});
    band.label(name, {x + 20, y + 34, 250, kLine}).named(prefix + QStringLiteral("Name")).bold();
    band.hline(x + 20, x + 270, y + 34 + kLine);
    band.label(position, {x + 20, y + 36 + kLine, 250, kLine}).named(prefix + QStringLiteral("Position"));
}

} // namespace vantor::ledgerprint
