#pragma once
// The budget ledger of a responsibility center for a year: the "Annual Budget" row with each account's
// appropriation, one row per voucher line of the budget's fund (and unit) charged to the center, and the
// "Balance" row, each account's appropriation less its debits. Accounts get columns in the order they are
// met; an account charged without appropriation is named "<code> no budget" on its first line.
#include "platform/db/Currency.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace vantor::db {
class Database;
class Transaction;
} // namespace vantor::db

namespace vantor::budget {

inline const QString kAnnualBudget = QStringLiteral("Annual Budget");
inline const QString kBalance = QStringLiteral("Balance");

struct BudgetLedgerScope {
    QString Key;      // budget fund key ("10001", "200", "400")
    QString FundCode; // the vouchers' fund ("100", "200", "400")
    QString UnitCode; // the General Fund unit; empty for the other funds
    int Year = 0;
    QString Center;
};

struct BudgetLedgerRow {
    QDate Date;
    QString RefNum;
    QString Particulars;
    QMap<int, Currency> Amounts; // by account column (0-based)
};

struct BudgetLedger {
    QStringList Accounts;        // one column each, in the order met
    QList<BudgetLedgerRow> Rows; // "Annual Budget", the voucher lines, "Balance"
};

// The voucher lines' statement, for the bench: parameters :CENTER, :FUND, :START, :AFTER and :UNIT.
QString BudgetLedgerLinesSql(bool withUnit);

// Throws db::DbError.
BudgetLedger LoadBudgetLedger(db::Database& db, db::Transaction& tr, const BudgetLedgerScope& scope);

} // namespace vantor::budget
