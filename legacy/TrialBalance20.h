#pragma once
// The development-fund page of the report window: the accounts of the current fund's subsidiary chart that
// carry development-fund sub-accounts (codes beginning with CONFIG COMMDEVCODE), one row per account named by
// its first such sub-account, with the month's beginning balances and the month's movements of those
// sub-accounts only. A movement without lines stays empty (null).
//
//     const auto rows = legacy::ComputeTrialBalance20(db, {"100", 2005, 3});
#include "legacy/LegacyPosting.h"
#include "platform/db/Currency.h"

#include <QList>
#include <optional>

namespace vantor::legacy {

struct TrialBalance20Row {
    QString AcctCode;
    QString AcctName; // the first development-fund sub-account's name
    Currency BeginDebit, BeginCredit;
    std::optional<Currency> TotalDebit, TotalCredit;
};

// Throws LegacyPeriodError, InvalidTableName, db::DbError.
QList<TrialBalance20Row> ComputeTrialBalance20(db::Database& db, const LegacyPeriod& period);

} // namespace vantor::legacy
