/*
 * Reads and replaces the budget group list as a whole, and sets the group that a single center
 * keeps. What LoadBudgetGroups returned comes back to SaveBudgetGroups as `shown`, where it is
 * compared with the stored rows before they are deleted and written anew. Each database function
 * opens its own db::Work and has to reach commit for its writes to count.
 */
#include "masters/CostCentersLogic.h"

#include "core/ColumnWidths.h"
#include "masters/MasterFile.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/RowAsRead.h"
#include "platform/db/Transaction.h"

namespace vantor::masters {

QList<BudgetGroup> DefaultBudgetGroups() {
    // A name's place decides its code: a line inserted after "Education" would move the health
    // group from "03" to "04", while centers that already store "03" would keep it.
    static const char* const names[] = {
        "General Public Services",
        "Education",
        "Health, Nutrition and Population Control",
        "Labor and Employment",
        "Housing and Community Development",
        "Social Services and Social Welfare",
        "Economic Services",
        "Other Purposes:",
        "Debt Service",
        "LDRRMF",
        "20% Development Fund",
        "Share from National Wealth",
        "Allocation for Senior Citizens & PWD",
        "Allocation for Gender and Development Fund",
        "Allocation for Municipal Council for the Protection of Children",
        "Aid to Barangay",
        "DOLE/SPES PROGRAM",
        "ANTI-ILLEGAL DRUG CAMPAIGN",
        "SCHOLARSHIP GRANT",
        "PHILHEALTH SA MASA",
        "POP",
        "FINANCIAL ASSISTANCE TO INDIGENTS",
        "Others",
        "Continuing Appropriations",
    };
    QList<BudgetGroup> groups;
    int position = 0;
    // The counter is raised before use, so codes start at "01". The zero padding matters because
    // LoadBudgetGroups sorts codes as text, where "10" would come before "2".
    for (const char* name : names)
        groups.append(
            {QStringLiteral("%1").arg(++position, 2, 10, QLatin1Char('0')), QString::fromUtf8(name)});
    return groups;
}

QList<BudgetGroup> LoadBudgetGroups(db::Database& db) {
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, work.tr());
    q.setSql(QStringLiteral("SELECT GROUPCODE, GROUPNAME FROM OFFICEGROUPS ORDER BY GROUPCODE"));
    QList<BudgetGroup> groups;
    for (q.open(); !q.eof(); q.next())
        groups.append({q.field(0).asString().trimmed(), q.field(1).asString().trimmed()});
    q.close();
    work.commit();
    return groups;
}

void SaveBudgetGroups(db::Database& db, const QList<BudgetGroup>& groups, const QList<BudgetGroup>* shown) {
    db::Work work(db);
    // A null `shown` skips the comparison; a pointer to an empty list still runs it.
    if (shown) {
        const MasterFileRefused changed(
            QStringLiteral("The budget groups were changed on another workstation since they were shown; "
                           "nothing was saved. Close the window without saving and open it again to see "
                           "the changes."));
        QList<QStringList> rows;
        for (const BudgetGroup& g : *shown)
            rows << QStringList{g.code, g.name};
        try {
            db::LockListAsRead(work.tr(), QStringLiteral("OFFICEGROUPS"),
                               {QStringLiteral("GROUPCODE"), QStringLiteral("GROUPNAME")}, rows);
        } catch (const db::RowChanged&) {
            throw changed;
        } catch (const db::DbError& e) {
            // A write conflict while locking also means another workstation is at the list, so it
            // gets the same message; other database errors pass through unchanged.
            if (db::IsWriteConflict(e)) throw changed;
            throw;
        }
    }
    db::Query q(db, work.tr());
    // Delete and inserts share one transaction, so a refused row brings the old list back. An
    // empty `groups` leaves the table empty.
    q.setSql(QStringLiteral("DELETE FROM OFFICEGROUPS"));
    q.exec();
    q.setSql(QStringLiteral("INSERT INTO OFFICEGROUPS (GROUPCODE, GROUPNAME) VALUES (?, ?)"));
    for (const BudgetGroup& g : groups) {
        q.bind(0, g.code.trimmed());
        q.bind(1, g.name.trimmed());
        q.exec();
    }
    work.commit();
}

void SetCenterBudgetGroup(db::Database& db, const QString& centerCode, const QString& groupCode) {
    // Trimmed before measuring, so outer blanks never cause a refusal.
    const QString group = groupCode.trimmed();
    const int width = ColumnWidth(QStringLiteral("COSTCENTER"), QStringLiteral("BUDGETGROUP"));
    if (group.size() > width)
        throw MasterFileRefused(
            QStringLiteral("The budget group code \"%1\" is longer than the %2 characters a center keeps.")
                .arg(group)
                .arg(width));
    db::Work work(db);
    db::Query q(db, work.tr());
    q.setSql(QStringLiteral("UPDATE COSTCENTER SET BUDGETGROUP = ? WHERE CENTERCODE = ?"));
    q.bind(0, group);
    q.bind(1, centerCode.trimmed());
    q.exec();
    work.commit();
}

} // namespace vantor::masters
