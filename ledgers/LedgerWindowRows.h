#pragma once
// The rows the ledger window's tables hold, read back as the loaders' row types for the prints and the
// exports: G (the general ledger), S (subsidiary ledger, journal ledger, summary; a row without a balance
// has none) and Subs (the subsidiary list), in the order the grids show them.
#include "ledgers/GeneralLedger.h"
#include "ledgers/SubsidiaryLedger.h"

#include <QList>

namespace vantor::data {
class MemTable;
}

namespace vantor::ledgers {

QList<LedgerRow> GeneralLedgerRowsOf(const data::MemTable& g);
QList<SubsidiaryLedgerRow> SubsidiaryLedgerRowsOf(const data::MemTable& s);
QList<SubsidiaryRow> SubsidiaryRowsOf(const data::MemTable& subs);

} // namespace vantor::ledgers
