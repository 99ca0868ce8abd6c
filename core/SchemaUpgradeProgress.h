#pragma once
// The connect-time upgrade as a login runs it: on the long-work thread, so the windows stay alive while a
// grown database made by an older version is brought up to date, under a progress dialog ("Updating the
// database") that names the step and shows once the work takes longer than a moment; meanwhile the windows
// repaint but take no input (a second click on the login must not connect again). A step that fails is
// rolled back (the database stays as it was) and shown in an error box that says why.
namespace vantor {

namespace db {
class Query;
class Transaction;
} // namespace db

// Runs UpgradeSchema(sql, tr). The dialog (objectName "LongWorkProgress", see ui::runLongWork) appears after showAfterMs
// milliseconds; without a QApplication the upgrade runs on this thread without it. An error outside the
// upgrade's guards propagates as UpgradeSchema's does.
void UpgradeSchemaWithProgress(db::Query& sql, db::Transaction& tr, int showAfterMs = 400);

} // namespace vantor
