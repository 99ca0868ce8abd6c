#pragma once
// The ledger of one subsidiary account for a year, from 1 January to the end of the chosen month: the opening
// netted to the account's normal side, every posting of an approved voucher with the running balance (check
// details under check disbursements), and "Total this month", cumulative from the opening, closing each
// month.
#include "ledgers/LedgerState.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace vantor::db {
class Database;
class Transaction;
} // namespace vantor::db

namespace vantor {

// One row of the subsidiary ledger (S). Zero amounts show blank; the opening and the detail lines have no
// balance.
struct SubsidiaryLedgerRow {
    QDate Date;
    QString JEVNum;
    QString Particulars;
    Currency Debit;
    Currency Credit;
    QString JEVType;
    std::optional<Currency> Balance;
    QString DVNum, Payee, CheckNum; // of the voucher's JEVDATACKD row, for the exports
    bool operator==(const SubsidiaryLedgerRow&) const = default;
};

struct SubsidiaryLedger {
    bool DebitNormal = false;
    QList<SubsidiaryLedgerRow> Rows;
    Currency TotalDebit, TotalCredit, Balance; // TD, TC and the balance on the normal side
};

// "Total this month" closing `month`: the cumulative totals td and tc from the opening, and the balance they
// make on the normal side. The subsidiary ledger and the subsidiary summary close each month with it.
SubsidiaryLedgerRow MonthTotalRow(const LedgerState& state, int month, bool debitNormal, Currency td,
                                  Currency tc);

// Loads the ledger of subsidiary subCode of acctCode in the caller's (read) transaction, for the state's
// fund, year, month and unit choice. Calls state.beginLoad(). Throws db::DbError, InvalidTableName,
// std::invalid_argument.
SubsidiaryLedger LoadSubsidiaryLedger(db::Database& db, db::Transaction& tr, LedgerState& state,
                                      const QString& acctCode, const QString& subCode);

// The SQL of the posting query (for the plan checks and the bench). Parameters :ACCT, :SUB, :FUND, :START,
// :UNTIL and the unit condition's.
QString SubsidiaryLedgerPostingsSql(const LedgerState& state);
// The side rows of the subsidiary's vouchers of the period, read once per load: "JEVDATACSD" (JEVNUM,
// OFFICER) or "JEVDATACKD" (JEVNUM, CHECKNUM, PAYEE, DVNUM); a voucher's first row counts. Parameters :ACCT,
// :SUB, :START, :UNTIL.
QString SubsidiaryLedgerSideSql(const QString& table);

} // namespace vantor
