#pragma once
// The checker and rebuilder of one account's subsidiary postings (JEVSUBS), a maintenance tool: the check
// lists every approved voucher line of the account in a date range beside the total of the voucher's postings
// for the account and marks the lines where the two differ; the repair, for the vouchers of economic unit
// "25" only, removes the postings under subsidiary "03" and makes the one under "01" equal to the line.
#include "platform/db/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace vantor::db {
class Database;
}

namespace vantor {

struct SubsCheckRow {
    QString jevNum;
    QString mark; // "XXX" when the line and the voucher's postings differ
    Currency debit;
    Currency credit;
    std::optional<Currency> subsDebit; // empty when the voucher has no posting for the account
    std::optional<Currency> subsCredit;
    QString econUnit;
};

// The lines of the account in vouchers of JEVH dated from `from` through `to` (every fund and unit), by
// number. Throws db::DbError.
QList<SubsCheckRow> CheckSubsPostings(db::Database& db, const QDate& from, const QDate& to,
                                      const QString& acctCode);

// The repair, in one transaction; returns the lines of unit "25" it went through. When a voucher has several
// lines of the account, the "01" posting ends equal to the last. Throws db::DbError, nothing changed.
int RebuildUnitSubsPostings(db::Database& db, const QDate& from, const QDate& to, const QString& acctCode);

} // namespace vantor
