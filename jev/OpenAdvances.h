#pragma once
// The open advances and payables of one subsidiary account (or of one level-2 subsidiary under it): the
// earlier postings that a liquidation or a payment may settle. A posting is open until some voucher header
// names its voucher in ADVANCEJEV, whatever the amounts, so a partial liquidation closes it too; a posting
// whose own voucher settles another one is never offered.
//
//     for (const OpenAdvance& a : LoadOpenAdvances(db, "10305010", "EMP01", {}))
//         ... a.JevNum, a.JEVDate, a.Particulars, a.Amount ...
#include "jev/JEVLookup.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

namespace vantor {

namespace db {
class Database;
}

struct OpenAdvance {
    QString JevNum;
    QDate JEVDate;
    QString Particulars;
    Currency Amount; // the posting's debit on an advance account, its credit on a payable account
};

// The open postings of `subAcctCode` under `acctCode`; with `sub2Code` those of that level-2 subsidiary
// (from JEVSUBS2) instead. Advance accounts list debit postings, payable accounts credit postings, any other
// account both (with no amount). Only approved vouchers (JEVH) are offered. Ordered by voucher date and
// number. Runs in a read-only transaction of its own; throws db::DbError.
// The select LoadOpenAdvances runs, with its parameters.
LookupRequest OpenAdvancesSelect(const QString& acctCode, const QString& subAcctCode,
                                 const QString& sub2Code);

QList<OpenAdvance> LoadOpenAdvances(db::Database& db, const QString& acctCode, const QString& subAcctCode,
                                    const QString& sub2Code);

} // namespace vantor
