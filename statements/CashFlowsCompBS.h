#pragma once
// The cash-flow statement by comparative balance sheets: every voucher of the year to date with a line on a
// cash account is a cash transaction, and its lines on the other accounts are the flows (credits in, debits
// out), each account on the line the built-in map gives it. Below the statement: the accounts, the same flows
// by line with the numbers of the non-cash vouchers that touched each account, and the non-cash vouchers with
// their lines. "Schedule" lists the other receipts and other expenses. "In thousands" rounds the beginning
// cash and every flow to whole thousands.
//
//     statements::WriteCashFlowsCompBS(snapshot, run, settings, workbook);
//
// Reads in the caller's transaction (one query for the period's vouchers, one for the chart, one per fund
// for the beginning cash); any failure throws and the caller drops the workbook.
#include "statements/CashFlowCommon.h"

namespace vantor::statements {

void WriteCashFlowsCompBS(db::Transaction& tr, const StatementRun& run, const CashFlowSettings& settings,
                          xlsx::Workbook& wb);

} // namespace vantor::statements
