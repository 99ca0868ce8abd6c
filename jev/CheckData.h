#pragma once
// The check data of one saved check-disbursement voucher, as the check-data update dialog shows and changes
// it: its fund, date and bank subsidiary for reference; its payee, check number and check date.
//
// Only an approved voucher (a JEVH row) is shown and changed: a number that JEVH does not hold (a pending
// voucher waiting in TMPJEVH, a mistyped number) shows nothing and changes nothing, also when a check row
// is on file under it.
#include "jev/JEVLookup.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace vantor {

namespace db {
class Database;
}

// Cash in bank: the account whose subsidiary names the bank account the check is drawn on.
inline const QString kCashInBankAcct = QStringLiteral("10102010");

struct CheckDataOnFile {
    bool Found = false; // the voucher is in JEVH
    QString FundCode;   // trimmed
    QString EconUnit;   // trimmed, at most five characters
    QString FundLabel;  // the fund code, for "100" followed by "-" and the economic unit
    QDate JEVDate;
    QString BankCode;         // the voucher's subsidiary posting on cash in bank; empty when it has none
    QString BankName;         // that subsidiary's name in the fund's subsidiary chart
    bool HasCheckRow = false; // JEVDATACKD holds a row for the voucher
    QString Payee;
    QString CheckNum;
    QDate CheckDate; // null when none is stored
};

// Reads the voucher's check data in one read-only transaction. Throws db::DbError.
CheckDataOnFile ReadCheckData(db::Database& db, const QString& jevNum);

// The pick list behind "Select": the cash-in-bank subsidiaries of the voucher's fund (for fund "100" those
// of its economic unit), searched by name, returning the code.
LookupRequest BankSubsidiariesLookup(const CheckDataOnFile& voucher);

// Writes the check number and date of the voucher and clears its advice number, which releases the check
// to the advice window's list of checks waiting for an advice. The header's TRANDATE, the time of the
// voucher's last change, is set too, so a voucher window holding the older check refuses to save it back.
// One transaction; writes only when JEVH holds the voucher. Returns the number of check rows changed. Throws
// db::DbError (nothing written).
int UpdateCheckData(db::Database& db, const QString& jevNum, const QString& checkNum, const QDate& checkDate);

// The header's TRANDATE (the time of the voucher's last change) in JEVH; invalid when JEVH does not hold it.
// Throws db::DbError.
QDateTime StoredChangeTime(db::Database& db, const QString& jevNum);

} // namespace vantor
