/*
 * Builds the cash-flow sheet from a single read of the period's vouchers. Those that move cash are
 * summed per account, and the sums become rows that are netted, folded and written with their
 * totals. The same voucher list then feeds the non-cash block under the accounts, and the finished
 * rows feed the schedule, so the netting has to be complete before anything is written.
 */
#include "statements/CashFlowsTAccounts.h"

#include "platform/xlsx/Workbook.h"

namespace vantor::statements {

namespace {

constexpr int kColB = 2, kColC = 3;

// The accounts listed below the statement: the cash accounts' main group and below are never listed.
const QString kListedAbove = QStringLiteral("10109999");

} // namespace

void WriteCashFlowsTAccounts(db::Transaction& tr, const StatementRun& run, const CashFlowSettings& settings,
                             xlsx::Workbook& wb) {
    const QString& cutoff = settings.CashCutoffCode;
    xlsx::Worksheet& s = CashFlowSheet(wb, settings.HeadingLine1, run.StatementEnd());

    // The General Fund reads its scope everywhere; the other funds' openings take every unit and their
    // vouchers the scope's unit ("00").
    const UnitCondition voucherUnit = run.GeneralFund() ? GeneralFundUnit(run, settings.EconScopeCode)
                                                        : UnitCondition::equal(settings.EconScopeCode);
    const UnitCondition openingUnit = run.GeneralFund() ? voucherUnit : UnitCondition::none();

    const QStringList funds = CashFlowFunds(tr, run);
    const Currency beginning = BeginningCash(tr, funds, run.YearStart(), cutoff, openingUnit);
    const std::vector<PeriodVoucher> vouchers =
        ReadPeriodVouchers(tr, funds, run.YearStart(), run.StatementEnd(), voucherUnit);

    std::map<QString, FlowSums> sums;
    for (const PeriodVoucher& v : vouchers) {
        if (v.Closing || !v.hasLineBelow(cutoff) || !v.hasLineAbove(cutoff)) continue;
        for (const VoucherLine& l : v.Lines) {
            // The cash side is dropped and its counterpart kept, a line exactly on the cut-off
            // included: a voucher debiting cash 500 and crediting an account above the cut-off 500
            // adds 500 to that account's Credit only.
            if (l.AcctCode < cutoff) continue;
            FlowSums& f = sums[l.AcctCode];
            // An empty amount counts as zero.
            f.Debit += l.Debit.value_or(Currency());
            f.Credit += l.Credit.value_or(Currency());
        }
    }
    FlowRows c = FlowRowsFrom(sums, ReadChartEntries(tr, cutoff));
    // Sub-accounts (and codes shorter than eight characters) end on their normal side first.
    for (FlowRow& r : c)
        if (EighthCharacter(r.AcctCode) != QLatin1Char('0')) r.netToNormalSide();
    FoldSubAccounts(
        c, [](const QString& code) { return code.at(7) != QLatin1Char('0'); }, false);
    OperatingPasses(c, !settings.HeadingLine1.toUpper().contains(QLatin1String("VESPON")));

    LineTotals totals;
    // Set by WriteAccountList; the non-cash block is placed relative to it.
    int lastRow = 0;
    WriteAccountList(s, c, kListedAbove, totals, &lastRow);
    WriteLineTotals(s, beginning, totals);

    int row = lastRow + 3;
    s.setText({row, kColC}, QStringLiteral("Non-Cash Transactions"));
    ++row;
    for (const PeriodVoucher& v : vouchers) {
        // A voucher among the flows has a line below the cut-off, so none can appear in both
        // places.
        if (v.hasLineBelow(cutoff) || !v.hasLineAtOrAbove(cutoff)) continue;
        s.setText({row, kColB}, v.JevNum);
        s.setText({row, kColC}, v.Particulars);
        ++row;
    }

    // Rows without a line of their own, or on the catch-all line, are the ones the schedule picks,
    // separately for inflows and outflows.
    WriteSchedule(
        wb, c, [](const FlowRow& r) { return r.InLine == 0 || r.InLine == kOtherReceiptsLine; },
        [](const FlowRow& r) { return r.OutLine == 0 || r.OutLine == kOtherExpensesLine; });
}

} // namespace vantor::statements
