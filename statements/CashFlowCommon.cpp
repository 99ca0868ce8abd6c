/*
 * Turns ledger data into the figures of a cash-flow statement and writes them to the workbook.
 * Opening balances and vouchers are read fund by fund; account sums handed in as a map become flow
 * rows, which are netted in place. Writing the account list also adds each amount to the line
 * totals, so the totals are complete only after it and must be written later. The unit condition
 * is shared by the queries: its SQL text and its bound value belong together, and the value is
 * always the last placeholder.
 */
#include "statements/CashFlowCommon.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/xlsx/Workbook.h"
#include "statements/FundCodes.h"
#include "statements/StatementData.h"

#include <QDateTime>
#include <QLocale>
#include <stdexcept>

namespace vantor::statements {

using xlsx::CellRef;

namespace {

constexpr int kColA = 1, kColB = 2, kColC = 3, kColD = 4, kColE = 5, kColF = 6, kColG = 7, kColH = 8;

QDateTime atMidnight(const QDate& d) {
    return QDateTime(d, QTime(0, 0));
}

} // namespace

// The same test as sql(), for units already in memory. Units compare as text and are not trimmed
// here: above "00", "01" passes while "00" and an empty unit do not.
bool UnitCondition::accepts(const QString& unit) const {
    switch (kind) {
    case Kind::None:
        return true;
    case Kind::Equal:
        return unit == value;
    case Kind::Greater:
        return unit > value;
    }
    return true;
}

// Starts with " AND", so it must follow an existing condition of a WHERE clause. The column name
// goes into the statement as it stands; the value is left to the caller to bind.
QString UnitCondition::sql(const QString& column) const {
    switch (kind) {
    case Kind::None:
        return {};
    case Kind::Equal:
        return QStringLiteral(" AND %1 = ?").arg(column);
    case Kind::Greater:
        return QStringLiteral(" AND %1 > ?").arg(column);
    }
    return {};
}

// A consolidated run ignores the scope's code and leaves out unit "00" itself.
UnitCondition GeneralFundUnit(const StatementRun& run, const QString& econScopeCode) {
    return run.Scope == StatementScope::Consolidated ? UnitCondition::greater(QStringLiteral("00"))
                                                     : UnitCondition::equal(econScopeCode);
}

QStringList CashFlowFunds(db::Transaction& tr, const StatementRun& run) {
    if (run.AllTrustFunds()) return FundCodesInBooks(tr, FundRange::Trust);
    return {run.FundCode};
}

// Runs one prepared query once per fund and adds up the results. STARTDATE must equal the given
// day exactly; a balance opened on another date is not counted.
Currency BeginningCash(db::Transaction& tr, const QStringList& funds, const QDate& yearStart,
                       const QString& cutoff, const UnitCondition& unit) {
    db::Query q(tr.database(), tr);
    q.setSql(QStringLiteral("SELECT SUM(BEGINDEBIT) FROM GLSUMMARY"
                            " WHERE FUNDCODE = ? AND STARTDATE = ? AND ACCTCODE < ?") +
             unit.sql(QStringLiteral("ECONUNIT")));
    Currency sum;
    for (const QString& fund : funds) {
        q.bind(0, fund);
        q.bind(1, yearStart);
        q.bind(2, cutoff);
        // The fourth placeholder exists only when the condition added its text, so this test must
        // match the one in sql().
        if (unit.kind != UnitCondition::Kind::None) q.bind(3, unit.value);
        q.open();
        // SUM over no rows still returns one row, holding NULL; such a fund adds nothing.
        if (!q.eof() && !q.field(0).isNull()) sum += q.field(0).asCurrency();
        q.close();
    }
    return sum;
}

// Codes compare as text, and a line on the code itself does not count. A voucher without lines
// answers false here and in the two tests below.
bool PeriodVoucher::hasLineBelow(const QString& code) const {
    for (const VoucherLine& l : Lines)
        if (l.AcctCode < code) return true;
    return false;
}

bool PeriodVoucher::hasLineAbove(const QString& code) const {
    for (const VoucherLine& l : Lines)
        if (l.AcctCode > code) return true;
    return false;
}

// Differs from hasLineAbove at the code itself: for "10201030" a line on that very account is true
// here and false there.
bool PeriodVoucher::hasLineAtOrAbove(const QString& code) const {
    for (const VoucherLine& l : Lines)
        if (l.AcctCode >= code) return true;
    return false;
}

// The unit's condition has to stand between the date bounds and the PLAN clause, which closes the
// statement. That also makes its value the fourth placeholder.
QString PeriodVoucherLinesSql(const UnitCondition& unit) {
    // Headers first by fund and date, so the read costs the period; the lines by number.
    return QStringLiteral("SELECT H.JEVNUM, H.ECONUNIT, H.CLOSINGJEV, H.PARTICULARS, D.LINENUM, D.ACCTCODE,"
                          " D.DEBIT, D.CREDIT"
                          " FROM JEVH H JOIN JEVD D ON D.JEVNUM = H.JEVNUM"
                          " WHERE H.FUNDCODE = ? AND H.JEVDATE >= ? AND H.JEVDATE < ?") +
           unit.sql(QStringLiteral("H.ECONUNIT")) +
           QStringLiteral(" PLAN JOIN (H INDEX (JEVH_FUND_DATE), D INDEX (JEVD_JEVNUM))");
}

std::vector<PeriodVoucher> ReadPeriodVouchers(db::Transaction& tr, const QStringList& funds,
                                              const QDate& from, const QDate& to, const UnitCondition& unit) {
    // The map gives the result its number order, and its entries do not move when others are
    // added, so the pointer current stays valid while reading.
    std::map<QString, PeriodVoucher> byNumber;
    db::Query q(tr.database(), tr);
    q.setSql(PeriodVoucherLinesSql(unit));
    for (const QString& fund : funds) {
        q.bind(0, fund);
        q.bind(1, atMidnight(from));
        // The day after the last is the excluded bound, so vouchers with a time on the last day
        // are included.
        q.bind(2, atMidnight(to.addDays(1)));
        if (unit.kind != UnitCondition::Kind::None) q.bind(3, unit.value);
        PeriodVoucher* current = nullptr;
        QString currentNum;
        for (q.open(); !q.eof(); q.next()) {
            const QString num = q.field(0).asString().trimmed();
            // The map is searched only when the number changes. Lines of one voucher need not be
            // neighbours: a number that returns finds its entry again and adds to it.
            if (!current || num != currentNum) {
                auto [it, added] = byNumber.try_emplace(num);
                current = &it->second;
                currentNum = num;
                // The header fields are the same on each line of a voucher, so they are taken
                // once, from the first line read.
                if (added) {
                    current->JevNum = num;
                    current->EconUnit = q.field(1).asString().trimmed();
                    current->Closing = q.field(2).asString().trimmed() == QLatin1String("Y");
                    current->Particulars = q.field(3).asString().trimmed();
                }
            }
            VoucherLine l;
            // A NULL line number becomes 0 and sorts before the positive ones.
            l.LineNum = q.field(4).isNull() ? 0 : q.field(4).asInt();
            l.AcctCode = q.field(5).asString().trimmed();
            if (!q.field(6).isNull()) l.Debit = q.field(6).asCurrency();
            if (!q.field(7).isNull()) l.Credit = q.field(7).asCurrency();
            current->Lines.push_back(std::move(l));
        }
        q.close();
    }
    std::vector<PeriodVoucher> out;
    out.reserve(byNumber.size());
    for (auto& [num, v] : byNumber) {
        // The query sets no line order, so it is made here; the stable sort keeps lines of equal
        // number as they were read.
        std::stable_sort(v.Lines.begin(), v.Lines.end(),
                         [](const VoucherLine& a, const VoucherLine& b) { return a.LineNum < b.LineNum; });
        out.push_back(std::move(v));
    }
    return out;
}

// Keyed by the trimmed code, as are the voucher lines, so the two match. When a code occurs twice,
// the first row read is kept.
QHash<QString, ChartEntry> ReadChartEntries(db::Transaction& tr, const QString& fromCode) {
    QHash<QString, ChartEntry> out;
    db::Query q(tr.database(), tr);
    q.setSql(QStringLiteral("SELECT ACCTCODE, ACCTNAME, DC FROM CHART WHERE ACCTCODE >= ?"));
    q.bind(0, fromCode);
    for (q.open(); !q.eof(); q.next()) {
        const QString code = q.field(0).asString().trimmed();
        if (out.contains(code)) continue;
        out.insert(code, {q.field(1).asString().trimmed(), q.field(2).asString().trimmed()});
    }
    return out;
}

// The result may be negative: a debit-normal row with 30 in and 100 out becomes -70 in and 0 out.
// An account with no side known is netted to the outflow.
void FlowRow::netToNormalSide() {
    if (debitNormal()) {
        InFlow -= OutFlow;
        OutFlow = Currency();
    } else {
        OutFlow -= InFlow;
        InFlow = Currency();
    }
}

FlowRows FlowRowsFrom(const std::map<QString, FlowSums>& sums, const QHash<QString, ChartEntry>& chart) {
    FlowRows rows;
    rows.reserve(sums.size());
    for (const auto& [code, s] : sums) {
        FlowRow r;
        r.AcctCode = code;
        r.InFlow = s.Credit;
        r.OutFlow = s.Debit;
        const auto it = chart.constFind(code);
        // An account missing from the chart still gets its row, with an empty name and side.
        if (it != chart.constEnd()) {
            r.AcctName = it->AcctName;
            r.DC = it->DC;
        }
        const CashFlowLines lines = CashFlowLinesOf(code);
        r.InLine = lines.InLine;
        r.OutLine = lines.OutLine;
        rows.push_back(std::move(r));
    }
    return rows;
}

// The size test keeps at(7) inside the text.
QChar EighthCharacter(const QString& code) {
    return code.size() >= 8 ? code.at(7) : QChar();
}

bool OperatingRow(const FlowRow& r) {
    return r.InLine < 25 && r.OutLine < 25;
}

// Changes the rows in place and skips those that are not operating rows. With netBothSides, 100 in
// and 30 out become 70 in, and 30 in and 100 out become 70 out. The second loop runs in either
// case.
void OperatingPasses(FlowRows& rows, bool netBothSides) {
    if (netBothSides)
        for (FlowRow& r : rows) {
            if (!OperatingRow(r) || r.InFlow <= Currency() || r.OutFlow <= Currency()) continue;
            r.InFlow -= r.OutFlow;
            r.OutFlow = Currency();
            if (r.InFlow <= Currency()) {
                r.OutFlow = -r.InFlow;
                r.InFlow = Currency();
            }
        }
    // Handles sides that were negative on entry, as netting to the normal side can leave them: -70
    // in and 0 out become 0 in and 70 out.
    for (FlowRow& r : rows) {
        if (!OperatingRow(r)) continue;
        if (r.InFlow < Currency()) {
            r.OutFlow = -r.InFlow;
            r.InFlow = Currency();
        }
        if (r.OutFlow < Currency()) {
            r.InFlow = -r.OutFlow;
            r.OutFlow = Currency();
        }
    }
}

void LineTotals::add(int line, Currency amount) {
    // Checked before the cast, since a negative line would turn into a huge index.
    if (line < 0 || line > 1000)
        throw std::out_of_range(
            QStringLiteral("Cash-flow line %1 is outside 0 to 1000.").arg(line).toStdString());
    totals_[static_cast<size_t>(line)] += amount;
}

xlsx::Worksheet& CashFlowSheet(xlsx::Workbook& wb, const QString& headingLine1, const QDate& periodEnd) {
    xlsx::Worksheet& s = wb.sheet(QStringLiteral("Cash Flows"));
    s.setText({1, kColA}, headingLine1);
    // The C locale keeps the month name in English on any machine.
    s.setText({5, kColC}, QStringLiteral("For the Period Ended ") +
                              QLocale::c().toString(periodEnd, QStringLiteral("MMMM d, yyyy")));
    s.setText({8, kColE}, QString::number(periodEnd.year()));
    return s;
}

std::vector<const FlowRow*> WriteAccountList(xlsx::Worksheet& s, const FlowRows& rows,
                                             const QString& listedAbove, LineTotals& totals, int* lastRow) {
    s.setText({kListHeadRow, kColE}, QStringLiteral("INFLOW"));
    s.setText({kListHeadRow, kColF}, QStringLiteral("OUTFLOW"));
    std::vector<const FlowRow*> listed;
    int row = kFirstListRow;
    for (const FlowRow& r : rows) {
        // A row left out here is missing from the list and from the line totals as well.
        if (!(r.AcctCode > listedAbove)) continue;
        totals.add(r.InLine == 0 ? kOtherReceiptsLine : r.InLine, r.InFlow);
        totals.add(r.OutLine == 0 ? kOtherExpensesLine : r.OutLine, r.OutFlow);
        s.setText({row, kColC}, r.AcctName);
        s.setText({row, kColD}, r.AcctCode);
        if (!r.InFlow.isZero()) s.setNumber({row, kColE}, r.InFlow);
        if (!r.OutFlow.isZero()) s.setNumber({row, kColF}, r.OutFlow);
        if (r.InLine != 0) s.setNumber({row, kColG}, static_cast<double>(r.InLine));
        if (r.OutLine != 0) s.setNumber({row, kColH}, static_cast<double>(r.OutLine));
        // These pointers refer into rows, so they hold only while the caller neither changes the
        // size of that vector nor destroys it.
        listed.push_back(&r);
        ++row;
    }
    // The counter is already one past the last row written; with nothing listed it gives 59, the
    // head row.
    if (lastRow) *lastRow = row - 1;
    return listed;
}

void WriteLineTotals(xlsx::Worksheet& s, Currency beginningCash, const LineTotals& totals) {
    s.setNumber({kBeginningCashRow, kColE}, beginningCash);
    for (int line = 1; line <= 60; ++line)
        if (!totals.at(line).isZero()) s.setNumber({line, kColE}, totals.at(line));
}

xlsx::Worksheet& ScheduleSheet(xlsx::Workbook& wb) {
    // An existing sheet is returned as it is, so a repeated call adds no second one.
    if (xlsx::Worksheet* s = wb.findSheet(QStringLiteral("Schedule"))) return *s;
    xlsx::Worksheet& cashFlows = wb.sheet(QStringLiteral("Cash Flows"));
    xlsx::Worksheet& schedule = wb.addSheet(QStringLiteral("Schedule"), &cashFlows);
    wb.moveSheet(cashFlows, schedule);
    return schedule;
}

// Advances the caller's row past the total, so a following list starts right below. From row 9,
// two items give the caption in B9, the items in rows 10 and 11, the total in D12, and leave row
// at 13. An empty list still writes its caption and a total of 0.
void WriteScheduleList(xlsx::Worksheet& s, int& row, const QString& caption,
                       const std::vector<std::pair<QString, Currency>>& items) {
    s.setText({row, kColB}, caption);
    ++row;
    Currency total;
    for (const auto& [name, amount] : items) {
        s.setText({row, kColC}, name);
        s.setNumber({row, kColD}, amount);
        total += amount;
        ++row;
    }
    s.setNumber({row, kColD}, total);
    ++row;
}

} // namespace vantor::statements
