#pragma once
// The search box of the chart's account list: what a typed text asks for, and the lookups it opens.
#include <QString>

namespace vantor::db {
class Query;
}

namespace vantor::masters {

enum class ChartSearchKind {
    AccountCode, // eight digits: select that account in the list
    OldCode,     // three digits: the accounts an old code maps to (CONVERSIONMAP)
    Name,        // anything else: accounts whose name contains the text
};

// Blanks around the text do not count.
ChartSearchKind ClassifyChartSearch(const QString& text);

// Fills a lookup's query with the accounts whose upper-cased name contains the upper-cased text, by name
// (fields ACCTNAME, ACCTCODE, RCREQUIRED). The text travels as a parameter.
void PrepareNameLookup(db::Query& query, const QString& text);
// Fills a lookup's query with the current codes (RCACODE, with their ACCTNAME) that an old code (NGASCODE)
// maps to, by code.
void PrepareOldCodeLookup(db::Query& query, const QString& oldCode);

} // namespace vantor::masters
