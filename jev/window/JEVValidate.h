#pragma once
// The checks a voucher passes before it is written. They run in a fixed order and stop at the first that
// fails; each refusal shows its message through ui::prompts() and answers false:
//
//   1. the number has at most 30 characters;
//   2. a retrieved voucher may be changed by the accountant (CONFIG ACCTUSERID) or by its author only;
//   3. a General Fund voucher names its economic unit;
//   4. a new voucher's typed number (or a retrieved voucher's changed number) is not on file in TMPJEVH or
//      JEVH (a blank number is left blank: the write generates it, so a refused save spends no number);
//   5. a line with a center code gets its responsibility-center row;
//   6. line by line: the account is in CHART; an advance credited or a payable debited names the voucher
//      it settles; expense, asset and payable ranges that need a responsibility center have one, unless the
//      requirement is overridden for this validation or the fund is a trust fund;
//   7. debits equal credits;
//   8. a line with subsidiaries equals their totals;
//   9. a purchase order already used by another voucher is confirmed.
//
// The changes to the record stay whatever the answer: the responsibility-center rows added, the override.
#include "jev/JEVActionContext.h"

namespace vantor {

namespace db {
class Database;
class Transaction;
} // namespace db

class JEVRecord;

struct JEVValidation {
    bool Ignore = false;             // the responsibility-center requirement is overridden (in and out)
    JEVFocus Focus = JEVFocus::None; // after a refusal: where the window puts the focus
};

// The responsibility-center ranges: R1 "50101010".."50301990"; R2 "10301010".."10902010" with an eighth
// character "0", except "10301020".."10301080" and "10305010".."10305040"; R3 "20102020".."20102050".
bool InRespCenterRange1(const QString& acctCode);
bool InRespCenterRange2(const QString& acctCode);
bool InRespCenterRange3(const QString& acctCode);

// Runs the checks on tr (the save's validation transaction, which the caller commits or rolls back). Throws
// db::DbError from the database; the caller rolls back and shows it.
bool ValidateJEV(db::Database& db, db::Transaction& tr, JEVRecord& record, const JEVActionContext& context,
                 JEVValidation& state);

} // namespace vantor
