#pragma once
// Three commands that turn the trial balance on screen into stored data, each one transaction that writes
// everything or nothing:
//
//   SaveAsOverride       the amounts shown become the scope's month-end balances (GLSUMMARY at the first day
//                        of the month) and the month is marked in TBOVERRIDE;
//   RemoveOverride       the mark goes; the stored amounts stay;
//   SaveAdjustingVoucher each account's movement of the year (ending less opening balance) becomes a line of
//                        one approved general-journal voucher "<fund>-<yyyy>-<mm>-ADJ", replaced by each
//                        save.
//
// They take the selection of the last computation and its unit: only a scope that keeps its own month-end
// rows (a fund, all trust funds together, the General Fund's proper or one enterprise) can be stored, and a
// month the scope has locked is refused. Refusals throw TrialBalanceOverrideRefused with the user's message
// before anything is written; a database error throws db::DbError and writes nothing.
//
//     const OverrideTarget t{window.ComputedSelection(), window.ScopeEconUnit};
//     statements::SaveAsOverride(db, t, window.TrialBalance);
#include "statements/TrialBalanceSelection.h"

#include <QDate>
#include <QString>
#include <stdexcept>

namespace vantor::db {
class Database;
}
namespace vantor::data {
class MemTable;
}

namespace vantor::statements {

class TrialBalanceOverrideRefused : public std::runtime_error {
public:
    explicit TrialBalanceOverrideRefused(const QString& message);
    QString message() const { return message_; }

private:
    QString message_;
};

struct OverrideTarget {
    TrialBalanceSelection Computed; // the selection the table was computed for (Year 0: none yet)
    QString EconUnit;               // ScopeEconUnit of that computation
};

// Why the target cannot be stored, or an empty text when it can: no computation yet, or a scope that keeps no
// month-end rows of its own (the consolidated General Fund, every fund together).
QString OverrideTargetProblem(const OverrideTarget& t);

// The adjusting voucher's number: "200-2024-03-ADJ".
QString AdjustingVoucherNumber(const QString& fundCode, int year, int month);

// A write that kept meeting another workstation's, in plain words.
QString OverrideConflictMessage();

void SaveAsOverride(db::Database& db, const OverrideTarget& t, const data::MemTable& trialBalance);
// True when a mark was removed.
bool RemoveOverride(db::Database& db, const OverrideTarget& t);
// Returns the voucher's number. Refused when the lines' debits and credits differ in total (the message names
// the difference).
QString SaveAdjustingVoucher(db::Database& db, const OverrideTarget& t, const data::MemTable& trialBalance,
                             const QString& userId);

} // namespace vantor::statements
