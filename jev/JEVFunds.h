#pragma once
// The voucher window remembers the fund its buttons chose in the INI ([SAVE] JEVFUNDCODE and JEVFUNDNAME);
// the buttons themselves follow the program's fund rule (core/Funds.h).
#include "core/Funds.h"

namespace vantor {

// Writes the current fund to [SAVE] JEVFUNDCODE and JEVFUNDNAME. Throws ini::IniError.
void RememberJEVFund();

} // namespace vantor
