#pragma once
// Who may do what with a saved voucher, and the CONFIG values the voucher actions read.
//
// CONFIG ACCTUSERID names the accountant users: one database user name, or several separated by commas,
// semicolons or blanks. A user is the accountant only when his name equals one of them as a whole (user
// names compare without regard to case, as the database treats them); "ACCT" is not "ACCT2". Every guarded
// action (edit, approve, delete, the pending list) asks again here when it runs, not only when its button is
// drawn.
#include <QString>
#include <QStringList>
#include <optional>

namespace vantor {

namespace db {
class Database;
class Transaction;
} // namespace db

// The names in an ACCTUSERID value.
QStringList AccountantUsers(const QString& acctUserIdValue);
// True when userId is one of the names of the ACCTUSERID value.
bool IsAccountantUser(const QString& acctUserIdValue, const QString& userId);
// True when the user may change or delete a voucher written by author: the accountant may change every
// voucher, anyone else only his own.
bool MayChangeJEV(const QString& acctUserIdValue, const QString& userId, const QString& author);

// The trimmed PARAMVALUE of a CONFIG row on the caller's transaction; nothing when there is no row.
std::optional<QString> ReadConfigValue(db::Database& db, db::Transaction& tr, const QString& paramName);
// CONFIG ACCTUSERID trimmed, empty when there is no row.
QString ReadAcctUserID(db::Database& db, db::Transaction& tr);

} // namespace vantor
