// rptSubsList and rptSchedule: the subsidiaries of an account with their end balances.
#include "ledgers/LedgerPrintParts.h"
#include "ledgers/LedgerPrints.h"

#include "platform/data/DisplayFormat.h"

namespace vantor {

using ledgerprint::kLine;
using report::fromInch;

namespace {

// The names tested here must match the detail fields and those the skip hook reads; an unknown
// name gives an empty value instead of an error.
QVariant subsValue(const SubsidiaryRow& s, int, const QString& f) {
    if (f == QLatin1String("SubAcctCode")) return s.SubAcctCode;
    if (f == QLatin1String("AcctName")) return s.AcctName;
    if (f == QLatin1String("EndDebit")) return ledgerprint::amount(s.EndDebit);
    if (f == QLatin1String("EndCredit")) return ledgerprint::amount(s.EndCredit);
    return {};
}

// The rows come trimmed from ScheduleRows, so the texts are passed on as they are.
QVariant scheduleValue(const ScheduleRow& s, int, const QString& f) {
    if (f == QLatin1String("SubAcctCode")) return s.SubAcctCode;
    if (f == QLatin1String("AcctName")) return s.AcctName;
    if (f == QLatin1String("Balance")) return ledgerprint::amount(s.Balance);
    return {};
}

} // namespace

using ledgerprint::signature;

// Takes the full list of subsidiaries and drops the zero balances while printing, so callers need
// not filter it. The totals are finished texts from the caller; nothing is summed here.
report::PageModel LayoutSubsidiaryList(const QList<SubsidiaryRow>& subs, const LedgerPrintHeading& h,
                                       const SubsListSignatures& sig) {
    report::Report r;
    r.title = QStringLiteral("Subsidiary Schedule ") + h.AcctCode;
    r.page = report::PageSetup::paper(report::PaperKind::Letter);
    r.page.margins = report::Margins::all(fromInch(0.5));
    r.printTime = h.Printed;
    const qreal width = r.page.printable().width();
    // The columns are worked out from the right edge. With a width of 720, credit starts at 610
    // and debit at 610 - 110 - 6 = 494, and the account name takes the space from 120 to 494.
    const qreal amount = 110, credit = width - amount, debit = credit - amount - 6, name = 120;

    report::Band& head = r.pageHeader.emplace(0);
    // The shared heading leaves no room for a date line, so its elements from y 46 down are moved
    // by 18 below. That has to happen before further labels are added, or they would move too.
    qreal y = ledgerprint::titleFundAndYear(head, width, QStringLiteral("SUBSIDIARY SCHEDULE"), h);
    // The date of the balances under the heading line, the rest one line lower.
    for (report::Element& e : head.elements)
        if (e.rect.top() >= 46) e.rect.translate(0, 18);
    head.label(h.asOf(), {0, 40, width, kLine}).named(QStringLiteral("AsOf")).center();
    // Follows the 18 pixels the elements were moved; without it the account line would be set too
    // high, against the fund line.
    y += 18;
    ledgerprint::accountTitleAndCode(head, y, width, h);
    y += kLine + 6;
    head.hline(0, width, y);
    // One caption centred over both amount columns: with a width of 720 it is 610 + 110 - 494 =
    // 226 wide.
    head.label(QStringLiteral("BALANCE"), {debit, y + 2, credit + amount - debit, kLine}).bold().center();
    y += kLine + 2;
    head.label(QStringLiteral("Sub Account"), {0, y, name, kLine}).bold();
    head.label(QStringLiteral("Name"), {name, y, debit - name, kLine}).bold();
    head.label(QStringLiteral("Debit"), {debit, y, amount, kLine}).bold().right();
    head.label(QStringLiteral("Credit"), {credit, y, amount, kLine}).bold().right();
    head.hline(0, width, y + kLine + 2);
    // Two pixels below the lower rule, so that the first row does not touch it.
    head.height = y + kLine + 4;

    r.detail.height = kLine;
    r.detail.field(QStringLiteral("SubAcctCode"), {0, 0, name, kLine}).named(QStringLiteral("SubAcctCode"));
    // Four pixels narrower than its column, which keeps a long name clear of the debit amount.
    r.detail.field(QStringLiteral("AcctName"), {name, 0, debit - name - 4, kLine})
        .named(QStringLiteral("AcctName"));
    // The blank-zero format leaves the zero side empty, so a row shows its balance in one column.
    r.detail.field(QStringLiteral("EndDebit"), {debit, 0, amount, kLine}, data::kAmountBlankZeroFormat)
        .named(QStringLiteral("EndDebit"))
        .right();
    r.detail.field(QStringLiteral("EndCredit"), {credit, 0, amount, kLine}, data::kAmountBlankZeroFormat)
        .named(QStringLiteral("EndCredit"))
        .right();
    // A zero balance (one side is always zero) has no line of its own.
    r.detail.beforePrint = [](report::BandContext& ctx) {
        // Since one side is zero, equal sides mean that both are: 0 and 0 is skipped, 250 and 0
        // prints. The amounts are read from the row source by field name, not from the printed
        // texts.
        if (ctx.rows->amount(ctx.row, QStringLiteral("EndDebit")) ==
            ctx.rows->amount(ctx.row, QStringLiteral("EndCredit")))
            ctx.skip();
    };

    report::Band& summary = r.summary.emplace(0);
    summary.hline(debit, width, 2);
    summary.label(QStringLiteral("Grand Total"), {name, 6, 200, kLine}).bold();
    // Ready-made text, so the rows skipped above cannot change the total.
    summary.label(sig.TotalDebit, {debit, 6, amount, kLine})
        .named(QStringLiteral("TotalDebit"))
        .bold()
        .right();
    summary.label(sig.TotalCredit, {credit, 6, amount, kLine})
        .named(QStringLiteral("TotalCredit"))
        .bold()
        .right();
    // With the next line this forms the double rule under the totals, at y 24 and 27; the text's
    // box ends at 22.
    summary.hline(debit, width, 8 + kLine);
    summary.hline(debit, width, 11 + kLine);
    // The two signatures share the band, so they need different prefixes to keep their element
    // names apart.
    signature(summary, 0, 44, QStringLiteral("Prepared by:"), sig.PreparedBy, sig.PreparedPosition,
              QStringLiteral("Prepared"));
    signature(summary, width / 2, 44, QStringLiteral("Certified Correct:"), sig.Accountant,
              sig.AccountantPosition, QStringLiteral("Certified"));
    summary.height = 44 + 40 + 2 * kLine;

    // The report keeps a pointer to this source, which refers to the caller's list; both must last
    // until layout() has returned.
    const report::FunctionRows source = ledgerprint::rowsOf<SubsidiaryRow>(subs, subsValue);
    r.rows = &source;
    ledgerprint::fitTexts(r);
    return r.layout();
}

// Prints the rows it is given with no filter of its own; which accounts appear was settled by
// ScheduleRows. The heading and the column heads sit in the title band, and no page header is set.
report::PageModel LayoutSchedule(const QList<ScheduleRow>& rows, const LedgerPrintHeading& h,
                                 const QString& balanceText, const QString& accountant,
                                 const QString& accountantPosition) {
    report::Report r;
    r.title = QStringLiteral("Subsidiary Schedule ") + h.AcctCode;
    r.page = report::PageSetup::paper(report::PaperKind::Folio);
    r.page.margins = report::Margins::all(fromInch(0.5));
    r.printTime = h.Printed;
    const qreal width = r.page.printable().width();
    // The balance column is set from the right edge and the name column takes what is left between
    // the two.
    const qreal amount = 120, balance = width - amount, name = 130;

    report::Band& title = r.titleBand.emplace(0);
    title.label(h.Heading1, {0, 0, width, kLine + 2}).named(QStringLiteral("Heading1")).bold().center();
    title.label(h.Heading2, {0, 20, width, kLine}).named(QStringLiteral("Heading2")).center();
    title.label(h.asOf(), {0, 38, width, kLine}).named(QStringLiteral("AsOf")).center();
    title.label(QStringLiteral("ACCOUNT"), {0, 64, 80, kLine}).bold();
    title.label(h.account(), {80, 64, width - 80, kLine}).named(QStringLiteral("Account")).bold();
    title.label(QStringLiteral("SUBSIDIARY SCHEDULE"), {0, 88, width, kLine + 4})
        .named(QStringLiteral("Title"))
        .withFont(ledgerprint::font(11, true))
        .center();
    // The title's box ends at 88 + 20 = 108, so the upper rule has 6 pixels of space. The lower
    // rule falls at 134 and the band ends at 136.
    const qreal y = 114;
    title.hline(0, width, y);
    title.label(QStringLiteral("SL Code"), {0, y + 2, name, kLine}).bold();
    title.label(QStringLiteral("Account Name"), {name, y + 2, balance - name, kLine}).bold();
    title.label(QStringLiteral("Balance"), {balance, y + 2, amount, kLine}).bold().right();
    title.hline(0, width, y + kLine + 4);
    title.height = y + kLine + 6;

    r.detail.height = kLine;
    r.detail.field(QStringLiteral("SubAcctCode"), {0, 0, name, kLine}).named(QStringLiteral("SubAcctCode"));
    r.detail.field(QStringLiteral("AcctName"), {name, 0, balance - name - 4, kLine})
        .named(QStringLiteral("AcctName"));
    // Uses the plain amount format, not the subsidiary list's blank-zero one, because ScheduleRows
    // can keep accounts with a zero balance that had postings.
    r.detail.field(QStringLiteral("Balance"), {balance, 0, amount, kLine}, data::kAmountFormat)
        .named(QStringLiteral("Balance"))
        .right();

    report::Band& summary = r.summary.emplace(0);
    summary.hline(balance, width, 2);
    // The account's balance as the caller passes it, not a sum of the rows; the two are not
    // compared here.
    summary.label(balanceText, {balance, 6, amount, kLine})
        .named(QStringLiteral("AccountBalance"))
        .bold()
        .right();
    summary.hline(balance, width, 8 + kLine);
    summary.hline(balance, width, 11 + kLine);
    summary
        .system(report::SystemData::DateTime, {0, 6, 300, kLine}, QStringLiteral("mm/dd/yyyy hh:nn:ss am/pm"))
        .named(QStringLiteral("Printed"));
    signature(summary, width / 2, 44, QStringLiteral("Certified Correct:"), accountant, accountantPosition,
              QStringLiteral("Certified"));
    summary.height = 44 + 40 + 2 * kLine;

    // As in the other layouts, the source must stay alive through layout(), since the report holds
    // just its address.
    const report::FunctionRows source = ledgerprint::rowsOf<ScheduleRow>(rows, scheduleValue);
    r.rows = &source;
    ledgerprint::fitTexts(r);
    return r.layout();
}

} // namespace vantor
