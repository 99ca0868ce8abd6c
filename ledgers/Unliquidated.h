#pragma once
// The unliquidated cash advances of one advance account: every advance line (a debit to an officer's
// subsidiary) still open on a chosen date, with the vouchers that liquidated or refunded it and the balance
// left; the vouchers that may still be linked to an advance; and the writes on the link column
// JEVH.ADVANCEJEV ("X" takes an advance off the list, a JEV number links a liquidating voucher).
//
//     UnliquidatedQuery q{"100", "01", "10305010", QDate(2024, 3, 31)};
//     data::MemTable D;
//     UnliquidatedList list = RefreshUnliquidated(db, q, D);   // D: one row per open advance line
//
// A liquidation is a credit on the same account and subsidiary whose line names the advance
// (JEVSUBS.ADVANCEJEVNUM) or whose voucher does (JEVH.ADVANCEJEV); a liquidation in a cash receipt ("COL")
// line is a refund. A header whose ADVANCEJEV is NULL is neither listed nor offered for matching until
// UpdateNullAdvanceLinks turns it into the empty text.
#include "platform/db/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace vantor::db {
class Database;
}
namespace vantor::data {
class MemTable;
}

namespace vantor {

// The balance from which "Greater than 50,000" keeps an advance.
inline constexpr int64_t kLargeAdvancePesos = 50000;

// The fund codes of the window's fund choices: "GENERAL FUND" "100", "SEF" "200", "TRUST FUND" "300" (every
// trust fund together), "SHF" "400"; empty for any other text.
QString UnliquidatedFundCode(const QString& fundText);
QStringList UnliquidatedFundTexts();

struct UnliquidatedQuery {
    QString FundCode;       // "100", "200", "300" (all trust funds) or "400"
    QString UnitCode;       // the economic unit of a General Fund list
    QString AcctCode;       // the advance account
    QDate AsOf;             // the list shows what was open at the end of this day
    QString SubAcctCode;    // one officer only; empty for all
    bool OnlyLarge = false; // "Greater than 50,000": balances of 50,000.00 and more
};

// What is wrong with a query before anything is read ("" when nothing): no account, no valid as-of date, a
// fund outside the four.
QString UnliquidatedQueryProblem(const UnliquidatedQuery& q);

struct UnliquidatedList {
    Currency Total;   // sum of Amount over the listed advances
    Currency Balance; // sum of Balance
    QString AccountName;
    QString Accountant, AccountantPosition, PreparedBy, PreparedByPosition; // CONFIG signatories
};

// Defines the fields of the list D (emptied): JEVNum, JEVDate, Name, Particulars, Amount, SubAcctCode,
// LiqJEV, LiqDate, LiqAmount, Balance, JEVFundCode, JEVType, RefJEV, RefAmount.
void DefineAdvanceTable(data::MemTable& D);

// Rebuilds D (defined afresh) with the advances open on q.AsOf, in date and number order, and returns the
// totals. Reads in a read-only transaction of its own with one statement per source (advance lines, line
// liquidations, header-linked vouchers, subsidiary names). A query with a problem reads nothing and leaves D
// empty. Throws db::DbError.
UnliquidatedList RefreshUnliquidated(db::Database& db, const UnliquidatedQuery& q, data::MemTable& D);

// The statements of the refresh and of the matching list (for the plan bench): the advance lines, the
// liquidations by line, the vouchers linked by header with their lines on the account.
QString UnliquidatedAdvancesSql(const UnliquidatedQuery& q);
QString UnliquidatedLineLiquidationsSql(const UnliquidatedQuery& q);
QString UnliquidatedHeaderLiquidationsSql(const UnliquidatedQuery& q);
QString MatchCandidatesSql();

// The year tests of the list and its aging, against the as-of date: from 1 January of its year to it; before
// that 1 January; any other calendar year (an invalid date counts as another year).
bool IsCurrentYear(const QDate& d, const QDate& asOf);
bool IsPriorYear(const QDate& d, const QDate& asOf);
bool IsOtherYear(const QDate& d, const QDate& asOf);

// The drop rule of the list: an advance settled to zero whose last liquidation lies in another year than
// asOf (or that has none), or, with onlyLarge, a balance under 50,000.00.
bool DropsFromList(Currency balance, const QDate& liqDate, const QDate& asOf, bool onlyLarge);

// ---- Matching ------------------------------------------------------------------------------------------

struct MatchCandidate {
    QString JevNum;
    QDate JevDate;
    QString Particulars;
    Currency Amount; // the credit of the line
};

// Defines the matching dialog's table L: JevNum, JevDate, Particulars, Amount.
void DefineMatchTable(data::MemTable& L);

// The credit lines on acctCode and subAcctCode dated on or after `from` whose voucher links to nothing yet
// (ADVANCEJEV the empty text), in any fund; one row per line, in date and number order. Throws db::DbError.
QList<MatchCandidate> LoadMatchCandidates(db::Database& db, const QString& acctCode,
                                          const QString& subAcctCode, const QDate& from);

// Links the liquidating voucher liqJevNum to the advance advanceJevNum when its header still links to
// nothing. False, and nothing written, when another workstation linked it meanwhile (or the voucher is gone).
// Its own transaction; throws db::DbError.
bool MatchLiquidation(db::Database& db, const QString& liqJevNum, const QString& advanceJevNum);

// Applies a match to the current row of D: the number appended to LiqJEV (after ";"), the amount added to
// LiqAmount, LiqDate moved to the later date, Balance recomputed; the row is posted. True when the row now
// drops from the list (settled to zero with its last liquidation in another year), and then it is removed.
bool ApplyMatchToRow(data::MemTable& D, const MatchCandidate& match, const QDate& asOf);

// ---- Removing an advance and repairing NULL links ------------------------------------------------------

// Why advanceJevNum cannot be taken off the list ("" when it can): its header names an advance that it
// liquidates itself (marking it would erase that link), or it is gone. Throws db::DbError.
QString ExcludeAdvanceRefusal(db::Database& db, const QString& advanceJevNum);

// Marks the advance voucher "X" when its header still links to nothing; false, and nothing written,
// otherwise. Its own transaction; throws db::DbError.
bool ExcludeAdvance(db::Database& db, const QString& advanceJevNum);

// Turns every NULL ADVANCEJEV of JEVH (every fund) into the empty text; returns how many headers changed.
int UpdateNullAdvanceLinks(db::Database& db);

// ---- Selection lists -------------------------------------------------------------------------------------

// The advance accounts offered: the chart's codes from 10301010 to 10306990 whose eighth character is "0".
QStringList AdvanceAccountCodes(db::Database& db);

struct EconUnitName {
    QString Code;
    QString Name; // trimmed, upper case
};
// The economic units offered for a General Fund list: "01" and the codes after "02", in code order.
QList<EconUnitName> AdvanceEconUnits(db::Database& db);

// The subsidiary charts an officer is looked up in: the fund's own, or every trust fund's for "300".
QStringList AdvanceSubsidiaryTables(db::Database& db, const QString& fundCode);

// The name search over those charts: SUBACCTCODE, ACCTNAME with :ACCT and :NAME (upper case) to bind.
QString AdvanceSubsidiarySearchSql(const QStringList& tables);

struct SubsidiaryChoice {
    QString Code;
    QString Name;
};
// The subsidiaries of acctCode in the fund's charts whose name contains `filter` (case-insensitive), by name.
QList<SubsidiaryChoice> FindAdvanceSubsidiaries(db::Database& db, const QString& fundCode,
                                                const QString& acctCode, const QString& filter);

// ---- The monthly view ------------------------------------------------------------------------------------

// Defines M: Date, Name, JEVNum, Amount, LiqJEVNum, LiqAmount, RefundJevNum, RefundAmount, Balance.
void DefineMonthlyTable(data::MemTable& M);

// Rebuilds M from D in D's current order: the rows dated from 1 January of asOf's year, each month headed by
// a row whose Name is the month ("January 2024").
void BuildMonthlyView(const data::MemTable& D, const QDate& asOf, data::MemTable& M);

} // namespace vantor

namespace vantor {
// A table already defined (a grid may be showing it) keeps its fields and loses its rows and filter: true
// then; false for a table still without fields.
bool KeepDefinitions(data::MemTable& t);
} // namespace vantor

namespace vantor {
// ---- The pages the window holds but does not offer -------------------------------------------------------

struct UnlinkedDebit {
    QString JevNum;
    QDate JevDate;
    QString Particulars;
    Currency Debit;
    QString SubAcctCode;
    QString Name; // from the fund's subsidiary chart; empty when it has none
};

// The debit lines on acctCode (of subAcctCode, or of every subsidiary when empty) whose voucher no header's
// ADVANCEJEV names, by date and number; names from the subsidiary chart of fundCode. Throws db::DbError.
QList<UnlinkedDebit> LoadUnlinkedDebits(db::Database& db, const QString& fundCode, const QString& acctCode,
                                        const QString& subAcctCode);

// The subsidiaries of acctCode in the fund's chart (unit "01" for the General Fund), by name.
QList<SubsidiaryChoice> AdvanceAccountSubsidiaries(db::Database& db, const QString& fundCode,
                                                   const QString& acctCode);
} // namespace vantor
