// The hidden cash-flow commands of the earlier statements window.
#include "statements/window/FS.h"

namespace vantor {

void TfrmFS::wireCashFlowSteps() {}

void TfrmFS::Button2Click() {}

void TfrmFS::Button3Click() {}

void TfrmFS::Button4Click() {}

void TfrmFS::Button5Click() {}

void TfrmFS::Button6Click() {}

} // namespace vantor
