/*
 * Derives the dates of a trial balance selection, translates its scope to and from the stored
 * setting, and reads the enterprise names on offer.
 */
#include "statements/TrialBalanceSelection.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace vantor::statements {

QDate TrialBalanceSelection::monthStart() const {
    return QDate(Year, Month, 1);
}

QDate TrialBalanceSelection::periodEnd() const {
    if (AsOf) return *AsOf;
    const QDate start = monthStart();
    // Without this check a missing year or month would ask an invalid date for its length.
    return start.isValid() ? QDate(Year, Month, start.daysInMonth()) : QDate();
}

QString ScopeSetting(TrialBalanceScope scope) {
    switch (scope) {
    case TrialBalanceScope::Consolidated:
        return QStringLiteral("CONSOLIDATED");
    case TrialBalanceScope::Proper:
        return QStringLiteral("PROPER");
    case TrialBalanceScope::Enterprise:
        return QStringLiteral("ENTERPRISE");
    case TrialBalanceScope::AllFunds:
        return QStringLiteral("ALLFUNDS");
    // Listing None instead of using a default lets the compiler warn when a new scope lacks its
    // case.
    case TrialBalanceScope::None:
        break;
    }
    return {};
}

TrialBalanceScope ScopeFromSetting(const QString& value) {
    // Comparing with ScopeSetting keeps the texts in one place. None is not tried, so an empty
    // value falls through to it; a new scope has to be added here too.
    for (TrialBalanceScope scope : {TrialBalanceScope::Consolidated, TrialBalanceScope::Proper,
                                    TrialBalanceScope::Enterprise, TrialBalanceScope::AllFunds})
        if (value == ScopeSetting(scope)) return scope;
    return TrialBalanceScope::None;
}

void ReadEnterpriseUnitNames(db::Transaction& tr, const std::function<void(const QString&)>& add) {
    db::Query q(tr.database(), tr);
    q.setSql(QStringLiteral("SELECT NAME FROM ECONUNITS WHERE CODE > '01' ORDER BY CODE"));
    for (q.open(); !q.eof(); q.next())
        add(q.field(0).asString().trimmed().toUpper());
    q.close();
}

} // namespace vantor::statements
