/*
 * Turns a trial balance selection into a row of EDITLOCKS. The selection is checked before any
 * transaction starts, so a refused one costs no database work. The unit's name is then resolved to
 * its code inside the transaction, and that code feeds the UPDATE and the INSERT alike. The record
 * returned holds the same values that were bound.
 */
#include "statements/PeriodLock.h"

#include "core/TableNames.h"
#include "jev/JEVEditLock.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "statements/TrialBalanceCompute.h"

namespace vantor::statements {

namespace {

const QString kGeneralFund = QStringLiteral("100");

} // namespace

// The first failing test gives the message. monthStart() is asked last, once year and month are in
// range.
QString PeriodLockProblem(const TrialBalanceSelection& s) {
    if (s.Year <= 0 || s.Month < 1 || s.Month > 12 || !s.monthStart().isValid())
        return QStringLiteral("Select a year and a month.");
    if (!IsValidFundCode(s.FundCode)) return QStringLiteral("Choose one fund to lock.");
    // Scope matters for the General Fund alone; other funds pass with whichever scope is selected.
    if (s.FundCode == kGeneralFund && s.Scope != TrialBalanceScope::Proper &&
        s.Scope != TrialBalanceScope::Enterprise)
        return QStringLiteral("Choose Proper or an enterprise to lock the General Fund.");
    return {};
}

PeriodLock LockPeriod(db::Database& db, const TrialBalanceSelection& s) {
    if (const QString problem = PeriodLockProblem(s); !problem.isEmpty()) throw TrialBalanceInputError(problem);
    const bool generalFund = s.FundCode == kGeneralFund;
    const QString unitName =
        s.Scope == TrialBalanceScope::Proper ? QStringLiteral("PROPER") : s.EconUnitName.trimmed().toUpper();
    // For February 2024 the date is 29 February 2024. The unit "00" stands unless the General Fund
    // branch below replaces it.
    PeriodLock lock{s.FundCode, QStringLiteral("00"), QDate(s.Year, s.Month, s.monthStart().daysInMonth())};
    db::WriteWithRetries(db, [&](db::Transaction& tr) {
        if (generalFund) {
            // Assigned afresh on each run of the block, so a repeated attempt does not depend on
            // an earlier one.
            lock.EconUnit = EconUnitCodeOfName(db, tr, unitName);
            if (lock.EconUnit.isEmpty())
                throw TrialBalanceInputError(QStringLiteral("No economic unit is named \"%1\".").arg(unitName));
        }
        db::Query update(db, tr);
        // A fund without units has one lock: every row it may hold takes the date.
        update.setSql(generalFund ? QStringLiteral("UPDATE EDITLOCKS SET LOCKDATE = :LOCKDATE"
                                                   " WHERE FUNDCODE = :FUND AND ECONUNIT = :UNIT")
                                  : QStringLiteral("UPDATE EDITLOCKS SET LOCKDATE = :LOCKDATE WHERE FUNDCODE = :FUND"));
        update.bind(QStringLiteral("LOCKDATE"), lock.LockDate);
        update.bind(QStringLiteral("FUND"), lock.FundCode);
        // The parameter is bound under the same condition that puts :UNIT into the SQL; the two
        // must change together.
        if (generalFund) update.bind(QStringLiteral("UNIT"), lock.EconUnit);
        db::Query insert(db, tr);
        insert.setSql(QStringLiteral(
            "INSERT INTO EDITLOCKS (FUNDCODE, ECONUNIT, LOCKDATE) VALUES (:FUND, :UNIT, :LOCKDATE)"));
        insert.bind(QStringLiteral("FUND"), lock.FundCode);
        insert.bind(QStringLiteral("UNIT"), lock.EconUnit);
        insert.bind(QStringLiteral("LOCKDATE"), lock.LockDate);
        db::UpdateElseInsert(update, insert);
        return true;
    });
    return lock;
}

} // namespace vantor::statements
