/*
 * Turns the fund and unit choice of a ledger state into a fragment of SQL plus the value for its
 * one parameter. A caller puts the fragment in its WHERE clause, then calls bind on the same
 * condition, so text and parameter stay in step.
 */
#include "ledgers/LedgerUnits.h"

#include "core/EconUnits.h"
#include "ledgers/LedgerState.h"
#include "platform/db/Query.h"

namespace vantor {

namespace {
const QString kParam = QStringLiteral(":ECONUNIT");
} // namespace

void UnitCondition::bind(db::Query& q) const {
    if (!empty()) q.bind(QStringLiteral("ECONUNIT"), value);
}

UnitCondition LedgerUnitCondition(const LedgerState& state, const QString& column, UnitScope scope) {
    if (!state.generalFund()) return {};
    switch (state.Choice) {
    case EconUnitChoice::Proper:
        return {QStringLiteral(" AND %1 = %2").arg(column, kParam), QStringLiteral("01")};
    case EconUnitChoice::Enterprise: {
        // mid(1) drops the colon: ":ECONUNIT" becomes "ECONUNIT", the name bind uses.
        const EnterpriseCondition c = EnterpriseUnitCondition(column, kParam.mid(1), state.LedgerEconUnit);
        return {c.sql, c.value};
    }
    case EconUnitChoice::Consolidated:
        if (scope == UnitScope::SubsidiaryChart)
            return {QStringLiteral(" AND %1 > %2").arg(column, kParam), QStringLiteral("00")};
        return {};
    case EconUnitChoice::None:
        return {};
    }
    return {};
}

} // namespace vantor
