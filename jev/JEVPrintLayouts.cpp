/*
 * Turns the copied voucher and its finished text lines into page models for three prints.
 * voucherReport builds what both voucher sizes share, with a VoucherGeometry supplying the
 * measures that differ; the two layout functions then add the heading, the column rules and the
 * rows. The report holds its rows by pointer, and those rows read the caller's data, so both must
 * live until layout() has returned. The breakdown shares none of this and prints from a small
 * table of its own.
 */
#include "jev/JEVPrintLayouts.h"

#include "core/SharedRoutines.h"
#include "jev/JEVRecord.h"
#include "platform/data/DisplayFormat.h"
#include "platform/data/MemTable.h"
#include "platform/report/Printf.h"
#include "platform/report/Report.h"

namespace vantor {

using namespace report;

namespace {

// The two layouts differ in these places only (report pixels inside the 720-pixel printable width).
struct VoucherGeometry {
    // Height of the detail band; the fields in it are 3 pixels lower than this.
    qreal lineHeight;
    qreal footerHeight;
    // The code field is 62 wide and must stay between the rules at 378 and 446: 383 + 62 = 445 on
    // the half page, 381 + 62 = 443 on the full page.
    qreal codeLeft;
    qreal particularsLeft;
    qreal particularsWidth;
    qreal particularsGap; // from the last line to the block
    // Serves both as the spacing of the text lines and as the height the block starts with.
    qreal particularsLineHeight;
    // In the order of journalIndex; addHeading reads entries 0 to 3, so there must be four.
    QStringList journalCaptions;
};

// The half page's block is 435 pixels wide in the form, but its subsidiary lines are 80 fixed-pitch
// characters: the block may use the printable width to its right so that a subsidiary line is never broken
// mid-column.
const VoucherGeometry kHalf{21,
                            90,
                            383,
                            90,
                            630,
                            10,
                            20,
                            {QStringLiteral("Collection"), QStringLiteral("Check Disbursement"),
                             QStringLiteral("Cash Disbursement"), QStringLiteral("Others")}};
// Values are matched to the struct by position, so a field added or moved there has to be added or
// moved in both constants.
const VoucherGeometry kFull{18,
                            83,
                            381,
                            91,
                            657,
                            32,
                            18,
                            {QStringLiteral("Cash Receipts"), QStringLiteral("Check Disbursement"),
                             QStringLiteral("Cash Disbursement"), QStringLiteral("General")}};

// Shared by both layouts. The column heads take the lower 166 - 122 = 44 pixels, and the closing
// rule lies on the last pixel row, 165.
constexpr qreal kHeadingHeight = 166;
constexpr qreal kWidth = 720;
constexpr qreal kHeadsTop = 122; // the column heads' box
// Column rules: responsibility center | accounts and explanation | account code | PR | debit | credit, each
// from below the captions it must not cross.
struct ColumnRule {
    qreal x;
    qreal from; // below kHeadsTop
};
// An offset of 17 starts a rule at 122 + 17 = 139, under "ACCOUNTING ENTRIES". The rule between
// debit and credit starts at 153, under "Amount", which spans both columns.
const ColumnRule kRules[] = {{0, 0}, {86, 0}, {378, 17}, {446, 17}, {480, 17}, {600, 31}, {720, 0}};

// Gives the box to mark and the caption beside it. Any type not tested here, an empty one
// included, falls to the first box.
int journalIndex(const QString& type) {
    if (type == kJournalCKD) return 1;
    if (type == kJournalCSD) return 2;
    if (type == kJournalOTH) return 3;
    return 0;
}

// The blanks padded in by the format are dropped, because the footer aligns these labels to the
// right itself.
QString totalText(Currency amount) {
    return printfAmount(QStringLiteral("%12.2n"), amount).trimmed();
}

void addHeading(Band& b, const JEVPrintData& d, const VoucherGeometry& g) {
    // The column heads and the start of the column rules are placed by fixed offsets in this band,
    // so its height has to stay as given.
    b.stretch = false;
    const JEVHeadings& h = d.Settings.Headings;
    // An empty file name adds no picture at all, so "Logo" is then absent from the model.
    if (!d.Settings.LogoFile.isEmpty())
        b.picture(d.Settings.LogoFile, {0, 0, 0, 0}).named(QStringLiteral("Logo"));
    b.label(QStringLiteral("ANNEX G-3"), {560, 0, 160, 14}).italic().right().named(QStringLiteral("Annex"));
    b.qr(d.JEVNum, {650, 14, 0, 0}).named(QStringLiteral("QR"));
    b.label(h.Head1, {0, 6, kWidth, 20}).size(12).bold().center().named(QStringLiteral("Title"));
    b.label(h.Head2, {0, 28, kWidth, 16}).size(10).bold().underline().center().named(QStringLiteral("LGU"));
    b.label(h.Head3, {0, 44, kWidth, 12}).size(7).italic().center().named(QStringLiteral("LGUCaption"));
    b.label(VoucherFundLine(d.Settings.FundCode, d.EconUnitName), {0, 70, 420, 16})
        .size(9)
        .bold()
        .italic()
        .named(QStringLiteral("FundLine"));
    b.label(QStringLiteral("No."), {440, 62, 40, 16}).size(9);
    b.label(d.JEVNum, {480, 62, 240, 16}).size(9).bold().named(QStringLiteral("JEVNum"));
    b.label(QStringLiteral("Date"), {440, 80, 40, 16}).size(9);
    b.label(d.JEVDate.isValid() ? data::formatDate(QStringLiteral("mmm d, yyyy"), d.JEVDate) : QString(),
            {480, 80, 240, 16})
        .size(9)
        .bold()
        .named(QStringLiteral("JEVDate"));
    const int checked = journalIndex(d.JEVType);
    for (int i = 0; i < 4; ++i) {
        // The boxes stand at 16, 192, 368 and 544; the last caption ends at 544 + 18 + 150 = 712,
        // inside the 720 width.
        const qreal x = 16 + i * 176;
        b.box({x, 101, 12, 12}).named(QStringLiteral("JournalBox"));
        b.label(g.journalCaptions.at(i), {x + 18, 100, 150, 14}).named(QStringLiteral("JournalCaption"));
        // journalIndex stays within 0 to 3, so exactly one box gets the mark.
        if (i == checked)
            b.label(QStringLiteral("x"), {x, 99, 12, 14})
                .bold()
                .center()
                .named(QStringLiteral("JournalMark"));
    }
    // Column heads between two rules; the column rules run on from here through the lines.
    b.hline(0, kWidth, kHeadsTop);
    b.hline(0, kWidth, kHeadingHeight - 1);
    // `lineHeight` is a plain member, not a chained setter, so its assignment has to end the
    // chain.
    b.memo(QStringLiteral("Responsiblity Center"), {2, kHeadsTop + 10, 82, 14})
        .center()
        .named(QStringLiteral("Head"))
        .lineHeight = 13;
    b.label(QStringLiteral("ACCOUNTING ENTRIES"), {86, kHeadsTop + 2, kWidth - 86, 14}).bold().center();
    // This rule at +17 and the one at +31 below are where the inner rules of kRules begin. Moving
    // one without the other leaves a gap or a line through a caption.
    b.hline(86, kWidth, kHeadsTop + 17);
    b.label(QStringLiteral("Accounts and Explanation"), {86, kHeadsTop + 26, 292, 14}).center();
    b.label(QStringLiteral("Account"), {378, kHeadsTop + 20, 68, 14}).center();
    b.label(QStringLiteral("Code"), {378, kHeadsTop + 32, 68, 14}).center();
    b.label(QStringLiteral("PR"), {446, kHeadsTop + 26, 34, 14}).center();
    b.label(QStringLiteral("Amount"), {480, kHeadsTop + 17, 240, 14}).center();
    b.hline(480, kWidth, kHeadsTop + 31);
    b.label(QStringLiteral("Debit"), {480, kHeadsTop + 32, 120, 14}).center();
    b.label(QStringLiteral("Credit"), {600, kHeadsTop + 32, 120, 14}).center();
}

// The field names must match those lineRows answers to. The amounts end at 585 and 705, 15 pixels
// short of the rules at 600 and 720.
void addDetail(Band& b, const VoucherGeometry& g) {
    b.height = g.lineHeight;
    b.stretch = false;
    const qreal h = g.lineHeight - 3;
    b.field(QStringLiteral("Center"), {16, 1, 70, h}).named(QStringLiteral("Center"));
    b.field(QStringLiteral("Acct"), {88, 1, 289, h});
    b.field(QStringLiteral("AcctCode"), {g.codeLeft, 1, 62, h});
    b.field(QStringLiteral("Debit"), {480, 1, 105, h}, data::kAmountBlankZeroFormat).right();
    b.field(QStringLiteral("Credit"), {600, 1, 105, h}, data::kAmountBlankZeroFormat).right();
}

// As a page footer it appears on every page, with the totals of the whole voucher rather than of
// the page.
void addFooter(Band& b, const JEVPrintData& d, const VoucherGeometry& g) {
    b.height = g.footerHeight;
    b.stretch = false;
    b.hline(0, kWidth, 0);
    b.label(QStringLiteral("TOTAL"), {300, 4, 120, 16}).bold();
    // Left edge and width repeat those of the detail's amount fields, so the totals stand under
    // their columns.
    b.label(totalText(d.TotalDebit), {480, 4, 105, 16}).bold().right().named(QStringLiteral("TotalDebit"));
    b.label(totalText(d.TotalCredit), {600, 4, 105, 16}).bold().right().named(QStringLiteral("TotalCredit"));
    b.hline(0, kWidth, 22);
    // Counted from the bottom: name (16) and position (14) end 6 pixels above the band's edge. The
    // names start at 90 - 36 = 54 on the half page and 83 - 36 = 47 on the full page.
    const qreal nameTop = g.footerHeight - 36;
    b.label(QStringLiteral("Prepared By:"), {0, 26, 120, 14});
    b.label(d.PreparedBy, {20, nameTop, 320, 16}).size(9).bold().center().named(QStringLiteral("PreparedBy"));
    b.label(d.PreparedPosition, {20, nameTop + 16, 320, 14})
        .center()
        .named(QStringLiteral("PreparedPosition"));
    b.label(QStringLiteral("Approved By:"), {380, 26, 120, 14});
    b.label(d.ApprovedBy, {380, nameTop, 320, 16})
        .size(9)
        .bold()
        .center()
        .named(QStringLiteral("ApprovedBy"));
    b.label(d.ApprovedPosition, {380, nameTop + 16, 320, 14})
        .center()
        .named(QStringLiteral("ApprovedPosition"));
}

// Center, Acct, AcctCode (with dashes), Debit, Credit of each line.
FunctionRows lineRows(const JEVPrintData& d) {
    // Reads `d` by reference and copies nothing, so the result must not outlive the data it was
    // made from.
    return FunctionRows(static_cast<int>(d.Lines.size()), [&d](int row, const QString& field) -> QVariant {
        const JEVPrintLine& l = d.Lines.at(row);
        if (field == QStringLiteral("Center")) return l.Center;
        if (field == QStringLiteral("Acct")) return l.Acct;
        // A blank code stays an empty cell and is not passed to FormatAcctCode.
        if (field == QStringLiteral("AcctCode"))
            return l.AcctCode.trimmed().isEmpty() ? QString() : FormatAcctCode(l.AcctCode);
        if (field == QStringLiteral("Debit")) return QVariant::fromValue(l.Debit);
        // Whatever name was not matched above gets the credit, so a new field needs its own branch
        // before this line.
        return QVariant::fromValue(l.Credit);
    });
}

// Returns a report that is not ready to lay out: the caller still has to add the heading, the
// rules and `rows`.
Report voucherReport(const JEVPrintData& d, const VoucherGeometry& g, PageSetup page,
                     const QStringList& particulars, int particularsPoints, qreal pageLimit) {
    Report r;
    r.page = page;
    r.page.margins = Margins::all(fromMm(12.7));
    r.title = QStringLiteral("JEV ") + d.JEVNum;
    addDetail(r.detail, g);
    addFooter(r.pageFooter.emplace(), d, g);
    // The summary comes after the last voucher line. Unlike the heading, detail and footer, this
    // band does not switch `stretch` off, since the length of its text varies.
    Band& block = r.summary.emplace(g.particularsGap);
    Element& memo =
        block.memo(particulars.join(QLatin1Char('\n')),
                   {g.particularsLeft, g.particularsGap, g.particularsWidth, g.particularsLineHeight});
    // The columns in this text are made with blanks, so they line up only in a fixed-pitch face.
    memo.named(QStringLiteral("Particulars")).family(QStringLiteral("Courier New")).size(particularsPoints);
    memo.lineHeight = g.particularsLineHeight;
    memo.pageLimit = pageLimit;
    return r;
}

// `heading` must name the band that holds the column heads, because each rule starts there and
// runs down through the detail lines.
void addRules(Report& r, BandKind heading) {
    for (const ColumnRule& c : kRules)
        r.rules.append(Rule{c.x, heading, kHeadsTop + c.from, BandKind::Detail});
}

} // namespace

PageModel LayoutHalfVoucher(const JEVPrintData& d) {
    const FunctionRows rows = lineRows(d);
    Report r = voucherReport(d, kHalf, PageSetup::custom(fromMm(215.9), fromMm(139.7)), HalfParticulars(d),
                             d.Settings.MemoFontSize, 0);
    // In the title band the heading is printed once, at the start. The full voucher puts it in the
    // page header, which repeats on its following pages.
    addHeading(r.titleBand.emplace(kHeadingHeight), d, kHalf);
    addRules(r, BandKind::Title);
    r.rows = &rows;
    return r.layout();
}

// The particulars arrive as finished text because they need the level-2 names from the database;
// the half page builds its own from `d` alone.
PageModel LayoutFullVoucher(const JEVPrintData& d, const QStringList& particulars) {
    const FunctionRows rows = lineRows(d);
    // Without "Other Data" the block ends above the footer; with it, it goes on over the next pages.
    Report r = voucherReport(d, kFull, PageSetup::paper(PaperKind::Letter), particulars, 9,
                             d.Settings.OtherData ? 0 : 920);
    Band& header = r.pageHeader.emplace(kHeadingHeight);
    addHeading(header, d, kFull);
    addRules(r, BandKind::PageHeader);
    r.rows = &rows;
    return r.layout();
}

PageModel LayoutSLBreakdown(const QString& jevNum, const QStringList& lines) {
    data::MemTable SL;
    // Lines from FullBreakdown are normally 95 characters long, well within this width.
    SL.addField(QStringLiteral("Details"), data::FieldType::Text, 400);
    for (const QString& line : lines)
        SL.appendRecord({line});
    // Reads from SL, which therefore has to stay alive until the layout is done. With no lines the
    // table is empty and only the title is left to print.
    const MemTableRows rows(SL);
    Report r;
    r.page = PageSetup::paper(PaperKind::A4);
    r.page.margins = Margins::all(fromMm(10));
    r.title = QStringLiteral("JEV No. ") + jevNum + QStringLiteral("  SL breakdown:");
    r.titleBand.emplace(28).label(r.title, {0, 0, 700, 18}).size(10).bold().named(QStringLiteral("Title"));
    r.detail.height = 16;
    r.detail.stretch = false;
    r.detail.field(QStringLiteral("Details"), {0, 0, 720, 15}).family(QStringLiteral("Consolas")).size(10);
    r.rows = &rows;
    return r.layout();
}

} // namespace vantor
