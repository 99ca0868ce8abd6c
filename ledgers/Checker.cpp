/*
 * Builds and runs two SELECTs over one month of a fund's vouchers and merges their rows into one
 * list of findings. RunChecker trims the request, works out which optional conditions the two
 * statement builders add, and binds the matching parameters, so text and bindings must agree. The
 * two economic-unit functions support choosing a unit: one lists names, the other turns a name
 * into the code a request carries.
 */
#include "ledgers/Checker.h"

#include "core/TableNames.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/report/Printf.h"

#include <QDate>
#include <algorithm>

namespace vantor::ledgers {

namespace {

// The range is half-open: AFTER is the first day of the next month, so the month's length never
// matters. Any statement using this must alias the header table as H.
const QString kPeriod =
    QStringLiteral(" WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :FROM AND H.JEVDATE < :AFTER");

// Only the first three characters count, so "100" and a longer code such as "100A" both pass.
bool isGeneralFund(const QString& fundCode) {
    return fundCode.trimmed().left(3) == QLatin1String("100");
}

} // namespace

QString CheckerResult::CountText() const {
    return report::printfNumber(QStringLiteral("%12.0n"), Findings.size());
}

QString CheckerInputError(int year, int month) {
    if (year <= 0) return kCheckerNoYear;
    if (month < 1 || month > 12) return kCheckerNoMonth;
    return {};
}

QString CheckerMissingSql(const QString& chart, bool generalFund, bool withUnit, bool withAcct) {
    return QStringLiteral(
               "SELECT D.JEVNUM, D.ACCTCODE, D.LINENUM FROM JEVH H JOIN JEVD D ON D.JEVNUM = H.JEVNUM") +
           kPeriod + (withUnit ? QStringLiteral(" AND H.ECONUNIT = :UNIT") : QString()) +
           (withAcct ? QStringLiteral(" AND D.ACCTCODE = :ACCT") : QString()) +
           QStringLiteral(" AND EXISTS (SELECT 1 FROM %1 C WHERE C.ACCTCODE = D.ACCTCODE%2)")
               .arg(chart, generalFund ? QStringLiteral(" AND C.ECONUNIT = H.ECONUNIT") : QString()) +
           QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM JEVSUBS S WHERE S.JEVNUM = D.JEVNUM"
                          " AND S.ACCTCODE = D.ACCTCODE PLAN (S INDEX (JEVSUBS_JEVNUM)))"
                          " PLAN JOIN (H INDEX (JEVH_FUND_DATE), D INDEX (JEVD_JEVNUM))"
                          " ORDER BY D.JEVNUM, D.LINENUM");
}

// DISTINCT reports a code used several times on one voucher once. There is no ORDER BY because
// RunChecker sorts the findings.
QString CheckerUnknownSql(const QString& chart, bool withUnit, bool withAcct) {
    return QStringLiteral("SELECT DISTINCT S.JEVNUM, S.ACCTCODE, S.SUBACCTCODE"
                          " FROM JEVH H JOIN JEVSUBS S ON S.JEVNUM = H.JEVNUM") +
           kPeriod + (withUnit ? QStringLiteral(" AND H.ECONUNIT = :UNIT") : QString()) +
           (withAcct ? QStringLiteral(" AND S.ACCTCODE = :ACCT") : QString()) +
           QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1 C WHERE C.ACCTCODE = S.ACCTCODE"
                          " AND C.SUBACCTCODE = S.SUBACCTCODE)"
                          " PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), S INDEX (JEVSUBS_JEVNUM)))")
               .arg(chart);
}

CheckerResult RunChecker(db::Database& db, const CheckerRequest& request) {
    const QString fund = request.FundCode.trimmed();
    const QString chart = SubsidiaryTableName(fund);
    const bool generalFund = isGeneralFund(fund);
    const QString unit = generalFund ? request.EconUnit.trimmed() : QString();
    const QString acct = request.AcctCode.trimmed();
    const QDate from(request.Year, request.Month, 1);

    CheckerResult result;
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    // Month 12 of 2024 binds FROM 2024-12-01 and AFTER 2025-01-01. UNIT and ACCT are bound under
    // the same emptiness tests that put them in the text.
    auto bind = [&](db::Query& q) {
        q.bind(QStringLiteral("FUND"), fund);
        q.bind(QStringLiteral("FROM"), from);
        q.bind(QStringLiteral("AFTER"), from.addMonths(1));
        if (!unit.isEmpty()) q.bind(QStringLiteral("UNIT"), unit);
        if (!acct.isEmpty()) q.bind(QStringLiteral("ACCT"), acct);
    };
    {
        db::Query q(db, work.tr());
        q.setSql(CheckerMissingSql(chart, generalFund, !unit.isEmpty(), !acct.isEmpty()));
        bind(q);
        for (q.open(); !q.eof(); q.next())
            result.Findings << CheckerFinding{
                q.field(0).asString().trimmed(), q.field(1).asString().trimmed(),
                QStringLiteral("SL not encoded. Line = ") + QString::number(q.field(2).asInt())};
    }
    {
        db::Query q(db, work.tr());
        q.setSql(CheckerUnknownSql(chart, !unit.isEmpty(), !acct.isEmpty()));
        bind(q);
        for (q.open(); !q.eof(); q.next()) {
            const QString code = q.field(1).asString().trimmed();
            result.Findings << CheckerFinding{q.field(0).asString().trimmed(), code,
                                              QStringLiteral("SL is not in chart: ") + code +
                                                  QLatin1Char('-') + q.field(2).asString().trimmed()};
        }
    }
    work.commit();
    // The sort is stable, so within one voucher the missing-entry findings stay ahead of the
    // unknown codes and keep their line order. Numbers compare as text: "10" comes before "9".
    std::stable_sort(result.Findings.begin(), result.Findings.end(),
                     [](const CheckerFinding& a, const CheckerFinding& b) { return a.JevNum < b.JevNum; });
    return result;
}

QStringList CheckerEconUnitNames(db::Database& db) {
    QStringList names;
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, work.tr());
    q.setSql(QStringLiteral("SELECT NAME FROM ECONUNITS WHERE CODE > '00' ORDER BY CODE"));
    for (q.open(); !q.eof(); q.next())
        names << q.field(0).asString().trimmed().toUpper();
    q.close();
    work.commit();
    return names;
}

// Compares in upper case because CheckerEconUnitNames returns names that way. If several units
// share a name, the lowest code wins. A blank or unknown name gives an empty code, which
// RunChecker takes as every unit.
QString CheckerEconUnitCode(db::Database& db, const QString& name) {
    if (name.trimmed().isEmpty()) return {};
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, work.tr());
    q.setSql(QStringLiteral("SELECT FIRST 1 CODE FROM ECONUNITS WHERE UPPER(NAME) = :NAME ORDER BY CODE"));
    q.bind(QStringLiteral("NAME"), name.trimmed().toUpper());
    q.open();
    const QString code = q.eof() ? QString() : q.field(0).asString().trimmed();
    q.close();
    work.commit();
    return code;
}

} // namespace vantor::ledgers
