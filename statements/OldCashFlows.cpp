/*
 * Builds the old chart's cash-flow sheets by turning balances or voucher lines into amounts per
 * account and adding those up along the rows of a template. Each builder loads the chart twice,
 * once for the chosen span and once for the same span a year earlier, and fills the debit and
 * credit of both copies. A shared walk then reads the template downwards, clears its control
 * entries and hands total rows and range rows to the builder's own handlers. The handlers mark the
 * accounts they used and may collect schedule lines, so the account listing and the schedule can
 * only be written after the walk.
 */
#include "statements/OldCashFlows.h"

#include "core/SharedRoutines.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/xlsx/Workbook.h"
#include "statements/AccountRanges.h"
#include "statements/FundCodes.h"

#include <QLocale>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace vantor::statements {

using xlsx::CellRef;

namespace {

// Account codes below this one are cash accounts.
const QString kCashBoundary = QStringLiteral("120");
// The old chart's upper bounds of a range are cut to three characters.
constexpr int kOldCodeLength = 3;

// Columns count from 1 here, so A is 1 and J, which holds the template's control entries, is 10.
constexpr int kColA = 1, kColB = 2, kColC = 3, kColD = 4, kColE = 5, kColF = 6, kColG = 7, kColH = 8,
              kColI = 9, kColJ = 10;
constexpr int kFirstTemplateRow = 10;
// The walks end at row 60 or 50, so a listing that starts here never overwrites a template row.
constexpr int kListingRow = 64;

// One account of the chart with the amounts of a period.
struct Account {
    QString AcctCode;
    QString AcctName;
    QString NormalBalance;
    QString CashFlow;
    // What these two hold depends on who filled them. balanceChange sets only the account's normal
    // side, as a signed net change, while markedMovements adds gross amounts to both sides.
    Currency Debit;
    Currency Credit;
    // Inflow and OutFlow are filled only by the build from signs; the other two builds leave them
    // at zero.
    Currency Inflow;
    Currency OutFlow;
    // Gets one "Y" for each template row that took the account in the current year. "YY" in the
    // listing therefore shows an account counted in two rows, and an empty cell one that no row
    // took.
    QString Used;
    // Anything but "D", an empty value included, is treated as credit-normal.
    bool debitNormal() const { return NormalBalance == QLatin1String("D"); }
};

// The chart in code order, found by code.
class Accounts {
public:
    // Replaces the whole content, so pointers handed out by find or select must not be kept across
    // a second load.
    void load(db::Transaction& tr) {
        rows_.clear();
        index_.clear();
        db::Query q(tr.database(), tr);
        q.setSql(QStringLiteral("SELECT ACCTCODE, ACCTNAME, DC, CASHFLOW FROM CHART ORDER BY ACCTCODE"));
        for (q.open(); !q.eof(); q.next()) {
            Account a;
            a.AcctCode = q.field(0).asString().trimmed();
            // Codes are compared after trimming. If two rows of CHART give the same code, the
            // first one read stays and the later one is dropped.
            if (index_.count(a.AcctCode)) continue;
            a.AcctName = q.field(1).asString().trimmed();
            a.NormalBalance = q.field(2).asString().trimmed();
            a.CashFlow = q.field(3).asString().trimmed();
            // The index keeps positions, not pointers, because rows_ may move its elements while
            // it grows.
            index_[a.AcctCode] = rows_.size();
            rows_.push_back(a);
        }
    }
    // Answers null for a code that is not in the chart; the readers below skip such rows, so their
    // amounts reach no statement.
    Account* find(const QString& code) {
        const auto it = index_.find(code.trimmed());
        return it == index_.end() ? nullptr : &rows_[it->second];
    }
    std::vector<Account>& rows() { return rows_; }
    // The accounts of a template list, in code order.
    std::vector<Account*> select(const AccountRanges& ranges) {
        // The loop runs over accounts and not over ranges, so an account covered twice, as 410 in
        // "401-429;410", is still listed once.
        std::vector<Account*> out;
        for (Account& a : rows_)
            if (InAccountRanges(ranges, a.AcctCode)) out.push_back(&a);
        return out;
    }

private:
    std::vector<Account> rows_;
    std::map<QString, size_t> index_;
};

struct ScheduleLine {
    QString AcctCode;
    QString Descr;
    Currency Amount;
};

struct Schedule {
    std::vector<ScheduleLine> Receipts;
    std::vector<ScheduleLine> Disbursements;
};

// The C locale keeps the month names English whatever the machine's settings are.
QString monthName(const QDate& d) {
    return QLocale::c().toString(d, QStringLiteral("MMMM"));
}

// --- reads -------------------------------------------------------------------------------------------------

QStringList openingFunds(db::Transaction& tr, const QString& fundCode) {
    return OldCashFlowVoucherFunds(tr, fundCode);
}

// Sum of BEGINDEBIT of the cash accounts at the year's first day.
Currency beginningCash(db::Transaction& tr, const QStringList& funds, const QDate& yearStart) {
    db::Query q(tr.database(), tr);
    q.setSql(QStringLiteral("SELECT SUM(BEGINDEBIT) FROM GLSUMMARY"
                            " WHERE FUNDCODE = ? AND STARTDATE = ? AND ACCTCODE < '120'"));
    Currency sum;
    // One prepared query serves all funds: it is bound again and closed on each round, and the
    // sums add up across the funds.
    for (const QString& fund : funds) {
        q.bind(0, fund);
        q.bind(1, yearStart);
        q.open();
        if (!q.eof()) sum += q.field(0).asCurrency();
        q.close();
    }
    return sum;
}

// Each account's change since the year's opening, on its normal side, from the stored balances of the
// accounts above "120". `strict`: leave out rows with an empty amount or nothing in them.
void balanceChange(db::Transaction& tr, Accounts& tb, const QString& monthFund,
                   const QStringList& openingFundList, const QDate& monthStart, const QDate& yearStart,
                   bool strict) {
    // Works in two steps: the closing balances of the month are set first, then the opening
    // balances of the year are subtracted. A debit-normal account that closes at 500 and opened at
    // 300 ends with Debit 200. An account without a closing row ends with its opening balance
    // negated.
    db::Query q(tr.database(), tr);
    q.setSql(QStringLiteral("SELECT ACCTCODE, SUM(COALESCE(ENDDEBIT, 0)), SUM(COALESCE(ENDCREDIT, 0))"
                            " FROM GLSUMMARY WHERE FUNDCODE = ? AND STARTDATE = ? AND ACCTCODE > '120'") +
             (strict ? QStringLiteral(" AND ENDDEBIT IS NOT NULL AND ENDCREDIT IS NOT NULL"
                                      " AND (ENDDEBIT <> 0 OR ENDCREDIT <> 0)")
                     : QString()) +
             QStringLiteral(" GROUP BY ACCTCODE"));
    // The closing balance is read under the run's own fund code only, whereas the openings below
    // are summed over the whole list of funds. For "30000" the two therefore come from different
    // rows of GLSUMMARY.
    q.bind(0, monthFund);
    q.bind(1, monthStart);
    for (q.open(); !q.eof(); q.next()) {
        Account* a = tb.find(q.field(0).asString());
        if (!a) continue;
        const Currency d = q.field(1).asCurrency(), c = q.field(2).asCurrency();
        // Plain assignment is enough here because GROUP BY gives one row per account and the
        // closing is read for a single fund. The opening pass must subtract in place, since it
        // runs once for each fund.
        if (a->debitNormal())
            a->Debit = d - c;
        else
            a->Credit = c - d;
    }
    q.close();

    q.setSql(QStringLiteral("SELECT ACCTCODE, SUM(COALESCE(BEGINDEBIT, 0)), SUM(COALESCE(BEGINCREDIT, 0))"
                            " FROM GLSUMMARY WHERE FUNDCODE = ? AND STARTDATE = ? AND ACCTCODE > '120'") +
             (strict ? QStringLiteral(" AND BEGINDEBIT IS NOT NULL AND BEGINCREDIT IS NOT NULL"
                                      " AND (BEGINDEBIT <> 0 OR BEGINCREDIT <> 0)")
                     : QString()) +
             QStringLiteral(" GROUP BY ACCTCODE"));
    // The strict filter applies to the opening rows on their own columns, so an account dropped
    // from the closing read can still have its opening subtracted.
    for (const QString& fund : openingFundList) {
        q.bind(0, fund);
        q.bind(1, yearStart);
        for (q.open(); !q.eof(); q.next()) {
            Account* a = tb.find(q.field(0).asString());
            if (!a) continue;
            const Currency d = q.field(1).asCurrency(), c = q.field(2).asCurrency();
            if (a->debitNormal())
                a->Debit -= d - c;
            else
                a->Credit -= c - d;
        }
        q.close();
    }
}

// Takes the movements of the span's vouchers without a cash line out of the change; answers how many
// accounts it adjusted. Those vouchers are few: their numbers are listed first, then only their lines read.
int removeNonCash(db::Transaction& tr, Accounts& tb, const QStringList& funds, const QDate& from,
                  const QDate& until) {
    // The balances build calls this twice in one transaction, for the current and the previous
    // year. Without emptying TMP first, the second call would also take out the first call's
    // vouchers.
    db::Query clear(tr.database(), tr);
    clear.setSql(QStringLiteral("DELETE FROM TMP"));
    clear.exec();
    db::Query fill(tr.database(), tr);
    fill.setSql(OldNonCashVouchersSql());
    // The numbers of all funds are gathered in TMP before the lines are read once. Reading inside
    // this loop would subtract the earlier funds' lines again.
    for (const QString& fund : funds) {
        fill.bind(QStringLiteral("FUND"), fund);
        fill.bind(QStringLiteral("FROM"), QDateTime(from, QTime(0, 0)));
        // The end of the span is exclusive, so a voucher that carries a time on the last day still
        // counts.
        fill.bind(QStringLiteral("UNTIL"), QDateTime(until, QTime(0, 0)));
        fill.exec();
    }
    db::Query lines(tr.database(), tr);
    lines.setSql(OldNonCashLinesSql());
    int adjusted = 0;
    for (lines.open(); !lines.eof(); lines.next()) {
        Account* a = tb.find(lines.field(0).asString());
        if (!a) continue;
        const Currency d = lines.field(1).asCurrency(), c = lines.field(2).asCurrency();
        // Subtracts on the same side that balanceChange filled. A change of 200 with 50 of
        // non-cash debits leaves 150.
        if (a->debitNormal())
            a->Debit -= d - c;
        else
            a->Credit -= c - d;
        // Counts accounts found in the chart, even when their debits and credits cancel out. The
        // caller takes the depreciation adjustment only if this stays at zero.
        ++adjusted;
    }
    lines.close();
    return adjusted;
}

// Gross debits and credits of the marked vouchers' lines of a span.
void markedMovements(db::Transaction& tr, Accounts& tb, const QStringList& funds, const QDate& from,
                     const QDate& until) {
    db::Query q(tr.database(), tr);
    q.setSql(OldMarkedLinesSql());
    for (const QString& fund : funds) {
        // Bound by position, so the order must stay that of :FUND, :FROM and :UNTIL in
        // OldMarkedLinesSql.
        q.bind(0, fund);
        q.bind(1, QDateTime(from, QTime(0, 0)));
        q.bind(2, QDateTime(until, QTime(0, 0)));
        for (q.open(); !q.eof(); q.next()) {
            Account* a = tb.find(q.field(0).asString());
            if (!a) continue;
            // Both sides grow separately and nothing is netted here; rows that need a net amount
            // subtract one side from the other later.
            a->Debit += q.field(1).asCurrency();
            a->Credit += q.field(2).asCurrency();
        }
        q.close();
    }
}

// The depreciation adjustment: the change of the accumulated depreciation accounts against the depreciation
// expenses, taken when no voucher without a cash line was left to remove.
Currency depreciationAdjustment(Accounts& tb) {
    // Both sums are negative when depreciation grows. If accumulated depreciation rises by 100 and
    // the expense by 80, a is -100 and b is -80, so the result is -20, which the statement shows
    // as a receipt of 20. Equal movements give zero.
    Currency a, b;
    for (const Account& acct : tb.rows()) {
        // The bounds are compared as text, so "3021" lies inside while "3501" sorts after "350"
        // and stays out.
        if (acct.AcctCode >= QLatin1String("302") && acct.AcctCode <= QLatin1String("350"))
            a += acct.Debit - acct.Credit;
        if (acct.AcctCode >= QLatin1String("902") && acct.AcctCode <= QLatin1String("950"))
            b += acct.Credit - acct.Debit;
    }
    return a - b;
}

// --- the sheet ---------------------------------------------------------------------------------------------

enum class Part { Operating, Later };
enum class Direction { Inflow, Outflow };

// One object is reused for the whole walk. Row, Label and Entry are set anew for each row, while
// part and direction carry over from the rows above until a text changes them.
struct TemplateRow {
    int Row = 0;
    Part part = Part::Operating;
    Direction direction = Direction::Inflow;
    QString Label;
    QString Entry;
};

// What a build does with the rows of its template; the walk itself reads the part, label and direction.
struct RowHandlers {
    // The walk calls both handlers without testing them, so a build has to set both before it
    // starts; an empty std::function would throw.
    std::function<void(const TemplateRow&)> total; // "INFLOW" / "OUTFLOW"
    std::function<void(const TemplateRow&, const AccountRanges&)> range;
};

void writeHeadings(xlsx::Worksheet& s, const OldCashFlowRun& run) {
    s.setText(CellRef{6, kColA}, CashFlowAsOf(run.monthEnd()));
    s.setText(CellRef{9, kColH}, QString::number(run.Year).rightJustified(4, QLatin1Char('0')));
    s.setText(CellRef{9, kColI}, QString::number(run.Year - 1).rightJustified(4, QLatin1Char('0')));
    s.setText(CellRef{8, kColA}, run.FundCaption + QLatin1Char(' ') + run.FundCode);
}

// Goes strictly from top to bottom because part and direction depend on the rows already passed.
// Entries other than "ACCOUNTANTNAME" are matched in capitals only, and whatever matches no
// keyword is parsed as a list of account ranges.
void walkTemplate(xlsx::Worksheet& s, int lastRow, const OldCashFlowRun& run, Currency beginCurrent,
                  Currency beginPrevious, const RowHandlers& h) {
    TemplateRow t;
    for (int r = kFirstTemplateRow; r <= lastRow; ++r) {
        t.Row = r;
        // Tested before rows without an entry are skipped, since a heading row may carry the text
        // and no entry. The part never switches back to operating.
        if (s.text(CellRef{r, kColB}).trimmed().toUpper().contains(QLatin1String("INVESTING ACTIVITIES")))
            t.part = Part::Later;
        t.Label = s.text(CellRef{r, kColC}).trimmed();
        const QString upper = t.Label.toUpper();
        // "OUTFLOW" does not contain "INFLOW", so the two tests do not disturb each other. A label
        // holding both words ends as outflow, and one holding neither keeps the direction above
        // it.
        if (upper.contains(QLatin1String("INFLOW"))) t.direction = Direction::Inflow;
        if (upper.contains(QLatin1String("OUTFLOW"))) t.direction = Direction::Outflow;
        t.Entry = s.text(CellRef{r, kColJ}).trimmed();
        if (t.Entry.isEmpty()) continue;
        const CellRef entryCell{r, kColJ};
        if (t.Entry.toUpper() == QLatin1String("ACCOUNTANTNAME")) {
            s.clearContents(entryCell);
            for (int c = kColA; c <= kColI; ++c)
                if (s.text(CellRef{r, c}).trimmed().toUpper() == QLatin1String("ACCOUNTANTNAME"))
                    s.setText(CellRef{r, c}, run.AccountantName);
        } else if (t.Entry == QLatin1String("BEGINNING")) {
            s.setNumber(CellRef{r, kColH}, beginCurrent);
            s.setNumber(CellRef{r, kColI}, beginPrevious);
            s.clearContents(entryCell);
        } else if (t.Entry == QLatin1String("INFLOW") || t.Entry == QLatin1String("OUTFLOW")) {
            // The cell is cleared before the handler runs, but t still holds the entry, from which
            // the handlers tell the two kinds of total apart.
            s.clearContents(entryCell);
            h.total(t);
        } else {
            s.clearContents(entryCell);
            h.range(t, ParseAccountRanges(t.Entry, kOldCodeLength));
        }
    }
}

// Totals of the range rows of each direction since that direction's last total row.
class DirectionTotals {
public:
    void add(Direction d, Currency current, Currency previous) {
        // The row's direction picks the pair; its first member is the current year and its second
        // the previous one.
        auto& t = d == Direction::Inflow ? inflow_ : outflow_;
        t.first += current;
        t.second += previous;
    }
    void write(xlsx::Worksheet& s, const TemplateRow& t) {
        // The side comes from the entry and not from the direction carried down the sheet, so a
        // total row may stand anywhere below its range rows.
        auto& total = t.Entry == QLatin1String("INFLOW") ? inflow_ : outflow_;
        s.setNumber(CellRef{t.Row, kColH}, total.first);
        s.setNumber(CellRef{t.Row, kColI}, total.second);
        // Starts the next section at zero. After range rows of 100 and 50 the total row shows 150,
        // and the next total of that direction counts only what follows.
        total = {};
    }

private:
    std::pair<Currency, Currency> inflow_, outflow_;
};

// Lists the whole chart, accounts without amounts included, with the current year's figures only.
// It must follow the walk, which fills Used.
void writeListing(xlsx::Worksheet& s, Accounts& tb) {
    int r = kListingRow;
    for (const Account& a : tb.rows()) {
        s.setText(CellRef{r, kColF}, a.Used);
        s.setText(CellRef{r, kColG}, a.AcctCode);
        s.setNumber(CellRef{r, kColH}, a.Debit);
        s.setNumber(CellRef{r, kColI}, a.Credit);
        ++r;
    }
}

void writeSchedule(xlsx::Workbook& wb, const Schedule& schedule) {
    xlsx::Worksheet& s = wb.sheet(QStringLiteral("Schedule"));
    wb.setActiveSheet(s);
    s.setText(CellRef{3, kColB}, QStringLiteral("OTHER RECEIPTS"));
    // Writes the lines from row r down with their total directly below, and answers the row of
    // that total. An empty list still gets its total, in row r itself.
    auto lines = [&s](int r, const std::vector<ScheduleLine>& list) {
        Currency total;
        for (const ScheduleLine& l : list) {
            s.setText(CellRef{r, kColB}, l.AcctCode);
            s.setText(CellRef{r, kColC}, l.Descr);
            s.setNumber(CellRef{r, kColD}, l.Amount);
            total += l.Amount;
            ++r;
        }
        s.setNumber(CellRef{r, kColD}, total);
        return r;
    };
    const int receiptsTotal = lines(5, schedule.Receipts);
    // The second block moves with the length of the first. Three receipts fill rows 5 to 7 with
    // the total in row 8, so this caption goes to row 10 and the disbursements start in row 12.
    s.setText(CellRef{receiptsTotal + 2, kColB}, QStringLiteral("OTHER DISBURSEMENTS"));
    lines(receiptsTotal + 4, schedule.Disbursements);
}

// Used when credits exceed debits, which raises a credit-normal account and lowers any other; the
// wording follows from that and the amount is positive.
ScheduleLine receiptLine(const Account& a) {
    return {a.AcctCode,
            (a.NormalBalance == QLatin1String("C") ? QStringLiteral("Increase in ")
                                                   : QStringLiteral("Decrease in ")) +
                a.AcctName,
            a.Credit - a.Debit};
}

// The mirror of receiptLine, for accounts whose debits exceed their credits.
ScheduleLine disbursementLine(const Account& a) {
    return {a.AcctCode,
            (a.NormalBalance == QLatin1String("D") ? QStringLiteral("Increase in ")
                                                   : QStringLiteral("Decrease in ")) +
                a.AcctName,
            a.Debit - a.Credit};
}

// These labels must match the template's trimmed text exactly, including case. They contain
// neither "INFLOW" nor "OUTFLOW", so such a row takes its direction from a row above.
const QString kOtherReceipts = QStringLiteral("Other Receipts");
const QString kOtherDisbursements = QStringLiteral("Other Disbursements");

// What an account adds to an operating row of the two statements that keep a schedule. `schedule` is null
// on the previous-year pass.
Currency operatingAmount(const TemplateRow& t, const Account& a, Schedule* schedule) {
    // The two "Other" rows take an account only when its net falls on their side, so the same
    // range list can stand in both. An account with debits 30 above its credits adds nothing to
    // receipts and 30 to disbursements.
    if (t.Label == kOtherReceipts) {
        if (a.Credit <= a.Debit) return {};
        if (schedule) schedule->Receipts.push_back(receiptLine(a));
        return a.Credit - a.Debit;
    }
    if (t.Label == kOtherDisbursements) {
        if (a.Debit <= a.Credit) return {};
        if (schedule) schedule->Disbursements.push_back(disbursementLine(a));
        return a.Debit - a.Credit;
    }
    // Ordinary rows take the net amount with its sign, so an account that moved the other way
    // reduces the row.
    return t.direction == Direction::Inflow ? a.Credit - a.Debit : a.Debit - a.Credit;
}

// The balances build's rule for the investing and financing rows.
Currency laterFromBalances(Direction d, const Account& a) {
    // Only the normal side is filled in this build, so its sign tells the direction. A
    // debit-normal change of -70 is an inflow of 70 and one of +70 an outflow of 70. Accounts
    // whose normal balance is neither "D" nor "C" add nothing.
    const bool debit = a.NormalBalance == QLatin1String("D"), credit = a.NormalBalance == QLatin1String("C");
    if (d == Direction::Inflow) {
        if (debit && a.Debit.isNegative()) return -a.Debit;
        if (credit && a.Credit > Currency()) return a.Credit;
    } else {
        if (debit && a.Debit > Currency()) return a.Debit;
        if (credit && a.Credit.isNegative()) return -a.Credit;
    }
    return {};
}

// Takes one gross side without netting: credits of 100 and debits of 40 give an inflow row 100 and
// an outflow row 40.
Currency laterFromMarks(Direction d, const Account& a) {
    return d == Direction::Inflow ? a.Credit : a.Debit;
}

// The two statements that keep a schedule: balances (with the depreciation adjustment) and marked vouchers.
void fillScheduledStatement(xlsx::Workbook& wb, const OldCashFlowRun& run, Accounts& tb, Accounts& pb,
                            Currency beginCurrent, Currency beginPrevious, int lastRow,
                            const std::function<Currency(Direction, const Account&)>& later,
                            std::optional<std::pair<Currency, Currency>> depreciation, bool periodCaption) {
    xlsx::Worksheet& s = wb.sheet(QStringLiteral("Cash Flows"));
    wb.setActiveSheet(s);
    s.setText(CellRef{1, kColA}, run.HeadingLine1);
    if (periodCaption) s.setText(CellRef{5, kColA}, CashFlowPeriodOf(run.monthEnd()));
    writeHeadings(s, run);

    Schedule schedule;
    DirectionTotals totals;
    RowHandlers h;
    h.total = [&](const TemplateRow& t) { totals.write(s, t); };
    h.range = [&](const TemplateRow& t, const AccountRanges& ranges) {
        // Runs once for each year over the same ranges. Only the current year passes a schedule,
        // and the null pointer of the other pass also keeps it from setting Used marks.
        auto pass = [&](Accounts& table, Schedule* sched, Currency adjustment) {
            Currency sum;
            for (Account* a : table.select(ranges)) {
                sum += t.part == Part::Operating ? operatingAmount(t, *a, sched) : later(t.direction, *a);
                if (sched) a->Used += QLatin1Char('Y');
            }
            // The sign decides where the adjustment goes: a negative one raises receipts, a
            // positive one disbursements, both as positive amounts, and zero appears nowhere. It
            // is added to the row and to the schedule alike.
            if (t.Label == kOtherReceipts && adjustment.isNegative()) {
                sum += -adjustment;
                if (sched)
                    sched->Receipts.push_back(
                        {QString(), QStringLiteral("Adjusment in Depreciation"), -adjustment});
            } else if (t.Label == kOtherDisbursements && adjustment > Currency()) {
                sum += adjustment;
                if (sched)
                    sched->Disbursements.push_back(
                        {QString(), QStringLiteral("Adjusment in Depreciation"), adjustment});
            }
            return sum;
        };
        // Without a depreciation pair the adjustment is zero and neither branch above is taken.
        const Currency current = pass(tb, &schedule, depreciation ? depreciation->first : Currency());
        const Currency previous = pass(pb, nullptr, depreciation ? depreciation->second : Currency());
        s.setNumber(CellRef{t.Row, kColH}, current);
        s.setNumber(CellRef{t.Row, kColI}, previous);
        totals.add(t.direction, current, previous);
    };
    walkTemplate(s, lastRow, run, beginCurrent, beginPrevious, h);
    writeListing(s, tb);
    writeSchedule(wb, schedule);
}

// Turns the last day of a span into the exclusive upper bound that the voucher queries expect.
QDate dayAfter(const QDate& d) {
    return d.addDays(1);
}

} // namespace

QDate OldCashFlowRun::monthEnd() const {
    return LastDayOfMonth(monthStart());
}

// Only Year changes, because the dates are derived from Year and Month on each call. The end of
// February thus follows the earlier year by itself.
OldCashFlowRun OldCashFlowRun::previousYear() const {
    OldCashFlowRun p = *this;
    p.Year = Year - 1;
    return p;
}

QString CashFlowAsOf(const QDate& monthEnd) {
    return QStringLiteral("As of ") + monthName(monthEnd) + QLatin1Char(' ') +
           QStringLiteral("%1").arg(monthEnd.day(), 2, 10, QLatin1Char('0')) + QLatin1Char(',') +
           QString::number(monthEnd.year());
}

QString CashFlowPeriodOf(const QDate& monthEnd) {
    const bool yearEnd = monthEnd.month() == 12 && monthEnd.day() == 31;
    return (yearEnd ? QStringLiteral("For the Year Ended ") : QStringLiteral("For the Period Ended ")) +
           QLocale::c().toString(monthEnd, QStringLiteral("MMMM d, yyyy"));
}

QStringList OldCashFlowVoucherFunds(db::Transaction& tr, const QString& fundCode) {
    if (fundCode == kAllTrustFundsCode) return FundCodesInBooks(tr, FundRange::Trust);
    return {fundCode};
}

// DISTINCT matters because a number listed twice would double its lines in the later join. A
// voucher with no lines at all is listed too, but adds nothing. The plan names its indexes, so
// JEVH_FUND_DATE and JEVD_JEVNUM must exist under these names.
QString OldNonCashVouchersSql() {
    return QStringLiteral(
        "INSERT INTO TMP (JEVNUM)"
        " SELECT DISTINCT H.JEVNUM FROM JEVH H"
        " WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :FROM AND H.JEVDATE < :UNTIL AND H.JEVNUM IS NOT NULL"
        " AND NOT EXISTS (SELECT 1 FROM JEVD D WHERE D.JEVNUM = H.JEVNUM AND D.ACCTCODE < '120'"
        " PLAN (D INDEX (JEVD_JEVNUM)))"
        " PLAN SORT (H INDEX (JEVH_FUND_DATE))");
}

// Has no span or fund of its own and reads TMP whole, so TMP must hold exactly the vouchers of the
// wanted span.
QString OldNonCashLinesSql() {
    return QStringLiteral(
        "SELECT D.ACCTCODE, SUM(D.DEBIT), SUM(D.CREDIT) FROM TMP T JOIN JEVD D ON D.JEVNUM = T.JEVNUM"
        " WHERE D.ACCTCODE >= '120'"
        " GROUP BY D.ACCTCODE"
        " PLAN SORT (JOIN (T NATURAL, D INDEX (JEVD_JEVNUM)))");
}

// Relies on the marks as they stand; a voucher counts by its stored mark, whatever its lines are
// now.
QString OldMarkedLinesSql() {
    return QStringLiteral(
        "SELECT D.ACCTCODE, SUM(D.DEBIT), SUM(D.CREDIT) FROM JEVH H JOIN JEVD D ON D.JEVNUM = H.JEVNUM"
        " WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :FROM AND H.JEVDATE < :UNTIL AND H.CASHFLOWJEV = 'Y'"
        " GROUP BY D.ACCTCODE"
        " PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), D INDEX (JEVD_JEVNUM)))");
}

void OldCashFlowsFromBalances(db::Transaction& tr, xlsx::Workbook& wb, const OldCashFlowRun& run) {
    const OldCashFlowRun prev = run.previousYear();
    const QStringList funds = openingFunds(tr, run.FundCode);
    const Currency beginCurrent = beginningCash(tr, funds, run.yearStart());
    const Currency beginPrevious = beginningCash(tr, funds, prev.yearStart());

    Accounts tb, pb;
    tb.load(tr);
    pb.load(tr);
    // The order of the three steps matters: the change is set first, then the non-cash movements
    // are taken out, and only then does their count decide whether tb is searched for the
    // depreciation adjustment.
    balanceChange(tr, tb, run.FundCode, funds, run.monthStart(), run.yearStart(), true);
    const int adjusted = removeNonCash(tr, tb, funds, run.yearStart(), dayAfter(run.monthEnd()));
    const Currency l = adjusted == 0 ? depreciationAdjustment(tb) : Currency();
    // The previous year is read without the strict filter, so a row with one empty amount counts
    // here but not in the current year.
    balanceChange(tr, pb, run.FundCode, funds, prev.monthStart(), prev.yearStart(), false);
    const int adjustedPrev = removeNonCash(tr, pb, funds, prev.yearStart(), dayAfter(prev.monthEnd()));
    const Currency lPrev = adjustedPrev == 0 ? depreciationAdjustment(pb) : Currency();

    fillScheduledStatement(wb, run, tb, pb, beginCurrent, beginPrevious, 60, laterFromBalances,
                           std::make_pair(l, lPrev), true);
}

void OldCashFlowsFromMarks(db::Transaction& tr, xlsx::Workbook& wb, const OldCashFlowRun& run) {
    const OldCashFlowRun prev = run.previousYear();
    const QStringList funds = openingFunds(tr, run.FundCode);
    const Currency beginCurrent = beginningCash(tr, funds, run.yearStart());
    const Currency beginPrevious = beginningCash(tr, funds, prev.yearStart());

    Accounts tb, pb;
    tb.load(tr);
    pb.load(tr);
    // Only voucher lines are read for both years, so the stored closing balances play no part in
    // this build.
    markedMovements(tr, tb, funds, run.yearStart(), dayAfter(run.monthEnd()));
    markedMovements(tr, pb, funds, prev.yearStart(), dayAfter(prev.monthEnd()));

    fillScheduledStatement(wb, run, tb, pb, beginCurrent, beginPrevious, 50, laterFromMarks, std::nullopt,
                           false);
}

QStringList OldCashFlowsFromSigns(db::Transaction& tr, xlsx::Workbook& wb, const OldCashFlowRun& run) {
    const OldCashFlowRun prev = run.previousYear();
    const QStringList funds = openingFunds(tr, run.FundCode);
    const Currency beginCurrent = beginningCash(tr, funds, run.yearStart());
    const Currency beginPrevious = beginningCash(tr, funds, prev.yearStart());

    xlsx::Worksheet& s = wb.sheet(QStringLiteral("Cash Flows 2"));
    wb.setActiveSheet(s);
    s.setText(CellRef{1, kColA}, run.HeadingLine1);

    Accounts tb, pb;
    tb.load(tr);
    pb.load(tr);
    // The two years come from different sources: the current one from the change of the balances,
    // the previous one from the gross lines of the marked vouchers. Hence the different handling
    // of tb and pb below.
    balanceChange(tr, tb, run.FundCode, funds, run.monthStart(), run.yearStart(), false);
    markedMovements(tr, pb, funds, prev.yearStart(), dayAfter(prev.monthEnd()));

    QStringList unsigned_;
    Currency totalIn, totalOut;
    for (Account& a : tb.rows()) {
        // The sign of 684 is set from its normal balance and replaces the stored one, in memory
        // only; CHART is not updated.
        if (a.AcctCode == QLatin1String("684"))
            a.CashFlow = a.debitNormal() ? QStringLiteral("+") : QStringLiteral("-");
        if (a.CashFlow == QLatin1String("+"))
            a.Inflow = a.Credit - a.Debit;
        else if (a.CashFlow == QLatin1String("-"))
            a.OutFlow = a.Debit - a.Credit;
        else
            unsigned_ << a.AcctCode + QStringLiteral(": invalid cashflow code = ") + a.CashFlow;
        // These totals run over the whole chart, so they include signed accounts that no template
        // row picks, and each "INFLOW" or "OUTFLOW" row shows the same grand total instead of a
        // section's sum.
        totalIn += a.Inflow;
        totalOut += a.OutFlow;
    }
    writeHeadings(s, run);

    RowHandlers h;
    h.total = [&](const TemplateRow& t) {
        s.setNumber(CellRef{t.Row, kColH}, t.Entry == QLatin1String("INFLOW") ? totalIn : totalOut);
    };
    h.range = [&](const TemplateRow& t, const AccountRanges& ranges) {
        const bool in = t.direction == Direction::Inflow;
        Currency current;
        for (Account* a : tb.select(ranges)) {
            // An account whose sign does not fit the row's direction is passed over and gets no
            // mark, even if the row's list names it.
            if (a->CashFlow != (in ? QLatin1String("+") : QLatin1String("-"))) continue;
            current += in ? a->Inflow : a->OutFlow;
            a->Used += QLatin1Char('Y');
        }
        Currency previous;
        const bool other = t.Label == kOtherReceipts || t.Label == kOtherDisbursements;
        for (Account* a : pb.select(ranges)) {
            // Later rows and the two "Other" rows take one gross side, the remaining operating
            // rows the net. Credits of 100 and debits of 40 give 100 in the first case and 60 in
            // the second, for an inflow row.
            if (t.part == Part::Later || other)
                previous += in ? a->Credit : a->Debit;
            else
                previous += in ? a->Credit - a->Debit : a->Debit - a->Credit;
        }
        s.setNumber(CellRef{t.Row, kColH}, current);
        s.setNumber(CellRef{t.Row, kColI}, previous);
    };
    walkTemplate(s, 50, run, beginCurrent, beginPrevious, h);

    int r = kListingRow;
    for (const Account& a : tb.rows()) {
        s.setText(CellRef{r, kColE}, a.CashFlow);
        s.setText(CellRef{r, kColF}, a.Used);
        s.setText(CellRef{r, kColG}, a.AcctCode);
        s.setNumber(CellRef{r, kColH}, a.Inflow);
        s.setNumber(CellRef{r, kColI}, a.OutFlow);
        ++r;
    }
    // After the loop r is the first free row, so one blank row separates the totals from the
    // listing: 300 accounts fill rows 64 to 363 and the totals stand in row 365.
    s.setNumber(CellRef{r + 1, kColH}, totalIn);
    s.setNumber(CellRef{r + 1, kColI}, totalOut);
    return unsigned_;
}

} // namespace vantor::statements
