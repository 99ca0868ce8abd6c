#pragma once
// The vouchers of a fund waiting for approval (TMPJEVH); an empty fund code means every fund. An accountant
// (CONFIG ACCTUSERID, whole names) sees every pending voucher of the fund; any other user only his own.
#include "jev/JEVLookup.h"
#include "jev/window/JEVLookupDialog.h"

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace vantor {

namespace db {
class Database;
}

// "Pending Approval"'s list: number, author, particulars and the total of the voucher's debits, by number
// ascending or descending. Reads ACCTUSERID; throws db::DbError.
LookupRequest PendingApprovalRequest(db::Database& db, const QString& fundCode, const QString& userId,
                                     bool ascending);

// The numbers that list holds, in its order. Throws db::DbError.
QStringList PendingJEVNumbers(db::Database& db, const QString& fundCode, const QString& userId,
                              bool ascending);

// lbPending: the same numbers, highest first whatever the list's order. Throws db::DbError.
QStringList LoadPendingList(db::Database& db, const QString& fundCode, const QString& userId);

// "Pending Approval": shows the list through the picker and answers the number chosen, after refilling
// `pendingList` (lbPending). A database error is shown and answers nothing, as does Cancel.
std::optional<QString> PickPendingJEV(QWidget* parent, db::Database& db, const QString& fundCode,
                                      const QString& userId, bool ascending, QStringList& pendingList,
                                      const LookupPicker& picker = PickFromLookup);

} // namespace vantor
