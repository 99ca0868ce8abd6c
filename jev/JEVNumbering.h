#pragma once
// Voucher numbers: the generated number of a new voucher, the next-number preview beside the number box, the
// Ctrl+N proposal from the highest approved number, and the counter of new vouchers (CONFIG LASTJEVNUM).
//
// A generated number is the fund code, "-", the voucher date as "yyyy-mm", "-" and the next value of the
// sequence JEVNUM_GENR zero-padded to five digits: 100-2024-03-00017. The sequence only grows: a value taken
// is spent, also when the save that took it fails, so two workstations never get the same number.
#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

namespace vantor {

namespace db {
class Database;
class Transaction;
} // namespace db

// prefix + "-" + yyyy-mm + "-" + the value zero-padded to five digits (six or more digits written whole).
QString FormatJEVNum(const QString& prefix, const QDate& date, int64_t value);

// After a voucher was saved under a number typed (or proposed by the preview or Ctrl+N) of the generated form
// (anything, "-", yyyy, "-", mm, "-", digits), moves JEVNUM_GENR up to that number's last part when it is
// ahead, so that the next generated number does not meet it. A last part more than kMostJEVNumJump ahead is
// taken for a slip of the keyboard and left alone (the save skips taken numbers anyway). On tr; the sequence
// does not roll back.
constexpr int64_t kMostJEVNumJump = 100000;
void KeepJEVNumSequenceAhead(db::Database& db, db::Transaction& tr, const QString& number);

// Takes the next value of JEVNUM_GENR (on tr; the sequence does not roll back) and makes the number of a new
// voucher of that fund and date from it.
QString GenerateJEVNum(db::Database& db, db::Transaction& tr, const QString& fundCode, const QDate& date);

// The next-number preview: after a voucher was saved by an update, that number with its last part counted
// up (100-2024-03-00017 gives 100-2024-03-00018); otherwise CONFIG JEVNUMPREFIX (the fund code when there
// is no row), the date and the sequence's current value plus one, without advancing the sequence. A last
// part that is not a number gets the second proposal. Runs in a transaction of its own; throws db::DbError.
QString PreviewJEVNum(db::Database& db, const QString& lastUpdatedJEVNum, const QString& fundCode,
                      const QDate& date);

// Ctrl+N: the highest number of JEVH (all funds) with the digits after its last "-" counted up and written
// without leading zeros (100-2024-03-00017 gives 100-2024-03-18). When JEVH is empty, or its highest number
// has no "-" or no digits after it, the preview's second proposal. Throws db::DbError.
QString NextJEVNumFromLast(db::Database& db, const QString& fundCode, const QDate& date);

// The counter's next text: "0001" when there is no value yet, else the value plus one without leading zeros
// (a value that is not a number counts as 0).
QString NextLastJEVNum(const std::optional<QString>& stored);
// Counts one more new voucher in CONFIG LASTJEVNUM on tr (update, else insert).
void CountNewJEV(db::Database& db, db::Transaction& tr);

} // namespace vantor
