// The level-2 subsidiary ledger's print.
#include "ledgers/LedgerPrintParts.h"
#include "ledgers/LedgerPrints.h"

#include <tuple>

namespace vantor {

using ledgerprint::kLine;
using report::fromMm;

namespace {

// Unlike the general ledger, the reference comes from the voucher number on all rows. The braces
// follow the field order of LedgerLine.
QVariant level2Value(const Level2LedgerRow& r, int row, const QString& f) {
    return ledgerprint::lineValue(
        {r.Date, r.Particulars, VoucherRefPart(r.JEVNum), r.Debit, r.Credit, r.Balance}, row, f);
}

} // namespace

report::PageModel LayoutLevel2Ledger(const Level2Ledger& l, const Level2PrintHeading& h) {
    const Level2Selection& sel = h.Selection;
    report::Report r;
    r.title = QStringLiteral("Level 2 Subsidiary Ledger ") + h.Sub2Code;
    r.page = report::PageSetup::paper(report::PaperKind::Letter);
    // 6.35 mm is a quarter inch and 12.7 mm half an inch.
    r.page.margins = {fromMm(6.35), fromMm(12.7), fromMm(6.35), fromMm(12.7)};
    r.printTime = h.Printed;
    const qreal width = r.page.printable().width();
    const ledgerprint::Columns c = ledgerprint::Columns::over(width);

    report::Band& head = r.pageHeader.emplace(0);
    head.label(h.Heading1, {0, 0, width, kLine + 2})
        .named(QStringLiteral("Heading1"))
        .withFont(ledgerprint::font(10, true))
        .center();
    head.label(QStringLiteral("LEVEL 2 SUBSIDIARY LEDGER"), {0, 20, width, kLine + 4})
        .named(QStringLiteral("Title"))
        .withFont(ledgerprint::font(12))
        .underline()
        .center();
    // The title's box ends at 20 + 20 = 40, which leaves 6 pixels above this line. From here y
    // runs down the heading, and the band's height follows from it.
    qreal y = 46;
    head.label(QStringLiteral("FUND: ") + sel.FundCode.trimmed(), {0, y, 300, kLine})
        .named(QStringLiteral("Fund"));
    // The year is that of the selection's start date, so a period running into the next year shows
    // the first one.
    head.label(QStringLiteral("CY: ") + QString::number(sel.StartDate.year()), {width - 200, y, 200, kLine})
        .named(QStringLiteral("Year"));
    y += kLine + 4;
    head.label(QStringLiteral("Nature of Account"), {0, y, 120, kLine});
    // The three tuples must have the same type for the list to be deduced, so the names and codes
    // all have to be QString. The tag is printed and also starts the element names, as in "GLName"
    // and "GLCode". The lines fall at y 66, 82 and 98, which leaves y at 114 and the column heads
    // starting at 118.
    for (const auto& [tag, name, code] :
         {std::tuple{"GL", sel.AcctName, sel.AcctCode}, std::tuple{"SL", sel.SubName, sel.SubCode},
          std::tuple{"SL2", h.Sub2Name, h.Sub2Code}}) {
        // The name's box ends at width - 220, 20 pixels short of the tag, and the tag's box ends
        // where the code begins.
        head.label(name.trimmed(), {120, y, width - 340, kLine})
            .named(QLatin1String(tag) + QStringLiteral("Name"))
            .bold();
        head.label(QLatin1String(tag), {width - 200, y, 40, kLine});
        head.label(code.trimmed(), {width - 160, y, 160, kLine})
            .named(QLatin1String(tag) + QStringLiteral("Code"))
            .bold();
        y += kLine;
    }
    head.height = ledgerprint::columnHeads(head, y + 4, c, QStringLiteral("Ref"), QStringLiteral("JEV"));
    ledgerprint::ledgerDetail(r.detail, c);
    r.summary.emplace(0);

    // The source refers to l.Rows rather than copying it, so the ledger must outlive the layout()
    // call.
    const report::FunctionRows source = ledgerprint::rowsOf<Level2LedgerRow>(l.Rows, level2Value);
    r.rows = &source;
    ledgerprint::fitTexts(r);
    return r.layout();
}

} // namespace vantor
