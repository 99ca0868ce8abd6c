#pragma once
// The book side of one bank account's month: the account's opening balance of the year, its movements
// before the month, the checks carried as outstanding from the month before and the month's voucher lines
// on cash in bank (10102010) with that account as subsidiary. Only approved vouchers (JEVH) count.
//
//     const BookSide side = ReadBookSide(db, tr, {"100", "01", "001", QDate(2024, 3, 1)});
//     side.Beginning; side.Ending; side.Lines;
//
// Every read goes through the account's postings of its period (JEVSUBS_ACCT_SUB_DATE), with the posting's
// own fund and unit tested; headers and check data are reached by voucher number. The sums read no header
// and no check data, so a voucher with several checks counts once.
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

namespace vantor::bank {

inline const QString kCashInBank = QStringLiteral("10102010");

struct BankAccountMonth {
    QString FundCode; // "100", "200", "300" + trust code
    QString UnitCode; // the General Fund unit; "00" for the other funds
    QString Account;  // the bank account's subsidiary code
    QDate FirstDay;   // the first day of the month

    bool generalFund() const { return FundCode == QLatin1String("100"); }
    QDate lastDay() const { return FirstDay.addMonths(1).addDays(-1); }
    QDate previousMonth() const { return FirstDay.addMonths(-1); }
};

struct BookLine {
    QDate Date;
    QString JEVNum;  // empty for a carried check
    QString JEVType; // "CKD", "CSD", "GJ" for "OTH", "CRJ" for "COL"; empty for a carried check
    QStringList CheckNums;
    std::optional<Currency> Debit;
    std::optional<Currency> Credit;
    QString Payee;
    bool Carried = false;

    QString checkNumText() const { return CheckNums.join(QStringLiteral(", ")); }
};

struct BookSide {
    Currency Beginning;    // the opening balance plus the movements before the month
    Currency Ending;       // and plus the month's lines (carried checks do not count)
    QList<BookLine> Lines; // carried checks in check-date order, then the month's lines
};

// The journal type as the book grid shows it.
QString ShownJournalType(const QString& jevType);

// The statements, for the benches that check their plans. Parameters: :FUND, :SUB, :START (1 January),
// :MONTH (first day), :AFTER (first day of the next month), :YYYY, :MM, and :UNIT for the General Fund.
QString OpeningBalanceSql(bool generalFund);
QString MovementsBeforeSql(bool generalFund);
QString CarriedChecksSql(bool generalFund);
QString MonthLinesSql(bool generalFund);

// Reads the book side on `tr`. Throws db::DbError.
BookSide ReadBookSide(db::Database& db, db::Transaction& tr, const BankAccountMonth& month);

} // namespace vantor::bank
