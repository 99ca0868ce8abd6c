#pragma once
// The economic-unit condition every ledger query of the General Fund carries. One rule serves the general
// ledger, its subsidiary list and the subsidiary ledger, so that the two ledgers of one account always cover
// the same units and agree:
//   Proper                       ECONUNIT = '01'
//   Enterprise                   EnterpriseUnitCondition (core/EconUnits.h), the rule of every book: "02"
//                                every enterprise (ECONUNIT > '01'), any other code that code
//   Consolidated                 no condition (the subsidiary chart: ECONUNIT > '00', leaving out the rows
//                                that belong to no unit)
//   none chosen, other funds     no condition
// The unit travels as a bound value; only the fixed text of the condition becomes part of the SQL.
#include <QString>

namespace vantor::db {
class Query;
}

namespace vantor {

struct LedgerState;

// Which rows a condition filters: voucher headers, opening rows, level-2 charts and movements, or the
// fund's subsidiary chart (which alone treats Consolidated differently).
enum class UnitScope { Postings, SubsidiaryChart };

struct UnitCondition {
    QString sql;   // empty, or " AND <column> = :ECONUNIT" / " AND <column> > :ECONUNIT"
    QString value; // what :ECONUNIT stands for when sql is not empty

    bool empty() const { return sql.isEmpty(); }
    // Binds :ECONUNIT on a query whose text holds this condition; nothing when the condition is empty.
    void bind(db::Query& q) const;
};

// The condition on `column` (a qualified column name the caller writes, e.g. "H.ECONUNIT") for the state's
// fund and unit choice.
UnitCondition LedgerUnitCondition(const LedgerState& state, const QString& column,
                                  UnitScope scope = UnitScope::Postings);

} // namespace vantor
