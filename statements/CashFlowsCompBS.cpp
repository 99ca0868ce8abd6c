/*
 * Reads the period's vouchers once and uses them twice: those touching cash are summed by account
 * into flows, the others feed the non-cash lists. The flows are scaled, folded and put through the
 * operating passes before WriteAccountList places them and reports the totals and its last row,
 * from which the blocks below are positioned. The pointers in listed and nonCash refer into c and
 * vouchers, so neither vector may change while they are in use.
 */
#include "statements/CashFlowsCompBS.h"

#include "platform/xlsx/Workbook.h"

#include <algorithm>

namespace vantor::statements {

namespace {

constexpr int kColB = 2, kColC = 3, kColD = 4, kColE = 5, kColF = 6, kColH = 8;

// One account on one line of the line listing.
struct LineEntry {
    int LineNum = 0;
    QString AcctCode;
    QString AcctName;
    Currency Amount;
    QString JevNums; // the non-cash vouchers' numbers, ", " between
};

// A cell holds at most 32,767 characters: a busy account's list stops short of that with ", ..." so the
// workbook stays whole.
constexpr qsizetype kNumbersRoom = 32767 - 5;

// The test reserves two characters for the separator and five for the ", ..." ending. A list of
// 32,750 and a number of 12 make 32,764, over 32,762, so the ending is added and the list closes
// at 32,755; later numbers are dropped.
void appendNumber(LineEntry& e, const QString& jevNum) {
    if (e.JevNums.endsWith(QLatin1String(", ..."))) return;
    if (e.JevNums.size() + 2 + jevNum.size() > kNumbersRoom) {
        e.JevNums += QStringLiteral(", ...");
        return;
    }
    if (!e.JevNums.isEmpty()) e.JevNums += QStringLiteral(", ");
    e.JevNums += jevNum;
}

} // namespace

void WriteCashFlowsCompBS(db::Transaction& tr, const StatementRun& run, const CashFlowSettings& settings,
                          xlsx::Workbook& wb) {
    const QString& cutoff = settings.CashCutoffCode;
    xlsx::Worksheet& s = CashFlowSheet(wb, settings.HeadingLine1, run.StatementEnd());

    // The General Fund reads its scope everywhere; the other funds take every unit for the flows and the
    // beginning cash, and only the scope's unit for the non-cash lists.
    const UnitCondition flowUnit =
        run.GeneralFund() ? GeneralFundUnit(run, settings.EconScopeCode) : UnitCondition::none();
    const UnitCondition listUnit =
        run.GeneralFund() ? flowUnit : UnitCondition::equal(settings.EconScopeCode);

    const QStringList funds = CashFlowFunds(tr, run);
    const Currency beginning = ScaleForRun(run, BeginningCash(tr, funds, run.YearStart(), cutoff, flowUnit));
    // One read is enough for both uses, as listUnit is either flowUnit itself or narrower.
    const std::vector<PeriodVoucher> vouchers =
        ReadPeriodVouchers(tr, funds, run.YearStart(), run.StatementEnd(), flowUnit);

    std::map<QString, FlowSums> sums;
    for (const PeriodVoucher& v : vouchers) {
        if (!flowUnit.accepts(v.EconUnit) || !v.hasLineBelow(cutoff)) continue;
        for (const VoucherLine& l : v.Lines) {
            if (l.AcctCode < cutoff) continue;
            FlowSums& f = sums[l.AcctCode];
            f.Debit += l.Debit.value_or(Currency());
            f.Credit += l.Credit.value_or(Currency());
        }
    }
    FlowRows c = FlowRowsFrom(sums, ReadChartEntries(tr, cutoff));
    // Scaled account by account before anything is added up, so totals are sums of rounded flows.
    // In thousands, two flows of 1,400 count as one thousand each, two together, not the three
    // that 2,800 would round to.
    for (FlowRow& r : c) {
        r.InFlow = ScaleForRun(run, r.InFlow);
        r.OutFlow = ScaleForRun(run, r.OutFlow);
    }
    // The test looks at the eighth character, so it needs codes at least that long.
    FoldSubAccounts(
        c,
        [](const QString& code) { return code.at(7) == QLatin1Char('1') || code.at(7) == QLatin1Char('2'); },
        true);
    OperatingPasses(c, true);

    LineTotals totals;
    int lastRow = 0;
    const std::vector<const FlowRow*> listed = WriteAccountList(s, c, cutoff, totals, &lastRow);
    std::vector<LineEntry> cd;
    for (const FlowRow* r : listed) {
        if (r->InLine > 0) cd.push_back({r->InLine, r->AcctCode, r->AcctName, r->InFlow, {}});
        if (r->OutLine > 0) cd.push_back({r->OutLine, r->AcctCode, r->AcctName, r->OutFlow, {}});
    }
    WriteLineTotals(s, beginning, totals);

    // The non-cash vouchers of the period, in number order; each of their lines from the cut-off up names
    // the voucher beside the first listing entry of its account.
    QHash<QString, size_t> firstEntry;
    // The map holds positions in cd, so the voucher numbers must be attached before the sort below
    // moves the entries.
    for (size_t i = 0; i < cd.size(); ++i)
        if (!firstEntry.contains(cd[i].AcctCode)) firstEntry.insert(cd[i].AcctCode, i);
    std::vector<const PeriodVoucher*> nonCash;
    for (const PeriodVoucher& v : vouchers) {
        if (!listUnit.accepts(v.EconUnit) || v.hasLineBelow(cutoff)) continue;
        for (const VoucherLine& l : v.Lines) {
            const auto it = firstEntry.constFind(l.AcctCode);
            if (l.AcctCode < cutoff || it == firstEntry.constEnd()) continue;
            appendNumber(cd[*it], v.JevNum);
        }
        if (v.hasLineAtOrAbove(cutoff)) nonCash.push_back(&v);
    }

    // Stable, so the accounts of one line stay in the order of the account list.
    std::stable_sort(cd.begin(), cd.end(),
                     [](const LineEntry& a, const LineEntry& b) { return a.LineNum < b.LineNum; });
    int row = lastRow + 3;
    Currency subtotal;
    for (size_t i = 0; i < cd.size(); ++i, ++row) {
        const LineEntry& e = cd[i];
        if (i == 0 || cd[i - 1].LineNum != e.LineNum)
            s.setNumber({row, kColB}, static_cast<double>(e.LineNum));
        s.setText({row, kColC}, e.AcctName);
        s.setText({row, kColD}, e.AcctCode);
        s.setNumber({row, kColE}, e.Amount);
        if (!e.JevNums.isEmpty()) s.setText({row, kColH}, e.JevNums);
        subtotal += e.Amount;
        if (i + 1 == cd.size() || cd[i + 1].LineNum != e.LineNum) {
            s.setNumber({row, kColF}, subtotal);
            subtotal = Currency();
        }
    }
    const int listingLast = cd.empty() ? lastRow + 2 : row - 1;

    row = listingLast + 3;
    s.setText({row, kColC}, QStringLiteral("Non-Cash Transactions"));
    ++row;
    for (const PeriodVoucher* v : nonCash) {
        s.setText({row, kColB}, v->JevNum);
        s.setText({row, kColC}, v->Particulars);
        ++row;
        for (const VoucherLine& l : v->Lines) {
            s.setText({row, kColD}, l.AcctCode);
            // An absent side leaves its cell untouched instead of showing zero. These amounts are
            // written as read, without ScaleForRun.
            if (l.Debit) s.setNumber({row, kColE}, *l.Debit);
            if (l.Credit) s.setNumber({row, kColF}, *l.Credit);
            ++row;
        }
    }

    WriteSchedule(
        wb, c, [](const FlowRow& r) { return r.InLine == 0; },
        [](const FlowRow& r) { return r.OutLine == 0; });
}

} // namespace vantor::statements
