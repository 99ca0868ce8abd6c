#pragma once
// The pick lists of the voucher window in the shared lookup dialog (core/window/Lookup.h).
#include "jev/JEVLookup.h"

namespace vantor {

// The shared lookup dialog frmLookup (created on first use), run modally through the prompts seam.
std::optional<LookupRow> PickFromLookup(QWidget* parent, const LookupRequest& request);

} // namespace vantor
