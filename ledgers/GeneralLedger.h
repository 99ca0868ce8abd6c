#pragma once
// The general ledger of one account for a year, from 1 January to the end of the chosen month, and the
// account's subsidiary list with the end balances that must add up to it.
//
// Rows: "Beginning Balance" (the summed opening rows, both sides as stored), the general-journal lines one by
// one (with the payee and PO lines under them when CONFIG LEDGERJEVDATA is "TRUE"), one total per month for
// each of the cash-receipts, cash-disbursement and check-disbursement journals, and "Total this month",
// cumulative from the opening; the balance runs on the account's normal side. Every month up to the chosen
// one closes with its total row, with or without lines.
#include "ledgers/LedgerState.h"
#include "platform/data/DisplayFormat.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

namespace vantor::db {
class Database;
class Transaction;
} // namespace vantor::db

namespace vantor {

// How a ledger's running balance shows, in the ledger window and in its prints alike: a negative one in
// parentheses.
inline const QString& kLedgerBalanceFormat = data::kAmountParensFormat;

extern const QString kTotalThisMonth;   // "Total this month"
extern const QString kBeginningBalance; // "Beginning Balance"

// One row of the general ledger (G). Zero amounts show blank.
struct LedgerRow {
    QDate Date; // empty on payee and PO lines
    QString JEVNum;
    QString Particulars;
    QString Ref; // "GJ", "CRJ", "CsDJ", "CkDJ"; empty on the opening, month-total, payee and PO rows
    Currency Debit;
    Currency Credit;
    Currency Balance;
    bool isMonthTotal() const { return Particulars == kTotalThisMonth && Ref.isEmpty(); }
    bool operator==(const LedgerRow&) const = default;
};

// One subsidiary account of the account (Subs).
struct SubsidiaryRow {
    QString SubAcctCode;
    QString AcctName;
    QString Control;
    Currency BeginDebit, BeginCredit; // the summed opening rows, netted to the normal side
    Currency Debit, Credit;           // postings from 1 January to the end of the month
    Currency EndDebit, EndCredit;     // the end balance on the normal side
    QString Sub;                      // "Y" when it has level-2 accounts
    QString EconUnit;                 // General Fund only
    int TransCount = 0;               // postings whose debit is not NULL
    bool operator==(const SubsidiaryRow&) const = default;
};

enum class Agreement { None, Agrees, Differs }; // the marker: hidden (no subsidiaries), green, red

struct GeneralLedger {
    QString AcctCode;
    bool DebitNormal = false;
    QList<LedgerRow> Rows;
    QList<SubsidiaryRow> Subs;
    Currency TotalDebit, TotalCredit; // TD and TC: opening plus every line to the end of the month
    Currency Balance;                 // on the normal side
    Currency SubsEndDebit, SubsEndCredit, SubsNet;
    Agreement Marker = Agreement::None;
};

// debit − credit for a debit-normal account, credit − debit otherwise.
Currency OnNormalSide(bool debitNormal, Currency debit, Currency credit);

// Whether CHART gives the account a debit normal balance ("D"); any other value, or no row, is credit-normal.
bool IsDebitNormal(db::Database& db, db::Transaction& tr, const QString& acctCode);

class LoadProgress;

// Loads the ledger of acctCode for the state's fund, year, month and unit choice in the caller's (read)
// transaction. Calls state.beginLoad() and sets the accountant's name and position. With `progress`, writes
// the step lines: "Loading subsidiaries...", "Loading beginning balance ...", and per month "Loading JEV
// entries ..." with a dot every 20 lines, each closed with "  OK." (a month's line with its number after).
// Throws db::DbError, InvalidTableName, std::invalid_argument.
GeneralLedger LoadGeneralLedger(db::Database& db, db::Transaction& tr, LedgerState& state,
                                const QString& acctCode, LoadProgress* progress = nullptr);

// The SQL of the voucher-line query (exposed for the plan checks and the bench). Parameters :ACCT, :FUND,
// :START, :UNTIL and the unit condition's.
QString GeneralLedgerLinesSql(const LedgerState& state, bool withVoucherData);
// The SQL of the subsidiary list's movements: per subsidiary code, the sums of debit and credit and the count
// of non-NULL debits. The same parameters.
QString SubsidiaryMovementsSql(const LedgerState& state);

} // namespace vantor
