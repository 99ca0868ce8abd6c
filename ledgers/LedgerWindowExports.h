#pragma once
// The ledger window's exports: "Export" writes what the current page shows (the Accounts page: every listed
// account; "GL": the general ledger; "Subsidiaries": the schedule; the journal ledger; the subsidiary ledger
// in the layout its check boxes choose; the subsidiary summary), and "Export SL" the current account's sheet.
namespace vantor::ledgers {

class TfrmSL;

// Connects "Export" (ToolButton4) and "Export SL" (BitBtn3).
void ConnectLedgerExports(TfrmSL& window);

// The handlers, for tests.
void LedgerExportClick(TfrmSL& window);
void LedgerExportSLClick(TfrmSL& window);

} // namespace vantor::ledgers
