#pragma once
// The change-over from the earlier chart of accounts: the opening rows of the changeover year taken over
// from an older database, each earlier account code translated to its lowest revised code (CONVERSIONMAP),
// and "Fix Accum", which makes the accumulated depreciation and amortization accounts credit-normal.
//
// The commands are items of the beginning-balance page's corner menu in the ledger window:
//
//     menu->addAction("Load Old Beginning Main", [this] { LoadOldBeginningCommand(this, oldDatabase_); });
//     menu->addAction("Fix Accum", [this] { FixAccumCommand(this); });
#include "core/OldDatabase.h"

#include <QDate>
#include <QString>
#include <functional>
#include <stdexcept>

class QWidget;

namespace vantor::db {
class Database;
}

namespace vantor::ledgers {

// The opening date the older databases' balances are taken at: 1 January 2016.
QDate OldBeginningDate();

// An opening row that cannot be written (no amount), with the message shown.
class OldBeginningError : public std::runtime_error {
public:
    explicit OldBeginningError(const QString& message);
    QString message() const { return message_; }

private:
    QString message_;
};

// Replaces the opening rows of `date` (every fund and unit) in GLSUMMARY, SLSUMMARY and SL2SUMMARY of
// `current` by those of `old`, codes translated; earlier codes that map to one revised code are added
// together. Rows of other dates are neither read nor touched. Before the commit, when a code had no revised
// code, `goOn` is asked with the report (listing the amounts left out); false rolls everything back. Returns
// whether the rows were committed. Throws db::DbError or OldBeginningError, nothing changed.
bool LoadOldBeginning(db::Database& current, db::Database& old, const QDate& date, OldLoadReport& report,
                      const std::function<bool(const OldLoadReport&)>& goOn);

// Every CHART account whose name holds "ACCUMU" in any capitals gets DC "C". Returns the accounts changed.
int FixAccum(db::Database& db);

// The menu commands: the file dialog, the lock password, the work, its messages. `oldConnection` is the
// window's second connection; it stays open until the next run.
void LoadOldBeginningCommand(QWidget* parent, db::Database& oldConnection);
void FixAccumCommand(QWidget* parent);

// Gives the beginning-balance page its corner menu with both commands (a right click on the page's own
// area); the older database's connection lives with the page.
void InstallOldBeginningMenu(QWidget* page);

} // namespace vantor::ledgers
