/*
 * Builds one select over the pending vouchers and uses it in two ways: handed to a picker as a
 * request, or run here to collect the numbers. Sharing it keeps the pick list and the number list
 * under the same fund and user filter. Picking goes from request to picker to refilled list, each
 * database step in its own read-only transaction.
 */
#include "jev/window/JEVPending.h"

#include "jev/JEVAccess.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/prompts/Prompts.h"

namespace vantor {

namespace {

// The select of the pending vouchers the user may see, with its parameters.
LookupRequest pendingSelect(db::Database& db, db::Transaction& tr, const QString& fundCode,
                            const QString& userId, bool ascending) {
    const bool accountant = IsAccountantUser(ReadAcctUserID(db, tr), userId);
    QStringList where;
    LookupRequest r;
    if (!fundCode.isEmpty()) {
        where << QStringLiteral("FUNDCODE = :FUND");
        r.Params.append({QStringLiteral("FUND"), fundCode});
    }
    if (!accountant) {
        where << QStringLiteral("USERID = :USERID");
        r.Params.append({QStringLiteral("USERID"), userId});
    }
    // Values are bound, never joined into the text. An accountant with an empty fund code gets no
    // WHERE at all; another user with fund "101" gets both conditions joined by AND. AMOUNT is
    // null for a voucher without lines in JEVD.
    r.Sql = QStringLiteral("SELECT JEVNUM, USERID, PARTICULARS,"
                           " (SELECT SUM(DEBIT) FROM JEVD WHERE JEVD.JEVNUM = TMPJEVH.JEVNUM) AS AMOUNT"
                           " FROM TMPJEVH") +
            (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "))) +
            (ascending ? QStringLiteral(" ORDER BY JEVNUM ASC") : QStringLiteral(" ORDER BY JEVNUM DESC"));
    r.SearchField = QStringLiteral("JEVNUM");
    r.ReturnField = QStringLiteral("JEVNUM");
    return r;
}

} // namespace

LookupRequest PendingApprovalRequest(db::Database& db, const QString& fundCode, const QString& userId,
                                     bool ascending) {
    // The transaction covers only the accountant lookup; the request is plain text and parameters
    // and outlives it.
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    LookupRequest r = pendingSelect(db, work.tr(), fundCode, userId, ascending);
    work.commit();
    return r;
}

QStringList PendingJEVNumbers(db::Database& db, const QString& fundCode, const QString& userId,
                              bool ascending) {
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    const LookupRequest r = pendingSelect(db, work.tr(), fundCode, userId, ascending);
    db::Query q(db, work.tr());
    q.setSql(r.Sql);
    BindLookupParams(q, r);
    QStringList numbers;
    for (q.open(); !q.eof(); q.next())
        numbers.append(q.field(QStringLiteral("JEVNUM")).asString().trimmed());
    q.close();
    work.commit();
    return numbers;
}

QStringList LoadPendingList(db::Database& db, const QString& fundCode, const QString& userId) {
    return PendingJEVNumbers(db, fundCode, userId, false);
}

std::optional<QString> PickPendingJEV(QWidget* parent, db::Database& db, const QString& fundCode,
                                      const QString& userId, bool ascending, QStringList& pendingList,
                                      const LookupPicker& picker) {
    LookupRequest request;
    try {
        request = PendingApprovalRequest(db, fundCode, userId, ascending);
    } catch (const db::DbError& e) {
        ui::prompts().error(parent, e.message());
        return std::nullopt;
    }
    const auto row = picker(parent, request);
    if (!row) return std::nullopt;
    try {
        // Reached only after a choice, so Cancel leaves the list alone. If the refill throws,
        // pendingList keeps its old content and the chosen number is still returned.
        pendingList = LoadPendingList(db, fundCode, userId);
    } catch (const db::DbError& e) {
        ui::prompts().error(parent, e.message());
    }
    // The key is upper case because PickFromLookup stores field names that way; any other picker
    // must do the same.
    return row->value(QStringLiteral("JEVNUM")).trimmed();
}

} // namespace vantor
