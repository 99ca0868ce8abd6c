#include "platform/db/DbError.h"

namespace vantor::db {

DbError::DbError(const QString& message, int sqlCode, const QString& sqlState, long gdsCode)
    : std::runtime_error(message.toStdString()), message_(message), sqlCode_(sqlCode), sqlState_(sqlState),
      gdsCode_(gdsCode) {}

bool IsWriteConflict(const DbError& e) {
    constexpr long kDeadlock = 335544336L;       // isc_deadlock
    constexpr long kLockConflict = 335544345L;   // isc_lock_conflict
    constexpr long kUpdateConflict = 335544451L; // isc_update_conflict
    constexpr long kRandom = 335544382L;         // isc_random: Firebird's text is the whole message
    constexpr long kNoCurrentRecord = 335544348L; // isc_no_cur_rec
    const long code = e.gdsCode();
    // A delete or update that meets rows another transaction deleted and committed meanwhile.
    const bool erasedMeanwhile =
        code == kRandom && e.message().contains(QLatin1String("cannot update erased record"));
    // An update that waited for a row another transaction then deleted and committed ("no current record for
    // fetch operation"): the same meeting, seen from the other side.
    return code == kDeadlock || code == kLockConflict || code == kUpdateConflict || e.sqlCode() == -913 ||
           erasedMeanwhile || code == kNoCurrentRecord;
}

bool IsKeyViolation(const DbError& e, const QString& constraint) {
    constexpr long kUniqueKey = 335544665L; // isc_unique_key_violation
    constexpr long kNoDup = 335544349L;     // isc_no_dup (a unique index)
    const bool key = e.gdsCode() == kUniqueKey || e.gdsCode() == kNoDup || e.sqlCode() == -803;
    if (!key || constraint.isEmpty()) return key;
    return e.message().contains(QLatin1Char('"') + constraint + QLatin1Char('"'), Qt::CaseInsensitive);
}

} // namespace vantor::db
