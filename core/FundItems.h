#pragma once
// The fund list of the bank reconciliation and the budget windows: one item per General Fund unit (the proper
// "01" and every enterprise after it, not the consolidated "00"), "SEF", and one item per trust fund. Each
// item keeps the fund and unit it stands for, so a window finds them without looking its text up again (a
// unit whose name is not in capitals is still found).
//
//     const QList<FundItem> items = LoadFundItems(db, tr);
//     cbFund->addItem(items[i].Text);
//     StatementFundKey(items[i]);   // "10001", "200", "30007"
#include <QList>
#include <QString>

namespace vantor::db {
class Database;
class Transaction;
} // namespace vantor::db

namespace vantor {

struct FundItem {
    QString Text;     // "GENERAL FUND PROPER", "SEF", "TRUST FUND LIBRARY"
    QString FundCode; // "100", "200", "300" + the trust fund's code
    QString UnitCode; // the General Fund unit's code; "00" for the other funds
};

// The items in list order: the General Fund units in ECONUNITS code order, "SEF", then the trust funds in
// TRUSTFUNDLIST code order. A trust fund whose code cannot name a fund is left out. Throws db::DbError.
QList<FundItem> LoadFundItems(db::Database& db, db::Transaction& tr);

// True for a unit code that makes a General Fund item: "01" or above, compared as text.
bool IsListedFundUnit(const QString& unitCode);

// The key of a fund's stored bank statements: "100" + unit for a General Fund unit, "200", or the trust
// fund's code.
QString StatementFundKey(const FundItem& item);

// The key of a fund's appropriations and revenue estimates: "100" + unit for a General Fund unit, "200" for
// the Special Education Fund, the fund code for any other fund.
QString BudgetFundKey(const FundItem& item);

} // namespace vantor
