#pragma once
// The recapitulation of a month's journal: the total debit and credit of every main account, subsidiary and
// level-2 account its vouchers touched. Every journal's builder fills the one set of tables, so the
// recapitulation page, its print and the workbook's "Recap" sheet show the journal summarised last.
//
//     RecapTables t;
//     BuildCOLRecap(tr, selection, t);     // tr active; the caller commits
//     ... t.RecapDisp, t.SubsRecapDisp, t.TotalDebitText() ...
//     FillRecapPrt(t);                     // the print's rows
#include "journals/JournalSelection.h"
#include "platform/data/MemTable.h"
#include "platform/db/Currency.h"

#include <functional>

namespace vantor::db {
class Query;
class Transaction;
} // namespace vantor::db

namespace vantor::journals {

// The display format of the recapitulation's amounts.
inline const QString kRecapAmountFormat = QStringLiteral(",0.00;-,0.00; ");

class RecapTables {
public:
    RecapTables();

    // One row per main account (AcctCode dashed, Code, Acct, Debit, Credit) in code order, each with its
    // subsidiaries in the nested SL (SubAcctCode, Name, Debit, Credit), each of those with its level-2
    // accounts in the nested SL2 (Sub2Code, Name with four leading blanks, Debit, Credit).
    data::MemTable Recap;
    // One row per account and subsidiary: AcctCode "account-subsidiary", Acct, Debit, Credit.
    data::MemTable SubsRecap;
    // The display lists: rows with a positive debit first, then the others, each in table order.
    data::MemTable RecapDisp;
    data::MemTable SubsRecapDisp;
    // The print's rows: main accounts and subsidiaries side by side.
    data::MemTable RecapPrt;

    Currency TotalDebit;
    Currency TotalCredit;
    // The totals as the page shows them: "%12.2n".
    QString TotalDebitText() const;
    QString TotalCreditText() const;

    // Every table emptied and the totals zero.
    void clear();
};

// The statements of a recapitulation: the month's sums by account, by account and subsidiary, and by level-2
// account, over the vouchers of the selection's fund, month and economic unit. Parameters: :FUND, :FIRSTDAY,
// :AFTERDAY (the month as a half-open range), :JEVTYPE, and :UNIT where the unit condition needs it. Each
// drives from JEVH_FUND_DATE and reaches the lines by voucher number; the account and subsidiary sums end
// with the name from the chart (the subsidiary statement names the fund's subsidiary chart, so it throws
// InvalidTableName for a fund code that names none).
struct RecapStatements {
    QString Accounts;
    QString Subsidiaries;
    QString Level2;
};

// What a journal's page narrows its recapitulation by: conditions on the header H that the journal builds
// from its filters, appended to the account statement and to the subsidiary statement (level 2 takes none),
// and the binding of their parameters after the voucher conditions' (a parameter a statement lacks is
// skipped). OuterJoins sets how the accounts and subsidiaries reach the lines: with it every voucher of the
// month joins, one without lines (or without subsidiary rows) giving a group without a code, which the
// builder leaves out; without it only lines with a code count.
struct RecapFilters {
    bool OuterJoins = false;
    QString Accounts;
    QString Subsidiaries;
    std::function<void(db::Query& q)> Bind;
    bool Level2 = true; // the level-2 lists (the general journal has none)
    // The newer chart's eight-digit codes are shown dashed ("1-01-01-010"); the older chart's three-digit
    // codes are shown as stored.
    bool DashedCodes = true;
};
RecapStatements RecapSql(const JournalSelection& selection, const RecapFilters& filters = {});

// A journal's recapitulation into `tables`, for the vouchers of `journalType` ("COL", "CKD", "CSD", "OTH")
// in the selection's month, fund and economic unit. Runs on `tr` (active; the caller commits). On an error
// the tables are left empty and the error is thrown on: db::DbError, InvalidTableName (a fund code that
// names no subsidiary chart).
void BuildJournalRecap(db::Transaction& tr, const JournalSelection& selection, const QString& journalType,
                       RecapTables& tables, const RecapFilters& filters = {});
// The cash receipts journal's recapitulation.
void BuildCOLRecap(db::Transaction& tr, const JournalSelection& selection, RecapTables& tables);

// The display lists from Recap and SubsRecap.
void FillRecapDisplay(RecapTables& tables);
void FillSubsRecapDisplay(RecapTables& tables);

// RecapPrt: as many rows as the longer display list; row i the i-th main account and the i-th subsidiary,
// the columns of a list that ended left blank.
void FillRecapPrt(RecapTables& tables);

} // namespace vantor::journals
