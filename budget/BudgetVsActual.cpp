/*
 * Lists voucher lines of one year from two sides: those charged to a center, optionally narrowed
 * by unit and account range, and those of a fund that lack a center breakdown. Each loader takes
 * its statement from the matching SQL function, binds the parameters and copies the rows by column
 * position. Null debits and credits stay unset in the results. Both loaders share the same year
 * bounds and run in the caller's transaction.
 */
#include "budget/BudgetVsActual.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QDate>
#include <QDateTime>

namespace vantor::budget {

namespace {

std::optional<Currency> amount(const db::Field& f) {
    if (f.isNull()) return std::nullopt;
    return f.asCurrency();
}

// Both statements use :START as included and :AFTER as excluded, so year 2025 runs from midnight
// of 1 January 2025 up to, but not including, midnight of 1 January 2026.
void bindYear(db::Query& q, int year) {
    q.bind(QStringLiteral("START"), QDateTime(QDate(year, 1, 1), QTime(0, 0)));
    q.bind(QStringLiteral("AFTER"), QDateTime(QDate(year + 1, 1, 1), QTime(0, 0)));
}

} // namespace

// The list is built once and lives until the program ends, which lets LoadBudgetActuals keep a
// pointer to an element. Text comparison gives numeric order because the bounds have eight digits:
// "50213040" lies between "50200000" and "50299999" and so falls in MOOE.
const QList<BudgetClass>& BudgetClasses() {
    static const QList<BudgetClass> classes{
        {QStringLiteral("PS"), QStringLiteral("50101010"), QStringLiteral("50104990")},
        {QStringLiteral("MOOE"), QStringLiteral("50200000"), QStringLiteral("50299999")},
        {QStringLiteral("FE"), QStringLiteral("50300000"), QStringLiteral("50399999")},
        {QStringLiteral("CO"), QStringLiteral("10700000"), QStringLiteral("19999999")},
    };
    return classes;
}

// Each flag adds a condition together with its parameters, so the caller must bind :UNIT, or :FROM
// and :TO, exactly when the flag is set. The columns are read by position in LoadBudgetActuals.
QString BudgetActualsSql(bool withUnit, bool withClass) {
    return QStringLiteral("SELECT C.JEVNUM, H.PARTICULARS, C.ACCTCODE, C.DEBIT, C.CREDIT"
                          " FROM JEVH H JOIN JEVCC C ON C.JEVNUM = H.JEVNUM"
                          " WHERE C.CENTERCODE = :CENTER AND H.FUNDCODE = :FUND AND H.JEVDATE >= :START"
                          " AND H.JEVDATE < :AFTER%1%2"
                          " PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), C INDEX (JEVCC_JEVNUM)))"
                          " ORDER BY C.JEVNUM, C.LINENUM")
        .arg(withUnit ? QStringLiteral(" AND H.ECONUNIT = :UNIT") : QString(),
             withClass ? QStringLiteral(" AND C.ACCTCODE BETWEEN :FROM AND :TO") : QString());
}

QList<ActualLine> LoadBudgetActuals(db::Database& db, db::Transaction& tr, const ActualsScope& s) {
    const BudgetClass* cls = nullptr;
    // A name that matches no class, "All" included, leaves cls null, and the account filter is
    // then left out.
    for (const BudgetClass& c : BudgetClasses())
        if (c.Name == s.ClassName) cls = &c;
    db::Query q(db, tr);
    q.setSql(BudgetActualsSql(s.Unit.has_value(), cls != nullptr));
    q.bind(QStringLiteral("CENTER"), s.Center.trimmed());
    q.bind(QStringLiteral("FUND"), s.FundCode.trimmed());
    bindYear(q, s.Year);
    // Whether to filter is decided by Unit being set, not by its text: a blank but set Unit still
    // restricts the query.
    if (s.Unit) q.bind(QStringLiteral("UNIT"), s.Unit->trimmed());
    if (cls) {
        q.bind(QStringLiteral("FROM"), cls->From);
        q.bind(QStringLiteral("TO"), cls->To);
    }
    QList<ActualLine> out;
    for (q.open(); !q.eof(); q.next())
        out << ActualLine{q.field(0).asString().trimmed(), q.field(1).asString().trimmed(),
                          q.field(2).asString().trimmed(), amount(q.field(3)), amount(q.field(4))};
    return out;
}

QString CheckerSql() {
    return QStringLiteral(
        "SELECT D.JEVNUM, D.ACCTCODE, A.ACCTNAME, D.DEBIT, D.CREDIT"
        " FROM JEVH H JOIN JEVD D ON D.JEVNUM = H.JEVNUM"
        " LEFT JOIN CHART A ON A.ACCTCODE = D.ACCTCODE"
        " WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :START AND H.JEVDATE < :AFTER"
        " AND (D.ACCTCODE BETWEEN '50101010' AND '50301990'"
        " OR D.ACCTCODE BETWEEN '20102020' AND '20102050')"
        " AND NOT EXISTS (SELECT 1 FROM JEVCC C WHERE C.JEVNUM = D.JEVNUM AND C.LINENUM = D.LINENUM"
        " PLAN (C INDEX (JEVCC_JEVNUM)))"
        " PLAN JOIN (SORT (JOIN (H INDEX (JEVH_FUND_DATE), D INDEX (JEVD_JEVNUM))), A INDEX "
        "(UQ_CHART_ACCTCODE))"
        " ORDER BY D.JEVNUM, D.LINENUM");
}

QList<CheckerLine> LoadCheckerLines(db::Database& db, db::Transaction& tr, const QString& fundCode,
                                    int year) {
    db::Query q(db, tr);
    q.setSql(CheckerSql());
    q.bind(QStringLiteral("FUND"), fundCode.trimmed());
    bindYear(q, year);
    QList<CheckerLine> out;
    // The initializer follows both the select list and the field order of CheckerLine; a change to
    // one needs the others changed as well.
    for (q.open(); !q.eof(); q.next())
        out << CheckerLine{q.field(0).asString().trimmed(), q.field(1).asString().trimmed(),
                           q.field(2).asString().trimmed(), amount(q.field(3)), amount(q.field(4))};
    return out;
}

} // namespace vantor::budget
