#pragma once
// "Generate" of the earlier statements window: the old three-character chart's statements of a fund's month,
// filled from the month-end rows the trial balance stores in GLSUMMARY into a copy of the fund's
// "templates <fund>/fs.xlsx" (from "templates 100" when the fund has none) and saved as
// "reports/<year> <Month> Income.xlsx":
//
//   "Income Statement Detailed"       each item of a row's list summed with its own side, and the comparative
//                                     figure of the same month a year earlier
//   "statement of government equity"  its headings
//   "Income Statement Condensed"      each row's list as one set with one side, and the comparative
//   "Balance Sheet Detailed"          each row's first range (netted with its "3" contra range unless
//                                     "Detailed" is ticked), the pair of rows of account 501 and the pair of
//                                     rows that show one amount by its sign
//   "Balance Sheet Condensed"         each row's list (netted likewise) for the month only
//
// Template rows: in the marker columns, "xxx" marks an amount cell whose account list lies in the row's list
// column; "ACCOUNTANTNAME" receives the accountant's name; on the detailed balance sheet "<ending>" gives the
// equity caption of the row.
//
// The fund's month-end rows of the month and of the comparative month, and its opening rows of both years,
// are read once; every row's figures are summed from them in memory. The run is all or nothing: the sheets,
// then the steps that follow (the cash-flow statement and the monthly summary, given as `followUp`), then the
// commit of the run's transaction, and only then the file. Any failure is one error box naming where it
// happened; nothing is committed and no file is written.
#include "platform/db/Currency.h"
#include "statements/AccountRanges.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <functional>
#include <stdexcept>

class QWidget;

namespace vantor::db {
class Transaction;
}
namespace vantor::xlsx {
class Workbook;
}

namespace vantor::statements {

// The window's choices.
struct OldStatementChoice {
    int Year = 0;
    int Month = 0;         // 1 to 12
    QString FundCode;      // the current fund ("30000" for all trust funds together)
    QString FundCaption;   // the window's fund caption
    bool Detailed = false; // balance sheets without netting the contra accounts
};

// One run's dates and settings, as the sheets and the steps that follow use them.
struct OldStatementRun {
    QString FundCode;
    QString FundCaption;
    bool Detailed = false;
    QDate StatementMonth;    // first day of the month
    QDate MonthEnd;          // its last day
    QDate YearStart;         // 1 January of the year
    QDate ComparativeMonth;  // the month a year earlier
    QDate PreviousYearStart; // 1 January of the year before
    // From CONFIG, trimmed.
    QString AccountantName;          // ACCOUNTANT, else the previous run's
    QString CashAcctCode = "000";    // CASHACCT
    QString MdsAcctCode = "001";     // MDSACCT
    QString CreditStartCode = "300"; // CREDITSTART: first credit-normal code
    QString CreditEndCode = "700";   // CREDITEND: first code after them
    QString NormalBalance684;        // DC of account 684, empty when the chart has none

    bool allTrustFunds() const;
    // The dates of the choice; the CONFIG values stay at their defaults.
    static OldStatementRun of(const OldStatementChoice& choice);
};

// What follows the five sheets in the same run: the cash-flow statement from balances and the monthly
// cash-flow summary. It runs in the run's transaction (not yet committed) on the run's workbook; throwing
// ends the run with nothing committed and no file.
using OldStatementsFollowUp = std::function<void(db::Transaction&, xlsx::Workbook&, const OldStatementRun&)>;

// A template or a list that Generate cannot use; the message names the sheet and the row.
class OldStatementError : public std::runtime_error {
public:
    explicit OldStatementError(const QString& message);
    QString message() const { return message_; }

private:
    QString message_;
};

// Debit and credit sums of an account set at a date.
struct DebitCredit {
    Currency Debit;
    Currency Credit;
    DebitCredit& operator+=(const DebitCredit& o) {
        Debit += o.Debit;
        Credit += o.Credit;
        return *this;
    }
    // Debit-normal: debit less credit; credit-normal: credit less debit.
    Currency amount(bool debitNormal) const { return debitNormal ? Debit - Credit : Credit - Debit; }
};

// The fund's balances a run reads: the month-end columns at the month and the comparative month, the
// opening columns at the start of both years. All trust funds together ("30000") take the month-end rows
// stored under that code and the openings of each trust fund.
class OldChartBalances {
public:
    void load(db::Transaction& tr, const OldStatementRun& run);
    // Month-end sums of the accounts in `ranges` at `date` (the statement or the comparative month).
    DebitCredit monthEnd(const AccountRanges& ranges, const QDate& date) const;
    // Opening sums of one account at `date` (the start of a year).
    DebitCredit opening(const QString& account, const QDate& date) const;
    // Adds rows directly (tests of the sums).
    void addMonthEnd(const QDate& date, const QString& account, const DebitCredit& amounts);
    void addOpening(const QDate& date, const QString& account, const DebitCredit& amounts);

private:
    QHash<QDate, QHash<QString, DebitCredit>> monthEnds_;
    QHash<QDate, QHash<QString, DebitCredit>> openings_;
};

// The one statement the balances are read with (one fund, one date), for plan checks.
QString OldChartBalancesSql();

// "2017 December Income.xlsx"
QString OldStatementsOutputName(int year, int month);

// Reads ACCOUNTANT (kept from `previousAccountant` when missing), CASHACCT, MDSACCT, CREDITSTART, CREDITEND
// and the normal balance of account 684 into the run.
void ReadOldStatementSettings(db::Transaction& tr, OldStatementRun& run, const QString& previousAccountant);

// Fills the five sheets of the workbook. Throws OldStatementError for a missing sheet, an error value in a
// marker cell or a list with an empty code (naming the sheet and the row), xlsx::XlsxError for the workbook.
void FillOldStatementSheets(xlsx::Workbook& wb, const OldChartBalances& balances, const OldStatementRun& run);

// The whole of "Generate". `tr` is the window's transaction: rolled back when active, started, used by every
// read and by `followUp`, committed at the end. `accountantName` is the window's, updated from CONFIG. The
// saved workbook's path; empty after a message (nothing committed, no file).
QString GenerateOldStatements(QWidget* parent, db::Transaction& tr, const OldStatementChoice& choice,
                              QString& accountantName, const OldStatementsFollowUp& followUp);

} // namespace vantor::statements
