#pragma once
// The economic units of the General Fund: "00" the consolidated view, "01" the proper, "02" the enterprise,
// and any further enterprises an office adds (ECONUNITS). Vouchers, ledgers and reports of fund "100" need
// the three standard units, so they are added wherever they are found missing.
#include <QList>
#include <QString>

namespace vantor::db {
class Database;
}

namespace vantor {

struct EconUnit {
    QString code;
    QString name;
};

// The enterprise rule of every book of the General Fund (ledgers, journals, recapitulations): an enterprise
// is a unit whose code is above the proper's "01"; the code "02", the enterprise heading, stands for every
// enterprise; any other enterprise code for itself alone.
bool IsEnterpriseUnit(const QString& code);

// The condition on `column` for the enterprise `code`: " AND <column> > :<param>" bound to "01" for "02",
// else " AND <column> = :<param>" bound to the code. Only the fixed text becomes SQL; the unit is bound.
struct EnterpriseCondition {
    QString sql;
    QString value; // what :<param> stands for
};
EnterpriseCondition EnterpriseUnitCondition(const QString& column, const QString& param, const QString& code);

// "00" "CONSOLIDATED", "01" "PROPER", "02" "ENTERPRISE", in that order.
const QList<EconUnit>& StandardEconUnits();

// Adds each standard unit whose code is not in ECONUNITS, in one transaction; a unit another workstation
// adds at the same moment is left to it. Returns the codes added. Throws db::DbError.
QList<QString> AddMissingEconUnits(db::Database& db);

} // namespace vantor
