#pragma once
// "Lock": closes a month against voucher changes. EDITLOCKS keeps, per fund (and for the General Fund per
// economic unit), the last locked day; the voucher windows refuse to save or delete a voucher dated on or
// before it (jev/JEVEditLock.h). Locking an earlier month moves the date back and opens the later months
// again; the lock password, asked by the caller, guards both.
#include "statements/TrialBalanceSelection.h"

#include <QDate>
#include <QString>

namespace vantor::db {
class Database;
}

namespace vantor::statements {

struct PeriodLock {
    QString FundCode;
    QString EconUnit; // "00" for every fund but the General Fund
    QDate LockDate;   // the last day of the selected month
};

// Why the selection cannot be locked, or an empty text when it can: a period, one real fund (not all trust
// funds together), and for the General Fund "Proper" or "Enterprise" (a consolidated scope is no one unit's
// books).
QString PeriodLockProblem(const TrialBalanceSelection& s);

// Sets the lock of the selection's fund and unit to the month's last day, updating the row(s) there or
// inserting one, in one transaction. "Proper" is the unit named PROPER, "Enterprise" the unit named in the
// unit list. Throws TrialBalanceInputError (statements/TrialBalanceCompute.h) for a selection that cannot
// be locked or a unit name that no unit has, with nothing written; db::DbError when the database refuses.
PeriodLock LockPeriod(db::Database& db, const TrialBalanceSelection& s);

} // namespace vantor::statements
