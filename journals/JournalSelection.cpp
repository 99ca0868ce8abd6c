/*
 * Turns the choices of a journal selection into an economic-unit code and into the SQL that limits
 * a query to the journal's vouchers. The conditions are built as text with named parameters and
 * bound in a separate step. Both steps ask EconUnitCondition whether :UNIT is present, so the same
 * selection has to be passed to the two of them or text and bindings disagree.
 */
#include "journals/JournalSelection.h"

#include "core/EconUnits.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace vantor::journals {

QString EconUnitOfSelection(db::Transaction& tr, const QString& fundCode, UnitChoice unit,
                            const QString& enterpriseName) {
    // A fund other than the General Fund leaves here with "00" before any query is made, whatever
    // unit was chosen.
    if (fundCode.trimmed() != QLatin1String("100")) return QStringLiteral("00");
    switch (unit) {
    case UnitChoice::Consolidated:
        return QStringLiteral("00");
    case UnitChoice::Proper:
        return QStringLiteral("01");
    case UnitChoice::Enterprise:
        break;
    }
    db::Query q(tr.database(), tr);
    q.setSql(QStringLiteral("SELECT FIRST 1 CODE FROM ECONUNITS WHERE NAME = ? ORDER BY CODE"));
    q.bind(0, enterpriseName);
    q.open();
    const QString code = q.eof() ? QString() : q.field(0).asString().trimmed();
    q.close();
    // A name without a row and a row with a blank CODE both give "00", the same code as
    // Consolidated.
    return code.isEmpty() ? QStringLiteral("00") : code;
}

SqlCondition EconUnitCondition(const JournalSelection& selection, const QString& column) {
    if (!selection.IsGeneralFund()) return {};
    switch (selection.Unit) {
    case UnitChoice::Consolidated:
        return {};
    case UnitChoice::Proper:
        return {QStringLiteral(" AND %1 = :UNIT").arg(column), QStringLiteral("01")};
    case UnitChoice::Enterprise:
        break;
    }
    const EnterpriseCondition c = EnterpriseUnitCondition(column, QStringLiteral("UNIT"), selection.EconUnit);
    return {c.sql, c.value};
}

QString JournalVoucherConditions(const JournalSelection& s) {
    return QStringLiteral(" H.FUNDCODE = :FUND AND H.JEVDATE >= :FIRSTDAY AND H.JEVDATE < :AFTERDAY"
                          " AND H.JEVTYPE = :JEVTYPE") +
           EconUnitCondition(s, QStringLiteral("H.ECONUNIT")).Sql +
           (s.ParticularsContaining.isEmpty() ? QString()
                                              : QStringLiteral(" AND UPPER(H.PARTICULARS) CONTAINING :WORD"));
}

void BindJournalVoucherConditions(db::Query& q, const JournalSelection& s, const QString& journalType) {
    q.bind(QStringLiteral("FUND"), s.FundCode.trimmed());
    // For December 2024 the two bounds are 2024-12-01 and 2025-01-01, the second being excluded.
    q.bind(QStringLiteral("FIRSTDAY"), s.PeriodStart());
    q.bind(QStringLiteral("AFTERDAY"), s.PeriodEnd());
    q.bind(QStringLiteral("JEVTYPE"), journalType);
    const SqlCondition unit = EconUnitCondition(s, QStringLiteral("H.ECONUNIT"));
    if (!unit.Sql.isEmpty()) q.bind(QStringLiteral("UNIT"), unit.Unit);
    if (!s.ParticularsContaining.isEmpty()) q.bind(QStringLiteral("WORD"), s.ParticularsContaining.toUpper());
}

} // namespace vantor::journals
