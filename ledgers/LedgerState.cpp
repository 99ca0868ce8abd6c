/*
 * Derives the table name and economic unit that a ledger load works with from the fund, year,
 * month and unit choice.
 */
#include "ledgers/LedgerState.h"

#include "core/TableNames.h"

#include <stdexcept>

namespace vantor {

QString LedgerState::econUnitOfChoice() const {
    if (!generalFund()) return QStringLiteral("00");
    switch (Choice) {
    case EconUnitChoice::Proper:
        return QStringLiteral("01");
    case EconUnitChoice::Enterprise:
        return EnterpriseCode.trimmed().isEmpty() ? QStringLiteral("00") : EnterpriseCode.trimmed();
    default:
        return QStringLiteral("00");
    }
}

void LedgerState::beginLoad() {
    // Checked before anything is assigned, so a refused period leaves the state unchanged.
    if (Year < 1900 || Year > 9998 || Month < 1 || Month > 12)
        throw std::invalid_argument("The ledger's year or month is out of range.");
    SubsidiaryTable = SubsidiaryTableName(FundCode);
    LedgerEconUnit = econUnitOfChoice();
}

} // namespace vantor
