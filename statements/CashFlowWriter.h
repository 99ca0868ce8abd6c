#pragma once
// The cash-flow statement of the statements workbook is written by the method ticked on the window
// (comparative balance sheets or the T-accounts approach). Generate asks for the writer of the run and calls
// it last, inside the run's read-only snapshot and before the workbook is saved, so the cash flows see the
// same balances as every other sheet. A writer that throws leaves no file: Generate shows the one message.
//
//     if (const statements::CashFlowWriter write = statements::CashFlowWriterFor(run))
//         write(snapshot, run, settings, workbook);
#include "statements/CashFlowCommon.h"
#include "statements/StatementRun.h"

#include <functional>

namespace vantor::db {
class Transaction;
}
namespace vantor::xlsx {
class Workbook;
}

namespace vantor::statements {

using CashFlowWriter = std::function<void(db::Transaction& snapshot, const StatementRun& run,
                                          const CashFlowSettings& settings, xlsx::Workbook& wb)>;

// The writer of the ticked method, or an empty function when none is ticked.
CashFlowWriter CashFlowWriterFor(const StatementRun& run);

} // namespace vantor::statements
