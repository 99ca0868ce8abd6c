#pragma once
// The cash-flow statement by the T-accounts approach: a cash transaction is a voucher of the year to date,
// closing vouchers excepted, with a line on a cash account and a line above the cut-off; its lines from the
// cut-off up are the flows. Sub-accounts are netted to their normal side and folded into their main account;
// operating accounts are netted to one side unless the office's heading names "VESPON". Below the statement:
// the accounts from 10109999 up and the period's non-cash vouchers. The sheet stays in pesos whatever "In
// thousands" says.
//
//     statements::WriteCashFlowsTAccounts(snapshot, run, settings, workbook);
//
// Reads in the caller's transaction; any failure throws and the caller drops the workbook.
#include "statements/CashFlowCommon.h"

namespace vantor::statements {

void WriteCashFlowsTAccounts(db::Transaction& tr, const StatementRun& run, const CashFlowSettings& settings,
                             xlsx::Workbook& wb);

} // namespace vantor::statements
