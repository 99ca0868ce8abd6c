#include "jev/JEVApprove.h"

#include "jev/ErrorMessage.h"
#include "jev/JEVAccess.h"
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

// The block's RESULT and what the approval answers.
enum class ApproveResult { NotPending = 0, Approved = 1, NumberApproved = 2, NotAllowed = 3, Changed = 4 };

// Moves the header from TMPJEVH to JEVH with its approver, in one statement on the server: the pending row is
// deleted before the approved one is inserted, so the number's key (one header per number) holds throughout.
// Old or imported data may hold the number in JEVH as well: then nothing moves (a second approved header is
// never made).
QString moveHeaderSql() {
    const QStringList columns = JEVHeaderColumns().split(QStringLiteral(", "));
    QString declare, into, values;
    for (const QString& c : columns) {
        declare += QStringLiteral("DECLARE V_") + c + QStringLiteral(" TYPE OF COLUMN TMPJEVH.") + c +
                   QStringLiteral(";\n");
        into += (into.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral(":V_") + c;
        values += (values.isEmpty() ? QString() : QStringLiteral(", ")) +
                  (c == QStringLiteral("APPROVER") ? QStringLiteral(":WHO") : QStringLiteral(":V_") + c);
    }
    return QStringLiteral(
               "EXECUTE BLOCK (NUM CHAR(30) = ?, WHO CHAR(25) = ?) RETURNS (RESULT INTEGER)\nAS\n") +
           declare + QStringLiteral("BEGIN\n  RESULT = 0;\n  SELECT FIRST 1 ") + JEVHeaderColumns() +
           QStringLiteral(" FROM TMPJEVH WHERE JEVNUM = :NUM INTO ") + into +
           QStringLiteral(";\n  IF (ROW_COUNT = 0) THEN RESULT = 0;\n"
                          "  ELSE IF (EXISTS (SELECT 1 FROM JEVH WHERE JEVNUM = :NUM)) THEN RESULT = 2;\n"
                          "  ELSE\n  BEGIN\n"
                          "    DELETE FROM TMPJEVH WHERE JEVNUM = :NUM;\n    INSERT INTO JEVH (") +
           JEVHeaderColumns() + QStringLiteral(") VALUES (") + values +
           QStringLiteral(");\n    RESULT = 1;\n  END\n  SUSPEND;\nEND");
}

ApproveResult approve(db::Database& db, db::Transaction& tr, const QString& number, const QString& user,
                      const QDateTime& retrievedSave) {
    if (!IsAccountantUser(ReadAcctUserID(db, tr), user)) return ApproveResult::NotAllowed;
    if (number.isEmpty()) return ApproveResult::NotPending;
    // The pending header as retrieved (its last save time), locked until the approval commits: content
    // re-saved elsewhere since was never on this screen.
    db::RowAsRead header(QStringLiteral("TMPJEVH"));
    header.key(QStringLiteral("JEVNUM"), number).was(QStringLiteral("TRANDATE"), retrievedSave);
    try {
        header.lock(tr);
    } catch (const db::RowChanged&) {
        return header.rowsOfKey(tr) > 0 ? ApproveResult::Changed : ApproveResult::NotPending;
    }
    db::Query q(db, tr);
    q.setParamCheck(false);
    q.setSql(moveHeaderSql());
    q.bind(0, number);
    q.bind(1, user);
    q.open(); // a block returns its outputs as a row
    return static_cast<ApproveResult>(q.field(QStringLiteral("RESULT")).asInt());
}

} // namespace

bool ApproveJEV(db::Database& db, JEVRecord& record, const JEVActionContext& context,
                bool* changedElsewhere) {
    if (changedElsewhere) *changedElsewhere = false;
    // Only a voucher retrieved as pending is approved; another is refused after the right is checked.
    const QString number =
        record.JEVStatus == QStringLiteral("PENDING") ? record.LoadedJEVNum.trimmed() : QString();
    ApproveResult result = ApproveResult::NotPending;
    try {
        db::WriteWithRetries(db, [&](db::Transaction& tr) {
            result = approve(db, tr, number, context.UserID, record.LoadedTranDate);
            return result == ApproveResult::Approved;
        });
    } catch (const db::DbError& e) {
        ui::prompts().error(context.Parent, ErrorMessage(e));
        return false;
    }
    switch (result) {
    case ApproveResult::Approved:
        break;
    case ApproveResult::NotAllowed:
        ui::prompts().error(context.Parent, QStringLiteral("You cannot approve this JEV."));
        return false;
    case ApproveResult::NumberApproved:
        ui::prompts().error(context.Parent, QStringLiteral("Existing approved JEV number."));
        return false;
    case ApproveResult::Changed:
        ui::prompts().error(
            context.Parent,
            QStringLiteral("This JEV was changed on another workstation since you retrieved it. "
                           "Nothing was approved; it is shown again as saved now."));
        if (changedElsewhere) *changedElsewhere = true;
        return false;
    case ApproveResult::NotPending:
        ui::prompts().error(context.Parent, QStringLiteral("This JEV is not waiting for approval."));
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
