#pragma once
// The trial balance's account search: what a text typed into the search box asks for, and the lookups it
// opens. Every text travels into the queries as a bound parameter.
#include <QString>

namespace vantor::db {
class Query;
}

namespace vantor::statements {

enum class TrialBalanceSearchKind {
    AccountCode, // exactly eight characters: the row with that AcctCode
    OldCode,     // exactly three characters: the codes an old code maps to ("Old Acct Code")
    Name,        // any other text, the empty one included: posting accounts whose name contains it
};

// Blanks around the text do not count.
TrialBalanceSearchKind ClassifyTrialBalanceSearch(const QString& text);

// Fills a lookup's query with the posting accounts (LVL 8) whose upper-cased name contains the upper-cased
// text, by name: ACCTNAME, ACCTCODE, RCREQUIRED.
void PreparePostingAccountLookup(db::Query& query, const QString& text);

} // namespace vantor::statements
