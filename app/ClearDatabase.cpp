/*
 * Deletes the rows of chosen tables in one transaction, behind a password setting that also
 * switches the function on. The caller's list is filtered against a fixed list of names and
 * against the tables the database has, and what passes becomes DELETE statements. ClearDatabase()
 * does not ask for the password itself: its caller has to check ClearDatabasePasswordMatches()
 * first.
 */
#include "app/ClearDatabase.h"

#include "core/Deployment.h"
#include "core/TableNames.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace vantor {
namespace {

// Shared by the two functions below, so that being enabled and matching look at the same setting.
const QString kClearPasswordSetting = QStringLiteral("ClearDatabasePassword");

} // namespace

const QStringList& ClearDatabaseTables() {
    // Built on the first call and returned by reference from then on. A table missing here is
    // skipped by ClearDatabase() even when a caller names it.
    static const QStringList tables = {
        QStringLiteral("ADVICED"),
        QStringLiteral("ADVICEH"),
        QStringLiteral("ALOBSD"),
        QStringLiteral("ALOBSH"),
        QStringLiteral("ARP"),
        QStringLiteral("ASSETLEDGER"),
        QStringLiteral("ASSETS"),
        QStringLiteral("BANKACCOUNT"),
        QStringLiteral("BANKACCOUNTS"),
        QStringLiteral("BANKS"),
        QStringLiteral("BANKSTATEMENT"),
        QStringLiteral("BANKSTATEMENTD"),
        QStringLiteral("BANKTRANS"),
        QStringLiteral("BRGY"),
        QStringLiteral("CFSUMMARY"),
        QStringLiteral("CHARTSUB"),
        QStringLiteral("CHARTSUB100"),
        QStringLiteral("CHARTSUB2"),
        QStringLiteral("CHARTSUB200"),
        QStringLiteral("CHARTSUB300"),
        QStringLiteral("CHARTSUB30001"),
        QStringLiteral("CHARTSUB30002"),
        QStringLiteral("CHARTSUB30003"),
        QStringLiteral("CHARTSUB30004"),
        QStringLiteral("CHECKPURPOSE"),
        QStringLiteral("DEPRECIATIONS"),
        QStringLiteral("GLBEGBAL"),
        QStringLiteral("GLSUMMARY"),
        QStringLiteral("INVOICE"),
        QStringLiteral("INVOICE2"),
        QStringLiteral("JEVCC"),
        QStringLiteral("JEVD"),
        QStringLiteral("JEVDATACF"),
        QStringLiteral("JEVDATACKD"),
        QStringLiteral("JEVDATACOL"),
        QStringLiteral("JEVDATACSD"),
        QStringLiteral("JEVDATAGEN"),
        QStringLiteral("JEVDPC"),
        QStringLiteral("JEVH"),
        QStringLiteral("JEVSUBS"),
        QStringLiteral("JEVSUBS2"),
        QStringLiteral("OWNERSHIP"),
        QStringLiteral("PAYEE"),
        QStringLiteral("PAYOR"),
        QStringLiteral("PC"),
        QStringLiteral("PERSONNEL"),
        QStringLiteral("PO"),
        QStringLiteral("PROGRAM"),
        QStringLiteral("PROPERTY"),
        QStringLiteral("RRR"),
        QStringLiteral("SCHEDS"),
        QStringLiteral("SL2SUMMARY"),
        QStringLiteral("SLSUMMARY"),
        QStringLiteral("TAXESDUE"),
        QStringLiteral("TBOVERRIDE"),
        QStringLiteral("TMPJEVH"),
        QStringLiteral("TMPLD"),
        QStringLiteral("TRIALNOTES"),
        QStringLiteral("TRUSTFUNDLIST"),
        QStringLiteral("USERS"),
    };
    return tables;
}

bool ClearDatabaseEnabled() {
    return !deployment::setting(kClearPasswordSetting).isEmpty();
}

bool ClearDatabasePasswordMatches(const QString& typed) {
    return deployment::passwordMatches(kClearPasswordSetting, typed);
}

QStringList UserTables(db::Transaction& tr) {
    db::Query q(tr.database(), tr);
    // Firebird pads RDB$RELATION_NAME with blanks, and ClearDatabase() compares whole names, hence
    // the TRIM. A missing system flag counts as 0, a user table.
    q.setSql(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                            "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL "
                            "ORDER BY RDB$RELATION_NAME"));
    QStringList names;
    for (q.open(); !q.eof(); q.next())
        names << q.field(0).asString();
    return names;
}

QStringList ClearDatabase(db::Transaction& tr, const QStringList& tables) {
    // Work pending on `tr` is dropped, not committed, so that the commit below carries the
    // clearing's own deletes alone.
    if (tr.active()) tr.rollback();
    QStringList cleared;
    try {
        tr.start();
        const QStringList existing = UserTables(tr);
        db::Query q(tr.database(), tr);
        for (const QString& line : tables) {
            const QString name = line.trimmed();
            // A table name cannot be a bound parameter and is joined into the statement as text,
            // so these tests decide what may reach it. Case counts: "banks" is skipped, while "
            // BANKS " can pass once trimmed.
            if (name.isEmpty() || !ClearDatabaseTables().contains(name) || !IsPlainIdentifier(name) ||
                !existing.contains(name))
                continue;
            q.setSql(QStringLiteral("DELETE FROM ") + name);
            q.exec();
            cleared << name;
        }
        tr.commit();
    } catch (const db::DbError&) {
        tr.rollback();
        throw;
    }
    return cleared;
}

} // namespace vantor
