/*
 * Sorts a typed search text by its digits and length, and fills a caller's query for a name or an
 * old code. Neither lookup opens the query; both set its SQL and bind the trimmed text.
 */
#include "masters/ChartSearch.h"

#include "platform/db/Query.h"

namespace vantor::masters {

namespace {

// Counts ASCII digits only, and an empty text is not a number.
bool allDigits(const QString& text) {
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return !text.isEmpty();
}

} // namespace

ChartSearchKind ClassifyChartSearch(const QString& text) {
    const QString t = text.trimmed();
    if (allDigits(t) && t.size() == 8) return ChartSearchKind::AccountCode;
    if (allDigits(t) && t.size() == 3) return ChartSearchKind::OldCode;
    return ChartSearchKind::Name;
}

void PrepareNameLookup(db::Query& query, const QString& text) {
    query.setSql(QStringLiteral(
        "SELECT ACCTNAME, ACCTCODE, RCREQUIRED FROM CHART "
        "WHERE POSITION(UPPER(CAST(:TEXT AS VARCHAR(100))) IN UPPER(ACCTNAME)) > 0 ORDER BY ACCTNAME"));
    query.bind(QStringLiteral("TEXT"), text.trimmed());
}

void PrepareOldCodeLookup(db::Query& query, const QString& oldCode) {
    // The left join keeps a mapped code that CHART lacks, with a NULL ACCTNAME.
    query.setSql(QStringLiteral("SELECT RCACODE, ACCTNAME FROM CONVERSIONMAP "
                                "LEFT JOIN CHART ON CONVERSIONMAP.RCACODE = CHART.ACCTCODE "
                                "WHERE NGASCODE = :OLDCODE ORDER BY RCACODE"));
    query.bind(QStringLiteral("OLDCODE"), oldCode.trimmed());
}

} // namespace vantor::masters
