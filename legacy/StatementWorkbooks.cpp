/*
 * Fills a statement template's sheets with amounts summed from GLSUMMARY. run() opens one snapshot
 * transaction, takes the statement's list of blocks and, sheet by sheet, writes the headings and
 * then replaces marks, builds the schedule or fills the cash flows. Account range lists typed in
 * the template are checked and summed by rangeAmount(), which draws on sumRange(). The schedule
 * leaves its inflow and outflow totals in members that the cash flows read, so it has to come
 * first. Problems in the template come back as a message, and an empty string means success.
 */
#include "legacy/StatementWorkbooks.h"

#include "core/SharedRoutines.h"
#include "legacy/ReportSettings.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/xlsx/Workbook.h"
#include "statements/OldChartRanges.h"

#include <QLocale>
#include <QRegularExpression>

namespace vantor::legacy {

namespace {

constexpr int kA = 1, kB = 2, kC = 3, kD = 4, kE = 5, kF = 6, kG = 7, kH = 8, kI = 9, kJ = 10, kK = 11;

enum class Kind { Marks, Schedule, CashFlows };

QString english(const QDate& d, const QString& format) {
    return QLocale(QLocale::English).toString(d, format);
}

QString monthItem(int month) {
    return QLocale(QLocale::English).standaloneMonthName(month, QLocale::LongFormat);
}

// SUM over no rows is null, so an account range without entries counts as zero.
Currency amount(const db::Query& q, int column) {
    return q.field(column).isNull() ? Currency() : q.field(column).asCurrency();
}

} // namespace

// A sheet of an output: where its fill marks are and how their ranges become amounts.
struct StatementWorkbooks::Block {
    QString Sheet;
    // Positions are 1-based and inclusive, and only fillMarks() reads them; schedule() and
    // cashFlows() carry their own, so changing the numbers of those two blocks moves nothing.
    int FirstRow = 0, LastRow = 0, FirstColumn = 0, LastColumn = 0, RangeColumn = 0;
    bool Emptied = false;
    // When false, only the first item of a range list is summed, though the whole list must still
    // be well formed.
    bool AllItems = false;
    RangeRule Rule;
    Kind What = Kind::Marks;
};

namespace {

using Block = StatementWorkbooks::Block;

// Braces fill Block in member order, so a member inserted before the end shifts the values here.
// For Generate the order of the blocks matters too: Schedule must precede Cash Flows.
std::vector<Block> blocks(Statement statement) {
    const Block balanceSheet{QStringLiteral("Sheet1"),     7, 50, kG, kI, kK, true, false,
                             {QStringLiteral("800"), true}};
    Block variant = balanceSheet;
    variant.Emptied = false;
    variant.Rule.Contra = false;
    switch (statement) {
    case Statement::BalanceSheet:
        return {balanceSheet};
    case Statement::BalanceSheetP:
    case Statement::BalanceSheetC:
        return {variant};
    case Statement::IncomeAndExpenses:
        return {
            {QStringLiteral("Statement of Income"), 7, 55, kF, kH, kJ, true, true, {QStringLiteral("700")}},
            {QStringLiteral("Equity"), 7, 12, kG, kI, kJ, true, false, {QStringLiteral("700")}},
            {QStringLiteral("Balance Sheet"), 7, 50, kG, kI, kK, true, false, {QStringLiteral("700")}}};
    case Statement::CashFlow:
        return {{QStringLiteral("Sheet1"), 7, 42, kG, kH, kJ, false, false, {QStringLiteral("800")}}};
    case Statement::Generate:
        return {
            {QStringLiteral("Income Statement"), 7, 55, kF, kH, kJ, true, true, {QStringLiteral("684")}},
            {QStringLiteral("Balance Sheet"), 7, 50, kE, kG, kK, true, false, {QStringLiteral("700"), true}},
            {QStringLiteral("Schedule"), 0, 0, 0, 0, 0, false, false, {}, Kind::Schedule},
            {QStringLiteral("Cash Flows"),
             7,
             50,
             0,
             0,
             kI,
             true,
             false,
             {QStringLiteral("700")},
             Kind::CashFlows}};
    }
    // A statement without a case above gets no blocks, and run() would then report success without
    // writing anything, so a new statement needs its case here.
    return {};
}

QString fundCode(Statement statement, const QString& current) {
    if (statement == Statement::BalanceSheetP) return QStringLiteral("100P");
    if (statement == Statement::BalanceSheetC) return QStringLiteral("100C");
    return current;
}

bool isBalanceSheet(Statement statement) {
    return statement == Statement::BalanceSheet || statement == Statement::BalanceSheetP ||
           statement == Statement::BalanceSheetC;
}

} // namespace

QString StatementTemplateName(Statement statement) {
    switch (statement) {
    case Statement::Generate:
        return QStringLiteral("fs.xls");
    case Statement::BalanceSheet:
        return QStringLiteral("Balance Sheet.xls");
    case Statement::IncomeAndExpenses:
        return QStringLiteral("Income.xls");
    case Statement::CashFlow:
        return QStringLiteral("CashFlows.xls");
    case Statement::BalanceSheetP:
        return QStringLiteral("Balance Sheet P.xls");
    case Statement::BalanceSheetC:
        return QStringLiteral("Balance Sheet C.xls");
    }
    return {};
}

QString StatementOutputName(Statement statement, int year, int month) {
    const QString suffix =
        statement == Statement::Generate ? QStringLiteral("Income.xls") : StatementTemplateName(statement);
    return QStringLiteral("%1 %2 %3").arg(year).arg(monthItem(month), suffix);
}

// The start of the range alone picks the side for the whole range, compared as text. With Upper
// 700, a range from 401 with debit 20 and credit 120 gives 100, and one from 101 with debit 500
// and credit 200 gives 300. Upper itself is back on the debit side, so a range from 750 is credit
// less debit under 800 but debit less credit under 700.
Currency RangeSign(const QString& from, const RangeRule& rule, const Currency& debit,
                   const Currency& credit) {
    const bool creditSide = from >= QLatin1String("300") && from < rule.Upper;
    return creditSide ? credit - debit : debit - credit;
}

// Accepts text only when both ends of each range are a digit followed by up to nineteen letters or
// digits, so a word or an empty cell is refused. NextCodeRange takes an item off rest on each
// call, and the loop ends when nothing is left.
bool LooksLikeRangeList(const QString& list) {
    static const QRegularExpression code(QStringLiteral("^[0-9][A-Za-z0-9]{0,19}$"));
    QString rest = list.trimmed();
    if (rest.isEmpty()) return false;
    while (!rest.isEmpty()) {
        QString from, to;
        NextCodeRange(rest, from, to);
        if (!code.match(from.trimmed()).hasMatch() || !code.match(to.trimmed()).hasMatch()) return false;
    }
    return true;
}

QString StatementWorkbooks::run(Statement statement, xlsx::Workbook& workbook) {
    if (!request_.Period.isValid()) throw LegacyPeriodError();
    // Every sheet reads one moment of the books.
    db::Work w(db_, db::Transaction::Mode::ReadOnlySnapshot);
    tr_ = &w.tr();
    // tr_ points into w and is what sumRange() and readSchedule() query through, so they work only
    // during run(). Being declared after w, forget is destroyed first and clears the pointer on
    // every way out, exceptions included, before the transaction goes away.
    struct Forget {
        db::Transaction*& tr;
        ~Forget() { tr = nullptr; }
    } forget{tr_};
    // The schedule adds to these members, so without the reset a second run on the same object
    // would carry over the first run's lines and totals.
    cfSched_.clear();
    lSched_.clear();
    inflow_ = outflow_ = Currency();
    if (isBalanceSheet(statement)) request_.ReportHeadings = ReadReportHeadings(*tr_);
    const QString fund = fundCode(statement, request_.Period.Fund);
    for (const Block& block : blocks(statement)) {
        xlsx::Worksheet* s = workbook.findSheet(block.Sheet);
        if (!s) return QStringLiteral("The template has no sheet \"%1\".").arg(block.Sheet);
        writeHeadings(*s, statement, block.Sheet);
        QString message;
        switch (block.What) {
        case Kind::Marks:
            message = fillMarks(*s, block, fund);
            break;
        case Kind::Schedule:
            schedule(*s);
            break;
        case Kind::CashFlows:
            message = cashFlows(*s);
            break;
        }
        if (!message.isEmpty()) return message;
    }
    return {};
}

void StatementWorkbooks::writeHeadings(xlsx::Worksheet& s, Statement statement, const QString& sheetName) {
    const QDate last = request_.Period.last();
    const QString monthHeading = QStringLiteral("FOR THE MONTH OF %1, %2")
                                     .arg(monthItem(request_.Period.Month).toUpper())
                                     .arg(request_.Period.Year);
    const QString periodHeading =
        QStringLiteral("For the Period Ended ") + english(last, QStringLiteral("MMMM yyyy"));
    // Digits and the hyphen pass through the date format as they are, so 31 March 2005 gives "As
    // of March 1-31,2005".
    const QString asOf = QStringLiteral("As of ") + english(last, QStringLiteral("MMMM 1-dd,yyyy"));
    const QString periodEnded =
        QStringLiteral("FOR THE PERIOD ENDED ") + english(last, QStringLiteral("MMMM dd, yyyy")).toUpper();
    const QString fundAndCode = request_.FundHeading + u' ' + request_.Period.Fund;

    // The statement is tested before the sheet name because both IncomeAndExpenses and Generate
    // have a Balance Sheet tab, and only Generate's gets the fund line in A10.
    if (isBalanceSheet(statement)) {
        for (int i = 0; i < 4; ++i)
            s.setText({1 + i, kB}, request_.ReportHeadings.value(i));
        s.setText({2, kA}, request_.HeadingLine1);
        s.setText({5, kA}, request_.FundHeading);
        s.setText({7, kA}, monthHeading);
    } else if (statement == Statement::CashFlow) {
        s.setText({5, kA}, request_.FundHeading);
        s.setText({7, kA}, periodEnded);
    } else if (statement == Statement::IncomeAndExpenses) {
        s.setText({7, kA}, sheetName == QLatin1String("Statement of Income") ? periodHeading : asOf);
    } else if (sheetName == QLatin1String("Income Statement")) {
        s.setText({7, kA}, periodHeading);
        s.setText({10, kA}, fundAndCode);
    } else if (sheetName == QLatin1String("Balance Sheet")) {
        s.setText({7, kA}, asOf);
        s.setText({10, kA}, fundAndCode);
    } else if (sheetName == QLatin1String("Schedule")) {
        s.setText({3, kB}, QStringLiteral("CASH INFLOW"));
    } else if (sheetName == QLatin1String("Cash Flows")) {
        s.setText({6, kA}, asOf);
        s.setText({8, kA}, fundAndCode);
    }
}

QString StatementWorkbooks::fillMarks(xlsx::Worksheet& s, const Block& block, const QString& fund) {
    for (int row = block.FirstRow; row <= block.LastRow; ++row) {
        for (int column = block.FirstColumn; column <= block.LastColumn; ++column) {
            if (s.text({row, column}) != QLatin1String("xxx")) continue;
            const QString list = s.text({row, block.RangeColumn}).trimmed();
            if (list.isEmpty()) continue; // the mark stays
            // With Emptied set, a list serves one mark per row: a second xxx to the right would
            // find no list and stay. The local copy keeps the text for the sum and for a possible
            // message.
            if (block.Emptied) s.setText({row, block.RangeColumn}, QString());
            Currency value;
            if (QString message =
                    rangeAmount(s, row, block.RangeColumn, list, block.AllItems, block.Rule, fund, value);
                !message.isEmpty())
                return message;
            s.setNumber({row, column}, value);
        }
    }
    return {};
}

QString StatementWorkbooks::rangeAmount(xlsx::Worksheet& s, int row, int column, const QString& list,
                                        bool allItems, const RangeRule& rule, const QString& fund,
                                        Currency& value) {
    if (!LooksLikeRangeList(list))
        return QStringLiteral("%1 %2%3: \"%4\" is not an account range list.")
            .arg(s.name(), ExcelColumnName(column))
            .arg(row)
            .arg(list);
    value = Currency();
    QString rest = list;
    do {
        QString from, to;
        NextCodeRange(rest, from, to);
        from = from.trimmed();
        to = to.trimmed();
        Currency debit = sumRange(fund, from, to, false, false);
        Currency credit = sumRange(fund, from, to, false, true);
        // The contra range joins both sums before the sign is taken, so a 2xx range comes out net:
        // debit 1000 against a contra credit of 300 gives 700. The sign still follows the original
        // start code.
        if (rule.Contra && from.startsWith(u'2')) {
            const QString contraFrom = statements::ContraAcctCode(from),
                          contraTo = statements::ContraAcctCode(to);
            debit += sumRange(fund, contraFrom, contraTo, false, false);
            credit += sumRange(fund, contraFrom, contraTo, false, true);
        }
        value += RangeSign(from, rule, debit, credit);
    } while (allItems && !rest.isEmpty());
    return {};
}

Currency StatementWorkbooks::sumRange(const QString& fund, const QString& from, const QString& to, bool begin,
                                      bool credit) {
    // One column's sum over the month's (or the year start's) rows of a code range, all units together.
    const QString column =
        QLatin1String(begin ? "BEGIN" : "END") + QLatin1String(credit ? "CREDIT" : "DEBIT");
    db::Query q(db_, *tr_);
    q.setSql(QStringLiteral("SELECT SUM(%1) FROM GLSUMMARY WHERE FUNDCODE = ? AND STARTDATE = ?"
                            " AND ACCTCODE BETWEEN ? AND ?")
                 .arg(column));
    q.bind(0, fund);
    // Beginning balances come from the January row, not the month's own: for March 2005 it is the
    // row starting 1 January 2005, which makes them balances at the start of the year.
    q.bind(1, begin ? QDate(request_.Period.Year, 1, 1) : request_.Period.first());
    q.bind(2, from);
    q.bind(3, to);
    q.open();
    // An aggregate without GROUP BY gives exactly one row, so no eof() test is needed.
    return amount(q, 0);
}

void StatementWorkbooks::readSchedule(std::vector<ScheduleLine>& lines, const QString& from,
                                      const QString& below, bool debit) {
    // The chart's accounts of the span with the month's end and the year's beginning, all units together.
    const QString natural =
        debit ? QStringLiteral("G.ENDDEBIT - G.ENDCREDIT") : QStringLiteral("G.ENDCREDIT - G.ENDDEBIT");
    const QString beg = debit ? QStringLiteral("G.BEGINDEBIT") : QStringLiteral("G.BEGINCREDIT");
    db::Query q(db_, *tr_);
    // Subqueries per chart account, rather than a join, keep accounts without GLSUMMARY rows in
    // the list with zeros. The upper bound is exclusive: below 300 takes in 2999 but not 300.
    q.setSql(QStringLiteral("SELECT C.ACCTCODE, C.ACCTNAME,"
                            " (SELECT SUM(%1) FROM GLSUMMARY G WHERE G.FUNDCODE = ? AND G.STARTDATE = ?"
                            "  AND G.ACCTCODE = C.ACCTCODE),"
                            " (SELECT SUM(%2) FROM GLSUMMARY G WHERE G.FUNDCODE = ? AND G.STARTDATE = ?"
                            "  AND G.ACCTCODE = C.ACCTCODE)"
                            " FROM CHART C WHERE C.ACCTCODE >= ? AND C.ACCTCODE < ? ORDER BY C.ACCTCODE")
                 .arg(natural, beg));
    q.bind(0, request_.Period.Fund);
    q.bind(1, request_.Period.first());
    q.bind(2, request_.Period.Fund);
    q.bind(3, QDate(request_.Period.Year, 1, 1));
    q.bind(4, from);
    q.bind(5, below);
    for (q.open(); !q.eof(); q.next()) {
        ScheduleLine l{
            q.field(0).asString().trimmed(), q.field(1).asString().trimmed(), amount(q, 2), amount(q, 3), {}};
        l.Diff = l.Current - l.Beg;
        lines.push_back(std::move(l));
    }
}

void StatementWorkbooks::schedule(xlsx::Worksheet& s) {
    readSchedule(cfSched_, QStringLiteral("121"), QStringLiteral("300"), true);
    readSchedule(lSched_, QStringLiteral("300"), QStringLiteral("502"), false);
    const Currency prior =
        sumRange(request_.Period.Fund, QStringLiteral("684"), QStringLiteral("684"), false, false);

    int row = 5;
    auto write = [&](const QString& code, const QString& text, const Currency& current, const Currency& beg,
                     const Currency& f, Currency& total) {
        s.setText({row, kB}, code);
        s.setText({row, kC}, text);
        s.setNumber({row, kD}, current);
        s.setNumber({row, kE}, beg);
        s.setNumber({row, kF}, f);
        total += f.abs();
        ++row;
    };
    // A debit account that fell or a credit account that rose is an inflow, and the reverse is an
    // outflow; a Diff of zero goes into neither part. A debit account going from 1500 to 1200 is
    // thus listed under inflow as "Decrease in" with 300.
    auto part = [&](bool inflow, Currency& total) {
        for (const ScheduleLine& l : cfSched_)
            if (inflow ? l.Diff.isNegative() : (!l.Diff.isNegative() && !l.Diff.isZero()))
                write(l.AcctCode,
                      (inflow ? QStringLiteral("Decrease in ") : QStringLiteral("Increase in ")) + l.AcctName,
                      l.Current, l.Beg, l.Diff.abs(), total);
        for (const ScheduleLine& l : lSched_)
            if (inflow ? (!l.Diff.isNegative() && !l.Diff.isZero()) : l.Diff.isNegative())
                write(l.AcctCode,
                      (inflow ? QStringLiteral("Increase in ") : QStringLiteral("Decrease in ")) + l.AcctName,
                      l.Current, l.Beg, l.Diff.abs(), total);
        if (inflow ? prior.isNegative() : (!prior.isNegative() && !prior.isZero()))
            write(QStringLiteral("684"),
                  inflow ? QStringLiteral("Increase in Prior Year's Adjustment")
                         : QStringLiteral("Decrease in Prior Year's Adjustment"),
                  prior, Currency(), prior, total);
        // The row is not advanced here: the total stands right below the last line, and the steps
        // after part() count from it. With four inflow lines in rows 5 to 8, the total is in 9,
        // CASH OUTFLOW in 12 and the first outflow line in 14.
        s.setNumber({row, kF}, total);
    };
    part(true, inflow_);
    row += 3;
    s.setText({row, kB}, QStringLiteral("CASH OUTFLOW"));
    row += 2;
    part(false, outflow_);
}

QString StatementWorkbooks::cashFlows(xlsx::Worksheet& s) {
    const RangeRule rule{QStringLiteral("700")};
    for (int row = 7; row <= 50; ++row) {
        const QString text = s.text({row, kI}).trimmed();
        if (text.isEmpty()) continue;
        Currency value;
        // The two keywords take the totals schedule() left in this run and would give zero had it
        // not run. Other text must be a range list, of which the first item counts.
        if (text == QLatin1String("INFLOW"))
            value = inflow_;
        else if (text == QLatin1String("OUTFLOW"))
            value = outflow_;
        else if (QString message = rangeAmount(s, row, kI, text, false, rule, request_.Period.Fund, value);
                 !message.isEmpty())
            return message;
        s.setNumber({row, kH}, value);
        // Cleared only after the amount is in place, so a text that was refused stays visible in
        // its cell.
        s.setText({row, kI}, QString());
    }
    const QDate yearStart(request_.Period.Year, 1, 1);
    s.setText({51, kB}, QStringLiteral("Cash at the beginning of period as of ") +
                            english(yearStart, QStringLiteral("MMM. d, yyyy")));
    s.setNumber({51, kH},
                sumRange(request_.Period.Fund, QStringLiteral("101"), QStringLiteral("113"), true, false));
    s.setText({52, kB}, QStringLiteral("Cash at the end of the period as of ") +
                            english(request_.Period.last(), QStringLiteral("MMM. d, yyyy")));
    return {};
}

} // namespace vantor::legacy
