#pragma once
// The ledger window's prints, its subsidiary summary page and its level-2 opener, attached to the window from
// here (the window's constructor calls ConnectLedgerPrints once):
//   "Print"            the preview of the print of the page on screen (LedgerPrints.h)
//   "Print All"        the general ledgers of a range of accounts, one print job each, no preview
//   "Print Schedule"   the schedule of the account's subsidiaries
//   "Subsidiary Summary" its page, loaded each time it is shown
//   "Prepared By"      the names under the subsidiary list, read when the tab shows and kept by "Save"
//   the paper and layout of the subsidiary-ledger page, kept in the INI file
//   the level-2 ledger window, filled and shown for a subsidiary's level-2 accounts
#include "ledgers/LedgerPrints.h"

#include <optional>

namespace vantor::ledgers {

class TfrmSL;
struct Level2LedgerRequest;

void ConnectLedgerPrints(TfrmSL& w);

// The pages "Print" previews for the page on screen; nothing on a page without a print.
std::optional<report::PageModel> PagesOfShownLedger(TfrmSL& w);

// Fills the level-2 window (made when missing) from the request and shows it; a window already shown lists
// again.
void OpenLevel2Ledger(TfrmSL& w, const Level2LedgerRequest& request);

} // namespace vantor::ledgers
