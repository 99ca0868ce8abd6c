#pragma once
// The level-2 subsidiary accounts of one subsidiary account: the list with each one's balance for the period
// (the opening of the year plus the postings, netted to the main account's normal side), and the ledger of
// one of them: its opening row, then every level-2 posting of an approved voucher in the period with a
// running balance. Only vouchers in JEVH count (a pending voucher waits in TMPJEVH); the fund, the period
// and, for the General Fund, the unit are those of the voucher header.
#include "platform/db/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <stdexcept>

namespace vantor::db {
class Database;
class Transaction;
} // namespace vantor::db

namespace vantor {

// What the ledger window hands over when it opens the level-2 accounts of a subsidiary.
struct Level2Selection {
    QString FundCode;
    QString AcctCode, AcctName;              // the main account
    QString SubCode, SubName;                // the subsidiary
    QString EconUnit = QStringLiteral("00"); // a filter for the General Fund only ("00" like any other code)
    QString NormalBalance;                   // the main account's DC as the caller knew it: nets the list
    QDate StartDate;                         // 1 January of the year
    QDate EndDate;                           // the last day of the month, included

    bool generalFund() const { return FundCode.trimmed() == QStringLiteral("100"); }
};

struct Level2Account {
    QString Code, Name;
    Currency Debit,
        Credit; // one of them is zero; a balance on the wrong side stays negative on the normal one
    bool operator==(const Level2Account&) const = default;
};

struct Level2List {
    QList<Level2Account> Rows; // in code order
    Currency TotalDebit, TotalCredit;
};

struct Level2LedgerRow {
    QDate Date;
    QString Particulars;
    Currency Debit, Credit;
    QString JEVNum; // empty on the opening row
    Currency Balance;
    bool operator==(const Level2LedgerRow&) const = default;
};

struct Level2Ledger {
    bool DebitNormal = false;
    QList<Level2LedgerRow> Rows;
    Currency TotalDebit, TotalCredit; // the opening row included
};

// The main account has no normal balance in CHART: its level-2 ledger cannot carry a balance.
class MissingNormalBalance : public std::runtime_error {
public:
    explicit MissingNormalBalance(const QString& acctCode);
    QString message() const { return QString::fromUtf8(what()); }
};

// Both read in the caller's (read) transaction. Throw db::DbError; LoadLevel2Ledger also
// MissingNormalBalance.
Level2List LoadLevel2List(db::Database& db, db::Transaction& tr, const Level2Selection& sel);
Level2Ledger LoadLevel2Ledger(db::Database& db, db::Transaction& tr, const Level2Selection& sel,
                              const QString& sub2Code);

// The SQL of the postings (plan checks, bench): per level-2 code (grouped) or one code's lines. Parameters
// :ACCT, :SUB, :FUND, :START, :UNTIL, :SUB2 (lines only) and :ECONUNIT (General Fund only).
QString Level2PostingsSql(const Level2Selection& sel, bool grouped);

} // namespace vantor
