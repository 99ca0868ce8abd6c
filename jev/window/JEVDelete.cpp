#include "jev/window/JEVDelete.h"

#include "admin/window/EditPassword.h"
#include "jev/ErrorMessage.h"
#include "jev/JEVLockCheck.h"
#include "jev/JEVRecord.h"
#include "jev/JEVTables.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/RowAsRead.h"
#include "platform/db/Transaction.h"
#include "platform/prompts/Prompts.h"

namespace vantor {

namespace {

bool headerOnFile(db::Transaction& tr, const QString& table, const QString& number) {
    db::Query q(tr.database(), tr);
    q.setSql(QStringLiteral("SELECT 1 FROM ") + table + QStringLiteral(" WHERE JEVNUM = :NUM"));
    q.bind(QStringLiteral("NUM"), number);
    q.open();
    return !q.eof();
}

// Why the header retrieved is no longer there as it was, in the user's words.
QString notAsRetrievedMessage(db::Transaction& tr, const QString& number, bool pending) {
    if (pending && headerOnFile(tr, HeaderTableName(false), number))
        return QStringLiteral(
            "This JEV was approved on another workstation since you retrieved it. Nothing was deleted.");
    if (headerOnFile(tr, HeaderTableName(pending), number))
        return QStringLiteral("This JEV was changed on another workstation since you retrieved it. Nothing "
                              "was deleted; retrieve it again to see the changes.");
    return QStringLiteral("This JEV was deleted on another workstation since you retrieved it.");
}

} // namespace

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

    QString refusal;
    try {
        // Another workstation saving the voucher at the same moment: run again after a short pause.
        db::WriteWithRetries(db, [&](db::Transaction& tr) {
            refusal.clear();
            // Only the header retrieved, unchanged since (its last save time), in the table it was retrieved
            // from: a voucher approved, re-saved or deleted elsewhere meanwhile loses nothing.
            db::RowAsRead header(HeaderTableName(pending));
            header.key(QStringLiteral("JEVNUM"), number)
                .was(QStringLiteral("TRANDATE"), record.LoadedTranDate);
            try {
                header.lock(tr);
            } catch (const db::RowChanged&) {
                refusal = notAsRetrievedMessage(tr, number, pending);
                return false;
            }
            db::Query q(db, tr);
            // Old data may hold the number in both header tables: the lines then belong to the other header
            // as much as to this one, and stay with it.
            if (!headerOnFile(tr, HeaderTableName(!pending), number)) {
                for (const QString& table : JEVDetailTables()) {
                    q.setSql(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE JEVNUM = :NUM"));
                    q.bind(QStringLiteral("NUM"), number);
                    q.exec();
                }
            }
            header.remove(tr);
            return true;
        });
    } catch (const db::DbError& e) {
        ui::prompts().error(context.Parent, ErrorMessage(e));
        return JEVDeleteResult::Failed;
    }
    if (!refusal.isEmpty()) {
        ui::prompts().error(context.Parent, refusal);
        return JEVDeleteResult::Refused;
    }
    return JEVDeleteResult::Deleted;
}

} // namespace vantor
