#pragma once
// The tables that hold a voucher. The header is in JEVH once approved and in TMPJEVH while it waits for
// approval; every other table holds the rows of both kinds alike, keyed by JEVNUM.
#include <QString>
#include <QStringList>

namespace vantor {

// "TMPJEVH" for a voucher waiting for approval, "JEVH" otherwise.
QString HeaderTableName(bool pending);

// The twelve detail tables, in the order a save empties them: JEVD, JEVSUBS, JEVSUBS2, the four side tables
// (JEVDATACKD, JEVDATACOL, JEVDATACSD, JEVDATAGEN), INVOICE, PO, JEVCC, JEVDATACF, JEVDMULTICHK.
const QStringList& JEVDetailTables();

// The columns of a header row, in the tables' order (JEVH and TMPJEVH have the same ones), joined by ", ".
QString JEVHeaderColumns();

// Whether the voucher window shows (and so saves again) the invoice and purchase-order lists of a
// check-disbursement voucher whose JEVDATACKD MODE is `mode`: for "MOOE", "CO" and the empty mode the window
// writes; the lists of vouchers of other modes stay stored as they are.
bool CheckListsShown(const QString& mode);

} // namespace vantor
