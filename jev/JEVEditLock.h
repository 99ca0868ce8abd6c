#pragma once
// The period lock of the vouchers: EDITLOCKS holds, per fund (and for the General Fund per economic unit),
// the last day of the last closed month. A voucher dated on or before it may not be saved or deleted.
#include <QDate>
#include <QString>

namespace vantor {

namespace db {
class Database;
class Transaction;
} // namespace db

// The date that means "nothing is locked": 12/31/1900.
QDate NoEditLockDate();

// The economic-unit code of a unit name as the record page shows it (upper case): the trimmed CODE of the
// ECONUNITS row whose upper-cased NAME equals it, or an empty text when there is none.
QString EconUnitCodeOfName(db::Database& db, db::Transaction& tr, const QString& econUnitName);

// The lock date of a fund: for "100" the row of the unit named econUnitName ("00" when no unit of that name
// exists), for every other fund the row "00". No row, or a row without a date, gives NoEditLockDate().
// Runs in a transaction of its own; throws db::DbError.
QDate LoadEditLockDate(db::Database& db, const QString& fundCode, const QString& econUnitName);

// The lock rule: true when `voucherDate` (date part) is on or before `lockDate`.
bool IsLockedDate(const QDate& voucherDate, const QDate& lockDate);

} // namespace vantor
