#include "statements/CashFlowWriter.h"

namespace vantor::statements {

CashFlowWriter CashFlowWriterFor(const StatementRun& run) {
    (void)run;
    return {};
}

} // namespace vantor::statements
