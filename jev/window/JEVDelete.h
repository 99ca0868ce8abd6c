#pragma once
// "Delete" of the voucher window: removes the retrieved voucher (by the number it was retrieved under) from
// its header table and from every detail table, in one transaction, after
//   1. the period lock ("Already closed up to mm/dd/yyyy.", for the voucher as shown and as stored),
//   2. "Are you sure you want to delete this record?",
//   3. the lock password ("Accountant's Password"), which is the accountant's own guard: whoever knows it may
//      delete any voucher of an open period.
// A new voucher (never saved) has nothing to delete. LASTCHECKNUM, LASTJEVNUM and the number sequence stay.
// Only the voucher as retrieved is deleted: when another workstation approved, re-saved or deleted it since,
// a plain message says so and nothing is deleted.
#include "jev/JEVActionContext.h"

namespace vantor {

namespace db {
class Database;
}

class JEVRecord;

enum class JEVDeleteResult {
    Deleted, // the window shows its browse page
    Refused, // a check or the user stopped it; messages were shown
    Failed,  // the database refused it; its message was shown and nothing was deleted
};

JEVDeleteResult DeleteJEV(db::Database& db, JEVRecord& record, const JEVActionContext& context);

} // namespace vantor
