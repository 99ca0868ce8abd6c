/*
 * Deletes a saved voucher, header and detail rows together, after a chain of checks and questions.
 * The period lock and the user's right are tested first, then the user confirms and enters the
 * password, and the right is tested again inside the writing transaction. A refusal or cancel
 * gives Refused, a database error Failed, each problem with its message.
 */
#include "jev/JEVDelete.h"

#include "admin/EditPassword.h"
#include "jev/JEVAccess.h"
#include "jev/JEVLockCheck.h"
#include "jev/JEVRecord.h"
#include "jev/JEVTables.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Prompts.h"

namespace vantor {

namespace {

// Whether the user may delete the stored voucher: true as well when it is on file nowhere (nothing to guard).
bool mayDelete(db::Database& db, db::Transaction& tr, const QString& number, bool pending,
               const QString& user) {
    const auto stored = ReadStoredJEVHeader(db, tr, number, pending);
    // When nothing is stored the test ends there, without reading the accountant's user ID.
    return !stored || MayChangeJEV(ReadAcctUserID(db, tr), user, stored->UserID);
}

} // namespace

JEVDeleteResult DeleteJEV(db::Database& db, JEVRecord& record, const JEVActionContext& context) {
    // The number as loaded is used, so the delete goes to the voucher that was opened.
    const QString number = record.LoadedJEVNum.trimmed();
    const bool pending = record.JEVStatus == QStringLiteral("PENDING");
    if (record.JEVEditMode != QStringLiteral("UPDATE") || number.isEmpty()) {
        ui::prompts().error(context.Parent, QStringLiteral("Only a saved JEV can be deleted."));
        return JEVDeleteResult::Refused;
    }
    const QString cannot = QStringLiteral("You cannot delete this JEV.");
    try {
        if (const auto lock = JEVLockRefusing(db, record, context.FundCode)) {
            ui::prompts().error(context.Parent, AlreadyClosedMessage(*lock));
            return JEVDeleteResult::Refused;
        }
        // This short read-only check spares a user without the right the questions, and holds no
        // transaction open while the dialogs wait.
        db::Work check(db, db::Transaction::Mode::ReadOnly);
        const bool allowed = mayDelete(db, check.tr(), number, pending, context.UserID);
        check.commit();
        if (!allowed) {
            ui::prompts().error(context.Parent, cannot);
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

    db::Transaction tr(db);
    try {
        tr.start();
        // Asked again because the stored voucher may have changed while the dialogs were open.
        if (!mayDelete(db, tr, number, pending, context.UserID)) {
            tr.rollback();
            ui::prompts().error(context.Parent, cannot);
            return JEVDeleteResult::Refused;
        }
        db::Query q(db, tr);
        // Pending and approved vouchers differ in the header table only; the detail tables are the
        // same for both.
        QStringList tables{HeaderTableName(pending)};
        tables += JEVDetailTables();
        for (const QString& table : tables) {
            // A table name cannot be a bound parameter, so it is joined into the text, while the
            // number is bound.
            q.setSql(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE JEVNUM = :NUM"));
            q.bind(QStringLiteral("NUM"), number);
            q.exec();
        }
        // One commit covers all tables, so a failure midway removes nothing.
        tr.commit();
    } catch (const db::DbError& e) {
        tr.rollback();
        ui::prompts().error(context.Parent, e.message());
        return JEVDeleteResult::Failed;
    }
    return JEVDeleteResult::Deleted;
}

} // namespace vantor
