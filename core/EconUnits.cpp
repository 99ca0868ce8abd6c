/*
 * Decides by comparing unit codes as text which units are enterprises, builds the matching SQL
 * condition, and fills ECONUNITS with the standard units it lacks.
 */
#include "core/EconUnits.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace vantor {

bool IsEnterpriseUnit(const QString& code) {
    return code.trimmed() > QLatin1String("01");
}

// The text starts with AND, so it must follow another condition. For column UNIT and param U, "02"
// gives " AND UNIT > :U" with "01", and "03" gives " AND UNIT = :U" with "03". The code is not
// checked: "01" too gets the equality.
EnterpriseCondition EnterpriseUnitCondition(const QString& column, const QString& param,
                                            const QString& code) {
    const QString unit = code.trimmed();
    if (unit == QLatin1String("02"))
        return {QStringLiteral(" AND %1 > :%2").arg(column, param), QStringLiteral("01")};
    return {QStringLiteral(" AND %1 = :%2").arg(column, param), unit};
}

const QList<EconUnit>& StandardEconUnits() {
    static const QList<EconUnit> units = {
        {QStringLiteral("00"), QStringLiteral("CONSOLIDATED")},
        {QStringLiteral("01"), QStringLiteral("PROPER")},
        {QStringLiteral("02"), QStringLiteral("ENTERPRISE")},
    };
    return units;
}

QList<QString> AddMissingEconUnits(db::Database& db) {
    QList<QString> added;
    db::Work work(db);
    db::Query q(db, work.tr());
    for (const EconUnit& unit : StandardEconUnits()) {
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM ECONUNITS WHERE CODE = ?"));
        q.bind(0, unit.code);
        q.open();
        // A unit already there keeps its name, even when it differs from the standard one.
        const bool there = q.field(0).asInt() > 0;
        q.close();
        if (there) continue;
        q.setSql(QStringLiteral("INSERT INTO ECONUNITS (CODE, NAME) VALUES (?, ?)"));
        q.bind(0, unit.code);
        q.bind(1, unit.name);
        try {
            q.exec();
            added << unit.code;
        } catch (const db::DbError& e) {
            // The code is unique: another workstation added the unit after the count.
            if (e.sqlCode() != -803) throw;
        }
    }
    work.commit();
    return added;
}

} // namespace vantor
