/*
 * Sums one equity account from the stored balances and writes the statement of changes in net
 * assets. For the opening and for the month's end, fundCondition chooses the fund and unit filter,
 * sumSql puts it into the query, and sumOf binds the date and values and reads the result. Both
 * sums go into NetAssetsSums, which FillChangesInNetAssets turns into cells; the adjustment comes
 * from the loaded balances instead. A missing opening counts as zero, while a missing month-end
 * stays distinguishable.
 */
#include "statements/NetAssets.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/xlsx/Workbook.h"

#include <QLocale>
#include <optional>

namespace vantor::statements {

namespace {

// The fund and unit condition of one of the two sums; the values are bound in order.
struct FundCondition {
    QString Sql;
    QStringList Values;
};

// Each "?" added to Sql needs its value appended to Values in the same order, because sumOf binds
// them by position.
FundCondition fundCondition(const StatementRun& run, const QString& econScopeCode, bool opening) {
    FundCondition c;
    if (run.AllTrustFunds()) {
        if (opening) {
            c.Sql = QStringLiteral("FUNDCODE > ? AND FUNDCODE < ?");
            c.Values << QStringLiteral("30000") << QStringLiteral("301");
        } else {
            c.Sql = QStringLiteral("FUNDCODE = ?");
            c.Values << QStringLiteral("30000");
        }
        return c;
    }
    c.Sql = QStringLiteral("FUNDCODE = ?");
    c.Values << run.FundCode;
    // For a fund other than the General Fund the fund code alone is the filter; scope and unit are
    // ignored.
    if (!run.GeneralFund())
        return c;
    switch (run.Scope) {
    case StatementScope::Consolidated:
        c.Sql += QStringLiteral(" AND ECONUNIT > ?");
        c.Values << QStringLiteral("00");
        break;
    case StatementScope::Proper:
        c.Sql += QStringLiteral(" AND ECONUNIT = ?");
        c.Values << econScopeCode;
        break;
    case StatementScope::Enterprise:
        // The unit's name decides: with "CONSOLIDATED" in it, in capitals, a range of units is
        // summed, otherwise the one unit in econScopeCode.
        if (run.EconUnitName.contains(QLatin1String("CONSOLIDATED"))) {
            c.Sql += QStringLiteral(" AND ECONUNIT > ?");
            c.Values << QStringLiteral("1");
        } else {
            c.Sql += QStringLiteral(" AND ECONUNIT = ?");
            c.Values << econScopeCode;
        }
        break;
    case StatementScope::None:
        break;
    }
    return c;
}

QString sumSql(const QString& column, const FundCondition& c) {
    return QStringLiteral("SELECT SUM(%1) FROM GLSUMMARY WHERE ACCTCODE = '30101010' AND STARTDATE = ? AND ")
               .arg(column) +
           c.Sql;
}

std::optional<Currency> sumOf(db::Transaction& tr, const QString& column, const StatementRun& run,
                              const QString& econScopeCode, bool opening) {
    const FundCondition c = fundCondition(run, econScopeCode, opening);
    db::Query q(tr.database(), tr);
    q.setSql(sumSql(column, c));
    q.bind(0, opening ? run.YearStart() : run.StatementMonth());
    // Position 0 is STARTDATE, which stands before the condition in sumSql, so the condition's
    // values start at 1.
    int i = 1;
    for (const QString& v : c.Values)
        q.bind(i++, v);
    q.open();
    // SUM over no rows still returns one row, holding NULL, so the null test is what detects
    // missing balances.
    if (q.eof() || q.field(0).isNull())
        return std::nullopt;
    return q.field(0).asCurrency();
}

QString longDate(const QDate& d) {
    return QLocale::c().toString(d, QStringLiteral("MMMM d, yyyy"));
}

} // namespace

NetAssetsSums LoadNetAssetsSums(db::Database& db, const StatementRun& run, const QString& econScopeCode) {
    db::Work w(db, db::Transaction::Mode::ReadOnly);
    const NetAssetsSums s = LoadNetAssetsSums(w.tr(), run, econScopeCode);
    w.commit();
    return s;
}

NetAssetsSums LoadNetAssetsSums(db::Transaction& tr, const StatementRun& run, const QString& econScopeCode) {
    NetAssetsSums s;
    s.Opening = sumOf(tr, QStringLiteral("BEGINCREDIT"), run, econScopeCode, true).value_or(Currency());
    s.MonthEnd = sumOf(tr, QStringLiteral("ENDCREDIT"), run, econScopeCode, false);
    return s;
}

std::vector<NetAssetsQuery> NetAssetsQueries(const StatementRun& run, const QString& econScopeCode) {
    return {{QStringLiteral("net assets opening"),
             sumSql(QStringLiteral("BEGINCREDIT"), fundCondition(run, econScopeCode, true))},
            {QStringLiteral("net assets month-end"),
             sumSql(QStringLiteral("ENDCREDIT"), fundCondition(run, econScopeCode, false))}};
}

void FillChangesInNetAssets(xlsx::Worksheet& sheet, const NetAssetsSums& sums, const StatementBalances& b,
                            const StatementRun& run, const StatementHeadings& h) {
    const QLocale c = QLocale::c();
    sheet.setText({2, 3}, h.HeadingLine1 + QLatin1Char(',') + h.HeadingLine2);
    sheet.setText({4, 3}, QStringLiteral("For the Period Ended ") + longDate(run.StatementEnd()));
    sheet.setText({8, 4}, c.toString(run.YearStart(), QStringLiteral("yyyy")));
    sheet.setText({8, 6}, c.toString(run.PrevYearStart(), QStringLiteral("yyyy")));
    sheet.setText({9, 3}, QStringLiteral("Balance at ") + longDate(run.YearStart()));
    sheet.setNumber({9, 4}, ScaleForRun(run, sums.Opening));
    // Net credit: a credit of 500 and a debit of 200 give 300. Without the account the cell is
    // cleared, so no figure from the template stays.
    if (const StatementAccount* adj = b.find(QStringLiteral("30101020")))
        sheet.setNumber({12, 4}, ScaleForRun(run, adj->Credit - adj->Debit));
    else
        sheet.clearContents(xlsx::Range(xlsx::CellRef{12, 4}));
    // An opening of 1,000 and a month-end of 1,250 give 250. Without month-end rows the change is
    // 0, not -1,000.
    sheet.setNumber({15, 4}, ScaleForRun(run, sums.MonthEnd ? *sums.MonthEnd - sums.Opening : Currency()));
    sheet.setText({18, 3}, QStringLiteral("Balance at ") + longDate(run.StatementEnd()));
}

} // namespace vantor::statements
