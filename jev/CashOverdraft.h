#pragma once
// The overdraft test of a cash-in-bank line: a bank subsidiary that a voucher credits must not go below zero.
// Its balance is the year's opening debit in SLSUMMARY plus the debits less the credits of the approved
// vouchers of the fund from 1 January through the voucher's date; a negative balance counts as zero.
//
//     const auto bank = FindCashOverdraft(db, {"100", "01", QDate(2024, 3, 15), "10102010"}, credits);
//     if (bank && !prompts().confirm(this, "Ovedraft alert! Continue?")) return;
#include "jev/JEVLookup.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace vantor {

namespace db {
class Database;
class Transaction;
} // namespace db

// The cash-in-bank account, the one account whose subsidiaries are tested.
inline const QString kCashInBankAcctCode = QStringLiteral("10102010");

struct CashOverdraftScope {
    QString FundCode;
    QString EconUnit; // the economic-unit code; used for fund "100" only
    QDate JEVDate;    // the voucher's date: the year's postings up to this day count
    QString AcctCode;
};

// The two selects of the balance: the opening row of the year (OPENING), and the sum of the subsidiary's
// postings from 1 January through the voucher's date (DEBITS, CREDITS).
LookupRequest BankSubsidiaryOpeningSelect(const CashOverdraftScope& scope, const QString& subAcctCode);
LookupRequest BankSubsidiaryPostingsSelect(const CashOverdraftScope& scope, const QString& subAcctCode);

// The balance of one bank subsidiary on the voucher's date, as the test sees it (never below zero).
// Runs on the caller's transaction; throws db::DbError.
Currency BankSubsidiaryBalance(db::Database& db, db::Transaction& tr, const CashOverdraftScope& scope,
                               const QString& subAcctCode);

// The first subsidiary, in the given order, whose credit is more than its balance; nothing when every
// subsidiary is covered. Rows without a credit are not tested. Runs in a read-only transaction of its own;
// throws db::DbError.
std::optional<QString> FindCashOverdraft(db::Database& db, const CashOverdraftScope& scope,
                                         const QList<std::pair<QString, Currency>>& subsidiaryCredits);

} // namespace vantor
