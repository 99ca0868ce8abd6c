/*
 * Looks up two CONFIG values within one transaction and derives the chart's visibility from them.
 */
#include "app/ChartRule.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <optional>

namespace vantor {
namespace {

// No row gives nullopt and a blank value an empty string, so the caller can test for the row
// alone.
std::optional<QString> configValue(db::Transaction& tr, const QString& name) {
    db::Query q(tr.database(), tr);
    q.setSql(QStringLiteral("SELECT PARAMVALUE FROM CONFIG WHERE PARAMNAME = :NAME"));
    q.bind(QStringLiteral("NAME"), name);
    q.open();
    if (q.eof()) return std::nullopt;
    return q.field(0).asString().trimmed();
}

} // namespace

bool ChartOfAccountsVisible(db::Transaction& tr, const QString& userId) {
    if (tr.active()) tr.commit();
    try {
        tr.start();
        bool visible = true;
        if (configValue(tr, QStringLiteral("RESTRICTCHART"))) {
            const QString accountant = configValue(tr, QStringLiteral("ACCTUSERID")).value_or(QString());
            // Without the empty check, an empty userId would match a missing accountant.
            visible = !accountant.isEmpty() && userId == accountant;
        }
        tr.commit();
        return visible;
    } catch (const db::DbError&) {
        tr.rollback();
        throw;
    }
}

} // namespace vantor
