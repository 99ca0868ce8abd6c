#pragma once
// What has been charged to a responsibility center (an office): its ledger — the voucher lines whose own
// center (JEVD.RESPCENTER) is the office, with each voucher's payee and reference — and its summary — the
// center breakdown rows of JEVCC added up per account. Both read one fund entry ("GENERAL FUND <unit>" or
// "SEF") and one period, driving from the fund's headers of the period and reaching lines, center rows and
// side tables by voucher number, so a read costs its period, never the book's history.
//
//     const CenterPeriod p = CenterPeriodOf(2024, 3, /*toDate*/ false);
//     const CenterLedger l = LoadCenterLedger(db, "1011", "GENERAL FUND PROPER", p);
//     FillCenterLedgerTable(Trans, l);
//     FillCenterSummaryTable(L, LoadCenterSummary(db, "1011", "GENERAL FUND PROPER", p));
#include "core/Funds.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vantor::db {
class Database;
class Transaction;
} // namespace vantor::db
namespace vantor::data {
class MemTable;
}

namespace vantor::statements {

// The entry "SEF" and the prefix of the General Fund's entries.
inline const QString kSEFEntry = QStringLiteral("SEF");
inline const QString kGeneralFundEntryPrefix = QStringLiteral("GENERAL FUND ");

// A month or the year to its end; both days included.
struct CenterPeriod {
    int Year = 0;
    int Month = 0; // 1 to 12
    bool ToDate = false;
    QDate From, To;
};
// "Monthly": the month's first to last day; "To-Date": 1 January to the month's last day.
CenterPeriod CenterPeriodOf(int year, int month, bool toDate);
// "FOR THE MONTH OF March, 2024", or for a To-Date period "AS OF March 31, 2024".
QString CenterPeriodHeading(const CenterPeriod& period);

// The fund entries the window offers: "GENERAL FUND " + the unit's upper-cased name for every ECONUNITS row
// whose code is "01" or not below "1" (so "00" and "02" to "09" are not offered), in code order, then "SEF".
QStringList ReadCenterFundEntries(db::Database& db);

// The fund an entry stands for: the General Fund for "GENERAL FUND ...", the Special Education Fund for
// "SEF"; nothing for any other text.
std::optional<FundChoice> FundOfEntry(const QString& entry);

struct CenterCode {
    QString Code, Name;
};
// Every COSTCENTER row, codes and names trimmed, by code.
QList<CenterCode> ReadCenters(db::Database& db);

// One voucher line charged to the center.
struct CenterLedgerLine {
    QDate Date;
    QString JEVNum, Payee, Ref, AcctCode, Particulars;
    std::optional<Currency> Debit, Credit; // as stored; a NULL stays empty
};

struct CenterLedger {
    QString FundCode;              // "100" or "200"
    QString UnitCode;              // the General Fund's unit; empty when its name is not on file
    QList<CenterLedgerLine> Lines; // by date, then voucher number, then line
    QStringList Accounts;          // the lines' account codes, sorted, once each
    // The center's JEVCC rows of every fund and unit from 1 January of the period's year to its end.
    Currency YearDebit, YearCredit;
};

// The center's ledger for a fund entry and a period. A General Fund entry whose unit name is not on file
// reads nothing (no unit matches); an entry that is no fund reads nothing either. Payee and reference come
// from the voucher's side table by type ("CKD" PAYEE and DVNUM, "CSD" OFFICER and SDONUM, "OTH" PAYEE and
// CHECKNUM), read once per voucher. Throws db::DbError.
CenterLedger LoadCenterLedger(db::Database& db, const QString& center, const QString& fundEntry,
                              const CenterPeriod& period);

struct CenterSummaryRow {
    QString AcctCode, AcctName; // the name from CHART, empty when the chart lacks the code
    std::optional<Currency> Debit, Credit;
};
// The center's JEVCC rows of the entry's fund (and unit) and period, summed per account, by account code.
// Throws db::DbError.
QList<CenterSummaryRow> LoadCenterSummary(db::Database& db, const QString& center, const QString& fundEntry,
                                          const CenterPeriod& period);

// The statements, for the plan benchmark. `unit`: the General Fund's condition on H.ECONUNIT.
QString CenterLedgerLinesSql(bool unit);
QString CenterSummarySql(bool unit);
// The sums of one center's JEVCC rows in one fund's period (run per fund code for every fund).
QString CenterYearSumsSql();
// The payee and reference of up to fifty vouchers (:N0 to :N49) from the side table of a journal type ("CKD",
// "CSD" or "OTH"); empty for any other type.
QString CenterVoucherDataSql(const QString& journalType);
// The first fund code on file from :ABOVE on, one step along the fund-and-date index.
QString NextFundCodeSql();
// The fund codes of the approved vouchers, in order, each found by one index step.
QStringList FundCodesOnFile(db::Database& db, db::Transaction& tr);

// The window's tables: CC (Code, Name), Trans (Date, JEVNum, Payee, AcctCode, Debit, Credit, Ref,
// Particulars; aggregates TotalDebit and TotalCredit) and L (AcctCode, AcctName, Debit, Credit; the same
// aggregates).
void DefineCentersTable(data::MemTable& CC);
void DefineCenterLedgerTable(data::MemTable& Trans);
void DefineCenterSummaryTable(data::MemTable& L);
void FillCentersTable(data::MemTable& CC, const QList<CenterCode>& centers);
// Trans emptied and filled from the lines, ordered by date and voucher number, the first row current.
void FillCenterLedgerTable(data::MemTable& Trans, const CenterLedger& ledger);
void FillCenterSummaryTable(data::MemTable& L, const QList<CenterSummaryRow>& rows);

} // namespace vantor::statements
