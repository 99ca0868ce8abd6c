#pragma once
// "Last row": the last data row of a journal sheet, kept per journal in CONFIG (COLLASTLINE, CKDLASTLINE,
// CSDLASTLINE, GJLASTLINE). A sheet's rows run from the code row down to it, so it must be a whole number
// above the code row; anything else is refused when it is saved and when an export reads it, instead of
// giving a sheet count that means nothing.
#include <QString>

namespace vantor::db {
class Transaction;
}

namespace vantor::journals {

// The value a sheet uses when none is stored (a missing row or 0).
inline constexpr int kDefaultLastRow = 33;

// The CONFIG value of `key` as a last row after `codeRow`: a missing row or "0" gives 33. Runs on `tr`
// (active). Throws JournalError for a value that is no whole number above `codeRow`, db::DbError.
int ReadLastRow(db::Transaction& tr, const QString& key, int codeRow);

// What a "Last row" edit stores: its text trimmed; with `zeroMeans30` (the general journal) "0" becomes "30".
// Throws JournalError, with the message to show, for a text that is no whole number above `codeRow`.
QString LastRowToStore(const QString& typed, int codeRow, bool zeroMeans30 = false);

// The CONFIG text of `key`, trimmed (a stored last row for the page's edit, JOURNAL2LEVEL); empty when the
// row is missing. Runs on `tr` (active).
QString ConfigText(db::Transaction& tr, const QString& key);

} // namespace vantor::journals
