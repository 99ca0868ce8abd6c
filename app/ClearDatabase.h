#pragma once
// "Clear Database" of the about box: empties the books' tables of a database, for starting an installation
// afresh. It needs the password of the deployment setting [DEPLOYMENT] ClearDatabasePassword (its hash as
// `vantor --hash-password` prints it, or the password in clear); without that setting the function is off.
#include <QString>
#include <QStringList>

namespace vantor::db {
class Transaction;
}

namespace vantor {

// The tables the clearing empties, in the order it empties them.
const QStringList& ClearDatabaseTables();

// True when the installation has a ClearDatabasePassword.
bool ClearDatabaseEnabled();
// True when `typed` is the installation's password (the setting holds its hash, or the password itself);
// always false when there is none.
bool ClearDatabasePasswordMatches(const QString& typed);

// The names of the user tables of the database (views and system tables left out), upper case, in
// alphabetical order. Runs on an active transaction.
QStringList UserTables(db::Transaction& tr);

// Empties, on `tr` (rolled back if active, started, committed), every table of `tables` that is one of
// ClearDatabaseTables(), is a plain identifier and exists in the database, in the order of `tables`; blank
// names are skipped. A table the database lacks is left out instead of failing the whole clearing. Returns
// the tables emptied. Throws db::DbError after rolling back, so nothing is half cleared.
QStringList ClearDatabase(db::Transaction& tr, const QStringList& tables);

} // namespace vantor
