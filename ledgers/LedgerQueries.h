#pragma once
// The reads every ledger view shares: the opening rows of the year and the binding of a ledger period.
#include "ledgers/LedgerState.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QHash>
#include <QString>

namespace vantor::db {
class Database;
class Query;
class Transaction;
} // namespace vantor::db

namespace vantor {

struct OpeningSums {
    Currency Debit;
    Currency Credit;
};

// The balance rows of acctCode at 1 January of the state's year (or at startDate, a month's first day), for
// its fund and unit condition, both sides summed over every matching row (Consolidated and every enterprise
// match several). From GLSUMMARY under the key "" when bySubsidiary is false; else from SLSUMMARY per trimmed
// subsidiary code, only for subCode when it is not empty. Accounts or subsidiaries without rows are absent.
QHash<QString, OpeningSums> ReadOpenings(db::Database& db, db::Transaction& tr, const LedgerState& state,
                                         const QString& acctCode, bool bySubsidiary,
                                         const QString& subCode = {}, const QDate& startDate = {});

// The general journal of every ledger (the general ledger's "GJ" rows, the "GJ" journal ledger): vouchers of
// type OTH and vouchers without a type.
bool IsGeneralJournalType(const QString& type);

// Binds :ACCT, :FUND, :START (1 January) and :UNTIL (the day after the chosen month), the half-open period
// every ledger query reads JEVDATE in, whatever time of day a voucher carries.
void BindLedgerPeriod(db::Query& q, const LedgerState& state, const QString& acctCode);

} // namespace vantor
