/*
 * Builds the budget comparison in two separate steps: LoadComparison gathers every figure in the
 * caller's transaction into a plain ComparisonData, and FillComparison writes that to a sheet
 * without touching the database. The small SQL builders and their value lists go together by
 * position, so a condition added to one needs its value at the same place in the other. Revenue
 * actuals come from balances the caller has already computed, while the centres' actuals are
 * summed here from voucher charges. The groups and centres are laid out first with zero amounts,
 * and the query results are then added into them through pointers.
 */
#include "statements/Comparison.h"

#include "core/FundItems.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/xlsx/Workbook.h"
#include "statements/AccountRanges.h"
#include "statements/FundCodes.h"
#include "statements/StatementData.h"

#include <QHash>
#include <QLocale>

namespace vantor::statements {

namespace {

// Sheet columns count from 1, so B is 2 and M is 13.
constexpr int kB = 2, kC = 3, kE = 5, kG = 7, kI = 9, kK = 11, kM = 13;
constexpr int kFirstLowerRow = 42;
// Amounts show two decimals and thousands separators, and stay numbers the template's sums can add.
const QString kAmountFormat = QStringLiteral("#,##0.00");

// The fund condition of the budget tables. The General Fund's budgets are kept under "100" and the unit.
struct Condition {
    QString Sql;
    QList<QVariant> Values;
};

// keys: the budget keys of the funds summed together ("10001", "10003" for the consolidated General Fund, the
// trust funds' codes for all of them), so each reads only its own year through the key of the table.
Condition budgetFund(const StatementRun& run, const QString& econScopeCode, const QStringList& keys) {
    // With no keys the condition is "1 = 0", which matches nothing and binds nothing, because an
    // empty IN list is not valid SQL. Two keys give "FUNDCODE IN (?, ?)" with the values in the
    // same order.
    if (run.AllTrustFunds() || run.Consolidated()) {
        if (keys.isEmpty()) return {QStringLiteral("1 = 0"), {}};
        QStringList marks;
        QList<QVariant> values;
        for (const QString& k : keys) {
            marks << QStringLiteral("?");
            values << k;
        }
        return {QStringLiteral("FUNDCODE IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
                values};
    }
    // The budget tables have no separate unit condition: fund "100" with scope "01" is looked up
    // as the single key "10001". Other funds are looked up by their code alone.
    if (run.GeneralFund()) return {QStringLiteral("FUNDCODE = ?"), {run.FundCode + econScopeCode}};
    return {QStringLiteral("FUNDCODE = ?"), {run.FundCode}};
}

// The budget keys of every General Fund unit above "00", or of every trust fund.
QStringList budgetKeys(db::Transaction& tr, const StatementRun& run) {
    QStringList keys;
    // A run for a single fund gets an empty list without reading the fund items; budgetFund does
    // not look at the keys in that case.
    if (!run.AllTrustFunds() && !run.Consolidated()) return keys;
    for (const FundItem& item : LoadFundItems(tr.database(), tr)) {
        const bool general = item.FundCode == QLatin1String("100");
        const bool trust = item.FundCode.startsWith(QLatin1String("300"));
        if ((run.Consolidated() && general) || (run.AllTrustFunds() && trust)) keys << BudgetFundKey(item);
    }
    return keys;
}

// The year's placeholder follows the fund's, so callers append the year after the fund's values.
// Grouping adds up an account that occurs under several of the funds' keys.
QString revenueSql(const Condition& fund) {
    return QStringLiteral("SELECT ACCTCODE, SUM(ORIGINAL), SUM(FINAL) FROM ANNUALREVENUE WHERE ") + fund.Sql +
           QStringLiteral(" AND YY = ? GROUP BY ACCTCODE");
}

// Takes the same values as revenueSql, fund first and year last, but keeps each centre's accounts
// apart so that they can be sorted into expense classes afterwards.
QString budgetSql(const Condition& fund) {
    return QStringLiteral("SELECT RESPCENTER, ACCTCODE, SUM(ORIGINAL), SUM(FINAL) FROM ANNUALBUDGET WHERE ") +
           fund.Sql + QStringLiteral(" AND YY = ? GROUP BY RESPCENTER, ACCTCODE");
}

// The centres' charges of one fund's vouchers of the period: the headers by (fund, date) drive, the lines
// follow by voucher number.
QString actualSql(const StatementRun& run) {
    // The unit condition exists for the General Fund alone and stands last among the placeholders;
    // actualValues makes the same choice in the same order, and the two must change together.
    QString unit;
    if (run.GeneralFund())
        unit = run.Consolidated() ? QStringLiteral(" AND H.ECONUNIT > ?")
                                  : QStringLiteral(" AND H.ECONUNIT = ?");
    return QStringLiteral("SELECT C.CENTERCODE, C.ACCTCODE, SUM(C.DEBIT), SUM(C.CREDIT)"
                          " FROM JEVH H JOIN JEVCC C ON C.JEVNUM = H.JEVNUM"
                          " WHERE H.FUNDCODE = ? AND H.JEVDATE >= ? AND H.JEVDATE < ?") +
           unit +
           QStringLiteral(" GROUP BY C.CENTERCODE, C.ACCTCODE"
                          " PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), C INDEX (JEVCC_JEVNUM)))");
}

// The end is exclusive, at midnight after the last day, so a voucher with a time of day on that
// last day still counts. A statement to 31 March 2024 reads up to, but not including, 1 April 2024
// 00:00.
QList<QVariant> actualValues(const StatementRun& run, const QString& fund, const QString& econScopeCode) {
    QList<QVariant> v{fund, QDateTime(run.YearStart(), QTime(0, 0)),
                      QDateTime(run.StatementEnd().addDays(1), QTime(0, 0))};
    if (run.GeneralFund()) v << (run.Consolidated() ? QStringLiteral("00") : econScopeCode);
    return v;
}

// Binds by position, each value by its own type: date-times and integers (the year) keep theirs,
// and everything else goes in as text. A value of another type, such as a plain QDate, would need
// its own case.
void bindAll(db::Query& q, const QList<QVariant>& values) {
    int i = 0;
    for (const QVariant& v : values) {
        switch (v.typeId()) {
        case QMetaType::QDateTime:
            q.bind(i++, v.toDateTime());
            break;
        case QMetaType::Int:
            q.bind(i++, v.toInt());
            break;
        default:
            q.bind(i++, v.toString());
            break;
        }
    }
}

// SUM gives NULL when a group holds no amount at all; that counts as zero here so it can be added
// and subtracted.
Currency amount(const db::Query& q, int field) {
    const db::Field f = q.field(field);
    return f.isNull() ? Currency() : f.asCurrency();
}

// The index of the expense class an account belongs to, or -1.
int classOf(const QString& acctCode) {
    // The first class whose range holds the code wins, and the index returned is also the position
    // in ComparisonCentre::Classes. "50203010" gives 1; "40101010" lies in no class and gives -1.
    const QList<ExpenseClass>& classes = ExpenseClasses();
    for (int i = 0; i < classes.size(); ++i) {
        const AccountRange r{classes[i].Low, classes[i].High, false};
        if (r.contains(acctCode)) return i;
    }
    return -1;
}

// The C locale gives English month names whatever the machine's settings, as in "March 31, 2024".
QString longDate(const QDate& d) {
    return QLocale::c().toString(d, QStringLiteral("MMMM d, yyyy"));
}

void writeAmount(xlsx::Worksheet& sheet, int row, int column, Currency value) {
    sheet.setNumber({row, column}, value);
    sheet.setNumberFormat(xlsx::Range(xlsx::CellRef{row, column}), kAmountFormat);
}

} // namespace

const QList<ExpenseClass>& ExpenseClasses() {
    // The order matters: it fixes both the index into each centre's amounts and the order of the
    // caption rows on the sheet.
    static const QList<ExpenseClass> classes{
        {QStringLiteral("   Personnel Services"), QStringLiteral("50101010"), QStringLiteral("50104990")},
        {QStringLiteral("   Maintenance and Other Operating Expenses"), QStringLiteral("50200000"),
         QStringLiteral("50299999")},
        {QStringLiteral("   Financial Expenses"), QStringLiteral("50300000"), QStringLiteral("50399999")},
        {QStringLiteral("   Capital Outlay"), QStringLiteral("10700000"), QStringLiteral("19999999")}};
    return classes;
}

// Needs no database: two sample keys stand for the list that LoadComparison reads from the fund
// items, enough to show the form of the IN condition. They have no effect on a run for a single
// fund.
std::vector<ComparisonQuery> ComparisonQueries(const StatementRun& run, const QString& econScopeCode) {
    const QStringList keys{run.AllTrustFunds() ? QStringLiteral("30001") : QStringLiteral("10001"),
                           run.AllTrustFunds() ? QStringLiteral("30002") : QStringLiteral("10002")};
    const Condition fund = budgetFund(run, econScopeCode, keys);
    QList<QVariant> withYear = fund.Values;
    withYear << run.Year;
    // The actuals statement takes one fund at a time, so all trust funds together are represented
    // by one code; LoadComparison runs it once per fund.
    const QString actualFund = run.AllTrustFunds() ? QStringLiteral("30001") : run.FundCode;
    return {{QStringLiteral("comparison revenue budgets"), revenueSql(fund), withYear},
            {QStringLiteral("comparison centre budgets"), budgetSql(fund), withYear},
            {QStringLiteral("comparison centre actuals"), actualSql(run),
             actualValues(run, actualFund, econScopeCode)}};
}

// The order of the lower part is binding: groups, then centres, then the pointers to them, and
// only then the budgets and charges, which have nowhere to go until the centres exist.
ComparisonData LoadComparison(db::Transaction& tr, const StatementBalances& b, const StatementRun& run) {
    db::Database& db = tr.database();
    const Condition fund = budgetFund(run, b.EconScopeCode, budgetKeys(tr, run));
    QList<QVariant> withYear = fund.Values;
    withYear << run.Year;
    ComparisonData d;

    // Upper part: the year's estimates of every revenue account, then each row's ranges over them.
    struct Estimate {
        QString AcctCode;
        Currency Original, Final;
    };
    // Read once and kept in memory, since every template row tests its own ranges against the
    // whole list.
    std::vector<Estimate> estimates;
    {
        db::Query q(db, tr);
        q.setSql(revenueSql(fund));
        bindAll(q, withYear);
        for (q.open(); !q.eof(); q.next())
            estimates.push_back({q.field(0).asString().trimmed(), amount(q, 1), amount(q, 2)});
    }
    for (const RevenueRow& line : RevenueRowMap()) {
        // A row that names no accounts yields no result, so FillComparison leaves its cells as the
        // template has them.
        if (line.Ranges.isEmpty()) continue;
        const AccountRanges ranges = ParseAccountRanges(line.Ranges.left(100), 8);
        ComparisonRevenueRow r;
        r.Row = line.Row;
        // Each row tests the accounts independently, so an account inside the ranges of two rows
        // counts in both.
        for (const Estimate& e : estimates)
            if (InAccountRanges(ranges, e.AcctCode)) {
                r.Original += e.Original;
                r.Final += e.Final;
            }
        // Each balance is taken on the account's normal side: a "C" account with debits of 200 and
        // credits of 1,000 adds 800. An account marked neither "D" nor "C" adds nothing.
        for (const StatementAccount& a : b.TB) {
            if (!InAccountRanges(ranges, a.AcctCode)) continue;
            if (a.NormalBalance == QLatin1String("D"))
                r.Actual += a.Debit - a.Credit;
            else if (a.NormalBalance == QLatin1String("C"))
                r.Actual += a.Credit - a.Debit;
        }
        d.Revenues.push_back(r);
    }

    // Lower part: groups and their centres, then every centre's budgets and charges by class.
    {
        db::Query q(db, tr);
        q.setSql(QStringLiteral("SELECT GROUPCODE, GROUPNAME FROM OFFICEGROUPS ORDER BY GROUPCODE"));
        for (q.open(); !q.eof(); q.next())
            d.Groups.push_back({q.field(0).asString().trimmed(), q.field(1).asString().trimmed(), {}});
    }
    // A multi-hash because a centre code may occur more than once; every centre with the code then
    // receives the amounts.
    QMultiHash<QString, ComparisonCentre*> centres;
    {
        // If a group code occurs twice, the first group takes the centres. The pointers hold
        // because d.Groups no longer grows.
        QHash<QString, ComparisonGroup*> groups;
        for (ComparisonGroup& g : d.Groups)
            if (!groups.contains(g.Code)) groups.insert(g.Code, &g);
        db::Query q(db, tr);
        q.setSql(QStringLiteral("SELECT CENTERCODE, NAME, BUDGETGROUP FROM COSTCENTER ORDER BY CENTERCODE"));
        for (q.open(); !q.eof(); q.next()) {
            ComparisonGroup* g = groups.value(q.field(2).asString().trimmed());
            // A centre whose budget group is not on file is left out of the statement, and its
            // budgets and charges with it, since the later lookups find no such centre.
            if (!g) continue;
            // One zeroed entry per expense class from the start, so amounts can be added by class
            // index without a size check.
            ComparisonCentre c{q.field(0).asString().trimmed(), q.field(1).asString().trimmed(),
                               std::vector<ComparisonAmounts>(static_cast<size_t>(ExpenseClasses().size()))};
            g->Centres.push_back(std::move(c));
        }
        // Pointers are taken once every vector has its final size.
        for (ComparisonGroup& g : d.Groups)
            for (ComparisonCentre& c : g.Centres)
                centres.insert(c.Code, &c);
    }
    // Routes one grouped row to its centre and class. Rows whose account is in no class, or whose
    // centre is not listed, are dropped without an error.
    const auto each = [&](const QString& centre, const QString& acct, const auto& add) {
        const int k = classOf(acct);
        if (k < 0) return;
        const auto range = centres.equal_range(centre);
        for (auto it = range.first; it != range.second; ++it)
            add((*it)->Classes[static_cast<size_t>(k)]);
    };
    {
        db::Query q(db, tr);
        q.setSql(budgetSql(fund));
        bindAll(q, withYear);
        for (q.open(); !q.eof(); q.next()) {
            const Currency original = amount(q, 2), final = amount(q, 3);
            each(q.field(0).asString().trimmed(), q.field(1).asString().trimmed(), [&](ComparisonAmounts& a) {
                a.Original += original;
                a.Final += final;
            });
        }
    }
    // A trust run repeats the statement for each fund code found, and the charges add up in the
    // same centres.
    const QStringList funds =
        run.AllTrustFunds() ? FundCodesInBooks(tr, FundRange::Trust) : QStringList{run.FundCode};
    for (const QString& f : funds) {
        db::Query q(db, tr);
        q.setSql(actualSql(run));
        bindAll(q, actualValues(run, f, b.EconScopeCode));
        for (q.open(); !q.eof(); q.next()) {
            // Charges count as debits less credits, so a centre charged 500 and credited 120 shows
            // 380, and a net credit shows as negative.
            const Currency net = amount(q, 2) - amount(q, 3);
            each(q.field(0).asString().trimmed(), q.field(1).asString().trimmed(),
                 [&](ComparisonAmounts& a) { a.Actual += net; });
        }
    }
    return d;
}

void FillComparison(xlsx::Worksheet& sheet, const ComparisonData& d, const StatementRun& run,
                    const StatementHeadings& h) {
    sheet.setText({2, kC}, h.HeadingLine1 + QLatin1Char(',') + h.HeadingLine2);
    sheet.setText({4, kC}, QStringLiteral("For the Period Ended ") + longDate(run.StatementEnd()));
    // Differences are taken between amounts already scaled, so they agree with the figures written
    // beside them.
    const auto scaled = [&](Currency v) { return ScaleForRun(run, v); };

    for (const ComparisonRevenueRow& r : d.Revenues) {
        if (!r.Original.isZero()) writeAmount(sheet, r.Row, kE, scaled(r.Original));
        if (!r.Final.isZero()) writeAmount(sheet, r.Row, kG, scaled(r.Final));
        // The difference is written only when both budgets are non-zero, whereas the actual amount
        // below is written even when it is zero.
        if (!r.Original.isZero() && !r.Final.isZero())
            writeAmount(sheet, r.Row, kI, scaled(r.Original) - scaled(r.Final));
        writeAmount(sheet, r.Row, kK, scaled(r.Actual));
    }

    // Starts one row early because each line advances before it writes. A group with one centre
    // and two classes in use takes rows 42 to 45, and the next group starts at 46.
    int row = kFirstLowerRow - 1;
    const QList<ExpenseClass>& classes = ExpenseClasses();
    for (const ComparisonGroup& g : d.Groups) {
        ++row;
        sheet.setText({row, kB}, g.Name);
        sheet.setBold(xlsx::Range(xlsx::CellRef{row, kB}));
        for (const ComparisonCentre& c : g.Centres) {
            ++row;
            sheet.setText({row, kC}, c.Name);
            sheet.setBold(xlsx::Range(xlsx::CellRef{row, kC}));
            for (qsizetype k = 0; k < classes.size(); ++k) {
                const ComparisonAmounts& a = c.Classes[static_cast<size_t>(k)];
                // A class with no amounts takes no row, so the lower part's length depends on the
                // data; group and centre names are written regardless.
                if (!a.any()) continue;
                ++row;
                sheet.setText({row, kC}, classes[k].Caption);
                const Currency original = scaled(a.Original), final = scaled(a.Final),
                               actual = scaled(a.Actual);
                if (!a.Original.isZero()) writeAmount(sheet, row, kE, original);
                if (!a.Final.isZero()) writeAmount(sheet, row, kG, final);
                if (a.Original != a.Final) writeAmount(sheet, row, kI, original - final);
                if (!a.Actual.isZero()) writeAmount(sheet, row, kK, actual);
                if (a.Final != a.Actual) writeAmount(sheet, row, kM, final - actual);
            }
        }
    }
}

} // namespace vantor::statements
