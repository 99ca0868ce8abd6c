#include "jev/JEVBrowse.h"

#include "jev/JEVRecord.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QDate>

namespace vantor {

namespace {

// The month's conditions on JEVH. The upper bound is the first day after the month, so a date stored with a
// time of day on the last day still counts.
QString monthConditions(const JEVMonthFilter& f) {
    QString where = QStringLiteral(" WHERE JEVH.FUNDCODE = :FUND AND JEVH.JEVDATE >= :FIRSTDAY"
                                   " AND JEVH.JEVDATE < :AFTERDAY");
    if (!JournalTypeOfChoice(f.JournalChoice).isEmpty())
        where += QStringLiteral(" AND JEVH.JEVTYPE = :JEVTYPE");
    return where;
}

QDate firstDay(const JEVMonthFilter& f) {
    return QDate(f.Year, f.Month, 1);
}

// Newest number first. Written as an expression so that Firebird sorts the month's few hundred rows found
// through the fund-and-date index, instead of walking the whole descending number index of every year.
const QString kNewestFirst = QStringLiteral(" ORDER BY JEVH.JEVNUM || '' DESC");

} // namespace

QStringList MonthJEVList(db::Database& db, const JEVMonthFilter& f) {
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, work.tr());
    q.setSql(QStringLiteral("SELECT JEVH.JEVNUM FROM JEVH") + monthConditions(f) + kNewestFirst);
    q.bind(QStringLiteral("FUND"), f.FundCode);
    q.bind(QStringLiteral("FIRSTDAY"), firstDay(f));
    q.bind(QStringLiteral("AFTERDAY"), firstDay(f).addMonths(1));
    const QString type = JournalTypeOfChoice(f.JournalChoice);
    if (!type.isEmpty()) q.bind(QStringLiteral("JEVTYPE"), type);
    QStringList numbers;
    for (q.open(); !q.eof(); q.next())
        numbers << q.field(0).asString().trimmed();
    q.close();
    work.commit();
    return numbers;
}

LookupRequest MonthJEVLookup(const JEVMonthFilter& f) {
    LookupRequest r;
    const QString type = JournalTypeOfChoice(f.JournalChoice);
    if (type == kJournalCKD)
        r.Sql = QStringLiteral("SELECT JEVH.JEVNUM, LEFT(JEVH.PARTICULARS, 100) AS PARTICULARS,"
                               " JEVDATACKD.CHECKNUM, LEFT(JEVDATACKD.PAYEE, 80) AS PAYEE"
                               " FROM JEVH LEFT JOIN JEVDATACKD ON JEVH.JEVNUM = JEVDATACKD.JEVNUM");
    else
        r.Sql = QStringLiteral("SELECT JEVH.JEVNUM, LEFT(JEVH.PARTICULARS, 100) AS PARTICULARS, JEVH.USERID"
                               " FROM JEVH");
    r.Sql += monthConditions(f) + kNewestFirst;
    r.Params = {{QStringLiteral("FUND"), f.FundCode},
                {QStringLiteral("FIRSTDAY"), firstDay(f)},
                {QStringLiteral("AFTERDAY"), firstDay(f).addMonths(1)}};
    if (!type.isEmpty()) r.Params.append({QStringLiteral("JEVTYPE"), type});
    r.SearchField = QStringLiteral("JEVNUM");
    r.ReturnField = QStringLiteral("JEVNUM");
    return r;
}

LookupRequest MatchingJEVLookup(const QString& fundCode, const QString& text) {
    LookupRequest r;
    // The number index walked from the highest match down; the fund is checked on each row. Named, so that
    // no statistics AND the fund's whole part of the fund-and-date index into it.
    r.Sql = QStringLiteral("SELECT JEVNUM, LEFT(PARTICULARS, 100) AS PARTICULARS, USERID FROM JEVH"
                           " WHERE FUNDCODE = :FUND AND JEVNUM STARTING WITH :TEXT"
                           " PLAN (JEVH ORDER JEVH_JEVNUM_DESC) ORDER BY JEVNUM DESC");
    r.Params = {{QStringLiteral("FUND"), fundCode}, {QStringLiteral("TEXT"), text}};
    r.SearchField = QStringLiteral("JEVNUM");
    r.ReturnField = QStringLiteral("JEVNUM");
    return r;
}

} // namespace vantor
