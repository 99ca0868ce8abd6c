#pragma once
// The cash-flow statements of the old three-digit chart, written into the statements workbook of the month:
//
//   OldCashFlowsFromBalances  "Cash Flows" and "Schedule" from the stored month-end and opening balances,
//                             less the movements of the vouchers that touch no cash account (a step of
//                             Generate);
//   OldCashFlowsFromMarks     "Cash Flows" and "Schedule" from the lines of the vouchers marked as cash
//                             vouchers (JEVH.CASHFLOWJEV = "Y");
//   OldCashFlowsFromSigns     "Cash Flows 2" from each account's change and its cash-flow sign
//   (CHART.CASHFLOW).
//
// All three walk the same template rows of their sheet: column B sets the part (operating until a row that
// mentions "INVESTING ACTIVITIES", later after it), column C the label and the direction ("INFLOW" /
// "OUTFLOW" in it), column J the entry: "ACCOUNTANTNAME", "BEGINNING" (beginning cash), "INFLOW" / "OUTFLOW"
// (a total row) or an account-range list such as "401-429;431", whose accounts the row adds up into H
// (current year to date) and I (the same span a year earlier). Cash accounts are the codes below "120".
//
// The builders read in the caller's transaction and never commit or roll it back; the balances build lists
// the vouchers of a span that touch no cash account in the temporary table TMP, which the commit (or
// rollback) empties. Any error
// (a missing sheet, a database error) throws; what was written into the workbook is the caller's to drop.
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace vantor::db {
class Transaction;
} // namespace vantor::db
namespace vantor::xlsx {
class Workbook;
}

namespace vantor::statements {

// The selection a build works for.
struct OldCashFlowRun {
    int Year = 0;
    int Month = 0;          // 1 to 12
    QString FundCode;       // "30000": all trust funds together
    QString FundCaption;    // the window's fund caption ("SPECIAL EDUCATION FUND")
    QString HeadingLine1;   // the office's heading
    QString AccountantName; // for the "ACCOUNTANTNAME" cells

    QDate monthStart() const { return QDate(Year, Month, 1); }
    QDate monthEnd() const;
    QDate yearStart() const { return QDate(Year, 1, 1); }
    OldCashFlowRun previousYear() const; // the same month a year earlier
};

// The sheet and cell texts the builders write.
QString CashFlowAsOf(const QDate& monthEnd); // "As of March 31,2014"
QString
CashFlowPeriodOf(const QDate& monthEnd); // "For the Period Ended March 31, 2014" / "For the Year Ended ..."

void OldCashFlowsFromBalances(db::Transaction& tr, xlsx::Workbook& wb, const OldCashFlowRun& run);
void OldCashFlowsFromMarks(db::Transaction& tr, xlsx::Workbook& wb, const OldCashFlowRun& run);
// Answers one line per account whose sign is neither "+" nor "-" ("560: invalid cashflow code = "); such an
// account counts nowhere, the build goes on.
QStringList OldCashFlowsFromSigns(db::Transaction& tr, xlsx::Workbook& wb, const OldCashFlowRun& run);

// The fund codes whose vouchers and openings a run of `fundCode` reads: the code itself, or for "30000" every
// trust fund the books hold.
QStringList OldCashFlowVoucherFunds(db::Transaction& tr, const QString& fundCode);

// The statements of the balances build, for the plan checks. Parameters :FUND, :FROM (the first day) and
// :UNTIL (the day after the last).
QString OldNonCashVouchersSql(); // lists in TMP the span's vouchers without a line below "120"
QString OldNonCashLinesSql();    // their lines from "120" up, summed per account (no parameters)
QString OldMarkedLinesSql();     // the marked vouchers' lines, summed per account

} // namespace vantor::statements
