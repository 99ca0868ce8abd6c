// rptGL and rptGL2: the general ledger on plain paper and on the pre-printed card.
#include "ledgers/LedgerPrintParts.h"
#include "ledgers/LedgerPrints.h"

#include "platform/data/DisplayFormat.h"

namespace vantor {

using ledgerprint::kLine;
using report::fromInch;

namespace {

// Shared by both general-ledger layouts, which differ in the right margin: 0.75 in for plain
// paper, 0.25 in for the card. The column positions are derived from the printable width, so
// changing a margin here moves the columns as well.
report::PageSetup glPaper(LedgerPaper paper, qreal right) {
    const report::PaperKind kind = paper == LedgerPaper::A4      ? report::PaperKind::A4
                                   : paper == LedgerPaper::Short ? report::PaperKind::Letter
                                                                 : report::PaperKind::Legal;
    report::PageSetup p = report::PageSetup::paper(kind);
    p.margins = {fromInch(0.5), fromInch(0.2), right, fromInch(paper == LedgerPaper::Long ? 2.0 : 1.5)};
    return p;
}

// A ledger row's reference column: a journal total's own reference, else the voucher number's part.
QString glRef(const LedgerRow& r) {
    // The match is exact, including case. A row with Ref "CRJ" prints "CRJ" whatever its voucher
    // number; with any other Ref the column shows the voucher part and Ref itself is not printed.
    if (r.Ref == QLatin1String("CRJ") || r.Ref == QLatin1String("CsDJ") || r.Ref == QLatin1String("CkDJ"))
        return r.Ref;
    return VoucherRefPart(r.JEVNum);
}

QVariant glValue(const LedgerRow& r, int row, const QString& f) {
    // The braces fill LedgerLine by position, so the order must stay date, particulars, reference,
    // debit, credit, balance; swapping debit and credit would still compile.
    return ledgerprint::lineValue({r.Date, r.Particulars, glRef(r), r.Debit, r.Credit, r.Balance}, row, f);
}

} // namespace

report::PageModel LayoutGeneralLedger(const QList<LedgerRow>& rows, const LedgerPrintHeading& h,
                                      LedgerPaper paper, int startLine) {
    report::Report r;
    r.title = QStringLiteral("General Ledger ") + h.AcctCode;
    r.page = glPaper(paper, fromInch(0.75));
    r.printTime = h.Printed;
    // The heading's hook below gets the same number. The two must agree, or the heading would
    // print or stay blank on the wrong pages.
    r.startAtLine = startLine;
    const qreal width = r.page.printable().width();
    const ledgerprint::Columns c = ledgerprint::Columns::over(width);

    // The height starts at 0 because it is known only once the heads are placed; the y that
    // columnHeads returns becomes the band's height.
    report::Band& head = r.pageHeader.emplace(0);
    const qreal y = ledgerprint::titleFundAndYear(head, width, QStringLiteral("GENERAL LEDGER"), h);
    ledgerprint::accountTitleAndCode(head, y, width, h);
    head.height =
        ledgerprint::columnHeads(head, y + kLine + 4, c, QStringLiteral("Ref"), QStringLiteral("Journal"));
    head.beforePrint = ledgerprint::headingFromLine(startLine);

    ledgerprint::ledgerDetail(r.detail, c);
    r.detail.beforePrint = ledgerprint::markMonthTotal;

    report::Band& foot = r.pageFooter.emplace(kLine + 4);
    // Left empty here, since the page number is known only while printing; the hook below finds
    // the label by its name and fills it in for the page at hand.
    foot.label({}, {width - 150, 4, 150, kLine}).named(QStringLiteral("PageNo")).right();
    foot.beforePrint = [](report::BandContext& ctx) {
        ctx.element(QStringLiteral("PageNo")).text = QStringLiteral("Page : ") + QString::number(ctx.page);
    };

    // The row source refers to the caller's list and the report holds a pointer to the source, so
    // both must live until layout() returns. The source therefore has to stay a named local.
    const report::FunctionRows source = ledgerprint::rowsOf<LedgerRow>(rows, glValue);
    r.rows = &source;
    ledgerprint::fitTexts(r);
    return r.layout();
}

report::PageModel LayoutGeneralLedgerCard(const QList<LedgerRow>& rows, const LedgerPrintHeading& h,
                                          LedgerPaper paper) {
    report::Report r;
    r.title = QStringLiteral("General Ledger ") + h.AcctCode;
    r.page = glPaper(paper, fromInch(0.25));
    r.printTime = h.Printed;
    const qreal width = r.page.printable().width();
    // The card prints its own headings and rulings: the values go into its blanks.
    const ledgerprint::Columns c = ledgerprint::Columns::over(width, false);
    // A fixed height, unlike the plain layout's: it reserves the card's own heading, and the four
    // values are placed at set offsets within it.
    report::Band& head = r.pageHeader.emplace(120);
    head.label(h.FundCode, {90, 48, 200, kLine}).named(QStringLiteral("Fund"));
    head.label(QString::number(h.Year), {width - 140, 48, 140, kLine}).named(QStringLiteral("Year"));
    head.label(h.AcctName, {90, 70, width - 330, kLine}).named(QStringLiteral("AccountTitle"));
    head.label(h.AcctCode, {width - 140, 70, 140, kLine}).named(QStringLiteral("AccountCode"));
    // The shared detail is adapted to the card afterwards. The result of find() is used unchecked,
    // so ledgerDetail must go on creating an element named "Particulars". No month-total hook is
    // set here, so total rows print like the others.
    ledgerprint::ledgerDetail(r.detail, c);
    r.detail.elements.removeIf([](const report::Element& e) { return e.name == QLatin1String("TotalRule"); });
    // One card line per row: the particulars keep to their line instead of wrapping over the card's rulings.
    r.detail.find(QStringLiteral("Particulars"))->kind = report::ElementKind::Field;
    r.pageFooter.emplace(kLine);

    const report::FunctionRows source = ledgerprint::rowsOf<LedgerRow>(rows, glValue);
    r.rows = &source;
    ledgerprint::fitTexts(r);
    return r.layout();
}

} // namespace vantor
