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

// "00" "CONSOLIDATED", "01" "PROPER", "02" "ENTERPRISE", in that order.
const QList<EconUnit>& StandardEconUnits();

// Adds each standard unit whose code is not in ECONUNITS, in one transaction; a unit another workstation
// adds at the same moment is left to it. Returns the codes added. Throws db::DbError.
QList<QString> AddMissingEconUnits(db::Database& db);

} // namespace vantor
