#pragma once
// The month's financial statement workbooks of the older chart, filled from the month-end balances stored in
// GLSUMMARY (the fund's rows dated the month's first day, all units together). Each template marks the cells
// to fill with "xxx" inside a sheet's fill block; the range column of the mark's row holds an account-range
// list ("101-113;121"): the first item, or every item added, gives the amount. "Generate" also writes the
// schedule of the changes in the balance-sheet accounts and the cash flows built on it.
//
//     legacy::StatementWorkbooks fill(db, request);
//     if (const QString message = fill.run(legacy::Statement::Generate, workbook); !message.isEmpty()) {
//         error(message);   // a range that is not one, a sheet the template lacks: nothing is written
//         return;
//     }
//     workbook.save(reports + "/" + legacy::StatementOutputName(Statement::Generate, 2005, 3));
//
// Ranges come from templates anyone can edit: each code must look like one and is bound as a value.
#include "legacy/LegacyPosting.h"
#include "platform/db/Currency.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace vantor::db {
class Database;
class Transaction;
} // namespace vantor::db
namespace vantor::xlsx {
class Workbook;
class Worksheet;
} // namespace vantor::xlsx

namespace vantor::legacy {

enum class Statement {
    Generate,          // "fs.xls": income statement, balance sheet, schedule, cash flows
    BalanceSheet,      // "Balance Sheet.xls"
    IncomeAndExpenses, // "Income.xls": statement of income, equity, balance sheet
    CashFlow,          // "CashFlows.xls"
    BalanceSheetP,     // "Balance Sheet P.xls", the rows of fund code "100P"
    BalanceSheetC,     // "Balance Sheet C.xls", the rows of fund code "100C"
};

// The template's name in the fund's "old chart" folder ("fs.xls"; kept as ".xlsx").
QString StatementTemplateName(Statement statement);
// "2005 March Income.xls": "Generate" and "Income and Expenses" share it, so each replaces the other's.
QString StatementOutputName(Statement statement, int year, int month);

struct StatementRequest {
    LegacyPeriod Period;        // the window's fund, year and month
    QString FundHeading;        // the fund heading of the window ("GENERAL FUND")
    QString HeadingLine1;       // the shared first heading line
    QStringList ReportHeadings; // CONFIG HEADING1 to HEADING4; the balance sheets read them again themselves
};

// One line of the schedule's working tables: a balance-sheet account's month end against the year's start.
struct ScheduleLine {
    QString AcctCode;
    QString AcctName;
    Currency Current, Beg, Diff;
};

// How a sheet turns a range into an amount: Upper is the code from which accounts are debit-natural again;
// Contra nets a "2…" range with its "3…" range.
struct RangeRule {
    QString Upper;
    bool Contra = false;
};

// f below "300": debit − credit; from "300" up to Upper: credit − debit; from Upper on: debit − credit.
Currency RangeSign(const QString& from, const RangeRule& rule, const Currency& debit, const Currency& credit);

// True for a range list whose every item is a code or two codes joined by "-", a code being a digit followed
// by letters and digits, at most 20 in all. An empty list is not one.
bool LooksLikeRangeList(const QString& list);

class StatementWorkbooks {
public:
    StatementWorkbooks(db::Database& db, StatementRequest request) : db_(db), request_(std::move(request)) {}

    // Fills the statement's sheets of the workbook (a copy of its template) from one read-only view of the
    // books. Returns the message that ended the fill (then the workbook is to be dropped), or empty when
    // done. Throws LegacyPeriodError, db::DbError.
    QString run(Statement statement, xlsx::Workbook& workbook);

    // The schedule's working tables of the last "Generate": accounts "121" up to "300", "300" up to "502".
    const std::vector<ScheduleLine>& CFSched() const { return cfSched_; }
    const std::vector<ScheduleLine>& LSched() const { return lSched_; }

    struct Block; // one sheet's fill block and rules

private:
    QString fillMarks(xlsx::Worksheet& s, const Block& block, const QString& fund);
    QString rangeAmount(xlsx::Worksheet& s, int row, int column, const QString& list, bool allItems,
                        const RangeRule& rule, const QString& fund, Currency& amount);
    Currency sumRange(const QString& fund, const QString& from, const QString& to, bool begin, bool credit);
    void writeHeadings(xlsx::Worksheet& s, Statement statement, const QString& sheetName);
    void schedule(xlsx::Worksheet& s);
    QString cashFlows(xlsx::Worksheet& s);
    void readSchedule(std::vector<ScheduleLine>& lines, const QString& from, const QString& below,
                      bool debit);

    db::Database& db_;
    StatementRequest request_;
    db::Transaction* tr_ = nullptr;
    std::vector<ScheduleLine> cfSched_, lSched_;
    Currency inflow_, outflow_;
};

} // namespace vantor::legacy
