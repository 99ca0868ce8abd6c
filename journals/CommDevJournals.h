#pragma once
// The development fund's check disbursement and cash disbursement journals: the month's vouchers of the fund
// that have a subsidiary posting under the development fund's prefix (CommDevSubPrefix, bound as STARTING
// WITH; an empty prefix takes every voucher with a subsidiary posting), each a block of rows, on the journal
// workbook engine with their own layouts ("journal-ckd20.xls", "journal-csd20.xls": code row 9 from F, rows 9
// to 39, totals in row 40, the recapitulation on a sheet "Recap" of its own).
//
// The check journal spreads a voucher by its subsidiary postings, keyed account-subsidiary ("110-62"), and
// its account lines under their plain codes unless the account has postings in the voucher or a subsidiary
// column in the template; the cash journal spreads its account lines only. Each amount goes into the column
// "D"/"C" + key when the template has it, else into the sundry fields.
//
//     CommDevRecap recap;
//     JournalWorkbook book(CommDevJournalLayout(CommDevJournal::Check, selection, recap), tr, parent);
//     book.Export(request, rows, unused, [&](const JournalColumns& cols) {
//         FillCommDevJournal(tr, CommDevJournal::Check, selection, prefix, cols, rows);
//         BuildCommDevRecap(tr, CommDevJournal::Check, selection, prefix, recap);
//         return true; });
#include "journals/CommDevColumns.h"
#include "journals/JournalWorkbook.h"
#include "platform/db/Currency.h"

#include <functional>
#include <vector>

namespace vantor::journals {

enum class CommDevJournal { Check, Cash, Receipts };

struct CommDevRecapLine {
    QString AcctCode; // an account, or account-subsidiary
    Currency Debit;
    Currency Credit;
    QString AcctName; // the cash receipts journal's: the chart's or the subsidiary chart's name
    int Ctr = 0;      // the lines added in
};

// The recapitulation: account sums and account-subsidiary sums, each in code order.
struct CommDevRecap {
    std::vector<CommDevRecapLine> Accounts;
    std::vector<CommDevRecapLine> Subsidiaries;
    void clear() {
        Accounts.clear();
        Subsidiaries.clear();
    }
};

// "journal-ckd20.xls", "journal-csd20.xls" or "journal-col20.xls".
QString CommDevTemplateName(CommDevJournal kind);
// "CkDJ Recapitulation", "CsDJ Recapitulation" or "CRJ Recapitulation".
QString CommDevRecapTitle(CommDevJournal kind);

// The journal's layout for the selection's month and fund: A3 the heading, A4 "FOR THE MONTH OF MARCH,
// 2009", B5 the selection's FundTitle, Q5 "Sheet No. n"; the "Recap" sheet written from `recap` (which must
// outlive the export).
JournalLayout CommDevJournalLayout(CommDevJournal kind, const JournalSelection& selection,
                                   const CommDevRecap& recap);

// The grid table: Date, JEVNum, CheckNum and Payee (Ref and Officer for the cash journal), the debit
// columns, AcctCode, DEBIT, the credit columns, CREDIT. The cash receipts journal: Date, JEVNum, Payor, the
// debit columns, DAcctCode, DEBIT, the credit columns, CAcctCode, CREDIT (each sundry code three characters,
// the older chart's account).
void DefineCommDevRows(CommDevJournal kind, data::MemTable& rows, const JournalColumns& cols);

// The statements of the fill and the recapitulation (for the plan benchmark): the qualified vouchers with
// their first check or cash data, their subsidiary postings and their lines, all driven from JEVH_FUND_DATE
// (parameters :FUND, :FIRSTDAY, :AFTERDAY, :JEVTYPE, :PREFIX); the recapitulation's sums for one fund at a
// time (the month's postings under the prefix for the check journal, every line and posting for the cash
// journal) and the step to the next fund that has vouchers (:LAST, the last fund's code followed by "!").
struct CommDevStatements {
    QString Vouchers;
    QString Subsidiaries;
    QString Lines;
    QString RecapAccounts; // empty for the check journal: its account sums come from the postings
    QString RecapSubsidiaries;
    QString NextFund;
};
CommDevStatements CommDevSql(CommDevJournal kind);

// The grid fill into `rows` (defined by DefineCommDevRows). `status` gets the progress texts of the cash
// journal. The cash receipts journal builds its recapitulation into `recap` in the same pass, from the
// vouchers it lists (the others leave `recap` alone: BuildCommDevRecap). Runs on `tr` (active; the caller
// commits). Throws db::DbError.
void FillCommDevJournal(db::Transaction& tr, CommDevJournal kind, const JournalSelection& selection,
                        const QString& prefix, const JournalColumns& cols, data::MemTable& rows,
                        const std::function<void(const QString&)>& status = {},
                        CommDevRecap* recap = nullptr);

// The grid's title of a column: an amount column's code without its side letter ("431-62"), the others' own.
QString CommDevColumnTitle(const QString& field);

// The recapitulation over every fund's vouchers of the month and journal type. Runs on `tr` (active).
// Throws db::DbError (the recap is left empty).
void BuildCommDevRecap(db::Transaction& tr, CommDevJournal kind, const JournalSelection& selection,
                       const QString& prefix, CommDevRecap& recap);

// The "Recap" sheet: A1 the title, the accounts from row 4 with their TOTAL, the account-subsidiary sums
// beside them in E to G.
void WriteCommDevRecapSheet(xlsx::Worksheet& sheet, const CommDevRecap& recap, const QString& title);
// The cash receipts journal's "Recap": A1 "CRJ Recapitulation", the accounts with their names from row 4 and
// their TOTAL, the subsidiaries three rows further down.
void WriteCommDevReceiptsRecapSheet(xlsx::Worksheet& sheet, const CommDevRecap& recap);

// The template check: a code without "-" must be an account of CHART; with "-" (check journal) a subsidiary
// of the fund's chart. `report` gets each code that names nothing.
void CheckCommDevCodes(db::Transaction& tr, CommDevJournal kind, const QString& fundCode,
                       const JournalColumns& cols,
                       const std::function<void(const QString& code, const QString& text)>& report);

} // namespace vantor::journals
