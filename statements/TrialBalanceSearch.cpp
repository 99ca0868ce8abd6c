/*
 * Decides from the length of the trimmed text which account search is meant, and prepares the
 * query that finds posting accounts by part of their name.
 */
#include "statements/TrialBalanceSearch.h"

#include "platform/db/Query.h"

namespace vantor::statements {

TrialBalanceSearchKind ClassifyTrialBalanceSearch(const QString& text) {
    const qsizetype size = text.trimmed().size();
    if (size == 8) return TrialBalanceSearchKind::AccountCode;
    if (size == 3) return TrialBalanceSearchKind::OldCode;
    return TrialBalanceSearchKind::Name;
}

void PreparePostingAccountLookup(db::Query& query, const QString& text) {
    query.setSql(QStringLiteral("SELECT ACCTNAME, ACCTCODE, RCREQUIRED FROM CHART"
                                " WHERE LVL = 8 AND POSITION(UPPER(CAST(:TEXT AS VARCHAR(1000))) IN"
                                " UPPER(ACCTNAME)) > 0 ORDER BY ACCTNAME"));
    // The cut to 1000 characters matches the CAST in the statement, which a longer text would
    // overflow.
    query.bind(QStringLiteral("TEXT"), text.trimmed().left(1000));
}

} // namespace vantor::statements
