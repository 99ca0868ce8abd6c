#pragma once
// The subsidiary summary of one account for a year: the opening of 1 January, then every voucher line of the
// account month by month up to the chosen month (all journals), each month closed by "Total this month" with
// the cumulative amounts and their balance.
//
// The account's side comes from its normal balance (CHART DC) throughout, as in the other ledgers, so the
// opening and the month totals carry one sign convention; and the lines follow the same economic-unit
// condition as the opening, so a unit's summary closes to its general ledger.
#include "ledgers/LedgerState.h"
#include "ledgers/SubsidiaryLedger.h"
#include "platform/db/Currency.h"

#include <QList>
#include <QString>

namespace vantor::db {
class Database;
class Transaction;
} // namespace vantor::db

namespace vantor {

struct SubsidiarySummary {
    bool DebitNormal = false;
    // The opening row and the month totals carry a balance; voucher lines do not. No JEVType.
    QList<SubsidiaryLedgerRow> Rows;
    Currency Balance; // of the last row (the chosen month's total)
};

// Loads the summary of acctCode in the caller's (read) transaction with the state as the last general-ledger
// load left it (its unit, not a choice made since). Throws db::DbError.
SubsidiarySummary LoadSubsidiarySummary(db::Database& db, db::Transaction& tr, const LedgerState& state,
                                        const QString& acctCode);

} // namespace vantor
