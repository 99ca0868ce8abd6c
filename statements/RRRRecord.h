#pragma once
// The record page of the report of revenues and receipts: the year's report lines kept in the table RRR
// (title, code, estimated revenue) beside the collections of the period, and their print.
//
//   B  the collections per account whose code lies from "581" up to (not including) "684", every fund
//   S  the same per subsidiary account ("account-subsidiary")
//   R  the year's lines: Group, AcctName, AcctCode, Estimated, Actual (from B, or S for a code with "-"),
//      Balance (Estimated less Actual, calculated)
//
//     RRRRecordTables t;
//     RRRStoredLines read = LoadRRRRecord(tr, 2024, 3, t);   // in a started transaction
//     ... the user edits t.R ...
//     read = SaveRRRRecord(db, 2024, t.R, read);              // throws RRRSaveRefused in plain words
#include "platform/data/MemTable.h"
#include "platform/db/Currency.h"

#include <QList>
#include <QString>
#include <optional>
#include <stdexcept>

namespace vantor::db {
class Database;
class Transaction;
} // namespace vantor::db

namespace vantor::statements {

// The grid's amounts: thousands separators, negatives in parentheses, zero blank.
inline const QString kRRRAmountFormat = QStringLiteral(",0.00;(,0.00);  ");

struct RRRRecordTables {
    RRRRecordTables();
    data::MemTable B;
    data::MemTable S;
    data::MemTable R;
};

// One stored line of RRR, as read.
struct RRRStoredLine {
    QString Title;
    QString AcctCode;
    std::optional<Currency> Estimated;
    friend bool operator==(const RRRStoredLine&, const RRRStoredLine&) = default;
};
using RRRStoredLines = QList<RRRStoredLine>;

// A save that would overwrite what another workstation saved since the lines were read: nothing was saved.
class RRRSaveRefused : public std::runtime_error {
public:
    explicit RRRSaveRefused(const QString& message);
    QString message() const { return message_; }

private:
    QString message_;
};

// Fills B, S and R for 1 January of the year to the last day of the month, in `tr` (started by the caller),
// and returns the year's stored lines as read. Throws db::DbError.
RRRStoredLines LoadRRRRecord(db::Transaction& tr, int year, int month, RRRRecordTables& t);

// Replaces the year's stored lines with the rows of R, numbered 1, 2, ... in their order, in one transaction,
// when the stored lines are still `retrieved`; returns the lines now stored. Throws RRRSaveRefused when
// another workstation changed them meanwhile (also when two save at the same moment: the later is refused),
// db::DbError for anything else; either way nothing is written.
RRRStoredLines SaveRRRRecord(db::Database& db, int year, const data::MemTable& R,
                             const RRRStoredLines& retrieved);

} // namespace vantor::statements
