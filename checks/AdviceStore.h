#pragma once
// The accountant's advice of local check disbursement: the checks no advice has taken yet (of the last 300
// days, by bank account), the numbering and storing of an advice with the marks on its checks, a stored
// advice read back, and its print.
#include "platform/db/Currency.h"
#include "platform/report/PageModel.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <stdexcept>
#include <utility>

namespace vantor::db {
class Database;
class Transaction;
} // namespace vantor::db

namespace vantor::checks {

// A refusal in plain words: a fund without advice numbers, a check another advice took meanwhile.
class AdviceError : public std::runtime_error {
public:
    explicit AdviceError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }

private:
    QString message_;
};

struct PendingCheck {
    QString JEVNum, CheckNum;
    QDate CheckDate;
    QString Payee;
    std::optional<Currency> Amount;
    QString FundCode, EconUnit, SubAcctCode; // the voucher's fund and unit, the bank subsidiary it credits
};

struct BankAccountRow {
    QString FundCode, EconUnit, SubAcctCode, AccountName;
    bool holds(const PendingCheck& c) const {
        return c.FundCode == FundCode && c.EconUnit == EconUnit && c.SubAcctCode == SubAcctCode;
    }
};

struct PendingChecks {
    QList<PendingCheck> Checks;         // by check number
    QList<BankAccountRow> BankAccounts; // in the order their first check came
};

// The select of the pending checks (the benches plan it) and its parameters.
struct AdviceStatement {
    QString Sql;
    QList<std::pair<QString, QVariant>> Params;
};
AdviceStatement PendingChecksSql(const QDate& today);

// Checks dated after today − 300 days, of approved vouchers, with a number and no advice yet.
PendingChecks RefreshPendingChecks(db::Database& db, const QDate& today);

struct AdviceLine {
    QString AcctNum, CheckNum;
    QDate CheckDate;
    QString Payee;
    std::optional<Currency> Amount;
    QString Particulars, JEVNum;
};

struct Advice {
    QString AdviceNum;
    QDate AdviceDate;
    QString Bank, AccountNum, Accountant, Representative, Designation;
    QList<AdviceLine> Lines;
};

// The bank of an account code (fund, unit and subsidiary written together), when BANKS has it.
struct BankInfo {
    QString Code, Name, Address, AcctNum;
};
std::optional<BankInfo> FindBank(db::Database& db, const QString& code);

// The lines of a bank account's advice: its pending checks with their vouchers' particulars, by check number.
QList<AdviceLine> AdviceLinesOf(db::Database& db, const PendingChecks& pending, const BankAccountRow& account,
                                const QString& acctNum);

// "100-2024-03-0012": the fund, the month of `today` and the next value of the fund's advice sequence. Throws
// AdviceError for a fund that has none ("Fund 400 has no advice numbers.").
QString NextAdviceNumber(db::Database& db, db::Transaction& tr, const QString& fundCode, const QDate& today);

// Stores the advice of `fundCode` in one transaction: numbers it, writes its header and lines (numbered in
// the order given) and marks each line's check with the number; a check another advice took meanwhile, or any
// error, stores nothing. The accountant and the position come from CONFIG. Returns the advice as stored.
Advice SaveAdvice(db::Database& db, const QString& fundCode, const Advice& advice, const QDate& today);

// A stored advice, or nothing.
std::optional<Advice> LoadAdvice(db::Database& db, const QString& adviceNum);
// The advices with a line whose payee holds `text` (any case): number and payee.
QList<std::pair<QString, QString>> FindAdvicesByPayee(db::Database& db, const QString& text);

struct AdvicePrintHeading {
    QString HeadingLine1, HeadingLine2;
    QString BankName, BankAddress;
    QDate PrintedDate; // the date chosen on the window
};
// rptAdvice on A4: the heading, the lines, the total in figures and in words followed by " ONLY", and the
// signature blocks.
report::PageModel LayoutAdvice(const Advice& advice, const AdvicePrintHeading& heading);

} // namespace vantor::checks
