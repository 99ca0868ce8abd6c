#pragma once
// The development fund's books inside a fund: the 20% development fund is carried as the subsidiary "62"
// under the accounts of the older three-digit chart. Its trial balance reads the month's "62" rows of
// SLSUMMARY; its posting recomputes them from the month's subsidiary postings; its journals
// (CommDevJournals.h) pick the vouchers that have a posting under the fund's subsidiary prefix (CONFIG
// COMMDEVCODE).
//
//     CommDevSubPrefix = ReadCommDevCode(tr);                        // when the window opens
//     BuildCommDevTrialBalance(tr, "100", 2009, 3, tb);              // tb.Rows, tb.TotalDebit ...
//     PostCommDevLedgers(db, "100", 2009, 3);                        // one transaction
#include "platform/data/MemTable.h"
#include "platform/db/Currency.h"

#include <QString>
#include <array>

class QWidget;

namespace vantor::db {
class Database;
class Transaction;
} // namespace vantor::db

namespace vantor::journals {

// The development fund's subsidiary code in SLSUMMARY and the subsidiary charts.
inline const QString kCommDevSubsidiary = QStringLiteral("62");

// CONFIG COMMDEVCODE, trimmed; empty when the row is missing. Runs on `tr` (active). Throws db::DbError.
QString ReadCommDevCode(db::Transaction& tr);

// The window's fund label for the fund code: "GENERAL FUND", "TRUST FUND - " + the fund's name, "SPECIAL
// EDUCATIONAL FUND"; any other fund leaves `previous`.
QString CommDevFundLabel(const QString& fundCode, const QString& fundName, const QString& previous);

// "MARCH, 2009"
QString CommDevMonthText(int year, int month);

// CONFIG HEADING1 to HEADING5, trimmed (empty for a missing row). Runs on `tr` (active).
std::array<QString, 5> LoadReportHeadings(db::Transaction& tr);

// Whether an account of the older chart is credit-normal in the posting: its code, compared as text, lies
// between "300" and "800", both excluded.
bool IsCommDevCreditAccount(const QString& acctCode);

struct CommDevTrialBalance {
    CommDevTrialBalance();
    // AcctCode, SubAcctCode (never filled), Debit, Credit (",0.00;-,0.00; "), AcctName.
    data::MemTable Rows;
    Currency TotalDebit;
    Currency TotalCredit;
    QString TotalDebitText() const; // "%12.2n"
    QString TotalCreditText() const;
};

// The trial balance of the fund's development-fund accounts for the month: one row per account of the fund's
// subsidiary chart that has the subsidiary "62", in code order, with the sums of the ending balances of the
// month's "62" rows of SLSUMMARY over the economic units (an account without a row shows zero). Runs on `tr`
// (active; the caller commits). On an error the rows read so far stay and the error is thrown: db::DbError,
// InvalidTableName.
void BuildCommDevTrialBalance(db::Transaction& tr, const QString& fundCode, int year, int month,
                              CommDevTrialBalance& tb);

// The statements of the trial balance and of the posting (parameters :FUND, :START, :SUB; the posting's sums
// also :FIRSTDAY, :AFTERDAY), for the plan benchmark.
struct CommDevLedgerStatements {
    QString ChartAccounts; // needs the subsidiary chart's name: %1
    QString EndingSums;
    QString Zero;
    QString PostingSums;
    QString SetTotals;
    QString SetEnds;
};
CommDevLedgerStatements CommDevLedgerSql();

// "Post to Ledgers": in one transaction, every "62" row of the fund's month in SLSUMMARY gets totals of zero;
// then each (account, economic unit) with subsidiary postings beginning with "62" in the month's vouchers of
// the fund gets TOTALDEBIT = debits - credits (TOTALCREDIT = 0), or for a credit-normal account TOTALCREDIT =
// credits - debits (TOTALDEBIT = 0), in its own unit's row (no row is inserted); last every row's ends become
// its beginnings plus its totals. A write conflict is retried; any error rolls everything back and is thrown
// (db::DbError). Returns the number of rows that took sums.
int PostCommDevLedgers(db::Database& db, const QString& fundCode, int year, int month);

// The trial balance's workbook: a copy of "Trial Balance CommDev.xls" of "templates " + fund, headed by the
// headings, the fund label and "MONTH: MARCH, 2009", with the accounts from row 10 (35 on Sheet1, 34 on each
// further sheet below "Total Forwarded"), saved under "reports" and handed to the desktop. Messages go
// through prompts; false when nothing was written.
struct CommDevTrialBalanceExport {
    int Year = 0;
    int Month = 0;
    QString FundCode;
    QString FundLabel;
    std::array<QString, 5> Headings;
};
bool ExportCommDevTrialBalance(const CommDevTrialBalance& tb, const CommDevTrialBalanceExport& request,
                               QWidget* parent, QString* outputPath = nullptr);
// Sheets the trial balance's workbook needs for `accounts` rows.
int CommDevTrialBalanceSheets(int accounts);

} // namespace vantor::journals
