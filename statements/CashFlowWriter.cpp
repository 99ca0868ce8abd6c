#include "statements/CashFlowWriter.h"

#include "statements/CashFlowsCompBS.h"
#include "statements/CashFlowsTAccounts.h"

namespace vantor::statements {

CashFlowWriter CashFlowWriterFor(const StatementRun& run) {
    // The window keeps the two boxes exclusive; comparative balance sheets first should both be ticked.
    if (run.ComparativeBalanceSheet) return WriteCashFlowsCompBS;
    if (run.TAccounts) return WriteCashFlowsTAccounts;
    return {};
}

} // namespace vantor::statements
