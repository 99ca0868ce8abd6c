#pragma once
// Reading Firebird's plans for the two faults that make a query slow on a large database:
//   - a table of many rows read NATURAL (no index reaches it), and
//   - two indexes ANDed into a bitmap for an inner stream (a later stream of a join, or a subquery): Firebird
//     rebuilds that bitmap for every outer row, so an unselective index read in full once per row.
// The legacy plan ("PLAN JOIN (S INDEX (A), H INDEX (B, C))") shows the ANDed indexes; the detailed plan
// names the tables read in full.
#include <QSet>
#include <QString>
#include <QStringList>

namespace vantor::db {

// The streams of a legacy plan with more than one index, that are not the driving stream of the main query:
// "H INDEX (JEVH_JEVNUM, JEVH_FUND_DATE)". Subquery plans, which Firebird prints before the main one, count
// as inner in full.
QStringList AndedInnerStreams(const QString& legacyPlan);

// The tables of `large` that a detailed plan reads with a full scan.
QStringList NaturalScans(const QString& detailedPlan, const QSet<QString>& large);

} // namespace vantor::db
