#pragma once
// The month operations of the report window's main page, which write the current fund's balance rows of one
// month (GLSUMMARY, SLSUMMARY dated the first day):
//   - LegacyPost: the month's totals zeroed, then COMPUTEBALANCE(fund, first, last) fills them;
//   - LegacyPostToLedgers: the month's totals and end balances computed here from the vouchers, each account's
//     movements netted on its natural side (codes below "300" or from "800" debit-natural), general and
//     subsidiary rows;
//   - LegacyGrossPost: gross totals (debit and credit kept apart), general rows only;
//   - LegacyForwardBalances: CARRYBALANCE(fund, next month's first day, first day).
// Rows are addressed by unit, as COMPUTEBALANCE addresses them: the vouchers are grouped by their unit and
// each unit's row is written; an account with movements but no month row gets one with a zero beginning.
// Each operation runs in one transaction: it returns, or throws with nothing of it stored.
//
//     legacy::LegacyPeriod p{"100", 2005, 3};
//     if (auto lock = legacy::LegacyPeriodLock(db, p)) { error(AlreadyClosedMessage(*lock)); return; }
//     legacy::LegacyPostToLedgers(db).run(p);   // then kTrialBalanceUpdated
#include <QDate>
#include <QString>
#include <optional>

namespace vantor::db {
class Database;
}

namespace vantor::legacy {

extern const QString kBalancesUpdated;      // "Balances Updated."
extern const QString kTrialBalanceUpdated;  // "Trial Balance Updated."
extern const QString kBalanceForwarded;     // "Balance Forwarded."

// One fund and month of the window.
struct LegacyPeriod {
    QString Fund;
    int Year = 0;
    int Month = 0;

    bool isValid() const { return Year > 0 && Month >= 1 && Month <= 12 && !Fund.trimmed().isEmpty(); }
    QDate first() const { return QDate(Year, Month, 1); }
    QDate last() const { return first().addMonths(1).addDays(-1); }
    QDate next() const { return first().addMonths(1); } // December gives 1 January of the next year
};

// The older chart's class rule on a trimmed code compared as text: below "300" or from "800" upward.
bool IsDebitNatural(const QString& code);

// "Post March 2005 of GENERAL FUND?"
QString LegacyPostQuestion(const LegacyPeriod& period, const QString& fundName);

// The lock date that refuses writing the month: the latest lock of the fund (any unit of the General Fund,
// since the operations write every unit's rows) when the month's first day lies on or before it.
// Throws db::DbError.
std::optional<QDate> LegacyPeriodLock(db::Database& db, const LegacyPeriod& period);

// Thrown for a period without a fund, year or month, before any database work.
class LegacyPeriodError : public std::exception {
public:
    const char* what() const noexcept override { return "Select a year and a month."; }
    static QString message() { return QStringLiteral("Select a year and a month."); }
};

class LegacyPost {
public:
    explicit LegacyPost(db::Database& db) : db_(db) {}
    void run(const LegacyPeriod& period); // throws LegacyPeriodError, db::DbError
private:
    db::Database& db_;
};

class LegacyPostToLedgers {
public:
    explicit LegacyPostToLedgers(db::Database& db) : db_(db) {}
    void run(const LegacyPeriod& period);
private:
    db::Database& db_;
};

class LegacyGrossPost {
public:
    explicit LegacyGrossPost(db::Database& db) : db_(db) {}
    void run(const LegacyPeriod& period);
private:
    db::Database& db_;
};

class LegacyForwardBalances {
public:
    explicit LegacyForwardBalances(db::Database& db) : db_(db) {}
    void run(const LegacyPeriod& period);
private:
    db::Database& db_;
};

} // namespace vantor::legacy
