// rptSL, rptSubsSummary and rptGLSub: the prints over the subsidiary-ledger table.
#include "ledgers/LedgerPrintParts.h"
#include "ledgers/LedgerPrints.h"

#include "platform/data/DisplayFormat.h"

#include <QLocale>
#include <tuple>

namespace vantor {

using ledgerprint::kLine;
using report::fromInch;

namespace {

// The three layouts pass this function to rowsOf, so the fields their bands ask for by name get
// their values here. The braces fill lineValue's first argument by position (date, particulars,
// reference, debit, credit, balance); swapping two amounts would still compile and print them
// under the wrong heads.
QVariant slValue(const SubsidiaryLedgerRow& r, int row, const QString& f) {
    return ledgerprint::lineValue(
        {r.Date, r.Particulars, VoucherRefPart(r.JEVNum), r.Debit, r.Credit, r.Balance}, row, f);
}

// The heading of the subsidiary ledger and of the summary: titles, fund and year, the nature of the account,
// the captions the office fills by hand, and the codes.
void slHeading(report::Band& head, const LedgerPrintHeading& h, const QString& nature, const QString& subCode,
               const ledgerprint::Columns& c) {
    const qreal width = c.right;
    qreal y = ledgerprint::titleFundAndYear(head, width, QStringLiteral("SUBSIDIARY LEDGER"), h);
    head.label(QStringLiteral("Nature of Account"), {0, y, 120, kLine});
    head.label(nature, {120, y, width - 330, kLine}).named(QStringLiteral("Nature")).bold();
    head.label(QStringLiteral("Account Code"), {width - 200, y, 200, kLine});
    y += kLine;
    head.label(QStringLiteral("Office/Address"), {0, y, 200, kLine});
    head.label(QStringLiteral("GL ") + h.AcctCode, {width - 200, y, 200, kLine})
        .named(QStringLiteral("GLCode"));
    y += kLine;
    head.label(QStringLiteral("Contact Person/Number"), {0, y, 200, kLine});
    // The summary passes an empty subCode, and this label then prints "SL " with no code after it.
    head.label(QStringLiteral("SL ") + subCode, {width - 200, y, 200, kLine}).named(QStringLiteral("SLCode"));
    // Callers create the band with height 0; its real height is known only here, from what
    // columnHeads returns after placing the heads 4 units below the last line.
    head.height =
        ledgerprint::columnHeads(head, y + kLine + 4, c, QStringLiteral("Ref"), QStringLiteral("JEV"));
}

// The same paper choice gives different sizes for the two kinds of ledger. With journalType, A4
// keeps its size, Short is A4 width by 10.5 inches and the remaining choice is A4 width by 12.
// Without it, Short is Letter, Long is 8.5 by 12 inches and A4 stays the default.
report::PageSetup slPaper(LedgerPaper paper, bool journalType) {
    report::PageSetup p = report::PageSetup::paper(report::PaperKind::A4);
    if (journalType) {
        if (paper != LedgerPaper::A4)
            p = report::PageSetup::custom(p.paperSize().width(),
                                          fromInch(paper == LedgerPaper::Short ? 10.5 : 12));
    } else if (paper == LedgerPaper::Short) {
        p = report::PageSetup::paper(report::PaperKind::Letter);
    } else if (paper == LedgerPaper::Long) {
        p = report::PageSetup::custom(fromInch(8.5), fromInch(12));
    }
    // Set after the branches because they replace p as a whole, margins included.
    p.margins = {fromInch(0.5), fromInch(0.25), fromInch(0.7), fromInch(0.5)};
    return p;
}

} // namespace

// Builds the report in order of dependency: the page gives the printable width, the width gives
// the columns, and heading and detail share those columns so that amounts stand under their heads.
// startLine goes both to the report and to the heading's beforePrint hook, so the two must receive
// the same value.
report::PageModel LayoutSubsidiaryLedger(const QList<SubsidiaryLedgerRow>& rows, const LedgerPrintHeading& h,
                                         LedgerPaper paper, int startLine, bool journalType) {
    report::Report r;
    r.title = QStringLiteral("Subsidiary Ledger ") + h.AcctCode + QLatin1Char(' ') + h.SubCode;
    r.page = slPaper(paper, journalType);
    r.printTime = h.Printed;
    r.startAtLine = startLine;
    const ledgerprint::Columns c = ledgerprint::Columns::over(r.page.printable().width());
    report::Band& head = r.pageHeader.emplace(0);
    slHeading(head, h, h.AcctName + QLatin1Char('/') + h.SubName, h.SubCode, c);
    head.beforePrint = ledgerprint::headingFromLine(startLine);
    ledgerprint::ledgerDetail(r.detail, c);
    r.detail.beforePrint = ledgerprint::markMonthTotal;
    r.summary.emplace(0);

    // The report is given only the address of source, so this local must live until layout() has
    // returned.
    const report::FunctionRows source = ledgerprint::rowsOf<SubsidiaryLedgerRow>(rows, slValue);
    r.rows = &source;
    ledgerprint::fitTexts(r);
    return r.layout();
}

// Reuses the heading, detail band and row function of the subsidiary ledger, but on Folio paper
// and without a start line. The nature of the account is the account name alone, as no single
// subsidiary is named.
report::PageModel LayoutSubsidiarySummary(const SubsidiarySummary& s, const LedgerPrintHeading& h) {
    report::Report r;
    r.title = QStringLiteral("Subsidiary Summary ") + h.AcctCode;
    r.page = report::PageSetup::paper(report::PaperKind::Folio);
    r.page.margins = {fromInch(0.5), fromInch(0.25), fromInch(0.25), fromInch(0.5)};
    r.printTime = h.Printed;
    const ledgerprint::Columns c = ledgerprint::Columns::over(r.page.printable().width(), false);
    report::Band& head = r.pageHeader.emplace(0);
    slHeading(head, h, h.AcctName, QString(), c);
    ledgerprint::ledgerDetail(r.detail, c);
    r.detail.beforePrint = ledgerprint::markMonthTotal;
    r.summary.emplace(6).hline(0, c.right, 2).named(QStringLiteral("SummaryRule"));
    r.pageFooter.emplace(kLine + 4)
        .system(report::SystemData::DateTime, {0, 4, 300, kLine})
        .named(QStringLiteral("Printed"));

    const report::FunctionRows source = ledgerprint::rowsOf<SubsidiaryLedgerRow>(s.Rows, slValue);
    r.rows = &source;
    ledgerprint::fitTexts(r);
    return r.layout();
}

report::PageModel LayoutJournalLedger(const JournalLedger& jl, const LedgerPrintHeading& h) {
    report::Report r;
    r.title = jl.Title + QLatin1Char(' ') + h.AcctCode;
    r.page = report::PageSetup::paper(report::PaperKind::Letter);
    r.page.margins = report::Margins::all(fromInch(0.5));
    r.printTime = h.Printed;
    const qreal width = r.page.printable().width();
    // The amount columns are placed back from the right edge. For a width of 720, credit starts at
    // 624 and debit at 524, so the debit box ends at 620, 4 units before credit.
    const qreal amount = 96, credit = width - amount, debit = credit - amount - 4;
    // ref is both the width of the date and the left edge of the JEV number, which runs to 150;
    // particulars start there and take what is left up to debit.
    const qreal ref = 70, particulars = 150;

    report::Band& title = r.titleBand.emplace(0);
    qreal y = 0;
    for (const auto& [text, name, size] : {std::tuple{jl.Title, "Title", 12},
                                           std::tuple{QLocale(QLocale::English).monthName(h.Month) +
                                                          QLatin1Char(' ') + QString::number(h.Year),
                                                      "Month", 10},
                                           std::tuple{h.account(), "Account", 10}}) {
        title.label(text, {0, y, width, kLine + 4})
            .named(QLatin1String(name))
            .withFont(ledgerprint::font(size, size > 10))
            .center();
        y += kLine + 6;
    }
    y += 4;
    title.hline(0, width, y);
    const QList<std::tuple<QString, qreal, qreal, bool>> heads{
        {QStringLiteral("Date"), 0, ref, false},
        {QStringLiteral("JEV No"), ref, particulars - ref, false},
        {QStringLiteral("Particulars"), particulars, debit - particulars, false},
        {QStringLiteral("Debit"), debit, amount, true},
        {QStringLiteral("Credit"), credit, amount, true}};
    for (const auto& [text, x, w, right] : heads) {
        report::Element& e = title.label(text, {x, y + 2, w, kLine}).withFont(ledgerprint::font(9, true));
        if (right) e.right();
    }
    title.hline(0, width, y + kLine + 4);
    title.height = y + kLine + 6;

    r.detail.height = kLine;
    r.detail.field(QStringLiteral("Date"), {0, 0, ref, kLine}, data::kDateFormat)
        .named(QStringLiteral("Date"));
    r.detail.field(QStringLiteral("Ref"), {ref, 0, particulars - ref, kLine}).named(QStringLiteral("Ref"));
    r.detail.memoField(QStringLiteral("Particulars"), {particulars, 0, debit - particulars - 4, kLine})
        .named(QStringLiteral("Particulars"))
        .lineHeight = kLine;
    r.detail.field(QStringLiteral("Debit"), {debit, 0, amount, kLine}, data::kAmountBlankZeroFormat)
        .named(QStringLiteral("Debit"))
        .right();
    r.detail.field(QStringLiteral("Credit"), {credit, 0, amount, kLine}, data::kAmountBlankZeroFormat)
        .named(QStringLiteral("Credit"))
        .right();

    // The height covers the rule at 2, the totals from 6 to 6 + kLine, and 2 units below them.
    report::Band& summary = r.summary.emplace(kLine + 8);
    summary.hline(debit, width, 2);
    summary.label(data::formatNumber(data::kAmountFormat, jl.MonthDebit), {debit, 6, amount, kLine})
        .named(QStringLiteral("MonthDebit"))
        .bold()
        .right();
    summary.label(data::formatNumber(data::kAmountFormat, jl.MonthCredit), {credit, 6, amount, kLine})
        .named(QStringLiteral("MonthCredit"))
        .bold()
        .right();

    const report::FunctionRows source = ledgerprint::rowsOf<SubsidiaryLedgerRow>(jl.Rows, slValue);
    r.rows = &source;
    ledgerprint::fitTexts(r);
    return r.layout();
}

} // namespace vantor
