#pragma once
// The record road of the bank reconciliation: a bank account's month as stored in BANKTRANS beside its book
// lines (checks the bank has paid marked), the save of those bank lines, the outstanding checks at the
// month's end, their check against the vouchers, and the record of the checks encashed in the month
// (BANKSTATEMENTD and the check data's ENCASHED).
#include "bank/StatementText.h"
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

struct BankAccountItem {
    QString Code;
    QString Name;
    QString text() const { return Code + QLatin1Char(' ') + Name; } // "001 LBP CURRENT 001"
};

// The bank accounts (subsidiaries of `bankAcct`) of the fund's chart in code order, those of `unit` for the
// General Fund. Throws db::DbError, InvalidTableName.
QList<BankAccountItem> LoadBankAccounts(db::Database& db, db::Transaction& tr, const QString& fundCode,
                                        const QString& unit, const QString& bankAcct);

// The General Fund unit of that exact name, or none.
std::optional<QString> UnitCodeByName(db::Database& db, db::Transaction& tr, const QString& name);

struct RecordScope {
    QString FundCode;
    QString UnitCode; // "00" unless the General Fund
    QString Account;  // the bank subsidiary's code
    QString BankAcct; // the cash-in-bank account code (CONFIG BANKACCTCODE)
    QDate FirstDay;
    QDate lastDay() const { return FirstDay.addMonths(1).addDays(-1); }
    bool generalFund() const { return FundCode == QLatin1String("100"); }
};

struct RecordBankLine {
    StatementLine Line;
    bool Stray = false;
};

struct RecordBookLine {
    QDate Date;
    QString JEVNum;
    QString JEVType; // as stored
    QString CheckNum;
    std::optional<Currency> Debit;
    std::optional<Currency> Credit;
    bool Encashed = false; // a stored bank line of the fund and account carries its check
};

struct StatementRecord {
    bool HasOpening = false; // an opening row at 1 January exists (else the page shows "XXX")
    Currency Beginning;
    Currency Ending;
    QList<RecordBankLine> BankLines;
    QList<RecordBookLine> BookLines;
};

// The month's record on `tr`. Throws db::DbError, StatementError (a stored date outside the month).
StatementRecord LoadStatementRecord(db::Database& db, db::Transaction& tr, const RecordScope& scope);

// Replaces the month's BANKTRANS rows of the account with `lines` in one transaction. `loadedLines` is how
// many rows the month held when they were loaded; when it holds another number now, nothing is written and
// StatementError(kStatementChanged) is thrown. Throws db::DbError (nothing written).
void SaveStatementRecord(db::Database& db, const RecordScope& scope, const QList<StatementLine>& lines,
                         int loadedLines);

struct ListedCheck {
    QString JEVNum;
    QString CheckNum;
    QDate CheckDate;
    QString Payee;
    Currency Amount;
};

// The checks of the account outstanding at the month's end: check data of the fund's vouchers on the
// cash-in-bank account dated in the month (`monthly`) or up to its end, not encashed by then, whose
// voucher's first posting on the cash-in-bank account names the account (its name contains
// `accountName`); a check that a general-journal voucher of the month or earlier carries is dropped. In
// check-date, check-number order. Throws db::DbError, InvalidTableName.
QList<ListedCheck> LoadOutstandingChecks(db::Database& db, db::Transaction& tr, const RecordScope& scope,
                                         bool monthly, const QString& accountName);

// The statements, for the bench that checks their plans: the checks with their vouchers' postings on the
// cash-in-bank account (:BANK, :FUND, :LAST, and :FIRST when monthly), and the general-journal checks up to
// the month (:AFTER).
QString OutstandingChecksSql(bool monthly);
QString GeneralJournalChecksSql();

struct VerifyResult {
    QStringList Stray;       // check numbers no check data carries
    QStringList Discrepancy; // "%-15s %15.2n %15.2n": number, voucher amount, listed amount
};

// Each listed check against its voucher's line on the cash-in-bank account. Throws db::DbError.
VerifyResult VerifyChecks(db::Database& db, db::Transaction& tr, const QString& bankAcct,
                          const QList<ListedCheck>& checks);

// Records the listed checks as encashed in the month, in one transaction: BANKSTATEMENTD rows of (year,
// month, accountName) replaced by the checks, and ENCASHED set to the month's last day on the check-data
// row of each check's voucher that carries its number. A check whose row no longer carries it (another
// workstation changed the voucher) stops the record: StatementError, nothing written. Throws db::DbError.
void RecordEncashedChecks(db::Database& db, const QDate& firstDay, const QString& accountName,
                          const QList<ListedCheck>& checks);

} // namespace vantor::bank
