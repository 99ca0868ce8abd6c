#include "jev/window/JEVDelete.h"

#include "admin/window/EditPassword.h"
#include "jev/ErrorMessage.h"
#include "jev/JEVLockCheck.h"
#include "jev/JEVRecord.h"
#include "jev/JEVTables.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/prompts/Prompts.h"

namespace vantor {

JEVDeleteResult DeleteJEV(db::Database& db, JEVRecord& record, const JEVActionContext& context) {
    const QString number = record.LoadedJEVNum.trimmed();
    const bool pending = record.JEVStatus == QStringLiteral("PENDING");
    if (record.JEVEditMode != QStringLiteral("UPDATE") || number.isEmpty()) {
        ui::prompts().error(context.Parent, QStringLiteral("Only a saved JEV can be deleted."));
        return JEVDeleteResult::Refused;
    }
    // The guard of a delete is the period lock, the confirmation and the accountant's lock password.
    try {
        if (const auto lock = JEVLockRefusing(db, record, context.FundCode)) {
            ui::prompts().error(context.Parent, AlreadyClosedMessage(*lock));
            return JEVDeleteResult::Refused;
        }
    } catch (const db::DbError& e) {
        ui::prompts().error(context.Parent, e.message());
        return JEVDeleteResult::Failed;
    }

    if (!ui::prompts().confirm(context.Parent,
                               QStringLiteral("Are you sure you want to delete this record?")))
        return JEVDeleteResult::Refused;
    if (!admin::AskLockPassword(context.Parent, QStringLiteral("Accountant's Password")))
        return JEVDeleteResult::Refused;

    try {
        // Another workstation saving the voucher at the same moment: run again after a short pause.
        db::WriteWithRetries(db, [&](db::Transaction& tr) {
            db::Query q(db, tr);
            QStringList tables{HeaderTableName(pending)};
            tables += JEVDetailTables();
            for (const QString& table : tables) {
                q.setSql(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE JEVNUM = :NUM"));
                q.bind(QStringLiteral("NUM"), number);
                q.exec();
            }
            return true;
        });
    } catch (const db::DbError& e) {
        ui::prompts().error(context.Parent, ErrorMessage(e));
        return JEVDeleteResult::Failed;
    }
    return JEVDeleteResult::Deleted;
}

} // namespace vantor
