#pragma once
// The voucher lines charged to a responsibility center in a year, by budget class (budget versus actual),
// and the expense lines of a fund's vouchers that have no responsibility-center breakdown (the checker).
#include "platform/db/Currency.h"

#include <QList>
#include <QString>
#include <optional>

namespace vantor::db {
class Database;
class Transaction;
} // namespace vantor::db

namespace vantor::budget {

// A budget class: account codes from..to, compared as text, both ends included.
struct BudgetClass {
    QString Name;
    QString From;
    QString To;
};
// "PS", "MOOE", "FE", "CO".
const QList<BudgetClass>& BudgetClasses();

struct ActualsScope {
    QString FundCode;            // "100" or "200"
    std::optional<QString> Unit; // none: every unit of the fund
    int Year = 0;
    QString Center;
    QString ClassName; // "All" (or empty) for every account
};

struct ActualLine {
    QString JEVNum;
    QString Particulars;
    QString AcctCode;
    std::optional<Currency> Debit;
    std::optional<Currency> Credit;
};

// In voucher and line order. Throws db::DbError.
QList<ActualLine> LoadBudgetActuals(db::Database& db, db::Transaction& tr, const ActualsScope& scope);
QString BudgetActualsSql(bool withUnit, bool withClass);

struct CheckerLine {
    QString JEVNum;
    QString AcctCode;
    QString AcctName;
    std::optional<Currency> Debit;
    std::optional<Currency> Credit;
};

// The fund's voucher lines of the year on expense accounts (50101010 to 50301990, 20102020 to 20102050)
// with no JEVCC row of the same voucher and line, in voucher order. Throws db::DbError.
QList<CheckerLine> LoadCheckerLines(db::Database& db, db::Transaction& tr, const QString& fundCode, int year);
QString CheckerSql();

} // namespace vantor::budget
