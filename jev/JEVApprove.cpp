#include "jev/JEVApprove.h"

#include "jev/JEVAccess.h"
#include "jev/JEVRecord.h"
#include "jev/JEVTables.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Prompts.h"

namespace vantor {

bool ApproveJEV(db::Database& db, JEVRecord& record, const JEVActionContext& context) {
    const QString number = record.LoadedJEVNum.trimmed();
    db::Transaction tr(db);
    try {
        tr.start();
        if (!IsAccountantUser(ReadAcctUserID(db, tr), context.UserID)) {
            tr.rollback();
            ui::prompts().error(context.Parent, QStringLiteral("You cannot approve this JEV."));
            return false;
        }
        db::Query q(db, tr);
        int64_t moved = 0;
        if (record.JEVStatus == QStringLiteral("PENDING") && !number.isEmpty()) {
            // Columns named on both sides: databases upgraded from older versions do not list them in one
            // order.
            q.setSql(QStringLiteral("INSERT INTO JEVH (") + JEVHeaderColumns() + QStringLiteral(") SELECT ") +
                     JEVHeaderColumns() + QStringLiteral(" FROM TMPJEVH WHERE JEVNUM = :NUM"));
            q.bind(QStringLiteral("NUM"), number);
            moved = q.exec();
        }
        if (moved == 0) {
            tr.rollback();
            ui::prompts().error(context.Parent, QStringLiteral("This JEV is not waiting for approval."));
            return false;
        }
        q.setSql(QStringLiteral("DELETE FROM TMPJEVH WHERE JEVNUM = :NUM"));
        q.bind(QStringLiteral("NUM"), number);
        q.exec();
        q.setSql(QStringLiteral("UPDATE JEVH SET APPROVER = :USER WHERE JEVNUM = :NUM"));
        q.bind(QStringLiteral("USER"), context.UserID);
        q.bind(QStringLiteral("NUM"), number);
        q.exec();
        tr.commit();
    } catch (const db::DbError& e) {
        tr.rollback();
        ui::prompts().error(context.Parent, e.message());
        return false;
    }
    record.JEVStatus.clear();
    record.Header.Approver = context.UserID;
    return true;
}

std::optional<QString> NextPendingJEV(const QStringList& pending, const QString& current) {
    const int k = pending.indexOf(current.trimmed());
    if (k < 0) return std::nullopt;
    return pending.at(k + 1 < pending.size() ? k + 1 : 0);
}

} // namespace vantor
