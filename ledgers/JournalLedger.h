#pragma once
// The journal ledger of one month of an account: every voucher line of one journal (cash receipts, cash
// disbursements, check disbursements, general journal) or of all of them, with the month's totals, and for
// all journals the month's beginning and ending from the balance table. With CONFIG LEDGERJEVDATA "TRUE"
// each line is followed by two lines naming its payee, payor or officer and its document.
#include "ledgers/LedgerState.h"
#include "ledgers/SubsidiaryLedger.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

namespace vantor::db {
class Database;
class Transaction;
} // namespace vantor::db

namespace vantor {

struct JournalLedger {
    QString Title;   // "Cash Receipts Ledger", ... or "All transactions"
    QString JEVType; // "COL", "CSD", "CKD", "OTH"; empty for all transactions
    bool AllTransactions = false;
    QList<SubsidiaryLedgerRow> Rows; // no balance on any row
    Currency MonthDebit, MonthCredit;
    Currency BeginDebit, BeginCredit; // all transactions only
    bool DebitNormal = false;
    Currency endingDebit() const { return BeginDebit + MonthDebit; }
    Currency endingCredit() const { return BeginCredit + MonthCredit; }
};

// The journal ledger behind a general-ledger row dated `date` with reference `ref` ("CRJ", "CsDJ", "CkDJ",
// "GJ"; empty with allTransactions for a month-total row): the lines of that month up to `date`. Uses the
// state's fund and unit choice (state.beginLoad() is called). Returns an empty ledger without title for a row
// that opens none. Throws db::DbError.
JournalLedger LoadJournalLedger(db::Database& db, db::Transaction& tr, LedgerState& state,
                                const QString& acctCode, const QDate& date, const QString& ref,
                                bool allTransactions);

// The SQL of the line query (plan checks, bench): parameters :ACCT, :FUND, :START, :UNTIL, :TYPE when a
// journal is given, and the unit condition's.
QString JournalLedgerLinesSql(const LedgerState& state, bool oneJournal, bool withVoucherData);

} // namespace vantor
