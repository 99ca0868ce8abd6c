#pragma once
// The browse page's lists of a fund's approved vouchers: one month's (the batch-print list and the lookup)
// and those whose number begins with the search box's text.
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

// The matching numbers of the search box: the fund's approved vouchers whose number begins with the text,
// highest first, with particulars and author.
LookupRequest MatchingJEVLookup(const QString& fundCode, const QString& text);

} // namespace vantor
