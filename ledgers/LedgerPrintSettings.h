#pragma once
// What the ledger prints remember: the names under "Prepared by:" of the subsidiary list (CONFIG, shared by
// every workstation) and the subsidiary-ledger page's paper and export layout (this workstation's INI).
#include "ledgers/LedgerPrints.h"

#include <QString>

namespace vantor::db {
class Database;
class Transaction;
} // namespace vantor::db

namespace vantor {

struct PreparedBy {
    QString Name, Position; // CONFIG SLPREPAREDBY, SLPREPAREDPOSN
    bool operator==(const PreparedBy&) const = default;
};

// The trimmed values; empty where a row is missing. Throws db::DbError.
PreparedBy ReadPreparedBy(db::Database& db, db::Transaction& tr);
// Writes both in the caller's transaction (the caller commits). Throws db::DbError.
void SavePreparedBy(db::Transaction& tr, const PreparedBy& p);

// INI SETTINGS SLPAGELEN: "LONG" is Long, anything else (default "SHORT") Short.
LedgerPaper StoredSubsidiaryLedgerPaper();
// Stores Short as "SHORT" and Long as "LONG"; A4 is not stored.
void StoreSubsidiaryLedgerPaper(LedgerPaper paper);
// INI SETTINGS SLXFORMAT: whether the customer layout ("TAVRO") is chosen; stored as "TAVRO" or "DEFAULT".
bool StoredTavroFormat();
void StoreTavroFormat(bool tavro);

} // namespace vantor
