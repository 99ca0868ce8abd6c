/*
 * Decides whether a closed period forbids saving or deleting a voucher. The record as edited is
 * tested first, against the lock of the fund passed in; a retrieved voucher that passes is then
 * read back from its table and tested again with its stored date, fund and unit. Both stored reads
 * share one read-only transaction, and the first lock that applies is the one returned.
 */
#include "jev/JEVLockCheck.h"

#include "core/SharedState.h"
#include "jev/JEVEditLock.h"
#include "jev/JEVRecord.h"
#include "jev/JEVTables.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace vantor {

std::optional<StoredJEVHeader> ReadStoredJEVHeader(db::Database& db, db::Transaction& tr,
                                                   const QString& number, bool pending) {
    db::Query q(db, tr);
    q.setSql(QStringLiteral("SELECT JEVDATE, FUNDCODE, ECONUNIT, USERID FROM ") + HeaderTableName(pending) +
             QStringLiteral(" WHERE JEVNUM = :NUM"));
    q.bind(QStringLiteral("NUM"), number);
    q.open();
    if (q.eof()) return std::nullopt;
    StoredJEVHeader h;
    h.JEVDate = q.field(QStringLiteral("JEVDATE")).asDate();
    // Trimmed because LockDateOfUnit compares the fund exactly with "100"; padding blanks would
    // send a General Fund voucher to row "00".
    h.FundCode = q.field(QStringLiteral("FUNDCODE")).asString().trimmed();
    h.EconUnit = q.field(QStringLiteral("ECONUNIT")).asString().trimmed();
    h.UserID = q.field(QStringLiteral("USERID")).asString().trimmed();
    return h;
}

QDate LockDateOfUnit(db::Database& db, db::Transaction& tr, const QString& fundCode,
                     const QString& unitCode) {
    const bool generalFund = fundCode == QStringLiteral("100");
    db::Query q(db, tr);
    q.setSql(QStringLiteral("SELECT LOCKDATE FROM EDITLOCKS WHERE FUNDCODE = :FUND AND ECONUNIT = :UNIT"));
    q.bind(QStringLiteral("FUND"), fundCode);
    // Fund "100" without a unit code also falls back to row "00".
    q.bind(QStringLiteral("UNIT"), generalFund && !unitCode.isEmpty() ? unitCode : QStringLiteral("00"));
    q.open();
    if (q.eof() || q.field(QStringLiteral("LOCKDATE")).isNull()) return NoEditLockDate();
    const QDate d = q.field(QStringLiteral("LOCKDATE")).asDate();
    return d.isValid() ? d : NoEditLockDate();
}

QString AlreadyClosedMessage(const QDate& lockDate) {
    return QStringLiteral("Already closed up to ") + lockDate.toString(QStringLiteral("MM/dd/yyyy")) +
           QLatin1Char('.');
}

std::optional<QDate> JEVLockRefusing(db::Database& db, const JEVRecord& record, const QString& fundCode) {
    EditLockDate = LoadEditLockDate(db, fundCode, record.Header.EconUnitName);
    if (IsLockedDate(record.Header.JEVDate, EditLockDate)) return EditLockDate;
    // A voucher not yet stored has no earlier date to protect, so the first test settles it.
    if (record.JEVEditMode == QStringLiteral("ADD") || record.LoadedJEVNum.isEmpty()) return std::nullopt;

    db::Work work(db, db::Transaction::Mode::ReadOnly);
    const auto stored = ReadStoredJEVHeader(db, work.tr(), record.LoadedJEVNum,
                                            record.JEVStatus == QStringLiteral("PENDING"));
    std::optional<QDate> refusing;
    if (stored) {
        const QDate lock = LockDateOfUnit(db, work.tr(), stored->FundCode, stored->EconUnit);
        // Catches redating: stored 02/15 under a lock of 02/29 and moved to 03/05, a voucher
        // passes the first test but is refused here.
        if (IsLockedDate(stored->JEVDate, lock)) refusing = lock;
    }
    work.commit();
    return refusing;
}

} // namespace vantor
