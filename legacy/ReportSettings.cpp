/*
 * Looks up CONFIG values as trimmed text on the caller's transaction, running one query for each
 * name.
 */
#include "legacy/ReportSettings.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace vantor::legacy {

std::optional<QString> ReadConfig(db::Transaction& tr, const QString& name) {
    db::Query q(tr.database(), tr);
    q.setSql(QStringLiteral("SELECT FIRST 1 PARAMVALUE FROM CONFIG WHERE PARAMNAME = ?"));
    q.bind(0, name);
    q.open();
    std::optional<QString> value;
    // No row leaves the optional unset, while blank text gives an empty string; ReadReportHeadings
    // turns both into an empty string.
    if (!q.eof()) value = q.field(0).asString().trimmed();
    q.close();
    return value;
}

QStringList ReadReportHeadings(db::Transaction& tr) {
    QStringList headings;
    for (int i = 1; i <= 5; ++i)
        headings << ReadConfig(tr, QStringLiteral("HEADING%1").arg(i)).value_or(QString());
    return headings;
}

} // namespace vantor::legacy
