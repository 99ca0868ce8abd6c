#pragma once
// The period lock as the save and the delete apply it. A voucher dated on or before the lock date of its fund
// (for the General Fund, of its economic unit) may be neither saved nor deleted. For a retrieved voucher both
// the voucher as stored and the voucher as it would be saved must lie after the lock: moving a voucher out of
// a closed month changes that month as much as editing it there.
#include <QDate>
#include <QString>
#include <optional>

namespace vantor {

namespace db {
class Database;
class Transaction;
} // namespace db

class JEVRecord;

// The header of a saved voucher as the lock and the rights need it.
struct StoredJEVHeader {
    QDate JEVDate;
    QString FundCode;
    QString EconUnit; // the economic-unit code
    QString UserID;   // the author
};

// The header row of `number` in JEVH, or in TMPJEVH when pending; nothing when there is none.
std::optional<StoredJEVHeader> ReadStoredJEVHeader(db::Database& db, db::Transaction& tr,
                                                   const QString& number, bool pending);

// The lock date of a fund and unit code: for "100" the row of that unit, for other funds the row "00".
// NoEditLockDate() when there is none.
QDate LockDateOfUnit(db::Database& db, db::Transaction& tr, const QString& fundCode, const QString& unitCode);

// "Already closed up to mm/dd/yyyy."
QString AlreadyClosedMessage(const QDate& lockDate);

// The lock that refuses saving or deleting the record, or nothing. The record's date against the lock of
// `fundCode` and the unit the record names (this also sets the shared EditLockDate, as the window's lock load
// does); for a retrieved voucher also its stored date against the lock of its stored fund and unit. Throws
// db::DbError.
std::optional<QDate> JEVLockRefusing(db::Database& db, const JEVRecord& record, const QString& fundCode);

} // namespace vantor
