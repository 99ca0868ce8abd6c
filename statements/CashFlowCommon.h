#pragma once
// What the cash-flow writers of the statements workbook share: the funds and units a run reads, the
// beginning cash, the period's vouchers read in one pass, the flow rows of the accounts with their
// sub-account folding and the operating passes, the line totals and the cells every method writes on
// "Cash Flows" and "Schedule".
//
//     const QStringList funds = CashFlowFunds(tr, run);
//     const std::vector<PeriodVoucher> vouchers =
//         ReadPeriodVouchers(tr, funds, run.YearStart(), run.StatementEnd(), unit);
//     FlowRows c = FlowRowsFrom(sums, ReadChartEntries(tr, cutoff)); // one row per account, in code order
//
// Cash accounts are the codes below the cut-off (compared as text); the cut-off account itself is read as a
// flow. A voucher's lines come in one query over the fund's headers of the period (JEVH_FUND_DATE) joined to
// their lines by number, never one query per voucher or per account.
#include "platform/db/Currency.h"
#include "statements/StatementRun.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <optional>
#include <vector>

namespace vantor::db {
class Transaction;
}
namespace vantor::xlsx {
class Workbook;
class Worksheet;
} // namespace vantor::xlsx

namespace vantor::statements {

// What Generate knows when it calls a writer: the office's heading, the cut-off, the unit of the scope, the
// accountant and the window's fund caption.
struct CashFlowSettings {
    QString HeadingLine1;
    QString CashCutoffCode = QStringLiteral("10201030");
    QString EconScopeCode = QStringLiteral("00");
    QString AccountantName;
    QString FundCaption;
};

// A condition on a voucher's (or an opening's) economic unit.
struct UnitCondition {
    enum class Kind { None, Equal, Greater };
    Kind kind = Kind::None;
    QString value;

    static UnitCondition none() { return {}; }
    static UnitCondition equal(const QString& v) { return {Kind::Equal, v}; }
    static UnitCondition greater(const QString& v) { return {Kind::Greater, v}; }
    bool accepts(const QString& unit) const;
    // " AND <column> = ?" (or ">"), empty for none; its value is `value`.
    QString sql(const QString& column) const;
    friend bool operator==(const UnitCondition&, const UnitCondition&) = default;
};

// The General Fund's condition of a run: every unit above "00" when "Consolidated" is ticked, else the unit
// of the scope.
UnitCondition GeneralFundUnit(const StatementRun& run, const QString& econScopeCode);

// The fund codes a run reads: its own, or for "30000" each trust fund the books hold (the codes above
// "30000" and below "301"; the rows kept for all trust funds together are not read again).
QStringList CashFlowFunds(db::Transaction& tr, const StatementRun& run);

// The sum of BEGINDEBIT of the accounts below the cut-off at `yearStart` over the funds.
Currency BeginningCash(db::Transaction& tr, const QStringList& funds, const QDate& yearStart,
                       const QString& cutoff, const UnitCondition& unit);

// One line of a voucher.
struct VoucherLine {
    int LineNum = 0;
    QString AcctCode;              // trimmed
    std::optional<Currency> Debit; // NULL stays empty
    std::optional<Currency> Credit;
};

// A voucher of the period with its lines in line order.
struct PeriodVoucher {
    QString JevNum; // trimmed
    QString EconUnit;
    QString Particulars;
    bool Closing = false; // CLOSINGJEV = "Y"
    std::vector<VoucherLine> Lines;

    bool hasLineBelow(const QString& code) const;
    bool hasLineAbove(const QString& code) const; // strictly above
    bool hasLineAtOrAbove(const QString& code) const;
};

// Every voucher of the funds dated from `from` to `to` (both days included) that meets `unit`, in number
// order, each with all its lines.
std::vector<PeriodVoucher> ReadPeriodVouchers(db::Transaction& tr, const QStringList& funds,
                                              const QDate& from, const QDate& to, const UnitCondition& unit);
// The statement ReadPeriodVouchers runs per fund, for plan checks; its placeholders in order: the fund, the
// first day, the day after the last, and the unit's value when it has one.
QString PeriodVoucherLinesSql(const UnitCondition& unit);

// An account's name and normal side from the chart.
struct ChartEntry {
    QString AcctName;
    QString DC;
};
// The chart's accounts from `fromCode` up.
QHash<QString, ChartEntry> ReadChartEntries(db::Transaction& tr, const QString& fromCode);

// One account with flows.
struct FlowRow {
    QString AcctCode;
    Currency InFlow;  // credits
    Currency OutFlow; // debits
    int InLine = 0;   // 0: the map gives none
    int OutLine = 0;
    QString AcctName;
    QString DC;
    bool debitNormal() const { return DC == QLatin1String("D"); }
    // Nets the row to one side: debit-normal to the inflow, any other to the outflow.
    void netToNormalSide();
};
using FlowRows = std::vector<FlowRow>;

// Debit and credit sums of an account.
struct FlowSums {
    Currency Debit;
    Currency Credit;
};

// One row per account of `sums` (in code order): credits in, debits out, the chart's name and side, the
// map's lines.
FlowRows FlowRowsFrom(const std::map<QString, FlowSums>& sums, const QHash<QString, ChartEntry>& chart);

// A sub-account: the eighth character of its code.
QChar EighthCharacter(const QString& code); // a null QChar for a shorter code
// Folds the sub-accounts for which `isSub` answers true into their main account (the first seven characters
// and "0"), main in - sub out and main out - sub in; `netMain` then nets the main account to its normal side.
// A sub-account whose main account has no row keeps its own; a code shorter than eight characters is never
// folded.
template <class IsSub> void FoldSubAccounts(FlowRows& rows, IsSub isSub, bool netMain);

// The operating rows: both lines below 25, rows without a line included.
bool OperatingRow(const FlowRow& r);
// First pass (when `netBothSides`): a row with both sides above 0 keeps the difference on one side. Second
// pass: a negative side becomes the other side.
void OperatingPasses(FlowRows& rows, bool netBothSides);

// The line totals, 0 to 1000.
class LineTotals {
public:
    // Adds to a line; a line outside 0 to 1000 throws std::out_of_range.
    void add(int line, Currency amount);
    Currency at(int line) const { return totals_.at(static_cast<size_t>(line)); }

private:
    std::array<Currency, 1001> totals_{};
};

// Line numbers for accounts without one.
constexpr int kOtherReceiptsLine = 16;
constexpr int kOtherExpensesLine = 23;
constexpr int kBeginningCashRow = 56;
constexpr int kListHeadRow = 59;
constexpr int kFirstListRow = 60;

// A1, C5 and E8 of "Cash Flows" (which must be there: xlsx::XlsxError otherwise).
xlsx::Worksheet& CashFlowSheet(xlsx::Workbook& wb, const QString& headingLine1, const QDate& periodEnd);
// E59 "INFLOW", F59 "OUTFLOW" and from row 60 one row per flow row above `listedAbove` (compared as text):
// its name, code, amounts and lines, each amount added to its line (16 and 23 standing in for none).
// Answers the rows listed in order and the last row written (59 when none).
std::vector<const FlowRow*> WriteAccountList(xlsx::Worksheet& s, const FlowRows& rows,
                                             const QString& listedAbove, LineTotals& totals, int* lastRow);
// E56 the beginning cash, then E of lines 1 to 60 whose total is not zero.
void WriteLineTotals(xlsx::Worksheet& s, Currency beginningCash, const LineTotals& totals);
// "Schedule" (added before "Cash Flows" when the workbook has none): "Other Receipts" from B9 with the rows
// `receipt` picks, "Other Expenses" after them with the rows `expense` picks, each list with its total.
template <class Receipt, class Expense>
void WriteSchedule(xlsx::Workbook& wb, const FlowRows& rows, Receipt receipt, Expense expense);
xlsx::Worksheet& ScheduleSheet(xlsx::Workbook& wb);
void WriteScheduleList(xlsx::Worksheet& s, int& row, const QString& caption,
                       const std::vector<std::pair<QString, Currency>>& items);

// ---- templates --------------------------------------------------------------------------------------------

template <class IsSub> void FoldSubAccounts(FlowRows& rows, IsSub isSub, bool netMain) {
    const FlowRows subs = [&] {
        FlowRows out;
        for (const FlowRow& r : rows)
            if (r.AcctCode.size() >= 8 && isSub(r.AcctCode)) out.push_back(r);
        return out;
    }();
    for (const FlowRow& sub : subs) {
        const QString mainCode = sub.AcctCode.left(7) + QLatin1Char('0');
        FlowRow* main = nullptr;
        for (FlowRow& r : rows)
            if (r.AcctCode == mainCode) {
                main = &r;
                break;
            }
        if (!main) continue;
        main->InFlow -= sub.OutFlow;
        main->OutFlow -= sub.InFlow;
        if (netMain) main->netToNormalSide();
        for (auto it = rows.begin(); it != rows.end(); ++it)
            if (it->AcctCode == sub.AcctCode) {
                rows.erase(it);
                break;
            }
    }
}

template <class Receipt, class Expense>
void WriteSchedule(xlsx::Workbook& wb, const FlowRows& rows, Receipt receipt, Expense expense) {
    xlsx::Worksheet& s = ScheduleSheet(wb);
    std::vector<std::pair<QString, Currency>> receipts, expenses;
    for (const FlowRow& r : rows) {
        if (receipt(r) && !r.InFlow.isZero()) receipts.emplace_back(r.AcctName, r.InFlow);
        if (expense(r) && !r.OutFlow.isZero()) expenses.emplace_back(r.AcctName, r.OutFlow);
    }
    int row = 9;
    WriteScheduleList(s, row, QStringLiteral("Other Receipts"), receipts);
    WriteScheduleList(s, row, QStringLiteral("Other Expenses"), expenses);
}

} // namespace vantor::statements
