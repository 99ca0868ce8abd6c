#pragma once
// The ledger window's exports: "Export" writes what the current page shows (the Accounts page: every listed
// account; "GL": the general ledger; "Subsidiaries": the schedule; the journal ledger; the subsidiary ledger
// in the layout its check boxes choose; the subsidiary summary), and "Export SL" the current account's sheet;
// the level-2 window's "Export" its ledger and "Export List" its list.
namespace vantor::ledgers {

class TfrmSL;
class TfrmSubs2;

// Connects "Export" (ToolButton4) and "Export SL" (BitBtn3).
void ConnectLedgerExports(TfrmSL& window);

// The handlers, for tests.
void LedgerExportClick(TfrmSL& window);
void LedgerExportSLClick(TfrmSL& window);

// The level-2 window's "Export" (a tool button, the ledger page) and "Export List" (the list page).
void ConnectLevel2Exports(TfrmSubs2& window);
void Level2ExportClick(TfrmSubs2& window);
void Level2ExportListClick(TfrmSubs2& window);

} // namespace vantor::ledgers
