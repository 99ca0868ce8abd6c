/*
 * Finds the date up to which a fund's vouchers are closed and compares voucher dates with it. A
 * missing row, an empty date and an invalid one all end in the same early date, so callers get a
 * valid date to compare.
 */
#include "jev/JEVEditLock.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace vantor {

QDate NoEditLockDate() {
    return QDate(1900, 12, 31);
}

QString EconUnitCodeOfName(db::Database& db, db::Transaction& tr, const QString& econUnitName) {
    db::Query q(db, tr);
    q.setSql(QStringLiteral("SELECT CODE FROM ECONUNITS WHERE UPPER(NAME) = :NAME"));
    // Only the column is upper-cased in the query, so the name has to arrive in upper case to
    // match.
    q.bind(QStringLiteral("NAME"), econUnitName);
    q.open();
    return q.eof() ? QString() : q.field(QStringLiteral("CODE")).asString().trimmed();
}

QDate LoadEditLockDate(db::Database& db, const QString& fundCode, const QString& econUnitName) {
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    const bool generalFund = fundCode == QStringLiteral("100");
    // Stays "00" when the General Fund's unit name is not found.
    QString unit = QStringLiteral("00");
    if (generalFund) {
        const QString code = EconUnitCodeOfName(db, work.tr(), econUnitName);
        if (!code.isEmpty()) unit = code;
    }
    db::Query q(db, work.tr());
    q.setSql(generalFund ? QStringLiteral(
                               "SELECT LOCKDATE FROM EDITLOCKS WHERE FUNDCODE = :FUND AND ECONUNIT = :UNIT")
                         : QStringLiteral("SELECT LOCKDATE FROM EDITLOCKS WHERE FUNDCODE = :FUND"));
    q.bind(QStringLiteral("FUND"), fundCode);
    // Bound only for the General Fund, whose statement alone has this parameter.
    if (generalFund) q.bind(QStringLiteral("UNIT"), unit);
    q.open();
    QDate lock = NoEditLockDate();
    // An empty lock date locks nothing, whatever fund was looked at before.
    if (!q.eof() && !q.field(QStringLiteral("LOCKDATE")).isNull()) {
        const QDate d = q.field(QStringLiteral("LOCKDATE")).asDate();
        if (d.isValid()) lock = d;
    }
    q.close();
    work.commit();
    return lock;
}

bool IsLockedDate(const QDate& voucherDate, const QDate& lockDate) {
    // The lock day itself is locked: a lock on the 31st stops a voucher of the 31st but not one of
    // the next day. An invalid date on either side locks nothing.
    return voucherDate.isValid() && lockDate.isValid() && voucherDate <= lockDate;
}

} // namespace vantor
