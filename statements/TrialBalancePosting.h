#pragma once
// The stored-balance commands of the trial balance, which work through the month rows of GLSUMMARY and
// SLSUMMARY (the first day of each month) and the database procedures COMPUTEBALANCE and CARRYBALANCE:
//   - post: the month's totals recomputed from the approved vouchers (for December, the year's pre-closing
//     trial balance kept in PRECLOSINGTB first);
//   - closeAndForward: the month's ending balances become the next month's beginning balances (never from
//     December: a new year starts from its own beginning balances);
//   - loadFromSummary: the month's trial balance read from the stored rows, its ending balances written back.
// Each runs in one transaction: it returns, or throws with nothing of it stored. Two workstations posting or
// forwarding the same fund and month meet on the same rows: the one that meets the other's write runs again
// after a short pause, and gets PostingConflict only when that keeps happening.
//
//     statements::TrialBalancePosting posting(db);
//     posting.post("200", 2024, 3);
#include "statements/TrialBalanceCompute.h"

#include <QString>
#include <stdexcept>

namespace vantor::db {
class Database;
}

namespace vantor::statements {

// Another workstation wrote the same month rows meanwhile; message() says so in plain words.
class PostingConflict : public std::runtime_error {
public:
    PostingConflict();
    QString message() const;
};

// "December Balances are not forwarded to Next year. You must set up beginning balance."
extern const QString kDecemberNotForwarded;

class TrialBalancePosting {
public:
    explicit TrialBalancePosting(db::Database& db);

    // Zeroes the month's totals of the fund's GLSUMMARY and SLSUMMARY rows (every unit), then has
    // COMPUTEBALANCE fill them; for December the pre-closing trial balance of the year comes first.
    // Throws TrialBalanceInputError (no fund or period), PostingConflict, db::DbError.
    void post(const QString& fund, int year, int month);

    // CARRYBALANCE(fund, next month start, month start). December is refused with TrialBalanceInputError
    // (kDecemberNotForwarded) before anything is read or written.
    void closeAndForward(const QString& fund, int year, int month);

    // The month from the stored rows, one row per chart account in code order: openings and endings netted
    // to the normal side and moved by the negative transfer (CONFIG TRANSFER_NEGATIVE exactly "TRUE", except
    // the accounts named in NOTRANSFERACCTS); an account without a stored row shows zeros. The General Fund
    // reads the scope's unit ("01" for Proper, the named enterprise's code) or, consolidated, the sum of the
    // units above "00"; "30000" the sum of the trust funds. The shown endings are written back on the rows
    // read, except for the sums (consolidated, "30000"), which write nothing.
    TrialBalanceResult loadFromSummary(const QString& fund, TrialBalanceScope scope,
                                       const QString& econUnitName, int year, int month);

private:
    db::Database& db_;
};

} // namespace vantor::statements
