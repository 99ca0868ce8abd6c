#pragma once
// The monthly cash-flow summary of the old chart's statements: the month's check disbursements and general
// vouchers of a fund sorted into five running totals, which start from the fund's row of the month before
// and are kept per fund and month in CFSUMMARY.
//
//   CASHPAYMENT   pay-type checks (mode "PS" / "MOOE") not counted below, refund checks, and general
//                 vouchers that pay account 401 from the MDS account
//   CASHADVANCES  checks that debit 105 or 135
//   TRA           debits to 412 on trust-fund checks (mode "TF")
//   REMITTANCES   pay-type checks that debit 413 or 721 to 724
//   OTHERPAYABLE  debits to 429 on trust-fund checks
//
// A pay-type check counts its credit on the MDS account, a trust-fund check its credit on the cash account,
// a general voucher its credit less debit on the MDS account; a voucher without that line adds nothing. A
// code "is on" a voucher when its text occurs in the voucher's other codes (a pay-type check's: only lines
// with a debit). One pay-type check that debits both 105 and 721 adds to advances and to remittances.
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>

namespace vantor::db {
class Transaction;
}
namespace vantor::xlsx {
class Workbook;
}

namespace vantor::statements {

struct CashFlowSummaryRun {
    int Year = 0;
    int Month = 0;        // 1 to 12
    QString FundCode;     // "30000": the vouchers of every trust fund, kept under "30000"
    QString CashAcctCode; // CONFIG CASHACCT ("000" when missing)
    QString MdsAcctCode;  // CONFIG MDSACCT ("001" when missing)
};

struct CashFlowTotals {
    Currency CashPayment;
    Currency CashAdvances;
    Currency Tra;
    Currency Remittances;
    Currency OtherPayable;
    friend bool operator==(const CashFlowTotals&, const CashFlowTotals&) = default;
};

// The month's totals, from the month before's row (zero without one) plus the month's vouchers.
CashFlowTotals ComputeCashFlowSummary(db::Transaction& tr, const CashFlowSummaryRun& run);

// The ending balances of the month's row of one account (ENDDEBIT of the stored month-end rows).
Currency MonthEndDebit(db::Transaction& tr, const QString& fundCode, const QDate& monthStart,
                       const QString& acct);

// Computes the totals, writes them with the two cash balances into the sheet "Schedule" (G17 cash payments,
// G19 advances, G20 TRA, G21 remittances, G22 other payables, D34 the MDS account, D35 the cash account) and
// stores the month's row by one update-else-insert on (fund, month), in `tr`. The caller commits: that
// commit ends the statements' run, so the row is written with everything else or not at all.
CashFlowTotals StoreCashFlowSummary(db::Transaction& tr, xlsx::Workbook& wb, const CashFlowSummaryRun& run);

// The statements of the summary, for the plan checks. Parameters: fund, first day, the day after the last.
QString CheckModesSql();   // the month's check vouchers with their mode
QString VoucherLinesSql(); // a type's vouchers' lines (fourth parameter: the type), in number and line order

} // namespace vantor::statements
