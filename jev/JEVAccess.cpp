/*
 * Settles who counts as an accountant and who may change a voucher. The ACCTUSERID text read from
 * CONFIG is passed in by the caller, split into names and compared with the user; only the two
 * Read functions touch the database.
 */
#include "jev/JEVAccess.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QRegularExpression>

namespace vantor {

QStringList AccountantUsers(const QString& acctUserIdValue) {
    // A run of separators counts as one: "ANN, BEN;;" gives two names.
    static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
    return acctUserIdValue.split(separators, Qt::SkipEmptyParts);
}

bool IsAccountantUser(const QString& acctUserIdValue, const QString& userId) {
    const QString user = userId.trimmed();
    if (user.isEmpty()) return false;
    for (const QString& name : AccountantUsers(acctUserIdValue))
        if (name.compare(user, Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool MayChangeJEV(const QString& acctUserIdValue, const QString& userId, const QString& author) {
    if (IsAccountantUser(acctUserIdValue, userId)) return true;
    // The blank test keeps a user without a name from matching a voucher without an author.
    return !userId.trimmed().isEmpty() &&
           author.trimmed().compare(userId.trimmed(), Qt::CaseInsensitive) == 0;
}

std::optional<QString> ReadConfigValue(db::Database& db, db::Transaction& tr, const QString& paramName) {
    db::Query q(db, tr);
    q.setSql(QStringLiteral("SELECT PARAMVALUE FROM CONFIG WHERE PARAMNAME = :NAME"));
    q.bind(QStringLiteral("NAME"), paramName);
    q.open();
    // No row gives nullopt, a blank value an empty string; ReadAcctUserID turns both into empty,
    // which makes nobody an accountant.
    if (q.eof()) return std::nullopt;
    return q.field(QStringLiteral("PARAMVALUE")).asString().trimmed();
}

QString ReadAcctUserID(db::Database& db, db::Transaction& tr) {
    return ReadConfigValue(db, tr, QStringLiteral("ACCTUSERID")).value_or(QString());
}

} // namespace vantor
