#pragma once
// The budget groups of the responsibility centers (OFFICEGROUPS), which the budget and statement windows
// group the centers by, and a center's group (COSTCENTER.BUDGETGROUP). A group code is free text: nothing
// ties a center's group to a listed one, and the list may hold a code twice.
#include <QList>
#include <QString>
#include <QStringList>

namespace vantor::db {
class Database;
}

namespace vantor::masters {

struct BudgetGroup {
    QString code;
    QString name;
    bool operator==(const BudgetGroup&) const = default;
};

// The 24 groups "Auto" offers, coded "01" to "24" in this order.
QList<BudgetGroup> DefaultBudgetGroups();

// The groups ordered by code, trimmed. Throws db::DbError.
QList<BudgetGroup> LoadBudgetGroups(db::Database& db);

// Replaces every group with these, in order, trimmed, in one transaction: when the database refuses any of
// it, the groups stay as they were. Throws db::DbError. With `shown` (the groups as LoadBudgetGroups read
// them) the stored groups must still be those: another workstation's change since is refused
// (MasterFileRefused), nothing written.
void SaveBudgetGroups(db::Database& db, const QList<BudgetGroup>& groups,
                      const QList<BudgetGroup>* shown = nullptr);

// Sets one center's group at once. A group code longer than the center's column holds is refused
// (MasterFileRefused) before anything is written. Throws db::DbError.
void SetCenterBudgetGroup(db::Database& db, const QString& centerCode, const QString& groupCode);

} // namespace vantor::masters
