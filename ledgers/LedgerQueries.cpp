/*
 * Reads opening balances into sums keyed by subsidiary code and supplies the period bindings and
 * the journal-type test that ledger queries share. The unit condition adds text to the SQL and
 * later binds its own value, so both steps must use the same condition object.
 */
#include "ledgers/LedgerQueries.h"

#include "ledgers/LedgerUnits.h"
#include "platform/db/Query.h"

#include <QDateTime>

namespace vantor {

QHash<QString, OpeningSums> ReadOpenings(db::Database& db, db::Transaction& tr, const LedgerState& state,
                                         const QString& acctCode, bool bySubsidiary, const QString& subCode,
                                         const QDate& startDate) {
    const UnitCondition unit = LedgerUnitCondition(state, QStringLiteral("ECONUNIT"));
    const QString oneSub = subCode.isEmpty() ? QString() : QStringLiteral(" AND SUBACCTCODE = :SUB");
    db::Query q(db, tr);
    q.setSql(bySubsidiary
                 ? QStringLiteral("SELECT SUBACCTCODE, SUM(BEGINDEBIT), SUM(BEGINCREDIT) FROM SLSUMMARY"
                                  " WHERE FUNDCODE = :FUND AND STARTDATE = :START AND ACCTCODE = :ACCT%1%2"
                                  " GROUP BY SUBACCTCODE")
                       .arg(oneSub, unit.sql)
                 : QStringLiteral("SELECT '', SUM(BEGINDEBIT), SUM(BEGINCREDIT), COUNT(*) FROM GLSUMMARY"
                                  " WHERE FUNDCODE = :FUND AND STARTDATE = :START AND ACCTCODE = :ACCT%1")
                       .arg(unit.sql));
    q.bind(QStringLiteral("FUND"), state.FundCode.trimmed());
    q.bind(QStringLiteral("START"), startDate.isValid() ? startDate : state.yearStart());
    q.bind(QStringLiteral("ACCT"), acctCode);
    if (!oneSub.isEmpty()) q.bind(QStringLiteral("SUB"), subCode);
    unit.bind(q);
    QHash<QString, OpeningSums> sums;
    for (q.open(); !q.eof(); q.next()) {
        // An aggregate without GROUP BY returns one row even when nothing matched. COUNT(*) is
        // then 0, and skipping the row keeps the account absent instead of present with zero sums.
        if (!bySubsidiary && q.field(3).asInt() == 0) continue;
        // Codes that differ only in outer spaces share one trimmed key, so the sums are added, not
        // assigned.
        OpeningSums& s = sums[q.field(0).asString().trimmed()];
        s.Debit += q.field(1).asCurrency();
        s.Credit += q.field(2).asCurrency();
    }
    return sums;
}

void BindLedgerPeriod(db::Query& q, const LedgerState& state, const QString& acctCode) {
    q.bind(QStringLiteral("ACCT"), acctCode);
    q.bind(QStringLiteral("FUND"), state.FundCode.trimmed());
    q.bind(QStringLiteral("START"), QDateTime(state.yearStart(), QTime(0, 0)));
    // For March 2024 the bounds are 1 January and 1 April at midnight, so a voucher of 31 March at
    // 17:30 still counts.
    q.bind(QStringLiteral("UNTIL"), QDateTime(state.until(), QTime(0, 0)));
}

bool IsGeneralJournalType(const QString& type) {
    const QString t = type.trimmed();
    return t.isEmpty() || t == QLatin1String("OTH");
}

} // namespace vantor
