#pragma once
// The browse page's lists of one month's approved vouchers of a fund: the batch-print list and the lookup.
#include "jev/JEVLookup.h"

#include <QStringList>

namespace vantor {

namespace db {
class Database;
}

struct JEVMonthFilter {
    QString FundCode;
    int Year = 0;
    int Month = 0;         // 1 to 12
    int JournalChoice = 0; // the browse page's RadioGroup1 index: 0 "ALL", 1 to 4 one journal type
};

// The numbers of JEVH dated in the month, of the fund and the chosen journal type, highest number first,
// trimmed. Runs in a transaction of its own; throws db::DbError.
QStringList MonthJEVList(db::Database& db, const JEVMonthFilter& filter);

// The same vouchers for the lookup dialog: number, particulars and author; for check disbursements number,
// particulars, check number and payee.
LookupRequest MonthJEVLookup(const JEVMonthFilter& filter);

} // namespace vantor
